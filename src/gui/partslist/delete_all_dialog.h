#pragma once
// TPartsListFormDeleteAllItems: the confirmation of clearing whole parts lists. One box per
// list (captioned with its tab text), "Select all" switching all ten, and whether the cleared
// lists take their default names again.
#include <QDialog>
#include <array>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zembrix {

class TPartsListFormDeleteAllItems : public QDialog {
    Q_OBJECT
public:
    explicit TPartsListFormDeleteAllItems(QWidget* parent = nullptr);

    // The texts of the language shown: the caption ("Delete all items" + "?"), "Cancel",
    // "Select all", "Reset selected parts lists names".
    void SetTexts(const QString& caption, const QString& cancel, const QString& selectAll,
                  const QString& resetNames);
    // Box n (1..10) captioned `tabText`; only the current list's box ticked, "Select all" not.
    void Prepare(const std::array<QString, 10>& tabTexts, int currentList);
    QCheckBox* ListBox(int n) const { return boxes_[n - 1]; }
    bool Ticked(int n) const;
    bool ResetNames() const;

private:
    std::array<QCheckBox*, 10> boxes_{};
    QGroupBox* group_ = nullptr;
    QCheckBox* selectAll_ = nullptr;
    QCheckBox* resetNames_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace zembrix

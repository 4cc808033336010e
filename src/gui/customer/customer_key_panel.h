#pragma once
// The customer-key panel above the result list (`PanelAddSearchKey`): the combo of the customer's
// keys drawn in three columns, the two legend labels, the filter that shows only the products
// with a key, the documentation button and the button that opens the search-key dialog. Shown only when a
// search-key file was read.
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QToolButton;

namespace zembrix {

struct TSearchKeyFile;
struct TAddSearchKey;

class CustomerKeyPanel : public QWidget {
    Q_OBJECT
public:
    explicit CustomerKeyPanel(QWidget* parent = nullptr);

    // Fills the panel from the file read and its keys (in list order), and shows it.
    void ShowKeys(const TSearchKeyFile& file, const std::vector<TAddSearchKey>& keys);
    // The selected key (index into the keys), or -1.
    int SelectedKey() const;
    void SelectKey(int index);
    // The key the details chose for the shown product: its item (-1: none, the legend shows) in
    // the colour given (the legend's colour for an accepted key, else white).
    void ShowKeyChoice(int index, const QColor& colour);
    // Takes the result list's customer-key filter button into the panel's row, after the combo.
    void TakeFilterButton(QWidget* button);
    // The caption of the documentation button's drop-down item that copies the key's link.
    void SetCopyLinkCaption(const QString& caption);

Q_SIGNALS:
    // A key was chosen: by the list or with Return on a selected item.
    void KeyChosen(int index);
    void DocumentationRequested(int index);
    // The documentation button's drop-down: copy the chosen key's documentation link.
    void CopyLinkRequested();
    void AddKeyRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetComboColour(const QColor& colour);

    QComboBox* custNoCB_;
    QLabel* legend_;
    QLabel* legendSmall_;
    QToolButton* documentation_;
    QAction* copyLink_;
    QToolButton* addKey_;
};

} // namespace zembrix

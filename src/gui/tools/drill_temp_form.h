#pragma once
// The CAD hand-over's question: the drill template or the full CAD model. Made once; it keeps
// the user's last choice.
#include <QDialog>

class QRadioButton;

namespace zembrix {

class TDrillTempForm : public QDialog {
    Q_OBJECT
public:
    explicit TDrillTempForm(QWidget* parent);
    // Shows the dialog modally: false when it was not closed with OK; `drill` is the choice.
    bool Ask(bool& drill);
    bool DrillTemplateChosen() const;
    void Image1Click();
    void Image2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QRadioButton* drill_ = nullptr;
    QRadioButton* full_ = nullptr;
    QWidget* image1_ = nullptr;
    QWidget* image2_ = nullptr;
};

} // namespace zembrix

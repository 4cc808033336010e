#include "gui/main/dealer_edition_panel.h"

#include "core/catalogue/product_list.h"
#include "core/details/dealer_link.h"
#include "core/state/program_state.h"
#include "core/state/shown_product.h"
#include "gui/controls/lnk_label.h"

#include <QAction>
#include <QLabel>
#include <QMouseEvent>
#include <QToolBar>

namespace zembrix {

namespace {

// The dealer picture: reports each press with its button and the keys held.
class TDealerImage final : public QLabel {
public:
    explicit TDealerImage(DealerEditionPanel& panel, QWidget* parent) : QLabel(parent), panel_(panel) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        panel_.ImageDealerMouseDown(event->button(), event->modifiers());
    }

private:
    DealerEditionPanel& panel_;
};

} // namespace

DealerEditionPanel::DealerEditionPanel(ProgramState& state, ShownProduct& shown, QToolBar* bar, QObject* parent)
    : QObject(parent), state_(state), shown_(shown), bar_(bar) {
    // Never shown: it keeps the caption, the template (its hint) and the last link.
    labelDealer_ = new TLnkLabel(bar);
    labelDealer_->setObjectName(QStringLiteral("Label_Dealer"));
    labelDealer_->hide();
    imageDealer_ = new TDealerImage(*this, bar);
    imageDealer_->setObjectName(QStringLiteral("ImageDealer"));
    imageDealer_->setCursor(Qt::PointingHandCursor);
    // A widget in a tool bar is shown and hidden through its action.
    imageAction_ = bar->addWidget(imageDealer_);
    imageAction_->setVisible(false);
    bar->hide();
}

bool DealerEditionPanel::Apply() {
    const TDealerEdition& dealer = edition_;
    if (!dealer.Active())
        return false;
    labelDealer_->setText(u' ' + dealer.Name);
    labelDealer_->setToolTip(dealer.LinkTemplate);
    imageDealer_->setToolTip(dealer.PictureHint);
    imageDealer_->setPixmap(QPixmap::fromImage(dealer.Picture));
    if (dealer.Picture.isNull())
        imageDealer_->setText(dealer.Name);
    imageAction_->setVisible(true);
    bar_->show();
    Q_EMIT Applied(dealer);
    return true;
}

QString DealerEditionPanel::DealerCaption() const {
    return labelDealer_->text();
}

bool DealerEditionPanel::UpdateDealerLink() {
    const QString linkTemplate = labelDealer_->toolTip();
    if (linkTemplate.isEmpty())
        return false;
    const DetailPanelState& details = state_.Details;
    TDealerLinkInputs in;
    // In fast-type mode the label shows a customer key: the dealer gets its part number.
    in.PartNo = CustomerKeyToPartNo(details.LabelPartNo, state_.Customer.KeyLookup.get());
    in.Stroke = shown_.EditX();
    in.StrokeShown = details.Ident.XLengthVisible;
    in.TypeCode = details.LabelTypeCode;
    const QString link = BuildDealerLink(linkTemplate, in);
    labelDealer_->SetLink(link);
    Q_EMIT OpenLinkRequested(link);
    return true;
}

void DealerEditionPanel::ImageDealerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
    if (button == Qt::RightButton && modifiers.testFlag(Qt::ControlModifier))
        Q_EMIT EncryptMenuRequested(imageDealer_->mapToGlobal(imageDealer_->rect().center()));
    else
        UpdateDealerLink();
}

} // namespace zembrix

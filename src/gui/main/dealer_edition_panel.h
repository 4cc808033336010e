#pragma once
// The dealer edition's marks in the main window: the hidden link label `Label_Dealer` (its
// caption the dealer's name, its hint the link template) and the dealer picture `ImageDealer`.
// The standard edition leaves both hidden and empty. The window applies what the edition changes
// elsewhere (basket buttons, menus, the new-version dialog) when `Applied` reports it.
#include "core/settings/dealer_edition.h"

#include <QObject>
#include <QPoint>

class QAction;
class QLabel;
class QToolBar;

namespace zembrix {

class ProgramState;
class ShownProduct;
class TLnkLabel;

class DealerEditionPanel : public QObject {
    Q_OBJECT
public:
    // The picture goes into `bar`, which is shown only in a dealer edition. The edition is the
    // one built into the program.
    DealerEditionPanel(ProgramState& state, ShownProduct& shown, QToolBar* bar, QObject* parent = nullptr);

    // Another edition, before `Apply` (tests brand a window so).
    void SetEdition(TDealerEdition edition) { edition_ = std::move(edition); }
    const TDealerEdition& Edition() const { return edition_; }
    // Shows the edition: name, link template, picture and its hint. Nothing (and false) in the
    // standard edition.
    bool Apply();
    // `Label_Dealer`'s caption: " " + the dealer's name once applied.
    QString DealerCaption() const;

    // Opens the dealer link of the shown product and returns true; false, with nothing done,
    // when there is no link template.
    bool UpdateDealerLink();
    // A press on the picture: Ctrl with the right button asks for the scrambling menu at the
    // picture's centre; any other press opens the dealer link.
    void ImageDealerMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

Q_SIGNALS:
    void OpenLinkRequested(const QString& link);
    void EncryptMenuRequested(const QPoint& globalCentre);
    void Applied(const TDealerEdition& edition);

private:
    ProgramState& state_;
    ShownProduct& shown_;
    QToolBar* bar_;
    TLnkLabel* labelDealer_ = nullptr;
    QLabel* imageDealer_ = nullptr;
    QAction* imageAction_ = nullptr;
    TDealerEdition edition_ = BuiltInDealerEdition();
};

} // namespace zembrix

#pragma once
// The scrambling commands of the customer files, `PopupMenuEncrypt`: for everybody, internal,
// for a user domain, for a single user. Each asks for what it needs (a code, the file) and
// scrambles the file in place; a failure is reported.
#include "core/customer/scrambling_commands.h"

#include <QObject>
#include <optional>

class QWidget;

namespace zembrix {

class TPopupMenu;

class ScrambleCommands : public QObject {
    Q_OBJECT
public:
    // The dialogs and error boxes belong to `window`.
    explicit ScrambleCommands(QWidget* window);

    TPopupMenu* PopupMenuEncrypt() const { return menu_; }
    void EncryptTXTforEVERYBODYClick() { Run(TScrambleCommand::ForEverybody); }
    void MenuEncodeTXTClick() { Run(TScrambleCommand::Internal); }
    void EncryptTXTforUserDomainClick() { Run(TScrambleCommand::UserDomain); }
    void MenuItemEncodeClick() { Run(TScrambleCommand::SingleUser); }
    // In the dealer edition the internal command scrambles value lines with the dealer's key.
    void SetDealerKey(std::optional<quint16> key) { dealerKey_ = key; }

private:
    void Run(TScrambleCommand command);

    QWidget* window_;
    TPopupMenu* menu_ = nullptr;
    std::optional<quint16> dealerKey_;
};

} // namespace zembrix

/*
 * Offers four commands in a popup menu that encrypt a customer's TXT file, and carries out the one
 * Run is given. Run settles a 16-bit key first, from a constant, the dealer's key or a number the
 * user types, then asks for the file and has ScrambleCustomerFile rewrite it on a worker. Leaving
 * either dialog ends the command with the file untouched.
 */
#include "gui/customer/scramble_commands.h"

#include "core/customer/customer_files.h"
#include "core/services/exchange_guard.h"
#include "gui/controls/error_report.h"
#include "gui/controls/popup_menu.h"
#include "gui/controls/titled_message_box.h"
#include "gui/controls/worker_run.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <tuple>

namespace zembrix {

ScrambleCommands::ScrambleCommands(QWidget* window) : QObject(window), window_(window) {
    menu_ = new TPopupMenu(window);
    menu_->setObjectName(QStringLiteral("PopupMenuEncrypt"));
    // The rows stand in menu order: object name, caption, handler. A new row is all a further item
    // needs here.
    const std::tuple<const char*, const char*, void (ScrambleCommands::*)()> commands[] = {
        {"EncryptTXTforEVERYBODY", "Encrypt TXT for everybody", &ScrambleCommands::EncryptTXTforEVERYBODYClick},
        {"MenuEncodeTXT", "Encrypt TXT (internal)", &ScrambleCommands::MenuEncodeTXTClick},
        {"EncryptTXTforUserDomain", "Encrypt TXT for User Domain D-", &ScrambleCommands::EncryptTXTforUserDomainClick},
        {"MenuItemEncode", "Encrypt TXT for single User ID", &ScrambleCommands::MenuItemEncodeClick}};
    for (const auto& [name, caption, handler] : commands) {
        QAction* item = menu_->addAction(QLatin1String(caption));
        item->setObjectName(QLatin1String(name));
        connect(item, &QAction::triggered, this, handler);
    }
}

void ScrambleCommands::Run(TScrambleCommand command) {
    // For a user domain or a single user this is only a start value: the typed number replaces it
    // below.
    quint16 key = command == TScrambleCommand::ForEverybody ? CustomerKeyA : CustomerKeyB;
    // A dealer's customers get their value lines in the dealer's key.
    if (command == TScrambleCommand::Internal && dealerKey_)
        key = *dealerKey_;
    QString title = QStringLiteral("Encrypt TXT");
    if (command == TScrambleCommand::UserDomain || command == TScrambleCommand::SingleUser) {
        const bool domain = command == TScrambleCommand::UserDomain;
        title = domain ? QStringLiteral("Encrypt TXT for User Domain D-")
                       : QStringLiteral("Encrypt TXT for single User ID");
        bool ok = false;
        const QString typed = AskForText(
            window_, title,
            domain ? QStringLiteral("Enter User Domain ID as shown in Settings D-(only the 4 digits):")
                   : QStringLiteral("Enter User ID as shown in Settings (4 digits):"),
            QString(), &ok);
        if (!ok)
            return;
        bool isNumber = false;
        const int code = typed.trimmed().toInt(&isNumber);
        // The range is that of quint16, checked before the cast: 70000 would otherwise wrap to
        // 4464. Blanks around the number are dropped and leading zeros do not matter, so " 0042 "
        // gives 42, while an empty entry is reported as no integer.
        if (!isNumber || code < 0 || code > 65535) {
            ReportError(window_, QStringLiteral("'%1' is not a valid integer value").arg(typed));
            return;
        }
        key = quint16(code);
    }
    const QString path = QFileDialog::getOpenFileName(window_, title, QDir::currentPath(),
                                                      QStringLiteral("TXT files (*.[tT][xX][tT])"));
    // An empty path means the file dialog was cancelled, which needs no message.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The file is read, rewritten and synced on a worker: a busy disk holds the sync for seconds
    // while the window paints behind the box that names the file. Guarded handlers wait.
    TScrambleCommandResult result;
    {
        // The block ends the hold before a failure is reported, so held-back handlers do not wait
        // for the user to close the error box. The runner returns only after the worker has ended,
        // so result, filled through the reference, is complete when it is read below.
        const ExchangeGuard::Hold heldBack;
        HeldWriteRunner(QStringLiteral("Saving \"%1\"…").arg(QDir::toNativeSeparators(path)),
                        window_)([&] { result = ScrambleCustomerFile(path, command, key); });
    }
    if (!result.Ok)
        ReportError(window_, result.Message);
}

} // namespace zembrix

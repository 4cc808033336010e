/*
 * Finds the Firefox, Chrome and Edge programs and tells which of them the browser menus offer. A
 * getter searches the registry on first use, turns an entry into a path with "/" separators and
 * checks the file; for Firefox and Chrome that includes the machine type read from the
 * executable's head. The 32-bit getters and the Edge one then fall back to the folders of PATH.
 * Results, empty ones included, stay in the locator's optionals, so a failed search is not
 * repeated while they are set.
 */
#include "core/platform/browser_locator.h"

#include "core/platform/file_reading.h"
#include "core/platform/system_info.h"
#include "core/platform/tool_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtEndian>

namespace zembrix {

ExecutableMachine ExecutableMachineOf(QByteArrayView head) {
    if (head.size() < ExecutableHeadSize || !head.startsWith("MZ"))
        return ExecutableMachine::None;
    const auto* bytes = reinterpret_cast<const uchar*>(head.data());
    // The offset is unsigned: a value with the top bit set lies far outside, never before, the
    // bytes read.
    const quint32 offset = qFromLittleEndian<quint32>(bytes + 60);
    // The signature takes four bytes and the machine number two, so offset + 5 must still lie in
    // the head. An offset of 128, for example, reads bytes 128 to 133.
    if (offset > quint32(ExecutableHeadSize) - 6)
        return ExecutableMachine::None;
    if (bytes[offset] != 'P' || bytes[offset + 1] != 'E' || bytes[offset + 2] != 0 || bytes[offset + 3] != 0)
        return ExecutableMachine::None;
    switch (qFromLittleEndian<quint16>(bytes + offset + 4)) {
    case 0x8664:
        return ExecutableMachine::X64;
    case 0x014C:
        return ExecutableMachine::I386;
    default:
        return ExecutableMachine::None;
    }
}

QByteArray ReadExecutableHead(const QString& fileName) {
    return ReadFileHead(fileName, ExecutableHeadSize);
}

bool IsX64Executable(const QString& fileName) {
    return ExecutableMachineOf(ReadExecutableHead(fileName)) == ExecutableMachine::X64;
}

bool IsI386Executable(const QString& fileName) {
    return ExecutableMachineOf(ReadExecutableHead(fileName)) == ExecutableMachine::I386;
}

// A quoted command such as "C:\A B\x.exe" --y gives C:\A B\x.exe; an unquoted C:\x.exe --y ends at
// the first blank. Without a closing quote the trimmed text comes back whole.
QString CommandProgramPath(const QString& command) {
    const QString text = command.trimmed();
    if (text.startsWith(u'"')) {
        const qsizetype close = text.indexOf(u'"', 1);
        return close < 0 ? text : text.mid(1, close - 1);
    }
    const qsizetype blank = text.indexOf(u' ');
    return blank < 0 ? text : text.left(blank);
}

namespace {

// A path read from the registry, with "\" as a folder separator.
QString RegistryPath(const QString& value) {
    QString path = value;
    return path.replace(u'\\', u'/');
}

// The machine type must match as well, so a 64-bit program found by the 32-bit lookup is refused
// and the search goes on.
bool Accept(const QString& path, bool x64) {
    return !path.isEmpty() && QFileInfo(path).isFile() &&
           (x64 ? IsX64Executable(path) : IsI386Executable(path));
}

} // namespace

BrowserLocator::BrowserLocator(const ToolRegistry& registry, const SystemInfo& system)
    : registry_(registry), system_(system) {}

QString BrowserLocator::LookUpFirefox(bool x64) const {
    const RegistryView view = x64 ? RegistryView::Registry64 : RegistryView::Default;
    const QString base = QStringLiteral("\\SOFTWARE\\Mozilla\\Mozilla Firefox");
    // Machine-wide entries come before the user's, and within a root the regular release before
    // ESR; the first accepted file wins.
    for (const RegistryRoot root : {RegistryRoot::LocalMachine, RegistryRoot::CurrentUser}) {
        for (const bool esr : {false, true}) {
            const std::optional<QString> version =
                registry_.ReadText(root, view, esr ? base + QStringLiteral(" ESR") : base, QString());
            if (!version)
                continue;
            // Version "128.0" leads to "\SOFTWARE\Mozilla\Mozilla Firefox 128.0\bin", for ESR to
            // "\SOFTWARE\Mozilla\Mozilla Firefox 128.0 ESR\bin".
            const QString binKey =
                base + u' ' + *version + (esr ? QStringLiteral(" ESR\\bin") : QStringLiteral("\\bin"));
            const std::optional<QString> exe =
                registry_.ReadText(root, view, binKey, QStringLiteral("PathToExe"));
            if (exe && Accept(RegistryPath(*exe), x64))
                return RegistryPath(*exe);
        }
    }
    return {};
}

QString BrowserLocator::LookUpChrome(bool x64) const {
    const RegistryView view = x64 ? RegistryView::Registry64 : RegistryView::Default;
    const QString uninstall =
        QStringLiteral("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Google Chrome");
    const QString wowUninstall = QStringLiteral(
        "\\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Google Chrome");
    // The last key names WOW6432Node outright, where 64-bit Windows keeps the entries of 32-bit
    // programs, so the 64-bit view reaches them too; Accept then sorts out the machine type.
    const std::pair<RegistryRoot, QString> installs[] = {{RegistryRoot::CurrentUser, uninstall},
                                                         {RegistryRoot::LocalMachine, uninstall},
                                                         {RegistryRoot::LocalMachine, wowUninstall}};
    for (const auto& [root, key] : installs) {
        const std::optional<QString> location =
            registry_.ReadText(root, view, key, QStringLiteral("InstallLocation"));
        if (!location)
            continue;
        const QString exe =
            WithTrailingSeparator(RegistryPath(location->trimmed())) + QStringLiteral("chrome.exe");
        if (Accept(exe, x64))
            return exe;
    }
    // Reached when no uninstall entry led to an accepted file: the command that opens Chrome's
    // HTML documents names the program too.
    const std::optional<QString> command = registry_.ReadText(
        RegistryRoot::ClassesRoot, view, QStringLiteral("\\ChromeHTML\\shell\\open\\command"), {});
    if (command) {
        const QString exe = RegistryPath(CommandProgramPath(*command));
        if (Accept(exe, x64))
            return exe;
    }
    return {};
}

QString BrowserLocator::LookUpEdge() const {
    const std::optional<QString> command =
        registry_.ReadText(RegistryRoot::ClassesRoot, RegistryView::Registry64,
                           QStringLiteral("\\MSEdgeHTM\\shell\\open\\command"), {});
    if (command) {
        const QString exe = RegistryPath(CommandProgramPath(*command));
        // Either machine type will do for Edge, so the head is not read as Accept would.
        if (!exe.isEmpty() && QFileInfo(exe).isFile())
            return exe;
    }
    return {};
}

QString BrowserLocator::FirstOnPath(std::initializer_list<const char*> names) const {
    const QStringList folders =
        system_.Environment(QStringLiteral("PATH")).split(QDir::listSeparator(), Qt::SkipEmptyParts);
    // With an empty folder list findExecutable would search the process's own PATH instead, so
    // this case has to end here.
    if (folders.isEmpty())
        return {};
    // The order of names outranks the order of folders: a later name is tried only when no folder
    // holds the earlier one.
    for (const char* name : names) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(name), folders);
        if (!found.isEmpty())
            return found;
    }
    return {};
}

QString BrowserLocator::GetFirefoxPath() {
    if (!firefox_) {
        firefox_ = LookUpFirefox(false);
        // A program found on PATH is not tested for its machine type, unlike one from the
        // registry.
        if (firefox_->isEmpty())
            firefox_ = FirstOnPath({"firefox"});
    }
    return *firefox_;
}

QString BrowserLocator::GetFirefox64Path() {
    if (!firefox64_)
        firefox64_ = LookUpFirefox(true);
    return *firefox64_;
}

QString BrowserLocator::GetChromePath() {
    if (!chrome_) {
        chrome_ = LookUpChrome(false);
        if (chrome_->isEmpty())
            chrome_ = FirstOnPath({"google-chrome", "chromium"});
    }
    return *chrome_;
}

QString BrowserLocator::GetChrome64Path() {
    if (!chrome64_)
        chrome64_ = LookUpChrome(true);
    return *chrome64_;
}

QString BrowserLocator::GetEdgePath() {
    if (!edge_) {
        edge_ = LookUpEdge();
        if (edge_->isEmpty())
            edge_ = FirstOnPath({"microsoft-edge"});
    }
    return *edge_;
}

bool BrowserLocator::IsFirefox64Installed() {
    return registry_.IsWow64() && !GetFirefox64Path().isEmpty();
}

bool BrowserLocator::IsChromeInstalled() {
    const QString path = GetChromePath();
    // The path may be a remembered one, so the file is looked for again in case Chrome was removed
    // since.
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool BrowserLocator::IsChrome64Installed() {
    if (!registry_.IsWow64())
        return false;
    const QString path = GetChrome64Path();
    return !path.isEmpty() && QFileInfo(path).isFile();
}

TBrowserMenus LocateBrowserMenus(BrowserLocator& locator) {
    TBrowserMenus menus;
    // The 64-bit search runs only when the first check fails.
    menus.FFSearch = locator.IsFirefoxInstalled() || locator.IsFirefox64Installed();
    menus.CHSearch = locator.IsChromeInstalled() || locator.IsChrome64Installed();
    // Edge is offered without any lookup.
    menus.EDSearch = true;
    return menus;
}

} // namespace zembrix

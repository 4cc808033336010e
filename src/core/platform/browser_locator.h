#pragma once
// Finds the program files of Firefox, Chrome and Edge: first where the browsers record
// themselves in the registry (each candidate checked to be an executable of the right processor
// type), then, when the registry names none, the first such program on the PATH. Every answer,
// the empty one too, is kept for the rest of the run.
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace zembrix {

class SystemInfo;
class ToolRegistry;

// The processor type a program file's header names.
enum class ExecutableMachine { None, X64, I386 };

// How many leading bytes of a file the executable check reads.
inline constexpr qsizetype ExecutableHeadSize = 2048;

// The machine of a Windows executable from its first bytes: "MZ", the PE header offset at byte
// 60 pointing inside the bytes, "PE" and two zero bytes there, then the machine field. Fewer than
// 2048 bytes, or anything else, give None.
ExecutableMachine ExecutableMachineOf(QByteArrayView head);
// The first 2048 bytes of a file; fewer when it is shorter or cannot be read.
QByteArray ReadExecutableHead(const QString& fileName);
bool IsX64Executable(const QString& fileName);
bool IsI386Executable(const QString& fileName);

// The program path of a registered command text: trimmed; the text between a leading double
// quote and the next one, else the text before the first blank; the whole trimmed text when the
// closing quote or the blank is missing.
QString CommandProgramPath(const QString& command);

class BrowserLocator {
public:
    BrowserLocator(const ToolRegistry& registry, const SystemInfo& system);

    QString GetFirefoxPath();
    QString GetFirefox64Path();
    QString GetChromePath();
    QString GetChrome64Path();
    QString GetEdgePath();

    bool IsFirefoxInstalled() { return !GetFirefoxPath().isEmpty(); }
    bool IsFirefox64Installed();
    bool IsChromeInstalled();
    bool IsChrome64Installed();
    bool IsEdgeInstalled() { return !GetEdgePath().isEmpty(); }

private:
    QString LookUpFirefox(bool x64) const;
    QString LookUpChrome(bool x64) const;
    QString LookUpEdge() const;
    QString FirstOnPath(std::initializer_list<const char*> names) const;

    const ToolRegistry& registry_;
    const SystemInfo& system_;
    std::optional<QString> firefox64_, firefox_, chrome64_, chrome_, edge_;
};

// Which browser menu items the main window shows: Firefox's and Chrome's only when such a
// browser was found, Edge's always.
struct TBrowserMenus {
    bool FFSearch = false;
    bool CHSearch = false;
    bool EDSearch = true;
};
TBrowserMenus LocateBrowserMenus(BrowserLocator& locator);

} // namespace zembrix

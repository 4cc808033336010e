/*
 * Checks how a browser locator turns registry values, open commands and PATH entries into program
 * paths, and how the start of an executable reveals its machine type. Tests write small fake
 * programs into a temporary directory, put keys in an in-memory registry and then ask a
 * BrowserLocator built on both. The registry and system info objects are created before the
 * locator that takes them. Since a locator remembers its answers, a test that changes the
 * registry's bitness builds a new one. Where the order of lookups matters, a counting registry
 * logs the reads, so both order and caching can be compared exactly.
 */
#include "core/platform/browser_locator.h"
#include "core/platform/tool_registry.h"
#include "support/test_support.h"

#include <QFile>
#include <QTest>
#include <QtEndian>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// A registry of fake keys that counts its reads.
class CountingRegistry final : public MemoryToolRegistry {
public:
    using ToolRegistry::ReadText;
    // Logs the read before delegating, so lookups that find nothing are counted too. An entry
    // looks like "1 \key|name", with "64:" in front for the 64-bit view; the number is the root,
    // here 0 for HKCU, 1 for HKLM and 2 for HKCR. The using declaration above keeps the base
    // class's other ReadText overloads visible, which this override would otherwise hide.
    std::optional<QString> ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                    const QString& name) const override {
        reads << QStringLiteral("%1%2 %3|%4")
                     .arg(view == RegistryView::Registry64 ? QStringLiteral("64:") : QString())
                     .arg(int(root))
                     .arg(key, name);
        return MemoryToolRegistry::ReadText(root, view, key, name);
    }
    // Mutable because ReadText is const. Tests clear it to count from a chosen point.
    mutable QStringList reads;
};

// The first bytes of a Windows executable: "MZ", the PE offset at 60, "PE\0\0" and the machine.
QByteArray PeHead(quint16 machine, qint64 size = 4096, quint32 offset = 128,
                  QByteArray signature = QByteArray("PE\0\0", 4)) {
    QByteArray bytes(size, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // Writes four bytes at 60 to 63 without a check, so size must be at least 64.
    qToLittleEndian<quint32>(offset, bytes.data() + 60);
    // The sum is taken in 64 bits. In 32 bits, 0xFFFFFFFC + 6 would wrap to 2, pass the check and
    // write far outside the array. When the signature does not fit, only "MZ" and the offset are
    // written.
    if (qint64(offset) + 6 <= size) {
        // Replaces four bytes with four, so the array keeps its size as long as the signature has
        // at least four bytes. The default signature is built with an explicit length because a
        // plain C string would end at its first zero.
        bytes.replace(offset, 4, signature.left(4));
        qToLittleEndian<quint16>(machine, bytes.data() + offset + 4);
    }
    return bytes;
}

const QString firefoxKey = QStringLiteral("\\SOFTWARE\\Mozilla\\Mozilla Firefox");

} // namespace

class TestBrowserLocator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void machineOfHead_data() {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<int>("machine");
        QTest::newRow("x64") << PeHead(0x8664) << int(ExecutableMachine::X64);
        QTest::newRow("i386") << PeHead(0x014C) << int(ExecutableMachine::I386);
        QTest::newRow("other machine") << PeHead(0x01C4) << int(ExecutableMachine::None);
        // The signature at 128 is complete here, yet the answer is None: a head shorter than the
        // full 2048 bytes is rejected as a whole.
        QTest::newRow("1000 bytes") << PeHead(0x8664, 1000) << int(ExecutableMachine::None);
        // 2042 + 6 = 2048, so signature and machine end exactly with the head.
        QTest::newRow("offset at the last place that fits")
            << PeHead(0x8664, 2048, 2042) << int(ExecutableMachine::X64);
        // 2043 + 6 = 2049, one byte too far. The file has 4096 bytes and a valid signature there,
        // so only the limit of the head can reject it.
        QTest::newRow("offset past 2048") << PeHead(0x8664, 4096, 2043) << int(ExecutableMachine::None);
        // Read signed, 0xFFFFFFF0 is -16 and passes "e + 6 <= 2048", reading before the bytes.
        QTest::newRow("negative offset") << PeHead(0x8664, 4096, 0xFFFFFFF0u) << int(ExecutableMachine::None);
        // Guards against unsigned wrapping: 0xFFFFFFFC + 6 is 2 in 32 bits and would pass a check
        // against 2048.
        QTest::newRow("offset near 2^32")
            << PeHead(0x8664, 4096, 0xFFFFFFFCu) << int(ExecutableMachine::None);
        QTest::newRow("PE without zero bytes")
            << PeHead(0x8664, 4096, 128, "PEXX") << int(ExecutableMachine::None);
        QByteArray noMz = PeHead(0x8664);
        noMz[0] = 'Z';
        QTest::newRow("no MZ") << noMz << int(ExecutableMachine::None);
    }
    void machineOfHead() {
        QFETCH(QByteArray, head);
        QFETCH(int, machine);
        // The machine travels as int so that it can be a plain test data column. The cut to
        // ExecutableHeadSize gives the function the same bytes that the file checks work from.
        QCOMPARE(int(ExecutableMachineOf(head.left(ExecutableHeadSize))), machine);
        // The same from a file, which is read only as far as the first 2048 bytes.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("a.exe"));
        QVERIFY(WriteFile(path, head));
        // Both file checks run for every row, so a row expecting None needs both to say no, and an
        // x64 row also proves that the i386 check rejects it.
        QCOMPARE(IsX64Executable(path), machine == int(ExecutableMachine::X64));
        QCOMPARE(IsI386Executable(path), machine == int(ExecutableMachine::I386));
    }

    // Leading blanks are dropped first. A quoted program ends at its closing quote, an unquoted
    // one at the first blank. Without a closing quote the whole command comes back, opening quote
    // and arguments included, rather than being cut inside "Program Files".
    void commandCut_data() {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("path");
        QTest::newRow("quoted") << QStringLiteral(
                                       "  \"C:\\Program Files\\Chrome\\chrome.exe\" --single-argument %1")
                                << QStringLiteral("C:\\Program Files\\Chrome\\chrome.exe");
        QTest::newRow("blank") << QStringLiteral("C:\\Chrome\\chrome.exe -- %1")
                               << QStringLiteral("C:\\Chrome\\chrome.exe");
        QTest::newRow("neither") << QStringLiteral(" C:\\Chrome\\chrome.exe ")
                                 << QStringLiteral("C:\\Chrome\\chrome.exe");
        QTest::newRow("no closing quote") << QStringLiteral("\"C:\\Program Files\\chrome.exe -- %1")
                                          << QStringLiteral("\"C:\\Program Files\\chrome.exe -- %1");
    }
    void commandCut() {
        QFETCH(QString, command);
        QFETCH(QString, path);
        QCOMPARE(CommandProgramPath(command), path);
    }

    // Firefox: HKLM before HKCU, the release before ESR, the machine type per view; every answer
    // is looked up once, the empty one too.
    void firefoxKeysViewsAndCache() {
        QTemporaryDir dir;
        const QString x64 = dir.filePath(QStringLiteral("x64/firefox.exe"));
        const QString i386 = dir.filePath(QStringLiteral("i386/firefox.exe"));
        QVERIFY(WriteFile(x64, PeHead(0x8664)));
        QVERIFY(WriteFile(i386, PeHead(0x014C)));
        FakeSystemInfo system;
        CountingRegistry registry;
        registry.wow64 = true;
        // Registry values use backslashes while the expected paths have forward slashes, so the
        // locator has to convert them. The parameter is a copy because replace works in place.
        const auto backslashed = [](QString path) { return path.replace(u'/', u'\\'); };
        // HKLM names a 64-bit Firefox in both views (the 32-bit lookup rejects it); HKCU's ESR
        // names a 32-bit one in the default view.
        for (const RegistryView view : {RegistryView::Default, RegistryView::Registry64}) {
            registry.Set(RegistryRoot::LocalMachine, firefoxKey, {}, QStringLiteral("128.0"), view);
            registry.Set(RegistryRoot::LocalMachine, firefoxKey + QStringLiteral(" 128.0\\bin"),
                         QStringLiteral("PathToExe"), backslashed(x64), view);
        }
        // The version read here becomes part of the next key: "115.1" under " ESR" leads to "
        // 115.1 ESR\bin". The value there is stored as "pathtoexe" but read as "PathToExe", so
        // names must match without regard to case.
        registry.Set(RegistryRoot::CurrentUser, firefoxKey + QStringLiteral(" ESR"), {},
                     QStringLiteral("115.1"));
        registry.Set(RegistryRoot::CurrentUser, firefoxKey + QStringLiteral(" 115.1 ESR\\bin"),
                     QStringLiteral("pathtoexe"), backslashed(i386));

        BrowserLocator locator(registry, system);
        QCOMPARE(locator.GetFirefoxPath(), i386);
        // HKLM's 128.0 leads to the x64 file, which the 32-bit lookup rejects, so the search goes
        // on. HKLM's ESR key and HKCU's release key give no version, hence no "\bin" read follows
        // them. HKCU's ESR finally yields the i386 file. No entry has "64:", as this lookup stays
        // in the default view.
        QCOMPARE(
            registry.reads,
            QStringList({QStringLiteral("1 %1|").arg(firefoxKey),
                         QStringLiteral("1 %1 128.0\\bin|PathToExe").arg(firefoxKey),
                         QStringLiteral("1 %1 ESR|").arg(firefoxKey), QStringLiteral("0 %1|").arg(firefoxKey),
                         QStringLiteral("0 %1 ESR|").arg(firefoxKey),
                         QStringLiteral("0 %1 115.1 ESR\\bin|PathToExe").arg(firefoxKey)}));
        QCOMPARE(locator.GetFirefox64Path(), x64);
        QVERIFY(locator.IsFirefox64Installed());

        // Chrome and Edge find nothing (and the PATH is empty); asked again, nothing is read.
        QCOMPARE(locator.GetChromePath(), QString());
        QCOMPARE(locator.GetEdgePath(), QString());
        // GetChrome64Path has deliberately not been called yet; the other four answers are already
        // cached when the log is emptied.
        registry.reads.clear();
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(locator.GetFirefoxPath(), i386);
            QCOMPARE(locator.GetFirefox64Path(), x64);
            QCOMPARE(locator.GetChromePath(), QString());
            QCOMPARE(locator.GetChrome64Path(), QString());
            QCOMPARE(locator.GetEdgePath(), QString());
        }
        QCOMPARE(registry.reads.size(), 4); // only the first 64-bit Chrome lookup: three keys and the command
    }

    // Chrome's keys in their order, the command's cut and only a 64-bit Chrome installed.
    void chromeOnly64Bit() {
        QTemporaryDir dir;
        const QString chrome = dir.filePath(QStringLiteral("Google Chrome/chrome.exe"));
        QVERIFY(WriteFile(chrome, PeHead(0x8664)));
        FakeSystemInfo system;
        CountingRegistry registry;
        // Both values go into one arg call, which does not search inserted text again. Chained
        // calls would replace the literal %1 that has to remain in the command.
        const QString command =
            QStringLiteral("\"%1\" --single-argument %2").arg(chrome, QStringLiteral("%1"));
        registry.Set(RegistryRoot::ClassesRoot, QStringLiteral("ChromeHTML\\shell\\open\\command"), {},
                     command);
        registry.Set(RegistryRoot::ClassesRoot, QStringLiteral("ChromeHTML\\shell\\open\\command"), {},
                     command, RegistryView::Registry64);

        // On 32-bit Windows: no 64-bit check reads anything.
        {
            // This locator lives in its own block: its remembered misses must not reach the checks
            // made after wow64 is switched on.
            BrowserLocator locator(registry, system);
            QVERIFY(!locator.IsChrome64Installed());
            QVERIFY(!locator.IsFirefox64Installed());
            QVERIFY(registry.reads.isEmpty());
            QVERIFY(!locator.IsChromeInstalled()); // a 64-bit program in the 32-bit lookup
            const QString uninstall = QStringLiteral(
                "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Google Chrome|InstallLocation");
            // For Chrome, HKCU comes before HKLM, the reverse of Firefox, and the open command
            // comes last.
            QCOMPARE(
                registry.reads,
                QStringList({QStringLiteral("0 ") + uninstall, QStringLiteral("1 ") + uninstall,
                             QStringLiteral("1 \\Software\\WOW6432Node\\Microsoft\\Windows\\CurrentVersion\\"
                                            "Uninstall\\Google Chrome|InstallLocation"),
                             QStringLiteral("2 \\ChromeHTML\\shell\\open\\command|")}));
        }
        registry.wow64 = true;
        BrowserLocator locator(registry, system);
        QVERIFY(!locator.IsChromeInstalled());
        QVERIFY(locator.IsChrome64Installed());
        QCOMPARE(locator.GetChrome64Path(), chrome);
        // The 64-bit Chrome alone is enough for this flag, although IsChromeInstalled is false.
        QCOMPARE(LocateBrowserMenus(locator).CHSearch, true);
        QCOMPARE(LocateBrowserMenus(locator).FFSearch, false);
    }

    // The install location (trimmed, "\" a separator) wins over the open command; Edge takes its
    // command's program without a machine check.
    void chromeInstallLocationAndEdge() {
        QTemporaryDir dir;
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("Chrome/Application/chrome.exe")), PeHead(0x014C)));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("Edge/msedge.exe")), "not an executable"));
        FakeSystemInfo system;
        MemoryToolRegistry registry;
        registry.Set(
            RegistryRoot::LocalMachine,
            QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Google Chrome"),
            QStringLiteral("InstallLocation"),
            QStringLiteral("  %1\\Chrome\\Application  ").arg(QString(dir.path()).replace(u'/', u'\\')));
        // The command is set only in the 64-bit view, and Edge is found without wow64 being set.
        // It is unquoted, so the program ends at the first blank.
        registry.Set(RegistryRoot::ClassesRoot, QStringLiteral("\\MSEdgeHTM\\shell\\open\\command"), {},
                     dir.filePath(QStringLiteral("Edge/msedge.exe")) +
                         QStringLiteral(" --single-argument %1"),
                     RegistryView::Registry64);
        BrowserLocator locator(registry, system);
        QCOMPARE(locator.GetChromePath(), dir.filePath(QStringLiteral("Chrome/Application/chrome.exe")));
        QCOMPARE(locator.GetEdgePath(), dir.filePath(QStringLiteral("Edge/msedge.exe")));
    }

    // An empty registry: the first firefox; google-chrome, else chromium; microsoft-edge on the PATH.
    void pathFallback() {
        QTemporaryDir dir;
        // Creates an executable stub and returns its path. The stubs are shell scripts, so a
        // program found on the PATH is accepted without a PE machine check.
        const auto program = [&dir](const QString& relative) {
            const QString path = dir.filePath(relative);
            WriteFile(path, "#!/bin/sh\n");
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            return path;
        };
        program(QStringLiteral("a/chromium"));
        const QString firefox = program(QStringLiteral("a/firefox"));
        program(QStringLiteral("b/firefox"));
        // chromium sits in the earlier directory "a", yet google-chrome from "b" is expected: the
        // preferred name is searched through the whole PATH before the next name is tried. For the
        // same name, the earlier directory wins, as with firefox.
        const QString chrome = program(QStringLiteral("b/google-chrome"));
        FakeSystemInfo system;
        system.environment.insert(QStringLiteral("PATH"), dir.filePath(QStringLiteral("a")) + u':' +
                                                              dir.filePath(QStringLiteral("b")));
        MemoryToolRegistry registry; // no keys
        BrowserLocator locator(registry, system);
        QCOMPARE(locator.GetFirefoxPath(), firefox);
        QCOMPARE(locator.GetChromePath(), chrome);
        QCOMPARE(locator.GetEdgePath(), QString());
        QVERIFY(locator.IsChromeInstalled());
        // The firefox on the PATH does not count as a 64-bit one.
        QCOMPARE(locator.GetFirefox64Path(), QString());
        const TBrowserMenus menus = LocateBrowserMenus(locator);
        QVERIFY(menus.FFSearch && menus.CHSearch && menus.EDSearch);
    }
};

// Runs the slots without a GUI. The moc include below is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestBrowserLocator)
#include "tst_browser_locator.moc"

/*
 * Checks how a link text is turned into something to open: first the replacement of the program
 * folder placeholder, then the choice between opening a URL and opening a file. Both slots are
 * table-driven. The second passes a recording launcher, so the test compares the requests made and
 * opens nothing itself.
 */
#include "core/controls/link_target.h"
#include "support/recording_launcher.h"

#include <QTest>

using namespace zembrix;

class TestLinkTarget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void expandExeDir_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("expected");
        // The folder ends in a separator and the link continues with one, yet the result has only
        // one between them.
        QTest::newRow("capitals") << "%EXEDIR%\\manual.pdf"
                                  << "C:\\Tools\\"
                                  << "C:\\Tools\\manual.pdf";
        // Each occurrence is replaced regardless of case, and the backslashes after it stay as
        // they are even with a slash-style folder.
        QTest::newRow("mixed case, twice") << "%ExeDir%\\a;%exedir%\\b"
                                           << "/opt/zb/"
                                           << "/opt/zb\\a;/opt/zb\\b";
        QTest::newRow("folder without separator") << "%exedir%/x"
                                                  << "/opt/zb"
                                                  << "/opt/zb/x";
        // Without its closing percent sign the text is not a placeholder and stays.
        QTest::newRow("no placeholder") << "https://example.com/%exe"
                                        << "/opt/zb/"
                                        << "https://example.com/%exe";
        QTest::newRow("empty") << ""
                               << "/opt/zb/"
                               << "";
    }
    void expandExeDir() {
        QFETCH(QString, link);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QCOMPARE(ExpandExeDir(link, folder), expected);
    }

    void openLinkTarget_data() {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("calls");
        QTest::newRow("web address") << "https://example.com/a?b=1"
                                     << QStringList{"url:https://example.com/a?b=1"};
        QTest::newRow("mail") << "mailto:sales@example.com" << QStringList{"url:mailto:sales@example.com"};
        QTest::newRow("file url") << "file:///tmp/a.pdf" << QStringList{"url:file:///tmp/a.pdf"};
        // The colon after a drive letter must not be read as a URL scheme. Backslashes become
        // forward slashes.
        QTest::newRow("drive path") << "C:\\Tools\\manual.pdf" << QStringList{"file:C:/Tools/manual.pdf"};
        // This is the prefix "file:" followed by the path //server/share/list.pdf, not a file URL;
        // the row for a real file URL expects the prefix "url:".
        QTest::newRow("unc path") << "\\\\server\\share\\list.pdf"
                                  << QStringList{"file://server/share/list.pdf"};
        QTest::newRow("relative path") << "docs\\a b.pdf" << QStringList{"file:docs/a b.pdf"};
        QTest::newRow("empty opens nothing") << "" << QStringList{};
    }
    void openLinkTarget() {
        QFETCH(QString, link);
        QFETCH(QStringList, calls);
        test::RecordingLauncher launcher;
        // The return value must be true exactly when a request is expected, so the empty link has
        // to give false as well as an empty list.
        QCOMPARE(OpenLinkTarget(launcher, link), !calls.isEmpty());
        QCOMPARE(launcher.calls, calls);
    }
};

QTEST_MAIN(TestLinkTarget)
#include "tst_link_target.moc"

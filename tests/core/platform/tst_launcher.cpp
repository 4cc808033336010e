// Opening a saved file: the desktop's opener says by its exit status whether a program took it.
#include "core/platform/file_opening.h"
#include "core/platform/launcher.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zembrix;

class TestLauncher : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // An opener on the path that ends with the given status, as the desktop's does when it finds
    // (0) or does not find (3, 4) a program for the file.
    void openFileFollowsTheOpener_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("opened");
        QTest::newRow("a program opens it") << 0 << true;
        QTest::newRow("no program for the kind") << 3 << false;
        QTest::newRow("the program failed") << 4 << false;
    }
    void openFileFollowsTheOpener() {
        QFETCH(int, status);
        QFETCH(bool, opened);
        QTemporaryDir bin;
        const QString opener = bin.filePath(QStringLiteral("xdg-open"));
        QVERIFY(test::WriteFile(opener, "#!/bin/sh\nexit " + QByteArray::number(status) + "\n"));
        QVERIFY(QFile::setPermissions(opener, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        const QByteArray path = qgetenv("PATH");
        qputenv("PATH", bin.path().toLocal8Bit());
        QTemporaryDir data;
        const QString file = data.filePath(QStringLiteral("datasheet.pdf"));
        QVERIFY(test::WriteFile(file, "%PDF-1.4\n"));
        const bool result = DesktopLauncher().OpenFile(file);
        qputenv("PATH", path);
        QCOMPARE(result, opened);
        // A file that is not there is never handed over.
        QVERIFY(!DesktopLauncher().OpenFile(data.filePath(QStringLiteral("missing.pdf"))));
    }

    void textSaysWhereTheFileIs() {
        QCOMPARE(NoProgramOpensText(QStringLiteral("/home/u/Downloads/sheet.pdf")),
                 QStringLiteral("No program opens \"sheet.pdf\".\r\nThe file is in /home/u/Downloads"));
    }
};

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"

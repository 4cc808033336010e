/*
 * Extracts PDF documents from password-protected zip archives into a private folder and checks the
 * bytes, names and permissions that result. The setup builds two archives with the zip tool, opens
 * them once and prepares one documents folder; the extraction tests then share both. Files written
 * by one test stay in that folder for the next, so a test that needs an empty target makes its
 * own. The name rules for downloads and datasheets and the preparation of the folder are tested
 * apart from the archives.
 */
#include "core/details/archive_documents.h"
#include "core/platform/documents_folder.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>
#include <unistd.h>

using namespace zembrix;
using namespace zembrix::test;

namespace {

// The explicit length carries the bytes behind the embedded zero into the array; without it the
// tail would end after its first newline. The zero, the 0xff and the mixed line ends make a text
// conversion on the way show up as a difference.
QByteArray Pdf(const char* title) {
    return QByteArray("%PDF-1.4\n% ") + title + QByteArray("\n\0\xff\r\n%%EOF\n", 12);
}

// Uses lstat, so a link is reported as a link and not as the folder it points to. If the call
// fails, the zeroed struct gives mode 0, which S_ISDIR rejects.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode;
}

} // namespace

class TestArchiveDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Opened in initTestCase and read by the extraction tests; it has a DAT and a CAT archive but
    // no OPINSTR one.
    LocalArchives archives;
    QString docs; // the documents folder, trailing separator

private Q_SLOTS:
    // A skip or failure here keeps the other test functions from running, so they may rely on the
    // archives and docs being ready.
    void initTestCase() {
        if (!HaveTool(QStringLiteral("zip")) || !HaveTool(QStringLiteral("unzip")))
            QSKIP("zip and unzip are needed");
        const QString datPath = dir.filePath(LocalArchives::DatName);
        // The second member keeps a backslash in its stored name, the case in which the folder
        // part must be split off without a slash.
        QVERIFY(MakeZip(datPath, QLatin1String(LocalArchivePassword),
                        {{QStringLiteral("1234.pdf"), Pdf("datasheet 1234")},
                         {QStringLiteral("docs\\5678.pdf"), Pdf("datasheet 5678")}}));
        // A member whose stored name climbs out of its folder.
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("w/sub/keep")), {}));
        QVERIFY(WriteFile(dir.filePath(QStringLiteral("w/x.pdf")), Pdf("climber")));
        // zip runs inside w/sub, so "../x.pdf" resolves to w/x.pdf and is added under that name to
        // the DAT archive that already exists.
        QVERIFY(RunTool(QStringLiteral("zip"),
                        {QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-P"),
                         QLatin1String(LocalArchivePassword), datPath, QStringLiteral("../x.pdf")},
                        {}, dir.filePath(QStringLiteral("w/sub")))
                    .ok);
        QVERIFY(MakeZip(dir.filePath(LocalArchives::CatName), QLatin1String(LocalArchivePassword),
                        {{QStringLiteral("PDF.TXT"), "Header\r\n"},
                         {QStringLiteral("X.pdf"), Pdf("X")},
                         {QStringLiteral("YZ.pdf"), Pdf("YZ")}}));
        // Both archives must be on disk before this call, and the flags are read after
        // FinishOpening has returned true.
        archives.StartOpening(dir.path() + QLatin1Char('/'), [] { return QString(); });
        QVERIFY(archives.FinishOpening());
        QVERIFY(archives.HasDatArchive);
        QVERIFY(archives.HasCatArchive);
        QVERIFY(!archives.HasOpInstrArchive);
        // The documents folder is made one level below shared-temp, so a member that climbed out
        // of it would land in shared-temp, where membersEqualUnzip looks.
        QVERIFY(QDir().mkdir(dir.filePath(QStringLiteral("shared-temp"))));
        docs = PrepareDocumentsFolder(dir.filePath(QStringLiteral("shared-temp")));
        QVERIFY(!docs.isEmpty());
    }

    void sanitizeFileName_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("sanitised");
        QTest::newRow("part's own example") << "AB:C/D*E?"
                                            << "ABCDE";
        // Fourteen characters stand between fifteen letters; they are dropped, not replaced, so
        // the letters close up.
        QTest::newRow("every removed character") << "a\\b/c:d*e?f\"g<h>i|j&k#l$m[n]o"
                                                 << "abcdefghijklmno";
        QTest::newRow("blanks, dots and letters stay") << "1234 Ventil Ä.pdf"
                                                       << "1234 Ventil Ä.pdf";
    }
    void sanitizeFileName() {
        QFETCH(QString, name);
        QFETCH(QString, sanitised);
        QCOMPARE(SanitizeFileName(name), sanitised);
    }

    // The written file holds exactly what `unzip -P` gets out of the member.
    void membersEqualUnzip_data() {
        QTest::addColumn<QString>("member");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("plain") << "1234.pdf"
                               << "1234.pdf";
        QTest::newRow("in a folder") << "docs\\5678.pdf"
                                     << "5678.pdf";
        QTest::newRow("climbing out") << "../x.pdf"
                                      << "x.pdf";
    }
    // The expected name is what follows the last slash or backslash: "docs\5678.pdf" becomes docs
    // + "5678.pdf", and no subfolder appears in the path.
    void membersEqualUnzip() {
        QFETCH(QString, member);
        QFETCH(QString, fileName);
        const QString path = ExtractArchiveDocument(archives, docs, QStringLiteral("DAT"), member);
        QCOMPARE(path, docs + fileName);
        // With -p unzip writes the member to its standard output, which gives an independent copy
        // to compare without a second file on disk.
        const ToolResult unzip =
            RunTool(QStringLiteral("unzip"),
                    {QStringLiteral("-p"), QStringLiteral("-P"), QLatin1String(LocalArchivePassword),
                     dir.filePath(LocalArchives::DatName),
                     // unzip reads a backslash in a name as an escape
                     QString(member).replace(QLatin1Char('\\'), QStringLiteral("\\\\"))});
        QVERIFY(unzip.ok);
        QCOMPARE(ReadFile(path), unzip.out);
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("shared-temp/x.pdf"))));
    }

    void missingMemberOrArchiveWritesNothing_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("member");
        QTest::newRow("missing member") << "DAT"
                                        << "9999.pdf";
        // The DAT archive does hold 1234.pdf, so an empty result here also shows that the search
        // does not fall back to another archive.
        QTest::newRow("archive not open") << "OPINSTR"
                                          << "1234.pdf";
        QTest::newRow("unknown kind") << "PIC"
                                      << "1234.pdf";
    }
    // Works in a fresh folder because docs already holds files of earlier tests and could not show
    // that nothing was written.
    void missingMemberOrArchiveWritesNothing() {
        QFETCH(QString, kind);
        QFETCH(QString, member);
        QTemporaryDir target;
        const QString folder = target.path() + QLatin1Char('/');
        QCOMPARE(ExtractArchiveDocument(archives, folder, kind, member), QString());
        QVERIFY(QDir(target.path()).isEmpty());
    }

    // A link planted where the document goes is replaced; its target keeps its bytes.
    void plantedLinkIsNotFollowed() {
        const QString outside = dir.filePath(QStringLiteral("outside.txt"));
        QVERIFY(WriteFile(outside, "precious"));
        // An earlier test may have left the document here, and QFile::link fails when the name is
        // taken. The result is ignored because the file need not exist when this test runs alone.
        QFile::remove(docs + QStringLiteral("1234.pdf"));
        QVERIFY(QFile::link(outside, docs + QStringLiteral("1234.pdf")));
        const QString path =
            ExtractArchiveDocument(archives, docs, QStringLiteral("DAT"), QStringLiteral("1234.pdf"));
        QCOMPARE(path, docs + QStringLiteral("1234.pdf"));
        // The path must now be a regular file with the document's bytes; the check of the outside
        // file further down catches writing through the link.
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(ReadFile(path), Pdf("datasheet 1234"));
        QCOMPARE(ReadFile(outside), QByteArray("precious"));
    }

    // Names are split at the semicolon and lose their blanks: "X; Y Z" gives X.pdf and YZ.pdf. An
    // empty text gives an empty list, not a lone ".pdf".
    void catalogueNamesGiveTheirMembers() {
        QCOMPARE(CatalogPdfMembers(QStringLiteral("X; Y Z")), (QStringList{"X.pdf", "YZ.pdf"}));
        QCOMPARE(CatalogPdfMembers(QStringLiteral("X")), QStringList{"X.pdf"});
        QCOMPARE(CatalogPdfMembers(QString()), QStringList());
        for (const QString& member : CatalogPdfMembers(QStringLiteral("X; Y Z")))
            QCOMPARE(ReadFile(ExtractArchiveDocument(archives, docs, QStringLiteral("CAT"), member)),
                     Pdf(qPrintable(member.chopped(4))));
    }

    // A service's file name never leaves the folder, never overwrites and always ends in ".pdf".
    void assetDownloadPath_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QStringList>("taken");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "Manual_EN.pdf" << QStringList{} << "/dl/Manual_EN.pdf";
        // The suffix is added, not exchanged, when the name ends in something else; "c.PDF" below
        // keeps its own, since case does not count.
        QTest::newRow("climbing out, an executable") << "../../a.exe" << QStringList{} << "/dl/a.exe.pdf";
        QTest::newRow("a folder in the name") << "a/b.pdf" << QStringList{} << "/dl/b.pdf";
        QTest::newRow("backslashes") << "..\\..\\c.PDF" << QStringList{} << "/dl/c.PDF";
        // When nothing usable is left of the name, as here and with "..", the part number 8040
        // takes its place.
        QTest::newRow("empty: the part number") << "" << QStringList{} << "/dl/8040.pdf";
        QTest::newRow("only dots") << ".." << QStringList{} << "/dl/8040.pdf";
        QTest::newRow("sanitised") << "a:b*c?.pdf" << QStringList{} << "/dl/abc.pdf";
        // The number goes before the suffix and counts up until a name is free: m.pdf and m
        // (1).pdf are taken, so m (2).pdf is returned.
        QTest::newRow("taken twice") << "m.pdf" << QStringList{"/dl/m.pdf", "/dl/m (1).pdf"}
                                     << "/dl/m (2).pdf";
    }
    // The callback decides what is taken, so the test needs no /dl/ folder on disk.
    void assetDownloadPath() {
        QFETCH(QString, fileName);
        QFETCH(QStringList, taken);
        QFETCH(QString, path);
        QCOMPARE(AssetDownloadPath(QStringLiteral("/dl/"), fileName, QStringLiteral("8040"),
                                   [&](const QString& p) { return taken.contains(p); }),
                 path);
    }

    // The sanitising applies here too: "Valve: 5/2 <mono>" becomes "Valve 52 mono". The last flag
    // chooses .html over .pdf, and an empty second field leaves its two blanks side by side.
    void proposedDatasheetName() {
        QCOMPARE(ProposedDatasheetName("8040", "VUVG-L10", "Valve: 5/2 <mono>", "de-de_de", false),
                 QStringLiteral("8040 VUVG-L10 Valve 52 mono DE.pdf"));
        QCOMPARE(ProposedDatasheetName("8040", "", "Valve", "fr-fr_fr", true),
                 QStringLiteral("8040  Valve FR.html"));
    }

    // The documents folder is the user's alone: made owner-only, narrowed when found wider, and
    // never a link or another user's folder.
    void documentsFolderIsTheUsersAlone_data() {
        QTest::addColumn<QString>("planted");
        QTest::addColumn<bool>("sameName");
        QTest::newRow("nothing there") << "" << true;
        QTest::newRow("own folder open to all") << "open" << true;
        QTest::newRow("a link to a folder") << "link" << false;
        QTest::newRow("another user's folder") << "foreign" << false;
        QTest::newRow("a plain file") << "file" << false;
    }
    void documentsFolderIsTheUsersAlone() {
        QFETCH(QString, planted);
        QFETCH(bool, sameName);
        QTemporaryDir shared;
        // The name PrepareDocumentsFolder tries first; the user id in it keeps the users of a
        // shared folder apart.
        const QString name = shared.filePath(QStringLiteral("Zembrix-%1").arg(::geteuid()));
        const QString elsewhere = shared.filePath(QStringLiteral("elsewhere"));
        QVERIFY(QDir().mkdir(elsewhere));
        if (planted == QLatin1String("open")) {
            QVERIFY(QDir().mkdir(name));
            // Set by chmod because the mode given at creation is cut down by the umask.
            QVERIFY(::chmod(QFile::encodeName(name).constData(), 0777) == 0);
        } else if (planted == QLatin1String("link")) {
            QVERIFY(QFile::link(elsewhere, name));
        } else if (planted == QLatin1String("foreign")) {
            QVERIFY(QDir().mkdir(name));
            // Giving a folder to another user normally takes root; without that right this row
            // fails here.
            QVERIFY(::chown(QFile::encodeName(name).constData(), 65534, 65534) == 0);
        } else if (planted == QLatin1String("file")) {
            QVERIFY(WriteFile(name, "x"));
        }
        QString problem;
        const QString folder = PrepareDocumentsFolder(shared.path(), &problem);
        QVERIFY2(!folder.isEmpty(), qPrintable(problem));
        // A planted link, foreign folder or plain file must lead to another folder whose name
        // still starts with the usual one.
        QCOMPARE(folder == name + QLatin1Char('/'), sameName);
        QVERIFY(folder.startsWith(name));
        // The trailing slash has to go, because lstat on "name/" would follow a link and hide it.
        const mode_t mode = ModeOf(folder.chopped(1));
        QVERIFY(S_ISDIR(mode));
        QCOMPARE(mode & 0777, mode_t(0700));
        // The same folder again at the next extraction.
        if (sameName)
            QCOMPARE(PrepareDocumentsFolder(shared.path()), folder);
        QVERIFY(QDir(elsewhere).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestArchiveDocuments)
#include "tst_archive_documents.moc"

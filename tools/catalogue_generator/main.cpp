// Writes the demo catalogue: its columns, its pictures, and the hash header of a picture archive.
//
//   zembrix_catalogue_generator --columns DIR [--pictures DIR] [--documents DIR] [--articles N] [--outdated N] [--seed S]
//   zembrix_catalogue_generator --hash ARCHIVE --header FILE
//
// --hash writes the archive's DataFileHash as the macro ZEMBRIX_PICTURE_ARCHIVE_HASH (0 when the
// archive does not exist).
#include "core/platform/data_file_hash.h"
#include "demo_catalogue.h"
#include "demo_documents.h"
#include "demo_pictures.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cstdio>

using namespace zembrix;

namespace {

// Returns the exit code 1, so that a caller can report and leave in one statement. The message
// needs no line break of its own.
int Fail(const QString& message) {
    std::fprintf(stderr, "zembrix_catalogue_generator: %s\n", qPrintable(message));
    return 1;
}

// A missing archive still yields a valid header, with 0x0u as the hash, so code that includes it
// compiles before any archive exists. Only the digits are put in upper case, as toUpper applies to
// the number alone: a hash of ab12 is written as 0xAB12u.
int WriteHashHeader(const QString& archive, const QString& header) {
    const quint32 hash = QFileInfo::exists(archive) ? DataFileHash(QFile::encodeName(archive).toStdString()) : 0;
    const QByteArray text = "// Written by the build from the picture archive it made.\n"
                            "#pragma once\n"
                            "#define ZEMBRIX_PICTURE_ARCHIVE_HASH 0x" +
                            QByteArray::number(hash, 16).toUpper() + "u\n";
    QFile existing(header);
    // A header that is missing or cannot be read simply counts as changed and is written below.
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == text)
        return 0; // unchanged: nothing that includes it is rebuilt
    // Closed before the replacement, because Windows can refuse to replace a file that is still
    // open.
    existing.close();
    // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
    // leaves the old header as it was.
    QSaveFile file(header);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) < 0 || !file.commit())
        return Fail(QStringLiteral("cannot write %1").arg(header));
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    // The core application is enough for painting on a QImage as long as no text is drawn; fonts
    // would need a QGuiApplication.
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption columns(QStringLiteral("columns"), QStringLiteral("folder of the columns"),
                                     QStringLiteral("dir"));
    const QCommandLineOption pictures(QStringLiteral("pictures"), QStringLiteral("folder of the pictures"),
                                      QStringLiteral("dir"));
    const QCommandLineOption documents(QStringLiteral("documents"),
                                       QStringLiteral("folder of the datasheet, catalogue and instruction documents"),
                                       QStringLiteral("dir"));
    const QCommandLineOption articles(QStringLiteral("articles"), QStringLiteral("number of articles"),
                                      QStringLiteral("n"), QStringLiteral("35000"));
    // Has no default value here because the default depends on --articles; isSet tells the two
    // cases apart further down.
    const QCommandLineOption outdated(
        QStringLiteral("outdated"),
        QStringLiteral("number of phased-out products (default: 4/7 of the articles)"), QStringLiteral("n"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("random seed"), QStringLiteral("s"),
                                  QStringLiteral("20250226"));
    const QCommandLineOption hash(QStringLiteral("hash"), QStringLiteral("picture archive to hash"),
                                  QStringLiteral("file"));
    const QCommandLineOption header(QStringLiteral("header"), QStringLiteral("header to write the hash into"),
                                    QStringLiteral("file"));
    parser.addOptions({columns, pictures, documents, articles, outdated, seed, hash, header});
    parser.addHelpOption();
    // Ends the program itself on --help or an unknown option, so the code below sees only options
    // it knows.
    parser.process(app);

    // The hash mode comes first and returns, so --columns is not required with it and the
    // catalogue options are ignored.
    if (parser.isSet(hash) || parser.isSet(header)) {
        if (!parser.isSet(hash) || !parser.isSet(header))
            return Fail(QStringLiteral("--hash and --header go together"));
        return WriteHashHeader(parser.value(hash), parser.value(header));
    }
    if (!parser.isSet(columns))
        return Fail(QStringLiteral("--columns is missing"));

    bool ok = false;
    const int articleCount = parser.value(articles).toInt(&ok);
    if (!ok || articleCount < 100)
        return Fail(QStringLiteral("--articles needs a number of at least 100"));
    // Widened to 64 bits because four times the count overflows an int from 536870912 articles on.
    // The default of 35000 articles gives 20000, and the minimum of 100 gives 57. Without
    // --outdated, `ok` is still true from the check above.
    const int outdatedCount =
        parser.isSet(outdated) ? parser.value(outdated).toInt(&ok) : int(qint64(articleCount) * 4 / 7);
    if (!ok || outdatedCount < 0)
        return Fail(QStringLiteral("--outdated needs a number"));
    const quint64 seedValue = parser.value(seed).toULongLong(&ok);
    if (!ok)
        return Fail(QStringLiteral("--seed needs a number"));

    QElapsedTimer timer;
    timer.start();
    // Built once and passed to all the writers, so that the columns, pictures and documents agree
    // on their ids. The same counts and seed have to be given again to repeat a catalogue.
    const demo::DemoCatalogue catalogue = demo::BuildDemoCatalogue(articleCount, outdatedCount, seedValue);
    QString error;
    if (!demo::WriteColumns(catalogue, parser.value(columns), &error))
        return Fail(error);
    // The columns are already on disk at this point; a failure here or in the documents does not
    // take them back.
    if (parser.isSet(pictures) && !demo::WritePictures(catalogue, parser.value(pictures), &error))
        return Fail(error);
    if (parser.isSet(documents) && !demo::WriteDocuments(catalogue, parser.value(documents), &error))
        return Fail(error);
    // The time covers building and writing, not the parsing of options. The sizes are cast to int
    // to match %d, since printf does not convert its arguments.
    std::printf(
        "Demo catalogue: %d articles, %d phased-out products, %d tree nodes, %d product groups in %lld ms\n",
        int(catalogue.articles.size()), int(catalogue.outdated.size()), int(catalogue.nodes.size()),
        int(catalogue.groups.size()), static_cast<long long>(timer.elapsed()));
    return 0;
}

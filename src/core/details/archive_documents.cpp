/*
 * Copies documents out of local archives into a folder and works out the file names for extracted,
 * downloaded and saved documents. ExtractArchiveDocument picks the archive by kind and passes on
 * to ExtractArchiveItem, which reads the member, reduces its name and writes the file.
 * SanitizeFileName is the shared step behind the names used for extraction, download and the save
 * proposal. Folders are joined to names by plain concatenation, so they must arrive with their
 * trailing separator.
 */
#include "core/details/archive_documents.h"

#include "core/platform/file_writing.h"
#include "core/text/string_routines.h"

#include <QFileInfo>

namespace zembrix {

// Characters are dropped, not replaced: "A/B:C" becomes "ABC". The result can be empty, which
// callers have to handle.
QString SanitizeFileName(const QString& name) {
    static const QString removed = QStringLiteral("\\/:*?\"<>|&#$[]");
    QString result = name;
    for (const QChar c : removed)
        result.remove(c);
    return result;
}

QString ExtractArchiveItem(const LocalArchive& archive, const QString& folder, const QString& name,
                           QString* problem) {
    if (!archive.IsOpen())
        return {};
    const std::optional<QByteArray> member = archive.Read(name);
    // A missing member leaves `problem` untouched, as a closed archive does, so the caller can
    // tell it from a name or write failure.
    if (!member)
        return {};
    const QString baseName = SanitizeFileName(FileNameFromPath(name));
    // Dots survive the sanitising, so the two directory names "." and ".." have to be turned away
    // here.
    if (baseName.isEmpty() || baseName == QLatin1String(".") || baseName == QLatin1String("..")) {
        if (problem)
            *problem = QStringLiteral("The archive member \"%1\" has no usable file name.").arg(name);
        return {};
    }
    const QString path = folder + baseName;
    if (!WriteFileReplacing(path, *member, problem))
        return {};
    return path;
}

QString ExtractArchiveDocument(const LocalArchives& archives, const QString& folder, const QString& kind,
                               const QString& name, QString* problem) {
    if (kind == QLatin1String("DAT") && archives.HasDatArchive)
        return ExtractArchiveItem(archives.Dat, folder, name, problem);
    if (kind == QLatin1String("CAT") && archives.HasCatArchive)
        return ExtractArchiveItem(archives.Cat, folder, name, problem);
    if (kind == QLatin1String("OPINSTR") && archives.HasOpInstrArchive)
        return ExtractArchiveItem(archives.OpInstr, folder, name, problem);
    return {};
}

QStringList CatalogPdfMembers(const QString& catalogPdf) {
    if (catalogPdf.isEmpty())
        return {};
    if (!catalogPdf.contains(QLatin1Char(';')))
        return {catalogPdf + QStringLiteral(".pdf")};
    const QString delimiter = QStringLiteral(";");
    // Tokens count from 1 and only two are used, so "A;B;C" gives "A.pdf" and "B.pdf". Blanks
    // inside the first piece are kept.
    return {GetToken(catalogPdf, delimiter, 1) + QStringLiteral(".pdf"),
            RemoveWhiteSpace(GetToken(catalogPdf, delimiter, 2)) + QStringLiteral(".pdf")};
}

QString AssetDownloadPath(const QString& folder, const QString& assetFileName, const QString& partNo,
                          const std::function<bool(const QString&)>& taken) {
    const auto isUsable = [](const QString& name) {
        return !name.trimmed().isEmpty() && name != QLatin1String(".") && name != QLatin1String("..");
    };
    QString name = SanitizeFileName(FileNameFromPath(assetFileName));
    if (!isUsable(name))
        name = SanitizeFileName(partNo);
    if (!isUsable(name))
        name = QStringLiteral("document");
    if (!name.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        name += QStringLiteral(".pdf");
    const auto exists = [&](const QString& path) { return taken ? taken(path) : QFileInfo::exists(path); };
    QString path = folder + name;
    // The name now ends with a four-character extension in whatever case, so cutting four
    // characters splits it exactly: a taken "Data.PDF" becomes "Data (1).PDF".
    const QString stem = name.chopped(4);
    const QString extension = name.right(4);
    for (int n = 1; exists(path); ++n)
        path = folder + stem + QStringLiteral(" (%1)").arg(n) + extension;
    return path;
}

QString ProposedDatasheetName(const QString& partNo, const QString& secondText, const QString& description,
                              const QString& siteLocale, bool html) {
    const QString blank = QStringLiteral(" ");
    // An empty part still leaves its blank, so an empty second text puts two blanks in a row.
    return SanitizeFileName(partNo + blank + secondText + blank + description + blank +
                            siteLocale.left(2).toUpper() +
                            (html ? QStringLiteral(".html") : QStringLiteral(".pdf")));
}

} // namespace zembrix

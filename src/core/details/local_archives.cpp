#include "core/details/local_archives.h"

#include <QFileInfo>

namespace zembrix {

void LocalArchives::OpenAll(const QString& programFolder, const QString& picArchivePath,
                            QStringList* problems) {
    const QByteArray password(LocalArchivePassword);
    auto open = [&](LocalArchive& archive, const QString& path) {
        QString error;
        if (archive.Open(path, password, &error))
            return true;
        if (problems && QFileInfo::exists(path))
            problems->append(error);
        return false;
    };

    HasPicArchive = !picArchivePath.isEmpty() && open(Pic, picArchivePath);
    if (HasPicArchive) {
        NodePoolTexts = Pic.ReadLines(QStringLiteral("NodePool.txt")).value_or(TCatalogueColumn());
        NodePromTexts = Pic.ReadLines(QStringLiteral("NodeProm.txt")).value_or(TCatalogueColumn());
    }

    HasDatArchive = open(Dat, programFolder + DatName);

    HasCatArchive = open(Cat, programFolder + CatName);
    if (HasCatArchive) {
        // A catalogue archive without its list of PDFs counts as not available.
        if (auto list = Cat.ReadLines(QStringLiteral("PDF.TXT"))) {
            CatalogPdfList = std::move(*list);
        } else {
            Cat.Close();
            HasCatArchive = false;
        }
    }

    HasOpInstrArchive = open(OpInstr, programFolder + OpInstrName);
    if (HasOpInstrArchive) {
        OpInstrDocIds = OpInstr.ReadLines(QStringLiteral("OPINSTRDOCIDS.TXT")).value_or(TCatalogueColumn());
        OpInstrFiles = OpInstr.ReadLines(QStringLiteral("OPINSTRFILES.TXT")).value_or(TCatalogueColumn());
    }
}

} // namespace zembrix

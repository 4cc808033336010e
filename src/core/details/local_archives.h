#pragma once
// The four local data archives beside the program, opened at start-up, and the member lists
// read from them. A missing or unreadable archive only leaves its flag cleared.
#include "core/details/local_archive.h"


namespace zembrix {

struct LocalArchives {
    LocalArchive Pic;     // "202502.PIC": pictures, node texts
    LocalArchive Dat;     // "202502.DAT": datasheet PDFs
    LocalArchive Cat;     // "202502.CAT": catalogue PDFs and "PDF.TXT"
    LocalArchive OpInstr; // "OperatingInstructions.CAT"

    bool HasPicArchive = false;
    bool HasDatArchive = false;
    bool HasCatArchive = false;
    bool HasOpInstrArchive = false;

    // The member lists, each held as one text with its line marks.
    TCatalogueColumn NodePoolTexts;
    TCatalogueColumn NodePromTexts;
    TCatalogueColumn CatalogPdfList;
    TCatalogueColumn OpInstrDocIds;
    TCatalogueColumn OpInstrFiles;

    static inline const QString PicName = QStringLiteral("202502.PIC");
    static inline const QString DatName = QStringLiteral("202502.DAT");
    static inline const QString CatName = QStringLiteral("202502.CAT");
    static inline const QString OpInstrName = QStringLiteral("OperatingInstructions.CAT");

    // Opens the archives in start-up order. `picArchivePath` is the picture archive to read
    // (its verified copy, or empty when there is none); the others are looked for in
    // `programFolder`. Problems are collected in `problems` and never thrown.
    void OpenAll(const QString& programFolder, const QString& picArchivePath,
                 QStringList* problems = nullptr);
};

} // namespace zembrix

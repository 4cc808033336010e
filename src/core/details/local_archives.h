#pragma once
// The four local data archives beside the program, opened at start-up, and the member lists
// read from them. A missing or unreadable archive only leaves its flag cleared.
#include "core/catalogue/catalogue.h"
#include "core/details/local_archive.h"

#include <functional>
#include <future>
#include <memory>

namespace zembrix {

struct LocalArchives {
    LocalArchives();
    ~LocalArchives(); // waits for an opening still running

    LocalArchive Pic;     // "202502.PIC": pictures, node texts
    LocalArchive Dat;     // "202502.DAT": datasheet PDFs
    LocalArchive Cat;     // "202502.CAT": catalogue PDFs and "PDF.TXT"
    LocalArchive OpInstr; // "OperatingInstructions.CAT"

    bool HasPicArchive = false;
    bool HasDatArchive = false;
    bool HasCatArchive = false;
    bool HasOpInstrArchive = false;

    // The member lists, each held as one text with its line marks. The node texts and the
    // operating-instruction lists are read on their first use (empty when the archive lacks
    // them); the list of catalogue PDFs is read at opening, as the rows are built from it.
    TDeferredColumn NodePoolTexts;
    TDeferredColumn NodePromTexts;
    TCatalogueColumn CatalogPdfList;
    TDeferredColumn OpInstrDocIds;
    TDeferredColumn OpInstrFiles;

    static inline const QString PicName = QStringLiteral("202502.PIC");
    static inline const QString DatName = QStringLiteral("202502.DAT");
    static inline const QString CatName = QStringLiteral("202502.CAT");
    static inline const QString OpInstrName = QStringLiteral("OperatingInstructions.CAT");

    // Opens the archives in start-up order on a worker thread while start-up goes on: the
    // picture archive is the one `choosePicArchive` names (its verified copy, or empty when there
    // is none), chosen on the worker first (verifying its copy reads the whole file); the others
    // are looked for in `programFolder`. Nothing of this object changes until FinishOpening()
    // waits for the worker and takes the archives, their flags and lists (until then they stay
    // as they were); problems are collected in `problems` and never thrown. FinishOpening() does
    // nothing and returns false when no opening was started.
    void StartOpening(const QString& programFolder, std::function<QString()> choosePicArchive);
    bool FinishOpening(QStringList* problems = nullptr);
    // True while an opening started is still at work; WaitForOpening() waits for its end (from
    // any thread; nothing is taken over until FinishOpening()).
    bool OpeningRuns() const;
    void WaitForOpening() const;

private:
    struct Opened; // what the worker opened and read
    // Opens the archives in start-up order; touches nothing but what it returns, so that it can
    // run on a worker thread.
    static std::unique_ptr<Opened> Open(const QString& programFolder, const QString& picArchivePath);
    // Destroyed first: an opening still running is waited for before the archives go.
    std::future<std::unique_ptr<Opened>> opening_;
};

} // namespace zembrix

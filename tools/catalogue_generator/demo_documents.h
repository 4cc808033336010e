#pragma once
// The demo documents: the contents of the datasheet, catalogue and operating-instructions
// archives, each a folder that the build packs with the archives' password.
#include "demo_catalogue.h"

namespace zembrix::demo {

// Writes "dat/" (part number + ".pdf" for most articles), "cat/" (catalogue PDFs and "PDF.TXT",
// one line per "PARTNO_" line, some rows naming two PDFs as "X; Y Z") and "opinstr/" (the two
// lists and the instruction PDFs in several languages, one of them outside the named ones) below
// `folder`, which is emptied first. Some articles have no document of each kind.
bool WriteDocuments(const DemoCatalogue& demo, const QString& folder, QString* error);

// A small valid PDF of one page showing `title`.
QByteArray MinimalPdf(const QString& title);

} // namespace zembrix::demo

// The user documents of the operating-instructions archive for one product: the part's document
// ids, the languages they come in, the documents of one language, and the names of the document
// kinds and languages the dialog shows.
#pragma once
#include "core/catalogue/catalogue_column.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zembrix {

// Comma text: items split at "," and at blanks and control characters, which are also skipped
// around items; an item beginning with a double quote runs to its closing quote (a doubled quote
// stands for one) and may hold commas and blanks; a "," at the very end adds an empty item.
QStringList SplitCommaText(const QString& text);

// The fields of `text` split strictly at `delimiter`: blanks belong to the fields, a field
// beginning with a double quote runs to its closing quote (a doubled quote stands for one), a
// delimiter at the very end adds an empty field.
QStringList SplitStrict(const QString& text, QChar delimiter);

// The document ids of `partNo`: the first line beginning exactly with `partNo` + ";" gives the
// comma text after it; no such line gives none. Empty ids are dropped: they name no document.
QStringList OpInstrDocIdsForPartNo(const TCatalogueColumn& lines, const QString& partNo);

// A kind of document in one language.
struct TDocument {
    QString Kind;
    QString Language;
    QString Name;
};
// The 56 document kinds by code and language.
const QList<TDocument>& DocumentKinds();
// The name of a kind in the document's own language; the kind code itself without one.
QString DocumentKindName(const QString& kind, const QString& language);

// The name the language combo shows for a code, and the code of a combo entry ("Deutsch [3]"
// gives "de"). A code outside the table is shown as itself and maps back to itself, so its
// documents are listed under their own code.
QString OpInstrLanguageName(const QString& code);
QString OpInstrLanguageCode(const QString& entryText);

// The product's lines of the file list (`fileLines`, with its header line), each split into its
// fields, in file order: the lines whose id is one of `partIds` (compared without regard to
// case). The entries and documents below are read from them; a product with thousands of
// documents takes its time to split, which a caller may spend on a worker.
QList<QStringList> OpInstrPartLines(const TCatalogueColumn& fileLines, const QStringList& partIds);

// The combo entries of the product's documents: one per language code (sorted without regard
// to case; codes differing only in case count once), "name [count]". `fileLines` is the file
// list with its header line, `partIds` the product's ids.
QStringList OpInstrLanguageEntries(const TCatalogueColumn& fileLines, const QStringList& partIds);
QStringList OpInstrLanguageEntries(const QList<QStringList>& partLines);

// The documents of one language, in file order: the list row (first text, tab, second text, tab,
// kind name) and the archive member.
struct TOpInstrDocument {
    QString Row;
    QString File;
};
QList<TOpInstrDocument> OpInstrDocuments(const TCatalogueColumn& fileLines, const QStringList& partIds,
                                         const QString& code);
QList<TOpInstrDocument> OpInstrDocuments(const QList<QStringList>& partLines, const QString& code);

// The entry `SelectLanguage` picks for a code ("zh" stands for "zh-CN"): the entry of that code,
// else the "English" entry, else the first; -1 without entries.
int OpInstrLanguageIndex(const QStringList& entries, const QString& code);

} // namespace zembrix

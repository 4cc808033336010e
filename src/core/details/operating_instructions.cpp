/*
 * Finds the documents of one product in semicolon-separated catalogue lines and prepares them for
 * display. OpInstrPartLines picks and splits the lines of the product's ids;
 * OpInstrLanguageEntries groups them into combo entries, OpInstrLanguageCode turns a chosen entry
 * back into its code, and OpInstrDocuments lists the rows of that code. The overloads taking the
 * whole column repeat the search, so a caller that needs both entries and documents does better to
 * keep the part lines. The tables of kind and language names are built on first use and only read
 * afterwards.
 */
#include "core/details/operating_instructions.h"

#include <QHash>
#include <QSet>

namespace zembrix {

namespace {

// Blanks and every control character, NUL included, separate and surround items.
bool IsBlank(QChar c) {
    return c.unicode() <= u' ';
}

// A quoted item from `text[i]` (the opening quote) to its closing quote; `i` ends after it.
QString QuotedItem(const QString& text, qsizetype& i) {
    // The character at `i` is skipped unchecked, so the caller must have seen the quote there.
    // Without a closing quote the item runs to the end of the text and `i` ends at its size.
    QString item;
    ++i;
    while (i < text.size()) {
        if (text[i] == u'"') {
            // A doubled quote is tested before a closing one, otherwise the item would end at its
            // first half: "a""b" in quotes reads as a"b.
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                item += u'"';
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        item += text[i++];
    }
    return item;
}

} // namespace

// Each round reads one field and then steps over one delimiter. With ";" the text "a;;b;" gives
// "a", "", "b", "": the second round starts on a delimiter and reads an empty field. Empty text
// gives no field at all, not one empty field.
QStringList SplitStrict(const QString& text, QChar delimiter) {
    QStringList fields;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u'"') {
            fields << QuotedItem(text, i);
        } else {
            const qsizetype start = i;
            while (i < text.size() && text[i] != delimiter)
                ++i;
            fields << text.mid(start, i - start);
        }
        if (i < text.size() && text[i] == delimiter) {
            // The loop ends once this last delimiter is passed, so the empty field behind it has
            // to be added here.
            if (i + 1 == text.size())
                fields << QString();
            ++i;
        }
    }
    return fields;
}

namespace {

// Cuts the same characters that IsBlank accepts, up to U+0020. Other Unicode spaces, such as the
// no-break space, stay. A text of blanks only gives an empty one.
QString TrimBlanks(const QString& text) {
    qsizetype begin = 0, end = text.size();
    while (begin < end && text[begin].unicode() <= u' ')
        ++begin;
    while (end > begin && text[end - 1].unicode() <= u' ')
        --end;
    return text.mid(begin, end - begin);
}

// The built-in table: kind code; language code; name.
constexpr const char16_t* kDocumentKindsText =
    u"87;de;Zusatzdokument\r\n87;en;Addendum document\r\n87;es;Documentación adicional\r\n"
    u"87;fr;Document complémentaire\r\n87;it;Documento aggiuntivo\r\n87;ko;추가\r\n"
    u"87;pt;Documentação adicional\r\n87;ru;Добавление\r\n87;tr;Değişiklik\r\n87;zh-CN;补遗\r\n"
    u"88;de;Betriebsanleitung\r\n88;en;Operating instructions\r\n88;es;Instrucciones de operación\r\n"
    u"88;fr;Mode d'emploi\r\n88;it;Istruzioni per l\u2019uso\r\n88;ko;사용 설명서\r\n"
    u"88;pt;Instruções operacionais\r\n88;ru;Руководство по эксплуатации\r\n88;tr;İşletme talimatları\r\n"
    u"88;zh-CN;操作说明\r\n"
    u"89;de;Kurzanleitung\r\n89;en;Brief instruction\r\n89;es;Manual rápido\r\n89;fr;Guide rapide\r\n"
    u"89;it;Istruzioni brevi\r\n89;ko;퀵가이드\r\n89;ru;Краткое руководство\r\n89;zh-CN;简要说明书\r\n"
    u"91;de;Montageanleitung\r\n91;en;Assembly instructions\r\n91;es;Instrucciones para el montaje\r\n"
    u"91;fr;Instructions de montage\r\n91;it;Istruzioni di montaggio\r\n91;pl;Instrukcja montazu\r\n"
    u"91;pt;Instruções de montagem\r\n91;ru;Инструкция по монтажу\r\n91;sv;Monteringsbeskrivning\r\n"
    u"91;tr;Montaj talimatları\r\n91;zh-CN;装配说明\r\n"
    u"93;de;Handbuch\r\n93;en;Manual\r\n93;es;Manual\r\n93;fr;Manuel\r\n93;it;Manuale\r\n93;ko;매뉴얼\r\n"
    u"93;pt;Manual\r\n93;ru;Руководство\r\n93;zh-CN;手动\r\n"
    u"99;de;Online-Hilfe\r\n99;en;Online help\r\n99;es;Ayuda online\r\n99;fr;Aide en ligne\r\n"
    u"99;it;Aiuto online\r\n99;ko;온라인 도움말\r\n99;ru;Онлайновая справка\r\n99;zh-CN;在线帮助";

// Both directions are filled from one table, so a name shown in the combo leads back to its code.
// For this the names must be as unique as the codes: a second row with the same name would replace
// the first in CodeOfName.
struct LanguageNames {
    QHash<QString, QString> NameOfCode, CodeOfName;
    LanguageNames() {
        const char16_t* table[][2] = {{u"de", u"Deutsch"},  {u"en", u"English"},    {u"es", u"Español"},
                                      {u"fr", u"Français"}, {u"it", u"Italiano"},   {u"ko", u"한국어"},
                                      {u"ru", u"Русский"},  {u"zh-CN", u"中文 (简体)"}, {u"sv", u"Svenska"},
                                      {u"pt", u"Português"}, {u"tr", u"Türkçe"}};
        for (const auto& row : table) {
            NameOfCode.insert(QString::fromUtf16(row[0]), QString::fromUtf16(row[1]));
            CodeOfName.insert(QString::fromUtf16(row[1]), QString::fromUtf16(row[0]));
        }
    }
};

// A local static is built once even if two threads make the first call together, and it is only
// read after that.
const LanguageNames& Names() {
    static const LanguageNames names;
    return names;
}

// The first field of a file line as `SplitStrict` reads it.
QString FirstField(QStringView line) {
    // Must agree with the first field of SplitStrict, but spares splitting lines of other
    // products. In an unquoted line without ";" indexOf gives -1, for which left() returns the
    // whole line.
    if (line.startsWith(u'"')) {
        const QString text = line.toString();
        qsizetype i = 0;
        return QuotedItem(text, i);
    }
    return line.left(line.indexOf(u';')).toString();
}

// The file lines (after the header) of the product's ids, compared without regard to case. A
// product may have thousands of ids in a list of tens of thousands of lines: each line's id is
// looked up in a set of the ids, and only the product's lines are split.
template <typename Visit> void ForPartLines(const TCatalogueColumn& fileLines, const QStringList& partIds, Visit visit) {
    // Ids are folded here and each line's id again below; both sides need the same folding to meet
    // in the set.
    QSet<QString> ids;
    for (const QString& id : partIds)
        ids.insert(id.toCaseFolded());
    // Starts at 1 to pass over the header line.
    for (qsizetype n = 1; n < fileLines.Count(); ++n) {
        const QStringView line = fileLines.View(n);
        const QString id = FirstField(line);
        // An empty id is skipped even if `partIds` holds an empty text, so lines without an id
        // belong to no product.
        if (id.isEmpty() || !ids.contains(id.toCaseFolded()))
            continue;
        visit(SplitStrict(line.toString(), u';'));
    }
}

} // namespace

// Blanks separate items just as commas do, so "12 34" gives two items. Between two commas an empty
// item arises: a, "b c",,d gives a, b c, an empty item and d. Leading blanks are skipped first, so
// they add no item.
QStringList SplitCommaText(const QString& text) {
    QStringList items;
    qsizetype i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    while (i < text.size()) {
        if (text[i] == u'"') {
            items << QuotedItem(text, i);
        } else {
            const qsizetype start = i;
            while (i < text.size() && text[i].unicode() > u' ' && text[i] != u',')
                ++i;
            items << text.mid(start, i - start);
        }
        while (i < text.size() && IsBlank(text[i]))
            ++i;
        if (i < text.size() && text[i] == u',') {
            // Looks at the very last character only: "a," gives "a" and an empty item, while in
            // "a, " the blank is skipped below and nothing is added.
            if (i + 1 == text.size())
                items << QString();
            do
                ++i;
            while (i < text.size() && IsBlank(text[i]));
        }
    }
    return items;
}

QStringList OpInstrDocIdsForPartNo(const TCatalogueColumn& lines, const QString& partNo) {
    // With the ";" in the prefix, part number "123" does not take the line of "1234".
    const QString prefix = partNo + u';';
    // Starts at 0: unlike the file list, this column is read without a header. The search ends at
    // the first match, even if its id list is empty.
    for (qsizetype n = 0; n < lines.Count(); ++n) {
        const QStringView line = lines.View(n);
        if (!line.startsWith(prefix))
            continue;
        QStringList ids = SplitCommaText(line.mid(prefix.size()).toString());
        ids.removeAll(QString());
        return ids;
    }
    return {};
}

const QList<TDocument>& DocumentKinds() {
    static const QList<TDocument> kinds = [] {
        QList<TDocument> list;
        for (const QString& line : QString::fromUtf16(kDocumentKindsText).split(QStringLiteral("\r\n"))) {
            const QStringList fields = SplitStrict(line, u';');
            // A line that does not have three fields still yields an entry, an empty one, so the
            // list is as long as the table has lines.
            list << (fields.size() == 3 ? TDocument{TrimBlanks(fields[0]), TrimBlanks(fields[1]), TrimBlanks(fields[2])}
                                        : TDocument{});
        }
        return list;
    }();
    return kinds;
}

// Kind and language must both match exactly. "91" with "de" gives "Montageanleitung"; "89" with
// "pt" has no row and gives "89".
QString DocumentKindName(const QString& kind, const QString& language) {
    for (const TDocument& d : DocumentKinds())
        if (d.Kind == kind && d.Language == language)
            return d.Name;
    return kind;
}

QString OpInstrLanguageName(const QString& code) {
    return Names().NameOfCode.value(code, code);
}

QString OpInstrLanguageCode(const QString& entryText) {
    // The count is cut off at the first " [". Text without it is no combo entry and gives an empty
    // code.
    const qsizetype end = entryText.indexOf(QStringLiteral(" ["));
    if (end < 0)
        return {};
    const QString name = TrimBlanks(entryText.left(end));
    if (const auto it = Names().CodeOfName.constFind(name); it != Names().CodeOfName.constEnd())
        return *it;
    // A code outside the table is shown as itself.
    return Names().NameOfCode.contains(name) ? QString() : name;
}

// The split fields, as read below: 0 the id, 1 the archive member, 2 the language code, 3 and 4
// the texts of the row, 5 the kind code.
QList<QStringList> OpInstrPartLines(const TCatalogueColumn& fileLines, const QStringList& partIds) {
    QList<QStringList> lines;
    ForPartLines(fileLines, partIds, [&](QStringList fields) { lines << std::move(fields); });
    return lines;
}

QStringList OpInstrLanguageEntries(const TCatalogueColumn& fileLines, const QStringList& partIds) {
    return OpInstrLanguageEntries(OpInstrPartLines(fileLines, partIds));
}

QStringList OpInstrLanguageEntries(const QList<QStringList>& partLines) {
    QStringList codes;
    QSet<QString> folded; // the codes taken, case-folded
    QHash<QString, int> counts;
    for (const QStringList& fields : partLines) {
        // value() gives an empty text for a line that is too short, where an index would be out of
        // range. Such lines gather under an empty code, which OpInstrLanguageCode also returns for
        // their entry.
        const QString code = fields.value(2);
        if (!folded.contains(code.toCaseFolded())) {
            folded.insert(code.toCaseFolded());
            codes << code;
        }
        // Counted by exact spelling, although the codes are gathered without regard to case. For
        // "de", "DE", "de" there is one entry, with count 2, the number of rows OpInstrDocuments
        // lists for "de".
        ++counts[code];
    }
    // Sorts by code, not by the name shown. No two codes here are equal without regard to case, so
    // the order does not depend on the order of the lines.
    std::sort(codes.begin(), codes.end(),
              [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    QStringList entries;
    for (const QString& code : codes)
        entries << QStringLiteral("%1 [%2]").arg(OpInstrLanguageName(code)).arg(counts.value(code));
    return entries;
}

QList<TOpInstrDocument> OpInstrDocuments(const TCatalogueColumn& fileLines, const QStringList& partIds,
                                         const QString& code) {
    return OpInstrDocuments(OpInstrPartLines(fileLines, partIds), code);
}

QList<TOpInstrDocument> OpInstrDocuments(const QList<QStringList>& partLines, const QString& code) {
    QList<TOpInstrDocument> documents;
    for (const QStringList& fields : partLines) {
        // Compares exactly, so `code` must be spelled as in the file; OpInstrLanguageCode returns
        // it that way.
        if (fields.value(2) != code)
            continue;
        documents << TOpInstrDocument{fields.value(3) + u'\t' + fields.value(4) + u'\t' +
                                          DocumentKindName(fields.value(5), fields.value(2)),
                                      fields.value(1)};
    }
    return documents;
}

int OpInstrLanguageIndex(const QStringList& entries, const QString& code) {
    if (entries.isEmpty())
        return -1;
    // The table knows Chinese only as "zh-CN", so a plain "zh" would match no entry built from it.
    const QString wanted = code == u"zh" ? QStringLiteral("zh-CN") : code;
    for (int i = 0; i < entries.size(); ++i)
        if (OpInstrLanguageCode(entries[i]) == wanted)
            return i;
    // Reached when no entry has the wanted code: for "ru" with "Deutsch [3]" and "English [5]" the
    // result is 1. Without English it is 0, which exists because an empty list has returned above.
    for (int i = 0; i < entries.size(); ++i)
        if (entries[i].section(QStringLiteral(" ["), 0, 0) == u"English")
            return i;
    return 0;
}

} // namespace zembrix

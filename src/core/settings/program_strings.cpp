/*
 * Holds the program strings of all languages as one decoded text plus the position of each line in
 * it. FromResource finds and reads the embedded file, FromBytes builds the table, and the readers
 * cut single lines out on demand. Lines are grouped by language, each group equally long.
 */
#include "core/settings/program_strings.h"

#include "core/platform/file_reading.h"

#include <QDirIterator>

namespace zembrix {

ProgramStringTable ProgramStringTable::FromBytes(const QByteArray& bytes) {
    QString text = DecodeText(bytes);
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    // Cut before splitting, so that nothing after the first NUL becomes a line and shifts the
    // count.
    if (nul >= 0)
        text.truncate(nul);
    ProgramStringTable table;
    table.spans_ = SplitLineSpans(text);
    table.text_ = std::move(text);
    return table;
}

QString ProgramStringTable::ResourcePath() {
    // The search runs once per process, and an empty result is kept as well. It looks only at the
    // top level of the resources, not in subfolders.
    static const QString path = [] {
        QDirIterator it(QStringLiteral(":/"), QDir::Files);
        while (it.hasNext()) {
            const QString candidate = it.next();
            // mid(2) drops the leading ":/" so that the bare file name is compared.
            if (candidate.mid(2).compare(QLatin1String("ProgramStrings"), Qt::CaseInsensitive) == 0)
                return candidate;
        }
        return QString();
    }();
    return path;
}

ProgramStringTable ProgramStringTable::FromResource() {
    const QString path = ResourcePath();
    if (path.isEmpty())
        return {};
    // Stored uncompressed, the resource is read where it lies.
    const std::optional<QByteArray> bytes = ReadFileBytes(path);
    return bytes ? FromBytes(*bytes) : ProgramStringTable();
}

QString ProgramStringTable::Entry(int language, int index) const {
    const int perLanguage = StringsPerLanguage();
    if (language < 0 || language >= LanguageCount || index < 0 || index >= perLanguage)
        return {};
    const TextLineSpan span = spans_.at(qsizetype(language) * perLanguage + index);
    return text_.mid(span.Start, span.Length);
}

QStringList ProgramStringTable::Lines() const {
    QStringList lines;
    lines.reserve(spans_.size());
    for (const TextLineSpan& span : spans_)
        lines.append(text_.mid(span.Start, span.Length));
    return lines;
}

// An index beyond a language's strings adds an empty entry, so entry i of a language stays at
// language * count + i.
QStringList ProgramStringTable::LeadingEntries(int count) const {
    QStringList entries;
    for (int language = 0; language < LanguageCount; ++language)
        for (int index = 0; index < count; ++index)
            entries.append(Entry(language, index));
    return entries;
}

QStringList ProgramStringTable::LanguageNames() const {
    QStringList names;
    for (int language = 0; language < LanguageCount; ++language)
        names << LanguageName(language);
    return names;
}

} // namespace zembrix

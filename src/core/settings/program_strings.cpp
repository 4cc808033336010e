#include "core/settings/program_strings.h"

#include "core/text/text_lines.h"

#include <QDirIterator>
#include <QFile>

namespace zembrix {

ProgramStringTable ProgramStringTable::FromBytes(const QByteArray& bytes) {
    QString text = DecodeText(bytes);
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text.truncate(nul);
    ProgramStringTable table;
    table.lines_ = SplitLines(text);
    return table;
}

QString ProgramStringTable::ResourcePath() {
    static const QString path = [] {
        QDirIterator it(QStringLiteral(":/"), QDir::Files);
        while (it.hasNext()) {
            const QString candidate = it.next();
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
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return FromBytes(file.readAll());
}

QString ProgramStringTable::Entry(int language, int index) const {
    const int perLanguage = StringsPerLanguage();
    if (language < 0 || language >= LanguageCount || index < 0 || index >= perLanguage)
        return {};
    return lines_.at(qsizetype(language) * perLanguage + index);
}

QStringList ProgramStringTable::LanguageNames() const {
    QStringList names;
    for (int language = 0; language < LanguageCount; ++language)
        names << LanguageName(language);
    return names;
}

} // namespace zembrix

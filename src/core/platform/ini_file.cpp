/*
 * Turns ini text into a two-level hash of case-folded section and key names and answers typed
 * lookups from it. Load reads the bytes, FromBytes decodes them and FromText parses them line by
 * line. ReadBool goes through ReadInteger and that through ReadString, so they share one lookup
 * and its folding.
 */
#include "core/platform/ini_file.h"

#include "core/platform/file_reading.h"
#include "core/text/text_lines.h"
#include "core/text/windows1252.h"

#include <QFileInfo>

namespace zembrix {

namespace {

QString Fold(QStringView name) {
    return name.trimmed().toString().toCaseFolded();
}

// Windows drops one pair of matching quotes around a value.
QString Unquote(QStringView value) {
    // The size check keeps a lone quote from matching itself as both ends.
    if (value.size() >= 2) {
        const QChar first = value.front();
        if ((first == u'"' || first == u'\'') && value.back() == first)
            return value.mid(1, value.size() - 2).toString();
    }
    return value.toString();
}

} // namespace

QString DecodeInstallationText(const QByteArray& bytes) {
    if (bytes.startsWith("\xEF\xBB\xBF") || bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return DecodeText(bytes);
    return FromUtf8OrWindows1252(bytes);
}

bool IniFile::Load(const QString& path, QString* error) {
    // Clearing first means a failed load leaves an empty ini, not the previous content.
    sections_.clear();
    // exists() follows links, so a dangling link fails it; the link test sends such a path on to
    // the read instead of taking it for a missing file.
    if (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink())
        return true;
    QString reason;
    const std::optional<QByteArray> bytes = ReadWholeFile(path, LargestUserFile, &reason);
    if (!bytes) {
        if (error)
            *error = QStringLiteral("Cannot read \"%1\": %2").arg(path, reason);
        return false;
    }
    *this = FromBytes(*bytes);
    return true;
}

IniFile IniFile::FromBytes(const QByteArray& bytes) {
    return FromText(DecodeInstallationText(bytes));
}

IniFile IniFile::FromText(QStringView text) {
    IniFile ini;
    Section* current = nullptr;
    for (const QString& rawLine : SplitLines(text)) {
        const QStringView line = QStringView(rawLine).trimmed();
        if (line.isEmpty() || line.front() == u';')
            continue;
        if (line.front() == u'[') {
            const qsizetype close = line.indexOf(u']');
            const QStringView name = close < 0 ? line.mid(1) : line.mid(1, close - 1);
            // A repeated section header finds the same entry, so its keys join the earlier ones.
            // Inserting into sections_ may move entries, but the pointer is set anew at each
            // header.
            current = &ini.sections_[Fold(name)];
            continue;
        }
        if (!current)
            continue; // keys before the first section belong to no section
        const qsizetype eq = line.indexOf(u'=');
        const QStringView key = (eq < 0 ? line : line.left(eq)).trimmed();
        if (key.isEmpty())
            continue;
        const QString folded = key.toString().toCaseFolded();
        if (current->values.contains(folded))
            continue;
        // Trimming comes before unquoting, so blanks inside quotes survive. A line without "="
        // becomes a key with an empty value.
        current->values.insert(folded, eq < 0 ? QString() : Unquote(line.mid(eq + 1).trimmed()));
    }
    return ini;
}

QString IniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const {
    const auto s = sections_.constFind(Fold(section));
    if (s == sections_.cend())
        return defaultValue;
    const auto v = s->values.constFind(Fold(key));
    return v == s->values.cend() ? defaultValue : *v;
}

int IniFile::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    const QString text = ReadString(section, key);
    if (text.isEmpty())
        return defaultValue;
    bool ok = false;
    int value = 0;
    // Hexadecimal is parsed unsigned, so "0xFFFFFFFF" is accepted and becomes -1; "-0x10" fails
    // the decimal parse and gives the default.
    if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int(text.mid(2).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok ? value : defaultValue;
}

bool IniFile::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

} // namespace zembrix

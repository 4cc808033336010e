// The in-memory ini reader of the customer data files.
#include "core/customer/customer_ini.h"

#include "core/customer/customer_text_file.h"
#include "core/partslist/colour_text.h"
#include "core/text/text_lines.h"

namespace zembrix {

// Turns decoded ini text into sections that hold their lines in order beside a hash of first
// values, and answers typed lookups from them. Load and FromBytes both end in FromLines, which
// fills the sections and notes the numbers of over-long lines. The lookups find a section through
// Find, and the numeric ones parse the text that ReadString gives, so a missing key and an
// unparsable one meet in the same default.
TCustomerIni TCustomerIni::FromLines(const QStringList& lines) {
    TCustomerIni ini;
    Section* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& raw = lines[i];
        if (raw.size() > MaxCustomerLineLength) {
            ini.longLines_.append(i + 1);
            continue;
        }
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (IsSectionLine(line)) {
            // A repeated header finds the Section already there, so its lines are added to the
            // earlier ones. The pointer stays valid while lines are read, as only this statement
            // inserts into sections_ and it sets the pointer anew.
            current = &ini.sections_[line.mid(1, line.size() - 2).trimmed().toCaseFolded()];
            continue;
        }
        if (!current)
            continue; // lines before the first section belong to none
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0) {
            current->lines.append(line);
            continue;
        }
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        // Only the first "=" divides the line: "A = b = c" is kept as "A=b = c".
        current->lines.append(name + u'=' + value);
        const QString folded = name.toCaseFolded();
        if (!current->values.contains(folded))
            current->values.insert(folded, value);
    }
    return ini;
}

TCustomerIni TCustomerIni::FromBytes(const QByteArray& bytes) {
    return FromLines(SplitLines(DecodeCustomerText(bytes)));
}

bool TCustomerIni::Load(const QString& path, QString* error) {
    const std::optional<QByteArray> bytes = ReadCustomerFile(path, error);
    if (!bytes)
        return false;
    *this = FromBytes(*bytes);
    return true;
}

const TCustomerIni::Section* TCustomerIni::Find(const QString& section) const {
    const auto it = sections_.constFind(section.toCaseFolded());
    return it == sections_.constEnd() ? nullptr : &*it;
}

bool TCustomerIni::HasKey(const QString& section, const QString& key) const {
    const Section* s = Find(section);
    return s && s->values.contains(key.toCaseFolded());
}

QString TCustomerIni::ReadString(const QString& section, const QString& key,
                                 const QString& defaultValue) const {
    const Section* s = Find(section);
    if (!s)
        return defaultValue;
    const auto it = s->values.constFind(key.toCaseFolded());
    return it == s->values.constEnd() ? defaultValue : *it;
}

int TCustomerIni::ReadInteger(const QString& section, const QString& key, int defaultValue) const {
    bool ok = false;
    // A missing key reads as empty text, which toInt refuses, as it does "12a" or 3000000000,
    // which is too large for an int.
    const int value = ReadString(section, key).toInt(&ok);
    return ok ? value : defaultValue;
}

bool TCustomerIni::ReadBool(const QString& section, const QString& key, bool defaultValue) const {
    bool ok = false;
    const qlonglong value = ReadString(section, key).toLongLong(&ok);
    return ok ? value != 0 : defaultValue;
}

quint32 TCustomerIni::ReadColour(const QString& section, const QString& key, quint32 defaultValue) const {
    // Asked first because a key that is present with an empty value must still reach
    // ColourFromText.
    if (!HasKey(section, key))
        return defaultValue;
    return ColourFromText(ReadString(section, key));
}

quint32 TCustomerIni::ReadColourOr(const QString& section, const QString& key, quint32 defaultValue) const {
    try {
        return ReadColour(section, key, defaultValue);
    } catch (const EConvertError&) {
        return defaultValue;
    }
}

QStringList TCustomerIni::SectionLines(const QString& section) const {
    const Section* s = Find(section);
    return s ? s->lines : QStringList();
}

} // namespace zembrix

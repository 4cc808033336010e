/*
 * Keeps text values under registry-style keys in two stores, one held in a hash and one backed by
 * an ini file. Both strip outer backslashes from key paths and ignore case when matching. The file
 * store parses its file once, at construction, and answers reads from keys_. A write edits a copy,
 * saves it as a whole file and adopts it only after the save succeeded, so a refused or failed
 * write leaves reads as they were.
 */
#include "core/platform/tool_registry.h"

#include "core/platform/file_reading.h"
#include "core/platform/file_writing.h"
#include "core/text/text_lines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zembrix {

namespace {
// A key path without leading or trailing "\".
QString TrimKey(const QString& key) {
    // "\Software\App\" becomes "Software\App"; a path of backslashes alone becomes empty, which
    // the hive file refuses to store.
    QString k = key;
    while (k.startsWith(u'\\'))
        k.remove(0, 1);
    while (k.endsWith(u'\\'))
        k.chop(1);
    return k;
}

bool HasControlCharacter(const QString& text) {
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

// Joins the parts into one hash key, case-folded because QHash compares exactly: "\Software\App"
// and "Path" under HKCU in the default view give "32:HKCU\software\app|path".
QString Slot(RegistryRoot root, RegistryView view, const QString& key, const QString& name) {
    const QString k = TrimKey(key);
    // Indexed by the enumerator's number, so the order must follow RegistryRoot.
    static const QString roots[] = {QStringLiteral("HKCU\\"), QStringLiteral("HKLM\\"),
                                    QStringLiteral("HKCR\\")};
    return (view == RegistryView::Registry64 ? QStringLiteral("64:") : QStringLiteral("32:")) +
           roots[int(root)] + k.toCaseFolded() + u'|' + name.toCaseFolded();
}
} // namespace

void MemoryToolRegistry::Set(RegistryRoot root, const QString& key, const QString& name, const QString& value,
                             RegistryView view) {
    values_.insert(Slot(root, view, key, name), value);
}

std::optional<QString> MemoryToolRegistry::ReadText(RegistryRoot root, RegistryView view, const QString& key,
                                                    const QString& name) const {
    const auto it = values_.constFind(Slot(root, view, key, name));
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

// The values land in the default view, so a read in the 64-bit view does not find them. This store
// refuses nothing and leaves the error text untouched.
bool MemoryToolRegistry::WriteTexts(const QList<TRegistryValue>& values, QString*) {
    for (const TRegistryValue& value : values)
        Set(RegistryRoot::CurrentUser, value.Key, value.Name, value.Value);
    return true;
}

HiveFileToolRegistry::HiveFileToolRegistry(QString path) : path_(std::move(path)) {
    Load();
}

void HiveFileToolRegistry::Load() {
    keys_.clear();
    const std::optional<QByteArray> bytes = ReadWholeFile(path_, LargestUserFile);
    if (!bytes)
        return;
    Key* current = nullptr;
    for (const QString& raw : SplitLines(QString::fromUtf8(*bytes))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            keys_.append({TrimKey(line.mid(1, line.size() - 2)), {}});
            // Taken again after each append, which may move the elements.
            current = &keys_.last();
            continue;
        }
        // The first "=" splits the line, so a value may contain more of them. Lines without one,
        // or ahead of the first section, are dropped.
        const qsizetype eq = line.indexOf(u'=');
        if (!current || eq < 0)
            continue;
        QString value = line.mid(eq + 1).trimmed();
        // Only the outer pair of quotes is removed, so quotes inside a value need no escaping. A
        // lone quote stays as text.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        current->Values.append({line.left(eq).trimmed(), value});
    }
}

std::optional<QString> HiveFileToolRegistry::ReadText(RegistryRoot root, RegistryView, const QString& key,
                                                      const QString& name) const {
    if (root != RegistryRoot::CurrentUser)
        return std::nullopt;
    const QString wanted = TrimKey(key);
    for (const Key& k : keys_) {
        if (k.Name.compare(wanted, Qt::CaseInsensitive) != 0)
            continue;
        for (const auto& [valueName, value] : k.Values)
            if (valueName.compare(name, Qt::CaseInsensitive) == 0)
                return value;
    }
    return std::nullopt;
}

bool HiveFileToolRegistry::WriteTexts(const QList<TRegistryValue>& values, QString* error) {
    QList<Key> updated = keys_;
    for (const TRegistryValue& written : values) {
        // A name "a=b" with the text "c" would be written as a=b="c" and read back as name "a"
        // with the text b="c". Blanks around a name would be trimmed away, and a leading ";" would
        // turn the line into a comment.
        const QString trimmed = TrimKey(written.Key);
        const QString& name = written.Name;
        // The file's own syntax cannot carry these; refuse rather than store something else, and
        // write none of the values.
        if (trimmed.isEmpty() || trimmed.contains(u']') || name.isEmpty() || name.contains(u'=') ||
            name.trimmed() != name || name.startsWith(u'[') || name.startsWith(u';') ||
            HasControlCharacter(trimmed + name + written.Value)) {
            if (error)
                *error = QStringLiteral("The registry value \"%1\" of \"%2\" cannot be stored.")
                             .arg(name, written.Key);
            return false;
        }
        Key* target = nullptr;
        for (Key& k : updated)
            if (k.Name.compare(trimmed, Qt::CaseInsensitive) == 0)
                target = &k;
        if (!target) {
            updated.append({trimmed, {}});
            target = &updated.last();
        }
        // A match keeps the name's first spelling and takes the new text: "Path" and then "PATH"
        // for a new key leave one line, "Path", with the second text.
        bool replaced = false;
        for (auto& [valueName, old] : target->Values)
            if (valueName.compare(name, Qt::CaseInsensitive) == 0) {
                old = written.Value;
                replaced = true;
            }
        if (!replaced)
            target->Values.append({name, written.Value});
    }

    // Rebuilt from the parsed keys alone, so comments in the old file are not carried over.
    QString text;
    for (const Key& k : updated) {
        text += u'[' + k.Name + QStringLiteral("]\r\n");
        for (const auto& [valueName, v] : k.Values)
            text += valueName + QStringLiteral("=\"") + v + QStringLiteral("\"\r\n");
    }
    const QByteArray bytes = text.toUtf8();
    // The lambda sets this local by reference and it is read right afterwards, so the work must be
    // finished when RunWrites returns.
    bool written = false;
    RunWrites(writeRunner_, [&] {
        QDir().mkpath(QFileInfo(path_).absolutePath());
        written = WriteFileReplacing(path_, bytes, error);
    });
    if (!written)
        return false;
    keys_ = updated;
    return true;
}

QString HiveFilePathBeside(const QString& settingsFilePath) {
    return QFileInfo(settingsFilePath).dir().filePath(QStringLiteral("ToolRegistry.ini"));
}

} // namespace zembrix

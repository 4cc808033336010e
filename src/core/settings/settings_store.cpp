#include "core/settings/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstring>

namespace zembrix {

namespace {

QString Key(const QString& name) { return name.toCaseFolded(); }

// Text payloads and names are kept on one line: backslash, line breaks, other control
// characters and (in names) "=" are escaped.
QString Escape(const QString& text, bool isName) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\\')
            out += QStringLiteral("\\\\");
        else if (u == u'\n')
            out += QStringLiteral("\\n");
        else if (u == u'\r')
            out += QStringLiteral("\\r");
        else if (u < 0x20 || u == 0x7F)
            out += QStringLiteral("\\u%1").arg(int(u), 4, 16, QLatin1Char('0'));
        else if (isName && u == u'=')
            out += QStringLiteral("\\=");
        else
            out += c;
    }
    return out;
}

bool Unescape(QStringView text, QString& out) {
    out.clear();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\\') {
            out += c;
            continue;
        }
        if (++i >= text.size())
            return false;
        switch (text[i].unicode()) {
        case u'\\': out += u'\\'; break;
        case u'n': out += u'\n'; break;
        case u'r': out += u'\r'; break;
        case u'=': out += u'='; break;
        case u'u': {
            if (i + 4 >= text.size())
                return false;
            bool ok = false;
            const int code = text.mid(i + 1, 4).toInt(&ok, 16);
            if (!ok)
                return false;
            out += QChar(char16_t(code));
            i += 4;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

qsizetype UnescapedEquals(QStringView line) {
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == u'\\')
            ++i;
        else if (line[i] == u'=')
            return i;
    }
    return -1;
}

SettingsStore::Value TextValue(const QString& text) {
    SettingsStore::Value v;
    v.kind = SettingsStore::StoredKind::Text;
    v.text = text;
    return v;
}

SettingsStore::Value NumberValue(qint32 n) {
    SettingsStore::Value v;
    v.kind = SettingsStore::StoredKind::Integer;
    v.number = n;
    return v;
}

SettingsStore::Value BytesValue(const QByteArray& bytes) {
    SettingsStore::Value v;
    v.kind = SettingsStore::StoredKind::Binary;
    v.bytes = bytes;
    return v;
}

QByteArray DateBytes(double day) {
    QByteArray bytes(8, '\0');
    quint64 bits = 0;
    std::memcpy(&bits, &day, 8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

} // namespace

SettingsStore::SettingsStore(QString filePath) : filePath_(std::move(filePath)) {
    QFile file(filePath_);
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (Entry& e : Parse(file.readAll()))
        values_.insert(Key(e.name), std::move(e));
}

QByteArray SettingsStore::Serialize(const QList<Entry>& entries) {
    QString text = QStringLiteral("; Zembrix settings: NAME=S:text, NAME=I:integer, NAME=X:hexadecimal bytes\n");
    for (const Entry& e : entries) {
        text += Escape(e.name, true);
        switch (e.value.kind) {
        case StoredKind::Text:
            text += QStringLiteral("=S:") + Escape(e.value.text, false);
            break;
        case StoredKind::Integer:
            text += QStringLiteral("=I:") + QString::number(e.value.number);
            break;
        case StoredKind::Binary:
            text += QStringLiteral("=X:") + QString::fromLatin1(e.value.bytes.toHex());
            break;
        }
        text += u'\n';
    }
    return text.toUtf8();
}

QList<SettingsStore::Entry> SettingsStore::Parse(const QByteArray& bytes) {
    QList<Entry> entries;
    const QString text = QString::fromUtf8(bytes);
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        const qsizetype eq = UnescapedEquals(line);
        if (eq <= 0 || eq + 3 > line.size() || line[eq + 2] != u':')
            continue; // a damaged line carries no value
        Entry e;
        if (!Unescape(line.left(eq), e.name) || e.name.isEmpty())
            continue;
        const QStringView payload = line.mid(eq + 3);
        switch (line[eq + 1].unicode()) {
        case u'S': {
            QString t;
            if (!Unescape(payload, t))
                continue;
            e.value = TextValue(t);
            break;
        }
        case u'I': {
            bool ok = false;
            const int n = payload.toInt(&ok);
            if (!ok)
                continue;
            e.value = NumberValue(n);
            break;
        }
        case u'X': {
            const QByteArray hex = payload.toLatin1();
            if (hex.size() % 2 != 0)
                continue;
            e.value = BytesValue(QByteArray::fromHex(hex));
            break;
        }
        default:
            continue;
        }
        entries.append(std::move(e));
    }
    return entries;
}

bool SettingsStore::Contains(const QString& name) const { return values_.contains(Key(name)); }

std::optional<SettingsStore::Value> SettingsStore::Stored(const QString& name) const {
    const auto it = values_.constFind(Key(name));
    if (it == values_.constEnd())
        return std::nullopt;
    return it->value;
}

bool SettingsStore::ReadBool(const QString& name, bool defaultValue) const {
    return ReadInteger(name, defaultValue ? 1 : 0) != 0;
}

int SettingsStore::ReadInteger(const QString& name, int defaultValue) const {
    const auto v = Stored(name);
    if (!v)
        return defaultValue;
    switch (v->kind) {
    case StoredKind::Integer:
        return v->number;
    case StoredKind::Text: {
        bool ok = false;
        const int n = v->text.toInt(&ok, 10);
        return ok ? n : defaultValue;
    }
    case StoredKind::Binary:
        break;
    }
    return defaultValue;
}

QString SettingsStore::ReadString(const QString& name, const QString& defaultValue) const {
    const auto v = Stored(name);
    if (!v)
        return defaultValue;
    switch (v->kind) {
    case StoredKind::Text:
        return v->text;
    case StoredKind::Integer:
        return QString::number(v->number);
    case StoredKind::Binary:
        break;
    }
    return defaultValue;
}

double SettingsStore::ReadDate(const QString& name, double defaultValue) const {
    const auto v = Stored(name);
    if (!v || v->kind != StoredKind::Binary || v->bytes.size() != 8)
        return defaultValue;
    quint64 bits = 0;
    for (int i = 0; i < 8; ++i)
        bits |= quint64(static_cast<unsigned char>(v->bytes[i])) << (8 * i);
    double day = 0;
    std::memcpy(&day, &bits, 8);
    return day;
}

QByteArray SettingsStore::ReadBinary(const QString& name) const {
    const auto v = Stored(name);
    if (!v || v->kind != StoredKind::Binary)
        return {};
    return v->bytes;
}

void SettingsStore::Put(const QString& name, Value value) {
    Entry e{name, std::move(value)};
    values_.insert(Key(name), e);
    written_.insert(Key(name), std::move(e));
}

void SettingsStore::WriteBool(const QString& name, bool value) {
    Put(name, TextValue(value ? QStringLiteral("1") : QStringLiteral("0")));
}

void SettingsStore::WriteInteger(const QString& name, int value) {
    const auto existing = Stored(name);
    if (existing && existing->kind == StoredKind::Text)
        Put(name, TextValue(QString::number(value)));
    else
        Put(name, NumberValue(value));
}

void SettingsStore::WriteString(const QString& name, const QString& value) { Put(name, TextValue(value)); }

void SettingsStore::WriteDate(const QString& name, double value) { Put(name, BytesValue(DateBytes(value))); }

void SettingsStore::WriteBinary(const QString& name, const QByteArray& value) { Put(name, BytesValue(value)); }

bool SettingsStore::WriteStringNow(const QString& name, const QString& value, QString* error) {
    WriteString(name, value);
    return MergeIntoFile({written_.value(Key(name))}, error);
}

bool SettingsStore::WriteIntegerNow(const QString& name, int value, QString* error) {
    WriteInteger(name, value);
    return MergeIntoFile({written_.value(Key(name))}, error);
}

bool SettingsStore::WriteDateNow(const QString& name, double value, QString* error) {
    WriteDate(name, value);
    return MergeIntoFile({written_.value(Key(name))}, error);
}

bool SettingsStore::Save(QString* error) { return MergeIntoFile(written_.values(), error); }

std::unique_ptr<QSaveFile> SettingsStore::CreateSaveFile(const QString& path) const {
    return std::make_unique<QSaveFile>(path);
}

bool SettingsStore::MergeIntoFile(const QList<Entry>& changes, QString* error) {
    // Start from the file as it is now, so that another writer's values and names this run
    // never touched survive; a change replaces the stored entry under any case of its name.
    QList<Entry> merged;
    {
        QFile file(filePath_);
        if (file.open(QIODevice::ReadOnly))
            merged = Parse(file.readAll());
    }
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < merged.size(); ++i)
        position.insert(Key(merged[i].name), i);
    for (const Entry& change : changes) {
        const auto it = position.constFind(Key(change.name));
        if (it != position.constEnd()) {
            merged[*it] = change;
        } else {
            position.insert(Key(change.name), merged.size());
            merged.append(change);
        }
    }

    const QFileInfo info(filePath_);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    std::unique_ptr<QSaveFile> file = CreateSaveFile(filePath_);
    if (!file->open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(filePath_, file->errorString());
        return false;
    }
    const QByteArray bytes = Serialize(merged);
    if (file->write(bytes) != bytes.size() || !file->commit()) {
        if (error)
            *error = QStringLiteral("Cannot write %1: %2").arg(filePath_, file->errorString());
        file->cancelWriting();
        return false;
    }
    return true;
}

} // namespace zembrix

/*
 * Keeps named settings in memory and merges those written in this run into a text file, one line
 * for each. The constructor parses the file into values_, which answers the reads; a write goes
 * through Put into values_ and written_. Save sends all of written_ to the file, while the Now
 * methods send one entry, or a group when a NowWritesTogether is open. These ways end in
 * MergeIntoFile, which reads the file afresh and replaces the lines of the changed names. Once the
 * constructor's read has failed, the file is no longer written, so nothing in it is lost.
 */
#include "core/settings/settings_store.h"

#include "core/platform/file_reading.h"
#include "core/platform/file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <cstring>
#include <utility>

namespace zembrix {

namespace {

// The folded name is the key in the maps, so reads ignore case; the entry itself keeps the
// spelling it was written with.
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
            // i stands on the u, so the digits lie at i + 1 to i + 4 and the last must still be
            // inside the text.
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

// Steps over the character after a backslash, so an escaped equals sign in a name isn't taken for
// the divider: in "a\=b=S:x" the result is 4, not 2. Gives -1 when there is none.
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

// Shifting puts the lowest byte first whatever byte order the machine has, so the file can move
// between machines. 1.0 has the bits 3FF0000000000000 and becomes 00 00 00 00 00 00 F0 3F.
QByteArray DateBytes(double day) {
    QByteArray bytes(8, '\0');
    quint64 bits = 0;
    std::memcpy(&bits, &day, 8);
    for (int i = 0; i < 8; ++i)
        bytes[i] = char((bits >> (8 * i)) & 0xFF);
    return bytes;
}

QByteArray EntryLine(const SettingsStore::Entry& e) {
    QString text = Escape(e.name, true);
    switch (e.value.kind) {
    case SettingsStore::StoredKind::Text:
        text += QStringLiteral("=S:") + Escape(e.value.text, false);
        break;
    case SettingsStore::StoredKind::Integer:
        text += QStringLiteral("=I:") + QString::number(e.value.number);
        break;
    case SettingsStore::StoredKind::Binary:
        text += QStringLiteral("=X:") + QString::fromLatin1(e.value.bytes.toHex());
        break;
    }
    return text.toUtf8();
}

// The value one line of the file holds; none for a comment, an empty line or a line the store
// cannot read.
std::optional<SettingsStore::Entry> ParseLine(QByteArrayView raw) {
    QString text = QString::fromUtf8(raw);
    if (text.endsWith(u'\r'))
        text.chop(1);
    if (text.startsWith(QChar(0xFEFF))) // a byte-order mark left by an editor
        text.remove(0, 1);
    const QStringView line(text);
    if (line.isEmpty() || line.startsWith(u';'))
        return std::nullopt;
    const qsizetype eq = UnescapedEquals(line);
    // Asks for a name, a kind letter and a colon, but allows an empty payload: "A=S:" has eq 1 and
    // size 4, so eq + 3 just fits.
    if (eq <= 0 || eq + 3 > line.size() || line[eq + 2] != u':')
        return std::nullopt;
    SettingsStore::Entry e;
    if (!Unescape(line.left(eq), e.name) || e.name.isEmpty())
        return std::nullopt;
    const QStringView payload = line.mid(eq + 3);
    switch (line[eq + 1].unicode()) {
    case u'S': {
        QString t;
        if (!Unescape(payload, t))
            return std::nullopt;
        e.value = TextValue(t);
        break;
    }
    case u'I': {
        bool ok = false;
        // A number too large for an int fails here. The line then gives no entry, yet Merge keeps
        // it in the file as it stands.
        const int n = payload.toInt(&ok);
        if (!ok)
            return std::nullopt;
        e.value = NumberValue(n);
        break;
    }
    case u'X': {
        const QByteArray hex = payload.toLatin1();
        if (hex.size() % 2 != 0)
            return std::nullopt;
        e.value = BytesValue(QByteArray::fromHex(hex));
        break;
    }
    default:
        return std::nullopt;
    }
    return e;
}

// One line of a file and the line end that follows it: "\n" (a CR before it stays with the line, as
// a CR LF file has it), "\r" for a CR alone (an editor's old Mac line ends: the store escapes
// every CR it writes, so none stands inside a value), or none for a last line without one.
struct FileLine {
    QByteArray text;
    QByteArray end;
};

// Loses no byte: the texts and ends put together again give the input. "a\r\nb\rc" becomes "a\r"
// with "\n", "b" with "\r", and "c" with no end. A file that ends in a line break gets no empty
// line after it.
QList<FileLine> FileLines(const QByteArray& bytes) {
    QList<FileLine> lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const bool lineFeed = bytes[i] == '\n';
        if (lineFeed || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n'))) {
            lines.append({bytes.mid(start, i - start), lineFeed ? QByteArray("\n") : QByteArray("\r")});
            start = i + 1;
        }
    }
    if (start < bytes.size())
        lines.append({bytes.mid(start), {}});
    return lines;
}

// An earlier version kept its ten parts lists as streams in this file: ten lists of 30,000
// lines make it about 100 MB.
constexpr qint64 LargestSettingsFile = LargestUserFile;

// The semicolon at the start makes ParseLine pass over this line.
const QByteArray kFileHeader = "; Zembrix settings: NAME=S:text, NAME=I:integer, NAME=X:hexadecimal bytes";

} // namespace

// A missing file is no failure: ReadFile succeeds with no bytes and the store starts empty. After
// a real failure readFailure_ keeps the reason, reads give their defaults and writes change memory
// only.
SettingsStore::SettingsStore(QString filePath, FileOpener openForReading)
    : filePath_(std::move(filePath)), openForReading_(std::move(openForReading)) {
    QByteArray bytes;
    if (!ReadFile(bytes, &readFailure_))
        return;
    // A name on several lines ends up with the last value, which is also the line that Merge
    // replaces.
    for (Entry& e : Parse(bytes))
        values_.insert(Key(e.name), std::move(e));
}

QString SettingsStore::WriteProblem() const {
    if (!readFailure_.isEmpty())
        return readFailure_;
    // The nearest part of the folder's path that exists must be a folder.
    QString path = QFileInfo(filePath_).absolutePath();
    // Climbs until something exists: for /a/b/c with only /a present it stops at /a. The second
    // test ends the loop at the root, whose parent is itself.
    while (!QFileInfo::exists(path) && QFileInfo(path).absolutePath() != path)
        path = QFileInfo(path).absolutePath();
    if (!QFileInfo(path).isDir())
        return QStringLiteral("Cannot create the folder %1: %2 is a file.")
            .arg(QDir::toNativeSeparators(QFileInfo(filePath_).absolutePath()), QDir::toNativeSeparators(path));
    return {};
}

// Success with empty bytes can mean that there is no file. On false, bytes may hold the part read
// so far and must be dropped.
bool SettingsStore::ReadFile(QByteArray& bytes, QString* error) const {
    bytes.clear();
    if (!openForReading_) {
        // exists() is also false for a link whose target is gone; the second test keeps such a
        // link from passing as a missing file.
        if (!QFileInfo::exists(filePath_) && !QFileInfo(filePath_).isSymLink())
            return true;
        // Only a plain file of a bounded size is read: a pipe put at its name would hold the start
        // for ever, a link to an endless device would take all memory.
        QString reason;
        std::optional<QByteArray> read = ReadWholeFile(filePath_, LargestSettingsFile, &reason);
        if (!read) {
            if (error)
                *error = QStringLiteral("Cannot read %1: %2").arg(filePath_, reason);
            return false;
        }
        bytes = std::move(*read);
        return true;
    }
    const std::unique_ptr<QIODevice> device = openForReading_(filePath_);
    // A null device from the opener means that there is no file.
    if (!device)
        return true;
    const auto fail = [&] {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(filePath_, device->errorString());
        return false;
    };
    if (!device->isOpen() && !device->open(QIODevice::ReadOnly))
        return fail();
    char buffer[16384];
    for (;;) {
        const qint64 got = device->read(buffer, sizeof buffer);
        if (got < 0)
            return fail();
        if (got == 0)
            return true; // the end
        bytes.append(buffer, qsizetype(got));
    }
}

QByteArray SettingsStore::Serialize(const QList<Entry>& entries) {
    QByteArray text = kFileHeader + '\n';
    for (const Entry& e : entries)
        text += EntryLine(e) + '\n';
    return text;
}

QList<SettingsStore::Entry> SettingsStore::Parse(const QByteArray& bytes) {
    QList<Entry> entries;
    for (const FileLine& line : FileLines(bytes)) {
        if (std::optional<Entry> e = ParseLine(line.text))
            entries.append(std::move(*e));
    }
    return entries;
}

// Changes only the lines of the given names, so comments and unreadable lines stay in their
// places. An empty file gets the header as well.
QByteArray SettingsStore::Merge(const QByteArray& file, const QList<Entry>& changes) {
    QList<FileLine> lines = FileLines(file);
    if (lines.isEmpty())
        return Serialize(changes);
    // The line a name stands on; the last one where a name stands on several (the one reads see).
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const std::optional<Entry> e = ParseLine(lines[i].text))
            position.insert(Key(e->name), i);
    }
    for (const Entry& change : changes) {
        const auto it = position.constFind(Key(change.name));
        if (it != position.constEnd()) {
            lines[*it].text = EntryLine(change);
        } else {
            // Noted so that a later change of the same name overwrites this line instead of adding
            // a second one; joined TakenWrites can hold a name twice.
            position.insert(Key(change.name), lines.size());
            lines.append({EntryLine(change), {}});
        }
    }
    // Every line keeps its own line end; a new one, and a last one that had none, end in "\n".
    QByteArray text;
    for (const FileLine& line : lines)
        text += line.text + (line.end.isEmpty() ? QByteArray("\n") : line.end);
    return text;
}

bool SettingsStore::Contains(const QString& name) const {
    return values_.contains(Key(name));
}

std::optional<SettingsStore::Value> SettingsStore::Stored(const QString& name) const {
    const auto it = values_.constFind(Key(name));
    if (it == values_.constEnd())
        return std::nullopt;
    return it->value;
}

// Goes through ReadInteger because WriteBool stores the text "1" or "0". Any number but 0 is true,
// and a text that is no number gives the default.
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

// Undoes DateBytes; anything but a binary value of exactly 8 bytes gives the default.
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

// Empty can mean a missing name, another kind or stored empty bytes; Stored tells them apart.
QByteArray SettingsStore::ReadBinary(const QString& name) const {
    const auto v = Stored(name);
    if (!v || v->kind != StoredKind::Binary)
        return {};
    return v->bytes;
}

// values_ shows the new value to reads at once, and written_ marks it for the file. Merges take
// their entries from written_, so a write that skipped it would not outlast the run.
void SettingsStore::Put(const QString& name, Value value) {
    Entry e{name, std::move(value)};
    values_.insert(Key(name), e);
    written_.insert(Key(name), std::move(e));
}

void SettingsStore::WriteBool(const QString& name, bool value) {
    Put(name, TextValue(value ? QStringLiteral("1") : QStringLiteral("0")));
}

// A value held as text stays text, so its line remains NAME=S:12 and doesn't turn into NAME=I:12.
// A new name, or one that held bytes, becomes an integer.
void SettingsStore::WriteInteger(const QString& name, int value) {
    const auto existing = Stored(name);
    if (existing && existing->kind == StoredKind::Text)
        Put(name, TextValue(QString::number(value)));
    else
        Put(name, NumberValue(value));
}

void SettingsStore::WriteString(const QString& name, const QString& value) {
    Put(name, TextValue(value));
}

void SettingsStore::WriteDate(const QString& name, double value) {
    Put(name, BytesValue(DateBytes(value)));
}

void SettingsStore::WriteBinary(const QString& name, const QByteArray& value) {
    Put(name, BytesValue(value));
}

// On false the value is still in memory and in written_, so a later Save tries it again.
bool SettingsStore::WriteStringNow(const QString& name, const QString& value, QString* error) {
    WriteString(name, value);
    return MergeNow(name, error);
}

bool SettingsStore::WriteIntegerNow(const QString& name, int value, QString* error) {
    WriteInteger(name, value);
    return MergeNow(name, error);
}

bool SettingsStore::WriteDateNow(const QString& name, double value, QString* error) {
    WriteDate(name, value);
    return MergeNow(name, error);
}

bool SettingsStore::WriteBoolNow(const QString& name, bool value, QString* error) {
    WriteBool(name, value);
    return MergeNow(name, error);
}

bool SettingsStore::WriteBinaryNow(const QString& name, const QByteArray& value, QString* error) {
    WriteBinary(name, value);
    return MergeNow(name, error);
}

// Outside a batch the entry goes to the file at once. Inside one only its key is held, and true
// means accepted, not stored. The value is looked up when the batch ends, so of two writes to one
// name the later counts.
bool SettingsStore::MergeNow(const QString& name, QString* error) {
    if (nowBatches_ == 0)
        return WriteChanges({written_.value(Key(name))}, error);
    if (!readFailure_.isEmpty() || readOnly_)
        return false;
    const QString key = Key(name);
    if (!nowHeld_.contains(key))
        nowHeld_.append(key);
    return true;
}

SettingsStore::NowWritesTogether::NowWritesTogether(SettingsStore& store) : store_(&store) {
    ++store.nowBatches_;
}

// Writes what is still held if neither Finish nor Take was called; to learn of a failure, call
// Finish.
SettingsStore::NowWritesTogether::~NowWritesTogether() {
    Finish();
}

bool SettingsStore::NowWritesTogether::Finish(QString* error) {
    if (!store_)
        return true;
    // Clearing store_ first makes a second Finish, a later Take and the destructor do nothing, so
    // nowBatches_ goes down once for each object.
    SettingsStore& store = *std::exchange(store_, nullptr);
    const QList<Entry> changes = store.EndNowBatch();
    return changes.isEmpty() || store.WriteChanges(changes, error);
}

// Ends the batch like Finish, but leaves the writing to the caller, who does it with Merge. The
// result points at the store, which must outlive it.
SettingsStore::TakenWrites SettingsStore::NowWritesTogether::Take() {
    TakenWrites taken;
    if (!store_)
        return taken;
    SettingsStore& store = *std::exchange(store_, nullptr);
    taken.changes_ = store.EndNowBatch();
    taken.store_ = &store;
    return taken;
}

QList<SettingsStore::Entry> SettingsStore::EndNowBatch() {
    QList<Entry> changes;
    // Batches may nest: going from 2 to 1 the keys stay held and the list is empty; going from 1
    // to 0 they are handed out in the order of their first write.
    if (--nowBatches_ > 0)
        return changes;
    changes.reserve(nowHeld_.size());
    for (const QString& key : std::as_const(nowHeld_))
        changes.append(written_.value(key));
    nowHeld_.clear();
    return changes;
}

// Both sides must come from one store, as a single pointer serves all the entries. The other's
// entries go last, so for a shared name Merge takes theirs.
void SettingsStore::TakenWrites::Add(const TakenWrites& other) {
    if (other.IsEmpty())
        return;
    Q_ASSERT(!store_ || store_ == other.store_);
    store_ = other.store_;
    changes_.append(other.changes_);
}

// Calls MergeIntoFile directly, without writeRunner_. The test for emptiness comes first because
// store_ may still be null then.
bool SettingsStore::TakenWrites::Merge(QString* error) const {
    if (changes_.isEmpty())
        return true;
    return store_->MergeIntoFile(changes_, error);
}

bool SettingsStore::ReplaceFile(const QString& path, const QByteArray& bytes, QString* error) const {
    // The file holds an access token: only its user reads it, also when an older file was not.
    return WriteFileReplacing(path, bytes, error, {FileAccess::Private, {}});
}

// Sends everything in written_, including what the Now methods have already merged.
bool SettingsStore::Save(QString* error) {
    if (readOnly_) {
        if (error)
            *error = QStringLiteral("The settings were not saved: another copy of Zembrix uses them.");
        return false;
    }
    if (!readFailure_.isEmpty()) {
        if (error)
            *error = QStringLiteral("The settings were not saved, so that nothing the file holds is lost. ") +
                     readFailure_;
        return false;
    }
    return WriteChanges(written_.values(), error);
}

bool SettingsStore::WriteChanges(const QList<Entry>& changes, QString* error) {
    // A file this run could not read is left alone (Save reports it), as is one another copy owns.
    if (!readFailure_.isEmpty() || readOnly_)
        return false;
    bool written = false;
    QString reason;
    // The lambda works on locals of this function and its result is read right after, so RunWrites
    // must have finished it before it returns.
    RunWrites(writeRunner_, [&] { written = MergeIntoFile(changes, &reason); });
    if (!written && error && !reason.isEmpty())
        *error = reason;
    return written;
}

bool SettingsStore::MergeIntoFile(const QList<Entry>& changes, QString* error) const {
    if (!readFailure_.isEmpty() || readOnly_)
        return false;
    // Held from the read to the replacement: two threads merging at once would start from the same
    // contents, and the later one would undo the other's lines.
    const std::lock_guard lock(fileMutex_);
    // Start from the file as it is now, so that another writer's values, the names this run
    // never touched and the lines the store cannot read all survive.
    QByteArray current;
    if (!ReadFile(current, error))
        return false;

    const QFileInfo info(filePath_);
    if (!QDir().mkpath(info.absolutePath())) {
        if (error)
            *error = QStringLiteral("Cannot create the folder %1").arg(info.absolutePath());
        return false;
    }
    return ReplaceFile(filePath_, Merge(current, changes), error);
}

} // namespace zembrix

#pragma once
// The per-user settings store: named values of three stored kinds (text, 32-bit integer, bytes)
// in one file. Names compare without regard to case. Reads never write; writes are held and
// merged into the file as it stands when the store is saved, so values this run did not write
// keep their content and nothing is ever deleted: a line the store cannot read (a kind of a later
// version, a line edited by hand) stays in the file byte for byte. Every save is one atomic file
// replacement. A file that exists but cannot be read is never written: this run's values alone
// would replace everything it holds.
#include "core/platform/file_writing.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

class QIODevice;

namespace zembrix {

class SettingsStore {
public:
    enum class StoredKind { Text, Integer, Binary };
    struct Value {
        StoredKind kind = StoredKind::Text;
        QString text;
        qint32 number = 0;
        QByteArray bytes;
        bool operator==(const Value&) const = default;
    };
    // A value under its name.
    struct Entry {
        QString name;
        Value value;
    };

    // Opens the file at `path` for reading; nullptr when there is no file. Tests put a device
    // that fails in its place; without one, only a plain file of a bounded size is read (any
    // other kind, or a larger file, is a read failure).
    using FileOpener = std::function<std::unique_ptr<QIODevice>(const QString& path)>;

    explicit SettingsStore(QString filePath, FileOpener openForReading = {});
    virtual ~SettingsStore() = default;
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    const QString& FilePath() const { return filePath_; }

    // How the store's file writes run (the window's: on a worker while it paints). The values
    // written are taken on the calling thread; the runner reads the file, merges them in and
    // replaces it, touching nothing the calling thread may change meanwhile.
    void SetWriteRunner(WriteRunner runner) { writeRunner_ = std::move(runner); }
    // Why the file could not be read when the store was opened; empty when it was read or when
    // there was none. While it is set, every value reads as its default and nothing is written.
    const QString& ReadFailure() const { return readFailure_; }
    // Another copy of the program owns the file: from now on this store reads it as before and
    // writes nothing to it, neither at once nor at a save (which then fails with a text).
    void SetReadOnly() { readOnly_ = true; }
    bool IsReadOnly() const { return readOnly_; }
    // Why nothing can be written at all (the file could not be read, or its folder cannot be
    // made because a file stands where a folder must be); empty when writing may work.
    QString WriteProblem() const;

    bool Contains(const QString& name) const;
    std::optional<Value> Stored(const QString& name) const;

    // Booleans read through the integer rule; non-zero is true.
    bool ReadBool(const QString& name, bool defaultValue) const;
    // Integers: a stored number, or text that is a decimal integer; anything else the default.
    int ReadInteger(const QString& name, int defaultValue) const;
    QString ReadString(const QString& name, const QString& defaultValue = {}) const;
    // Dates as day numbers since 30 December 1899 (fraction = time of day), stored as 8 bytes.
    double ReadDate(const QString& name, double defaultValue) const;
    // Stored bytes; empty when missing or of another kind.
    QByteArray ReadBinary(const QString& name) const;

    // Held until Save(). A boolean is stored as the text "1" or "0"; an integer as a number,
    // or as decimal text when the value already exists as text.
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    void WriteDate(const QString& name, double value);
    void WriteBinary(const QString& name, const QByteArray& value);

    // The few values written outside the close: held like any write and merged into the file
    // at once, on their own. False (with `error`) when the file could not be written. When the
    // file could not be read they are refused without a text of their own: the save at close
    // reports that once.
    bool WriteStringNow(const QString& name, const QString& value, QString* error = nullptr);
    bool WriteIntegerNow(const QString& name, int value, QString* error = nullptr);
    bool WriteDateNow(const QString& name, double value, QString* error = nullptr);
    bool WriteBoolNow(const QString& name, bool value, QString* error = nullptr);
    bool WriteBinaryNow(const QString& name, const QByteArray& value, QString* error = nullptr);

    // While one is open, the writes made "now" are held and merged into the file together when
    // the last one ends (Finish, or its own end): one read and one replacement of the file for a
    // run of such writes instead of one per value. Meanwhile those writes say only whether they
    // were taken (not when the file could not be read); Finish says whether the file took them.
    class TakenWrites;
    class NowWritesTogether {
    public:
        explicit NowWritesTogether(SettingsStore& store);
        ~NowWritesTogether();
        NowWritesTogether(const NowWritesTogether&) = delete;
        NowWritesTogether& operator=(const NowWritesTogether&) = delete;
        bool Finish(QString* error = nullptr);
        // Ends the batch as Finish does, but hands what the file would take to the caller
        // instead of merging it: the values are the store's all the same, and the caller merges
        // them into the file later, where it pleases. Empty inside an outer batch, which merges
        // them at its own end.
        TakenWrites Take();

    private:
        SettingsStore* store_;
    };

    // Values written "now" whose merge into the file the caller runs, on any thread (a worker
    // beside the window) while the store lives: one merge into the file at a time, as the
    // store's own are, from the file as it stands then.
    class TakenWrites {
    public:
        bool IsEmpty() const { return changes_.isEmpty(); }
        // Adds the changes of `other`, taken from the same store; a later one wins for a name.
        void Add(const TakenWrites& other);
        // False (with `error`) when the file could not take them.
        bool Merge(QString* error = nullptr) const;

    private:
        friend class SettingsStore;
        const SettingsStore* store_ = nullptr;
        QList<Entry> changes_;
    };

    // Merges every value written since the store was opened into the file. On failure the
    // previous file stays whole and `error` says why; a file that could not be read is refused.
    bool Save(QString* error = nullptr);

    // The file text for a set of values, its reader and the merge of a save (public for tests
    // and tools).
    static QByteArray Serialize(const QList<Entry>& entries);
    static QList<Entry> Parse(const QByteArray& text);
    // `file` with `changes` merged in: a change replaces the line that holds its name (under any
    // case); the other changes follow at the end. Every other line stays as it was.
    static QByteArray Merge(const QByteArray& file, const QList<Entry>& changes);

protected:
    // Replaces the file by `bytes` (the checked atomic writer, the file kept to its user);
    // tests put a failing write in its place.
    virtual bool ReplaceFile(const QString& path, const QByteArray& bytes, QString* error) const;

private:
    void Put(const QString& name, Value value);
    // The file's bytes; empty when there is none. False (with `error`) when it cannot be read.
    bool ReadFile(QByteArray& bytes, QString* error) const;
    bool MergeIntoFile(const QList<Entry>& changes, QString* error) const;
    // Merges `changes` into the file through the write runner.
    bool WriteChanges(const QList<Entry>& changes, QString* error);
    // The file takes the value written under `name` now, or when the open batch ends.
    bool MergeNow(const QString& name, QString* error);
    // Ends a batch: the changes its writes "now" hold for the file, or none while an outer
    // batch is open.
    QList<Entry> EndNowBatch();

    QString filePath_;
    FileOpener openForReading_;
    QString readFailure_;
    bool readOnly_ = false;
    QHash<QString, Entry> values_;  // by case-folded name
    QHash<QString, Entry> written_; // values written this run, by case-folded name
    int nowBatches_ = 0;            // open NowWritesTogether
    QStringList nowHeld_;           // case-folded names written "now" inside them, in order
    WriteRunner writeRunner_;
    // One merge into the file at a time: a write started while another waits for the disk reads
    // the file that one leaves.
    mutable std::mutex fileMutex_;
};

} // namespace zembrix

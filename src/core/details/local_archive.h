#pragma once
// A read-only ZIP archive protected by the traditional PKWARE password, read into memory
// member by member. Member names are found whether they were stored with "\" or "/", and
// without regard to case. Its lookups and reads may come from several threads at once (a
// picture decoded on a worker while the result list paints its rows' pictures).
#include "core/catalogue/catalogue_column.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <mutex>
#include <optional>

struct zip;

namespace zembrix {

// The one password of the program's local archives.
inline constexpr const char* LocalArchivePassword = "tarnok";

class LocalArchive {
public:
    LocalArchive();
    ~LocalArchive();
    LocalArchive(const LocalArchive&) = delete;
    LocalArchive& operator=(const LocalArchive&) = delete;
    // An archive opened elsewhere (on a worker thread) is handed over by moving it.
    LocalArchive(LocalArchive&&) noexcept;
    LocalArchive& operator=(LocalArchive&&) noexcept;

    // Opens the archive read-only and checks the password by reading one encrypted member.
    // False (and the archive stays closed) when the file is missing, is no archive, or the
    // password does not fit; `error` says which.
    bool Open(const QString& path, const QByteArray& password, QString* error = nullptr);
    void Close();
    bool IsOpen() const { return archive_ != nullptr; }
    const QString& Path() const { return path_; }

    bool Contains(const QString& member) const;
    QStringList MemberNames() const;
    // The most one member may hold in memory (a document, a picture).
    static constexpr qint64 LargestMember = qint64(1) << 30;
    // The member's bytes, or nothing when it is missing, cannot be read or holds more than
    // `limit` bytes.
    std::optional<QByteArray> Read(const QString& member, qint64 limit = LargestMember) const;
    // A text member's lines (decoded by byte-order mark, else Windows-1252) as one column: its
    // text and line marks, no string per line. Nothing when the member is missing or is larger
    // than any list (LargestUserFile).
    std::optional<TCatalogueColumn> ReadLines(const QString& member) const;

    // The form every member name is looked up in.
    static QString NormalizedName(const QString& member);

private:
    struct ZipCloser {
        void operator()(zip* z) const;
    };
    // The member index, made on the first lookup: an archive of thousands of documents is
    // opened at every start, and most runs look up a few members or none.
    // Called with `lock_` held.
    const QHash<QString, qint64>& Index() const;
    // Holds the archive for one lookup or read (nothing to hold in an archive moved from).
    std::unique_lock<std::mutex> Hold() const;

    std::unique_ptr<zip, ZipCloser> archive_;
    QString path_;
    mutable QHash<QString, qint64> index_; // normalized name -> member index
    mutable bool indexed_ = false;
    // libzip's handle and the index are shared by every reader.
    std::unique_ptr<std::mutex> lock_ = std::make_unique<std::mutex>();
};

} // namespace zembrix

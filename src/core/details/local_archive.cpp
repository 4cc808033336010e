#include "core/details/local_archive.h"

#include "core/platform/file_reading.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <unistd.h>
#include <zip.h>

namespace zembrix {

namespace {

std::optional<QByteArray> ReadMember(zip* archive, qint64 index, qint64 limit = LocalArchive::LargestMember) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        st.size > zip_uint64_t(limit))
        return std::nullopt;
    zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(index), 0);
    if (!file)
        return std::nullopt;
    QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
    qint64 done = 0;
    bool ok = true;
    while (done < qint64(st.size)) {
        const zip_int64_t n = zip_fread(file, bytes.data() + done, zip_uint64_t(st.size - done));
        if (n <= 0) {
            ok = n == 0 && done == qint64(st.size);
            break;
        }
        done += n;
    }
    // The checksum is compared only when a read reaches the end of the member: one more read
    // must return 0. This is what rejects a wrong password that passed the one-byte header
    // check of the traditional encryption.
    if (ok) {
        char past = 0;
        ok = zip_fread(file, &past, 1) == 0;
    }
    if (zip_fclose(file) != 0)
        ok = false;
    if (!ok || done != qint64(st.size))
        return std::nullopt;
    return bytes;
}

} // namespace

void LocalArchive::ZipCloser::operator()(zip* z) const {
    zip_discard(z);
}

LocalArchive::LocalArchive() = default;
LocalArchive::~LocalArchive() = default;
LocalArchive::LocalArchive(LocalArchive&&) noexcept = default;
LocalArchive& LocalArchive::operator=(LocalArchive&&) noexcept = default;

std::unique_lock<std::mutex> LocalArchive::Hold() const {
    return lock_ ? std::unique_lock<std::mutex>(*lock_) : std::unique_lock<std::mutex>();
}

QString LocalArchive::NormalizedName(const QString& member) {
    QString name = member;
    name.replace(u'\\', u'/');
    return name.toCaseFolded();
}

bool LocalArchive::Open(const QString& path, const QByteArray& password, QString* error) {
    Close();
    auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!QFile::exists(path))
        return fail(QStringLiteral("%1 does not exist").arg(path));
    // Only a plain file is opened: a pipe or a device in the archive's place is refused at once
    // instead of being waited on or read without end.
    QFile file;
    QString reason;
    if (!OpenPlainFile(path, file, &reason))
        return fail(QStringLiteral("%1: %2").arg(path, reason));
    const int fd = ::dup(file.handle());
    file.close();
    if (fd < 0)
        return fail(QStringLiteral("%1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno))));
    int code = 0;
    std::unique_ptr<zip, ZipCloser> archive(zip_fdopen(fd, ZIP_RDONLY, &code));
    if (!archive) {
        ::close(fd); // kept by the archive only when it opens
        zip_error_t err;
        zip_error_init_with_code(&err, code);
        const QString why = QString::fromUtf8(zip_error_strerror(&err));
        zip_error_fini(&err);
        return fail(QStringLiteral("%1: %2").arg(path, why));
    }
    if (zip_set_default_password(archive.get(), password.constData()) != 0)
        return fail(QStringLiteral("%1: the password cannot be set").arg(path));

    // The password is proven on the first encrypted member of a few bytes at least, which a
    // wrong key cannot decrypt correctly by chance; a smaller one serves only when there is no
    // other. The member names are indexed later, on the first lookup.
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    qint64 firstEncrypted = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0 ||
            !(st.valid & ZIP_STAT_NAME) || QByteArrayView(st.name).endsWith('/'))
            continue;
        if (!(st.valid & ZIP_STAT_ENCRYPTION_METHOD) || st.encryption_method == ZIP_EM_NONE)
            continue;
        if (firstEncrypted < 0)
            firstEncrypted = i;
        if ((st.valid & ZIP_STAT_SIZE) && st.size >= 4) {
            firstEncrypted = i;
            break;
        }
    }
    // The directory opens under any password: the password is proven by reading one member.
    if (firstEncrypted >= 0 && !ReadMember(archive.get(), firstEncrypted))
        return fail(QStringLiteral("%1: wrong password or damaged archive").arg(path));

    if (!lock_)
        lock_ = std::make_unique<std::mutex>();
    const auto held = Hold();
    archive_ = std::move(archive);
    index_.clear();
    indexed_ = false;
    path_ = path;
    return true;
}

const QHash<QString, qint64>& LocalArchive::Index() const {
    if (indexed_ || !archive_)
        return index_;
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    index_.reserve(qsizetype(count));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!name)
            continue;
        const QString member = QString::fromUtf8(name);
        if (!member.endsWith(u'/')) // folders are no members
            index_.insert(NormalizedName(member), i);
    }
    indexed_ = true;
    return index_;
}

void LocalArchive::Close() {
    const auto held = Hold();
    archive_.reset();
    index_.clear();
    indexed_ = false;
    path_.clear();
}

bool LocalArchive::Contains(const QString& member) const {
    const auto held = Hold();
    return Index().contains(NormalizedName(member));
}

QStringList LocalArchive::MemberNames() const {
    QStringList names;
    const auto held = Hold();
    if (!archive_)
        return names;
    for (qint64 i : Index()) {
        if (const char* name = zip_get_name(archive_.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names.append(QString::fromUtf8(name));
    }
    return names;
}

std::optional<QByteArray> LocalArchive::Read(const QString& member, qint64 limit) const {
    const auto held = Hold();
    if (!archive_)
        return std::nullopt;
    const QHash<QString, qint64>& index = Index();
    const auto it = index.constFind(NormalizedName(member));
    if (it == index.constEnd())
        return std::nullopt;
    return ReadMember(archive_.get(), *it, limit);
}

std::optional<TCatalogueColumn> LocalArchive::ReadLines(const QString& member) const {
    const auto bytes = Read(member, LargestUserFile);
    if (!bytes)
        return std::nullopt;
    return TCatalogueColumn::FromBytes(*bytes);
}

} // namespace zembrix

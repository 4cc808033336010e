/*
 * Folds the bytes of a file one by one into a 32-bit value. DataFileHash asks FileTailHash for the
 * tail first and for the whole file only when that value is small. Each pass opens the file anew
 * through OpenPlainFile and closes it again on every way out.
 */
#include "core/platform/data_file_hash.h"

#include <cstdio>
#include <memory>
#include <vector>

#if defined(__unix__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zembrix {

namespace {

constexpr long BlockSize = 65536;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// Opens the plain file at `path` for reading. A pipe or a device is refused at once: a pipe
// would wait for a writer and a device such as /dev/zero would be hashed without end.
std::FILE* OpenPlainFile(const std::string& path) {
#if defined(__unix__)
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // The stream takes the descriptor over, so fclose closes both; when fdopen fails the
    // descriptor still has to be closed here.
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

} // namespace

std::optional<FileHashResult> FileTailHash(const std::string& path, bool tail) {
    std::unique_ptr<std::FILE, FileCloser> file(OpenPlainFile(path));
    if (!file)
        return std::nullopt;
    if (tail) {
        if (std::fseek(file.get(), 0, SEEK_END) != 0)
            return std::nullopt;
        const long size = std::ftell(file.get());
        // Seeking before the start would fail, so a size of 65,536 or less begins at 0; 100,000
        // bytes begin at 34,464.
        if (size < 0 || std::fseek(file.get(), size > BlockSize ? size - BlockSize : 0, SEEK_SET) != 0)
            return std::nullopt;
    }
    FileHashResult result;
    std::vector<unsigned char> block(BlockSize);
    for (;;) {
        const std::size_t n = std::fread(block.data(), 1, block.size(), file.get());
        for (std::size_t i = 0; i < n; ++i)
            result.Hash = UpdateFileHash(result.Hash, block[i]);
        result.BytesRead += n;
        // A short read means the end or an error, and ferror tells which.
        if (n < block.size()) {
            if (std::ferror(file.get()))
                return std::nullopt;
            break;
        }
    }
    return result;
}

std::uint32_t DataFileHash(const std::string& path) {
    std::optional<FileHashResult> h = FileTailHash(path, true);
    // An empty file keeps 5381, so it is read twice and then gives 0 through BytesRead.
    if (h && h->Hash < 10000)
        h = FileTailHash(path, false);
    if (!h || h->BytesRead == 0)
        return 0;
    return h->Hash;
}

} // namespace zembrix

#include "core/catalogue/pic_archive_release.h"

#include "core/pic_archive_hash.h" // written by the build from the archive it made

namespace zembrix {

quint32 PicArchiveReleaseHash() {
    return ZEMBRIX_PIC_ARCHIVE_HASH;
}

} // namespace zembrix

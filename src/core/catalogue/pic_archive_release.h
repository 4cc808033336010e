#pragma once
// The picture archive built with this program.
#include <QtGlobal>

namespace zembrix {

// DataFileHash of the picture archive "202502.PIC" that the build placed beside the program;
// a copy with another hash is replaced. 0 when the build made no picture archive.
quint32 PicArchiveReleaseHash();

} // namespace zembrix

#pragma once
// How far a long run over the lines of a list (a file read or written, an export made) has come,
// and how its caller stops it.
#include "core/base/program_error.h"

#include <functional>

namespace zembrix {

// Told the lines done and the list's line count, once at the start and then every
// `LineProgressStep` lines. Returns false to stop the run.
using LineProgress = std::function<bool(int done, int count)>;
inline constexpr int LineProgressStep = 1000;

// A run stopped by its progress: what it made is dropped, a list read into is left as it was.
class ELinesStopped : public EProgramError {
public:
    using EProgramError::EProgramError;
};

// Tells `progress` (when given) that `done` of `count` lines are done; throws ELinesStopped when
// it answers that the run is to stop.
inline void ReportLineProgress(const LineProgress& progress, int done, int count) {
    if (progress && !progress(done, count))
        throw ELinesStopped(QStringLiteral("The run over the lines was stopped."));
}

} // namespace zembrix

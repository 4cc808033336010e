#pragma once
// Destroys what the GUI thread no longer needs on a worker: the lines of a long list are hundreds
// of thousands of strings, whose freeing alone holds the thread for most of a second.
#include <QThreadPool>
#include <memory>
#include <type_traits>
#include <utility>

namespace zembrix {

// Takes `value` over and destroys it on a thread of the global pool; the program's end waits for
// that pool. The value must own what it holds (no reference to the caller's objects).
template <typename T> void ReleaseOnWorker(T&& value) {
    static_assert(!std::is_lvalue_reference_v<T>, "hand the value over with std::move");
    auto held = std::make_shared<std::decay_t<T>>(std::move(value));
    QThreadPool::globalInstance()->start([held = std::move(held)]() mutable { held.reset(); });
}

} // namespace zembrix

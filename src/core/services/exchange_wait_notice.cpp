#include "core/services/exchange_wait_notice.h"

#include <utility>

namespace zembrix {

namespace {
ExchangeWaitNoticeFactory& Installed() {
    static ExchangeWaitNoticeFactory factory;
    return factory;
}
} // namespace

ExchangeWaitNoticeFactory SetExchangeWaitNotice(ExchangeWaitNoticeFactory factory) {
    return std::exchange(Installed(), std::move(factory));
}

const ExchangeWaitNoticeFactory& InstalledExchangeWaitNotice() {
    return Installed();
}

} // namespace zembrix

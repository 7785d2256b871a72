#include "records/DateTimeExtend.h"

#include "platform/locale/TimeZone.h"

namespace Quenda {

std::int64_t DateTimeExtend::ToUnixTimestamp(const Platform::DateTime& dateTime) {
    std::int64_t seconds = dateTime.SecondsSinceEpochAsIfUtc();
    // Whole seconds count down before the epoch; a fraction there must be cut toward zero.
    if (seconds < 0 && dateTime.millisecond > 0) ++seconds;
    return seconds;
}

Platform::DateTime DateTimeExtend::UnixTimestampToDateTime(std::int64_t timestamp) {
    return Platform::TimeZone::ToLocal(timestamp);
}

}  // namespace Quenda

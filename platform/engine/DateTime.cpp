#include "engine/DateTime.h"

#include <chrono>
#include <ctime>

namespace Engine {
namespace {
constexpr uint64_t kKindShift = 62;
constexpr uint64_t kTicksMask = (1ull << kKindShift) - 1;
// Local ticks that fall before year 1 after the offset is taken away wrap by this much, as the
// binary form has no room for negative ticks.
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
constexpr int64_t kTicksPerDay = 864'000'000'000LL;
} // namespace

int64_t DateTime::LocalOffsetTicks(int64_t utcTicks) {
    std::time_t seconds = static_cast<std::time_t>((utcTicks - kUnixEpochTicks) / kTicksPerSecond);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

DateTime DateTime::UtcNow() {
    auto since = std::chrono::system_clock::now().time_since_epoch();
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return {kUnixEpochTicks + ticks, DateTimeKind::Utc};
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    return {kUnixEpochTicks + seconds * kTicksPerSecond, kind};
}

DateTime DateTime::ToUniversalTime() const {
    if (Kind != DateTimeKind::Local) return {Ticks, DateTimeKind::Utc};
    // The offset that applies at this local time is close to the one at the same ticks read as UTC.
    int64_t utc = Ticks - LocalOffsetTicks(Ticks);
    utc = Ticks - LocalOffsetTicks(utc);
    return {utc, DateTimeKind::Utc};
}

DateTime DateTime::ToLocalTime() const {
    if (Kind == DateTimeKind::Local) return *this;
    return {Ticks + LocalOffsetTicks(Ticks), DateTimeKind::Local};
}

int64_t DateTime::ToBinary() const {
    if (Kind == DateTimeKind::Local) {
        int64_t ticks = Ticks - LocalOffsetTicks(ToUniversalTime().Ticks);
        if (ticks < 0) ticks += kTicksCeiling;
        return static_cast<int64_t>((static_cast<uint64_t>(DateTimeKind::Local) << kKindShift) |
                                    (static_cast<uint64_t>(ticks) & kTicksMask));
    }
    return static_cast<int64_t>((static_cast<uint64_t>(Kind) << kKindShift) | (static_cast<uint64_t>(Ticks) & kTicksMask));
}

DateTime DateTime::FromBinary(int64_t data) {
    uint64_t bits = static_cast<uint64_t>(data);
    auto kind = static_cast<DateTimeKind>(bits >> kKindShift);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (kind == DateTimeKind::Local) {
        if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling; // undo the wrap of ToBinary
        int64_t local = ticks + LocalOffsetTicks(ticks);
        if (local < 0) local = 0;
        if (local > kMaxTicks) local = kMaxTicks;
        return {local, DateTimeKind::Local};
    }
    if (kind != DateTimeKind::Utc) kind = DateTimeKind::Unspecified;
    return {ticks, kind};
}

} // namespace Engine

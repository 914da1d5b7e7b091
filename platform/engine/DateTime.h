#pragma once
#include <cstdint>

namespace Engine {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A date and time as 100-nanosecond ticks since 1 January of year 1 (proleptic Gregorian), with a
// kind. Its 64-bit binary form is the one saved data uses: the two highest bits hold the kind, the
// other 62 the ticks; a local time is stored as the ticks of its universal-time equivalent.
struct DateTime {
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999; // 31 December 9999, 23:59:59.9999999
    // Ticks of 1 January 1970 (the Unix epoch).
    static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

    int64_t Ticks = 0;
    DateTimeKind Kind = DateTimeKind::Unspecified;

    friend constexpr bool operator==(const DateTime&, const DateTime&) = default;

    static DateTime UtcNow();
    static DateTime Now(); // local time
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);

    int64_t ToBinary() const;
    static DateTime FromBinary(int64_t data);
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

private:
    // Offset of local time from universal time at the given universal-time ticks.
    static int64_t LocalOffsetTicks(int64_t utcTicks);
};

} // namespace Engine

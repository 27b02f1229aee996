#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace korvanta {

// The time allowed from one tap to the next, which is also the wait before a
// tap sequence is reported. Stored as a setting in whole milliseconds.
// (`short_` and `long_` carry a trailing underscore only because the plain
// words are reserved in C++.)
enum class TapWaitingInterval { veryShort = 150, short_ = 200, standard = 250, long_ = 300, veryLong = 400 };

struct TapWaitingIntervalEntry {
    TapWaitingInterval value;
    std::string_view title;
};

inline constexpr std::array<TapWaitingIntervalEntry, 5> tapWaitingIntervalTable{{
    {TapWaitingInterval::veryShort, "150 ms"},
    {TapWaitingInterval::short_, "200 ms"},
    {TapWaitingInterval::standard, "250 ms"},
    {TapWaitingInterval::long_, "300 ms"},
    {TapWaitingInterval::veryLong, "400 ms"},
}};

inline constexpr std::array<TapWaitingInterval, 5> allTapWaitingIntervals{
    TapWaitingInterval::veryShort, TapWaitingInterval::short_, TapWaitingInterval::standard,
    TapWaitingInterval::long_, TapWaitingInterval::veryLong,
};

inline constexpr std::string_view tapWaitingIntervalStorageKey = "tapWaitingInterval.v1";
inline constexpr TapWaitingInterval defaultTapWaitingInterval = TapWaitingInterval::standard;

constexpr int rawValue(TapWaitingInterval interval) { return static_cast<int>(interval); }
constexpr double seconds(TapWaitingInterval interval) { return rawValue(interval) / 1000.0; }

constexpr std::string_view title(TapWaitingInterval interval)
{
    for (const auto& entry : tapWaitingIntervalTable) {
        if (entry.value == interval)
            return entry.title;
    }
    return {};
}

// Exactly 150, 200, 250, 300 or 400.
constexpr std::optional<TapWaitingInterval> tapWaitingIntervalFromRawValue(long long milliseconds)
{
    for (const auto interval : allTapWaitingIntervals) {
        if (rawValue(interval) == milliseconds)
            return interval;
    }
    return std::nullopt;
}

} // namespace korvanta

#include "ui/tap_waiting_interval_index.h"

#include <algorithm>
#include <cmath>

namespace korvanta::TapWaitingIntervalIndex {

double of(TapWaitingInterval interval)
{
    const auto found = std::find(allTapWaitingIntervals.begin(), allTapWaitingIntervals.end(), interval);
    return found == allTapWaitingIntervals.end() ? 0.0 : double(found - allTapWaitingIntervals.begin());
}

TapWaitingInterval intervalAt(double position)
{
    const double last = double(allTapWaitingIntervals.size() - 1);
    // A position that is not a number picks the first interval, like one below it.
    const double rounded = std::isnan(position) ? 0.0 : std::clamp(std::round(position), 0.0, last);
    return allTapWaitingIntervals[std::size_t(rounded)];
}

} // namespace korvanta::TapWaitingIntervalIndex

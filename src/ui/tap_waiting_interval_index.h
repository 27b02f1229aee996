#pragma once

#include "model/tap_waiting_interval.h"

namespace korvanta {

// The tap waiting interval as a position among the five intervals, so that a
// slider of whole steps can choose among them.
namespace TapWaitingIntervalIndex {

// The interval's position, 0 for an interval not among them.
double of(TapWaitingInterval interval);

// The interval at `position` rounded to the nearest whole number, halves away
// from zero, and held within the first and the last interval.
TapWaitingInterval intervalAt(double position);

} // namespace TapWaitingIntervalIndex

} // namespace korvanta

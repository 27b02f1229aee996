#pragma once

namespace korvanta {

// The side on which the tapping finger of a tip-tap lies, seen from the held finger.
enum class TipTapDirection { left, right };

} // namespace korvanta

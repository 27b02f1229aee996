#pragma once

#include <cstddef>
#include <cstdint>

namespace korvanta {

// One touch of a contact frame as the multitouch callback hands it over: records
// follow each other every 96 bytes, and readers look only at the identifier, the
// state and the normalised position. The other bytes stay zero.
struct TouchRecord {
    std::byte reserved0[16]{};
    std::int32_t identifier = 0;
    std::int32_t state = 0;
    std::byte reserved1[8]{};
    float x = 0.0F; // 0 at the left edge, 1 at the right
    float y = 0.0F; // 0 at the bottom edge, 1 at the top
    std::byte reserved2[56]{};
};

// A finger that landed since the previous frame, and one that was already down.
inline constexpr std::int32_t touchStateLanded = 3;
inline constexpr std::int32_t touchStateTouching = 4;

static_assert(sizeof(TouchRecord) == 96);
static_assert(offsetof(TouchRecord, identifier) == 16);
static_assert(offsetof(TouchRecord, state) == 20);
static_assert(offsetof(TouchRecord, x) == 32);
static_assert(offsetof(TouchRecord, y) == 36);

} // namespace korvanta

#pragma once

#include <cstddef>

namespace korvanta {

// How many times the global operator new has run in this process. Linked
// into an executable of its own, since it replaces the global allocator.
std::size_t allocationCount();

} // namespace korvanta

#pragma once

#include <QHashFunctions>

#include <cstddef>
#include <optional>

namespace korvanta {

// Absent hashes apart from every present value, so that an absent field and
// a present default (an empty list, false) give different hashes.
template <typename T>
size_t hashOptional(const std::optional<T>& value, size_t seed)
{
    return value ? qHashMulti(seed, true, *value) : ::qHash(false, seed);
}

} // namespace korvanta

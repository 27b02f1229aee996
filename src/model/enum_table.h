#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace korvanta {

// One row of a stored enumeration: its stable raw value and its title. Each
// table lists its rows in declaration order, so a value's row is its index.
template <typename E>
struct EnumEntry {
    E value;
    std::string_view rawValue;
    std::string_view title;
};

template <typename E, std::size_t N>
constexpr const EnumEntry<E>& entryOf(const std::array<EnumEntry<E>, N>& table, E value)
{
    return table[static_cast<std::size_t>(value)];
}

// Exactly the raw values, letter case included.
template <typename E, std::size_t N>
constexpr std::optional<E> valueFromRawValue(const std::array<EnumEntry<E>, N>& table, std::string_view rawValue)
{
    for (const auto& entry : table) {
        if (entry.rawValue == rawValue)
            return entry.value;
    }
    return std::nullopt;
}

template <typename E, std::size_t N>
constexpr std::array<E, N> allValues(const std::array<EnumEntry<E>, N>& table)
{
    std::array<E, N> values{};
    for (std::size_t i = 0; i < N; ++i)
        values[i] = table[i].value;
    return values;
}

} // namespace korvanta

#pragma once

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <type_traits>

namespace korvanta {

// A vector with its elements inline and a capacity fixed at compile time, so
// that per-finger state on the frame path never touches the heap. An element
// pushed beyond the capacity is dropped and push_back reports it; each user
// documents why its capacity is never reached in practice.
//
// Only the elements in use exist: the storage beyond them is left as it is,
// never filled, and a copy copies the elements in use alone, so a vector with
// a large capacity costs what its few elements cost.
template <typename T, std::size_t N>
class FixedVector {
    // Nothing ends an element's lifetime but the next value stored over it.
    static_assert(std::is_trivially_destructible_v<T>);

public:
    using value_type = T;
    using iterator = T*;
    using const_iterator = const T*;

    constexpr FixedVector() { }

    // Elements beyond the capacity are dropped, as with push_back.
    constexpr FixedVector(std::initializer_list<T> values)
    {
        for (const T& value : values)
            push_back(value);
    }

    constexpr FixedVector(const FixedVector& other) { copyFrom(other); }

    constexpr FixedVector& operator=(const FixedVector& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }

    static constexpr std::size_t capacity() { return N; }
    constexpr std::size_t size() const { return m_size; }
    constexpr bool empty() const { return m_size == 0; }
    constexpr bool full() const { return m_size == N; }

    constexpr T* data() { return m_elements; }
    constexpr const T* data() const { return m_elements; }
    constexpr iterator begin() { return data(); }
    constexpr iterator end() { return data() + m_size; }
    constexpr const_iterator begin() const { return data(); }
    constexpr const_iterator end() const { return data() + m_size; }

    constexpr T& operator[](std::size_t index) { return m_elements[index]; }
    constexpr const T& operator[](std::size_t index) const { return m_elements[index]; }
    constexpr T& back() { return m_elements[m_size - 1]; }
    constexpr const T& back() const { return m_elements[m_size - 1]; }

    // False, and nothing stored, when the vector is full.
    constexpr bool push_back(const T& value)
    {
        if (full())
            return false;
        std::construct_at(m_elements + m_size, value);
        ++m_size;
        return true;
    }

    constexpr void clear() { m_size = 0; }

    // Removes every element that satisfies `predicate`, keeping the order of the rest.
    template <typename Predicate>
    constexpr void eraseIf(Predicate predicate)
    {
        m_size = static_cast<std::size_t>(std::remove_if(begin(), end(), predicate) - begin());
    }

    constexpr bool operator==(const FixedVector& other) const
    {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    constexpr void copyFrom(const FixedVector& other)
    {
        for (std::size_t index = 0; index < other.m_size; ++index)
            std::construct_at(m_elements + index, other.m_elements[index]);
        m_size = other.m_size;
    }

    // A member of a union is not constructed with it: each element begins its
    // lifetime when it is stored.
    union {
        T m_elements[N];
    };
    std::size_t m_size = 0;
};

} // namespace korvanta

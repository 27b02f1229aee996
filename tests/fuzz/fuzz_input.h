#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <type_traits>

namespace korvanta {

// The fuzzer's bytes read front to back as the values an input is built
// from; once they run out every read gives zero, so any input is usable.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_bytes(data, size) { }

    bool empty() const { return m_bytes.empty(); }
    std::size_t remaining() const { return m_bytes.size(); }

    template <typename T>
        requires std::is_trivially_copyable_v<T>
    T take()
    {
        T value{};
        const std::size_t count = sizeof(T) < m_bytes.size() ? sizeof(T) : m_bytes.size();
        std::memcpy(&value, m_bytes.data(), count);
        m_bytes = m_bytes.subspan(count);
        return value;
    }

    std::span<const std::uint8_t> rest()
    {
        const auto bytes = m_bytes;
        m_bytes = {};
        return bytes;
    }

private:
    std::span<const std::uint8_t> m_bytes;
};

// A broken promise of the code under test: the fuzzer keeps the input that
// shows it.
#define FUZZ_REQUIRE(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: broken: %s\n", __FILE__, __LINE__, #condition);                               \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)

} // namespace korvanta

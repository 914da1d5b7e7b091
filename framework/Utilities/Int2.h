#pragma once
#include "framework/Utilities/Array2D.h"
#include "engine/Math.h"
#include "engine/SerializedField.h"

#include <cstdint>
#include <string>

namespace Ferrokit::Utilities {

// Two 32-bit integers for grid coordinates and sizes.
//
// Arithmetic wraps around on overflow instead of being undefined: every operation is done in
// 64 bits and narrowed back to 32.
struct Int2 {
    int32_t x = 0;
    int32_t y = 0;

    static const Int2 zero;
    static const Int2 right;
    static const Int2 up;
    static const Int2 one;

    constexpr Int2() = default;
    constexpr Int2(int32_t x, int32_t y) : x(x), y(y) {}

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("x", &Int2::x), Engine::MakeField("y", &Int2::y)};
    }

    // (uniform integer in [0, x), uniform integer in [0, y)) from the engine's random source, x drawn first.
    // A component that is 0 or negative yields 0.
    Int2 GetRandom() const;

    constexpr Int2 Abs() const { return {Narrow(x < 0 ? -int64_t{x} : x), Narrow(y < 0 ? -int64_t{y} : y)}; }
    constexpr int32_t GetAmount() const { return Narrow(int64_t{x} * y); }

    // 0 <= x < bounds.x and 0 <= y < bounds.y.
    constexpr bool CheckIfInBounds(Int2 bounds) const { return x >= 0 && x < bounds.x && y >= 0 && y < bounds.y; }
    // True when (x, y) is a valid index of the array: x along dimension 0, y along dimension 1.
    template <class T>
    bool CheckIfInBounds(const Array2D<T>& array) const {
        return CheckIfInBounds(Int2(array.GetLength(0), array.GetLength(1)));
    }

    constexpr Int2 operator-() const { return {Narrow(-int64_t{x}), Narrow(-int64_t{y})}; }

    friend constexpr Int2 operator+(Int2 a, Int2 b) { return {Narrow(int64_t{a.x} + b.x), Narrow(int64_t{a.y} + b.y)}; }
    friend constexpr Int2 operator-(Int2 a, Int2 b) { return {Narrow(int64_t{a.x} - b.x), Narrow(int64_t{a.y} - b.y)}; }
    friend constexpr Int2 operator*(Int2 a, Int2 b) { return {Narrow(int64_t{a.x} * b.x), Narrow(int64_t{a.y} * b.y)}; }
    // Truncates towards zero; a zero divisor component gives 0 in that component rather than trapping.
    friend constexpr Int2 operator/(Int2 a, Int2 b) { return {Divide(a.x, b.x), Divide(a.y, b.y)}; }
    friend constexpr Int2 operator*(Int2 a, int32_t scale) { return {Narrow(int64_t{a.x} * scale), Narrow(int64_t{a.y} * scale)}; }
    friend Engine::Vector2 operator*(Int2 a, Engine::Vector2 v) {
        return {static_cast<float>(a.x) * v.x, static_cast<float>(a.y) * v.y};
    }
    friend constexpr bool operator==(Int2 a, Int2 b) = default;

    operator Engine::Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
    operator Engine::Vector3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    // Rich text for the engine console: x in red, y in green.
    std::string ToString() const;
    // "(x:y)".
    std::string ToStringRaw() const;

private:
    // C++20 defines narrowing to a signed type as modulo 2^32, which is the wrap-around we want.
    static constexpr int32_t Narrow(int64_t value) { return static_cast<int32_t>(value); }
    static constexpr int32_t Divide(int32_t a, int32_t b) { return b == 0 ? 0 : Narrow(int64_t{a} / b); }
};

inline constexpr Int2 Int2::zero{0, 0};
inline constexpr Int2 Int2::right{1, 0};
inline constexpr Int2 Int2::up{0, 1};
inline constexpr Int2 Int2::one{1, 1};

} // namespace Ferrokit::Utilities

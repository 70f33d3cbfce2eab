// A record field with a ceiling: the value behind every get / set / add / sub family of the save
// records. set stores at most the maximum, add is set(get + d), sub never goes below 0.
//
// For unsigned fields the sum saturates instead of wrapping, so a huge amount can never turn a
// full purse into an almost empty one. Fields without a stated maximum use the type's largest value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <type_traits>

template <class T>
class TClampedValue final {
    static_assert(std::is_same_v<T, unsigned> || std::is_same_v<T, float>);

public:
    static constexpr T kNoMaximum = std::numeric_limits<T>::max();

    constexpr TClampedValue() = default;
    constexpr TClampedValue(T initial, T maximum) : mValue(initial), mMaximum(maximum) {}

    constexpr T get() const { return mValue; }
    constexpr T maximum() const { return mMaximum; }
    constexpr void set(T value) { mValue = clamp(value, mMaximum); }
    constexpr void add(T amount) { set(sum(mValue, amount)); }
    constexpr void sub(T amount) { set(difference(mValue, amount)); }

    // For fields whose ceiling is another field (stamina under its maximum, a shelf under the
    // shop's stock limit): the same rules against the ceiling of the moment.
    static constexpr T clamp(T value, T maximum) { return std::min(value, maximum); }
    static constexpr T sum(T value, T amount) {
        if constexpr (std::is_same_v<T, unsigned>) {
            return static_cast<T>(std::min<uint64_t>(uint64_t{value} + amount, kNoMaximum));
        } else {
            return value + amount;
        }
    }
    static constexpr T difference(T value, T amount) { return value - std::min(amount, value); }

private:
    T mValue{};
    T mMaximum = kNoMaximum;
};

// Adding to a stored counter without wrapping: a count from a broken or tampered save may sit at the
// edge of int, and one more reward must not turn it negative.
#pragma once

#include <limits>

// a + b, held at the int range instead of overflowing.
inline int SaturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

// a - b, held at the int range instead of overflowing.
inline int SaturatingSub(int a, int b) {
    int difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) {
        return b < 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return difference;
}

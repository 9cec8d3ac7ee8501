// NumberFormat: the game's fixed-point number texts ("#0", "#0.0", "#0.00", "0") in the invariant culture.
#pragma once

#include <string>
#include <string_view>

// Texts are built digit by digit: "." is the decimal point and there are no group separators, whatever
// the machine's locale. Rounding follows the runtime the game's texts were designed with: the double is
// first taken to 15 significant decimal digits, and those digits are rounded half away from zero, so
// 123.45 with "#0.0" gives "123.5" and 1.005 with "#0.00" gives "1.01" (although the nearest binary
// double lies just below 1.005). A value that rounds to zero is written without a sign.
class NumberFormat {
public:
    // value rounded to `decimals` digits after the point (0 to 15), always with at least
    // `minIntegerDigits` digits before it (leading zeros). NaN gives "NaN", infinities "Infinity" and
    // "-Infinity".
    static std::string Fixed(double value, int decimals, int minIntegerDigits = 1);

    // A pattern of '#' and '0' with an optional point: "#0", "0", "#0.0", "#0.00", "00.0". The '0's
    // before the point give the minimum integer digits, those after it the decimals; '#' only marks an
    // optional digit. Any other pattern is a programmer mistake (assert); it then formats as "#0".
    static std::string Format(double value, std::string_view pattern);
};

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Numbers typed into input fields: an optional sign, digits, and for decimals
// one point. No exponents, separators, "nan" or "inf", so a field's text never
// reads as anything but a plain finite number.
enum class NumberKind { Integer,
                        Decimal };

// Full-width digits, signs and points (what a Chinese keyboard types, "。"
// included) become their ASCII forms; everything else is kept.
std::string normalizeNumberText(std::string_view text);

// Whether the text could still become a number by typing more ("", "-", "3."
// can; "3-", "1.2.", "x" cannot).
bool isNumberPrefix(std::string_view text, NumberKind kind);

// The value of a whole number text (spaces around it are ignored), or nothing:
// "", "-", ".", "1e5", "0x10", "1,5" are not numbers. Integers must fit in
// 32 bits, decimals in a float.
std::optional<double> parseNumber(std::string_view text, NumberKind kind);

}  // namespace engine

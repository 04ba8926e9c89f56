/*
 * Checks and reads the numbers typed into input fields. One hand-written grammar, matches(),
 * serves both the test for text still being typed and the final parse, so the two cannot disagree
 * about which characters are allowed. Neither of them converts full-width characters, so text has
 * to go through normalizeNumberText first for those to count.
 */
#include "platform/ui/numeric_text.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <locale>
#include <sstream>

namespace engine {
namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Grammar check shared by prefix and whole-number tests. complete: at least
// one digit is required.
bool matches(std::string_view s, NumberKind kind, bool complete) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    int digits = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (isDigit(c)) {
            ++digits;
        } else if (c == '.' && kind == NumberKind::Decimal && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return !complete || digits > 0;
}
}  // namespace

std::string normalizeNumberText(std::string_view t) {
    std::string out;
    out.reserve(t.size());
    for (size_t i = 0; i < t.size(); ++i) {
        auto b = [&](size_t k) { return static_cast<unsigned char>(t[i + k]); };
        // U+FF0B..U+FF19: full-width + , - . / 0..9 (EF BC 8B..99).
        if (i + 2 < t.size() && b(0) == 0xEF && b(1) == 0xBC && b(2) >= 0x8B && b(2) <= 0x99) {
            // The two ranges run in the same order, so an offset is enough: full-width 5 ends in
            // 0x95, 0x95 - 0x8B = 10, and '+' (43) + 10 = 53 is '5'.
            out.push_back(static_cast<char>('+' + (b(2) - 0x8B)));
            i += 2;
        } else if (i + 2 < t.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x82) {
            out.push_back('.');  // 。
            i += 2;
        } else {
            out.push_back(t[i]);
        }
    }
    return out;
}

// Spaces are not trimmed here: " 5" fails this test although parseNumber reads it as 5.
bool isNumberPrefix(std::string_view text, NumberKind kind) {
    return matches(text, kind, false);
}

std::optional<double> parseNumber(std::string_view text, NumberKind kind) {
    size_t b = text.find_first_not_of(" \t");
    if (b == std::string_view::npos) return std::nullopt;
    size_t e = text.find_last_not_of(" \t");
    std::string_view s = text.substr(b, e - b + 1);
    // Must come before the stream, which would read 12 from "12x" and leave the rest unnoticed.
    if (!matches(s, kind, true)) return std::nullopt;
    // The classic locale: a user locale with a decimal comma must not change
    // what "1.5" means.
    std::istringstream in{std::string(s)};
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    if (in.fail() || !std::isfinite(v)) return std::nullopt;
    // A double holds every 32-bit integer exactly, so the limits are sharp: 2147483647 passes and
    // 2147483648 does not.
    if (kind == NumberKind::Integer && (v < INT_MIN || v > INT_MAX)) return std::nullopt;
    if (kind == NumberKind::Decimal && std::fabs(v) > FLT_MAX) return std::nullopt;
    return v;
}

}  // namespace engine

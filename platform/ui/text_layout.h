#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0;
};

// Breaks UTF-8 text into lines no wider than maxWidth (0 = no limit) as
// measured by `measure` (width of a run, in the caller's units). "\n" always
// breaks. Latin words break at spaces; CJK text may break between any two
// characters, but closing punctuation ("，。！？、）" ...) never starts a line.
// A word wider than the line is cut between characters.
std::vector<TextLine> breakLines(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& measure);

// Decodes one code point at i (advancing i); invalid bytes read as U+FFFD.
char32_t nextCodePoint(std::string_view s, size_t& i);
// Number of code points.
size_t codePointCount(std::string_view s);

}  // namespace engine

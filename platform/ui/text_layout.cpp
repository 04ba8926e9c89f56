/*
 * Splits UTF-8 text into lines no wider than a limit, where the text allows it. breakLines handles
 * one paragraph at a time: tokenize cuts it into pieces that should stay whole, and these are
 * added to a line while the caller's measure function says they fit. Everything steps through the
 * text with nextCodePoint, so a valid character is never cut in half.
 */
#include "platform/ui/text_layout.h"

namespace engine {

// Decodes the character at i, which must be inside the text, and moves i past it. The lead byte
// tells how many bytes follow: C3 A9 has one, and (3 << 6) | 0x29 = 0xE9. A broken sequence yields
// U+FFFD and moves i by a single byte, so loops always advance and decoding can pick up at the
// next good character.
char32_t nextCodePoint(std::string_view s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i);
    int extra = b < 0x80 ? 0 : (b >> 5) == 0x6 ? 1
                           : (b >> 4) == 0xE   ? 2
                           : (b >> 3) == 0x1E  ? 3
                                               : -1;
    // Also covers a sequence cut off by the end of the text, before any byte past it is read.
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t c = extra == 0 ? b : extra == 1 ? (b & 0x1F)
                              : extra == 2   ? (b & 0x0F)
                                             : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        unsigned char n = byte(i + static_cast<size_t>(k));
        if ((n & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (n & 0x3F);
    }
    i += static_cast<size_t>(extra) + 1;
    return c;
}

size_t codePointCount(std::string_view s) {
    size_t n = 0;
    // Each byte that cannot be decoded counts as one character.
    for (size_t i = 0; i < s.size();) nextCodePoint(s, i), ++n;
    return n;
}

namespace {
// Characters after which (and before which) a line may break without a space.
bool breaksFreely(char32_t c) {
    // Covers CJK ideographs and kana, Hangul syllables and full-width forms.
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x3000 && c <= 0x303F);
}
// Must stay on the line of what precedes it.
bool closing(char32_t c) {
    switch (c) {
        case U'，':
        case U'。':
        case U'！':
        case U'？':
        case U'；':
        case U'：':
        case U'、':
        case U'）':
        case U'」':
        case U'』':
        case U'》':
        case U'】':
        case U'”':
        case U'’':
        case U'…':
        case U',':
        case U'.':
        case U'!':
        case U'?':
        case U';':
        case U':':
        case U')':
            return true;
        default:
            return false;
    }
}

// A piece that breakLines keeps whole unless it is wider than a line by itself.
struct Token {
    std::string text;
    bool space = false;
};

// Words, single CJK characters (with any closing punctuation glued on) and
// runs of spaces.
std::vector<Token> tokenize(std::string_view para) {
    std::vector<Token> out;
    for (size_t i = 0; i < para.size();) {
        size_t start = i;
        char32_t c = nextCodePoint(para, i);
        std::string_view ch = para.substr(start, i - start);
        bool space = c == U' ' || c == U'\t';
        if (space) {
            if (!out.empty() && out.back().space)
                out.back().text += ch;
            else
                out.push_back({std::string(ch), true});
        } else if (closing(c) && !out.empty() && !out.back().space) {
            out.back().text += ch;
        } else if (breaksFreely(c) || out.empty() || out.back().space) {
            out.push_back({std::string(ch), false});
        } else {
            // Latin letters join the word before, unless that ends in a CJK character.
            size_t j = 0;
            // UTF-8 is decoded forwards here, so the last character is found by walking the whole
            // piece.
            char32_t last = 0;
            const std::string& prev = out.back().text;
            while (j < prev.size()) last = nextCodePoint(prev, j);
            if (breaksFreely(last))
                out.push_back({std::string(ch), false});
            else
                out.back().text += ch;
        }
    }
    return out;
}

void trimTrailingSpaces(std::string& s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
}
}  // namespace

// With 10 units per character and a limit of 50, "hello big world" gives three lines: the space
// after "hello" does not fit and ends the line, and "world" does not fit after "big ", whose
// trailing space is trimmed. An empty text gives one empty line, and a final newline adds one.
std::vector<TextLine> breakLines(std::string_view text, float maxWidth, const std::function<float(std::string_view)>& measure) {
    std::vector<TextLine> lines;
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string_view para = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
        // Lets text with CR LF line ends break like text with plain LF.
        if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
        std::string line;
        bool wrapped = false;
        auto push = [&] {
            // Trimmed before measuring, so trailing spaces do not shift centred or right-aligned
            // lines.
            trimTrailingSpaces(line);
            lines.push_back({line, measure(line)});
            line.clear();
        };
        for (const Token& t : tokenize(para)) {
            // Spaces that open a paragraph are kept, because wrapped is still false there.
            if (t.space && line.empty() && wrapped) continue;  // a wrapped line starts with its word
            std::string candidate = line + t.text;
            // A limit of 0 or less turns wrapping off and leaves only the newlines.
            if (maxWidth <= 0 || measure(candidate) <= maxWidth) {
                line = std::move(candidate);
                continue;
            }
            wrapped = true;
            // The space that does not fit is dropped, since the line break takes its place.
            if (t.space) {
                push();
                continue;
            }
            if (!line.empty()) push();
            if (measure(t.text) <= maxWidth) {
                line = t.text;
                continue;
            }
            // A word longer than the line: as many characters as fit per line.
            for (size_t i = 0; i < t.text.size();) {
                size_t start = i;
                nextCodePoint(t.text, i);
                std::string next = line + t.text.substr(start, i - start);
                // A line takes at least one character even if that is wider than the limit, so no
                // empty lines arise here. The last part stays in line, and the next piece may
                // follow it.
                if (!line.empty() && measure(next) > maxWidth) {
                    push();
                    line = t.text.substr(start, i - start);
                } else {
                    line = std::move(next);
                }
            }
        }
        // Runs for an empty paragraph too, which is how blank lines survive.
        push();
        if (nl == std::string_view::npos) break;
        pos = nl + 1;
    }
    return lines;
}

}  // namespace engine

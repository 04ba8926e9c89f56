/*
 * Turns the text of an SVG file into a Picture, or into a message saying why it can't be used.
 * fromSvg drives the helpers: it finds the root element, checks that the document is complete,
 * then reads viewBox, width and height from the root tag and checks that they agree. Beyond tag
 * nesting the drawing itself is not parsed; the text is kept for rasterising later. The helpers
 * work on views into that text, so it is moved into the picture only after the last of them is
 * done.
 */
#include "platform/render/picture.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
namespace {

// Starts at 1, so 0 stays the mark of a Picture that fromSvg did not fill in. Atomic, so loads on
// different threads still get different serials.
std::atomic<uint64_t> g_nextSerial{1};

// Skips the prolog (declaration, comments, doctype) up to the root element.
size_t findRootElement(std::string_view text) {
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = text.substr(pos);
        // Comments are tested before the general "<!" case, which they also match: a comment may
        // hold a '>' of its own and has to be skipped to its "-->".
        if (rest.substr(0, 4) == "<!--") {
            size_t end = text.find("-->", pos + 4);
            if (end == std::string_view::npos) return std::string_view::npos;
            pos = end + 3;
        } else if (rest.substr(0, 2) == "<?" || rest.substr(0, 2) == "<!") {
            size_t end = text.find('>', pos);
            if (end == std::string_view::npos) return std::string_view::npos;
            pos = end + 1;
        } else {
            return pos;
        }
    }
    return std::string_view::npos;
}

// The value of attribute name in the tag text (between "<svg" and ">").
std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
    size_t pos = 0;
    while ((pos = tag.find(name, pos)) != std::string_view::npos) {
        // The name must follow white space, so a search for width passes over stroke-width. White
        // space around the '=' is accepted, and either kind of quote.
        bool startsWord = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
        size_t after = pos + name.size();
        while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
        if (startsWord && after < tag.size() && tag[after] == '=') {
            ++after;
            while (after < tag.size() && std::isspace(static_cast<unsigned char>(tag[after]))) ++after;
            if (after < tag.size() && (tag[after] == '"' || tag[after] == '\'')) {
                char quote = tag[after];
                size_t end = tag.find(quote, after + 1);
                if (end == std::string_view::npos) return std::nullopt;
                return std::string(tag.substr(after + 1, end - after - 1));
            }
        }
        pos = after;
    }
    return std::nullopt;
}

// Numbers separated by whitespace and/or commas; nullopt on anything else.
std::optional<std::vector<float>> numberList(const std::string& s) {
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        while (*p && (std::isspace(static_cast<unsigned char>(*p)) || *p == ',')) ++p;
        if (!*p) break;
        char* end = nullptr;
        float v = std::strtof(p, &end);
        // strtof leaves end at p when no number starts there, and gives infinity on overflow; both
        // refuse the whole list. "0 0 64,64" gives four values, while "10px" reads 10 and then
        // fails at the p. An empty string gives an empty list, so callers must check the count.
        if (end == p || !std::isfinite(v)) return std::nullopt;
        out.push_back(v);
        p = end;
    }
    return out;
}

// A width/height attribute: a plain number or px. Other units would make the
// rasteriser's size depend on a DPI guess.
bool lengthAttribute(const std::string& s, float& out) {
    char* end = nullptr;
    float v = std::strtof(s.c_str(), &end);
    // Zero is refused along with negatives because fromSvg divides by the height and
    // PictureCache::rasterise divides by both sides. out is written only on success.
    if (end == s.c_str() || !std::isfinite(v) || v <= 0) return false;
    std::string_view unit(end);
    while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
    // Only trailing space was trimmed: "64", "64px" and "64px " pass, "64 px" and "50%" do not.
    if (!unit.empty() && unit != "px") return false;
    out = v;
    return true;
}

// Whether the document is whole: every element opened from the root on is
// closed in order, and nothing but comments follows the root. A file cut off
// half-way would otherwise load and draw half a picture. Returns the problem.
std::string wholeDocumentProblem(std::string_view text, size_t root) {
    // Names of the elements open at pos, outermost first. They are views into text, so nothing is
    // copied.
    std::vector<std::string_view> open;
    size_t pos = root;
    auto lineOf = [&](size_t at) { return std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n')); };
    while (pos < text.size()) {
        const size_t lt = text.find('<', pos);
        if (lt == std::string_view::npos) break;
        std::string_view rest = text.substr(lt);
        if (rest.substr(0, 4) == "<!--" || rest.substr(0, 9) == "<![CDATA[") {
            const bool comment = rest[1] == '!' && rest[2] == '-';
            // Searching from lt + 4 starts behind the comment's own opening dashes, so these
            // cannot count as part of its end.
            const size_t end = text.find(comment ? "-->" : "]]>", lt + 4);
            if (end == std::string_view::npos) return std::string(comment ? "a comment" : "a CDATA section") + " opened at line " + lineOf(lt) + " is never closed (is the file cut off?)";
            pos = end + 3;
            continue;
        }
        if (rest.substr(0, 2) == "<?") {
            const size_t end = text.find("?>", lt + 2);
            if (end == std::string_view::npos) return "an instruction opened at line " + lineOf(lt) + " is never closed (is the file cut off?)";
            pos = end + 2;
            continue;
        }
        // The tag's end, skipping '>' inside quoted attribute values.
        size_t gt = lt + 1;
        char quote = 0;
        for (; gt < text.size(); ++gt) {
            // Inside quotes only the same quote ends the value, so an apostrophe within double
            // quotes does not.
            if (quote) {
                if (text[gt] == quote) quote = 0;
            } else if (text[gt] == '"' || text[gt] == '\'') {
                quote = text[gt];
            } else if (text[gt] == '>') {
                break;
            }
        }
        if (gt >= text.size()) return "the tag at line " + lineOf(lt) + " is never closed (is the file cut off?)";
        std::string_view tag = text.substr(lt + 1, gt - lt - 1);
        const bool closing = !tag.empty() && tag[0] == '/';
        const bool selfClosing = !tag.empty() && tag.back() == '/';
        if (closing) tag.remove_prefix(1);
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && !std::isspace(static_cast<unsigned char>(tag[nameEnd])) && tag[nameEnd] != '/') ++nameEnd;
        const std::string_view name = tag.substr(0, nameEnd);
        if (name.empty()) return "a tag without a name at line " + lineOf(lt);
        if (closing) {
            // A closing tag must name the innermost open element. With svg, g and path open, a
            // closing g is reported as closing path.
            if (open.empty() || open.back() != name) return "</" + std::string(name) + "> at line " + lineOf(lt) + (open.empty() ? " closes nothing" : " closes <" + std::string(open.back()) + ">");
            open.pop_back();
            if (open.empty()) {
                pos = gt + 1;
                const std::string_view after = text.substr(pos);
                size_t at = 0;
                // Only comments and white space may follow the root.
                while (at < after.size()) {
                    at = after.find_first_not_of(" \t\r\n", at);
                    if (at == std::string_view::npos) return "";
                    if (after.substr(at, 4) != "<!--") return "text after the closing </svg> at line " + lineOf(pos + at);
                    const size_t end = after.find("-->", at + 4);
                    if (end == std::string_view::npos) return "a comment after </svg> is never closed";
                    at = end + 3;
                }
                return "";
            }
        } else if (!selfClosing) {
            open.push_back(name);
        }
        pos = gt + 1;
    }
    // The text ran out with elements still open; the innermost one is named.
    if (!open.empty()) return "<" + std::string(open.back()) + "> is never closed (is the file cut off?)";
    return "";
}

}  // namespace

std::shared_ptr<Picture> Picture::fromSvg(std::string name, std::string file, std::string text, std::string& error) {
    size_t root = findRootElement(text);
    if (root == std::string::npos || std::string_view(text).substr(root, 4) != "<svg") {
        error = "not an SVG file (no <svg> root element)";
        return nullptr;
    }
    size_t close = text.find('>', root);
    if (close == std::string::npos) {
        error = "the <svg> element is not closed";
        return nullptr;
    }
    // A view into text, without the "<svg" and the '>'. It becomes unusable once text is moved,
    // which is why the moves come last.
    std::string_view tag = std::string_view(text).substr(root + 4, close - root - 4);
    if (std::string problem = wholeDocumentProblem(text, root); !problem.empty()) {
        error = "not a whole SVG document: " + problem;
        return nullptr;
    }

    auto viewBoxText = attribute(tag, "viewBox");
    if (!viewBoxText) {
        error = "the <svg> element has no viewBox (it places the pivot and sets the size)";
        return nullptr;
    }
    auto numbers = numberList(*viewBoxText);
    if (!numbers || numbers->size() != 4) {
        error = "viewBox \"" + *viewBoxText + "\" is not four numbers (min-x min-y width height)";
        return nullptr;
    }
    auto pic = std::make_shared<Picture>();
    pic->viewBox = {(*numbers)[0], (*numbers)[1], (*numbers)[2], (*numbers)[3]};
    // Both sides are divisors later: in the aspect check below and in
    // RenderContext::drawPictureRect.
    if (pic->viewBox.w <= 0 || pic->viewBox.h <= 0) {
        error = "viewBox \"" + *viewBoxText + "\" needs a positive width and height";
        return nullptr;
    }
    pic->documentSize = {pic->viewBox.w, pic->viewBox.h};
    // Each side replaces the viewBox's on its own. With viewBox 0 0 64 64, width 128 alone gives
    // 128 x 64 and is refused by the aspect check.
    if (auto w = attribute(tag, "width")) {
        if (!lengthAttribute(*w, pic->documentSize.x)) {
            error = "width \"" + *w + "\" must be a positive number of px (or left out)";
            return nullptr;
        }
    }
    if (auto h = attribute(tag, "height")) {
        if (!lengthAttribute(*h, pic->documentSize.y)) {
            error = "height \"" + *h + "\" must be a positive number of px (or left out)";
            return nullptr;
        }
    }
    // The rasteriser fits the viewBox into the document keeping its aspect;
    // a different aspect would shift the pivot off the origin.
    float docAspect = pic->documentSize.x / pic->documentSize.y, boxAspect = pic->viewBox.w / pic->viewBox.h;
    // The tolerance is 1 % of the viewBox's aspect, for rounded sizes: a square viewBox accepts
    // 200 x 199 (1.005) but not 100 x 98 (1.020).
    if (std::abs(docAspect - boxAspect) > 0.01f * boxAspect) {
        error = "width and height do not have the viewBox's aspect ratio (leave them out)";
        return nullptr;
    }
    pic->name = std::move(name);
    pic->file = std::move(file);
    pic->svg = std::move(text);
    // Taken last, so a refused file uses up no serial.
    pic->serial = g_nextSerial.fetch_add(1);
    return pic;
}

}  // namespace engine

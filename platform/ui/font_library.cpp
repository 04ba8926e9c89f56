/*
 * Loads one font file into memory and opens it at the sizes asked for, for drawing and measuring.
 * available() comes first: it starts SDL_ttf, finds and reads the file, opens a trial size and
 * remembers the outcome. font() returns null until the bytes are loaded and does not load them
 * itself, which is why measure() and lineHeight() call available() before it. Open fonts keep
 * reading from the byte buffer, so they must be closed before it changes.
 */
#include "platform/ui/font_library.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "platform/core/log.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#define GREENHOLD_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define GREENHOLD_LSAN 1
#endif
#endif

namespace engine {
namespace {
// fontconfig 2.14 loses a few bytes parsing its configuration, once per
// process; the sanitizer build should not fail on a library's leak.
struct LeakCheckPause {
#ifdef GREENHOLD_LSAN
    // Leaks made while the object lives are ignored, so its scope should hold no more than the
    // fontconfig work.
    LeakCheckPause() {
        __lsan_disable();
    }
    ~LeakCheckPause() {
        __lsan_enable();
    }
#else
    ~LeakCheckPause() {}
#endif
};

// Sizes kept open at once; a resize that changes every size drops the old ones.
constexpr size_t kMaxOpenFonts = 32;
constexpr int kMaxPixelSize = 1024;

// "path#3" -> ("path", 3); a '#' not followed by digits is part of the path.
std::pair<std::string, int> splitIndex(const std::string& setting) {
    // Searched from the end, so an earlier '#' stays in the path. At most four digits count as an
    // index: "a#12" gives ("a", 12), while "a#12345" is a path as a whole, with face 0.
    size_t hash = setting.rfind('#');
    if (hash == std::string::npos || hash + 1 == setting.size()) return {setting, 0};
    for (size_t i = hash + 1; i < setting.size(); ++i)
        if (setting[i] < '0' || setting[i] > '9' || i - hash > 4) return {setting, 0};
    return {setting.substr(0, hash), std::atoi(setting.c_str() + hash + 1)};
}
}  // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::~FontLibrary() {
    closeAll();
}

void FontLibrary::closeAll() {
    // TTF may already be shut down at exit; then its fonts are gone with it.
    if (TTF_WasInit())
        for (auto& [key, e] : fonts_) TTF_CloseFont(e.font);
    fonts_.clear();
}

// Goes back to the untried state, so the next available() loads again. The fonts are closed before
// their bytes are freed. An empty path brings back the search in locate().
void FontLibrary::setFontFile(std::string path, int faceIndex) {
    closeAll();
    data_.clear();
    path_ = std::move(path);
    index_ = faceIndex;
    tried_ = false;
    ok_ = false;
    problem_.clear();
}

// A path already set wins, then the environment variable, then the packed font or fontconfig.
// Failure leaves the reason in problem_ for available() to log.
bool FontLibrary::locate() {
    if (!path_.empty()) return true;
    if (const char* env = std::getenv("GREENHOLD_FONT"); env && *env) {
        auto [p, i] = splitIndex(env);
        path_ = p;
        index_ = i;
        return true;
    }
#ifdef __EMSCRIPTEN__
    // The browser build packs its one font with the data; there is no fontconfig.
    path_ = GREENHOLD_WEB_FONT_PATH;
    index_ = 0;
    return true;
#else
    LeakCheckPause pause;
    if (!FcInit()) {
        problem_ = "fontconfig could not be initialised";
        return false;
    }
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("sans-serif:lang=zh-cn"));
    // Both substitutions have to run before FcFontMatch(), which expects a completed pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) {
        problem_ = "fontconfig found no font for sans-serif:lang=zh-cn (install fonts-wqy-microhei)";
        return false;
    }
    FcChar8* file = nullptr;
    int index = 0;
    // The string belongs to the match, so it is copied into path_ before the match is destroyed.
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) path_ = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) index_ = index;
    // The best match may still lack Chinese on a system without a CJK font.
    FcCharSet* chars = nullptr;
    if (FcPatternGetCharSet(match, FC_CHARSET, 0, &chars) == FcResultMatch && chars && !FcCharSetHasChar(chars, 0x4E2D))
        log::warning("font " + path_ + " has no Chinese characters; install fonts-wqy-microhei or set GREENHOLD_FONT");
    FcPatternDestroy(match);
    if (path_.empty()) {
        problem_ = "fontconfig's match for sans-serif:lang=zh-cn has no file";
        return false;
    }
    return true;
#endif
}

bool FontLibrary::available() {
    if (tried_) return ok_;
    // Set before the work, so a failure is logged once and not retried on every text drawn.
    tried_ = true;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        problem_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
    } else if (locate()) {
        std::ifstream in(path_, std::ios::binary | std::ios::ate);
        // The stream was opened at its end, so the position is the file size. A failed open gives
        // -1 and an empty file 0; both leave data_ empty.
        std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
        if (size > 0) {
            data_.resize(static_cast<size_t>(size));
            in.seekg(0);
            if (!in.read(reinterpret_cast<char*>(data_.data()), size)) data_.clear();
        }
        if (data_.empty()) {
            problem_ = "cannot read font file " + path_;
        } else {
            // Opening one size proves the file and the face index.
            ok_ = !data_.empty();
            if (ok_ && !font(16)) {
                ok_ = false;
                problem_ = "cannot open face " + std::to_string(index_) + " of " + path_ + ": " + TTF_GetError();
            }
        }
    }
    if (!ok_) {
        log::error("text: " + problem_ + "; text will not be shown");
        data_.clear();
    }
    return ok_;
}

TTF_Font* FontLibrary::font(int pixelSize, int outline) {
    if (data_.empty() || !TTF_WasInit()) return nullptr;
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    outline = std::clamp(outline, 0, pixelSize);
    auto key = std::make_pair(pixelSize, outline);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) {
        it->second.lastUse = ++uses_;
        return it->second.font;
    }
    // At 32 open fonts the one unused for longest is closed. It may be one handed out earlier, so
    // a returned pointer should not be kept across later calls.
    if (fonts_.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        TTF_CloseFont(oldest->second.font);
        fonts_.erase(oldest);
    }
    SDL_RWops* rw = SDL_RWFromConstMem(data_.data(), static_cast<int>(data_.size()));
    // The 1 gives the stream to SDL_ttf, which closes it even when opening fails; the bytes stay
    // in data_.
    TTF_Font* f = rw ? TTF_OpenFontIndexRW(rw, 1, pixelSize, index_) : nullptr;
    if (!f) return nullptr;
    if (outline > 0) TTF_SetFontOutline(f, outline);
    fonts_[key] = {f, ++uses_};
    return f;
}

float FontLibrary::measure(std::string_view utf8, int pixelSize) {
    if (utf8.empty() || !available()) return 0;
    TTF_Font* f = font(pixelSize);
    if (!f) return 0;
    int w = 0, h = 0;
    // A string_view need not end in a zero byte, which SDL_ttf relies on.
    std::string s(utf8);
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

float FontLibrary::lineHeight(int pixelSize) {
    if (!available()) return 0;
    TTF_Font* f = font(pixelSize);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : 0;
}

}  // namespace engine

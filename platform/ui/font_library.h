#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game's one font, opened at whatever pixel sizes text is drawn at.
// SDL2_ttf has no fallback between fonts, so a single face must cover Chinese
// and Latin: fontconfig is asked for "sans-serif:lang=zh-cn" (Debian's
// fonts-wqy-microhei is such a face, inside a collection, so the face index
// matters). GREENHOLD_FONT=/path/font.ttc (optionally "#index") overrides it.
// The file is read into memory once; each size opens a font over that memory.
class FontLibrary {
public:
    static FontLibrary& shared();

    FontLibrary() = default;
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Uses this file instead of asking fontconfig (before or after first use).
    void setFontFile(std::string path, int faceIndex = 0);
    // Finds and reads the font on first use; false (with one diagnostic) if
    // there is none. Text then measures as empty and draws nothing.
    bool available();
    const std::string& fontPath() const { return path_; }
    int faceIndex() const { return index_; }
    const std::string& problem() const { return problem_; }

    // The face at a pixel size (em size), with an outline of `outline` pixels;
    // null when unavailable. Owned by the library.
    TTF_Font* font(int pixelSize, int outline = 0);
    // Width in pixels of a run of UTF-8 text at a pixel size.
    float measure(std::string_view utf8, int pixelSize);
    // Distance between baselines at a pixel size.
    float lineHeight(int pixelSize);

private:
    bool locate();
    void closeAll();

    bool tried_ = false;
    bool ok_ = false;
    std::string path_;
    int index_ = 0;
    std::string problem_;
    std::vector<unsigned char> data_;
    struct Entry {
        TTF_Font* font = nullptr;
        uint64_t lastUse = 0;
    };
    std::map<std::pair<int, int>, Entry> fonts_;
    uint64_t uses_ = 0;
};

}  // namespace engine

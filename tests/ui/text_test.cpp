/*
 * Tests how text is split into lines and how a real font measures it. The breaking test gives
 * breakLines a fixed measure of 10 units a character, so the expected breaks follow from counting
 * and need no font. The font tests go through FontLibrary: one uses the shared library and skips
 * when no face is found, the other gives bad files to its own instances.
 */
#include <gtest/gtest.h>

#include "platform/ui/font_library.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "tests/data/temp_dir.h"

using engine::breakLines;
using engine::TextLine;

namespace {

// Every character 10 units wide, whatever its script.
float tenEach(std::string_view s) {
    return 10.0f * static_cast<float>(engine::codePointCount(s));
}

std::vector<std::string> texts(const std::vector<TextLine>& lines) {
    std::vector<std::string> out;
    for (auto& l : lines) out.push_back(l.text);
    return out;
}

TEST(LineBreaking, WrapsWordsAndCjkWithinTheWidth) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    // A line may fill the width exactly: "Hit 伤害" is 6 characters, 60 of 60. The space at a break
    // is dropped, width 0 breaks only at newlines, and empty text still gives one empty line.
    const Case cases[] = {
        {"pea shooter fires peas", 120, {"pea shooter", "fires peas"}},
        {"豌豆射手发射豌豆", 50, {"豌豆射手发", "射豌豆"}},
        // Closing punctuation stays with the character before it.
        {"生命值，攻击力", 30, {"生命", "值，攻", "击力"}},
        {"一行\n两行", 0, {"一行", "两行"}},
        {"", 100, {""}},
        // A word longer than the line is cut between characters.
        {"abcdefgh", 30, {"abc", "def", "gh"}},
        {"Hit 伤害 x2", 60, {"Hit 伤害", "x2"}},
    };
    for (const Case& c : cases) EXPECT_EQ(texts(breakLines(c.text, c.width, tenEach)), c.lines) << c.text;
    // The space counts towards the width: 5 characters at 10 make 50.
    auto lines = breakLines("ab cd", 0, tenEach);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FLOAT_EQ(lines[0].width, 50);
}

TEST(RealFont, MeasuresChineseAndLatinWithOneFace) {
    engine::FontLibrary& fonts = engine::FontLibrary::shared();
    if (!fonts.available()) GTEST_SKIP() << "no font found (" << fonts.problem() << "); install fonts-wqy-microhei";
    float zh = fonts.measure("豌豆射手", 24);
    float en = fonts.measure("Peashooter", 24);
    EXPECT_GT(zh, 24 * 3);  // four ideographs, about one em each
    EXPECT_GT(en, 24 * 3);
    EXPECT_NEAR(fonts.measure("豌豆射手", 48), 2 * zh, 4);  // sizes scale, not stretch
    EXPECT_GT(fonts.lineHeight(24), 24);

    engine::Text t;
    t.fontSize = 24;
    t.text = "向日葵 Sunflower";
    engine::Vec2 one = t.preferredSize();
    // Sixty percent of the one-line width forces a wrap, so the height has to grow.
    engine::Vec2 wrapped = t.preferredSize(one.x * 0.6f);
    EXPECT_LT(wrapped.x, one.x);
    EXPECT_GT(wrapped.y, one.y * 1.5f);
}

TEST(RealFont, AMissingOrDamagedFontFileIsNamedAndShowsNoText) {
    engine::FontLibrary missing;
    missing.setFontFile("/nonexistent/font.ttc");
    EXPECT_FALSE(missing.available());
    EXPECT_NE(missing.problem().find("/nonexistent/font.ttc"), std::string::npos);
    EXPECT_EQ(missing.measure("豌豆", 24), 0);
    EXPECT_EQ(missing.font(24), nullptr);

    // A file that is no font, or a face the collection does not have.
    test::TempDir dir;
    // The file exists this time, so the failure comes from opening it as a face.
    dir.write("font.ttc", "not a font at all");
    engine::FontLibrary notAFont;
    notAFont.setFontFile(dir.file("font.ttc"));
    EXPECT_FALSE(notAFont.available());
    EXPECT_NE(notAFont.problem().find("cannot open face"), std::string::npos) << notAFont.problem();
}

}  // namespace

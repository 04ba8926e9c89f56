/*
 * Checks how pictures and sprite sheets are read and what is reported when they cannot be. The
 * first test hands SVG text straight to Picture::fromSvg; the others write files into a temporary
 * directory and load it through the data index, which needs the render resource kinds registered
 * first. Failures are matched by parts of their messages, so the wording is part of what is
 * tested.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/data/data_index.h"
#include "platform/render/picture.h"
#include "platform/render/register.h"
#include "platform/render/sprite_sheet.h"
#include "tests/data/temp_dir.h"
#include "tests/render/render_fixtures.h"

namespace {

struct SvgCase {
    const char* what;
    std::string text;
    // Only a part of the message, enough to tell which check refused the text.
    const char* errorPart;  // null: accepted
};

TEST(Picture, ViewBoxDecidesWhetherAPictureCanBePlaced) {
    const std::string rect = "<rect width=\"10\" height=\"10\"/>";
    // The accepted cases share one viewBox, -60 -110 120 130, so the loop can check them all
    // against the same numbers. A new accepted case has to use it too.
    const SvgCase cases[] = {
        {"plain", test::svg("-60 -110 120 130", rect), nullptr},
        {"commas and comments", "<!-- a: b > c -->\n<svg viewBox='-60,-110, 120,130' xmlns=\"http://www.w3.org/2000/svg\">" + rect + "</svg>", nullptr},
        {"px size of the same aspect", "<svg width=\"240px\" height=\"260\" viewBox=\"-60 -110 120 130\">" + rect + "</svg>", nullptr},
        {"no viewBox", "<svg width=\"100\" height=\"100\">" + rect + "</svg>", "no viewBox"},
        {"stroke-width is not width", "<svg stroke-width=\"3\" viewBox=\"0 0 10 10\" width=\"5mm\"></svg>", "width \"5mm\""},
        {"three numbers", test::svg("0 0 10", rect), "not four numbers"},
        {"text in it", test::svg("0 0 ten 10", rect), "not four numbers"},
        {"zero width", test::svg("0 0 0 10", rect), "positive width"},
        {"other aspect", "<svg width=\"100\" height=\"10\" viewBox=\"0 0 10 10\"></svg>", "aspect"},
        {"percent size", "<svg width=\"100%\" viewBox=\"0 0 10 10\"></svg>", "width \"100%\""},
        {"not svg", "<html><body/></html>", "not an SVG"},
        {"empty", "", "not an SVG"},
    };
    for (const SvgCase& c : cases) {
        std::string error;
        auto p = engine::Picture::fromSvg("p", "p.svg", c.text, error);
        if (!c.errorPart) {
            ASSERT_TRUE(p) << c.what << ": " << error;
            EXPECT_FLOAT_EQ(p->viewBox.x, -60) << c.what;
            EXPECT_FLOAT_EQ(p->viewBox.h, 130) << c.what;
            // 100 viewBox units make one world unit, so a width of 120 is 1.2. The lowest edge is
            // at -110 + 130 = 20 in SVG's downward y, which becomes -0.2.
            EXPECT_FLOAT_EQ(p->worldSize().x, 1.2f) << c.what;
            EXPECT_FLOAT_EQ(p->worldMin().y, -0.2f) << c.what;  // y flips: the lowest point is 20 units below the pivot
        } else {
            EXPECT_FALSE(p) << c.what;
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.what << ": " << error;
        }
    }
}

class RenderDataTest : public ::testing::Test {
protected:
    // Runs once, before the suite's first test, so the kinds are known by the time any test loads.
    static void SetUpTestSuite() { engine::registerRenderResourceKinds(); }
    bool load() { return index.load(dir.path(), errors); }
    std::string allErrors() const {
        std::string s;
        for (const auto& e : errors.all()) s += e.toString() + "\n";
        return s;
    }
    test::TempDir dir;
    engine::DataIndex index;
    engine::DataErrors errors;
};

TEST_F(RenderDataTest, PicturesAndSheetsLoadByName) {
    dir.write("pictures/ui/marker_ok.svg", test::svg("-50 -50 100 100", ""));
    dir.write("pictures/marker_no.svg", test::svg("-50 -50 100 100", ""));
    dir.write("spritesheets/dialog.json", R"({"name": "UI_对话框", "sprites": ["marker_ok", "marker_no"]})");
    ASSERT_TRUE(load()) << allErrors();
    // A sheet goes by the "name" in its JSON, not by its file name, while a picture goes by its
    // file name without folder or extension.
    const auto* sheet = index.find<engine::SpriteSheet>("UI_对话框");
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->count(), 2);
    // The sheet points at the index's own picture, in the order listed; positions outside 0..1
    // give null.
    EXPECT_EQ(sheet->sprite(1), index.find<engine::Picture>("marker_no"));
    EXPECT_EQ(sheet->sprite(2), nullptr);
    EXPECT_EQ(sheet->sprite(-1), nullptr);
    EXPECT_EQ(index.find<engine::Picture>("marker_ok")->file, "pictures/ui/marker_ok.svg");
}

TEST_F(RenderDataTest, BadFilesAreNamedInTheErrors) {
    dir.write("pictures/good.svg", test::svg("0 0 10 10", ""));
    dir.write("pictures/zombie_head.svg", "<svg width=\"10\" height=\"10\"><circle r=\"5\"/></svg>");
    dir.write("spritesheets/slots.json", R"({"name": "UI_卡槽", "sprites": ["good", "gone"]})");
    // "good" does exist as a picture, so this fails for being a string where a list is expected.
    dir.write("spritesheets/broken.json", R"({"name": "UI_坏", "sprites": "good"})");
    EXPECT_FALSE(load());
    std::string all = allErrors();
    EXPECT_NE(all.find("pictures/zombie_head.svg: the <svg> element has no viewBox"), std::string::npos) << all;
    // Sprites are counted from 0, so "gone" is sprite 1.
    EXPECT_NE(all.find("spritesheets/slots.json: field 'sprites': sprite 1: no picture named 'gone'"), std::string::npos) << all;
    EXPECT_NE(all.find("spritesheets/broken.json: field 'sprites'"), std::string::npos) << all;
    // One error for each bad file. The load as a whole fails, yet the good picture can still be
    // found.
    EXPECT_EQ(errors.all().size(), 3u) << all;
    EXPECT_TRUE(index.find<engine::Picture>("good"));
    EXPECT_FALSE(index.find<engine::Picture>("zombie_head"));
}

}  // namespace

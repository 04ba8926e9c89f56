/*
 * Checks number parsing on its own, then input fields driven by taps, typed text and keys as a
 * player would use them. A tap gives a field the focus, typed text goes to the focused field, and
 * Enter or a press elsewhere ends the edit. A finished edit fires onEndEdit, which the fixture
 * binds to a Recorder, so the recorded strings show what was committed and how often. Numeric
 * fields filter while typing and judge the whole text when the edit ends.
 */
#include <cmath>

#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/text.h"
#include "tests/ui/ui_fixture.h"

using engine::InputField;
using engine::NumberKind;
using engine::UiKey;

namespace {

struct NumberCase {
    const char* text;
    NumberKind kind;
    bool valid;
    // Compared when `valid` is true; otherwise a filler.
    double value;
};

TEST(NumberText, OnlyPlainFiniteNumbersParse) {
    // 2147483648 is one more than a 32-bit int holds. The long run of nines is plain digits and
    // would fit a double, but it is beyond float's limit of about 3.4e38 and is refused too.
    const NumberCase cases[] = {
        {"270", NumberKind::Integer, true, 270},
        {"-15", NumberKind::Integer, true, -15},
        {"+3", NumberKind::Integer, true, 3},
        {" 42 ", NumberKind::Integer, true, 42},
        {"1.5", NumberKind::Integer, false, 0},
        {"2147483648", NumberKind::Integer, false, 0},
        {"1.5", NumberKind::Decimal, true, 1.5},
        {"-.25", NumberKind::Decimal, true, -0.25},
        {"3.", NumberKind::Decimal, true, 3},
        {"", NumberKind::Decimal, false, 0},
        {"-", NumberKind::Decimal, false, 0},
        {".", NumberKind::Decimal, false, 0},
        {"nan", NumberKind::Decimal, false, 0},
        {"inf", NumberKind::Decimal, false, 0},
        {"1e5", NumberKind::Decimal, false, 0},
        {"0x10", NumberKind::Decimal, false, 0},
        {"1,5", NumberKind::Decimal, false, 0},
        {"1.2.3", NumberKind::Decimal, false, 0},
        {"1e39", NumberKind::Decimal, false, 0},
        {"99999999999999999999999999999999999999999", NumberKind::Decimal, false, 0},
    };
    for (const NumberCase& c : cases) {
        auto v = engine::parseNumber(c.text, c.kind);
        EXPECT_EQ(v.has_value(), c.valid) << '"' << c.text << '"';
        // A wrong has_value() is already reported above; this guard keeps an empty result from
        // being dereferenced.
        if (v && c.valid) {
            EXPECT_DOUBLE_EQ(*v, c.value) << c.text;
        }
    }
    EXPECT_EQ(engine::normalizeNumberText("－１２．５"), "-12.5");
    // The ideographic full stop counts as a decimal point as well.
    EXPECT_EQ(engine::normalizeNumberText("３。５"), "3.5");
}

class InputFields : public test::UiTest {
protected:
    // The base fixture is constructed first, so canvasObject is ready for this initialiser.
    test::Recorder* recorder = canvasObject->addComponent<test::Recorder>();
    // Both pointers follow the latest field() call; a second call replaces them.
    engine::Text* shown = nullptr;
    engine::Text* hint = nullptr;

    // Builds a box covering x 100..400, y 100..164 with a text and a hint inside, so a tap at
    // (200, 130) lands on it and (900, 600) misses.
    InputField* field(InputField::ContentType type, const std::string& text = "") {
        auto* box = make<engine::Image>("生命值", nullptr, [](engine::Widget& w) { place(w, 100, 100, 300, 64); });
        shown = make<engine::Text>("文字", &box->gameObject());
        hint = make<engine::Text>("提示", &box->gameObject(), [](engine::Text& t) { t.text = "生命值"; });
        // Stays open until the return, so what is assigned below counts as the field's starting
        // data. The last test relies on this: its "十" is set here, yet the field comes back empty
        // and flagged.
        engine::Scene::ConstructionScope scope(scene);
        auto* f = box->gameObject().addComponent<InputField>();
        f->contentType = type;
        f->text = text;
        f->textComponent = engine::Ref<engine::Text>(shown);
        f->placeholder = engine::Ref<engine::Text>(hint);
        engine::EventBinding b;
        b.target = engine::ObjectRef(canvasObject);
        b.method = engine::MethodId("onText");
        // No arg is set, so onText receives the text that was committed.
        f->onEndEdit.push_back(b);
        return f;
    }
};

TEST_F(InputFields, TypingIntoAFocusedFieldAndEndingWithEnter) {
    InputField* f = field(InputField::ContentType::Standard);
    EXPECT_TRUE(hint->gameObject().activeSelf());
    ui.handleTextInput("ignored");  // nothing has the focus yet
    tap(200, 130);
    ASSERT_EQ(ui.focused(), f);
    EXPECT_TRUE(ui.wantsTextInput());
    // The focus alone hides the hint; the text is still empty here.
    EXPECT_FALSE(hint->gameObject().activeSelf());
    ui.handleTextInput("豌豆");
    ui.handleTextInput("射手x");
    EXPECT_TRUE(ui.handleKey(UiKey::Backspace));  // one character, not one byte
    EXPECT_EQ(f->text, "豌豆射手");
    // The caret is added to the displayed text and is not part of f->text.
    EXPECT_EQ(shown->text, "豌豆射手|");
    EXPECT_TRUE(ui.handleKey(UiKey::Enter));
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(shown->text, "豌豆射手");
    EXPECT_EQ(recorder->got, (std::vector<std::string>{"text:豌豆射手"}));
    EXPECT_FALSE(ui.handleKey(UiKey::Escape));  // no focus: Escape is the game's
}

TEST_F(InputFields, EscapeRestoresAndAPressElsewhereCommits) {
    InputField* f = field(InputField::ContentType::Standard, "旧");
    tap(200, 130);
    ui.handleTextInput("新");
    EXPECT_TRUE(ui.handleKey(UiKey::Escape));
    // Escape brings back the text from before the edit and fires nothing.
    EXPECT_EQ(f->text, "旧");
    EXPECT_TRUE(recorder->got.empty());

    tap(200, 130);
    ui.handleTextInput("的");
    // The press alone ends the edit, without waiting for a release.
    press(900, 600);  // on the board
    EXPECT_EQ(ui.focused(), nullptr);
    EXPECT_EQ(recorder->got, (std::vector<std::string>{"text:旧的"}));
}

TEST_F(InputFields, NumericModeRefusesWhatIsNotANumber) {
    InputField* f = field(InputField::ContentType::Decimal, "270");
    tap(200, 130);
    ui.handleTextInput("abc.5.");  // letters and a second point are dropped
    // What is left of the input is ".5", appended to "270".
    EXPECT_EQ(f->text, "270.5");
    // "270.5" has five characters, so this empties the field.
    for (int i = 0; i < 5; ++i) ui.handleKey(UiKey::Backspace);
    ui.handleTextInput("－");  // a full-width minus, as a Chinese keyboard types it
    EXPECT_EQ(f->text, "-");
    ui.handleKey(UiKey::Enter);

    // A lone sign is no number: refused, back to the last number, flagged.
    EXPECT_EQ(f->text, "270");
    EXPECT_TRUE(f->invalid());
    EXPECT_EQ(shown->color, f->invalidColor);
    EXPECT_TRUE(recorder->got.empty());
    // Asserted because the next line dereferences the optional.
    ASSERT_TRUE(f->number());
    EXPECT_DOUBLE_EQ(*f->number(), 270);

    // Code gets the same treatment: "NaN" never becomes the text.
    EXPECT_FALSE(f->setText("NaN"));
    EXPECT_EQ(f->text, "270");
    EXPECT_TRUE(f->setText(""));  // empty means "no value"
    EXPECT_FALSE(f->invalid());
    EXPECT_NE(shown->color, f->invalidColor);
    EXPECT_FALSE(f->number());

    // The next good edit commits and clears the flag.
    f->setText("1");
    tap(200, 130);
    ui.handleTextInput("２");
    ui.handleKey(UiKey::Enter);
    // A single entry: neither the refused edit nor the setText calls fired the event.
    EXPECT_EQ(recorder->got, (std::vector<std::string>{"text:12"}));
    EXPECT_DOUBLE_EQ(*f->number(), 12);
}

TEST_F(InputFields, IntegerModeAndCharacterLimit) {
    InputField* f = field(InputField::ContentType::Integer);
    f->characterLimit = 4;
    tap(200, 130);
    ui.handleTextInput("-12.5");
    // The point is dropped first, then the sign counts towards the limit: "-125" is exactly 4, so
    // the "9" below finds no room.
    EXPECT_EQ(f->text, "-125");
    ui.handleTextInput("9");
    EXPECT_EQ(f->text, "-125");
    ui.handleKey(UiKey::Enter);
    EXPECT_EQ(recorder->got, (std::vector<std::string>{"text:-125"}));

    // Data that holds no number starts the field empty and flagged.
    InputField* bad = field(InputField::ContentType::Integer, "十");
    EXPECT_EQ(bad->text, "");
    EXPECT_TRUE(bad->invalid());
}

}  // namespace

/*
 * Runs the editing of a text box: beginEdit() opens an edit, insertText() and backspace() change
 * it, endEdit() keeps or undoes it. `text` holds the bare value, and show() derives from it what
 * the text and placeholder widgets display. changed() refreshes them before it fires
 * onValueChanged, so listeners find the display up to date.
 */
#include "platform/ui/input_field.h"

#include "platform/core/field_codec.h"
#include "platform/core/game_object.h"
#include "platform/ui/event_binding_codec.h"
#include "platform/ui/numeric_text.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace engine {

void InputField::describe(ClassBuilder<InputField>& c) {
    c.field("text", &InputField::text);
    c.field("contentType", &InputField::contentType);
    c.field("characterLimit", &InputField::characterLimit);
    c.field("textComponent", &InputField::textComponent);
    c.field("placeholder", &InputField::placeholder);
    c.field("invalidColor", &InputField::invalidColor);
    c.field("onValueChanged", &InputField::onValueChanged);
    c.field("onEndEdit", &InputField::onEndEdit);
}

namespace {
NumberKind kindOf(InputField::ContentType t) {
    return t == InputField::ContentType::Integer ? NumberKind::Integer : NumberKind::Decimal;
}
}  // namespace

void InputField::awake() {
    // A numeric field whose data holds no number starts empty, flagged.
    if (numeric() && !text.empty() && !parseNumber(text, kindOf(contentType))) {
        text.clear();
        invalid_ = true;
    }
    show();
}

// Refreshing on each update also shows values written straight to the public fields.
void InputField::update() {
    show();
}

std::optional<double> InputField::number() const {
    if (!numeric() || text.empty()) return std::nullopt;
    return parseNumber(text, kindOf(contentType));
}

bool InputField::setText(const std::string& t, bool notify) {
    std::string next = numeric() ? normalizeNumberText(t) : t;
    if (numeric() && !next.empty() && !parseNumber(next, kindOf(contentType))) {
        setInvalid(true);
        return false;
    }
    setInvalid(false);
    // During an edit the new value becomes the one to return to, so Escape does not undo what code
    // set.
    if (editing_) editStart_ = next;
    if (next == text) return true;
    text = std::move(next);
    changed(notify);
    return true;
}

void InputField::setInvalid(bool invalid) {
    invalid_ = invalid;
    show();
}

bool InputField::accepts(char32_t c) const {
    return c >= 0x20 && c != 0x7F;
}

// Characters are tried one by one and raise one event together. With a limit of 3 and "ab"
// present, typing "cde" gives "abc". A character that cannot continue a number is skipped, and
// later ones are still tried.
void InputField::insertText(const std::string& typed) {
    if (!editing_ || !acceptsPointer()) return;
    std::string in = numeric() ? normalizeNumberText(typed) : typed;
    std::string next = text;
    size_t count = codePointCount(next);
    for (size_t i = 0; i < in.size();) {
        size_t start = i;
        char32_t c = nextCodePoint(in, i);
        if (!accepts(c)) continue;
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        std::string candidate = next + in.substr(start, i - start);
        if (numeric() && !isNumberPrefix(candidate, kindOf(contentType))) continue;
        next = std::move(candidate);
        ++count;
    }
    if (next == text) return;
    text = std::move(next);
    changed(true);
}

void InputField::backspace() {
    if (!editing_ || text.empty()) return;
    // Steps back over UTF-8 continuation bytes to the start of the character: in a four-byte "a中",
    // i goes 3, 2, 1 and three bytes are erased.
    size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) --i;
    text.erase(i);
    changed(true);
}

void InputField::beginEdit() {
    if (editing_) return;
    editing_ = true;
    editStart_ = text;
    setInvalid(false);
}

void InputField::endEdit(bool commit) {
    if (!editing_) return;
    // Cleared first, so show() leaves out the typing bar and a nested call returns at once.
    editing_ = false;
    if (!commit) {
        bool differs = text != editStart_;
        text = editStart_;
        show();
        // Cancelling raises onValueChanged if the text went back, but not onEndEdit.
        if (differs) changed(true);
        return;
    }
    if (numeric() && !text.empty() && !parseNumber(text, kindOf(contentType))) {
        // Refused: back to the text the edit began with, which was a number.
        text = editStart_;
        setInvalid(true);
        // Listeners heard the unfinished text while it was typed, so they are told of the return;
        // onEndEdit is not raised.
        changed(true);
        return;
    }
    show();
    fireAll(onEndEdit, MethodArg(text));
}

void InputField::changed(bool notify) {
    show();
    if (notify) fireAll(onValueChanged, MethodArg(text));
}

void InputField::show() {
    if (Text* t = textComponent.get()) {
        if (invalid_) {
            // Saved only once; a second pass would store invalidColor as the widget's own colour.
            if (!normalColor_) normalColor_ = t->color;
            t->color = invalidColor;
        } else if (normalColor_) {
            t->color = *normalColor_;
            normalColor_.reset();
        }
        // A bar after the text marks where typing goes.
        t->text = editing_ ? text + "|" : text;
    }
    if (Text* p = placeholder.get()) {
        // A widget serving as both text and placeholder must not hide itself.
        if (p != textComponent.get()) p->gameObject().setActive(text.empty() && !editing_);
    }
}

void InputField::click(const UiPointerEvent& e) {
    if (!acceptsPointer() || !e.system) return;
    e.system->focus(this);
}

}  // namespace engine

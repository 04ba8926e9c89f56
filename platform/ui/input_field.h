#pragma once

#include <optional>
#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/event_binding.h"
#include "platform/ui/selectable.h"

namespace engine {

class Text;

// A one-line text box. A click gives it the keyboard focus (UiSystem); typed
// text (SDL text events, passed on by the app) goes to the end; Backspace
// removes the last character; Enter, or a press anywhere else, ends the edit
// and raises onEndEdit with the text; Escape restores the text the edit began
// with. onValueChanged gets the text on every change.
//
// Numeric modes accept only what can still become a number while typing, and
// check the whole text when the edit ends: a text that is not a number
// (a lone "-" or ".") is refused, the field goes back to its text from before
// the edit and shows itself invalid (its text in invalidColor) until the next
// edit. The empty text stays allowed: it means "no value". So in numeric mode
// `text` always holds a finite number or nothing, never "NaN".
class InputField : public Selectable {
    ENGINE_COMPONENT(InputField, Selectable)
public:
    static void describe(ClassBuilder<InputField>& c);

    enum class ContentType { Standard = 0,
                             Integer = 1,
                             Decimal = 2 };

    std::string text;
    ContentType contentType = ContentType::Standard;
    // In characters; 0 = no limit.
    int characterLimit = 0;
    Ref<Text> textComponent;
    Ref<Text> placeholder;
    Color invalidColor{0.85f, 0.18f, 0.12f, 1};
    EventBindings onValueChanged;
    EventBindings onEndEdit;

    bool numeric() const { return contentType != ContentType::Standard; }
    // Sets the text from code; in numeric mode a text that is not a number is
    // refused (false; the field keeps its text and shows invalid).
    bool setText(const std::string& t, bool notify = true);
    // The number in a numeric field; nothing when empty (or not numeric).
    std::optional<double> number() const;
    bool invalid() const { return invalid_; }
    // Lets the game flag a value it refuses for its own reasons.
    void setInvalid(bool invalid);
    bool editing() const { return editing_; }

    // Called by the UI system's focus handling.
    void beginEdit();
    // commit: Enter or focus moved away; otherwise cancelled (Escape).
    void endEdit(bool commit);
    // Typed text (UTF-8); characters the mode refuses are dropped.
    void insertText(const std::string& typed);
    void backspace();

    void awake() override;
    void update() override;
    void click(const UiPointerEvent& e) override;

private:
    bool accepts(char32_t c) const;
    void changed(bool notify);
    void show();

    bool editing_ = false;
    bool invalid_ = false;
    std::string editStart_;
    // The text widget's own colour while it shows invalidColor.
    std::optional<Color> normalColor_;
};

}  // namespace engine

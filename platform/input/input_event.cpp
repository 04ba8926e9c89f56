/*
 * Translates input event kinds to their replay names and back through one table, and tells apart
 * the pointer kinds that carry a position.
 */
#include "platform/input/input_event.h"

namespace engine {

namespace {
struct Named {
    InputEvent::Kind kind;
    const char* name;
};
// Both lookups search this table: a kind without a row is written as "?" and cannot be read back.
constexpr Named kNames[] = {
    {InputEvent::Kind::PointerMove, "move"},
    {InputEvent::Kind::PointerDown, "down"},
    {InputEvent::Kind::PointerUp, "up"},
    {InputEvent::Kind::PointerLeave, "leave"},
    {InputEvent::Kind::Back, "back"},
    {InputEvent::Kind::Text, "text"},
    {InputEvent::Kind::Backspace, "backspace"},
    {InputEvent::Kind::Enter, "enter"},
    {InputEvent::Kind::FocusLost, "focus-lost"},
};
}  // namespace

const char* inputEventName(InputEvent::Kind kind) {
    for (const Named& n : kNames)
        if (n.kind == kind) return n.name;
    return "?";
}

// An unknown name leaves kind untouched.
bool inputEventKindFromName(const std::string& name, InputEvent::Kind& kind) {
    for (const Named& n : kNames)
        if (name == n.name) {
            kind = n.kind;
            return true;
        }
    return false;
}

// PointerLeave is not included, so its position is not used.
bool isPointerEvent(InputEvent::Kind kind) {
    return kind == InputEvent::Kind::PointerMove || kind == InputEvent::Kind::PointerDown || kind == InputEvent::Kind::PointerUp;
}

}  // namespace engine

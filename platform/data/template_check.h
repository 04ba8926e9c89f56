#pragma once

#include <string>
#include <vector>

namespace game {

// One thing wrong with a component's data that would only show in the middle
// of a battle otherwise (a missing severed-part template, a projectile
// without its hit box).
struct TemplateProblem {
    std::string field;  // "" when the problem is not one field's
    std::string message;
    // The component whose field it is, when not the checking one's (a gear
    // name on the unit record that the behaviour cannot show).
    std::string component = "";
};

// A component that can judge its own data once its template is built. The
// checks run when the data loads, on every template and scene, in a scratch
// scene where no component code runs: implementations read fields only.
class TemplateCheck {
public:
    virtual ~TemplateCheck() = default;
    virtual void checkTemplate(std::vector<TemplateProblem>& problems) const = 0;
};

// Adds the checks to data loading (and so to `greenhold --check-data`).
// Call before the data index loads; calling again changes nothing.
void registerTemplateChecks();

}  // namespace game

#pragma once

#include <string>
#include <vector>

namespace engine {

// One thing wrong with a component's data that would otherwise only show
// while the game runs (a template field left empty, a reference to an object
// without the component it needs).
struct TemplateProblem {
    std::string field;  // "" when the problem is not one field's
    std::string message;
    // The component whose field it is, when not the checking one's (a value
    // on a sibling component that the checking one cannot use).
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

}  // namespace engine

#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

// The level select: one cover per level hides the levels not yet unlocked
// ("UnlockLevel"), a level button records its number as the next battle's
// wave count ("EnemyNum"), and the unlock button trades a rewarded showing of
// the advertising service for one more level.
class LevelManager : public engine::Component {
    ENGINE_COMPONENT(LevelManager, engine::Component)
public:
    static void describe(engine::ClassBuilder<LevelManager>& c);

    // Level covers in level order; a level is locked while its cover shows.
    std::vector<engine::ObjectRef> obj;

    void ShowLevel();
    // Bound to each level button with its number.
    void SetLevel(int a);
    // Bound to the unlock button.
    void UnloackLevel();

    void start() override;
};

}  // namespace game

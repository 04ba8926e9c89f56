// The game's own timetable, as the data loads it.

#include <algorithm>
#include <set>

#include <gtest/gtest.h>

#include "game/register_classes.h"
#include "platform/app/application.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/data/scene_data.h"
#include "platform/data/template.h"
#include "waves/spawner.h"

namespace waves_test {
namespace {

using game::Data_刷怪器;

// Checks the shipped data against rules of level design that the loader does not know, so a change
// to the timetable that breaks one fails here.
TEST(Timetable, FifteenWavesThatNeverGetEasierBringTheKindsInOneAtATimeAndMixThemAtTheEnd) {
    engine::log::setQuiet(true);
    engine::registerEngineTypes();
    game::registerClasses();
    engine::DataIndex index;
    engine::DataErrors errors;
    ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors)) << errors.all().front().toString();
    engine::DataIndex::setCurrent(&index);
    {
        // This inner block ends the scene, and with it the spawner, while the index that holds the
        // template still exists.
        engine::Scene scene("检查", 1);
        scene.suppressAwake(true);
        engine::Scene::setCurrent(&scene);
        const engine::Template* t = index.find<engine::Template>("刷怪器");
        ASSERT_TRUE(t);
        // The scene is never stepped, so the counts read below are the loaded ones. Playing would
        // use them up.
        engine::GameObject* o = engine::instantiate(*t, {0, 0});
        ASSERT_TRUE(o);
        const Data_刷怪器* s = o->getComponent<Data_刷怪器>();
        std::vector<engine::TemplateProblem> problems;
        s->checkTemplate(problems);
        EXPECT_TRUE(problems.empty());
        EXPECT_EQ(s->位置_刷怪点配置.size(), 5u);
        ASSERT_EQ(s->时间点_最后一波.size(), 15u);
        EXPECT_TRUE(s->时间点_最后一波[14]);
        // Together with the check above, this makes wave 15 the only one marked as last.
        EXPECT_EQ(std::count(s->时间点_最后一波.begin(), s->时间点_最后一波.end(), true), 1);
        EXPECT_TRUE(s->时间点_一大波攻势[9]);
        // Each level adds a wave at least as big as the one before it.
        for (int w = 2; w <= 15; ++w) EXPECT_GE(s->判断_剩余数量(w), s->判断_剩余数量(w - 1)) << "wave " << w;
        // The kinds come in one at a time, and the last wave mixes them all.
        std::set<int> firstWaves;
        for (int k = 1; k <= 10; ++k) {
            if (!s->物体_敌人(k)) continue;
            const std::vector<int>& n = s->数量(k);
            // The position of the first positive count plus 1 is the wave of arrival: {0, 0, 3}
            // brings the kind in wave 3. insert reports false when another kind already has that
            // wave.
            const auto first = std::find_if(n.begin(), n.end(), [](int c) { return c > 0; });
            ASSERT_NE(first, n.end()) << "kind " << k << " never comes";
            EXPECT_TRUE(firstWaves.insert(int(first - n.begin()) + 1).second) << "kind " << k << " comes first with another kind";
            EXPECT_GT(n[14], 0) << "kind " << k << " is missing from the last wave";
        }
        // One distinct wave for each configured kind, so nine of the ten slots are in use.
        EXPECT_EQ(firstWaves.size(), 9u);
        engine::Scene::setCurrent(nullptr);
    }
    engine::DataIndex::setCurrent(nullptr);
}

}  // namespace
}  // namespace waves_test

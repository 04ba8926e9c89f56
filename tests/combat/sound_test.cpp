/*
 * Checks the sound output call: at most eight copies of one clip play at once, each copy ends with
 * its clip, and volume comes from the setting. Copies are found as scene objects by tag, so the
 * tests can tell a destroyed copy from a silent one.
 */
#include "combat/output.h"
#include "combat_fixture.h"
#include "platform/audio/audio_source.h"

using engine::AudioClip;
using engine::AudioSource;
using game::输出;

namespace combat_test {
namespace {

// A clip of one voice lasting the given seconds.
AudioClip clipOf(const char* name, float seconds) {
    engine::ToneRecipe voice;
    voice.duration = seconds;
    return AudioClip(name, {voice}, 1);
}

class Sound : public CombatScene {
protected:
    // Matches clips by address, not by name, so two clips with equal names would be counted apart.
    int playing(const AudioClip& clip) const {
        int n = 0;
        for (engine::GameObject* o : scene.findAllWithTag("音效"))
            if (auto* s = o->getComponent<AudioSource>(); s && s->clip.get() == &clip && s->isPlaying()) ++n;
        return n;
    }
};

TEST_F(Sound, ANinthCopyOfOneClipIsDestroyedInTheCallThatMadeIt) {
    const AudioClip 咬 = clipOf("咬", 0.5f);
    const AudioClip 射 = clipOf("射", 0.5f);
    for (int i = 0; i < 8; ++i) 输出::输出_音效(&咬);
    EXPECT_EQ(playing(咬), 8);
    输出::输出_音效(&咬);
    EXPECT_EQ(playing(咬), 8);
    // Other clips are not limited by it.
    for (int i = 0; i < 3; ++i) 输出::输出_音效(&射);
    EXPECT_EQ(playing(射), 3);
    // 8 + 3: the ninth object is gone from the scene without a step having run, not merely silent.
    EXPECT_EQ(scene.findAllWithTag("音效").size(), 11u);
}

TEST_F(Sound, EachCopyLivesForTheClipsLengthThenMakesRoom) {
    const AudioClip 长 = clipOf("长", 0.5f);
    const AudioClip 短 = clipOf("短", 0.1f);
    for (int i = 0; i < 8; ++i) 输出::输出_音效(&长);
    输出::输出_音效(&短);
    steps(3, 0.05f);  // 0.15 s
    EXPECT_EQ(playing(短), 0);
    EXPECT_EQ(playing(长), 8);
    steps(4, 0.05f);  // 0.35 s: still inside the long clip
    EXPECT_EQ(playing(长), 8);
    // Refused, as eight still play. A copy made now would last until 0.85 s and would break the
    // count of 0 at 0.55 s.
    输出::输出_音效(&长);
    EXPECT_EQ(playing(长), 8);
    steps(4, 0.05f);  // 0.55 s: the first eight are over
    EXPECT_EQ(playing(长), 0);
    输出::输出_音效(&长);
    EXPECT_EQ(playing(长), 1);
}

TEST_F(Sound, VolumeFollowsTheSettingAtHalfAndAbsentClipsDoNothing) {
    const AudioClip 咬 = clipOf("咬", 1);
    输出::输出_音效(&咬);
    settings.setFloat("设置_音效", 0.6f);
    输出::输出_音效(&咬);
    输出::输出_音效(nullptr);
    const auto objs = scene.findAllWithTag("音效");
    ASSERT_EQ(objs.size(), 2u);
    // The first copy keeps the volume it was made with: the setting changed afterwards and affects
    // the second alone, 0.6 * 0.5 = 0.3.
    EXPECT_FLOAT_EQ(objs[0]->getComponent<AudioSource>()->volume, 0.5f);
    EXPECT_FLOAT_EQ(objs[1]->getComponent<AudioSource>()->volume, 0.3f);
}

}  // namespace
}  // namespace combat_test

/*
 * Checks how JSON recipes become sound clips and music loops, and how bad recipes are reported.
 * The tests parse a recipe, check the length and notes known from the text alone, then synthesise
 * samples and measure them. Bad recipes run through tables that pair a recipe with the field and
 * message expected. The last group loads whole directories through the data index, which needs the
 * audio resource kinds registered first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_track.h"
#include "platform/audio/register.h"
#include "platform/data/data_index.h"
#include "tests/data/temp_dir.h"

using engine::AudioClip;
using engine::JsonError;
using engine::MusicTrack;
using nlohmann::json;

namespace {

constexpr int kRate = 44100;

// Largest absolute sample, so negative swings count too; an empty buffer gives 0.
float peakOf(const std::vector<float>& s) {
    float m = 0;
    for (float x : s) m = std::max(m, std::fabs(x));
    return m;
}

// Used as the failure text of assertions, so a recipe that is refused unexpectedly shows its
// reasons.
std::string joined(const std::vector<JsonError>& errors) {
    std::string s;
    for (const JsonError& e : errors) s += e.toString() + "\n";
    return s;
}

TEST(SoundRecipe, LengthIsKnownBeforeSynthesisAndSamplesMatchIt) {
    std::vector<JsonError> errors;
    auto clip = AudioClip::fromJson(json::parse(R"({"name": "t", "volume": 0.5, "voices": [
        {"waveform": "square", "pitch": [900, 300], "duration": 0.2},
        {"waveform": "noise", "duration": 0.1, "delay": 0.25, "lowpass": 2000}]})"),
                                    errors);
    ASSERT_TRUE(clip) << joined(errors);
    // The length is where the last voice ends: the first stops at 0.2 s, the second at 0.25 + 0.1
    // = 0.35 s.
    EXPECT_FLOAT_EQ(clip->length(), 0.35f);
    EXPECT_FALSE(clip->synthesised());

    const std::vector<float>& pcm = clip->samples(kRate);
    EXPECT_TRUE(clip->synthesised());
    // Rounded up so that a partly filled last sample is kept; here 0.35 x 44100 = 15435 samples.
    EXPECT_EQ(pcm.size(), static_cast<size_t>(std::ceil(0.35f * kRate)));
    for (float s : pcm) ASSERT_TRUE(std::isfinite(s));
    // The volume sets the peak of the finished mix, whatever the voices add up to.
    EXPECT_NEAR(peakOf(pcm), 0.5f, 1e-4f);
    // Envelopes start and end at silence: no click at either end.
    EXPECT_LT(std::fabs(pcm.front()), 0.01f);
    EXPECT_LT(std::fabs(pcm.back()), 0.01f);
    // The gap between the voices is silent.
    EXPECT_EQ(pcm[static_cast<size_t>(0.22 * kRate)], 0.0f);
}

TEST(SoundRecipe, SingleVoiceMayStandAtTheTopLevel) {
    std::vector<JsonError> errors;
    auto clip = AudioClip::fromJson(json::parse(R"({"name": "t", "waveform": "sine", "pitch": 440, "duration": 0.1, "volume": 0.3})"), errors);
    ASSERT_TRUE(clip) << joined(errors);
    // The voice fields beside the name are read as a list of one voice, while the volume still
    // applies to the clip as a whole.
    ASSERT_EQ(clip->voices().size(), 1u);
    EXPECT_FLOAT_EQ(clip->length(), 0.1f);
    EXPECT_NEAR(peakOf(clip->samples(kRate)), 0.3f, 1e-4f);
}

// Noise is the waveform that could differ from run to run. Two separate clips are built from the
// same text, so equal samples cannot come from one clip handing back its stored result.
TEST(SoundRecipe, SynthesisIsRepeatable) {
    std::vector<JsonError> errors;
    const char* text = R"({"name": "t", "waveform": "noise", "duration": 0.05})";
    auto a = AudioClip::fromJson(json::parse(text), errors);
    auto b = AudioClip::fromJson(json::parse(text), errors);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->samples(kRate), b->samples(kRate));
}

// One row of a table of bad recipes, for sounds and music alike. The field must equal the error's
// path exactly, with list positions counted from 0 as in voices[1].duration; the message need only
// occur somewhere in the error's text.
struct BadRecipe {
    const char* recipe;
    const char* field;
    const char* message;
};

TEST(SoundRecipe, BadRecipesNameTheFieldAndTheProblem) {
    const BadRecipe cases[] = {
        {R"({"name": "a", "duration": "0.5"})", "duration", "expected a number, got a string"},
        {R"({"name": "a", "duration": 0.2, "waveform": "sinus"})", "waveform", "'sinus' is not one of"},
        {R"({"name": "a", "duration": 0.2, "atack": 0.1})", "atack", "unknown key"},
        {R"({"name": "a"})", "duration", "missing"},
        {R"({"name": "a", "duration": 0.2, "pitch": [100]})", "pitch", "[start, end]"},
        {R"({"name": "a", "duration": 0.2, "pitch": 5})", "pitch", "20 .. 16000"},
        {R"({"name": "a", "duration": 0.2, "volume": 2})", "volume", "outside 0 .. 1"},
        {R"({"name": "a", "voices": []})", "voices", "non-empty list"},
        {R"({"name": "a", "voices": [{"duration": 0.1}, {"duration": -1}]})", "voices[1].duration", "outside"},
        {R"({"name": "a", "voices": [{"duration": 0.1}], "pitch": 300})", "pitch", "inside \"voices\""},
        {R"({"duration": 0.1})", "name", "non-empty name"},
        {R"({"name": "a", "duration": 0.1, "lowpass": 5})", "lowpass", "20 Hz"},
        {R"([1, 2])", "", "expected an object"},
    };
    for (const BadRecipe& c : cases) {
        // A new list for each row, so an error from an earlier recipe cannot satisfy a later one.
        std::vector<JsonError> errors;
        EXPECT_FALSE(AudioClip::fromJson(json::parse(c.recipe), errors)) << c.recipe;
        bool found = false;
        // One matching error is enough; a recipe may raise others besides it. An empty field
        // stands for the recipe as a whole, as when it is not an object.
        for (const JsonError& e : errors) found |= e.path == c.field && e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.recipe << "\n got: " << joined(errors);
    }
}

TEST(MusicRecipe, LengthComesFromTempoAndBarsAndNotesAreRead) {
    std::vector<JsonError> errors;
    auto m = MusicTrack::fromJson(json::parse(R"({"name": "m", "tempo": 120, "bars": 2,
        "instruments": [{"waveform": "triangle", "notes": "C4+E4+G4/2 | r/1 A4 | B4/4"}],
        "drums": [{"kind": "kick", "step": 1, "pattern": "x . o ."}]})"),
                                  errors);
    ASSERT_TRUE(m) << joined(errors);
    EXPECT_FLOAT_EQ(m->length(), 4.0f);  // 8 beats at 120 per minute
    EXPECT_FALSE(m->synthesised());
    // The chord gives three notes and the rest gives none, so with A4 and B4 there are five. The
    // bar marks do not move the time: the first one stands after only two beats.
    ASSERT_EQ(m->notes().size(), 5u);
    // The chord takes beats 0 to 2 and the rest 2 to 3, so A4 starts at 3 and B4 at 4, filling the
    // loop to beat 8.
    EXPECT_FLOAT_EQ(m->notes()[3].beat, 3.0f);  // A4 after the rest, one beat by default
    EXPECT_FLOAT_EQ(m->notes()[4].beats, 4.0f);
    // Four steps of one beat fill a bar, and the pattern repeats to fill the loop: 2 hits x 2 bars
    // = 4. The dots make no hits, so entry 1 is the "o", which is struck at half level.
    ASSERT_EQ(m->drums().size(), 4u);  // two bars of "x . o ."
    EXPECT_FLOAT_EQ(m->drums()[1].level, 0.5f);
    EXPECT_EQ(m->samples(kRate).size(), static_cast<size_t>(4 * kRate));
}

// The loop synthesised a note at a time (as the browser spreads it over
// frames) is the loop synthesised at once.
TEST(MusicRecipe, SynthesisInSlicesGivesTheSameLoop) {
    std::vector<JsonError> errors;
    auto m = MusicTrack::fromJson(json::parse(R"({"name": "m", "tempo": 120, "bars": 1,
        "instruments": [{"waveform": "square", "noise": 0.2, "notes": "C4 E4 G4+C5/2"}],
        "drums": [{"kind": "snare", "pattern": "x.o."}]})"),
                                  errors);
    ASSERT_TRUE(m) << joined(errors);
    engine::MusicSynthesis job(*m, kRate);
    // With a budget of 0 a call does one note or drum hit and returns true on the last. The loop
    // therefore counts all calls but that one, which the + 1 below makes up for.
    int calls = 0;
    while (!job.advance(0)) ++calls;
    EXPECT_EQ(calls + 1, static_cast<int>(m->notes().size() + m->drums().size()));
    EXPECT_FALSE(m->synthesised());  // the job worked on its own copy
    // Compared sample for sample with no tolerance, so slicing may not change even the rounding or
    // the noise.
    EXPECT_EQ(job.take(), m->samples(kRate));
}

TEST(MusicRecipe, NoteNames) {
    EXPECT_NEAR(MusicTrack::noteFrequency("A4"), 440.0f, 1e-3f);
    EXPECT_NEAR(MusicTrack::noteFrequency("C4"), 261.626f, 1e-2f);
    // A sharp and the flat of the note above it are the same pitch, so both spellings must give
    // one frequency.
    EXPECT_NEAR(MusicTrack::noteFrequency("C#4"), MusicTrack::noteFrequency("Db4"), 1e-3f);
    EXPECT_NEAR(MusicTrack::noteFrequency("A5"), 880.0f, 1e-3f);
    // Zero means "not a note", so a caller has to check for it before using the result as a pitch.
    // Refused here are an unknown letter, a missing octave, a two-digit octave, a lower-case
    // letter and empty text.
    for (const char* bad : {"H4", "A", "A44", "a4", "A#", ""}) EXPECT_EQ(MusicTrack::noteFrequency(bad), 0.0f) << bad;
}

TEST(MusicRecipe, TailsPastTheEndSoundAtTheStartSoTheLoopHasNoSeam) {
    std::vector<JsonError> errors;
    // At 60 beats per minute the bar lasts 4 s. The rest fills 3 s and A4 the last one, so its 0.5
    // s release falls wholly past the end and must wrap round to the start.
    auto m = MusicTrack::fromJson(json::parse(R"({"name": "m", "tempo": 60, "bars": 1,
        "instruments": [{"waveform": "sine", "release": 0.5, "sustain": 1, "notes": "r/3 A4/1"}]})"),
                                  errors);
    ASSERT_TRUE(m) << joined(errors);
    const std::vector<float>& pcm = m->samples(kRate);
    float head = 0;
    // Nothing else plays in the first 3 s, so sound in the first 0.1 s can only be the wrapped
    // release.
    for (size_t i = 0; i < static_cast<size_t>(0.1 * kRate); ++i) head = std::max(head, std::fabs(pcm[i]));
    EXPECT_GT(head, 0.05f);
}

TEST(MusicRecipe, BadTracksNameTheFieldAndTheProblem) {
    // Notes may not run past the loop: C4/3 D4/2 takes 5 beats where one bar holds 4. Messages
    // count notes from 1, so in "C4 H4" the bad one is note 2, while paths count from 0.
    const BadRecipe cases[] = {
        {R"({"name": "m", "bars": 1, "instruments": [{"notes": "C4"}]})", "tempo", "missing"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "instruments": [{"notes": "C4/3 D4/2"}]})", "instruments[0].notes", "longer than the loop"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "instruments": [{"notes": "C4 H4"}]})", "instruments[0].notes", "note 2 'H4'"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "instruments": [{"notes": "C4/0"}]})", "instruments[0].notes", "number of beats"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "instruments": [{"waveform": "sine"}]})", "instruments[0].notes", "missing"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "drums": [{"kind": "kick", "pattern": "x-x-"}]})", "drums[0].pattern", "'-' is not a step"},
        {R"({"name": "m", "tempo": 60, "bars": 1, "drums": [{"kind": "gong", "pattern": "x"}]})", "drums[0].kind", "'gong'"},
        {R"({"name": "m", "tempo": 60, "bars": 1.5, "drums": [{"kind": "kick", "pattern": "x"}]})", "bars", "whole number"},
        {R"({"name": "m", "tempo": 60, "bars": 1})", "instruments", "at least one note"},
    };
    for (const BadRecipe& c : cases) {
        std::vector<JsonError> errors;
        EXPECT_FALSE(MusicTrack::fromJson(json::parse(c.recipe), errors)) << c.recipe;
        bool found = false;
        for (const JsonError& e : errors) found |= e.path == c.field && e.message.find(c.message) != std::string::npos;
        EXPECT_TRUE(found) << c.recipe << "\n got: " << joined(errors);
    }
}

class AudioData : public ::testing::Test {
protected:
    // Runs once, ahead of the tests in this group: the index has to know the sound and music kinds
    // before it loads a directory.
    static void SetUpTestSuite() { engine::registerAudioResourceKinds(); }
};

TEST_F(AudioData, ShippedSoundsAndMusicLoadAndStayShortAndClean) {
    engine::DataIndex index;
    engine::DataErrors errors;
    // On failure only the first error is shown, and the list is checked for being empty before
    // that entry is read.
    ASSERT_TRUE(index.load(GREENHOLD_DATA_DIR, errors)) << (errors.empty() ? "" : errors.all()[0].toString());
    for (const char* name : {"点击", "种植", "拾取"}) {
        const AudioClip* clip = index.find<AudioClip>(name);
        ASSERT_TRUE(clip) << name;
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), 0.5f) << name;  // effects are short and punchy
        // The peak limit leaves headroom for sounds that overlap, and the last sample must be near
        // zero so that the effect does not end in a click.
        const std::vector<float>& pcm = clip->samples(kRate);
        EXPECT_LE(peakOf(pcm), 0.8f) << name;
        EXPECT_LT(std::fabs(pcm.back()), 0.01f) << name;
    }
    const MusicTrack* theme = index.find<MusicTrack>("主题曲");
    ASSERT_TRUE(theme);
    EXPECT_GT(theme->length(), 10.0f);
    EXPECT_LE(theme->volume(), 0.5f);
}

TEST_F(AudioData, ABrokenRecipeFileIsReportedWithFileAndField) {
    test::TempDir dir;
    dir.write("sounds/good.json", R"({"name": "好", "duration": 0.1})");
    // The fault sits inside a list, so the report has to carry the position in the recipe as well
    // as the file.
    dir.write("sounds/bad.json", R"({"name": "坏", "voices": [{"duration": 0.1, "sustain": "high"}]})");
    engine::DataIndex index;
    engine::DataErrors errors;
    EXPECT_FALSE(index.load(dir.path(), errors));
    // Exactly one error: the good file adds none, and the bad value is reported once.
    ASSERT_EQ(errors.all().size(), 1u);
    // The file is named relative to the data directory, not by the temporary directory's full
    // path.
    EXPECT_EQ(errors.all()[0].file, "sounds/bad.json");
    EXPECT_EQ(errors.all()[0].field, "voices[0].sustain");
    EXPECT_NE(errors.all()[0].message.find("expected a number"), std::string::npos);
    // load() returns false, yet the good clip can be found: one refused file does not keep the
    // others out of the index.
    EXPECT_TRUE(index.find<AudioClip>("好"));
    EXPECT_FALSE(index.find<AudioClip>("坏"));
}

}  // namespace

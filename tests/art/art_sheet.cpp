// Draws skeleton animations as a contact sheet, for looking at the art:
//
//   art_sheet out.png HALF_HEIGHT ROW...
//   ROW = skeleton:animation:columns[:slot=display,...]
//       | @picture,picture,...   (pictures at their own size, pivots marked)
//       | =picture               (a backdrop at the world origin, e.g. the lawn)
//
// Each row shows the animation at `columns` evenly spaced times (the last one
// at its end); a grey line marks the ground under each row. HALF_HEIGHT is the
// camera's (6 is the game's view).
//
//   art_sheet --wav OUT_DIR SOUND...
//
// writes each sound's samples as OUT_DIR/<index>.wav (16-bit mono, 44.1 kHz).

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"
#include "platform/render/camera.h"
#include "platform/render/offscreen_target.h"
#include "platform/render/picture.h"
#include "platform/render/world_renderer.h"
#include "tests/art/art_data.h"

namespace {

// A separator at the very end adds no empty item and an empty string gives an empty list, but a
// doubled separator keeps the empty item between: "a::b" gives three.
std::vector<std::string> split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::stringstream in(s);
    std::string item;
    while (std::getline(in, item, sep)) out.push_back(item);
    return out;
}

// One parsed ROW. Layout looks at `pictures` first: if it holds anything, the row is a picture row
// and the other fields are not read.
struct Row {
    std::string skeleton, animation;
    int columns = 1;
    std::vector<std::pair<std::string, int>> displays;
    std::vector<std::string> pictures;
};

// 16-bit mono PCM.
bool writeWav(const std::string& path, const std::vector<float>& samples, int rate) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // The bytes go out in the machine's own order, which fits WAV's little-endian fields on a
    // little-endian machine.
    auto u32 = [f](uint32_t v) { std::fwrite(&v, 4, 1, f); };
    auto u16 = [f](uint16_t v) { std::fwrite(&v, 2, 1, f); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    // The RIFF size counts everything after itself: 4 bytes of "WAVE", 24 of the format chunk, 8
    // of the data chunk's header, then the samples.
    u32(36 + bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second, at two bytes a sample: 44100 gives 88200.
    u32(static_cast<uint32_t>(rate * 2));
    u16(2);
    u16(16);
    std::fwrite("data", 1, 4, f);
    u32(bytes);
    for (float x : samples) {
        // Clamped before narrowing: a sample of 1.5 would scale to about 49150, beyond what
        // int16_t holds; clamped it becomes 32767.
        float c = std::max(-1.0f, std::min(1.0f, x));
        u16(static_cast<uint16_t>(static_cast<int16_t>(c * 32767)));
    }
    // Closing flushes what is still buffered, so a failure of that last write is reported too.
    return std::fclose(f) == 0;
}

// Sound names start at argv[3], which becomes 0.wav. The first failure stops the run and leaves
// the files already written: 2 for an unknown sound, 1 for a file that could not be written.
int writeSounds(const engine::DataIndex& index, int argc, char** argv) {
    for (int i = 3; i < argc; ++i) {
        const auto* clip = index.find<engine::AudioClip>(argv[i]);
        if (!clip) {
            std::fprintf(stderr, "no sound '%s'\n", argv[i]);
            return 2;
        }
        std::string path = std::string(argv[2]) + "/" + std::to_string(i - 3) + ".wav";
        // The rate asked of the clip and the one put in the header must agree, or the file plays
        // at the wrong speed and pitch.
        if (!writeWav(path, clip->samples(44100), 44100)) return 1;
    }
    return 0;
}

}  // namespace

// Exits with 2 for bad arguments or names not found in the data, and 1 when drawing or writing
// fails.
int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: art_sheet out.png HALF_HEIGHT skeleton:animation:columns[:slot=display,...]...\n");
        return 2;
    }
    art::registerEngineSide();
    engine::DataIndex index;
    engine::DataErrors errors;
    index.load(GREENHOLD_DATA_DIR, errors);
    // Load errors are printed but do not stop the sheet; only a missing item that a row names
    // does.
    for (const auto& e : errors.all()) std::fprintf(stderr, "%s\n", e.toString().c_str());
    engine::DataIndex::setCurrent(&index);
    // Must come before the rows are parsed: here argv[2] is a folder, not a height, and the rest
    // are sound names.
    if (std::string(argv[1]) == "--wav") return writeSounds(index, argc, argv);

    std::vector<Row> rows;
    const engine::Picture* backdrop = nullptr;
    for (int i = 3; i < argc; ++i) {
        if (argv[i][0] == '=') {
            // A backdrop is not added to `rows`, so it takes no height from them; if several are
            // given, the last one is drawn.
            backdrop = index.find<engine::Picture>(argv[i] + 1);
            if (!backdrop) {
                std::fprintf(stderr, "no picture '%s'\n", argv[i] + 1);
                return 2;
            }
            continue;
        }
        if (argv[i][0] == '@') {
            Row r;
            r.pictures = split(argv[i] + 1, ',');
            rows.push_back(r);
            continue;
        }
        auto f = split(argv[i], ':');
        if (f.size() < 3) {
            std::fprintf(stderr, "bad row '%s'\n", argv[i]);
            return 2;
        }
        Row r;
        r.skeleton = f[0];
        r.animation = f[1];
        // atoi gives 0 for text that is no number; at least one column keeps the cell width's
        // division valid.
        r.columns = std::max(1, std::atoi(f[2].c_str()));
        if (f.size() > 3)
            for (const auto& d : split(f[3], ',')) {
                auto kv = split(d, '=');
                if (kv.size() == 2) r.displays.push_back({kv[0], std::atoi(kv[1].c_str())});
            }
        rows.push_back(r);
    }

    float halfHeight = static_cast<float>(std::atof(argv[2]));
    // 16:9, the shape of the 1280 x 720 target drawn below.
    float halfWidth = halfHeight * 16 / 9;
    engine::Scene scene("art sheet", 1);
    engine::Scene::setCurrent(&scene);
    auto* camObject = scene.createObject("camera");
    auto* cam = camObject->addComponent<engine::Camera>();
    cam->halfHeight = halfHeight;
    cam->background = {0.78f, 0.86f, 0.72f, 1};

    std::vector<float> groundY;
    std::vector<std::pair<const engine::Picture*, engine::Vec2>> pictures;
    // The rows share the view's height equally: with a half height of 6 and three rows, each gets
    // 4 world units.
    float rowHeight = 2 * halfHeight / static_cast<float>(rows.size());
    for (size_t ri = 0; ri < rows.size(); ++ri) {
        const Row& r = rows[ri];
        if (!r.pictures.empty()) {
            float y = halfHeight - rowHeight * (static_cast<float>(ri) + 0.5f);
            float cell = 2 * halfWidth / static_cast<float>(r.pictures.size());
            for (size_t c = 0; c < r.pictures.size(); ++c) {
                const auto* pic = index.find<engine::Picture>(r.pictures[c]);
                if (!pic) {
                    std::fprintf(stderr, "no picture '%s'\n", r.pictures[c].c_str());
                    return 2;
                }
                pictures.push_back({pic, {-halfWidth + cell * (static_cast<float>(c) + 0.5f), y}});
            }
            continue;
        }
        const auto* data = index.find<engine::SkeletonData>(r.skeleton);
        if (!data) {
            std::fprintf(stderr, "no skeleton '%s'\n", r.skeleton.c_str());
            return 2;
        }
        int a = data->findAnimation(r.animation);
        if (a < 0) {
            std::fprintf(stderr, "%s has no animation '%s'\n", r.skeleton.c_str(), r.animation.c_str());
            return 2;
        }
        float duration = data->animations[static_cast<size_t>(a)].duration;
        // The ground lies 12% of the row's height above its bottom edge: for the first of three
        // rows at half height 6, y = 6 - 4 + 0.48 = 2.48.
        float y = halfHeight - rowHeight * (static_cast<float>(ri) + 1) + rowHeight * 0.12f;
        groundY.push_back(y);
        float cell = 2 * halfWidth / static_cast<float>(r.columns);
        for (int c = 0; c < r.columns; ++c) {
            auto* o = scene.createObject(r.skeleton + "/" + std::to_string(c));
            o->transform().setLocalPosition({-halfWidth + cell * (static_cast<float>(c) + 0.5f), y});
            auto* anim = o->addComponent<engine::SkeletonAnimation>();
            anim->setSkeleton(data);
            for (const auto& [slot, display] : r.displays) anim->setSlotDisplay(slot, display);
            anim->play(0, r.animation);
            // Four columns of a 1.5 second clip show 0, 0.5, 1 and 1.5. A single column shows the
            // start, which also avoids dividing by zero.
            float t = r.columns == 1 ? 0 : duration * static_cast<float>(c) / static_cast<float>(r.columns - 1);
            // Small steps, as frames would be (events and display keys on the way).
            anim->animate(0);
            for (float done = 0; done < t;) {
                // The last step is cut to what remains, so the pose stops at t and not up to a
                // frame past it.
                float step = std::min(1.0f / 60, t - done);
                anim->animate(step);
                done += step;
            }
            // Set again because display keys passed on the way may have replaced the displays the
            // row asked for.
            for (const auto& [slot, display] : r.displays) anim->setSlotDisplay(slot, display);
        }
    }

    auto target = engine::OffscreenTarget::open(1280, 720);
    if (!target) return 1;
    engine::RenderContext& ctx = target->context();
    ctx.beginFrame(engine::WorldRenderer::clearColor(scene));
    // Later drawing covers earlier: the backdrop lies under the ground lines, the skeletons over
    // both, and the loose pictures on top.
    if (backdrop) ctx.drawPicture(*backdrop, cam->worldToScreenTransform(), {1, 1, 1, 1});
    for (float y : groundY) {
        engine::Vec2 p = cam->worldToScreen({0, y});
        ctx.fillRect({0, p.y, 1280, 2}, {0.45f, 0.52f, 0.4f, 1});
    }
    engine::WorldRenderer world;
    world.render(scene, ctx);
    for (const auto& [pic, at] : pictures) {
        ctx.drawPicture(*pic, cam->worldToScreenTransform() * engine::Affine2::trs(at, 0, {1, 1}), {1, 1, 1, 1});
        engine::Vec2 p = cam->worldToScreen(at);
        // A 4 pixel square centred on the pivot, filled after its picture so that the picture does
        // not hide it.
        ctx.fillRect({p.x - 2, p.y - 2, 4, 4}, {0.9f, 0.1f, 0.6f, 1});
    }
    ctx.endFrame();
    bool ok = target->writeScreenshot(argv[1]);
    return ok ? 0 : 1;
}

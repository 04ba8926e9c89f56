/*
 * Registers the audio component classes, and the sound and music resource kinds that are loaded
 * from JSON files.
 */
#include "platform/audio/register.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/music_player.h"
#include "platform/audio/music_track.h"
#include "platform/core/class_info.h"
#include "platform/data/data_index.h"

namespace engine {

namespace {
// T must provide kResourceKind and a static fromJson that takes the JSON and a list of JsonError.
template <class T>
ResourceKind recipeKind(const char* folder) {
    ResourceKind k;
    k.kind = T::kResourceKind;
    k.folder = folder;
    k.extension = ".json";
    k.load = [](const ResourceFile& file, DataIndex&, DataErrors& errors) -> std::shared_ptr<const void> {
        std::vector<JsonError> problems;
        std::shared_ptr<const T> r = T::fromJson(*file.json, problems);
        // fromJson knows only the path inside the document, so the file's path is added here. A
        // null result is passed on to the caller after its problems are recorded.
        for (const JsonError& p : problems) errors.add({file.relativePath, "", "", p.path, p.message});
        return r;
    };
    return k;
}
}  // namespace

void registerAudioClasses() {
    ClassRegistry::instance().add<AudioSource>();
    ClassRegistry::instance().add<MusicPlayer>();
}

void registerAudioResourceKinds() {
    DataIndex::registerKind(recipeKind<AudioClip>("sounds"));
    DataIndex::registerKind(recipeKind<MusicTrack>("music"));
}

}  // namespace engine

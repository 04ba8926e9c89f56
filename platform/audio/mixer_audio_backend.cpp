#include "platform/audio/mixer_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/music_track.h"

namespace engine {

namespace {
constexpr int kMusicChannel = 0;

int mixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Opens the audio subsystem and a device with the given driver ("" = SDL's choice).
bool tryDriver(const std::string& driver, int rate, std::string& error) {
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    bool ok = false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error += (error.empty() ? "" : "; ") + (driver.empty() ? std::string("default driver") : driver) + ": " + SDL_GetError();
    } else if (Mix_OpenAudioDevice(rate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error += (error.empty() ? "" : "; ") + (driver.empty() ? std::string("default driver") : driver) + ": " + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    } else {
        ok = true;
    }
    // Later opens start again from SDL's own choice (older SDL, as in browser
    // builds, keeps the override; there is only one driver there anyway).
#if SDL_VERSION_ATLEAST(2, 24, 0)
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
#endif
    return ok;
}
}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::open(const Options& options, std::string& error) {
    std::vector<std::string> drivers = {""};
    for (const std::string& d : options.fallbackDrivers) drivers.push_back(d);
    for (const std::string& d : drivers) {
        if (!tryDriver(d, options.sampleRate, error)) continue;
        std::unique_ptr<MixerAudioBackend> b(new MixerAudioBackend());
        const char* name = SDL_GetCurrentAudioDriver();
        b->driver_ = name ? name : "unknown";
        b->sampleRate_ = options.sampleRate;
        int total = Mix_AllocateChannels(std::max(1, options.channels) + 1);
        Mix_ReserveChannels(1);
        b->owner_.assign(static_cast<size_t>(std::max(total, 1)), 0);
        error.clear();
        return b;
    }
    return nullptr;
}

MixerAudioBackend::~MixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (auto& [k, s] : clips_) Mix_FreeChunk(s.chunk);
    for (auto& [k, s] : tracks_) Mix_FreeChunk(s.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudioBackend::Sound MixerAudioBackend::makeSound(const std::vector<float>& mono) {
    Sound s;
    s.frames.resize(mono.size() * 2);
    for (size_t i = 0; i < mono.size(); ++i) {
        auto v = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.0f, 1.0f) * 32767.0f));
        s.frames[2 * i] = s.frames[2 * i + 1] = v;
    }
    // QuickLoad keeps pointing at our frames; they live as long as the chunk.
    s.chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(s.frames.data()), static_cast<Uint32>(s.frames.size() * sizeof(int16_t)));
    return s;
}

int MixerAudioBackend::channelOf(int handle) const {
    for (size_t c = 1; c < owner_.size(); ++c)
        if (owner_[c] == handle) return static_cast<int>(c);
    return -1;
}

int MixerAudioBackend::playClip(const AudioClip& clip, float gain, bool loop) {
    auto it = clips_.find(clip.serial());
    if (it == clips_.end()) it = clips_.emplace(clip.serial(), makeSound(clip.samples(sampleRate_))).first;
    if (!it->second.chunk) return -1;
    int channel = Mix_PlayChannel(-1, it->second.chunk, loop ? -1 : 0);
    if (channel < 1 || static_cast<size_t>(channel) >= owner_.size()) return -1;
    Mix_Volume(channel, mixVolume(gain));
    int handle = nextHandle_++;
    owner_[static_cast<size_t>(channel)] = handle;
    return handle;
}

void MixerAudioBackend::stop(int handle) {
    int c = channelOf(handle);
    if (c < 0) return;
    Mix_HaltChannel(c);
    owner_[static_cast<size_t>(c)] = 0;
}

void MixerAudioBackend::setGain(int handle, float gain) {
    int c = channelOf(handle);
    if (c >= 0) Mix_Volume(c, mixVolume(gain));
}

void MixerAudioBackend::playMusic(const MusicTrack& track, float gain) {
    auto it = tracks_.find(track.serial());
    if (it == tracks_.end()) it = tracks_.emplace(track.serial(), makeSound(track.samples(sampleRate_))).first;
    if (!it->second.chunk) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, mixVolume(gain));
    Mix_PlayChannel(kMusicChannel, it->second.chunk, -1);
}

void MixerAudioBackend::setMusicGain(float gain) {
    Mix_Volume(kMusicChannel, mixVolume(gain));
}

void MixerAudioBackend::stopMusic() {
    Mix_HaltChannel(kMusicChannel);
}

}  // namespace engine

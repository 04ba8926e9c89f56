/*
 * Keeps a list of playing voices and their timing on a private clock, and tells a replaceable
 * back-end what to sound and how loud. advance moves the clock, lets the back-end work, drops
 * voices past their length and lets the limiter recover. Starting a sound or changing a volume
 * goes through applyGains, which turns the combined level of everything alive into one bus gain
 * shared by effects and music. The gain sent for an effect is its own volume times the effects
 * volume times that bus gain.
 */
#include "platform/audio/audio_system.h"

#include "platform/core/trace.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer_audio_backend.h"
#include "platform/audio/music_track.h"
#include "platform/audio/silent_audio_backend.h"
#include "platform/core/log.h"

namespace engine {

namespace {
AudioSystem* g_current = nullptr;
// Gains closer than this are the same step of the mixer's 0..128 volume.
constexpr float kGainEpsilon = 1.0f / 256.0f;
}  // namespace

AudioSystem::AudioSystem()
    : backend_(std::make_unique<SilentAudioBackend>()) {}

AudioSystem::~AudioSystem() {
    // setCurrent only borrows the pointer, so the installed system must clear it before it goes; a
    // system that is not installed leaves it alone.
    if (g_current == this) g_current = nullptr;
}

void AudioSystem::open(const Options& options) {
    close();
    if (options.headless) return;
    std::string error;
    MixerAudioBackend::Options mo;
    mo.channels = options.channels;
    mo.sampleRate = options.sampleRate;
    mo.fallbackDrivers = options.fallbackDrivers;
    if (auto mixer = MixerAudioBackend::open(mo, error)) {
        backend_ = std::move(mixer);
        log::info("audio: " + backend_->name());
    } else {
        log::warning("audio: no sound device could be opened (" + error + "); playing silently");
    }
}

void AudioSystem::close() {
    // The clock and the id counter are not reset, so an id from before the close matches no later
    // voice.
    voices_.clear();
    musicOn_ = false;
    musicName_.clear();
    backend_ = std::make_unique<SilentAudioBackend>();
    limiter_ = MixLimiter();
    appliedGain_ = 1;
}

void AudioSystem::setBackend(std::unique_ptr<AudioBackend> backend) {
    close();
    if (backend) backend_ = std::move(backend);
}

const AudioSystem::Voice* AudioSystem::find(VoiceId id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

float AudioSystem::combinedLevel() const {
    std::vector<MixLimiter::Voice> levels;
    levels.reserve(voices_.size() + 1);
    for (const Voice& v : voices_)
        if (alive(v)) levels.push_back({v.clip, v.start, v.peak * v.volume * effectsVolume_});
    if (musicOn_) levels.push_back({0, musicStart_, musicPeak_ * musicVolume_});
    return MixLimiter::combinedLevel(levels);
}

void AudioSystem::applyGains(float dt) {
    // Two copies of a clip with peak 0.8 started together at full volume add to 1.6, so the gain
    // falls to 1 / 1.6 = 0.625.
    float g = limiter_.update(combinedLevel(), dt);
    // The comparison is with the last gain sent, not the last computed, so small steps of a slow
    // recovery add up until they are passed on.
    if (std::fabs(g - appliedGain_) < kGainEpsilon) return;
    appliedGain_ = g;
    for (const Voice& v : voices_)
        if (v.handle >= 0) backend_->setGain(v.handle, v.volume * effectsVolume_ * g);
    if (musicOn_) backend_->setMusicGain(musicVolume_ * g);
}

void AudioSystem::advance(float realDt) {
    if (realDt > 0) clock_ += realDt;
    backend_->update();
    auto end = std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
        if (alive(v)) return false;
        if (v.handle >= 0) backend_->stop(v.handle);
        return true;
    });
    voices_.erase(end, voices_.end());
    applyGains(realDt);
}

VoiceId AudioSystem::play(const AudioClip& clip, float volume, bool loop) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    if (TraceSink* t = Trace::sink()) t->onSound(clip.name(), volume);
    Voice v{nextId_++, clip.serial(), clock_, clip.length(), clip.volume(), volume, loop, -1};
    // The voice enters the list with handle -1: its level counts in applyGains, but no gain is
    // sent for it yet. If the back-end has no free channel the handle stays -1 and the voice still
    // runs its time.
    voices_.push_back(v);
    // Lower the bus before the new sound starts, so it never starts clipped.
    applyGains(0);
    voices_.back().handle = backend_->playClip(clip, volume * effectsVolume_ * appliedGain_, loop);
    return v.id;
}

void AudioSystem::stop(VoiceId id) {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (voices_[i].id != id) continue;
        if (voices_[i].handle >= 0) backend_->stop(voices_[i].handle);
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

bool AudioSystem::isPlaying(VoiceId id) const {
    const Voice* v = find(id);
    return v && alive(*v);
}

float AudioSystem::elapsed(VoiceId id) const {
    const Voice* v = find(id);
    if (!v || !alive(*v)) return 0;
    double t = clock_ - v->start;
    // A loop of 2 seconds started 5 seconds ago is 1 second into its pass.
    if (v->loop && v->length > 0) t = std::fmod(t, static_cast<double>(v->length));
    return static_cast<float>(t);
}

void AudioSystem::setVolume(VoiceId id, float volume) {
    for (Voice& v : voices_) {
        if (v.id != id) continue;
        v.volume = std::clamp(volume, 0.0f, 1.0f);
        applyGains(0);
        // applyGains may return early when the bus gain hardly moved, so this voice's new volume
        // is sent here in any case.
        if (v.handle >= 0) backend_->setGain(v.handle, v.volume * effectsVolume_ * appliedGain_);
        return;
    }
}

int AudioSystem::playingCount() const {
    int n = 0;
    for (const Voice& v : voices_) n += alive(v) ? 1 : 0;
    return n;
}

void AudioSystem::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGains(0);
    for (const Voice& v : voices_)
        if (v.handle >= 0) backend_->setGain(v.handle, v.volume * effectsVolume_ * appliedGain_);
}

void AudioSystem::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    applyGains(0);
    if (musicOn_) backend_->setMusicGain(musicVolume_ * appliedGain_);
}

void AudioSystem::playMusic(const MusicTrack& track) {
    if (musicOn_ && musicSerial_ == track.serial()) return;
    musicOn_ = true;
    musicSerial_ = track.serial();
    musicName_ = track.name();
    musicLength_ = track.length();
    musicPeak_ = track.volume();
    // Music time counts from the request, even if the back-end needs a while before the track is
    // heard.
    musicStart_ = clock_;
    applyGains(0);
    backend_->playMusic(track, musicVolume_ * appliedGain_);
}

void AudioSystem::stopMusic() {
    if (!musicOn_) return;
    musicOn_ = false;
    musicName_.clear();
    backend_->stopMusic();
}

float AudioSystem::musicTime() const {
    if (!musicOn_ || musicLength_ <= 0) return 0;
    return static_cast<float>(std::fmod(clock_ - musicStart_, static_cast<double>(musicLength_)));
}

AudioSystem& AudioSystem::current() {
    // A shared fallback spares callers a null check; its clock moves only if someone calls advance
    // on it.
    static AudioSystem silent;
    return g_current ? *g_current : silent;
}

void AudioSystem::setCurrent(AudioSystem* system) {
    g_current = system;
}

}  // namespace engine

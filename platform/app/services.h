#pragma once

namespace engine {

class AdService;
class AudioSystem;
class DataIndex;
class InputSystem;
class Settings;
class TraceSink;
class UiSystem;

// The services a running game reaches through `current()`: the data index,
// settings, audio, adverts, input, widgets and the trace sink. The
// application, the simulator and the test fixtures install them through this
// one object, so none of them forgets one or leaves one dangling: it installs
// what it is given and, when it goes, takes down those still its own.
// A service left null keeps whatever the engine falls back to.
class Services {
public:
    struct Set {
        DataIndex* data = nullptr;
        Settings* settings = nullptr;
        AudioSystem* audio = nullptr;
        AdService* ads = nullptr;
        InputSystem* input = nullptr;
        UiSystem* ui = nullptr;
        TraceSink* trace = nullptr;
    };

    explicit Services(const Set& set);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    const Set& installed() const { return set_; }

private:
    Set set_;
};

}  // namespace engine

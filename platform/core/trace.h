#pragma once

#include <string>

#include "platform/core/method_arg.h"
#include "platform/core/method_id.h"

namespace engine {

class GameObject;

// An observer of what happens in the engine, for the battle simulator's report
// and for debugging. At most one sink; with none installed each hook costs a
// null test.
class TraceSink {
public:
    virtual ~TraceSink() = default;
    virtual void onMessage(GameObject& /*target*/, MethodId /*method*/, const MethodArg& /*arg*/) {}
    virtual void onCreated(GameObject& /*object*/) {}
    virtual void onDestroyed(GameObject& /*object*/) {}
    virtual void onSceneLoaded(const std::string& /*name*/) {}
    virtual void onSound(const std::string& /*clip*/, float /*volume*/) {}
    virtual void onAdvert(const std::string& /*occasion*/) {}
    virtual void onRulesLog(const std::string& /*line*/) {}
};

class Trace {
public:
    static TraceSink* sink() { return sink_; }
    static void setSink(TraceSink* sink) { sink_ = sink; }

private:
    static inline TraceSink* sink_ = nullptr;
};

}  // namespace engine

/*
 * Appends input events to a file as JSON lines that ReplayScript can parse back, with failed_
 * remembering a write error across calls until the next successful open.
 */
#include "platform/input/replay_recorder.h"

#include <nlohmann/json.hpp>

#include "platform/core/log.h"
#include "platform/input/pointer.h"

namespace engine {

bool ReplayRecorder::open(const std::string& path, std::string& error) {
    // Opening a stream that is already open fails, so an earlier recording is ended first.
    close();
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) {
        error = path + ": cannot be written";
        return false;
    }
    path_ = path;
    failed_ = false;
    // ReplayScript::parse refuses another version or screen size, so these numbers must agree with
    // its kVersion and the logical screen constants.
    out_ << "{\"replay\": 1, \"screen\": [1280, 720]}\n";
    out_.flush();
    return true;
}

std::string ReplayRecorder::line(long frame, const InputEvent& e) {
    nlohmann::ordered_json j;
    j["frame"] = frame;
    j["type"] = inputEventName(e.kind);
    if (isPointerEvent(e.kind)) {
        j["x"] = e.position.x;
        j["y"] = e.position.y;
        if (e.touch) j["touch"] = true;
    }
    if (e.kind == InputEvent::Kind::Text) j["text"] = e.text;
    // Replacement characters keep a line written even for broken UTF-8 text.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void ReplayRecorder::record(long frame, const std::vector<InputEvent>& events) {
    if (!out_.is_open() || events.empty()) return;
    for (const InputEvent& e : events) out_ << line(frame, e) << '\n';
    out_.flush();
    // failed_ limits the log to one message per recording, however many frames follow.
    if (!out_ && !failed_) {
        failed_ = true;
        log::error(path_ + ": the recording could not be written");
    }
}

bool ReplayRecorder::close() {
    if (!out_.is_open()) return !failed_;
    out_.close();
    return !failed_ && !out_.fail();
}

}  // namespace engine

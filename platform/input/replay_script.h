#pragma once

#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

// A recorded input script. The file is JSON lines: one JSON object per line.
// The first line is the header, the others are events in frame order:
//
//   {"replay": 1, "screen": [1280, 720]}
//   {"frame": 30, "type": "move", "x": 640, "y": 360}
//   {"frame": 31, "type": "down", "x": 640, "y": 360, "touch": true}
//   {"frame": 33, "type": "up", "x": 652.5, "y": 371}
//   {"frame": 40, "type": "back"}
//   {"frame": 41, "type": "text", "text": "12"}
//
// frame: the frame number the app passes to InputSystem::beginFrame (never
//   decreasing from one line to the next; several events may share a frame and
//   apply in file order);
// type: move, down, up, leave, back, text, backspace, enter, focus-lost;
// x, y: for move/down/up, in the logical 1280 x 720 screen (origin top-left,
//   y down; a little outside it is allowed: the letterbox bars);
// touch: optional for move/down/up, true when a finger made the event;
// text: for type text.
// Empty lines and lines starting with '#' are skipped.
class ReplayScript {
public:
    struct Entry {
        long frame;
        InputEvent event;
    };

    // False with one message per problem ("FILE: line 3: field 'x': ...").
    bool parse(const std::string& text, const std::string& sourceName, std::vector<std::string>& errors);
    bool load(const std::string& path, std::vector<std::string>& errors);

    const std::vector<Entry>& entries() const { return entries_; }
    long lastFrame() const { return entries_.empty() ? -1 : entries_.back().frame; }
    void add(long frame, InputEvent e) { entries_.push_back({frame, std::move(e)}); }

private:
    std::vector<Entry> entries_;
};

}  // namespace engine

#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "platform/input/input_event.h"

namespace engine {

// Writes the events of live play as a replay script (format in
// replay_script.h). Each frame's lines are flushed as they are written, so a
// run that ends abruptly keeps everything up to its last frame.
class ReplayRecorder {
public:
    // Creates or truncates path and writes the header; false with a reason.
    bool open(const std::string& path, std::string& error);
    bool isOpen() const { return out_.is_open(); }
    void record(long frame, const std::vector<InputEvent>& events);
    // False if anything could not be written.
    bool close();

    // One line of the file, without the newline.
    static std::string line(long frame, const InputEvent& e);

private:
    std::ofstream out_;
    std::string path_;
    bool failed_ = false;
};

}  // namespace engine

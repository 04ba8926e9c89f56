/*
 * Gives each distinct name a small number, so that equal names compare as equal integers. A map
 * finds the id of a known name, and the id is also the name's index in the deque, which turns it
 * back into text.
 */
#include "platform/core/method_id.h"

#include <deque>
#include <unordered_map>

namespace engine {
namespace {
struct Names {
    std::unordered_map<std::string, uint32_t> ids;
    std::deque<std::string> strings{std::string()};  // id 0: the empty name
};
Names& names() {
    static Names n;
    return n;
}
}  // namespace

uint32_t MethodId::intern(std::string_view name) {
    if (name.empty()) return 0;
    Names& n = names();
    auto it = n.ids.find(std::string(name));
    if (it != n.ids.end()) return it->second;
    uint32_t id = static_cast<uint32_t>(n.strings.size());
    // Growing a deque at its end leaves references to its strings valid, so what str() returned
    // earlier still holds.
    n.strings.emplace_back(name);
    n.ids.emplace(std::string(name), id);
    return id;
}

const std::string& MethodId::str() const { return names().strings[value_]; }

}  // namespace engine

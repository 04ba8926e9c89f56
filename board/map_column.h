#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace game {

class Data_单位主属性;

// One column of the board: a static volume across all rows that keeps the
// units standing in it and, once a second, runs the green-belt passive: six
// or more leaf plants of one kind in the column keep the green-belt status.
class Data_地图列主属性 : public engine::Component {
    ENGINE_COMPONENT(Data_地图列主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_地图列主属性>& c);

    // In order of entry; a leaving unit takes out its first entry. Entries of
    // destroyed units read as absent and are passed over.
    std::vector<engine::Ref<Data_单位主属性>> 单位集;

    // The green-belt scan, scheduled every second on scaled time.
    void 更新_目标集判断();

    void start() override;
    void onTriggerEnter(engine::BoxVolume& other) override;
    void onTriggerExit(engine::BoxVolume& other) override;
};

}  // namespace game

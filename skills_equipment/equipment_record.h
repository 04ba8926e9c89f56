#pragma once

#include <string>
#include <vector>

#include "cards_ui/equipment_link.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class SortingGroup;
}

namespace game {

class Data_单位主属性;

// The record of a piece of equipment: who wears it and which piece it is. It
// keeps the piece on its wearer and removes the piece once the wearer is gone
// or has been dressed in another.
class Data_装备主属性 : public engine::Component, public 接口_装备 {
    ENGINE_COMPONENT(Data_装备主属性, engine::Component)
public:
    static void describe(engine::ClassBuilder<Data_装备主属性>& c);

    engine::Ref<Data_单位主属性> Data_主属性;
    // Fixed per template: "坚果壳", "插花", "绿叶印记" or "锯齿叶", the name of the card that attaches it.
    std::string 属性_名字;

    void start() override;
    void update() override;
    void checkFields(std::vector<FieldProblem>& problems) const override;

    // Destroys the piece when it no longer has a wearer wearing it; false then.
    bool 判断_穿戴();
    // Stands on the wearer, turned and sized like it, drawn just in front of it.
    void 更新_跟随();

    Data_单位主属性* 判断_穿戴者() const override;
    void 设置_穿戴者(Data_单位主属性* 单位) override;
    void 事件_卸下() override;

private:
    engine::Ref<engine::SortingGroup> 排序组_;
};

}  // namespace game

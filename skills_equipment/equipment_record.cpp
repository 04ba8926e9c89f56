/*
 * Holds a piece of equipment on its wearer for as long as the wearer's 装备_名字 equals the piece's
 * own name. Each update checks that first, then copies position, scale and draw order; a failed
 * check destroys the object instead. The wearer must be set before start, whose first check would
 * otherwise remove the piece.
 */
#include "skills_equipment/equipment_record.h"

#include <string_view>

#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/core/scene.h"
#include "platform/render/sorting_group.h"
#include "presentation/draw_order.h"

namespace game {

namespace {

// These must equal the names the pieces return from 判断_名字, which their template check compares
// with 属性_名字.
constexpr std::string_view k装备名字[] = {"坚果壳", "插花", "绿叶印记", "锯齿叶"};
// In front of the wearer, behind what it shoots (which adds 100).
constexpr int k绘制偏移 = 50;

}  // namespace

void Data_装备主属性::describe(engine::ClassBuilder<Data_装备主属性>& c) {
    c.field("Data_主属性", &Data_装备主属性::Data_主属性);
    c.field("属性_名字", &Data_装备主属性::属性_名字);
}

void Data_装备主属性::start() {
    排序组_ = gameObject().getComponentInChildren<engine::SortingGroup>();
    // Shown on the wearer from its first drawn frame, not one frame later at the cell's point.
    if (判断_穿戴()) 更新_跟随();
}

void Data_装备主属性::update() {
    if (判断_穿戴()) 更新_跟随();
}

bool Data_装备主属性::判断_穿戴() {
    if (gameObject().destroyed()) return false;
    const Data_单位主属性* 穿戴者 = Data_主属性.get();
    // A 坚果壳 whose wearer now carries 插花 fails here and goes.
    if (穿戴者 && 穿戴者->装备_名字 == 属性_名字) return true;
    scene().destroy(&gameObject());
    return false;
}

void Data_装备主属性::更新_跟随() {
    const Data_单位主属性* 穿戴者 = Data_主属性.get();
    if (!穿戴者) return;
    const engine::Transform& t = 穿戴者->transform();
    transform().setPosition(t.position());
    transform().setLocalScale(t.localScale());
    // A base order of 300 gives 350.
    if (engine::SortingGroup* g = 排序组_.get()) g->sortingOrder = 判断_绘制顺序(t.position().y) + k绘制偏移;
}

void Data_装备主属性::checkFields(std::vector<FieldProblem>& problems) const {
    for (std::string_view 名字 : k装备名字)
        if (属性_名字 == 名字) return;
    problems.push_back({"属性_名字", "\"" + 属性_名字 + "\" is none of the pieces 坚果壳, 插花, 绿叶印记, 锯齿叶"});
}

Data_单位主属性* Data_装备主属性::判断_穿戴者() const {
    return Data_主属性.get();
}

void Data_装备主属性::设置_穿戴者(Data_单位主属性* 单位) {
    Data_主属性 = 单位;
}

void Data_装备主属性::事件_卸下() {
    if (!gameObject().destroyed()) scene().destroy(&gameObject());
}

}  // namespace game

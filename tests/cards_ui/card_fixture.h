/*
 * Builds the cards, slots and units that the card tests act on. SetUp first puts the pictures and
 * unit templates into the data index, then creates the three panels and hands them to the UI
 * manager, so the builders that parent a card to one of those panels work only after it. card()
 * makes a plain card with its widgets; battleCard, catalogueCard and slot start from it and set
 * the flag that gives the card its role. The two record classes let templates hold skill and
 * equipment data whose fields are matched by name.
 */
#pragma once

// Cards on a headless battle screen: the battle UI manager's scene with a
// catalogue, a carried frame, the intro panel, the sandbox widgets, a frame
// sheet "UI_卡槽" of distinct pictures and small unit templates. Skill and
// equipment records are stand-ins that carry the real classes' names, which is
// all the cards know of them.

#include <memory>
#include <string>
#include <vector>

#include "cards_ui/card.h"
#include "cards_ui/equipment_link.h"
#include "combat/unit_record.h"
#include "platform/core/field_codec.h"
#include "platform/physics/box_volume.h"
#include "platform/render/picture.h"
#include "platform/render/sprite_sheet.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui_manager_fixture.h"

namespace cards_ui_test {

using game::Data_UI_卡牌;
using game::Data_单位主属性;
using game::类型_卡牌类型;

// The defaults of camp 1, facing 1 and damage 40 differ from the 2, -1 and 75 a sandbox test sets,
// so a control that was not applied shows up.
class 测试技能记录 : public engine::Component {
public:
    static const engine::ClassInfo& staticClass() {
        // Built once, at the first call. addRecordTemplate stores the address of this object in a
        // template, so it has to be a static and not a temporary.
        static const engine::ClassInfo info = engine::makeClassInfo<测试技能记录>("Data_技能主属性", &engine::Component::staticClass());
        return info;
    }
    const engine::ClassInfo& classInfo() const override { return staticClass(); }
    static void describe(engine::ClassBuilder<测试技能记录>& c) {
        // The strings are the keys a template's JSON uses; the key 攻击_伤害 given to
        // addRecordTemplate has to match the one here.
        c.field("判断_阵营", &测试技能记录::判断_阵营);
        c.field("攻击_伤害", &测试技能记录::攻击_伤害);
        c.field("移动_前进方向", &测试技能记录::移动_前进方向);
    }
    int 判断_阵营 = 1;
    float 攻击_伤害 = 40;
    float 移动_前进方向 = 1;
};

class 测试装备记录 : public engine::Component, public game::接口_装备 {
public:
    static const engine::ClassInfo& staticClass() {
        static const engine::ClassInfo info = engine::makeClassInfo<测试装备记录>("Data_装备主属性", &engine::Component::staticClass());
        return info;
    }
    const engine::ClassInfo& classInfo() const override { return staticClass(); }
    static void describe(engine::ClassBuilder<测试装备记录>& c) { c.field("Data_主属性", &测试装备记录::Data_主属性); }
    Data_单位主属性* 判断_穿戴者() const override { return Data_主属性.get(); }
    void 设置_穿戴者(Data_单位主属性* 单位) override { Data_主属性 = 单位; }
    // Removes the whole game object the record sits on, not just this component.
    void 事件_卸下() override { gameObject().scene().destroy(&gameObject()); }
    // The equipment test reads this link to see which unit the piece was given to.
    engine::Ref<Data_单位主属性> Data_主属性;
};

class CardScene : public UiManagerScene {
protected:
    // The base SetUp comes first: the game, ui, scene and index used below belong to it.
    void SetUp() override {
        UiManagerScene::SetUp();
        // The JSON templates below name BoxVolume as a string, so the class is registered before
        // they are added.
        engine::ClassRegistry::instance().add<engine::BoxVolume>();
        // At speed 1 a second of scaled time is worth one unit of cooldown progress.
        game->游戏属性_游戏速度 = 1;
        ui->属性_阳光 = 1000;
        frameSheet();
        // The sandbox tests expect exactly these values in the fields: health 300, armour 2 and
        // attack 20.
        addTemplate(R"({"name": "测试豌豆射手", "components": [{"class": "Data_单位主属性", "属性_名字": "豌豆射手",
            "种植_地面": true, "种植_普通": true, "抗性_生命值_上限": 300, "抗性_生命值": 300, "抗性_护甲": 2, "攻击_伤害": 20},
            {"class": "BoxVolume", "size": [0.6, 0.6]}], "children": [{"name": "点击", "components": [{"class": "BoxVolume", "size": [1, 1.3]}]}]})");
        addTemplate(R"({"name": "测试豌豆战士", "components": [{"class": "Data_单位主属性", "属性_名字": "豌豆战士",
            "种植_地面": true, "种植_普通": true, "抗性_生命值_上限": 400, "抗性_生命值": 400}]})");
        addTemplate(R"({"name": "测试铲除"})");
        // An object without components, for cards that need some template but never look into the
        // unit.
        addTemplate(R"({"name": "测试占位"})");
        addRecordTemplate("测试技能", 测试技能记录::staticClass(), {{"攻击_伤害", 40}});
        // An explicit empty object, since a default-constructed json value would be null.
        addRecordTemplate("绿叶印记", 测试装备记录::staticClass(), nlohmann::json::object());
        {
            engine::Scene::ConstructionScope scope(scene);
            catalogue = scene.createObject("选择卡牌框");
            carried = scene.createObject("携带卡牌框");
            intro = scene.createObject("卡牌介绍");
            // Starts hidden, so a test that finds the panel active knows the click opened it.
            intro->setActive(false);
            ui->UI_选择卡牌框 = catalogue;
            ui->UI_携带卡牌框 = carried;
            ui->UI_卡牌介绍 = intro;
            ui->卡牌介绍_图像 = scene.createObject("图像", &intro->transform())->addComponent<engine::Image>();
            // Each entry is the address of a reference inside the manager, so assigning through it
            // fills the manager's own field.
            for (engine::Ref<engine::Text>* line : introLines()) *line = scene.createObject("行", &intro->transform())->addComponent<engine::Text>();
        }
    }

    std::vector<engine::Ref<engine::Text>*> introLines() {
        return {&ui->卡牌介绍_名字, &ui->卡牌介绍_生命值, &ui->卡牌介绍_攻击力, &ui->卡牌介绍_破甲, &ui->卡牌介绍_护甲,
                &ui->卡牌介绍_冷却, &ui->卡牌介绍_攻速, &ui->卡牌介绍_种族, &ui->卡牌介绍_伤害, &ui->卡牌介绍_简介};
    }

    // "UI_卡槽" with one picture per index, named after it.
    void frameSheet() {
        // Seventeen pictures, 框0 to 框16; the slot tests expect numbers up to 16, the frame of an
        // emptied slot.
        auto sheet = std::make_shared<engine::SpriteSheet>();
        sheet->name = "UI_卡槽";
        for (int i = 0; i < 17; ++i) {
            std::string error;
            auto p = engine::Picture::fromSvg("框" + std::to_string(i), "test", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"/>)", error);
            // A failed ASSERT leaves only this function; SetUp carries on with the sheet missing.
            ASSERT_TRUE(p) << error;
            index.add(engine::Picture::kResourceKind, p->name, p);
            sheet->spriteNames.push_back(p->name);
        }
        engine::DataErrors errors;
        // Linking looks the names up in the index, so the pictures have to be added before this.
        ASSERT_TRUE(sheet->link(index, errors));
        index.add(engine::SpriteSheet::kResourceKind, sheet->name, sheet);
    }
    // A template whose root carries one record of a class outside the registry.
    void addRecordTemplate(const std::string& name, const engine::ClassInfo& cls, nlohmann::json fields) {
        auto t = std::make_shared<engine::Template>();
        t->name = t->root.name = name;
        t->file = "test";
        // The class goes in as a pointer, so no lookup by name in the registry is needed.
        t->root.components.push_back({&cls, std::move(fields)});
        index.add(engine::Template::kResourceKind, name, t);
    }
    const engine::Template* templ(const std::string& name) const { return index.find<engine::Template>(name); }

    // A card with every widget the component shows, under parent (a frame) or at the root.
    Data_UI_卡牌* card(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::Scene::ConstructionScope scope(scene);
        engine::GameObject* o = scene.createObject(name, parent ? &parent->transform() : nullptr);
        o->addComponent<engine::Image>();
        auto* k = o->addComponent<Data_UI_卡牌>();
        // The masks and the mark start hidden and the cost rows start shown, so a test can see the
        // display code switch each of them the other way.
        auto child = [&](const char* n, bool active) {
            engine::GameObject* c = scene.createObject(n, &o->transform());
            c->setActive(active);
            return c;
        };
        k->UI_图像_单位显示 = child("单位", false)->addComponent<engine::Image>();
        k->UI_图像_冷却遮罩 = child("冷却遮罩", false)->addComponent<engine::Image>();
        k->UI_图像_选择遮罩 = child("选择遮罩", false)->addComponent<engine::Image>();
        k->UI_阳光花费显示 = child("阳光", true)->addComponent<engine::Text>();
        k->UI_叶绿素花费显示 = child("叶绿素", true)->addComponent<engine::Text>();
        k->UI_图像_选择显示 = child("选择显示", false)->addComponent<engine::Image>();
        return k;
    }
    // A ready battle card in the carried frame.
    Data_UI_卡牌* battleCard(const std::string& name, const std::string& templateName, 类型_卡牌类型 type = 类型_卡牌类型::种植, int sun = 100, float limit = 10) {
        Data_UI_卡牌* k = card(name, carried);
        k->属性_战斗卡牌框 = true;
        k->属性_单位名字 = name;
        k->属性_卡牌类型 = type;
        // Name and pointer are both set by hand, because no data loader resolves the reference
        // here.
        k->属性_单位.name = templateName;
        k->属性_单位.ptr = templ(templateName);
        k->属性_阳光花费 = sun;
        // Progress equal to the limit means ready; a test that wants a cooling card lowers it
        // afterwards.
        k->属性_冷却_上限 = k->属性_冷却 = limit;
        k->种植_地面 = k->种植_普通 = true;
        return k;
    }
    // A catalogue card with its unit and a little of everything a slot copies.
    Data_UI_卡牌* catalogueCard(const std::string& name, game::卡牌框类型 frame = game::卡牌框类型::植物) {
        Data_UI_卡牌* k = card(name, catalogue);
        k->属性_选择卡牌框 = true;
        k->属性_单位名字 = name;
        k->卡牌介绍_名字 = name;
        k->属性_单位.name = name;
        // Every catalogue card shares this one template whatever its name, so a slot cannot be
        // traced back to its card by the template alone.
        k->属性_单位.ptr = templ("测试占位");
        k->属性_阳光花费 = 75;
        k->属性_冷却_上限 = 7.5f;
        k->属性_卡牌框图像类型 = frame;
        k->地形适性_雪地 = 2;
        k->种族_工具 = true;
        // Slots are expected to end up with camp 1, so the 2 here proves that the camp is not
        // copied.
        k->属性_阵营 = 2;
        return k;
    }
    // Has no unit, which is what makes it a free slot.
    Data_UI_卡牌* slot(const std::string& name) {
        Data_UI_卡牌* k = card(name, carried);
        k->属性_携带卡牌框 = true;
        return k;
    }
    static std::string frameOf(const Data_UI_卡牌* k) {
        const engine::Image* i = k->gameObject().getComponent<engine::Image>();
        // Yields an empty string when the image or its picture is absent, so a comparison fails
        // instead of reading through null.
        return i && i->picture.get() ? i->picture->name : "";
    }
    // Looks at the object's own active flag only; a hidden parent does not count.
    static bool shown(const engine::Ref<engine::Image>& i) { return i.get() && i->gameObject().activeSelf(); }

    // Pass ground as false for a unit that the shovel has to leave alone.
    Data_单位主属性* unit(const std::string& name, engine::Vec2 at, bool ground = true) {
        engine::GameObject* o = scene.createObject(name);
        o->transform().setPosition(at);
        auto* r = o->addComponent<Data_单位主属性>();
        r->属性_名字 = name;
        r->抗性_生命值_上限 = r->抗性_生命值 = 100;
        r->种植_地面 = ground;
        r->判断_阵营 = 1;
        return r;
    }
    // Destroyed objects can still be in the scene's list and are left out. Copies made from a
    // template carry its name, so this also counts what a card has placed.
    std::vector<engine::GameObject*> live(const std::string& name) const {
        std::vector<engine::GameObject*> out;
        for (const auto& o : scene.objects())
            if (!o->destroyed() && o->name() == name) out.push_back(o.get());
        return out;
    }
    engine::InputField* inputField(const std::string& name, engine::InputField::ContentType type = engine::InputField::ContentType::Decimal) {
        auto* f = scene.createObject(name)->addComponent<engine::InputField>();
        f->contentType = type;
        return f;
    }
    // The sandbox: flag, both toggles of each pair (camp 1 and facing right on) and the six fields.
    void sandbox() {
        // Call this before selecting a card, since the selection is what fills the fields.
        engine::Scene::ConstructionScope scope(scene);
        ui->沙盒_沙盒模式 = true;
        ui->沙盒_选项框_阵营1 = toggle("阵营1", true);
        ui->沙盒_选项框_阵营2 = toggle("阵营2", false);
        ui->沙盒_选项框_方向右 = toggle("方向右", true);
        ui->沙盒_选项框_方向左 = toggle("方向左", false);
        ui->沙盒_输入框_生命值 = inputField("生命值");
        ui->沙盒_输入框_防御 = inputField("防御");
        ui->沙盒_输入框_防具生命值 = inputField("防具生命值");
        ui->沙盒_输入框_防具防御 = inputField("防具防御");
        ui->沙盒_输入框_攻击力 = inputField("攻击力");
        ui->沙盒_输入框_经验值 = inputField("经验值");
    }
    std::vector<std::string> sandboxTexts() const {
        std::vector<std::string> out;
        // The expected lists in the tests follow this order: health, defence, armour health,
        // armour defence, attack, experience.
        for (auto* f : {&ui->沙盒_输入框_生命值, &ui->沙盒_输入框_防御, &ui->沙盒_输入框_防具生命值, &ui->沙盒_输入框_防具防御, &ui->沙盒_输入框_攻击力, &ui->沙盒_输入框_经验值}) out.push_back((*f)->text);
        return out;
    }

    // Plain pointers to objects the scene owns, set in SetUp.
    engine::GameObject* catalogue = nullptr;
    engine::GameObject* carried = nullptr;
    engine::GameObject* intro = nullptr;
};

}  // namespace cards_ui_test

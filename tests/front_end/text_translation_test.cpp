// Text translation: the English text replaces the scene's own once, at
// start, when English is chosen; data without an English text is refused.

#include <algorithm>
#include <fstream>
#include <functional>

#include "cards_ui/battle_ui_manager.h"
#include "cards_ui/card.h"
#include "front_end/text_translation.h"
#include "front_end_fixture.h"
#include "platform/data/template.h"
#include "platform/ui/button.h"

namespace front_end_test {
namespace {

using game::Data_文字翻译;

class Translation : public FrontEndScenes {
protected:
    void SetUp() override {
        FrontEndScenes::SetUp();
        scene = std::make_unique<engine::Scene>("翻译", 1);
        engine::Scene::setCurrent(scene.get());
    }
    // The text is still Chinese on return. The object's first active frame decides whether it is
    // replaced, so the setting must be stored before that frame.
    engine::Text* translated(const std::string& chinese, const std::string& english) {
        engine::GameObject* o = scene->createObject(chinese);
        auto* t = o->addComponent<engine::Text>();
        t->text = chinese;
        o->addComponent<Data_文字翻译>()->翻译En = english;
        return t;
    }
};

TEST_F(Translation, EnglishReplacesTheTextOnlyWhenChosen) {
    struct Case {
        const char* name;
        std::function<void(engine::Settings&)> store;
        const char* english;
        const char* shown;
    };
    // Only the integer 1 chooses English; 0, 2, a missing key and a float 1 leave the Chinese
    // text. With English chosen an empty translation blanks the text, a case that checkTemplate()
    // reports in the data.
    const Case cases[] = {
        {"no setting", [](engine::Settings&) {}, "Start", "开始"},
        {"Chinese", [](engine::Settings& s) { s.setInt("设置_英语", 0); }, "Start", "开始"},
        {"English", [](engine::Settings& s) { s.setInt("设置_英语", 1); }, "Start", "Start"},
        {"English, no translation", [](engine::Settings& s) { s.setInt("设置_英语", 1); }, "", ""},
        {"a value that is no language", [](engine::Settings& s) { s.setInt("设置_英语", 2); }, "Start", "开始"},
        {"stored as a float", [](engine::Settings& s) { s.setFloat("设置_英语", 1); }, "Start", "开始"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings = engine::Settings();
        c.store(settings);
        // Texts of earlier cases stay in the scene but have already had their start, so each case
        // needs a new one.
        engine::Text* t = translated("开始", c.english);
        frame();
        EXPECT_EQ(t->text, c.shown);
        // The component holds the text widget of its own object after the start, whether or not it
        // translated it.
        EXPECT_EQ(t->gameObject().getComponent<Data_文字翻译>()->UI_文字.get(), t);
    }
}

TEST_F(Translation, TextsMadeOrChangedAfterTheStartAreLeftAlone) {
    settings.setInt("设置_英语", 1);
    engine::Text* label = translated("阳光", "Sun");
    frame();
    ASSERT_EQ(label->text, "Sun");
    // A counter writing its number, and a damage text made mid-battle.
    label->setText("150");
    engine::GameObject* later = scene->createObject("伤害文字");
    auto* number = later->addComponent<engine::Text>();
    number->text = "-20";
    // A replacement repeated in later frames would bring "Sun" back here.
    frames(3);
    EXPECT_EQ(label->text, "150");
    EXPECT_EQ(number->text, "-20");
}

TEST_F(Translation, ATextSetBeforeItsObjectFirstBecomesActiveIsKept) {
    settings.setInt("设置_英语", 1);
    engine::Text* label = translated("卡牌名称", "Card name");
    engine::GameObject& o = label->gameObject();
    // Hidden before any frame has run, so the translation starts only after the object is shown
    // again, when the new text is already written.
    o.setActive(false);
    frame();
    label->setText("Pea Shooter");  // written while the panel is hidden
    o.setActive(true);
    frames(2);
    EXPECT_EQ(label->text, "Pea Shooter");
}

// The card intro panel is hidden at load; the first card clicked fills it
// before its translations first start.
TEST_F(Translation, TheFirstCardClickedInEnglishShowsItsOwnIntro) {
    settings.setInt("设置_英语", 1);
    load("战斗");
    frames(2);
    auto* m = game::Manager_UI管理器::GetManager.get();
    ASSERT_TRUE(m);
    engine::GameObject* catalogue = m->UI_选择卡牌框.get();
    ASSERT_TRUE(catalogue && !catalogue->transform().children().empty());
    engine::GameObject& first = catalogue->transform().children()[0]->gameObject();
    auto* card = first.getComponent<game::Data_UI_卡牌>();
    ASSERT_TRUE(card);
    // Builds the path that click() looks up by putting each parent's name in front, up to the
    // root: a card c inside b inside a gives "a/b/c".
    std::string path = first.name();
    for (engine::Transform* t = first.transform().parent(); t; t = t->parent()) path = t->gameObject().name() + "/" + path;
    click(path);
    ASSERT_TRUE(m->UI_卡牌介绍->activeInHierarchy());
    EXPECT_EQ(m->卡牌介绍_名字->text, card->卡牌介绍_名字_En);
    // A placeholder in any of the three would mean that a translation starting after the click had
    // overwritten the card's intro.
    for (const auto* t : {&m->卡牌介绍_生命值, &m->卡牌介绍_攻击力, &m->卡牌介绍_简介}) {
        for (const char* placeholder : {"Health", "Attack", "About this card"}) EXPECT_NE((*t)->text, placeholder);
    }
}

TEST_F(Translation, DataWithoutATextWidgetOrAnEnglishTextIsRefused) {
    // Takes the JSON through the parser, a template and a live object before checkTemplate(). The
    // parse has to succeed by itself, so the problems returned are those of the component's own
    // check.
    auto problemsOf = [&](const std::string& json) {
        engine::Template t;
        engine::DataErrors errors;
        EXPECT_TRUE(engine::parseObjectNode(nlohmann::json::parse(json), "test", "", t.root, errors));
        t.name = t.root.name;
        engine::GameObject* o = engine::instantiate(t, {0, 0});
        std::vector<engine::TemplateProblem> problems;
        o->getComponent<Data_文字翻译>()->checkTemplate(problems);
        return problems;
    };
    auto noText = problemsOf(R"({"name": "a", "components": [{"class": "Data_文字翻译", "翻译En": "Start"}]})");
    ASSERT_EQ(noText.size(), 1u);
    EXPECT_NE(noText[0].message.find("Text"), std::string::npos);

    auto noEnglish = problemsOf(R"({"name": "b", "components": [{"class": "Text", "text": "开始"}, {"class": "Data_文字翻译"}]})");
    ASSERT_EQ(noEnglish.size(), 1u);
    EXPECT_EQ(noEnglish[0].field, "翻译En");
    EXPECT_NE(noEnglish[0].message.find("开始"), std::string::npos);

    // An empty text needs no translation.
    EXPECT_TRUE(problemsOf(R"({"name": "c", "components": [{"class": "Text"}, {"class": "Data_文字翻译"}]})").empty());
}

// Every scene the player can reach from the first one, following the scene
// buttons, exists, and every text in it carries its English text (empty
// texts, such as an input field's, need none).
TEST_F(FrontEndScenes, EveryTextOfEveryReachableSceneHasItsEnglishText) {
    // Returns how many non-empty texts it checked, so that the caller can tell a fully translated
    // tree from one in which no text was found. A missing translation does not stop the loop, so
    // one run reports them all.
    auto checkTree = [](const engine::GameObject& root, const std::string& where) {
        std::vector<engine::Text*> texts;
        root.getComponentsInChildren<engine::Text>(texts);
        size_t checked = 0;
        for (engine::Text* t : texts) {
            if (t->text.empty()) continue;
            const auto* tr = t->gameObject().getComponent<Data_文字翻译>();
            EXPECT_TRUE(tr && !tr->翻译En.empty()) << where << ": '" << t->text << "' on " << t->gameObject().name() << " has no English text";
            ++checked;
        }
        return checked;
    };
    std::ifstream projectFile(std::string(GREENHOLD_DATA_DIR) + "/project.json");
    const std::string first = nlohmann::json::parse(projectFile).at("firstScene").get<std::string>();
    // The walk takes the newest name first. A name may be pushed more than once; the visited check
    // drops repeats and so ends the walk even though scenes link back to each other, as the level
    // select does to the menu.
    std::vector<std::string> toVisit{first}, visited;
    while (!toVisit.empty()) {
        const std::string name = toVisit.back();
        toVisit.pop_back();
        if (std::find(visited.begin(), visited.end(), name) != visited.end()) continue;
        visited.push_back(name);
        ASSERT_TRUE(gameData().find(engine::SceneData::kResourceKind, name)) << "a button switches to the scene '" << name << "', which does not exist";
        // This destroys the scene of the previous round, so only names, not pointers, are carried
        // over. No frame is run, so the texts are read as the data gives them.
        load(name);
        size_t count = 0;
        for (const auto& o : scene->objects()) {
            // Both searches below go down from a root, so a child taken on its own would be
            // counted again.
            if (o->transform().parent()) continue;
            count += checkTree(*o, name);
            std::vector<engine::Button*> buttons;
            o->getComponentsInChildren<engine::Button>(buttons);
            for (engine::Button* b : buttons)
                for (const engine::EventBinding& e : b->onClick) {
                    std::string next;
                    // Only a scene-switch binding whose argument reads as a string names a
                    // destination; other bindings are passed over.
                    if (e.method == engine::MethodId("事件_场景切换") && e.hasArg && e.arg.toString(next)) toVisit.push_back(next);
                }
        }
        EXPECT_GT(count, 0u) << name;
    }
    // Guards the walk itself: if the buttons stopped leading on, the loop would end early and pass
    // with fewer scenes.
    for (const char* expected : {"主菜单", "选关", "战斗", "沙盒"}) EXPECT_NE(std::find(visited.begin(), visited.end(), expected), visited.end()) << expected;

    // The break panel is made from a template, not reached through a scene button, so it is
    // checked on its own.
    engine::GameObject* panel = engine::instantiate("休息面板", {0, 0});
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(checkTree(*panel, "休息面板"), 0u);
}

}  // namespace
}  // namespace front_end_test

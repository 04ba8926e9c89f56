#pragma once

// A small arm skeleton with animations given per test, on an object of its own.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/animation/skeleton_animation.h"
#include "platform/animation/skeleton_parser.h"
#include "platform/core/scene.h"
#include "platform/data/data_index.h"

namespace test {

// root -> arm (x 1, turned 90) -> hand (x 1); slots body, arm (two displays), hand.
inline nlohmann::json armSkeleton(const nlohmann::json& animations) {
    nlohmann::json doc = nlohmann::json::parse(R"({
      "name": "测试骨骼",
      "bones": [
        {"name": "root"},
        {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
        {"name": "hand", "parent": "arm", "x": 1}
      ],
      "slots": [
        {"name": "body", "bone": "root", "displays": ["p_body"]},
        {"name": "arm", "bone": "arm", "displays": ["p_arm", {"picture": "p_stump", "x": 0.25}]},
        {"name": "hand", "bone": "hand", "color": [1, 0.5, 0.5], "displays": [{"picture": "p_hand", "x": 0.5, "rotation": 90, "scaleX": 2}]}
      ]
    })");
    doc["animations"] = animations;
    return doc;
}

inline std::string errorText(const engine::DataErrors& errors) {
    std::string s;
    for (auto& e : errors.all()) s += e.toString() + "\n";
    return s;
}

class SkeletonTest : public ::testing::Test {
protected:
    engine::Scene scene{"skeleton test", 1};
    std::shared_ptr<engine::SkeletonData> data;
    engine::GameObject* object = nullptr;
    engine::SkeletonAnimation* anim = nullptr;
    // Every frame event heard, as "EVENT@animation".
    std::vector<std::string> heard;

    void build(const char* animationsJson) {
        engine::DataErrors errors;
        data = engine::parseSkeleton(armSkeleton(nlohmann::json::parse(animationsJson)), "skeletons/test.json", errors);
        ASSERT_TRUE(data) << errorText(errors);
        object = scene.createObject("unit");
        anim = object->addComponent<engine::SkeletonAnimation>();
        anim->setSkeleton(data.get());
        anim->addEventListener([this](const std::string& e, const std::string& a) { heard.push_back(e + "@" + a); });
    }
    void frames(int n, float dt) {
        for (int i = 0; i < n; ++i) anim->animate(dt);
    }
    // World rotation of a bone in degrees (the object sits at the origin).
    float rotationOf(const char* bone) const {
        engine::Affine2 m = anim->boneWorld(bone);
        return std::atan2(m.b, m.a) / engine::kDegToRad;
    }
};

}  // namespace test

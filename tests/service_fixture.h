#pragma once

// The base of the game's headless test fixtures: the services a running game
// reaches through `current()`, each in memory and installed through the same
// object the application and the simulator use (platform/app/services.h):
// settings, a data index of the fixture's own, silent audio, a recording
// advert service, a scripted pointer and the widget system. A fixture calls
// ServiceFixture::SetUp() first and ServiceFixture::TearDown() last.

#include <gtest/gtest.h>

#include <optional>

#include "game/register_classes.h"
#include "platform/ads/recording_ad_service.h"
#include "platform/app/application.h"
#include "platform/app/services.h"
#include "platform/audio/audio_system.h"
#include "platform/core/log.h"
#include "platform/data/data_index.h"
#include "platform/data/settings.h"
#include "platform/input/input_system.h"
#include "platform/ui/ui_system.h"

namespace test_support {

class ServiceFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::log::setQuiet(true);
        engine::RulesLog::clear();
        engine::registerEngineTypes();
        game::registerClasses();
        services_.emplace(engine::Services::Set{dataIndex(), &settings, &audio, &ads, &input, &widgets, nullptr});
    }
    void TearDown() override {
        services_.reset();
        engine::RulesLog::clear();
    }
    // The index the services carry; a fixture that shares one loaded index
    // among its tests serves that instead.
    virtual engine::DataIndex* dataIndex() { return &index; }

    engine::Settings settings;
    engine::DataIndex index;
    engine::AudioSystem audio;
    engine::RecordingAdService ads;
    engine::InputSystem input;
    engine::UiSystem widgets;

private:
    std::optional<engine::Services> services_;
};

}  // namespace test_support

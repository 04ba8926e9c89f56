#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "tests/data/temp_dir.h"

using engine::Settings;

TEST(Settings, RoundTripThroughTheFile) {
    test::TempDir dir;
    {
        Settings s;
        ASSERT_TRUE(s.open(dir.file("settings.json")));
        EXPECT_EQ(s.getInt("UnlockLevel", 1), 1);
        EXPECT_FALSE(s.hasKey("UnlockLevel"));
        s.setInt("UnlockLevel", 4);
        s.setFloat("设置_音效", 0.25f);
        ASSERT_TRUE(s.flush());
    }
    Settings s;
    ASSERT_TRUE(s.open(dir.file("settings.json")));
    EXPECT_EQ(s.getInt("UnlockLevel", 1), 4);
    EXPECT_FLOAT_EQ(s.getFloat("设置_音效", 1), 0.25f);
    EXPECT_TRUE(s.hasKey("设置_音效"));
    // A key of the other type reads as its default.
    EXPECT_EQ(s.getInt("设置_音效", -1), -1);
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json.tmp")));
}

TEST(Settings, DamagedFileIsKeptAsideAndDefaultsLoadWithOneDiagnostic) {
    test::TempDir dir;
    dir.write("settings.json", "{\"int\": {\"UnlockLevel\": 7");
    engine::log::clearHistory();
    Settings s;
    EXPECT_FALSE(s.open(dir.file("settings.json")));
    EXPECT_EQ(s.getInt("UnlockLevel", 1), 1);
    EXPECT_EQ(dir.read("settings.json.damaged"), "{\"int\": {\"UnlockLevel\": 7");
    EXPECT_EQ(engine::log::history().size(), 1u);
    // Saving now writes a fresh file and leaves the damaged copy alone.
    s.setInt("UnlockLevel", 2);
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(dir.read("settings.json.damaged"), "{\"int\": {\"UnlockLevel\": 7");
    Settings again;
    ASSERT_TRUE(again.open(dir.file("settings.json")));
    EXPECT_EQ(again.getInt("UnlockLevel", 1), 2);
}

TEST(Settings, OneBadEntryIsDroppedAloneOthersKept) {
    test::TempDir dir;
    dir.write("settings.json", R"({"int": {"UnlockLevel": 3, "EnemyNum": "many", "设置_英语": 1.5}, "float": {"设置_音乐": 0.5, "设置_音效": "loud"}})");
    Settings s;
    ASSERT_TRUE(s.open(dir.file("settings.json")));
    EXPECT_EQ(s.getInt("UnlockLevel", 1), 3);
    EXPECT_FALSE(s.hasKey("EnemyNum"));
    EXPECT_FALSE(s.hasKey("设置_英语"));
    EXPECT_FLOAT_EQ(s.getFloat("设置_音乐", 1), 0.5f);
    EXPECT_FALSE(s.hasKey("设置_音效"));
}

TEST(Settings, WriteIsAtomicALeftoverTemporaryNeverReplacesTheStore) {
    test::TempDir dir;
    dir.write("settings.json", R"({"int": {"UnlockLevel": 5}})");
    dir.write("settings.json.tmp", "garbage from a crash mid-write");
    Settings s;
    ASSERT_TRUE(s.open(dir.file("settings.json")));
    EXPECT_EQ(s.getInt("UnlockLevel", 1), 5);
    s.setInt("EnemyNum", 2);
    ASSERT_TRUE(s.flush());
    Settings again;
    ASSERT_TRUE(again.open(dir.file("settings.json")));
    EXPECT_EQ(again.getInt("UnlockLevel", 1), 5);
    EXPECT_EQ(again.getInt("EnemyNum", 0), 2);
    // NaN never reaches the file.
    s.setFloat("设置_音乐", std::nanf(""));
    EXPECT_FALSE(s.hasKey("设置_音乐"));
}

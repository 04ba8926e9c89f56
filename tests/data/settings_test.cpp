/*
 * Checks how Settings reads, repairs and saves its JSON file, with each test working in its own
 * TempDir. The usual path is open(), then set calls that change values in memory, then flush() to
 * write them; a second Settings opened on the same path shows what reached the disk. The log
 * history is shared between tests, so those that count messages clear it first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/log.h"
#include "platform/data/settings.h"
#include "tests/data/temp_dir.h"

using engine::Settings;

TEST(Settings, RoundTripThroughTheFile) {
    test::TempDir dir;
    {
        // The inner scope destroys this store before the file is opened again, so the later values
        // come from the disk. open() succeeds though the file does not exist yet, and reading a
        // key with a default does not create it.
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
    // The closing braces are missing, so the text does not parse and open() returns false, yet the
    // store stays usable with defaults.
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
    // Three entries have the wrong type for their section: a string and a fraction under int, and
    // a string under float. Each is dropped by itself, so open() still succeeds and the two valid
    // ones survive.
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
    // The leftover must neither be loaded in place of the store nor stand in the way of the next
    // flush().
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
    // The key was not set before, so its absence shows that setFloat() turned the value away.
    EXPECT_FALSE(s.hasKey("设置_音乐"));
}

namespace {
// What the game declares (front_end/setting_ranges.cpp), in small.
void declareTestRanges() {
    // The ranges belong to the class, not to one Settings object, so they stay declared for tests
    // that run later in the same process. They must be in place before open(), which applies them
    // while reading. In the test below the key whose last flag is true is brought to its upper
    // bound, 15, and the two with false are dropped.
    Settings::declareRange("UnlockLevel", {true, 1, 15, true});
    Settings::declareRange("EnemyNum", {true, 1, 15, false});
    Settings::declareRange("设置_音效", {false, 0, 1, false});
}
// Counts lines, not matches: the comparison adds 0 or 1 for each line.
size_t logLinesWith(const std::string& text) {
    size_t n = 0;
    for (const std::string& line : engine::log::history()) n += line.find(text) != std::string::npos;
    return n;
}
}  // namespace

TEST(Settings, OutOfRangeEntriesAreRepairedWithOneWarningEachAndTheOriginalKeptAside) {
    declareTestRanges();
    test::TempDir dir;
    // The values fail in different ways. 2147483647 and -1 are ints outside 1..15, and 3e38 fits a
    // float but is above 1. The other two have no declared range: 18446744073709551615 is too big
    // for an int and 1e300 too big for a float.
    const std::string original =
        R"({"int": {"UnlockLevel": 2147483647, "EnemyNum": -1, "其它": 18446744073709551615}, "float": {"设置_音效": 3e38, "设置_音乐": 1e300}, "newer": {"x": 1}})";
    dir.write("settings.json", original);
    engine::log::clearHistory();
    Settings s;
    ASSERT_TRUE(s.open(dir.file("settings.json")));
    EXPECT_EQ(s.getInt("UnlockLevel", 1), 15);  // progress is kept: everything unlocked
    for (const char* key : {"EnemyNum", "其它", "设置_音效", "设置_音乐"}) {
        EXPECT_FALSE(s.hasKey(key)) << key;
        EXPECT_EQ(logLinesWith("'" + std::string(key) + "'"), 1u) << key;
    }
    ASSERT_TRUE(s.flush());
    EXPECT_EQ(dir.read("settings.json.before-repair"), original);
    // The rewrite keeps the section this game does not know, and writes no inf or null.
    const std::string now = dir.read("settings.json");
    EXPECT_NE(now.find("\"newer\""), std::string::npos) << now;
    EXPECT_EQ(now.find("null"), std::string::npos) << now;
}

TEST(Settings, AFileThatIsNotJsonOrOverflowsADoubleIsMovedAsideAndTheGameStarts) {
    test::TempDir dir;
    // 1e400 follows the JSON grammar but is beyond the largest double, about 1.8e308, so the whole
    // file is refused, not just the one entry as with 1e300 above.
    dir.write("settings.json", R"({"float":{"设置_音效":1e400}})");
    Settings s;
    EXPECT_FALSE(s.open(dir.file("settings.json")));
    EXPECT_EQ(dir.read("settings.json.damaged"), R"({"float":{"设置_音效":1e400}})");
    s.setInt("UnlockLevel", 2);
    EXPECT_TRUE(s.flush());
}

TEST(Settings, AReadOnlyFileIsNeverWrittenOverAndSaysSoOnce) {
    test::TempDir dir;
    dir.write("settings.json", R"({"int": {"UnlockLevel": 3}})");
    // Takes the write permission from the file but leaves the folder writable. On POSIX a rename
    // onto a read-only file needs only folder access, so the store has to look at the file's own
    // permissions to leave it intact.
    std::filesystem::permissions(dir.file("settings.json"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    engine::log::clearHistory();
    Settings s;
    ASSERT_TRUE(s.open(dir.file("settings.json")));
    for (int frame = 0; frame < 120; ++frame) {
        // A new value on each pass gives flush() a fresh reason to write, so a single log line
        // after 120 passes shows the message is not repeated. The last pass sets 4 + 119 = 123.
        s.setInt("UnlockLevel", 4 + frame);
        s.flush();
    }
    EXPECT_EQ(s.getInt("UnlockLevel", 0), 123);  // the run keeps its changes
    EXPECT_EQ(dir.read("settings.json"), R"({"int": {"UnlockLevel": 3}})");
    EXPECT_EQ(std::filesystem::status(dir.file("settings.json")).permissions() & std::filesystem::perms::owner_write, std::filesystem::perms::none);
    EXPECT_EQ(logLinesWith("read-only"), 1u);
}

TEST(Settings, AFolderInTheFilesPlaceIsLeftAloneAndTheGameRunsFromDefaults) {
    test::TempDir dir;
    // write() creates the parent folders, so settings.json becomes a folder here.
    dir.write("settings.json/keep.txt", "mine");
    Settings s;
    EXPECT_FALSE(s.open(dir.file("settings.json")));
    EXPECT_FALSE(s.writable());
    s.setInt("UnlockLevel", 2);
    // The store is not writable, so flush() returns true even though a change was made.
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(dir.read("settings.json/keep.txt"), "mine");
    EXPECT_FALSE(std::filesystem::exists(dir.file("settings.json.damaged")));
}

TEST(Settings, AFailedWriteIsReportedOnceAndRetriedOnTheNextChangeOnly) {
    test::TempDir dir;
    // A folder that does not exist: every write fails, as on a read-only folder.
    const std::string path = dir.file("gone/settings.json");
    engine::log::clearHistory();
    Settings s;
    ASSERT_TRUE(s.open(path));
    s.setInt("UnlockLevel", 2);
    // After this failure, true from the calls below means that nothing was tried, not that the
    // value was saved.
    EXPECT_FALSE(s.flush());
    for (int frame = 0; frame < 120; ++frame) EXPECT_TRUE(s.flush());  // nothing new to write: no retry
    s.setInt("UnlockLevel", 3);
    EXPECT_FALSE(s.flush());  // retried after the change, still failing
    EXPECT_EQ(logLinesWith("settings: cannot"), 1u);
    // Once the folder exists, the next change gets through: earlier failures do not shut saving
    // off.
    std::filesystem::create_directories(dir.file("gone"));
    s.setInt("UnlockLevel", 4);
    EXPECT_TRUE(s.flush());
    Settings again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.getInt("UnlockLevel", 0), 4);
}

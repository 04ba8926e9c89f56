/*
 * Feeds broken, oversized and mistyped JSON to the parser, the number conversions and the keyed
 * reader. Each must refuse with a false result, and the parser, file and reader calls must also
 * give a message saying what is wrong. Values that are refused must not reach the caller's
 * variables.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/core/json_number.h"
#include "platform/data/json_reader.h"
#include "tests/data/temp_dir.h"

using nlohmann::json;

TEST(JsonReader, RefusesWhatItCannotHoldWithPosition) {
    const std::string deep = std::string(10000, '[') + std::string(10000, ']');
    // Columns count characters, not bytes: 战斗 takes two, which puts 1e400 at column 25. In the
    // deep case the 65th bracket is the first one over the limit.
    const std::pair<std::string, const char*> cases[] = {
        {R"({"scene":"战斗","seconds":1e400})", "number 1e400 out of range at line 1, column 25"},
        {"{\"a\": [\n  -1e999]}", "number -1e999 out of range at line 2"},
        {deep, "nested more than 64 deep at line 1, column 65"},
        {R"({"int": {"UnlockLevel": 7)", "not valid JSON at line 1"},
        {"{\"a\": \"\xff\"}", "not valid JSON at line 1"},
        {"", "not valid JSON"},
    };
    for (const auto& [text, message] : cases) {
        json doc;
        std::string error;
        EXPECT_FALSE(engine::parseJson(text, doc, error)) << text.substr(0, 40);
        EXPECT_NE(error.find(message), std::string::npos) << text.substr(0, 40) << " -> " << error;
    }
    // The limit itself is allowed, and brackets inside strings are text.
    json doc;
    std::string error;
    EXPECT_TRUE(engine::parseJson(std::string(64, '[') + std::string(64, ']'), doc, error)) << error;
    // The escaped quote does not end the string, so the bracket after it is still text and adds no
    // depth.
    EXPECT_TRUE(engine::parseJson("[\"" + std::string(100, '[') + "\\\"[\"]", doc, error)) << error;
}

// Both cases return false with a message, so a caller needs no exception handling for a bad path.
TEST(JsonReader, AFolderOrAMissingFileIsAMessageNotAnException) {
    test::TempDir dir;
    json doc;
    std::string error;
    EXPECT_FALSE(engine::readJsonFile(dir.path(), doc, error));
    EXPECT_EQ(error, "is a folder, not a file");
    EXPECT_FALSE(engine::readJsonFile(dir.file("none.json"), doc, error));
    EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
}

TEST(JsonReader, NumbersMustFitTheTypeThatKeepsThem) {
    auto asInt = [](const char* t) { int v = 7; return engine::jsonInteger(json::parse(t), v) ? std::to_string(v) : "refused"; };
    auto asU32 = [](const char* t) { uint32_t v = 7; return engine::jsonInteger(json::parse(t), v) ? std::to_string(v) : "refused"; };
    // Large values are shown as 1 because converting a float beyond int's range is undefined. The
    // cast also cuts 2.5 to 2.
    auto asFloat = [](const char* t) { float v = 7; return engine::jsonNumber(json::parse(t), v) ? std::to_string(static_cast<int>(v > 1e6f ? 1 : v)) : "refused"; };
    // 2147483648 is one more than an int holds but fits uint32, and 4294967297 would wrap to 1 if
    // it were cut to 32 bits. 1e300 is a valid double beyond float's range, while 3e38 still fits.
    const std::tuple<const char*, std::string, std::string, std::string> cases[] = {
        // text, as int, as uint32, as float (1: a large accepted value)
        {"18446744073709551615", "refused", "refused", "1"},
        {"2147483648", "refused", "2147483648", "1"},
        {"4294967297", "refused", "refused", "1"},
        {"-2147483648", "-2147483648", "refused", "-2147483648"},
        {"-1", "-1", "refused", "-1"},
        {"2.0", "2", "2", "2"},
        {"2.5", "refused", "refused", "2"},
        {"1e300", "refused", "refused", "refused"},
        {"3e38", "refused", "refused", "1"},
        {"\"3\"", "refused", "refused", "refused"},
    };
    for (const auto& [text, i, u, f] : cases) {
        EXPECT_EQ(asInt(text), i) << text;
        EXPECT_EQ(asU32(text), u) << text;
        EXPECT_EQ(asFloat(text), f) << text;
    }
}

TEST(JsonReader, EveryProblemIsReportedAtItsKeyPath) {
    const json doc = json::parse(R"({"volume": 3e38, "count": 18446744073709551615, "name": 4, "mode": "loud", "extra": 1})");
    std::vector<engine::JsonError> errors;
    // The second argument is put in front of every key in the messages, giving paths such as
    // options[2].volume.
    engine::JsonReader r(doc, "options[2]", errors);
    float volume = 0.5f;
    int count = 1;
    std::string name = "x", mode = "soft";
    EXPECT_FALSE(r.number("volume", volume, 0, 1));
    // The value is 2^64 - 1, which would turn into -1 if narrowed to int before the range check.
    EXPECT_FALSE(r.integer("count", count, 0, 100));
    EXPECT_FALSE(r.text("name", name));
    EXPECT_FALSE(r.choice("mode", mode, {"soft", "off"}));
    // Comes after the reads: "extra" is the one key that none of them asked for.
    r.reportUnknown();
    std::vector<std::string> got;
    for (const auto& e : errors) got.push_back(e.toString());
    const std::vector<std::string> expected = {
        "'options[2].volume': 3e+38 is outside 0 .. 1",
        "'options[2].count': 18446744073709551615 is not a whole number from 0 to 100",
        "'options[2].name': expected a string, got an integer",
        "'options[2].mode': 'loud' is not one of soft, off",
        "'options[2].extra': unknown key",
    };
    // Compares the whole list, so a failed read must neither stop the later ones nor change the
    // order of the messages.
    EXPECT_EQ(got, expected);
    // Nothing half-read: every value kept its default.
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(name + mode, "xsoft");
}

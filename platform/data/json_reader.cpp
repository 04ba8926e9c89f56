/*
 * Reads text and JSON files and turns failures into messages, with the line and column for bad
 * JSON, instead of letting exceptions out. parseJson() checks the nesting depth before the library
 * builds a document. JsonReader then takes one object key by key: its plain getters return false
 * for an absent key and for a bad value, but report only the bad one. They all go through value(),
 * which notes the key, so reportUnknown() has to come after the last getter.
 */
#include "platform/data/json_reader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/field_codec.h"
#include "platform/core/json_number.h"

namespace engine {
namespace {

// Finds the first bracket that opens a level beyond the limit, outside strings.
size_t tooDeepAt(std::string_view text) {
    // Brackets are counted, not matched: "[}" passes here and is left for the parser to refuse. A
    // depth of exactly kMaxJsonDepth is still allowed.
    int depth = 0;
    // Brackets inside strings do not count. A backslash covers just the next character, so after
    // two backslashes a quote does close the string.
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

// The document builder of the library, keeping where and why a parse failed
// instead of throwing (a number too large for a double fails here too).
struct DomBuilder : nlohmann::detail::json_sax_dom_parser<nlohmann::json> {
    // The false turns off throwing in the base class, so errors arrive through parse_error()
    // alone.
    explicit DomBuilder(nlohmann::json& result)
        : json_sax_dom_parser(result, false) {}
    // sax_parse() is a template on the handler's type, so this function takes the place of the
    // base class's without being virtual. Returning false stops the parse.
    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& ex) {
        failed = true;
        byte = position;
        lastToken = token;
        outOfRange = ex.id == 406;
        reason = ex.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 2: syntax error ..." → "syntax error ..."
        if (size_t colon = reason.find(": "); colon != std::string::npos && reason.find("parse error") != std::string::npos) reason = reason.substr(colon + 2);
        return false;
    }
    bool failed = false, outOfRange = false;
    std::size_t byte = 0;
    std::string lastToken, reason;
};

}  // namespace

std::string textPosition(std::string_view text, size_t offset) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            ++col;  // characters, not the bytes of one
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(col);
}

bool readTextFile(const std::string& path, std::string& out, std::string& error) {
    namespace fs = std::filesystem;
    try {
        std::error_code ec;
        // On some systems a folder opens like a file and fails only when read, so it is ruled out
        // first.
        if (fs::is_directory(path, ec)) {
            error = "is a folder, not a file";
            return false;
        }
        // Cleared so that a value left by an earlier call is not taken for the reason this open
        // failed.
        errno = 0;
        // Binary mode keeps the bytes as they are on disk, with no line-end translation.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = std::string("cannot be read: ") + (errno ? std::strerror(errno) : "cannot open it");
            return false;
        }
        std::ostringstream ss;
        ss << in.rdbuf();
        // An empty file sets a fail flag on ss, not on in, so it passes here and yields an empty
        // text.
        if (in.bad()) {
            error = "cannot be read to the end";
            return false;
        }
        out = ss.str();
        return true;
    } catch (const std::exception& e) {
        error = std::string("cannot be read: ") + e.what();
        return false;
    }
}

bool parseJson(std::string_view text, nlohmann::json& out, std::string& error) {
    if (size_t at = tooDeepAt(text); at != std::string_view::npos) {
        error = "nested more than " + std::to_string(kMaxJsonDepth) + " deep at " + textPosition(text, at);
        return false;
    }
    try {
        // Parsed into a local first, so out keeps its old value when the text is bad.
        nlohmann::json doc;
        DomBuilder builder(doc);
        const bool ok = nlohmann::json::sax_parse(text.data(), text.data() + text.size(), &builder);
        if (!ok || builder.failed) {
            // The library stands after the bad token; a number is shown from its start.
            size_t at = builder.byte > 0 ? builder.byte - 1 : 0;
            // For [1e999] byte is 6, so at is 5, the last digit; the token is 5 long and 5 + 1 - 5
            // gives 1, where the number starts. The test keeps the unsigned subtraction from
            // wrapping.
            if (builder.outOfRange && at + 1 >= builder.lastToken.size()) at = at + 1 - builder.lastToken.size();
            const std::string where = textPosition(text, at);
            if (builder.outOfRange)
                error = "number " + builder.lastToken + " out of range at " + where;
            else
                error = "not valid JSON at " + where + (builder.reason.empty() ? "" : ": " + builder.reason);
            return false;
        }
        out = std::move(doc);
        return true;
    } catch (const std::exception& e) {
        error = std::string("not valid JSON: ") + e.what();
        return false;
    }
}

bool readJsonFile(const std::string& path, nlohmann::json& out, std::string& error) {
    std::string text;
    // Parsing is skipped if reading failed, so error holds the message of the step that went
    // wrong.
    return readTextFile(path, text, error) && parseJson(text, out, error);
}

std::string formatNumber(double v) {
    std::ostringstream s;
    // The stream's default of six significant digits hides float noise: 0.1f widened to double
    // still prints as 0.1. A million prints as 1e+06.
    s << v;
    return s.str();
}

// Both limits are allowed values, and out is written only on success.
bool jsonNumberIn(const nlohmann::json& j, double min, double max, double& out, std::string& message) {
    double d = 0;
    if (!jsonNumber(j, d)) {
        message = j.is_number() ? "expected a finite number" : "expected a number, got " + jsonTypeName(j);
        return false;
    }
    if (d < min || d > max) {
        message = j.dump() + " is outside " + formatNumber(min) + " .. " + formatNumber(max);
        return false;
    }
    out = d;
    return true;
}

bool jsonIntegerIn(const nlohmann::json& j, long long min, long long max, long long& out, std::string& message) {
    long long v = 0;
    if (!j.is_number()) {
        message = "expected a whole number, got " + jsonTypeName(j);
        return false;
    }
    // A value jsonInteger() refuses and one outside the limits share a message: 11 for 1 to 10
    // gives "11 is not a whole number from 1 to 10".
    if (!jsonInteger(j, v) || v < min || v > max) {
        message = j.dump() + " is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        return false;
    }
    out = v;
    return true;
}

JsonReader::JsonReader(const nlohmann::json& object, std::string path, std::vector<JsonError>& errors)
    : object_(object), path_(std::move(path)), errors_(errors), errorsAtStart_(errors.size()), isObject_(object.is_object()) {
    // Reported once here. After that the getters and require() fail silently, so a wrong type does
    // not bring an error for each key as well.
    if (!isObject_) errors_.push_back({path_, "expected an object, got " + jsonTypeName(object)});
}

bool JsonReader::has(const char* key) const {
    // Does not mark the key as known; a key only tested with has() still shows up in
    // reportUnknown().
    return isObject_ && object_.contains(key);
}

const nlohmann::json* JsonReader::value(const char* key) {
    // Marked before the lookup, so a caller that takes the raw value and checks it itself also
    // keeps the key out of reportUnknown().
    known_.insert(key);
    if (!isObject_) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
}

void JsonReader::error(const std::string& key, std::string message) {
    // An empty key puts the error on the object itself rather than on one of its fields.
    errors_.push_back({key.empty() ? path_ : fieldPath(key), std::move(message)});
}

bool JsonReader::require(const char* key, const std::string& expected) {
    // True for a key that is present; on a non-object false without a new error, as the
    // constructor has reported it.
    if (!isObject_ || object_.contains(key)) return isObject_;
    error(key, "missing (" + expected + ")");
    return false;
}

bool JsonReader::requiredNumber(const char* key, float& out, float min, float max) {
    // A missing key is reported by require() and a bad value by number(), so one field never gives
    // two errors.
    return require(key, "a number in " + formatNumber(min) + " .. " + formatNumber(max)) && number(key, out, min, max);
}

bool JsonReader::number(const char* key, double& out, double min, double max) {
    const nlohmann::json* v = value(key);
    // An absent key leaves out alone, so the caller can put a default there first.
    if (!v) return false;
    std::string message;
    if (!jsonNumberIn(*v, min, max, out, message)) {
        error(key, message);
        return false;
    }
    return true;
}

bool JsonReader::number(const char* key, float& out, float min, float max) {
    double d = 0;
    if (!number(key, d, min, max)) return false;
    // The limits were floats, so a double between them rounds to a float that is still between
    // them.
    out = static_cast<float>(d);
    return true;
}

bool JsonReader::integer(const char* key, long long& out, long long min, long long max) {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    std::string message;
    if (!jsonIntegerIn(*v, min, max, out, message)) {
        error(key, message);
        return false;
    }
    return true;
}

bool JsonReader::integer(const char* key, int& out, int min, int max) {
    long long v = 0;
    if (!integer(key, v, min, max)) return false;
    // v lies between two int limits, so the cast loses nothing.
    out = static_cast<int>(v);
    return true;
}

bool JsonReader::boolean(const char* key, bool& out) {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    if (!v->is_boolean()) {
        error(key, "expected true or false, got " + jsonTypeName(*v));
        return false;
    }
    out = v->get<bool>();
    return true;
}

bool JsonReader::text(const char* key, std::string& out, bool nonEmpty) {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    // The type is tested first, since get_ref() throws on a value that is not a string.
    if (!v->is_string() || (nonEmpty && v->get_ref<const std::string&>().empty())) {
        error(key, v->is_string() ? "must not be empty" : "expected a string, got " + jsonTypeName(*v));
        return false;
    }
    out = v->get<std::string>();
    return true;
}

bool JsonReader::choice(const char* key, std::string& out, const std::vector<std::string>& choices) {
    const nlohmann::json* v = value(key);
    if (!v) return false;
    // Built before the checks because both error messages list the choices. The match below is
    // exact, including upper and lower case.
    std::string list;
    for (const std::string& c : choices) list += (list.empty() ? "" : ", ") + c;
    if (!v->is_string()) {
        error(key, "expected one of " + list + ", got " + jsonTypeName(*v));
        return false;
    }
    const std::string& s = v->get_ref<const std::string&>();
    for (const std::string& c : choices)
        if (c == s) return out = s, true;
    error(key, "'" + s + "' is not one of " + list);
    return false;
}

// A key counts as known once a getter has asked for it, even if its value was bad, so one bad
// field is not reported a second time as unknown.
void JsonReader::reportUnknown() {
    if (!isObject_) return;
    for (auto it = object_.begin(); it != object_.end(); ++it)
        if (!known_.count(it.key())) error(it.key(), "unknown key");
}

}  // namespace engine

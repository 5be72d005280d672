#pragma once
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Engine {

// A JSON value for game code. Objects keep their members in insertion order and
// find a member by key in constant time (a save may hold many thousands).
// Numbers are kept as written by the game: integers (int64), 32-bit floats and
// doubles; Dump writes integers without a fraction and floats and doubles in the
// shortest text that reads back to the same value. Parsed numbers with a fraction
// or exponent are doubles.
class Json {
public:
    enum class Type { Null, Bool, Integer, Float, Double, String, Array, Object };
    using Member = std::pair<std::string, Json>;
    static constexpr int DEFAULT_MAX_DEPTH = 32;

    Json() = default;
    Json(std::nullptr_t) {}
    Json(bool v) : value(v) {}
    template <std::integral T>
        requires(!std::same_as<T, bool>)
    Json(T v) : value(static_cast<std::int64_t>(v)) {}
    Json(float v) : value(v) {}
    Json(double v) : value(v) {}
    Json(const char* v) : value(std::string(v)) {}
    Json(std::string v) : value(std::move(v)) {}
    Json(std::string_view v) : value(std::string(v)) {}
    static Json Array();
    static Json Object();

    // Parses one JSON text. nullopt (with a short reason in `error`) for malformed
    // JSON, invalid UTF-8, or nesting deeper than maxDepth, which is refused before
    // anything is built. Never throws.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr,
                                     int maxDepth = DEFAULT_MAX_DEPTH);
    // Compact text: no spaces or line breaks. Non-finite numbers are written as null.
    std::string Dump() const;

    Type type() const { return static_cast<Type>(value.index()); }
    bool IsNull() const { return type() == Type::Null; }
    bool IsBool() const { return type() == Type::Bool; }
    bool IsNumber() const;
    bool IsString() const { return type() == Type::String; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsObject() const { return type() == Type::Object; }

    // Conversions; nullopt when the value is not of that kind. Numbers convert to
    // each other (a fraction is cut towards zero); an integer out of range fails.
    std::optional<bool> ToBool() const;
    std::optional<std::int64_t> ToInt64() const;
    std::optional<int> ToInt() const;
    std::optional<float> ToFloat() const;
    std::optional<double> ToDouble() const;
    std::optional<std::string> ToString() const;
    // The same with a fallback.
    bool AsBool(bool fallback = false) const { return ToBool().value_or(fallback); }
    int AsInt(int fallback = 0) const { return ToInt().value_or(fallback); }
    std::int64_t AsInt64(std::int64_t fallback = 0) const { return ToInt64().value_or(fallback); }
    float AsFloat(float fallback = 0) const { return ToFloat().value_or(fallback); }
    double AsDouble(double fallback = 0) const { return ToDouble().value_or(fallback); }
    std::string AsString(std::string_view fallback = {}) const;

    // Objects. Set and operator[] turn a value that is not an object into an empty
    // object first; an existing key keeps its place.
    const Json* Find(std::string_view key) const;
    Json* Find(std::string_view key);
    const Json& Get(std::string_view key) const;  // null when missing
    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    void Set(std::string_view key, Json v);
    Json& operator[](std::string_view key);  // inserts null if missing
    bool Erase(std::string_view key);
    const std::vector<Member>& Members() const;  // empty unless an object

    // Arrays. Push turns a value that is not an array into an empty array first.
    void Push(Json v);
    const std::vector<Json>& Items() const;  // empty unless an array
    const Json& At(size_t index) const;      // null when out of range

    size_t Size() const;  // members or items; 0 for other values
    void Clear();         // empties an array or object, keeping its type

    bool operator==(const Json& other) const;

private:
    // The members in order, and an open-addressing table of their places by key
    // hash, kept at most half full. A slot holds the hash's upper half over
    // place + 1 (0 is free), so most probes never touch a member.
    struct ObjectData {
        std::vector<Member> members;
        std::vector<std::uint64_t> hashes;  // per member
        std::vector<std::uint64_t> slots;
        const Json* Find(std::string_view key) const;
        Json& Insert(std::string_view key);  // the key is not present
        void Reindex();
        bool operator==(const ObjectData& other) const { return members == other.members; }
    };

    void DumpTo(std::string& out) const;

    std::variant<std::monostate, bool, std::int64_t, float, double, std::string,
                 std::vector<Json>, ObjectData>
        value;
};

}  // namespace Engine

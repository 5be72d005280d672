/*
 * Turns JSON text into a tree of Json values and back. Parse first runs PreScan over the whole
 * text, then lets the library's SAX parser drive JsonBuilder, which puts each finished value into
 * its parent; DumpTo walks the tree into one string. An object keeps its members in insertion
 * order, with a hash per member and a slot table beside them, and the three must change together.
 * Reads of a missing or wrongly typed value give null, empty, nullopt or a fallback, while Set,
 * operator[] and Push turn a value of another type into the container they need.
 */
#include "platform/services/Json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Dom = nlohmann::json;  // only its SAX parser is used

// Returned by reference when there is nothing to find, so callers of Items, Members, Get and At
// need no null check.
const std::vector<Json> emptyItems;
const std::vector<Json::Member> emptyMembers;
const Json nullJson;

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    if (c < 0x80) return 1;
    size_t n;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    // E2 82 AC takes the E1..EF branch: n = 3, its second byte lies in 80..BF, and 3 is returned.
    // Stray continuation bytes, C0, C1 and F5..FF match no branch and give 0.
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;              // no overlong forms
    else if (c == 0xED) n = 3, hi = 0x9F;              // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;              // nothing above U+10FFFF
    else return 0;
    // Must come before the later bytes are read: a text ending in E2 82 needs three bytes but has
    // two, and is refused here.
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// Checks encoding and nesting in one pass, before the parser builds anything,
// so that a hostile file cannot make it recurse or allocate without bound.
bool PreScan(std::string_view text, int maxDepth, std::string& error) {
    // Counts open containers, not brackets inside strings. With maxDepth 2, the text [[[ is
    // refused at its third bracket, where depth becomes 3.
    int depth = 0;
    bool inString = false, escaped = false;
    for (size_t i = 0; i < text.size();) {
        size_t n = Utf8SequenceLength(text, i);
        if (n == 0) {
            error = "invalid UTF-8 at byte " + std::to_string(i);
            return false;
        }
        char c = text[i];
        i += n;
        if (n > 1) continue;
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) {
                error = "nesting deeper than " + std::to_string(maxDepth);
                return false;
            }
        } else if (c == ']' || c == '}') {
            // May fall below zero on a stray closer. Matching the brackets is left to the parser,
            // which refuses such a text.
            --depth;
        }
    }
    return true;
}

// Infinity and NaN have no JSON form and become null. Each type is printed at its own precision:
// 0.1f gives 0.1, where widening it to double first would give 0.10000000149011612. A whole double
// such as 2.0 gives 2, so Parse reads it back as an Integer.
template <typename T>
void AppendNumber(std::string& out, T v) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
    }
    // Ample, so the result needs no error check: the longest doubles, such as
    // -1.7976931348623157e+308, take 24 characters.
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back exactly,
    // and never depends on the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

void AppendString(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    // Runs of characters that need no escape go in one append.
    size_t run = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        // Unsigned, because with a signed char the bytes of a multi-byte character would be
        // negative and be taken for control characters.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // For a"b, the quote at i = 1 flushes "a" and sets run to 2; the append after the loop
        // then adds "b".
        out.append(s, run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 15];
        }
    }
    out.append(s, run, s.size() - run);
    out += '"';
}

}  // namespace

// Builds our values straight from the parser's events, so that objects get
// their key index as they are read (the library's own ordered objects look keys
// up one by one, which makes a large object quadratic to read).
class JsonBuilder {
public:
    using string_t = Dom::string_t;
    using number_integer_t = Dom::number_integer_t;
    using number_unsigned_t = Dom::number_unsigned_t;
    using number_float_t = Dom::number_float_t;
    using binary_t = Dom::binary_t;

    // In these callbacks, true lets the parser go on and false stops it.
    bool null() { return Put(Json()); }
    bool boolean(bool v) { return Put(Json(v)); }
    bool number_integer(number_integer_t v) { return Put(Json(static_cast<std::int64_t>(v))); }
    // Non-negative integers arrive here. Up to 9223372036854775807 they stay exact integers; from
    // 9223372036854775808 on they become doubles and may be rounded.
    bool number_unsigned(number_unsigned_t v) {
        if (v <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return Put(Json(static_cast<std::int64_t>(v)));
        return Put(Json(static_cast<double>(v)));
    }
    bool number_float(number_float_t v, const string_t&) { return Put(Json(static_cast<double>(v))); }
    bool string(string_t& v) { return Put(Json(std::move(v))); }
    bool binary(binary_t&) { return false; }  // JSON text has none
    bool start_object(std::size_t) { return Open(Json::Object()); }
    bool start_array(std::size_t) { return Open(Json::Array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }
    bool key(string_t& k) {
        pendingKey = std::move(k);
        return true;
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) {
        errorByte = position;
        return false;
    }

    std::optional<Json> root;
    std::size_t errorByte = 0;

private:
    // A container is built on the stack and put into its parent when it closes,
    // under the key that was pending when it opened.
    bool Open(Json container) {
        // The key moves onto the stack because keys inside this container will overwrite
        // pendingKey.
        open.push_back({std::move(container), std::move(pendingKey)});
        return true;
    }
    bool Close() {
        if (open.empty()) return false;
        Open_ done = std::move(open.back());
        open.pop_back();
        // Puts back the key from before the container opened. In {"a":[1]}, the array was stacked
        // with "a", takes 1, and is then set under "a" in the object.
        pendingKey = std::move(done.key);
        return Put(std::move(done.value));
    }
    bool Put(Json v) {
        if (open.empty()) {
            root = std::move(v);
            return true;
        }
        Json& parent = open.back().value;
        // Arrays ignore the key. In an object, a repeated key overwrites the earlier value and
        // keeps its first position.
        if (parent.IsArray()) parent.Push(std::move(v));
        else parent.Set(pendingKey, std::move(v));
        return true;
    }

    struct Open_ {
        Json value;
        std::string key;
    };
    // The innermost open container is last. While this is empty, the next finished value becomes
    // the root.
    std::vector<Open_> open;
    std::string pendingKey;
};

Json Json::Array() {
    Json j;
    j.value = std::vector<Json>{};
    return j;
}

Json Json::Object() {
    Json j;
    j.value = ObjectData{};
    return j;
}

// On failure no partial tree is returned. On success `error` is left untouched.
std::optional<Json> Json::Parse(std::string_view text, std::string* error, int maxDepth) {
    std::string reason;
    if (!PreScan(text, maxDepth, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    JsonBuilder builder;
    bool ok = false;
    // An exception, such as running out of memory, counts as a failed parse too; without a
    // parse_error call the reported byte stays 0.
    try {
        ok = Dom::sax_parse(text, &builder) && builder.root.has_value();
    } catch (const std::exception&) {
        ok = false;
    }
    if (ok) return std::move(builder.root);
    // Only the position is reported, so that content (a key, a save) never
    // reaches a log.
    if (error) *error = "syntax error at byte " + std::to_string(builder.errorByte);
    return std::nullopt;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

// Appends to the caller's string, so nested values need no temporary strings. Recurses once per
// level of nesting.
void Json::DumpTo(std::string& out) const {
    switch (type()) {
        case Type::Null: out += "null"; break;
        case Type::Bool: out += std::get<bool>(value) ? "true" : "false"; break;
        case Type::Integer: AppendNumber(out, std::get<std::int64_t>(value)); break;
        case Type::Float: AppendNumber(out, std::get<float>(value)); break;
        case Type::Double: AppendNumber(out, std::get<double>(value)); break;
        case Type::String: AppendString(out, std::get<std::string>(value)); break;
        case Type::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : std::get<std::vector<Json>>(value)) {
                if (!first) out += ',';
                first = false;
                item.DumpTo(out);
            }
            out += ']';
            break;
        }
        case Type::Object: {
            out += '{';
            bool first = true;
            // Goes through the members, not the slot table, so the output keeps insertion order
            // and does not depend on hash values.
            for (const auto& [key, item] : std::get<ObjectData>(value).members) {
                if (!first) out += ',';
                first = false;
                AppendString(out, key);
                out += ':';
                item.DumpTo(out);
            }
            out += '}';
            break;
        }
    }
}

bool Json::IsNumber() const {
    Type t = type();
    return t == Type::Integer || t == Type::Float || t == Type::Double;
}

std::optional<bool> Json::ToBool() const {
    if (auto* b = std::get_if<bool>(&value)) return *b;
    return std::nullopt;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 gives 9007199254740992.
std::optional<double> Json::ToDouble() const {
    switch (type()) {
        case Type::Integer: return static_cast<double>(std::get<std::int64_t>(value));
        case Type::Float: return static_cast<double>(std::get<float>(value));
        case Type::Double: return std::get<double>(value);
        default: return std::nullopt;
    }
}

std::optional<float> Json::ToFloat() const {
    if (auto* f = std::get_if<float>(&value)) return *f;  // exact, no detour
    if (auto d = ToDouble()) return static_cast<float>(*d);
    return std::nullopt;
}

// Fractions are cut towards zero: 2.9 gives 2 and -2.9 gives -2. NaN, infinity and values out of
// range give nullopt, since converting them to an integer would be undefined.
std::optional<std::int64_t> Json::ToInt64() const {
    if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
    auto d = ToDouble();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    double t = std::trunc(*d);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

// Goes through ToInt64, so doubles are cut the same way; 3000000000 does not fit a 32-bit int and
// gives nullopt.
std::optional<int> Json::ToInt() const {
    auto i = ToInt64();
    if (!i || *i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*i);
}

std::optional<std::string> Json::ToString() const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return std::nullopt;
}

std::string Json::AsString(std::string_view fallback) const {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    return std::string(fallback);
}

const Json* Json::Find(std::string_view key) const {
    if (auto* object = std::get_if<ObjectData>(&value)) return object->Find(key);
    return nullptr;
}

namespace {

std::uint64_t KeyHash(std::string_view key) { return std::hash<std::string_view>{}(key); }
// A slot holds the upper half of the hash and, in the lower half, the member's place plus one.
// Place 0 is stored as 1, so a used slot is never 0, the mark of an empty one.
std::uint64_t SlotOf(std::uint64_t hash, std::size_t place) { return (hash & 0xFFFFFFFF00000000ull) | (place + 1); }

}  // namespace

// Starts at the slot picked by the low hash bits and steps forward, wrapping at the end, until the
// key or an empty slot turns up. The loop ends because Insert and Reindex keep at least half of
// the slots empty.
const Json* Json::ObjectData::Find(std::string_view key) const {
    if (slots.empty()) return nullptr;
    const std::uint64_t h = KeyHash(key);
    // Works as a modulo only because the table size is a power of two.
    const std::size_t mask = slots.size() - 1;
    for (std::size_t i = h & mask;; i = (i + 1) & mask) {
        const std::uint64_t slot = slots[i];
        if (slot == 0) return nullptr;
        // Comparing the stored hash halves first spares most string comparisons. Equal halves
        // prove nothing, so the key itself is still compared below.
        if (((slot ^ h) & 0xFFFFFFFF00000000ull) != 0) continue;
        const Member& m = members[(slot & 0xFFFFFFFFu) - 1];
        if (m.first == key) return &m.second;
    }
}

// The key must not be present yet: operator[] looks first. The returned reference lasts only until
// the members next change, as the vector may move them.
Json& Json::ObjectData::Insert(std::string_view key) {
    members.emplace_back(std::string(key), Json());
    hashes.push_back(KeyHash(key));
    // Keeps the table at most half full. The first member finds no table and gets 16 slots; the
    // eighth still fits (16 > 16 is false), and the ninth rebuilds it with 32.
    if (members.size() * 2 > slots.size()) {
        Reindex();
    } else {
        const std::size_t mask = slots.size() - 1;
        std::size_t i = hashes.back() & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = SlotOf(hashes.back(), members.size() - 1);
    }
    return members.back().second;
}

// Rebuilds the table from the stored hashes, so no key is hashed again. The size is the smallest
// power of two, from 16 up, that holds twice the members.
void Json::ObjectData::Reindex() {
    std::size_t size = 16;
    while (size < members.size() * 2) size *= 2;
    slots.assign(size, 0);
    const std::size_t mask = size - 1;
    for (std::size_t m = 0; m < members.size(); ++m) {
        std::size_t i = hashes[m] & mask;
        while (slots[i] != 0) i = (i + 1) & mask;
        slots[i] = SlotOf(hashes[m], m);
    }
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

// A missing key and a stored null look the same here; Find tells them apart.
const Json& Json::Get(std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : nullJson;
}

void Json::Set(std::string_view key, Json v) { (*this)[key] = std::move(v); }

// Any value that is not an object is dropped and replaced by an empty object. A missing key is
// added with null, so even a plain read through this operator can change the value.
Json& Json::operator[](std::string_view key) {
    if (!IsObject()) value = ObjectData{};
    if (Json* found = Find(key)) return *found;
    return std::get<ObjectData>(value).Insert(key);
}

bool Json::Erase(std::string_view key) {
    auto* object = std::get_if<ObjectData>(&value);
    if (!object || !object->Find(key)) return false;
    // Rare: the places after it move up, so the table is built again.
    auto& members = object->members;
    const auto place = std::find_if(members.begin(), members.end(), [&](const Member& m) { return m.first == key; }) -
                       members.begin();
    members.erase(members.begin() + place);
    // Hashes are matched to members by position, so both must lose the same place before Reindex
    // pairs them again. Erasing place 1 of 3 moves the last member from 2 to 1.
    object->hashes.erase(object->hashes.begin() + place);
    object->Reindex();
    return true;
}

const std::vector<Json::Member>& Json::Members() const {
    if (auto* object = std::get_if<ObjectData>(&value)) return object->members;
    return emptyMembers;
}

// A value that is not an array is dropped first, so pushing to a null starts a new array.
void Json::Push(Json v) {
    if (!IsArray()) value = std::vector<Json>{};
    std::get<std::vector<Json>>(value).push_back(std::move(v));
}

const std::vector<Json>& Json::Items() const {
    if (auto* items = std::get_if<std::vector<Json>>(&value)) return *items;
    return emptyItems;
}

// Any value but an array has no items, so each index gives null for it, as does an index past the
// end.
const Json& Json::At(size_t index) const {
    const auto& items = Items();
    return index < items.size() ? items[index] : nullJson;
}

size_t Json::Size() const {
    if (IsArray()) return Items().size();
    if (IsObject()) return Members().size();
    return 0;
}

// Keeps the type: an array or object becomes empty, other values stay as they are. An object is
// replaced whole so that no slot still points at a removed member.
void Json::Clear() {
    if (auto* items = std::get_if<std::vector<Json>>(&value)) items->clear();
    if (auto* object = std::get_if<ObjectData>(&value)) *object = ObjectData{};
}

// The stored types must match as well, so Integer 1 and Double 1.0 are not equal.
bool Json::operator==(const Json& other) const { return value == other.value; }

}  // namespace Engine

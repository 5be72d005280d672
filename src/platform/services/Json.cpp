#include "platform/services/Json.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

namespace Engine {
namespace {

using Ordered = nlohmann::ordered_json;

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
    if (c >= 0xC2 && c <= 0xDF) n = 2;
    else if (c == 0xE0) n = 3, lo = 0xA0;              // no overlong forms
    else if (c == 0xED) n = 3, hi = 0x9F;              // no surrogates
    else if (c >= 0xE1 && c <= 0xEF) n = 3;
    else if (c == 0xF0) n = 4, lo = 0x90;
    else if (c >= 0xF1 && c <= 0xF3) n = 4;
    else if (c == 0xF4) n = 4, hi = 0x8F;              // nothing above U+10FFFF
    else return 0;
    if (i + n > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < n; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return n;
}

// Checks encoding and nesting in one pass, before the parser builds anything,
// so that a hostile file cannot make it recurse or allocate without bound.
bool PreScan(std::string_view text, int maxDepth, std::string& error) {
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
            --depth;
        }
    }
    return true;
}

Json FromOrdered(const Ordered& j) {
    switch (j.type()) {
        case Ordered::value_t::boolean: return Json(j.get<bool>());
        case Ordered::value_t::number_integer: return Json(j.get<std::int64_t>());
        case Ordered::value_t::number_unsigned: {
            auto u = j.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                return Json(static_cast<std::int64_t>(u));
            return Json(static_cast<double>(u));
        }
        case Ordered::value_t::number_float: return Json(j.get<double>());
        case Ordered::value_t::string: return Json(j.get_ref<const std::string&>());
        case Ordered::value_t::array: {
            Json a = Json::Array();
            for (const auto& item : j) a.Push(FromOrdered(item));
            return a;
        }
        case Ordered::value_t::object: {
            Json o = Json::Object();
            for (const auto& [key, item] : j.items()) o.Set(key, FromOrdered(item));
            return o;
        }
        default: return Json();
    }
}

template <typename T>
void AppendNumber(std::string& out, T v) {
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
    }
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back exactly,
    // and never depends on the locale.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    out.append(buffer, result.ptr);
}

void AppendString(std::string& out, const std::string& s) {
    static const char* hex = "0123456789abcdef";
    out += '"';
    for (char ch : s) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 15];
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

}  // namespace

Json Json::Array() {
    Json j;
    j.value = std::vector<Json>{};
    return j;
}

Json Json::Object() {
    Json j;
    j.value = std::vector<Member>{};
    return j;
}

std::optional<Json> Json::Parse(std::string_view text, std::string* error, int maxDepth) {
    std::string reason;
    if (!PreScan(text, maxDepth, reason)) {
        if (error) *error = reason;
        return std::nullopt;
    }
    try {
        return FromOrdered(Ordered::parse(text));
    } catch (const Ordered::exception& e) {
        // The library's message quotes the text near the fault; only the position
        // is reported, so that content (a key, a save) never reaches a log.
        if (error) {
            const auto* pe = dynamic_cast<const Ordered::parse_error*>(&e);
            *error = pe ? "syntax error at byte " + std::to_string(pe->byte) : "invalid JSON";
        }
    } catch (const std::exception&) {
        if (error) *error = "invalid JSON";
    }
    return std::nullopt;
}

std::string Json::Dump() const {
    std::string out;
    DumpTo(out);
    return out;
}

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
            for (const auto& [key, item] : std::get<std::vector<Member>>(value)) {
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

std::optional<std::int64_t> Json::ToInt64() const {
    if (auto* i = std::get_if<std::int64_t>(&value)) return *i;
    auto d = ToDouble();
    if (!d || !std::isfinite(*d)) return std::nullopt;
    double t = std::trunc(*d);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (t < -9223372036854775808.0 || t >= 9223372036854775808.0) return std::nullopt;
    return static_cast<std::int64_t>(t);
}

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
    if (auto* members = std::get_if<std::vector<Member>>(&value))
        for (const auto& m : *members)
            if (m.first == key) return &m.second;
    return nullptr;
}

Json* Json::Find(std::string_view key) {
    return const_cast<Json*>(static_cast<const Json*>(this)->Find(key));
}

const Json& Json::Get(std::string_view key) const {
    const Json* found = Find(key);
    return found ? *found : nullJson;
}

void Json::Set(std::string_view key, Json v) { (*this)[key] = std::move(v); }

Json& Json::operator[](std::string_view key) {
    if (!IsObject()) value = std::vector<Member>{};
    if (Json* found = Find(key)) return *found;
    auto& members = std::get<std::vector<Member>>(value);
    members.emplace_back(std::string(key), Json());
    return members.back().second;
}

bool Json::Erase(std::string_view key) {
    auto* members = std::get_if<std::vector<Member>>(&value);
    if (!members) return false;
    for (auto it = members->begin(); it != members->end(); ++it) {
        if (it->first == key) {
            members->erase(it);
            return true;
        }
    }
    return false;
}

const std::vector<Json::Member>& Json::Members() const {
    if (auto* members = std::get_if<std::vector<Member>>(&value)) return *members;
    return emptyMembers;
}

void Json::Push(Json v) {
    if (!IsArray()) value = std::vector<Json>{};
    std::get<std::vector<Json>>(value).push_back(std::move(v));
}

const std::vector<Json>& Json::Items() const {
    if (auto* items = std::get_if<std::vector<Json>>(&value)) return *items;
    return emptyItems;
}

const Json& Json::At(size_t index) const {
    const auto& items = Items();
    return index < items.size() ? items[index] : nullJson;
}

size_t Json::Size() const {
    if (IsArray()) return Items().size();
    if (IsObject()) return Members().size();
    return 0;
}

void Json::Clear() {
    if (auto* items = std::get_if<std::vector<Json>>(&value)) items->clear();
    if (auto* members = std::get_if<std::vector<Member>>(&value)) members->clear();
}

bool Json::operator==(const Json& other) const { return value == other.value; }

}  // namespace Engine

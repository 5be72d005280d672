/*
 * Keeps one process-wide list of component names with their factories and builds components by
 * name. The templated Register stores the factory first, then RegisterType adds the class's type
 * to that same entry, which lets NameOf go back from an object to its name.
 */
#include "platform/engine/Registry.h"

#include <optional>
#include <vector>

#include "platform/engine/Component.h"

namespace Engine {
namespace {
struct Entry {
    std::string name;
    Registry::Factory factory;
    std::optional<std::type_index> type;
};
std::vector<Entry>& Entries() {
    static std::vector<Entry> entries;
    return entries;
}
Entry* FindEntry(std::string_view name) {
    for (auto& e : Entries())
        if (e.name == name) return &e;
    return nullptr;
}
}  // namespace

void Registry::Register(std::string_view typeName, Factory factory) {
    if (Entry* e = FindEntry(typeName)) {
        // A name registered again gets the new factory but keeps its place and its stored type.
        e->factory = std::move(factory);
        return;
    }
    Entries().push_back({std::string(typeName), std::move(factory), std::nullopt});
}

void Registry::RegisterType(std::string_view typeName, std::type_index type) {
    if (Entry* e = FindEntry(typeName)) e->type = type;
}

std::unique_ptr<Component> Registry::Create(std::string_view typeName) {
    Entry* e = FindEntry(typeName);
    return e && e->factory ? e->factory() : nullptr;
}

bool Registry::Has(std::string_view typeName) { return FindEntry(typeName) != nullptr; }

std::string_view Registry::NameOf(const Component& c) {
    // typeid gives the object's most derived class, so a subclass doesn't match its base's entry.
    const std::type_index type(typeid(c));
    for (const auto& e : Entries())
        if (e.type == type) return e.name;
    return {};
}

}  // namespace Engine

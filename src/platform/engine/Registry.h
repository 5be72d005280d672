#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

class Component;

// Maps the component class names used in layout files to factories.
class Registry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static void Register(std::string_view typeName, Factory factory);
    static std::unique_ptr<Component> Create(std::string_view typeName);
    static bool Has(std::string_view typeName);
    // The registered name of a component's class, "" when it isn't registered.
    static std::string_view NameOf(const Component& c);

    template <class T>
    static void Register(std::string_view typeName) {
        Register(typeName, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
        RegisterType(typeName, std::type_index(typeid(T)));
    }

private:
    static void RegisterType(std::string_view typeName, std::type_index type);
};

}  // namespace Engine

#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/engine/GameObject.h"

namespace Engine {

// What a behaviour declares about itself in its Bind step: scene links (fields set
// from the layout's "links": {"Field": "path/from/root"}) and the handlers that
// buttons, sliders and toggles name as "Class.Handler".
class Binder {
public:
    virtual ~Binder() = default;

    virtual void Link(std::string_view field, GameObject*& target) = 0;
    template <class T>
    void Link(std::string_view field, T*& target) {
        GameObject* obj = nullptr;
        Link(field, obj);
        target = obj ? obj->template GetComponent<T>() : nullptr;
        if (obj && !target) MissingComponent(field);
    }

    virtual void Handler(std::string_view name, std::function<void()> fn) = 0;
    virtual void ValueHandler(std::string_view name, std::function<void(float)> fn) = 0;

protected:
    virtual void MissingComponent(std::string_view field) = 0;
};

}  // namespace Engine

#pragma once
#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace Engine {

// The single shared services of one running application (save store, audio,
// localisation, notifications). Each test builds a fresh set; a scene switch
// keeps them. Created at first use, destroyed in reverse order.
class Services {
public:
    Services() = default;
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    T& Get() {
        const std::type_index key(typeid(T));
        for (auto& e : entries_)
            if (e.type == key) return *static_cast<T*>(e.ptr.get());
        auto owned = std::shared_ptr<void>(new T(), [](void* p) { delete static_cast<T*>(p); });
        T* raw = static_cast<T*>(owned.get());
        entries_.push_back({key, std::move(owned)});
        return *raw;
    }
    void Clear();

    static Services& Current();
    static void Use(Services* services);  // nullptr: the process-wide fallback

private:
    struct Entry {
        std::type_index type;
        std::shared_ptr<void> ptr;
    };
    std::vector<Entry> entries_;
};

}  // namespace Engine

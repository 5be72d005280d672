/*
 * Picks the current service set, which Use doesn't own, and destroys a set's services from the
 * newest to the oldest.
 */
#include "platform/engine/Services.h"

namespace Engine {
namespace {
Services* currentServices = nullptr;
}  // namespace

Services::~Services() { Clear(); }

void Services::Clear() {
    while (!entries_.empty()) entries_.pop_back();  // reverse order of creation
}

Services& Services::Current() {
    static Services fallback;
    return currentServices ? *currentServices : fallback;
}

void Services::Use(Services* services) { currentServices = services; }

}  // namespace Engine

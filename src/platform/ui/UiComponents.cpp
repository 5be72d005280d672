/*
 * Fills the registry with a factory for each type name, so that components can be created from the
 * names alone.
 */
#include "platform/ui/UiComponents.h"

#include "platform/engine/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace Engine {

void RegisterUiComponents() {
    Registry::Register<Canvas>("Canvas");
    Registry::Register<RectTransform>("RectTransform");
    Registry::Register<CanvasGroup>("CanvasGroup");
    Registry::Register<RectMask2D>("RectMask2D");
    Registry::Register<Image>("Image");
    Registry::Register<Text>("Text");
    Registry::Register<Button>("Button");
    Registry::Register<Toggle>("Toggle");
    Registry::Register<Slider>("Slider");
    Registry::Register<ScrollRect>("ScrollRect");
    // Both layout group names create the same class and differ only in the direction set on the
    // new object. The inner lambda is the factory: it runs after this call has ended, so it holds
    // its own copy of d.
    auto group = [](LayoutGroup::Direction d) {
        return [d] {
            auto g = std::make_unique<LayoutGroup>();
            g->direction = d;
            // The new group is handed over as its base type, which passes ownership to the caller
            // of the factory.
            return std::unique_ptr<Component>(std::move(g));
        };
    };
    Registry::Register("HorizontalLayoutGroup", group(LayoutGroup::Direction::Horizontal));
    Registry::Register("VerticalLayoutGroup", group(LayoutGroup::Direction::Vertical));
}

}  // namespace Engine

/*
 * Spreads text layout over several calls: Add copies each text into a queue, and Continue hands
 * texts to the painter in that order until its time is used up. When the last text is done the
 * queue empties itself.
 */
#include "platform/sdl/TextPreparation.h"

#include <chrono>

#include "platform/sdl/SdlPainter.h"

namespace Engine {

void TextPreparation::Add(std::string_view utf8, std::string_view fontFile, float sizePx, Rect screenRect) {
    items_.push_back({std::string(utf8), std::string(fontFile), sizePx, screenRect});
}

void TextPreparation::Continue(SdlPainter& painter, double budgetMs) {
    if (next_ >= items_.size()) return;
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(budgetMs));
    // The clock is read only after a text is laid out, so a budget of 0 still moves on by one and
    // a slow text may overrun it.
    do {
        const Item& t = items_[next_++];
        painter.PrepareText(t.utf8, t.fontFile, t.sizePx, t.rect);
    } while (next_ < items_.size() && Clock::now() < end);
    if (next_ >= items_.size()) Clear();
}

void TextPreparation::Clear() {
    items_.clear();
    next_ = 0;
}

}  // namespace Engine

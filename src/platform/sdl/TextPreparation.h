#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace Engine {

class SdlPainter;

// The texts a scene preparation lays out, kept to be laid out a few at a time
// in the frames that follow. A screen's texts take tens of milliseconds to lay
// out (most of it opening a font file for each size), which in one frame would
// stall the screen shown meanwhile, the title's loading indicator included.
class TextPreparation {
public:
    void Add(std::string_view utf8, std::string_view fontFile, float sizePx, Rect screenRect);
    // Lays out queued texts as the painter's PrepareText does, until about
    // `budgetMs` milliseconds have passed: always at least one.
    void Continue(SdlPainter& painter, double budgetMs);
    void Clear();
    size_t pending() const { return items_.size() - next_; }

private:
    struct Item {
        std::string utf8;
        std::string fontFile;
        float sizePx;
        Rect rect;
    };
    std::vector<Item> items_;
    size_t next_ = 0;
};

}  // namespace Engine

#pragma once
#include <string_view>

#include "platform/engine/Math.h"

namespace Engine {

struct Sprite;

// One vertex of a textured triangle: screen pixels (origin bottom left, y up),
// texture coordinates (0..1, v down from the image's top) and colour.
struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

// What the world and canvas renderers draw with. The window backend draws through
// the GPU renderer, the headless one into a software surface for screenshots.
class Painter {
public:
    virtual ~Painter() = default;

    // Triangles textured with the sprite (nullptr: plain colour). rasterSize is the
    // size in screen pixels the sprite is drawn at, so SVGs are rasterised sharp.
    virtual void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, Vector2 rasterSize) = 0;

    // UTF-8 text laid out in a screen rectangle, wrapped to its width, with line
    // breaks kept. fontFile is a resolved font file; sizePx in screen pixels.
    virtual void DrawText(std::string_view utf8, std::string_view fontFile, float sizePx, Color color,
                          TextAlign align, Rect screenRect, float lineSpacing) = 0;
    // Texts drawn from now on are cut to this screen rectangle (nullptr: no cut),
    // so a long text in a scroll view ends at the view's edge.
    virtual void SetTextClip(const Rect* screenRect) { (void)screenRect; }
};

}  // namespace Engine

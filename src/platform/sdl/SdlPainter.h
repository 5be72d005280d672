#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Painter.h"
#include "platform/engine/PixelImage.h"
#include "platform/sdl/DamageTracker.h"
#include "platform/sdl/SdlRasteriser.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct _TTF_Font;

namespace Engine {

// Draws sprites and texts with an SDL renderer: the window's GPU renderer or a
// software renderer on an offscreen surface. Coordinates come in logical screen
// pixels (origin bottom left); the painter flips them for SDL.
//
// SVG sprites are rasterised at the size they are drawn at times the output
// scale, rounded up to a size step so that resizing doesn't rasterise anew each
// frame; a large sprite drawn for the first time, or at the same size two frames
// running, is rasterised at exactly that size, so it is copied pixel for pixel instead of scaled.
// Opaque images are copied without blending, and draws that are fully
// transparent or off the output are left out. A frame draws again only where
// it differs from the frame before (DamageTracker): a software renderer's
// surface keeps its pixels between frames; on a GPU the frames are drawn on a
// canvas texture that does, copied to the screen (SdlPainterFrame.cpp). Plain
// drawing (SetPlainDrawing) turns these savings off, to compare pictures
// against. Texts are laid out once per text, font, size and wrap width and kept
// as white textures tinted at draw time, so a colour change costs nothing.
class SdlPainter : public Painter {
public:
    // logicalHeight: the screen height the painter flips y against (origin bottom left).
    SdlPainter(SDL_Renderer* renderer, int logicalHeight);
    ~SdlPainter() override;
    SdlPainter(const SdlPainter&) = delete;
    SdlPainter& operator=(const SdlPainter&) = delete;

    // The height y is flipped against; the window's changes when it is resized.
    void SetLogicalHeight(int height) { logicalHeight_ = height; }
    // Real output pixels per logical pixel (1 when the screen is the real output).
    void SetRasterScale(float scale) { rasterScale_ = scale > 0 ? scale : 1; }
    float rasterScale() const { return rasterScale_; }

    void Clear(Color color);
    // Draws what the frame has asked for so far (the painter keeps a frame's
    // draws until it is read or shown, to leave out what is covered).
    void Flush();
    // Reads the drawn pixels of a screen rectangle (origin bottom left), clipped to
    // the output, into `out` (rows from the top). false if nothing could be read.
    bool ReadPixels(Rect screenRect, PixelImage& out);
    // Ends a frame: textures not used for a while are dropped.
    void EndFrame();
    // The output's pixels were changed or lost outside the painter (a window
    // exposed or resized): the next frame is drawn whole.
    void InvalidateOutput() { damage_.Invalidate(); }
    // Every painter draws its next frame whole (tests compare that with a
    // frame drawn from its changes).
    static void InvalidateAllOutputs();
    // Tests: every frame drawn from its changes is drawn whole after them and
    // the pixels that differ are counted (FrameStats::damageMismatches).
    static void SetCheckDamage(bool check);
    // Tests: painters made from now on draw on a canvas texture on a software
    // renderer too, as they do on a GPU.
    static void SetCanvasOnSoftware(bool on);

    void DrawTriangles(const Sprite* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, Vector2 rasterSize) override;
    void DrawText(std::string_view utf8, std::string_view fontFile, float sizePx, Color color, TextAlign align,
                  Rect screenRect, float lineSpacing) override;
    void SetTextClip(const Rect* screenRect) override;

    // Turns the drawing savings off (true) or on for every painter, from the next
    // draw on. POPURINO_PLAIN_DRAWING=1 in the environment starts with them off.
    static void SetPlainDrawing(bool plain);
    // With stand-ins (the window's painter), an image whose raster of the
    // drawn size is missing but that has one of another size draws from that
    // one, scaled, while the right one is made in the background, instead of
    // holding up the frame. Offscreen pictures (screenshots, tests) wait for
    // every raster, unless POPURINO_STAND_INS=1 is in the environment.
    void SetStandIns(bool on) { standIns_ = on; }
    static bool plainDrawing();

    // What the savings did in the last frame a painter ended, for tests and the bench.
    struct FrameStats {
        int draws = 0;         // sprite and colour draws asked for
        int skipped = 0;       // left out: fully transparent or off the output
        int opaqueCopies = 0;  // copied without blending
        int exactSize = 0;     // drawn from a raster of exactly the drawn size
        int turnedCopies = 0;  // quarter turns copied from a transposed raster
        int rasterised = 0;      // images rasterised while drawing (not prepared)
        int largeRasterised = 0; // of them, images of 256 pixels or more
        int preparing = 0;       // images still being made in the background at the frame's end
        int standIns = 0;        // drawn from a raster of another size while theirs is made
        int textsLaidOut = 0;    // texts rendered anew (not from the cache)
        int covered = 0;         // left out: wholly under an opaque image or colour drawn later
        float redrawn = 0;       // share of the output drawn: 1 when drawn whole, less when only its changes were
        int damageMismatches = 0;  // with SetCheckDamage: pixels the changes drew otherwise than a whole frame
        int firstMismatchX = 0, firstMismatchY = 0;
        bool canvas = false;     // drawn on the canvas texture
    };
    static FrameStats lastFrameStats();

    // The size step a raster size goes up to (tests of the cache policy).
    static int SizeBucket(float pixels);

    // Rasterises, on a thread of its own, the image the painter would draw for
    // these vertices, so that it is ready when it is first drawn; prepared
    // images are kept while unused until Unpin (the screen they were prepared
    // for may be a while in coming).
    void Prepare(const Sprite* sprite, const Vertex* vertices, int vertexCount, Vector2 rasterSize);
    // Lays out a text as DrawText would (here and now: fonts are not shared
    // across threads), kept like a prepared image.
    void PrepareText(std::string_view utf8, std::string_view fontFile, float sizePx, Rect screenRect);
    void Unpin();
    int preparing() const;  // prepared images not yet made into textures

    size_t spriteTextureCount() const { return sprites_.size(); }
    size_t textCount() const { return texts_.size(); }

private:
    struct SpriteKey {
        const Sprite* sprite;
        int width, height;
        bool transposed;  // x and y swapped, for quarter turns
        auto operator<=>(const SpriteKey&) const = default;
    };
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
        bool opaque = false;  // every pixel's alpha is full
        bool exact = false;   // rasterised at exactly the size drawn
        bool pinned = false;  // prepared for a coming screen: kept while unused
        int width = 0, height = 0;
    };
    struct RasterPlan {
        SpriteKey key;
        int width, height;  // the raster's size
    };
    // The last size a sprite was drawn at, to tell a settled size from an animation.
    struct DrawnSize {
        int width = 0, height = 0;
        uint64_t frame = 0;
    };
    struct TextLine {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    struct TextBlock {
        std::vector<TextLine> lines;
        int lineSkip = 0;
        uint64_t lastUsed = 0;
        bool pinned = false;  // prepared for a coming screen: kept while unused
    };
    struct TextKey {
        std::string text, font;
        int sizePx, wrapWidth;
    };
    struct TextKeyView {
        std::string_view text, font;
        int sizePx, wrapWidth;
    };
    struct TextLess {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            if (a.sizePx != b.sizePx) return a.sizePx < b.sizePx;
            if (a.wrapWidth != b.wrapWidth) return a.wrapWidth < b.wrapWidth;
            if (int c = std::string_view(a.font).compare(b.font); c != 0) return c < 0;
            return std::string_view(a.text) < std::string_view(b.text);
        }
    };
    struct FontKey {
        std::string file;
        int size;
        auto operator<=>(const FontKey&) const = default;
    };

    // A quad drawn as a rectangle copy: where it goes, the texture coordinates
    // along x at its left and right edges and along y at its top and bottom.
    struct QuadCopy {
        float x = 0, y = 0, width = 0, height = 0;  // output pixels, origin top left
        float u0 = 0, u1 = 0, v0 = 0, v1 = 0;
        bool transposed = false;  // from the transposed raster (a quarter turn)
        uint8_t r = 0, g = 0, b = 0, a = 0;
    };

    RasterPlan Plan(const Sprite& sprite, Vector2 rasterSize, bool transposed);
    // A raster of the sprite of a size near the plan's (any size: the nearest).
    CachedTexture* NearbyRaster(const RasterPlan& plan, bool anySize);
    CachedTexture* Adopt(const SpriteKey& key, const std::string& path, SdlRasteriser::Result raster, bool pinned);
    CachedTexture* SpriteTexture(const Sprite& sprite, Vector2 rasterSize, bool transposed);
    void ToScratch(const Vertex* vertices, int vertexCount);
    void Geometry(SDL_Texture* texture, const int* indices, int indexCount);  // the vertices in scratch_

    // One draw of the frame, kept until Flush.
    struct Command {
        enum Kind : uint8_t { Clear, Fill, Geometry, Copy, Clip } kind = Copy;
        SDL_Texture* texture = nullptr;
        struct { int x = 0, y = 0, w = 0, h = 0; } src;  // copy source; the clip rectangle of a Clip
        struct { float x = 0, y = 0, w = 0, h = 0; } dst;  // where it draws (a geometry's bounds)
        double angle = 0;
        int flip = 0;
        struct { uint8_t r = 255, g = 255, b = 255, a = 255; } color;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool wholeSource = false;
        bool unblended = false;
        bool cover = false;     // hides everything wholly inside dst drawn before it
        bool clipOff = false;
        bool clipped = false;
        bool hidden = false;
        struct { int x = 0, y = 0, w = 0, h = 0; } clip;  // the text clip in force, when clipped
        DamageTracker::PixelRect bounds;  // the output pixels it may touch (set when compared)
    };
    void Draw(const Command& c);
    // Every command, from the text clip in force before the first.
    void DrawAll(bool clipOn, const decltype(Command::clip)& clip);
    bool ToCanvas(int outW, int outH);
    void CheckDamage(int outW, int outH, bool clipOn, const decltype(Command::clip)& clip);
    // Draws the frame's commands again inside a damaged rectangle.
    void Redraw(const DamageTracker::PixelRect& area);
    uint64_t Fingerprint(const Command& c) const;
    DamageTracker::PixelRect Bounds(const Command& c, int outW, int outH) const;
    bool MustDrawWhole(const Command& c) const;
    bool AsCopy(QuadCopy& quad) const;  // the four vertices in scratch_
    void Copy(const QuadCopy& quad, const CachedTexture* texture);
    bool TurnedCopy(const QuadCopy& quad, SDL_Texture* texture);  // plain drawing of a quarter turn
    TextBlock* Layout(std::string_view utf8, std::string_view fontFile, int sizePx, int wrapWidth);
    _TTF_Font* Font(std::string_view file, int size);

    SDL_Renderer* renderer_;
    int logicalHeight_;
    float rasterScale_ = 1;
    uint64_t frame_ = 0;
    FrameStats stats_;
    std::map<SpriteKey, CachedTexture> sprites_;
    std::map<const Sprite*, DrawnSize> drawnSizes_;
    std::map<TextKey, TextBlock, TextLess> texts_;
    std::map<FontKey, _TTF_Font*> fonts_;               // open from fontFiles_: closed first
    std::map<std::string, std::vector<unsigned char>> fontFiles_;
    std::vector<SDL_Vertex> scratch_;  // reused each draw
    std::vector<Command> commands_;      // the frame's draws, reused each frame
    std::vector<SDL_Vertex> vertexPool_;
    std::vector<int> indexPool_;
    struct Pending {
        std::shared_ptr<SdlRasteriser::Job> job;
        bool pinned;  // prepared for a coming screen
    };
    std::map<SpriteKey, Pending> jobs_;  // being rasterised in the background
    bool standIns_;
    bool surfaceKeepsPixels_ = false;  // a software renderer's surface: kept between frames
    bool useCanvas_ = false;           // frames are drawn on canvas_, then copied to the screen
    SDL_Texture* canvas_ = nullptr;
    int canvasWidth_ = 0, canvasHeight_ = 0;
    bool clipOn_ = false;            // the text clip in force after the last flush
    decltype(Command::clip) clipRect_;
    DamageTracker damage_;
    uint64_t invalidations_ = 0;  // InvalidateAllOutputs calls seen
    SdlRasteriser rasteriser_;  // after jobs_: its thread stops before they go
};

}  // namespace Engine

#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// Which parts of the output a frame must draw again, when the output keeps its
// pixels from the frame before (a software renderer's surface).
//
// Each draw of a frame is given, in order, as a fingerprint of everything that
// decides its pixels (texture, rectangles, colour, clip, vertices) and the
// pixels it may touch. Against the last frame: a draw found in both, in the
// same order relative to the other draws found in both, paints the same pixels
// the same way; everything else (new draws, draws gone, draws that changed
// places in the order) marks its pixels as damaged. Outside the damage the two
// frames paint every pixel with the same draws in the same order, so the pixels
// there are already right; inside, the frame's draws are replayed clipped to
// the damage.
//
// Some draws do not give the same pixels when clipped (a scaled copy samples
// its source on a grid that the clip shifts): they are marked `whole`, and a
// damaged rectangle that cuts one grows to take it in.
class DamageTracker {
public:
    struct PixelRect {
        int x = 0, y = 0, w = 0, h = 0;  // origin top left
        bool empty() const { return w <= 0 || h <= 0; }
        long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
        bool Intersects(const PixelRect& o) const;
        bool Contains(const PixelRect& o) const;
        PixelRect Union(const PixelRect& o) const;
        PixelRect Intersection(const PixelRect& o) const;
    };

    // At most this many separate damaged rectangles; more are merged.
    static constexpr int MAX_RECTS = 8;

    DamageTracker();

    // Starts the list of a frame drawn on an output of this size.
    void Begin(int outputWidth, int outputHeight);
    void Add(uint64_t fingerprint, PixelRect bounds, bool whole);
    // Compares the frame's list with the last frame's: false when the whole
    // output must be drawn (the first frame, a new size, an output whose pixels
    // are unknown, or damage over most of it); else damage() says where. The
    // frame's list becomes the one the next frame is compared with.
    bool Compare();
    const std::vector<PixelRect>& damage() const { return damage_; }
    // The output's pixels are no longer the last frame's (drawn over outside
    // the tracked draws, or a texture the last frame drew was replaced).
    void Invalidate() { valid_ = false; }

private:
    struct Draw {
        uint64_t fingerprint;
        PixelRect bounds;
        bool whole;
    };
    void AddDamage(PixelRect r);
    void MergeOverlapping();
    bool GrowOverWholeDraws();

    std::vector<Draw> last_, current_;
    std::vector<std::pair<uint64_t, int>> lastByPrint_;  // the last frame's draws, for matching
    std::vector<uint8_t> matched_;
    std::vector<PixelRect> damage_;
    int width_ = 0, height_ = 0, lastWidth_ = -1, lastHeight_ = -1;
    bool valid_ = false;
};

}  // namespace Engine

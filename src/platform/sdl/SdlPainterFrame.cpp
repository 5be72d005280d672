// The frame's drawing: the draws a frame asks for are kept until it is shown
// or read; then those wholly covered are left out, and on an output that keeps
// its pixels only what changed since the frame before is drawn again.
#include <SDL.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdl/SdlPainter.h"

namespace Engine {
namespace {
std::atomic<uint64_t> allInvalidations{0};
bool checkDamageFlag = false;

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    h ^= h >> 31;
    h *= 0xbf58476d1ce4e5b9ULL;
    return h ^ (h >> 29);
}
uint64_t Bits(float f) {
    uint32_t u = 0;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void SdlPainter::InvalidateAllOutputs() { ++allInvalidations; }
void SdlPainter::SetCheckDamage(bool check) { checkDamageFlag = check; }

// The frame's draws are kept until it is read or shown, so that those wholly
// under an opaque image or colour drawn later can be left out, and so that on
// an output that keeps its pixels only what changed is drawn again.
void SdlPainter::Flush() {
    if (commands_.empty()) return;
    // Later opaque rectangles, the largest few; a draw inside one is hidden.
    constexpr int MAX_COVERS = 4;
    decltype(Command::dst) covers[MAX_COVERS];
    int coverCount = 0;
    // Texts under a clip are never covers, so the clip state only matters in
    // the forward pass; the backward pass needs which commands are clipped.
    const bool clipOnAtStart = clipOn_;
    const auto clipAtStart = clipRect_;
    for (Command& c : commands_) {
        if (c.kind == Command::Clip) {
            clipOn_ = !c.clipOff;
            if (clipOn_) clipRect_ = {c.src.x, c.src.y, c.src.w, c.src.h};
        }
        c.clipped = clipOn_;
        c.clip = clipRect_;
    }
    for (size_t i = commands_.size(); i-- > 0;) {
        Command& c = commands_[i];
        if (c.kind == Command::Clip) continue;
        const auto& d = c.dst;
        for (int k = 0; k < coverCount && !c.hidden; ++k) {
            const auto& o = covers[k];
            c.hidden = d.x >= o.x && d.y >= o.y && d.x + d.w <= o.x + o.w && d.y + d.h <= o.y + o.h;
        }
        if (c.hidden || !c.cover || c.clipped || plainDrawing()) continue;
        // Keep the largest covers.
        int slot = coverCount < MAX_COVERS ? coverCount++ : -1;
        if (slot < 0) {
            int smallest = 0;
            for (int k = 1; k < MAX_COVERS; ++k)
                if (covers[k].w * covers[k].h < covers[smallest].w * covers[smallest].h) smallest = k;
            if (covers[smallest].w * covers[smallest].h < d.w * d.h) slot = smallest;
        }
        if (slot >= 0) covers[slot] = d;
    }
    for (const Command& c : commands_) stats_.covered += c.hidden ? 1 : 0;

    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    // Draws that begin with a clear give every pixel from scratch, and can be
    // compared with what the output shows; others draw over it.
    bool partial = false;
    if (const uint64_t seen = allInvalidations.load(); seen != invalidations_) {
        invalidations_ = seen;
        damage_.Invalidate();
    }
    const bool onCanvas = useCanvas_ && ToCanvas(outW, outH);
    const bool keepsPixels = useCanvas_ ? onCanvas : surfaceKeepsPixels_;
    if (keepsPixels && !plainDrawing() && commands_.front().kind == Command::Clear) {
        damage_.Begin(outW, outH);
        for (Command& c : commands_) {
            if (c.hidden || c.kind == Command::Clip) continue;
            c.bounds = Bounds(c, outW, outH);
            damage_.Add(Fingerprint(c), c.bounds, MustDrawWhole(c));
        }
        partial = damage_.Compare();
    } else {
        damage_.Invalidate();
    }
    if (partial) {
        long long area = 0;
        for (const DamageTracker::PixelRect& r : damage_.damage()) {
            Redraw(r);
            area += r.area();
        }
        // The clip the frame's commands leave in force.
        const SDL_Rect clip{clipRect_.x, clipRect_.y, clipRect_.w, clipRect_.h};
        SDL_RenderSetClipRect(renderer_, clipOn_ ? &clip : nullptr);
        if (outW > 0 && outH > 0)
            stats_.redrawn += static_cast<float>(static_cast<double>(area) / (static_cast<double>(outW) * outH));
        if (checkDamageFlag) CheckDamage(outW, outH, clipOnAtStart, clipAtStart);
    } else {
        DrawAll(clipOnAtStart, clipAtStart);
        stats_.redrawn = 1;
    }
    if (onCanvas) {
        stats_.canvas = true;
        // The canvas to the screen, as it is.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderCopy(renderer_, canvas_, nullptr, nullptr);
    }
    commands_.clear();
    vertexPool_.clear();
    indexPool_.clear();
}

// Draws from here on go to the canvas, made anew at a new output size.
bool SdlPainter::ToCanvas(int outW, int outH) {
    if (!canvas_ || canvasWidth_ != outW || canvasHeight_ != outH) {
        if (canvas_) SDL_DestroyTexture(canvas_);
        canvas_ = outW > 0 && outH > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                                           SDL_TEXTUREACCESS_TARGET, outW, outH)
                                       : nullptr;
        canvasWidth_ = outW;
        canvasHeight_ = outH;
        damage_.Invalidate();
        if (!canvas_) {
            // Without one every frame is drawn whole, straight to the screen.
            Log::Write(std::string("Render: no canvas texture, frames are drawn whole: ") + SDL_GetError());
            useCanvas_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    }
    if (SDL_SetRenderTarget(renderer_, canvas_) != 0) {
        damage_.Invalidate();
        return false;
    }
    return true;
}

void SdlPainter::DrawAll(bool clipOn, const decltype(Command::clip)& clip) {
    const SDL_Rect first{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, clipOn ? &first : nullptr);
    for (const Command& c : commands_) {
        if (c.hidden) continue;
        if (c.kind == Command::Clip) {
            const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
            SDL_RenderSetClipRect(renderer_, c.clipOff ? nullptr : &src);
        } else {
            Draw(c);
        }
    }
}

// Reads what the changes drew, draws the frame whole and counts the pixels
// that differ (a check for tests: costs two reads of the output).
void SdlPainter::CheckDamage(int outW, int outH, bool clipOn, const decltype(Command::clip)& clip) {
    std::vector<uint32_t> changes(static_cast<size_t>(outW) * outH), whole(changes.size());
    SDL_RenderFlush(renderer_);
    const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, changes.data(), outW * 4) == 0;
    DrawAll(clipOn, clip);
    SDL_RenderFlush(renderer_);
    if (!read || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, whole.data(), outW * 4) != 0) {
        ++stats_.damageMismatches;
        return;
    }
    for (size_t i = 0; i < whole.size(); ++i)
        if (changes[i] != whole[i]) {
            if (stats_.damageMismatches++ == 0) {
                stats_.firstMismatchX = static_cast<int>(i % static_cast<size_t>(outW));
                stats_.firstMismatchY = static_cast<int>(i / static_cast<size_t>(outW));
            }
        }
}

void SdlPainter::Draw(const Command& c) {
    const SDL_FRect dst{c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    const SDL_Rect src{c.src.x, c.src.y, c.src.w, c.src.h};
    switch (c.kind) {
        case Command::Clear:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderClear(renderer_);
            break;
        case Command::Fill:
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer_, &dst);
            break;
        case Command::Geometry:
            SDL_RenderGeometry(renderer_, c.texture, vertexPool_.data() + c.firstVertex, c.vertexCount,
                               indexPool_.data() + c.firstIndex, c.indexCount);
            break;
        case Command::Copy:
            SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(c.texture, c.color.a);
            if (c.unblended) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
            SDL_RenderCopyExF(renderer_, c.texture, c.wholeSource ? nullptr : &src, &dst, c.angle, nullptr,
                              static_cast<SDL_RendererFlip>(c.flip));
            if (c.unblended) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
            // Triangles take their colour from the vertices: leave the texture unmodulated.
            SDL_SetTextureColorMod(c.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(c.texture, 255);
            break;
        case Command::Clip:
            break;
    }
}

void SdlPainter::Redraw(const DamageTracker::PixelRect& area) {
    SDL_Rect set{0, 0, -1, -1};  // the clip last set here
    for (const Command& c : commands_) {
        if (c.hidden || c.kind == Command::Clip || !c.bounds.Intersects(area)) continue;
        DamageTracker::PixelRect clip = area;
        if (c.clipped) clip = clip.Intersection({c.clip.x, c.clip.y, c.clip.w, c.clip.h});
        if (clip.empty()) continue;
        const SDL_Rect r{clip.x, clip.y, clip.w, clip.h};
        if (r.x != set.x || r.y != set.y || r.w != set.w || r.h != set.h) SDL_RenderSetClipRect(renderer_, &r);
        set = r;
        if (c.kind == Command::Clear) {
            // Clearing ignores the clip: fill the area with the colour as it is.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRect(renderer_, &r);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        } else {
            Draw(c);
        }
    }
}


// Everything that decides the pixels a command paints.
uint64_t SdlPainter::Fingerprint(const Command& c) const {
    uint64_t h = Mix(c.kind, reinterpret_cast<uintptr_t>(c.texture));
    h = Mix(h, Bits(c.dst.x) | Bits(c.dst.y) << 32);
    h = Mix(h, Bits(c.dst.w) | Bits(c.dst.h) << 32);
    h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.src.x)) | static_cast<uint64_t>(static_cast<uint32_t>(c.src.y)) << 32);
    h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.src.w)) | static_cast<uint64_t>(static_cast<uint32_t>(c.src.h)) << 32);
    uint64_t angle = 0;
    std::memcpy(&angle, &c.angle, sizeof angle);
    h = Mix(h, angle);
    h = Mix(h, static_cast<uint64_t>(c.flip) | uint64_t{c.color.r} << 8 | uint64_t{c.color.g} << 16 |
                   uint64_t{c.color.b} << 24 | uint64_t{c.color.a} << 32 | uint64_t{c.wholeSource} << 40 |
                   uint64_t{c.unblended} << 41 | uint64_t{c.clipped} << 42);
    if (c.clipped) {
        h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.clip.x)) | static_cast<uint64_t>(static_cast<uint32_t>(c.clip.y)) << 32);
        h = Mix(h, static_cast<uint64_t>(static_cast<uint32_t>(c.clip.w)) | static_cast<uint64_t>(static_cast<uint32_t>(c.clip.h)) << 32);
    }
    if (c.kind == Command::Geometry) {
        for (int i = 0; i < c.vertexCount; ++i) {
            const SDL_Vertex& v = vertexPool_[static_cast<size_t>(c.firstVertex + i)];
            h = Mix(h, Bits(v.position.x) | Bits(v.position.y) << 32);
            h = Mix(h, Bits(v.tex_coord.x) | Bits(v.tex_coord.y) << 32);
            h = Mix(h, uint64_t{v.color.r} | uint64_t{v.color.g} << 8 | uint64_t{v.color.b} << 16 | uint64_t{v.color.a} << 24);
        }
        for (int i = 0; i < c.indexCount; ++i) h = Mix(h, static_cast<uint32_t>(indexPool_[static_cast<size_t>(c.firstIndex + i)]));
    }
    return h;
}

// The output pixels a command may touch, with a pixel to spare for rounding.
DamageTracker::PixelRect SdlPainter::Bounds(const Command& c, int outW, int outH) const {
    const DamageTracker::PixelRect output{0, 0, outW, outH};
    if (c.kind == Command::Clear) return output;
    float x = c.dst.x, y = c.dst.y, w = c.dst.w, h = c.dst.h;
    if (c.angle != 0) {
        // Turned about its centre.
        const double a = c.angle * 3.14159265358979323846 / 180;
        const float cw = static_cast<float>(std::abs(w * std::cos(a)) + std::abs(h * std::sin(a)));
        const float ch = static_cast<float>(std::abs(w * std::sin(a)) + std::abs(h * std::cos(a)));
        x += (w - cw) / 2;
        y += (h - ch) / 2;
        w = cw;
        h = ch;
    }
    const int x0 = static_cast<int>(std::floor(x)) - 1, y0 = static_cast<int>(std::floor(y)) - 1;
    const int x1 = static_cast<int>(std::ceil(x + w)) + 1, y1 = static_cast<int>(std::ceil(y + h)) + 1;
    DamageTracker::PixelRect r{x0, y0, x1 - x0, y1 - y0};
    if (c.clipped) r = r.Intersection({c.clip.x, c.clip.y, c.clip.w, c.clip.h});
    return r.Intersection(output);
}

// A scaled copy samples its source on a grid that a clip shifts, so clipped
// it would not give the same pixels; triangles are left whole too.
bool SdlPainter::MustDrawWhole(const Command& c) const {
    if (c.kind == Command::Geometry) return true;
    if (c.kind != Command::Copy) return false;
    int sw = c.src.w, sh = c.src.h;
    if (c.wholeSource) SDL_QueryTexture(c.texture, nullptr, nullptr, &sw, &sh);
    return c.dst.w != static_cast<float>(sw) || c.dst.h != static_cast<float>(sh);
}

}  // namespace Engine

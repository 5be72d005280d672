#include "platform/sdl/SdlPainter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/engine/Log.h"
#include "platform/engine/Sprite.h"
#include "platform/sdl/GlyphFallback.h"

namespace Engine {
namespace {
constexpr uint64_t SPRITE_KEEP_FRAMES = 600;
constexpr uint64_t TEXT_KEEP_FRAMES = 120;
constexpr int MAX_RASTER = 4096;

// Sprites drawn at least this large (longest side, output pixels) are rasterised
// at their exact size once it has settled: a scaled, blended copy costs several
// times a 1:1 one on a software renderer.
constexpr int EXACT_RASTER_MIN = 64;
// Rasterising an image this large (longest side) takes a good part of a frame.
constexpr int LARGE_RASTER = 256;

bool InitialStandIns() {
    const char* env = SDL_getenv("POPURINO_STAND_INS");
    return env && env[0] == '1';
}

bool InitialPlainDrawing() {
    const char* env = SDL_getenv("POPURINO_PLAIN_DRAWING");
    return env && env[0] == '1';
}
bool plainDrawingFlag = InitialPlainDrawing();
bool canvasAlwaysFlag = false;
SdlPainter::FrameStats lastStats;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Clamp01(v) * 255)); }

// Bytes of the first `count` UTF-8 code points of s.
size_t CodePointBytes(std::string_view s, int count) {
    size_t i = 0;
    while (i < s.size() && count > 0) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
        --count;
    }
    return i;
}
}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, int logicalHeight)
    : renderer_(renderer), logicalHeight_(logicalHeight), standIns_(InitialStandIns()) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // A software renderer's surface keeps its pixels between frames; a GPU's
    // back buffer does not, so there the frames are drawn on a canvas texture
    // that does, copied to the screen as they are shown.
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) {
        const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
        useCanvas_ = (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0 && (!software || canvasAlwaysFlag);
        surfaceKeepsPixels_ = software;
    }
    scratch_.reserve(64);
    commands_.reserve(1024);
    vertexPool_.reserve(1024);
    indexPool_.reserve(2048);
}

SdlPainter::~SdlPainter() {
    if (canvas_) SDL_DestroyTexture(canvas_);
    for (auto& [key, pending] : jobs_) rasteriser_.Drop(pending.job);
    for (auto& [key, t] : sprites_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    for (auto& [key, block] : texts_)
        for (auto& line : block.lines)
            if (line.texture) SDL_DestroyTexture(line.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

void SdlPainter::SetPlainDrawing(bool plain) { plainDrawingFlag = plain; }
void SdlPainter::SetCanvasOnSoftware(bool on) { canvasAlwaysFlag = on; }
bool SdlPainter::plainDrawing() { return plainDrawingFlag; }
SdlPainter::FrameStats SdlPainter::lastFrameStats() { return lastStats; }

int SdlPainter::SizeBucket(float pixels) {
    if (!(pixels > 4)) return 4;
    if (pixels >= MAX_RASTER) return MAX_RASTER;
    // Quarter-octave steps: a size change of a few percent keeps the raster.
    const double step = std::ceil(std::log2(pixels) * 4 - 1e-9) / 4;
    return std::min(MAX_RASTER, static_cast<int>(std::ceil(std::exp2(step) - 1e-6)));
}

bool SdlPainter::ReadPixels(Rect r, PixelImage& out) {
    int outW = 0, outH = 0;
    if (SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) return false;
    Flush();
    SDL_RenderFlush(renderer_);
    // Whole pixels, y flipped to SDL's top-left origin, clipped to the output.
    const int x0 = std::clamp(static_cast<int>(std::lround(r.xMin())), 0, outW);
    const int x1 = std::clamp(static_cast<int>(std::lround(r.xMax())), 0, outW);
    const int top = std::clamp(outH - static_cast<int>(std::lround(r.yMax())), 0, outH);
    const int bottom = std::clamp(outH - static_cast<int>(std::lround(r.yMin())), 0, outH);
    if (x1 <= x0 || bottom <= top) return false;
    PixelImage image;
    image.width = x1 - x0;
    image.height = bottom - top;
    image.rgba.resize(static_cast<size_t>(image.width) * image.height * 4);
    const SDL_Rect area{x0, top, image.width, image.height};
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4) != 0)
        return false;
    out = std::move(image);
    return true;
}

void SdlPainter::Clear(Color c) {
    Command cmd;
    cmd.kind = Command::Clear;
    cmd.color = {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    cmd.dst = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    commands_.push_back(cmd);
}

void SdlPainter::EndFrame() {
    Flush();
    // Prepared rasters that are ready become textures between frames.
    for (auto it = jobs_.begin(); it != jobs_.end();) {
        if (rasteriser_.Done(it->second.job)) {
            Adopt(it->first, it->first.sprite->path, rasteriser_.Take(it->second.job), it->second.pinned);
            it = jobs_.erase(it);
        } else {
            ++it;
        }
    }
    ++frame_;
    stats_.preparing = static_cast<int>(jobs_.size());
    lastStats = stats_;
    stats_ = {};
    if (frame_ % 60 != 0) return;
    for (auto it = drawnSizes_.begin(); it != drawnSizes_.end();)
        it = frame_ - it->second.frame > SPRITE_KEEP_FRAMES ? drawnSizes_.erase(it) : std::next(it);
    for (auto it = sprites_.begin(); it != sprites_.end();) {
        if (!it->second.pinned && frame_ - it->second.lastUsed > SPRITE_KEEP_FRAMES) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = sprites_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (!it->second.pinned && frame_ - it->second.lastUsed > TEXT_KEEP_FRAMES) {
            for (auto& line : it->second.lines)
                if (line.texture) SDL_DestroyTexture(line.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

SdlPainter::RasterPlan SdlPainter::Plan(const Sprite& sprite, Vector2 rasterSize, bool transposed) {
    RasterPlan plan{{&sprite, 0, 0, transposed}, 0, 0};
    if (!sprite.isSvg || sprite.pixelWidth <= 0 || sprite.pixelHeight <= 0) return plan;
    const int exactW = static_cast<int>(std::lround(std::abs(rasterSize.x) * rasterScale_));
    const int exactH = static_cast<int>(std::lround(std::abs(rasterSize.y) * rasterScale_));
    bool exact = false;
    if (!plainDrawingFlag && std::max(exactW, exactH) >= EXACT_RASTER_MIN && exactW <= MAX_RASTER &&
        exactH <= MAX_RASTER) {
        // A sprite seen for the first time, or again at the size of the frame
        // before, has settled; one whose size moves (an animation) keeps to the
        // size steps until it stops.
        auto [at, first] = drawnSizes_.try_emplace(&sprite);
        DrawnSize& last = at->second;
        exact = first || (last.width == exactW && last.height == exactH && frame_ - last.frame <= 1);
        // A texture of this exact size may already be there (prepared, or a
        // second draw in the same frame).
        exact = exact || sprites_.count(SpriteKey{&sprite, -exactW, exactH, transposed}) > 0 ||
                jobs_.count(SpriteKey{&sprite, -exactW, exactH, transposed}) > 0;
        last = {exactW, exactH, frame_};
    }
    if (exact) {
        // Negative widths keep exact sizes apart from the size steps.
        plan = {{&sprite, -exactW, exactH, transposed}, exactW, exactH};
    } else {
        const float longest = std::max(sprite.pixelWidth, sprite.pixelHeight);
        const float scale = std::max(std::abs(rasterSize.x) / sprite.pixelWidth,
                                     std::abs(rasterSize.y) / sprite.pixelHeight) * rasterScale_;
        const int bucket = SizeBucket(longest * scale);
        plan.width = std::max(1, static_cast<int>(std::lround(sprite.pixelWidth / longest * bucket)));
        plan.height = std::max(1, static_cast<int>(std::lround(sprite.pixelHeight / longest * bucket)));
        plan.key.width = bucket;
    }
    return plan;
}

// While a sprite's size moves, a raster it already has that is a little larger
// (or hardly smaller) serves as well as a new one of the size step.
SdlPainter::CachedTexture* SdlPainter::NearbyRaster(const RasterPlan& plan, bool anySize) {
    if (plainDrawingFlag || plan.width <= 0) return nullptr;
    const int want = std::max(plan.width, plan.height);
    CachedTexture* best = nullptr;
    int bestLongest = 0;
    for (auto it = sprites_.lower_bound(SpriteKey{plan.key.sprite, INT_MIN, INT_MIN, false});
         it != sprites_.end() && it->first.sprite == plan.key.sprite; ++it) {
        if (it->first.transposed != plan.key.transposed || !it->second.texture) continue;
        const int longest = std::max(it->second.width, it->second.height);
        if (!anySize && (longest * 8 < want * 7 || longest > want * 2)) continue;
        if (!best || std::abs(longest - want) < std::abs(bestLongest - want)) {
            best = &it->second;
            bestLongest = longest;
        }
    }
    return best;
}

SdlPainter::CachedTexture* SdlPainter::Adopt(const SpriteKey& key, const std::string& path,
                                             SdlRasteriser::Result raster, bool pinned) {
    SDL_Texture* texture = raster.surface ? SDL_CreateTextureFromSurface(renderer_, raster.surface) : nullptr;
    int width = raster.surface ? raster.surface->w : 0, height = raster.surface ? raster.surface->h : 0;
    if (raster.surface) SDL_FreeSurface(raster.surface);
    if (texture)
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    else
        Log::Error("Render: cannot rasterise \"" + path + "\": " + SDL_GetError());
    CachedTexture t{texture, frame_, raster.opaque, key.width < 0, pinned, width, height};
    auto [it, added] = sprites_.try_emplace(key, t);
    if (!added) {
        // Made twice (drawn while its background copy was on the way): keep one.
        Flush();  // a command of this frame may hold the old texture
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        // A new texture may come at its address: the last frame's draws of it
        // would look unchanged.
        damage_.Invalidate();
        t.pinned = t.pinned || it->second.pinned;
        it->second = t;
    }
    return &it->second;
}

SdlPainter::CachedTexture* SdlPainter::SpriteTexture(const Sprite& sprite, Vector2 rasterSize, bool transposed) {
    const RasterPlan plan = Plan(sprite, rasterSize, transposed);
    auto it = sprites_.find(plan.key);
    CachedTexture* found = it != sprites_.end() ? &it->second : nullptr;
    if (!found) {
        const bool exact = plan.key.width < 0;
        auto job = jobs_.find(plan.key);
        if (job != jobs_.end()) {
            // Being made in the background: a stand-in of another size until it
            // is done, or else wait for it.
            if (standIns_ && !rasteriser_.Done(job->second.job) && (found = NearbyRaster(plan, true))) {
                ++stats_.standIns;
            } else {
                found = Adopt(plan.key, sprite.path, rasteriser_.Take(job->second.job), job->second.pinned);
                jobs_.erase(job);
            }
        } else if (!exact && (found = NearbyRaster(plan, false))) {
            // A size that moves draws from a raster of a nearby size.
        } else if (standIns_ && (found = NearbyRaster(plan, true))) {
            // The raster of the new size is made in the background meanwhile,
            // whatever size the stand-in has: one that settles before an
            // earlier size's raster has come still draws from another.
            ++stats_.standIns;
            jobs_.emplace(plan.key, Pending{rasteriser_.Queue({sprite.file, sprite.isSvg, plan.width, plan.height,
                                                               transposed}),
                                            false});
        } else {
            const int longest = std::max(plan.width, plan.height);
            ++stats_.rasterised;
            // A large one shows as a slow frame: say which (--verbose).
            if (longest >= LARGE_RASTER) {
                ++stats_.largeRasterised;
                Log::Write("Render: rasterised \"" + sprite.path + "\" at " + std::to_string(plan.width) + "x" +
                           std::to_string(plan.height) + " while drawing");
            }
            found = Adopt(plan.key, sprite.path,
                          SdlRasteriser::Rasterise({sprite.file, sprite.isSvg, plan.width, plan.height, transposed}),
                          false);
        }
    }
    found->lastUsed = frame_;
    return found;
}

void SdlPainter::Prepare(const Sprite* sprite, const Vertex* vertices, int vertexCount, Vector2 rasterSize) {
    if (!sprite || vertexCount <= 0) return;
    ToScratch(vertices, vertexCount);
    QuadCopy quad;
    const bool turned = !plainDrawingFlag && vertexCount == 4 && AsCopy(quad) && quad.transposed;
    const RasterPlan plan = Plan(*sprite, rasterSize, turned);
    if (auto it = sprites_.find(plan.key); it != sprites_.end()) {
        it->second.pinned = true;
        it->second.lastUsed = frame_;
        return;
    }
    if (auto it = jobs_.find(plan.key); it != jobs_.end()) {
        it->second.pinned = true;
        return;
    }
    jobs_.emplace(plan.key,
                  Pending{rasteriser_.Queue({sprite->file, sprite->isSvg, plan.width, plan.height, turned}), true});
}

void SdlPainter::PrepareText(std::string_view utf8, std::string_view fontFile, float sizePx, Rect rect) {
    if (utf8.empty() || fontFile.empty() || sizePx <= 0) return;
    const int px = std::max(1, static_cast<int>(std::lround(sizePx * rasterScale_)));
    const int wrap = static_cast<int>(std::floor(rect.width * rasterScale_));
    if (TextBlock* block = Layout(utf8, fontFile, px, wrap)) block->pinned = true;
}

void SdlPainter::Unpin() {
    for (auto& [key, t] : sprites_) t.pinned = false;
    for (auto& [key, block] : texts_) block.pinned = false;
}

int SdlPainter::preparing() const { return static_cast<int>(jobs_.size()); }

void SdlPainter::ToScratch(const Vertex* vertices, int vertexCount) {
    scratch_.resize(static_cast<size_t>(vertexCount));
    for (int i = 0; i < vertexCount; ++i) {
        const Vertex& v = vertices[i];
        scratch_[i].position = {v.position.x, static_cast<float>(logicalHeight_) - v.position.y};
        scratch_[i].color = {Channel(v.color.r), Channel(v.color.g), Channel(v.color.b), Channel(v.color.a)};
        scratch_[i].tex_coord = {v.uv.x, v.uv.y};
    }
}

void SdlPainter::DrawTriangles(const Sprite* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, Vector2 rasterSize) {
    ++stats_.draws;
    if (!plainDrawingFlag && vertexCount > 0) {
        // Nothing to see: every vertex fully transparent, or all of it off the output.
        bool visible = false;
        float x0 = vertices[0].position.x, x1 = x0, y0 = vertices[0].position.y, y1 = y0;
        for (int i = 0; i < vertexCount; ++i) {
            visible = visible || vertices[i].color.a > 0.5f / 255;
            x0 = std::min(x0, vertices[i].position.x);
            x1 = std::max(x1, vertices[i].position.x);
            y0 = std::min(y0, vertices[i].position.y);
            y1 = std::max(y1, vertices[i].position.y);
        }
        int outW = 0, outH = 0;
        if (!visible ||
            (SDL_GetRendererOutputSize(renderer_, &outW, &outH) == 0 && rasterScale_ > 0 &&
             (x1 < 0 || y1 < 0 || x0 > outW / rasterScale_ || y0 > outH / rasterScale_))) {
            ++stats_.skipped;
            return;
        }
    }
    ToScratch(vertices, vertexCount);
    QuadCopy quad;
    const bool copyable = vertexCount == 4 && AsCopy(quad);
    // A quarter-turned image is copied from its transposed raster. Plain drawing
    // turns the image itself, as a picture to compare against (SDL's software
    // triangles mirror some quarter turns the wrong way).
    if (copyable && quad.transposed && plainDrawingFlag) {
        CachedTexture* cached = sprite ? SpriteTexture(*sprite, rasterSize, false) : nullptr;
        if (sprite && !(cached && cached->texture)) return;
        if (cached && TurnedCopy(quad, cached->texture)) return;
        Geometry(cached ? cached->texture : nullptr, indices, indexCount);
        return;
    }
    CachedTexture* cached = sprite ? SpriteTexture(*sprite, rasterSize, copyable && quad.transposed) : nullptr;
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    if (sprite && !texture) return;
    if (copyable) {
        Copy(quad, cached);
        return;
    }
    Geometry(texture, indices, indexCount);
}

void SdlPainter::Geometry(SDL_Texture* texture, const int* indices, int indexCount) {
    Command cmd;
    cmd.kind = Command::Geometry;
    cmd.texture = texture;
    cmd.firstVertex = static_cast<int>(vertexPool_.size());
    cmd.vertexCount = static_cast<int>(scratch_.size());
    cmd.firstIndex = static_cast<int>(indexPool_.size());
    cmd.indexCount = indexCount;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const SDL_Vertex& v : scratch_) {
        vertexPool_.push_back(v);
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    indexPool_.insert(indexPool_.end(), indices, indices + indexCount);
    cmd.dst = {x0, y0, x1 - x0, y1 - y0};
    commands_.push_back(cmd);
}

// Most images are rectangles turned by a multiple of a quarter turn, maybe
// mirrored. They are copied as rectangles: SDL's software triangle filler (the
// headless screenshots) tears large textured quads along their diagonal and
// crashes on large translucent ones, and a copy is much cheaper on every
// renderer. Mirroring and part-filled images map to a source rectangle and flip
// flags; a quarter turn to the transposed raster with flip flags.
bool SdlPainter::AsCopy(QuadCopy& q) const {
    const SDL_Vertex* v = scratch_.data();
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    if (x1 - x0 < 1 || y1 - y0 < 1) return false;
    // A turned transform leaves its corners off the axes by rounding only.
    constexpr float EPS = 1e-3f;
    auto near = [](float a, float b) { return std::abs(a - b) <= EPS; };
    // Texture coordinates at the left and right edges and the top and bottom
    // ones; every vertex must sit on a corner with the coordinates it implies.
    // Unturned, u follows x and v follows y; turned a quarter, u follows y and v x.
    int cx[4], cy[4];
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = near(v[i].position.x, x0), right = near(v[i].position.x, x1);
        const bool top = near(v[i].position.y, y0), bottom = near(v[i].position.y, y1);
        if (!(left || right) || !(top || bottom)) return false;
        if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
            v[i].color.a != v[0].color.a)
            return false;
        cx[i] = left ? 0 : 1;
        cy[i] = top ? 0 : 1;
        corners |= 1 << (cx[i] + 2 * cy[i]);
    }
    if (corners != 0xF) return false;
    for (int turned = 0; turned < 2; ++turned) {
        // The coordinate along x at the left and right edges, along y at the top and bottom.
        float across[2] = {-1, -1}, down[2] = {-1, -1};
        bool ok = true;
        for (int i = 0; i < 4 && ok; ++i) {
            const float alongX = turned ? v[i].tex_coord.y : v[i].tex_coord.x;
            const float alongY = turned ? v[i].tex_coord.x : v[i].tex_coord.y;
            ok = (across[cx[i]] < 0 || near(across[cx[i]], alongX)) && (down[cy[i]] < 0 || near(down[cy[i]], alongY));
            across[cx[i]] = alongX;
            down[cy[i]] = alongY;
        }
        if (!ok) continue;
        q.x = x0;
        q.y = y0;
        q.width = x1 - x0;
        q.height = y1 - y0;
        q.u0 = across[0];
        q.u1 = across[1];
        q.v0 = down[0];
        q.v1 = down[1];
        q.transposed = turned == 1;
        q.r = v[0].color.r;
        q.g = v[0].color.g;
        q.b = v[0].color.b;
        q.a = v[0].color.a;
        return true;
    }
    return false;
}

// The transposed image with flips is the image turned a quarter clockwise with
// other flips: SDL flips first, then turns, about the rectangle's centre.
bool SdlPainter::TurnedCopy(const QuadCopy& q, SDL_Texture* texture) {
    auto whole = [](float a, float b) { return std::abs(std::abs(a - b) - 1) < 1e-4f; };
    if (!whole(q.u0, q.u1) || !whole(q.v0, q.v1)) return false;
    const bool flipH = q.u1 < q.u0, flipV = q.v1 < q.v0;
    const int flip = (flipV ? SDL_FLIP_HORIZONTAL : 0) | (!flipH ? SDL_FLIP_VERTICAL : 0);
    const float cx = q.x + q.width / 2, cy = q.y + q.height / 2;
    const SDL_FRect dst{cx - q.height / 2, cy - q.width / 2, q.height, q.width};
    Command cmd;
    cmd.kind = Command::Copy;
    cmd.texture = texture;
    cmd.wholeSource = true;
    cmd.dst = {dst.x, dst.y, dst.w, dst.h};
    cmd.angle = 90;
    cmd.flip = flip;
    cmd.color = {q.r, q.g, q.b, q.a};
    commands_.push_back(cmd);
    return true;
}

void SdlPainter::Copy(const QuadCopy& q, const CachedTexture* cached) {
    SDL_Texture* texture = cached ? cached->texture : nullptr;
    const SDL_Color c{q.r, q.g, q.b, q.a};
    SDL_FRect dst{q.x, q.y, q.width, q.height};
    if (!plainDrawingFlag) {
        // Whole output pixels, placed where a software renderer puts them (it
        // truncates): a size one pixel short of the raster's would make a 1:1
        // copy a scaled one.
        dst = {static_cast<float>(static_cast<int>(q.x)), static_cast<float>(static_cast<int>(q.y)),
               std::round(q.width), std::round(q.height)};
        if (dst.w < 1 || dst.h < 1) return;
    }
    if (!texture) {
        Command cmd;
        cmd.kind = Command::Fill;
        cmd.dst = {dst.x, dst.y, dst.w, dst.h};
        cmd.color = {c.r, c.g, c.b, c.a};
        cmd.cover = c.a == 255 && !plainDrawingFlag;
        commands_.push_back(cmd);
        return;
    }
    // In the transposed raster the coordinate along x is the image's v.
    int tw = 0, th = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    const int flip = (q.u1 < q.u0 ? SDL_FLIP_HORIZONTAL : 0) | (q.v1 < q.v0 ? SDL_FLIP_VERTICAL : 0);
    const float su = std::min(q.u0, q.u1), sv = std::min(q.v0, q.v1);
    const SDL_Rect src{static_cast<int>(std::lround(su * tw)), static_cast<int>(std::lround(sv * th)),
                       std::max(1, static_cast<int>(std::lround(std::abs(q.u1 - q.u0) * tw))),
                       std::max(1, static_cast<int>(std::lround(std::abs(q.v1 - q.v0) * th)))};
    // An opaque image at full alpha covers what is under it: a plain copy.
    const bool copy = !plainDrawingFlag && cached->opaque && c.a == 255;
    stats_.opaqueCopies += copy ? 1 : 0;
    stats_.exactSize += cached->exact ? 1 : 0;
    stats_.turnedCopies += q.transposed ? 1 : 0;
    Command cmd;
    cmd.kind = Command::Copy;
    cmd.texture = texture;
    cmd.src = {src.x, src.y, src.w, src.h};
    cmd.dst = {dst.x, dst.y, dst.w, dst.h};
    cmd.flip = flip;
    cmd.color = {c.r, c.g, c.b, c.a};
    cmd.unblended = copy;
    // What it covers: a whole-pixel rectangle inside the output.
    cmd.cover = copy && dst.x == std::floor(dst.x) && dst.y == std::floor(dst.y);
    commands_.push_back(cmd);
}

TTF_Font* SdlPainter::Font(std::string_view file, int size) {
    FontKey key{std::string(file), size};
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    // A font file is read once; each size opens from the bytes in memory
    // (opened from the file, every size read and parsed the file again).
    auto [bytes, added] = fontFiles_.try_emplace(key.file);
    if (added) {
        size_t length = 0;
        if (void* data = SDL_LoadFile(key.file.c_str(), &length)) {
            const auto* first = static_cast<const unsigned char*>(data);
            bytes->second.assign(first, first + length);
            SDL_free(data);
        }
    }
    TTF_Font* font = bytes->second.empty()
                         ? nullptr
                         : TTF_OpenFontRW(SDL_RWFromConstMem(bytes->second.data(), static_cast<int>(bytes->second.size())),
                                          1, size);
    if (!font) Log::Error("Text: cannot open font \"" + key.file + "\": " + TTF_GetError());
    fonts_.emplace(std::move(key), font);
    return font;
}

SdlPainter::TextBlock* SdlPainter::Layout(std::string_view utf8, std::string_view fontFile, int sizePx,
                                          int wrapWidth) {
    const TextKeyView view{utf8, fontFile, sizePx, wrapWidth};
    if (auto it = texts_.find(view); it != texts_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(fontFile, sizePx);
    if (!font) return nullptr;
    ++stats_.textsLaidOut;
    TextBlock block;
    block.lineSkip = TTF_FontLineSkip(font);
    block.lastUsed = frame_;
    const std::string folded =
        FoldMissingGlyphs(utf8, [font](char32_t cp) { return TTF_GlyphIsProvided32(font, cp) != 0; });
    const std::string_view original = utf8;
    utf8 = folded;
    std::string piece;
    auto emit = [&](std::string_view text) {
        TextLine line;
        piece.assign(text);
        if (!piece.empty()) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, piece.c_str(), SDL_Color{255, 255, 255, 255});
            if (s) {
                line.texture = SDL_CreateTextureFromSurface(renderer_, s);
                line.width = s->w;
                line.height = s->h;
                SDL_FreeSurface(s);
                if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
            }
        }
        block.lines.push_back(line);
    };
    size_t start = 0;
    while (true) {
        const size_t nl = utf8.find('\n', start);
        std::string_view paragraph = utf8.substr(start, nl == std::string_view::npos ? nl : nl - start);
        if (paragraph.empty()) emit({});
        // Wrap by measured width: at the last space when there is one (Latin
        // words), else between any two characters (Japanese has no spaces).
        while (!paragraph.empty()) {
            piece.assign(paragraph);
            int extent = 0, count = 0;
            if (wrapWidth <= 0 || TTF_MeasureUTF8(font, piece.c_str(), wrapWidth, &extent, &count) != 0)
                count = 1 << 30;
            size_t bytes = CodePointBytes(paragraph, std::max(count, 1));
            if (bytes < paragraph.size()) {
                const size_t space = paragraph.substr(0, bytes).rfind(' ');
                if (space != std::string_view::npos && space > 0) bytes = space + 1;
            }
            std::string_view lineText = paragraph.substr(0, bytes);
            while (bytes < paragraph.size() && !lineText.empty() && lineText.back() == ' ') lineText.remove_suffix(1);
            emit(lineText);
            paragraph.remove_prefix(bytes);
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }
    auto [it, inserted] = texts_.emplace(TextKey{std::string(original), std::string(fontFile), sizePx, wrapWidth},
                                         std::move(block));
    return &it->second;
}

void SdlPainter::DrawText(std::string_view utf8, std::string_view fontFile, float sizePx, Color color,
                          TextAlign align, Rect rect, float lineSpacing) {
    if (utf8.empty() || fontFile.empty() || sizePx <= 0 || color.a <= 0) return;
    const int px = std::max(1, static_cast<int>(std::lround(sizePx * rasterScale_)));
    const int wrap = static_cast<int>(std::floor(rect.width * rasterScale_));
    TextBlock* block = Layout(utf8, fontFile, px, wrap);
    if (!block || block->lines.empty()) return;
    const float skip = block->lineSkip * (lineSpacing > 0 ? lineSpacing : 1) / rasterScale_;
    const float height = skip * static_cast<float>(block->lines.size() - 1) + block->lineSkip / rasterScale_;
    const int column = static_cast<int>(align) % 3;  // left, centre, right
    const int row = static_cast<int>(align) / 3;     // upper, middle, lower
    float top = row == 0 ? rect.yMax() : row == 1 ? rect.center().y + height / 2 : rect.yMin() + height;
    for (const TextLine& line : block->lines) {
        if (line.texture) {
            const float w = line.width / rasterScale_, h = line.height / rasterScale_;
            const float x = column == 0 ? rect.x : column == 1 ? rect.center().x - w / 2 : rect.xMax() - w;
            const SDL_FRect dst{x, static_cast<float>(logicalHeight_) - top, w, h};
            Command cmd;
            cmd.kind = Command::Copy;
            cmd.texture = line.texture;
            cmd.wholeSource = true;
            cmd.dst = {dst.x, dst.y, dst.w, dst.h};
            cmd.color = {Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a)};
            commands_.push_back(cmd);
        }
        top -= skip;
    }
}

void SdlPainter::SetTextClip(const Rect* r) {
    Command cmd;
    cmd.kind = Command::Clip;
    if (!r) {
        cmd.clipOff = true;
        commands_.push_back(cmd);
        return;
    }
    // Screen rectangles have their origin at the bottom left, SDL's at the top left.
    const int x0 = static_cast<int>(std::floor(r->xMin()));
    const int x1 = static_cast<int>(std::ceil(r->xMax()));
    const int top = logicalHeight_ - static_cast<int>(std::ceil(r->yMax()));
    const int bottom = logicalHeight_ - static_cast<int>(std::floor(r->yMin()));
    cmd.src = {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
    commands_.push_back(cmd);
}

}  // namespace Engine

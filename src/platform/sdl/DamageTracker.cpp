/*
 * Compares the draw lists of two frames and boils the difference down to at most MAX_RECTS
 * rectangles. A frame calls Begin, then Add for its draws in painting order, then Compare, which
 * matches draws by fingerprint, gathers damage, grows it over whole draws and swaps the lists for
 * the next frame. The damage list stays as it is until the next Compare. If Compare returns true
 * with no damage, nothing needs drawing.
 */
#include "platform/sdl/DamageTracker.h"

#include <algorithm>
#include <climits>

namespace Engine {

bool DamageTracker::PixelRect::Intersects(const PixelRect& o) const {
    // The far edges are exclusive, so rectangles that merely touch don't intersect: with x ranges
    // 0 to 10 and 10 to 20, the test 10 < 10 fails.
    return !empty() && !o.empty() && x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
}

bool DamageTracker::PixelRect::Contains(const PixelRect& o) const {
    return o.x >= x && o.y >= y && o.x + o.w <= x + w && o.y + o.h <= y + h;
}

DamageTracker::PixelRect DamageTracker::PixelRect::Union(const PixelRect& o) const {
    // An empty rectangle must not take part, or a default one at 0, 0 would stretch the union to
    // the origin.
    if (empty()) return o;
    if (o.empty()) return *this;
    const int x0 = std::min(x, o.x), y0 = std::min(y, o.y);
    return {x0, y0, std::max(x + w, o.x + o.w) - x0, std::max(y + h, o.y + o.h) - y0};
}

DamageTracker::PixelRect DamageTracker::PixelRect::Intersection(const PixelRect& o) const {
    const int x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const int x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

DamageTracker::DamageTracker() {
    last_.reserve(1024);
    current_.reserve(1024);
    lastByPrint_.reserve(1024);
    matched_.reserve(1024);
    // AddDamage appends before it merges, so the list briefly holds one more than the limit.
    damage_.reserve(MAX_RECTS + 1);
}

void DamageTracker::Begin(int outputWidth, int outputHeight) {
    width_ = outputWidth;
    height_ = outputHeight;
    current_.clear();
}

void DamageTracker::Add(uint64_t fingerprint, PixelRect bounds, bool whole) {
    // A draw entirely off the output is kept with empty bounds: it still takes part in matching
    // but damages nothing.
    current_.push_back({fingerprint, bounds.Intersection({0, 0, width_, height_}), whole});
}

bool DamageTracker::Compare() {
    bool partial = valid_ && width_ == lastWidth_ && height_ == lastHeight_;
    damage_.clear();
    if (partial) {
        lastByPrint_.clear();
        for (int i = 0; i < static_cast<int>(last_.size()); ++i) lastByPrint_.emplace_back(last_[i].fingerprint, i);
        // Pairs sort by fingerprint and then by index, so repeated draws of the same thing are
        // matched in painting order.
        std::sort(lastByPrint_.begin(), lastByPrint_.end());
        matched_.assign(last_.size(), 0);
        // Each draw is matched with the first unmatched one of the same
        // fingerprint; one whose match comes before an earlier draw's has
        // changed places in the order.
        int latest = -1;
        for (const Draw& d : current_) {
            // INT_MIN is below every index, so the search lands on the first entry with this
            // fingerprint.
            auto it = std::lower_bound(lastByPrint_.begin(), lastByPrint_.end(), std::make_pair(d.fingerprint, INT_MIN));
            while (it != lastByPrint_.end() && it->first == d.fingerprint && matched_[it->second]) ++it;
            if (it == lastByPrint_.end() || it->first != d.fingerprint) {
                AddDamage(d.bounds);
                continue;
            }
            matched_[it->second] = 1;
            // With A B C last time and B A C now, B matches index 1 and A index 0, which is before
            // 1, so A's pixels are damaged; C matches index 2 and is fine. Repainting A's area is
            // enough to put A and B in their new order.
            if (it->second < latest)
                AddDamage(d.bounds);
            else
                latest = it->second;
        }
        // What remains unmatched is no longer drawn, and the pixels it left behind must be painted
        // over.
        for (size_t i = 0; i < last_.size(); ++i)
            if (!matched_[i]) AddDamage(last_[i].bounds);
        partial = GrowOverWholeDraws();
        // Measured after the growth, which can add a lot. On a 1000 by 500 output, up to 300000
        // damaged pixels are redrawn in part. Rectangles may still overlap, and shared pixels
        // count twice.
        long long area = 0;
        for (const PixelRect& r : damage_) area += r.area();
        // Over most of the output one pass over everything costs no more.
        partial = partial && area * 5 <= static_cast<long long>(width_) * height_ * 3;
    }
    if (!partial) damage_.clear();
    // Done on a false result too, so that the next frame has something to compare with; swapping
    // keeps both buffers' memory.
    std::swap(last_, current_);
    current_.clear();
    lastWidth_ = width_;
    lastHeight_ = height_;
    // This relies on the caller now bringing the output up to date as the result tells it;
    // otherwise Invalidate must be called.
    valid_ = true;
    return partial;
}

void DamageTracker::AddDamage(PixelRect r) {
    r = r.Intersection({0, 0, width_, height_});
    if (r.empty()) return;
    for (const PixelRect& d : damage_)
        if (d.Contains(r)) return;
    damage_.push_back(r);
    MergeOverlapping();
}

// Two rectangles whose union costs no more than both are one; beyond the
// limit, the two whose union adds least.
void DamageTracker::MergeOverlapping() {
    // The search restarts after each merge, since the larger rectangle may now join one already
    // passed over. It ends because every merge removes an entry.
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t i = 0; i < damage_.size() && !merged; ++i)
            for (size_t j = i + 1; j < damage_.size() && !merged; ++j) {
                const PixelRect u = damage_[i].Union(damage_[j]);
                // Two 10 by 10 squares side by side merge, as 200 <= 200; placed corner to corner
                // their union is 400 and they stay apart.
                if (u.area() <= damage_[i].area() + damage_[j].area()) {
                    damage_[i] = u;
                    damage_.erase(damage_.begin() + static_cast<long>(j));
                    merged = true;
                }
            }
    }
    while (damage_.size() > MAX_RECTS) {
        size_t bi = 0, bj = 1;
        long long best = LLONG_MAX;
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = i + 1; j < damage_.size(); ++j) {
                const long long added = damage_[i].Union(damage_[j]).area() - damage_[i].area() - damage_[j].area();
                if (added < best) {
                    best = added;
                    bi = i;
                    bj = j;
                }
            }
        damage_[bi] = damage_[bi].Union(damage_[bj]);
        // bj is always greater than bi, so erasing it doesn't shift the merged entry.
        damage_.erase(damage_.begin() + static_cast<long>(bj));
    }
}

// A damaged rectangle that cuts a draw that must be drawn whole takes it in;
// false if that does not settle.
bool DamageTracker::GrowOverWholeDraws() {
    // Growing over one whole draw can make a rectangle cut another, so this repeats until a round
    // changes nothing. Giving up after 16 rounds makes Compare ask for a full redraw.
    for (int round = 0; round < 16; ++round) {
        bool grown = false;
        for (const Draw& d : current_) {
            if (!d.whole || d.bounds.empty()) continue;
            for (PixelRect& r : damage_)
                if (r.Intersects(d.bounds) && !r.Contains(d.bounds)) {
                    r = r.Union(d.bounds);
                    grown = true;
                }
        }
        if (!grown) return true;
        // A grown rectangle may now hold others.
        for (size_t i = 0; i < damage_.size(); ++i)
            for (size_t j = 0; j < damage_.size(); ++j)
                if (i != j && !damage_[i].empty() && damage_[i].Contains(damage_[j])) damage_[j] = {};
        // Swallowed rectangles were only emptied above, to keep the indices steady. Of two equal
        // ones the first survives, because an emptied one can't swallow others.
        std::erase_if(damage_, [](const PixelRect& r) { return r.empty(); });
        MergeOverlapping();
    }
    return false;
}

}  // namespace Engine

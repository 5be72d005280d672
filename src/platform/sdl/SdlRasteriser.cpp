/*
 * Loads an image file, or an SVG at a requested size, into an ARGB8888 surface and notes whether
 * it is fully opaque. Rasterise does this on the calling thread; Queue leaves it to one to three
 * worker threads looping in Run. A queued job goes through Running to Done, and with workers its
 * state and result, like the queue, change only under mutex_, while decoding runs unlocked.
 * changed_ serves both directions: workers wait on it for jobs, Take waits on it for a finished
 * one.
 */
#include "platform/sdl/SdlRasteriser.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstddef>

namespace Engine {

// Shared by the caller, the queue and the worker making it, so it outlives whichever lets go
// first. The request is not changed once queued, which lets a worker read it without the lock.
class SdlRasteriser::Job {
public:
    enum class State { Queued, Running, Done };
    explicit Job(Request r) : request(std::move(r)) {}
    Request request;
    State state = State::Queued;
    // Tells a worker still busy with the job to free the surface itself when it finishes.
    bool dropped = false;
    Result result;
};

namespace {

// An ARGB8888 surface; its pixel format (shared by SDL across threads) is not read.
bool SurfaceOpaque(SDL_Surface* surface) {
    // A surface that cannot be locked counts as not opaque, since full alpha was not proven.
    if (SDL_LockSurface(surface) != 0) return false;
    bool opaque = true;
    constexpr Uint32 AMASK = 0xFF000000u;
    for (int y = 0; y < surface->h && opaque; ++y) {
        // The pitch is in bytes and may exceed four times the width, so the row is found in bytes
        // before the cast.
        const Uint32* px = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                           static_cast<ptrdiff_t>(y) * surface->pitch);
        for (int x = 0; x < surface->w; ++x)
            if ((px[x] & AMASK) != AMASK) {
                opaque = false;
                break;
            }
    }
    SDL_UnlockSurface(surface);
    return opaque;
}

// The image mirrored about its main diagonal (x and y swapped): with the flip
// flags of a copy, it draws every quarter turn of the image, mirrored or not.
SDL_Surface* Transposed(SDL_Surface* surface) {
    SDL_Surface* src = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!src) return nullptr;
    // Width and height trade places: a 300x200 image gives a 200x300 surface.
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->h, src->w, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && SDL_LockSurface(src) == 0) {
        if (SDL_LockSurface(out) == 0) {
            const auto* in = static_cast<const Uint8*>(src->pixels);
            auto* to = static_cast<Uint8*>(out->pixels);
            for (int y = 0; y < src->h; ++y) {
                const Uint32* row = reinterpret_cast<const Uint32*>(in + static_cast<ptrdiff_t>(y) * src->pitch);
                // Pixel (x, y) lands in row x, column y: (5, 2) goes 5 pitches plus 8 bytes into
                // the output.
                for (int x = 0; x < src->w; ++x)
                    *reinterpret_cast<Uint32*>(to + static_cast<ptrdiff_t>(x) * out->pitch +
                                               static_cast<ptrdiff_t>(y) * 4) = row[x];
            }
            SDL_UnlockSurface(out);
        }
        SDL_UnlockSurface(src);
    }
    SDL_FreeSurface(src);
    return out;
}

}  // namespace

SdlRasteriser::~SdlRasteriser() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker about to sleep cannot miss it.
        stop_ = true;
        for (auto& job : queue_) job->state = Job::State::Done;
        queue_.clear();
    }
    changed_.notify_all();
    // Joined without the lock: a worker in mid-raster needs mutex_ again to hand in its result
    // before it can return.
    for (std::thread& t : threads_) t.join();
}

SdlRasteriser::Result SdlRasteriser::Rasterise(const Request& r) {
    Result out;
    SDL_Surface* surface = nullptr;
    if (r.isSvg) {
        if (SDL_RWops* rw = SDL_RWFromFile(r.file.c_str(), "rb")) {
            surface = IMG_LoadSizedSVG_RW(rw, r.width, r.height);
            // The sized SVG loader leaves the stream open, so it is closed here whether or not the
            // load worked.
            SDL_RWclose(rw);
        }
    } else {
        surface = IMG_Load(r.file.c_str());
    }
    // One pixel format for every raster, that of the screen surfaces: a copy
    // or blend between two formats goes pixel by pixel through a conversion.
    if (surface) {
        SDL_Surface* argb = r.transposed ? Transposed(surface) : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
        // The loaded surface goes even when the conversion failed; the result then holds a null
        // surface and opaque stays false.
        SDL_FreeSurface(surface);
        surface = argb;
    }
    if (surface) out.opaque = SurfaceOpaque(surface);
    out.surface = surface;
    return out;
}

std::shared_ptr<SdlRasteriser::Job> SdlRasteriser::Queue(Request request) {
    auto job = std::make_shared<Job>(std::move(request));
#ifdef __EMSCRIPTEN__
    // A page has one thread: the job is made here and now.
    job->result = Rasterise(job->request);
    job->state = Job::State::Done;
    return job;
#endif
    {
        std::lock_guard lock(mutex_);
        if (threads_.empty()) {
            // A few cores, leaving one to the frames.
            const unsigned cores = std::thread::hardware_concurrency();
            // The core count may be reported as 0 when unknown, which gives one thread, as do 1
            // and 2 cores; 3 give two, 4 or more give three.
            const unsigned n = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u);
            for (unsigned i = 0; i < n; ++i) threads_.emplace_back([this] { Run(); });
        }
        queue_.push_back(job);
    }
    // Waiters in Take share this condition, so waking just one thread could wake one of them and
    // leave the workers asleep.
    changed_.notify_all();
    return job;
}

bool SdlRasteriser::Done(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(mutex_);
    return job->state == Job::State::Done;
}

SdlRasteriser::Result SdlRasteriser::Take(const std::shared_ptr<Job>& job) {
    std::unique_lock lock(mutex_);
    if (job->state == Job::State::Queued) {
        // Taken out under the lock, so no worker can start the same job.
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        job->state = Job::State::Done;
        lock.unlock();
        return Rasterise(job->request);
    }
    changed_.wait(lock, [&] { return job->state == Job::State::Done; });
    Result r = job->result;
    // The surface now belongs to the caller; clearing it keeps a later Drop from freeing it too.
    job->result = {};
    return r;
}

// A queued job is withdrawn, a finished one has its surface freed here, and a running one is only
// marked, for Run to clean up.
void SdlRasteriser::Drop(const std::shared_ptr<Job>& job) {
    std::lock_guard lock(mutex_);
    if (job->state == Job::State::Queued) {
        queue_.erase(std::remove(queue_.begin(), queue_.end(), job), queue_.end());
        job->state = Job::State::Done;
    }
    job->dropped = true;
    if (job->result.surface) SDL_FreeSurface(job->result.surface);
    job->result = {};
}

void SdlRasteriser::Run() {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Job> job = queue_.front();
        queue_.pop_front();
        // From here on Take waits for this worker instead of making the image itself.
        job->state = Job::State::Running;
        lock.unlock();
        Result r = Rasterise(job->request);
        lock.lock();
        job->result = r;
        job->state = Job::State::Done;
        // The lock is still held, so a woken Take sees the job only after the check below has
        // settled who owns the surface.
        changed_.notify_all();
        if (stop_ || job->dropped) {
            if (job->result.surface) SDL_FreeSurface(job->result.surface);
            job->result = {};
        }
        if (stop_) return;
    }
}

}  // namespace Engine

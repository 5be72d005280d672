#pragma once
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct SDL_Surface;

namespace Engine {

// Rasterises images into surfaces: at once on the caller's thread, or queued for
// a few threads of its own, so that the images a coming screen needs are ready
// before it shows without holding up a frame. Surfaces are free of any renderer;
// the painter makes textures of them on its own thread.
class SdlRasteriser {
public:
    struct Request {
        std::string file;  // resolved file
        bool isSvg = false;
        int width = 0, height = 0;  // SVG raster size
        bool transposed = false;    // x and y swapped, for quarter turns
    };
    struct Result {
        SDL_Surface* surface = nullptr;  // the caller frees it
        bool opaque = false;             // every pixel's alpha is full
    };
    class Job;

    SdlRasteriser() = default;
    ~SdlRasteriser();
    SdlRasteriser(const SdlRasteriser&) = delete;
    SdlRasteriser& operator=(const SdlRasteriser&) = delete;

    static Result Rasterise(const Request& request);

    // Queues a request for the background thread.
    std::shared_ptr<Job> Queue(Request request);
    // Whether the job's surface is ready.
    bool Done(const std::shared_ptr<Job>& job);
    // The job's result: waits while it is being made; a job not yet started is
    // taken back and made here and now.
    Result Take(const std::shared_ptr<Job>& job);
    // Gives the job up: its surface, made or still to come, is freed.
    void Drop(const std::shared_ptr<Job>& job);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::shared_ptr<Job>> queue_;
    bool stop_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace Engine

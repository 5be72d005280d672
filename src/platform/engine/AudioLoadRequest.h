#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

struct AudioClip;

// A clip loading on a worker thread. Poll isDone() each frame; clip() is the
// loaded clip once done (nullptr when the file is missing).
class AudioLoadRequest {
public:
    // `streamed`: open the file for streaming (music) rather than decode it.
    static std::shared_ptr<AudioLoadRequest> Start(std::string_view path, bool streamed = false);

    bool isDone() const { return done_.load(std::memory_order_acquire); }
    const AudioClip* clip() const { return isDone() ? clip_ : nullptr; }
    const std::string& path() const { return path_; }

private:
    std::string path_;
    const AudioClip* clip_ = nullptr;
    std::atomic<bool> done_{false};
};

}  // namespace Engine

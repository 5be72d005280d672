#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Engine {

// Music played straight from its Ogg Vorbis file instead of decoded whole: the
// mixer asks for the next stretch on the audio thread, and it is decoded and
// resampled to the mixer's format there. Several streams can sound at once (a
// cross-fade), each on a mixer channel of its own with its exact volume.
class MusicStream {
public:
    // Reads the file's headers only; false when it is not an Ogg Vorbis file.
    static bool Probe(const std::string& file, float& seconds);
    // Opens the file and decodes its first stretch, so the audio thread starts
    // on music; nullptr (with one log line) when it can't.
    static std::unique_ptr<MusicStream> Open(const std::string& file, bool loop);

    ~MusicStream();
    MusicStream(const MusicStream&) = delete;
    MusicStream& operator=(const MusicStream&) = delete;

    // Writes up to `frames` frames of the mixer's format; fewer only once a file
    // that does not loop is over. Allocates nothing of its own.
    int Read(int16_t* out, int frames);
    bool ended() const;

private:
    struct Decoder;  // the file and its converter
    explicit MusicStream(std::unique_ptr<Decoder> decoder);
    std::unique_ptr<Decoder> decoder_;
};

}  // namespace Engine

/*
 * Encodes a surface into a byte vector through a custom SDL stream, then hands the finished bytes
 * to Files. Nothing is written to the path unless encoding succeeded and gave some bytes.
 */
#include "platform/services/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <vector>

#include "platform/services/Files.h"

namespace Engine {
namespace {

using Buffer = std::vector<std::uint8_t>;

// The stream only borrows the buffer, which must outlive it.
Buffer& BufferOf(SDL_RWops* rw) { return *static_cast<Buffer*>(rw->hidden.unknown.data1); }

// An SDL stream that appends to a growing buffer.
SDL_RWops* BufferStream(Buffer& buffer) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &buffer;
    rw->size = [](SDL_RWops* ctx) -> Sint64 { return static_cast<Sint64>(BufferOf(ctx).size()); };
    rw->seek = [](SDL_RWops* ctx, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is needed: the writer only appends.
        if (offset != 0 || whence == RW_SEEK_SET) return SDL_SetError("PNG buffer: cannot seek");
        return static_cast<Sint64>(BufferOf(ctx).size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ctx, const void* data, size_t size, size_t count) -> size_t {
        const auto* bytes = static_cast<const std::uint8_t*>(data);
        BufferOf(ctx).insert(BufferOf(ctx).end(), bytes, bytes + size * count);
        // SDL expects the number of objects written, not bytes.
        return count;
    };
    // Frees the stream alone; the bytes stay with the caller.
    rw->close = [](SDL_RWops* ctx) -> int {
        SDL_FreeRW(ctx);
        return 0;
    };
    return rw;
}

}  // namespace

bool WritePngFile(SDL_Surface* surface, const std::string& path) {
    // SDL_SetError returns -1, so this yields false.
    if (!surface) return SDL_SetError("no picture") == 0;
    Buffer png;
    SDL_RWops* rw = BufferStream(png);
    // The final 1 makes SDL_image close the stream.
    if (!rw || IMG_SavePNG_RW(surface, rw, 1) != 0 || png.empty()) return false;
    if (Files::Write(path, png)) return true;
    // Copies the file failure into SDL's error text, where callers look for both kinds.
    SDL_SetError("%s", FileSystem::LastFailure().Text().c_str());
    return false;
}

}  // namespace Engine

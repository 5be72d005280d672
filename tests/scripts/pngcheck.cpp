// Screenshot checker for the CTest scripts: exits 0 when the PNG exists and is
// not blank (optionally of the given size), 1 otherwise.
//   popurino_pngcheck FILE [WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>

#include "platform/headless/PngStats.h"

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: popurino_pngcheck FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    const Engine::PngStats s = Engine::PngStats::Read(argv[1]);
    std::printf("%s: %s %dx%d, %d colours, grey sd %.1f\n", argv[1], s.loaded ? "loaded" : "unreadable", s.width,
                s.height, s.distinctColours, s.standardDeviation);
    if (!s.notBlank()) return 1;
    if (argc == 4 && (s.width != std::atoi(argv[2]) || s.height != std::atoi(argv[3]))) {
        std::printf("expected %sx%s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}

/* The bare SDL2 program the game's start-up, memory and drawing are measured
 * against.
 *
 *   sdl_baseline                 opens a 540 x 960 window and its renderer and
 *                                draws 30 frames (clear and present), then ends
 *   sdl_baseline --copy N        software-renders N frames of 1080 x 1920 into a
 *                                surface, each one copy of a full-screen opaque
 *                                texture, and prints the median milliseconds
 */
#include <SDL.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static int Compare(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static int Window(void) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("baseline", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 540, 960,
                                     SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!w) return 1;
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, 0);
    if (!r) return 1;
    for (int f = 0; f < 30; ++f) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {}
        SDL_SetRenderDrawColor(r, (Uint8)(f * 8), 120, 200, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
    }
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
    return 0;
}

static int Copy(int frames) {
    const int W = 1080, H = 1920;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!target || !picture) return 1;
    Uint32* px = (Uint32*)picture->pixels;
    for (int i = 0; i < W * H; ++i) px[i] = 0xff000000u | (Uint32)(i * 2654435761u >> 8);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* t = r ? SDL_CreateTextureFromSurface(r, picture) : NULL;
    if (!t) return 1;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    double* ms = malloc(sizeof(double) * (size_t)frames);
    const double freq = (double)SDL_GetPerformanceFrequency();
    for (int f = 0; f < frames; ++f) {
        const Uint64 t0 = SDL_GetPerformanceCounter();
        SDL_RenderCopy(r, t, NULL, NULL);
        SDL_RenderFlush(r);
        ms[f] = (double)(SDL_GetPerformanceCounter() - t0) * 1000.0 / freq;
    }
    qsort(ms, (size_t)frames, sizeof(double), Compare);
    printf("full-screen opaque copy: %.3f ms median of %d frames\n", ms[frames / 2], frames);
    free(ms);
    SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(target);
    return 0;
}

int main(int argc, char** argv) {
    if (argc == 3 && strcmp(argv[1], "--copy") == 0) return Copy(atoi(argv[2]) > 0 ? atoi(argv[2]) : 1);
    return Window();
}

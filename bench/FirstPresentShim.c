// Loaded into a program by the start-up benchmark (LD_PRELOAD): notes the moment the program's
// first SDL_RenderPresent returns, the first picture it put on screen, on CLOCK_MONOTONIC in
// seconds, into the file FIRST_PRESENT_FILE names. The call itself goes on to SDL unchanged; the
// game and the plain window both present through it.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

typedef struct SDL_Renderer SDL_Renderer;

void SDL_RenderPresent(SDL_Renderer* renderer) {
    static void (*present)(SDL_Renderer*) = NULL;
    static int noted = 0;
    if (!present) *(void**)&present = dlsym(RTLD_NEXT, "SDL_RenderPresent");
    if (present) present(renderer);
    if (noted) return;
    noted = 1;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const char* path = getenv("FIRST_PRESENT_FILE");
    FILE* file = path ? fopen(path, "w") : NULL;
    if (!file) return;
    fprintf(file, "%.9f\n", (double)now.tv_sec + (double)now.tv_nsec / 1e9);
    fclose(file);
}

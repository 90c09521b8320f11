#include "platform/display/window/presenter.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/display/window/scale.h"

namespace pc {

namespace {

SDL_Window* shownin = nullptr;
SDL_Renderer* renderer = nullptr;   // card: the renderer and its texture
SDL_Texture* texture = nullptr;
int texturew = 0, textureh = 0;
scaling texturescale = scaling::smooth;
bool onprocessor = false;           // processor: the window's own pixels
placement lastplace;
int lastw = 0, lasth = 0;

// Mesa's software rasterisers name themselves so.
bool softwarerasteriser()
{
    using getstring = const unsigned char* (*)(unsigned int);
    auto glgetstring = reinterpret_cast<getstring>(SDL_GL_GetProcAddress("glGetString"));
    if (!glgetstring)
        return false;
    constexpr unsigned int glrenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(glgetstring(glrenderer));
    if (!name)
        return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft))
            return true;
    return false;
}

// A graphics card's render node this process may use. Without one a renderer would only be a
// software rasteriser, whose start alone costs a tenth of a second.
bool rendernode()
{
    DIR* d = opendir("/dev/dri");
    if (!d)
        return false;
    bool found = false;
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, "renderD", 7) != 0)
            continue;
        std::string path = std::string("/dev/dri/") + e->d_name;
        if (access(path.c_str(), R_OK | W_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

bool takessurfacepixels(SDL_Surface* s)
{
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
           s->format->Gmask == 0x00FF00 && s->format->Bmask == 0x0000FF;
}

void showoncard(const std::uint32_t* pixels, int w, int h, area changed, bool everything, scaling mode)
{
    if (!texture || texturew != w || textureh != h) {
        if (texture)
            SDL_DestroyTexture(texture);
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
        texturew = w;
        textureh = h;
        changed = {0, 0, w, h};
        texturescale = mode == scaling::smooth ? scaling::whole : scaling::smooth;
    }
    if (!texture)
        return;
    if (texturescale != mode) {
        SDL_SetTextureScaleMode(texture, mode == scaling::smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        texturescale = mode;
    }
    if (!changed.empty()) {
        SDL_Rect r{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
        SDL_UpdateTexture(texture, &r, pixels + static_cast<std::size_t>(r.y) * w + r.x, w * 4);
    } else if (!everything) {
        return;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    placement p = placepicture(ow, oh, mode);
    SDL_Rect to{p.x, p.y, p.w, p.h};
    SDL_RenderCopy(renderer, texture, nullptr, &to);
    SDL_RenderPresent(renderer);
}

void showonprocessor(const std::uint32_t* pixels, int w, int h, area changed, bool everything, scaling mode)
{
    SDL_Surface* s = SDL_GetWindowSurface(shownin);   // made anew after a resize
    if (!takessurfacepixels(s))
        return;
    placement p = placepicture(s->w, s->h, mode);
    everything = everything || p != lastplace || w != lastw || h != lasth;
    lastplace = p;
    lastw = w;
    lasth = h;
    area to = everything ? area{p.x, p.y, p.x + p.w, p.y + p.h} : windowarea(changed, w, h, p);
    if (to.empty() && !everything)
        return;
    if (SDL_MUSTLOCK(s))
        SDL_LockSurface(s);
    if (everything)
        SDL_FillRect(s, nullptr, 0);   // the black bars
    scaleinto(pixels, w, h, p, mode == scaling::smooth, to, static_cast<std::uint32_t*>(s->pixels), s->pitch / 4);
    if (SDL_MUSTLOCK(s))
        SDL_UnlockSurface(s);
    if (everything) {
        SDL_UpdateWindowSurface(shownin);
    } else {
        SDL_Rect r{to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0};
        SDL_UpdateWindowSurfaceRects(shownin, &r, 1);
    }
}

}  // namespace

bool openscreen(SDL_Window* window)
{
    shownin = window;
    onprocessor = false;
    lastplace = {};
    // A renderer the user names is tried whatever the machine has.
    const char* asked = std::getenv("SDL_RENDER_DRIVER");
    const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    bool card = asked && *asked ? true : rendernode() && !(soft && *soft && *soft != '0');
    renderer = card ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        bool gl = std::strncmp(info.name, "opengl", 6) == 0;
        bool named = asked && *asked;
        if (!(info.flags & SDL_RENDERER_SOFTWARE) && (named || !(gl && softwarerasteriser())))
            return true;   // a graphics card, or the renderer the user named
    }
    if (renderer)
        SDL_DestroyRenderer(renderer);
    renderer = nullptr;
    // The window's pixels themselves, not a texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (takessurfacepixels(SDL_GetWindowSurface(window))) {
        onprocessor = true;
        return true;
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    return renderer != nullptr;
}

void closescreen()
{
    if (texture)
        SDL_DestroyTexture(texture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    texture = nullptr;
    renderer = nullptr;
    texturew = textureh = 0;
    onprocessor = false;
    shownin = nullptr;
}

void showpicture(const std::uint32_t* pixels, int width, int height, area changed, bool everything,
                 scaling mode)
{
    if (!shownin || width <= 0 || height <= 0)
        return;
    if (onprocessor)
        showonprocessor(pixels, width, height, changed, everything, mode);
    else if (renderer)
        showoncard(pixels, width, height, changed, everything, mode);
}

const char* screenway()
{
    return onprocessor ? "processor" : "card";
}

}  // namespace pc

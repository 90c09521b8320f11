#include "platform/display/window/presenter.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "platform/display/window/scale.h"
#include "platform/options/environment.h"

namespace pc {

namespace {

// Mesa's software rasterisers name themselves so.
bool softwarerasteriser() {
    using getstring = const unsigned char* (*)(unsigned int);
    auto glgetstring = reinterpret_cast<getstring>(SDL_GL_GetProcAddress("glGetString"));
    if (!glgetstring) return false;
    constexpr unsigned int glrenderer = 0x1F01;
    const char* name = reinterpret_cast<const char*>(glgetstring(glrenderer));
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// A graphics card's render node this process may use. Without one a renderer would only be a
// software rasteriser, whose start alone costs a tenth of a second.
bool rendernode() {
    DIR* d = opendir("/dev/dri");
    if (!d) return false;
    bool found = false;
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, "renderD", 7) != 0) continue;
        std::string path = std::string("/dev/dri/") + e->d_name;
        if (access(path.c_str(), R_OK | W_OK) == 0) {
            found = true;
            break;
        }
    }
    closedir(d);
    return found;
}

bool takessurfacepixels(SDL_Surface* s) {
    return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0xFF0000 &&
           s->format->Gmask == 0x00FF00 && s->format->Bmask == 0x0000FF;
}

}  // namespace

// Sharp scaling on the card: the picture at the whole multiple just above the placement, each
// source pixel a block, from which the filtered reduction blends only along the blocks' edges.
// False when no whole multiple is needed (or none can be made): the picture is filtered as is.
bool presenter::prescale(const placement& p, area changed, bool remake) {
    int kx = std::max(1, (p.w + texturew - 1) / texturew);
    int ky = std::max(1, (p.h + textureh - 1) / textureh);
    if (!targets || (kx == 1 && ky == 1)) return false;
    if (!whole || kx != wholex || ky != wholey) {
        if (whole) SDL_DestroyTexture(whole);
        whole = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kx * texturew, ky * textureh);
        wholex = kx;
        wholey = ky;
        remake = true;
    }
    if (!whole) return false;
    if (remake) changed = {0, 0, texturew, textureh};
    if (!changed.empty()) {
        SDL_Rect from{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
        SDL_Rect to{from.x * kx, from.y * ky, from.w * kx, from.h * ky};
        SDL_SetRenderTarget(renderer, whole);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        SDL_RenderCopy(renderer, texture, &from, &to);
        SDL_SetRenderTarget(renderer, nullptr);
    }
    SDL_SetTextureScaleMode(whole, SDL_ScaleModeLinear);
    return true;
}

// The streaming texture made anew at another size; true when it was.
bool presenter::sizetexture(std::uint32_t format, int w, int h) {
    if (texture && texturew == w && textureh == h) return false;
    if (texture) SDL_DestroyTexture(texture);
    texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STREAMING, w, h);
    texturew = w;
    textureh = h;
    return true;
}

void presenter::showoncard(const std::uint32_t* pixels, int w, int h, area changed, bool everything,
                           scaling mode) {
    if (sizetexture(SDL_PIXELFORMAT_ARGB8888, w, h)) {
        changed = {0, 0, w, h};
        everything = true;
    }
    if (!texture || (changed.empty() && !everything)) return;
    if (!changed.empty()) {
        SDL_Rect r{changed.x0, changed.y0, changed.x1 - changed.x0, changed.y1 - changed.y0};
        SDL_UpdateTexture(texture, &r, pixels + static_cast<std::size_t>(r.y) * w + r.x, w * 4);
    }
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    placement p = placepicture(ow, oh, mode);
    everything = everything || p != lastplace;
    lastplace = p;
    SDL_Texture* from = texture;
    if (mode == scaling::sharp && prescale(p, changed, everything))
        from = whole;
    else
        SDL_SetTextureScaleMode(
            texture, mode == scaling::whole ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_Rect to{p.x, p.y, p.w, p.h};
    // Where the frame survives its presentation, a small change (a cursor's blink) is drawn
    // into its own part of the window only.
    area part = keepsframe && !everything ? windowarea(changed, w, h, p) : area{};
    if (!part.empty()) {
        SDL_Rect clip{part.x0, part.y0, part.x1 - part.x0, part.y1 - part.y0};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopy(renderer, from, nullptr, &to);
        SDL_RenderSetClipRect(renderer, nullptr);
    } else {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, from, nullptr, &to);
    }
    SDL_RenderPresent(renderer);
}

// The drawable's pixels to scale into: the frame a carrier copies to the window, or the window's
// own pixels. False when there are none.
bool presenter::processorpixels(std::uint32_t*& into, int& width, int& height, int& pitch,
                                bool& remade) {
    if (!renderer) {
        SDL_Surface* s = SDL_GetWindowSurface(shownin);  // made anew after a resize
        if (!takessurfacepixels(s)) return false;
        into = static_cast<std::uint32_t*>(s->pixels);
        width = s->w;
        height = s->h;
        pitch = s->pitch / 4;
        return true;
    }
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0 || ow <= 0 || oh <= 0) return false;
    if (sizetexture(SDL_PIXELFORMAT_RGB888, ow, oh)) {
        frame.assign(static_cast<std::size_t>(ow) * oh, 0);
        remade = true;
        if (!texture) return false;
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    }
    into = frame.data();
    width = pitch = ow;
    height = oh;
    return true;
}

void presenter::showonprocessor(const std::uint32_t* pixels, int w, int h, area changed,
                                bool everything, scaling mode) {
    std::uint32_t* into = nullptr;
    int sw = 0, sh = 0, pitch = 0;
    if (!processorpixels(into, sw, sh, pitch, everything)) return;
    placement p = placepicture(sw, sh, mode);
    everything = everything || p != lastplace || w != lastw || h != lasth;
    lastplace = p;
    lastw = w;
    lasth = h;
    area to = scaleframe(pixels, w, h, p, mode, changed, everything, into, sw, sh, pitch);
    if (to.empty() && !everything) return;
    if (renderer) {
        // The frame is the drawable's size: copied pixel for pixel, never scaled again.
        SDL_Rect r{to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0};
        if (everything)
            SDL_UpdateTexture(texture, nullptr, into, pitch * 4);
        else
            SDL_UpdateTexture(texture, &r, into + static_cast<std::size_t>(r.y) * pitch + r.x,
                              pitch * 4);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    } else if (everything) {
        SDL_UpdateWindowSurface(shownin);
    } else {
        SDL_Rect r{to.x0, to.y0, to.x1 - to.x0, to.y1 - to.y0};
        SDL_UpdateWindowSurfaceRects(shownin, &r, 1);
    }
}

// The first renderer that is not SDL's software one: that one draws into the window's own pixels.
bool presenter::opencarrier(SDL_Window* window) {
    for (int i = 0; i < SDL_GetNumRenderDrivers() && !renderer; ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE))
            renderer = SDL_CreateRenderer(window, i, 0);
    }
    return renderer != nullptr;
}

presentplan planpresenting(bool dense, const char* renderer, const char* softwaregl,
                           bool rendernode) {
    // A renderer the user names is tried whatever the machine has; SDL's software renderer
    // would draw into the window's pixels as the processor way does, but all of them each time,
    // so naming it takes the processor way.
    const bool software = renderer && SDL_strcasecmp(renderer, "software") == 0;
    const bool named = renderer && !software;
    const bool softgl = softwaregl && *softwaregl != '0';
    presentplan plan;
    // The processor way on a high-density display scales into the drawable's pixels, which a
    // renderer then only carries to the screen: the window's own pixels would be its points,
    // doubled again by the desktop.
    plan.carrier = dense && software;
    plan.anyrenderer = named || dense;
    plan.card = plan.anyrenderer || (rendernode && !softgl);
    return plan;
}

bool presenter::open(SDL_Window* window) {
    shownin = window;
    onprocessor = false;
    lastplace = {};
    // On a high-density display the window's own pixels stand for its points, not for the
    // screen's pixels; only a renderer draws at the drawable's size there.
    int pw = 0, ph = 0, w = 0, h = 0;
    SDL_GetWindowSizeInPixels(window, &pw, &ph);
    SDL_GetWindowSize(window, &w, &h);
    const presentplan plan = planpresenting(pw > w || ph > h, envsetting("SDL_RENDER_DRIVER"),
                                            envsetting("LIBGL_ALWAYS_SOFTWARE"), rendernode());
    if (plan.carrier && opencarrier(window)) {
        onprocessor = true;
        return true;
    }
    SDL_RendererInfo info{};
    if (plan.card) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
        if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
            bool gl = std::strncmp(info.name, "opengl", 6) == 0;
            targets = info.flags & SDL_RENDERER_TARGETTEXTURE;
            bool rasteriser = gl && softwarerasteriser();
            // Mesa's software rasteriser on X copies its back buffer to the window at each
            // swap, so the frame stays there to draw the next change into.
            const char* video = SDL_GetCurrentVideoDriver();
            keepsframe = rasteriser && video && std::strcmp(video, "x11") == 0;
            if (!(info.flags & SDL_RENDERER_SOFTWARE) && (plan.anyrenderer || !rasteriser))
                return true;  // a graphics card, the renderer the user named, or real pixels
        }
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        targets = keepsframe = false;
    }
    // The window's pixels themselves, not a texture standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (takessurfacepixels(SDL_GetWindowSurface(window))) {
        onprocessor = true;
        return true;
    }
    renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0)
        targets = info.flags & SDL_RENDERER_TARGETTEXTURE;
    return renderer != nullptr;
}

void presenter::close() {
    if (whole) SDL_DestroyTexture(whole);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    whole = texture = nullptr;
    renderer = nullptr;
    texturew = textureh = wholex = wholey = 0;
    frame = {};
    onprocessor = targets = keepsframe = false;
    shownin = nullptr;
}

void presenter::abandon() {
    whole = texture = nullptr;
    renderer = nullptr;
    close();  // with nothing left to destroy, only the sizes and settings are cleared
}

void presenter::show(const std::uint32_t* pixels, int width, int height, area changed,
                     bool everything, scaling mode) {
    if (!shownin || width <= 0 || height <= 0) return;
    if (onprocessor)
        showonprocessor(pixels, width, height, changed, everything, mode);
    else if (renderer)
        showoncard(pixels, width, height, changed, everything, mode);
}

}  // namespace pc

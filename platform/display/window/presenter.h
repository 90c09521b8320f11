// How the window's picture reaches the screen. With a graphics card: a texture the card scales
// (for sharp scaling first to a whole multiple, then filtered to the window), the whole picture
// each time it changes. Where the drawing would be done on the processor anyway (no card, or a
// software rasteriser): only the changed part is scaled, into the window's own pixels, and only
// that part is sent to the display; on a high-density display, whose window pixels are its
// points, into a frame of the drawable's pixels that a renderer copies unscaled. Sizes are the
// drawable's pixels, so a high-density screen gets its real pixels.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/display/window/place.h"

namespace pc {

// The ways the presenter tries, in order, until one opens; the window's pixels are the way
// after them, and any renderer at all the last.
struct presentplan {
    bool carrier = false;      // the processor way into a frame that a renderer carries
    bool card = false;         // a renderer that waits for the screen's refresh
    bool anyrenderer = false;  // that renderer kept even when a software rasteriser draws it
    bool operator==(const presentplan&) const = default;
};

// The plan for a window whose drawable has more pixels than its size in points (dense), from
// the user's settings: renderer (SDL_RENDER_DRIVER; "software", any case, asks for the
// processor way) and softwaregl (LIBGL_ALWAYS_SOFTWARE; set and not "0" asks for no card), and
// whether the process may use a graphics card's render node. Null for a setting not given.
presentplan planpresenting(bool dense, const char* renderer, const char* softwaregl,
                           bool rendernode);

class presenter {
public:
    // False when nothing can draw in this window.
    bool open(SDL_Window* window);
    void close();
    // Forgets every SDL object without giving it back: for a desktop whose connection is gone.
    void abandon();

    // The picture (width x height, 0xAARRGGBB) has changed within changed: show it, placed 4:3
    // for the window's present size. everything: the whole window needs drawing again (exposed,
    // resized, new scaling, new picture size).
    void show(const std::uint32_t* pixels, int width, int height, area changed, bool everything,
              scaling mode);

    // "card" or "processor": which way was taken, for the curious.
    const char* way() const { return onprocessor ? "processor" : "card"; }

private:
    void showoncard(const std::uint32_t* pixels, int w, int h, area changed, bool everything,
                    scaling mode);
    void showonprocessor(const std::uint32_t* pixels, int w, int h, area changed, bool everything,
                         scaling mode);
    bool prescale(const placement& p, area changed, bool remake);
    bool opencarrier(SDL_Window* window);
    bool sizetexture(std::uint32_t format, int w, int h);
    bool processorpixels(std::uint32_t*& into, int& width, int& height, int& pitch, bool& remade);

    SDL_Window* shownin = nullptr;
    SDL_Renderer* renderer = nullptr;  // card: the renderer, the picture as a texture, and for
    SDL_Texture* texture = nullptr;    // sharp scaling the picture at a whole multiple
    SDL_Texture* whole = nullptr;
    int texturew = 0, textureh = 0;
    int wholex = 0, wholey = 0;        // the whole multiple across and down
    bool targets = false;              // the renderer can draw into a texture
    bool keepsframe = false;           // what was presented stays in the frame to draw on
    bool onprocessor = false;          // processor: into the window's own pixels, or with a
                                       // renderer (a carrier) into frame, copied as a texture
    std::vector<std::uint32_t> frame;  // the drawable's pixels, for the carrier
    placement lastplace;
    int lastw = 0, lasth = 0;
};

}  // namespace pc

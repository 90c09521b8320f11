// A private high-density desktop for the window's tests: sway on its headless backend, drawn by
// pixman (no graphics card), one output of 1280x960 pixels at two pixels a point (640x480
// points), in a runtime folder of its own that goes away with it; screenshots through grim.
// sway refuses to run as root, so under root it runs as nobody.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

class waylandsession {
public:
    ~waylandsession() { stop(); }

    // False, with why, when sway or grim is missing or the output is not up within 10 s.
    bool start(std::string& why);
    void stop();

    // What a program needs in its environment to open its window on this desktop.
    std::vector<std::string> clientenv() const;

    // The whole output, 0xRRGGBB row by row, and its size in pixels; empty when grim fails.
    std::vector<std::uint32_t> grab(int& width, int& height);

private:
    pid_t server = -1;
    std::string runtime;  // XDG_RUNTIME_DIR of the desktop and its clients
    std::string socket;   // WAYLAND_DISPLAY
};

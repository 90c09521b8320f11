// Driver numbers, detection, and drivers loaded from files.
#include "platform/graphics/driver.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/dos/dosfile.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/imageformat.h"

namespace pc {
namespace {

// number, adapter, driver file, default mode, video mode of that mode
constexpr std::array<graphicsdriver, 8> drivertable{{
    {cgadriver, adapter::cga, "CGA", 4, 0x06},                 // 640x200, 2 colours, 1 page
    {mcgadriver, adapter::mcga, "CGA", 5, 0x11},               // 640x480, 2 colours
    {egadriver, adapter::ega, "EGAVGA", 1, 0x10},              // 640x350, 16 colours, 2 pages
    {ega64driver, adapter::ega64, "EGAVGA", 1, 0x10},          // 640x350, 4 colours, 1 page
    {egamonodriver, adapter::egamono, "EGAVGA", 3, 0x0F},      // 640x350 monochrome
    {hercdriver, adapter::hercules, "HERC", 0, herculesmode},  // 720x348, 2 pages
    {vgadriver, adapter::vga, "EGAVGA", 2, 0x12},              // 640x480, 16 colours, 2 pages
    {pc3270driver, adapter::pc3270, "PC3270", 0, pc3270mode},  // 720x350
}};

std::vector<unsigned char> loaded;  // the driver read from a file, while it is in use
char filename[80] = "";

}  // namespace

const graphicsdriver* finddriver(int number) {
    for (const graphicsdriver& d : drivertable)
        if (d.number == number) return &d;
    return nullptr;
}

const graphicsdriver* detectdriver(adapter a) {
    for (const graphicsdriver& d : drivertable)
        if (d.kind == a) return &d;
    return nullptr;
}

const char* lastdriverfile() { return filename; }

int loaddriverfile(const graphicsdriver& d, const char* path) {
    releasedriverfile();
    std::snprintf(filename, sizeof filename, "%s.BGI", d.file);
    char name[256];
    std::size_t n = path != nullptr ? std::strlen(path) : 0;
    bool separator = n == 0 || path[n - 1] == '/' || path[n - 1] == '\\';
    int written =
        std::snprintf(name, sizeof name, "%s%s%s", n ? path : "", separator ? "" : "/", filename);
    if (written < 0 || written >= static_cast<int>(sizeof name)) return grfilenotfound;

    int handle = dos_open(name, access_read);
    if (handle < 0) return grfilenotfound;
    long size = dos_seek(handle, 0, seek_end);
    if (size < 0 || dos_seek(handle, 0, seek_set) != 0) {
        dos_close(handle);
        return grinvaliddriver;
    }
    // A driver is loaded into one segment of memory: a larger file cannot be.
    if (size > 65535) {
        dos_close(handle);
        return grnoloadmem;
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    int got = bytes.empty() ? 0 : dos_read(handle, bytes.data(), static_cast<std::uint16_t>(size));
    dos_close(handle);
    if (got != size || size < static_cast<long>(image::headersize) ||
        !driverimageok(bytes.data(), bytes.size()) || !driverserves(bytes.data(), d.number))
        return grinvaliddriver;
    loaded = std::move(bytes);
    return grok;
}

void releasedriverfile() {
    loaded.clear();
    loaded.shrink_to_fit();
}

}  // namespace pc

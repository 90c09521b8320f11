/*
 * Turns each shown screen into an 8-bit palette PNG of its own through libpng. The target keeps
 * only the directory, a running number and whether it has complained, so each file is complete
 * once its write returns true.
 */
#include "platform/record/pngpages.h"

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace pc {
namespace {

bool writepng(const char* path, const screenimage& image) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, so a failure in any png_ call below
    // ends here, where the structs are freed and the file closed.
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);  // a shown page every few milliseconds: favour speed
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < image.colors; ++i)
        palette[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b};
    png_set_PLTE(png, info, palette, image.colors);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels + static_cast<std::size_t>(y) * image.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only now, so a full disk can first show in this result.
    return std::fclose(out) == 0;
}

class pngdirectory : public recordtarget {
public:
    explicit pngdirectory(std::string dir) : dir_(std::move(dir)) {
        ::mkdir(dir_.c_str(), 0777);  // an existing directory is fine
    }
    bool write(const screenimage& image) override {
        char name[24];
        // Counts before writing: the first screen gets /000001.png, and a failed one still uses up
        // its number. A new target starts at 1 again and overwrites files of the same name.
        std::snprintf(name, sizeof name, "/%06d.png", ++count_);
        std::string path = dir_ + name;
        if (writepng(path.c_str(), image)) return true;
        if (!complained_) {
            std::fprintf(stderr, "recording: cannot write %s: %s\n", path.c_str(),
                         std::strerror(errno));
            complained_ = true;
        }
        return false;
    }

private:
    std::string dir_;
    int count_ = 0;
    bool complained_ = false;
};

}  // namespace

std::unique_ptr<recordtarget> makepngpages(const std::string& directory) {
    return std::make_unique<pngdirectory>(directory);
}

}  // namespace pc

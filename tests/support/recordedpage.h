// A page the recorder wrote (WORDSHOW_RECORD's numbered PNG files): an indexed PNG whose
// indexes are the page's colour numbers, read back as one byte a pixel for the tools and
// probes that replay a recorded show.
#pragma once
#include <png.h>

#include <cstdint>
#include <cstdio>
#include <vector>

struct recordedpage {
    int width = 0, height = 0;
    int colors = 16;                   // 2 where the page's palette has two entries, else 16
    std::vector<std::uint8_t> pixels;  // colour indexes, row after row
};

// False when the file cannot be read or is not an indexed PNG.
inline bool readrecordedpage(const char* path, recordedpage& page) {
    std::FILE* f = std::fopen(path, "rb");
    if (f == nullptr) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_read_info(png, info);
    if (png_get_color_type(png, info) != PNG_COLOR_TYPE_PALETTE)
        png_error(png, "not an indexed page");
    int entries = 0;
    png_colorp palette = nullptr;
    png_get_PLTE(png, info, &palette, &entries);
    page.colors = entries <= 2 ? 2 : 16;
    png_set_packing(png);
    png_read_update_info(png, info);
    page.width = static_cast<int>(png_get_image_width(png, info));
    page.height = static_cast<int>(png_get_image_height(png, info));
    page.pixels.resize(static_cast<std::size_t>(page.width) * page.height);
    std::vector<png_bytep> rows(static_cast<std::size_t>(page.height));
    for (int y = 0; y < page.height; ++y)
        rows[static_cast<std::size_t>(y)] =
            page.pixels.data() + static_cast<std::size_t>(y) * page.width;
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return true;
}

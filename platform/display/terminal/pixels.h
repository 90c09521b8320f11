// The graphics page as pixels for terminals that draw images: where the picture goes, the
// page scaled into it as colour registers, and those registers written as sixel or as the
// image protocol's RGB, whole or in part: any part comes out as it does in the whole picture.
//
// Registers: 0..15 are the PC's sixteen colours exactly; 16..79 the 4x4x4 cube of levels
// 00h, 55h, AAh, FFh (r * 16 + g * 4 + b) for pixels that blend colours where the scaling is
// not a whole multiple; a blend that lands on a PC colour takes that colour's register.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace pc {

constexpr int pcregisters = 16;
constexpr int blendregisters = 80;

// The picture in the terminal: its top-left cell (from 0), its size in pixels, the cell's.
struct pictureplace {
    int col = 0, row = 0;
    int width = 0, height = 0;
    int cellwidth = 0, cellheight = 0;
    int bands() const { return cellheight > 0 ? (height + cellheight - 1) / cellheight : 0; }
    bool operator==(const pictureplace&) const = default;
};

// The 4:3 picture in a terminal of cols x rows cells of cellwidth x cellheight pixels: as
// large as fits, as the window fills itself, and no larger than the largest image the
// terminal draws (mostwidth x mostheight, 0: not told); centred on whole cells. Width or
// height 0 when not even one pixel fits.
pictureplace placepixels(int cols, int rows, int cellwidth, int cellheight, int mostwidth = 0,
                         int mostheight = 0);

// The memory the scaler and the encoders work in, kept from band to band (one for each pixel
// page), so that a page allocates nothing once its first band has gone out.
struct pixelspan {
    int first = 0;  // first source pixel touched
    int count = 0;  // how many
    std::array<int, 8> weight{};
};
struct pixelscratch {
    std::vector<pixelspan> columns;         // each picture column's source span
    int columnsfor = -1, columnsof = -1;    // the picture and page widths they are for
    std::vector<std::uint8_t> stripbits;    // a sixel strip's six-bit columns, each register
    std::vector<std::uint8_t> inkrow;       // the source rows of a picture row, or-ed together
    std::vector<std::uint8_t> rgb, packed;  // an image's rows as they go in, and as they go out
    bool zlibtried = false;                 // zlib opened at the first image that needs it
    void* zlibbound = nullptr;
    void* zlibreset = nullptr;
    void* zlibdeflate = nullptr;
    void* zlibcrc = nullptr;
    // One compressor kept from image to image: made afresh for each, its tables cost more to
    // set up, and to take from the system again, than a small image costs to compress.
    std::unique_ptr<void, void (*)(void*)> deflater{nullptr, nullptr};
};

// Scales band of the page (one byte a pixel, colour index; colors 2, 4 or 16) into out, as
// registers, p.width a row for the band's height, area-averaged in linear light. blend: a
// pixel of several colours takes the cube register of their blend; else (for terminals with
// fewer than blendregisters registers) the one of them nearest to the blend.
void scaleband(pixelscratch& s, const std::uint8_t* page, int pagewidth, int pageheight, int colors,
               const pictureplace& p, int band, bool blend, std::uint8_t* out);
// The same for the picture's pixels x0..x1 - 1 of rows y0..y1 - 1, x1 - x0 a row: each comes
// out as it does in the whole picture.
void scalebox(pixelscratch& s, const std::uint8_t* page, int pagewidth, int pageheight, int colors,
              const pictureplace& p, int x0, int y0, int x1, int y1, bool blend, std::uint8_t* out);
// The height of band in pixels (the last may be short).
int bandheight(const pictureplace& p, int band);

// 0xRRGGBB of a register.
std::uint32_t registercolour(int reg);

// Appends one sixel image of width x height registers, defining only the registers it
// uses, transparent where no pixel is (the rows below height in its last six-pixel strip).
void sixelimage(pixelscratch& s, const std::uint8_t* regs, int width, int height, std::string& out);

// Appends one image-protocol image with the id given (1 and up), replacing the one of that
// id, placed at the cursor without moving it, in chunks of 4096 base64 characters: a PNG of
// the registers as palette indexes (a byte a pixel, a third of RGB's to compress and about
// half the bytes once compressed), or RGB as it is where zlib cannot be loaded.
void protocolimage(pixelscratch& s, const std::uint8_t* regs, int width, int height, int id,
                   std::string& out);

// The image protocol's request to delete every image this program placed: sent when the
// screen is cleared and on every way out.
constexpr const char removeprotocolimages[] = "\x1b_Ga=d,d=A,q=2\x1b\\";

}  // namespace pc

// The page as images: where the picture goes, the scaling that keeps thin strokes, the sixel
// and image-protocol bytes read back by small decoders written from the formats (and zlib),
// and a page that changed in a box sending the cells under it.
#include <gtest/gtest.h>

#include <zlib.h>
#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/display/terminal/pixelpage.h"
#include "platform/display/terminal/pixels.h"

namespace {

using pc::pictureplace;

// The expected places follow from fitting a 4:3 picture into the terminal's pixel area and
// centring it, with the starting column and row rounded down to whole cells. 80x25 cells of 6x13
// give 480x325 pixels; the height allows 325 * 4 / 3 = 433 of width, and the 47 pixels left over
// put the picture at 23 / 6 = column 3.
TEST(terminalpixels, placement) {
    struct placecase {
        const char* what;
        int cols, rows, cellw, cellh;
        pictureplace place;
        // Zero leaves the size unbounded, as the 1600x1200 case shows; a bound applies before
        // centring, so a smaller picture also moves right and down.
        int mostw = 0, mosth = 0;  // the largest image the terminal draws
    };
    // A place is written as column, row, width, height, cell width and cell height: the first two
    // count cells, the next two pixels. In the 1000x1000 case the height left over is 871 - 750 =
    // 121, half of it is 60, and 60 / 13 gives row 4.
    const placecase cases[] = {
        {"80x25 of 6x13: as tall as fits", 80, 25, 6, 13, {3, 0, 433, 325, 6, 13}},
        {"64x24 of 10x20: 640x480 exactly", 64, 24, 10, 20, {0, 0, 640, 480, 10, 20}},
        {"100x30 of 10x20: as tall as fits, not 640x480",
         100,
         30,
         10,
         20,
         {10, 0, 800, 600, 10, 20}},
        {"160x50 of 9x18: the height filled, not 640x480",
         160,
         50,
         9,
         18,
         {13, 0, 1200, 900, 9, 18}},
        {"200x60 of 10x20: 1600x1200", 200, 60, 10, 20, {20, 0, 1600, 1200, 10, 20}},
        {"wide and low: height decides", 200, 10, 10, 20, {86, 0, 266, 200, 10, 20}},
        {"narrow and tall: width decides", 40, 60, 8, 16, {0, 22, 320, 240, 8, 16}},
        {"no cell size", 80, 25, 0, 0, {}},
        {"230x67 of 6x13 within 1000x1000: 1000 wide, not 1161",
         230,
         67,
         6,
         13,
         {31, 4, 1000, 750, 6, 13},
         1000,
         1000},
        {"within a low largest image: its height decides",
         160,
         50,
         9,
         18,
         {44, 11, 640, 480, 9, 18},
         2000,
         480},
        {"a largest image larger than the terminal changes nothing",
         80,
         25,
         6,
         13,
         {3, 0, 433, 325, 6, 13},
         1000,
         1000},
    };
    for (const placecase& c : cases)
        EXPECT_EQ(pc::placepixels(c.cols, c.rows, c.cellw, c.cellh, c.mostw, c.mosth), c.place)
            << c.what;

    // Bands cover the picture exactly, the last one short.
    pictureplace p = pc::placepixels(80, 25, 6, 13);
    // 325 rows in cells of 13 are exactly 25 bands, so here the last band, number 24, is a full
    // one.
    EXPECT_EQ(p.bands(), 25);
    EXPECT_EQ(pc::bandheight(p, 24), 13);
    // The area is 640x483, so width decides and the picture is 480 high. Cells of 21 do not divide
    // that: 22 full bands take 462 rows and band 22 keeps the remaining 18.
    pictureplace q = pc::placepixels(64, 23, 10, 21);
    EXPECT_EQ(q.bands(), 23);
    EXPECT_EQ(pc::bandheight(q, 22), 480 - 22 * 21);
}

// A page of w x h with one colour everywhere.
std::vector<std::uint8_t> page(int w, int h, std::uint8_t colour = 0) {
    return std::vector<std::uint8_t>(static_cast<std::size_t>(w * h), colour);
}

// At 640x480 picture and page pixels match one to one, so scaling must copy the registers
// unchanged, with blending or without it.
TEST(terminalpixels, wholemultiplesarethepageitself) {
    std::vector<std::uint8_t> p = page(640, 480);
    // The step of 7 makes neighbours in a row differ. A row adds 640 * 7 = 4480, a multiple of 16,
    // so without the i / 640 term the rows would be identical and a band taken from the wrong row
    // could still pass.
    for (int i = 0; i < 640 * 480; ++i)
        p[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((i * 7 + i / 640) % 16);
    pictureplace place = pc::placepixels(64, 24, 10, 20);
    std::vector<std::uint8_t> band(640 * 20);
    pc::pixelscratch scratch;
    for (bool blend : {true, false}) {
        // Band 5 of cells 20 high starts at picture row 5 * 20 = 100, which is why the comparison
        // below reads the page from row 100.
        pc::scaleband(scratch, p.data(), 640, 480, 16, place, 5, blend, band.data());
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 640; ++x)
                ASSERT_EQ(band[static_cast<std::size_t>(y * 640 + x)],
                          p[static_cast<std::size_t>((100 + y) * 640 + x)])
                    << "at " << x << "," << y << (blend ? " blended" : " sampled");
    }
}

TEST(terminalpixels, twocolourpagesareblackandwhite) {
    // Pixel value 1 on a page of two colours has to come out as register 15, the white of the
    // sixteen, and not as register 1. The 200 page rows are also stretched to 480 here.
    std::vector<std::uint8_t> p = page(640, 200, 1);
    pictureplace place = pc::placepixels(64, 24, 10, 20);
    std::vector<std::uint8_t> band(640 * 20);
    pc::pixelscratch scratch;
    pc::scaleband(scratch, p.data(), 640, 200, 2, place, 0, true, band.data());
    EXPECT_EQ(band[0], 15);
    EXPECT_EQ(band[640 * 20 - 1], 15);
}

// A one-pixel yellow stroke on black, shrunk from 640x350 to 433x325: every picture row
// must still show it as a clearly bright pixel, blended or not.
TEST(terminalpixels, athinstrokesurvivesshrinking) {
    // Each picture pixel spans 640 / 433, about 1.48 page pixels, so plain sampling could step
    // right over a stroke one pixel wide.
    std::vector<std::uint8_t> p = page(640, 350);
    for (int y = 0; y < 350; ++y) p[static_cast<std::size_t>(y * 640 + 301)] = 14;
    pictureplace place = pc::placepixels(80, 25, 6, 13);
    // Room for a full band of 13 rows; the same buffer is reused for each pass.
    std::vector<std::uint8_t> band(static_cast<std::size_t>(place.width) * 13);
    pc::pixelscratch scratch;
    // Two passes over each band: b / 2 is the band and the parity of b picks the mode, so b = 6 is
    // band 3 blended and b = 7 is band 3 in sixteen colours.
    for (int b = 0; b < place.bands() * 2; ++b) {
        const bool blend = b % 2 == 0;  // every band blended, then with the sixteen colours only
        SCOPED_TRACE(blend ? "blended" : "sixteen colours");
        pc::scaleband(scratch, p.data(), 640, 350, 16, place, b / 2, blend, band.data());
        for (int y = 0; y < pc::bandheight(place, b / 2); ++y) {
            int brightest = 0;
            for (int x = 0; x < place.width; ++x) {
                // A blended band can hold registers beyond the sixteen, so brightness is judged on
                // the RGB value behind the register and not on its number.
                std::uint32_t c =
                    pc::registercolour(band[static_cast<std::size_t>(y * place.width + x)]);
                brightest = std::max(brightest, static_cast<int>((c >> 16) & 0xFF) +
                                                    static_cast<int>((c >> 8) & 0xFF));
            }
            // Red and green together reach at most 510, so 255 asks for at least half of full
            // yellow somewhere in the row.
            ASSERT_GE(brightest, 255) << "band " << b / 2 << " row " << y;
        }
    }
}

// Sixel read back: the registers drawn at each pixel (-1 where nothing is) and the colours
// defined, in percent.
struct sixelpicture {
    int width = 0, height = 0;  // from the raster attributes
    bool transparent = false;
    // Keyed by register number, and filled only where the stream defines a colour, so a register
    // defined without need shows up as an extra entry.
    std::map<int, std::array<int, 3>> colours;
    // Rows are added only when a pixel in them is set, so the number of rows tells how far down
    // the image really drew.
    std::vector<std::vector<int>> pixels;  // rows of the strips drawn
};

// Walks the stream once with a single index i, keeping a pen of column x, strip top and current
// register. Malformed input is reported through EXPECT failures, and the picture read so far is
// still returned.
sixelpicture decodesixel(const std::string& s) {
    sixelpicture pic;
    EXPECT_EQ(s.substr(0, 8), "\x1bP0;1;0q");
    EXPECT_EQ(s.substr(s.size() - 2), "\x1b\\");
    pic.transparent = true;
    std::size_t i = 8;
    // Reads decimal digits at i and leaves i on the first byte after them; with no digit there it
    // gives 0 and does not move.
    auto number = [&] {
        int v = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') v = v * 10 + (s[i++] - '0');
        return v;
    };
    if (s[i] == '"') {
        ++i;
        // The first two numbers are the pixel aspect ratio, read only to step over them; each ++i
        // skips a semicolon.
        number(), ++i, number(), ++i;
        pic.width = number(), ++i;
        pic.height = number();
    }
    int x = 0, top = 0, colour = 0;
    // Draws one column of six pixels count times and leaves x after the run. Bit 0 is the top row
    // of the strip, bit 5 the bottom one.
    auto put = [&](int bits, int count) {
        for (int n = 0; n < count; ++n, ++x)
            for (int b = 0; b < 6; ++b) {
                if (!(bits & (1 << b))) continue;
                int y = top + b;
                while (static_cast<int>(pic.pixels.size()) <= y) pic.pixels.emplace_back();
                auto& row = pic.pixels[static_cast<std::size_t>(y)];
                // New places are filled with -1, so columns that were skipped stay distinguishable
                // from register 0, which is a drawn black.
                if (static_cast<int>(row.size()) <= x)
                    row.resize(static_cast<std::size_t>(x + 1), -1);
                // Several colours share a strip by returning to its left edge and drawing again,
                // so this catches two passes claiming the same pixel.
                EXPECT_EQ(row[static_cast<std::size_t>(x)], -1)
                    << "pixel " << x << "," << y << " drawn twice";
                row[static_cast<std::size_t>(x)] = colour;
            }
    };
    // The last two bytes are the terminator checked above and must not be read as picture data.
    while (i < s.size() - 2) {
        char c = s[i];
        if (c == '#') {
            ++i;
            colour = number();
            // A number alone selects a register; parameters after it define the register's colour
            // as well. The leading 2 says that red, green and blue follow in percent.
            if (s[i] == ';') {
                ++i;
                EXPECT_EQ(number(), 2) << "RGB colours";
                std::array<int, 3> rgb{};
                // The index stands on the semicolon before each component, so it steps forward
                // before reading.
                for (int& v : rgb) ++i, v = number();
                pic.colours[colour] = rgb;
            }
        } else if (c == '!') {
            ++i;
            int count = number();
            // The data byte after the count carries the six bits plus 63: "!10~" is ten solid
            // columns, since '~' is 126 and 126 - 63 = 63 has all six bits set.
            put(s[i++] - 63, count);
        } else if (c == '$') {
            // Back to the left edge of the same strip, for the next colour's pass.
            x = 0, ++i;
        } else if (c == '-') {
            // On to the next strip, six rows further down.
            x = 0, top += 6, ++i;
        } else if (c >= 63 && c <= 126) {
            put(c - 63, 1), ++i;
        } else {
            ADD_FAILURE() << "unexpected byte " << int(c) << " at " << i;
            // Nothing has advanced i on this path, so without the break the loop would never end.
            break;
        }
    }
    return pic;
}

TEST(terminalpixels, sixelreadsbackasthebandwas) {
    // 29 x 13: runs long and short, a register of the blend cube, and a last strip of one
    // row, whose five missing rows must stay undrawn.
    const int w = 29, h = 13;
    // Columns 0 to 9 are one long run, column 10 a run of one, and the rest breaks up: at 11,1 the
    // sum 12 divides by 3 and gives 37, while 12,1 gives 15.
    std::vector<std::uint8_t> regs(w * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            regs[static_cast<std::size_t>(y * w + x)] =
                static_cast<std::uint8_t>(x < 10             ? 0
                                          : x < 11           ? 14
                                          : (x + y) % 3 == 0 ? 37
                                          : y > 6            ? 4
                                                             : 15);
    std::string out;
    pc::pixelscratch scratch;
    pc::sixelimage(scratch, regs.data(), w, h, out);
    sixelpicture pic = decodesixel(out);
    EXPECT_EQ(pic.width, w);
    EXPECT_EQ(pic.height, h);
    // Three strips could hold 18 rows. Exactly 13 proves that the last strip set only its top bit,
    // and makes the row indexing below valid.
    ASSERT_EQ(static_cast<int>(pic.pixels.size()), h) << "rows below the band drawn";
    for (int y = 0; y < h; ++y) {
        std::string want, got;
        for (int x = 0; x < w; ++x) {
            want += std::to_string(regs[static_cast<std::size_t>(y * w + x)]) + " ";
            const auto& row = pic.pixels[static_cast<std::size_t>(y)];
            // A decoded row ends at its last drawn pixel, so a column past that end counts as
            // undrawn and appears as -1 in the message.
            got += std::to_string(
                       x < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(x)] : -1) +
                   " ";
        }
        EXPECT_EQ(got, want) << "row " << y;
    }
    std::map<int, std::array<int, 3>> defined;
    // The five registers the pattern uses. Each component is rounded to the nearest percent: 170
    // becomes (17000 + 127) / 255 = 67.
    for (int r : {0, 4, 14, 15, 37}) {
        std::uint32_t c = pc::registercolour(r);
        defined[r] = {static_cast<int>(((c >> 16) * 100 + 127) / 255),
                      static_cast<int>((((c >> 8) & 0xFF) * 100 + 127) / 255),
                      static_cast<int>(((c & 0xFF) * 100 + 127) / 255)};
    }
    EXPECT_EQ(pic.colours, defined) << "only the registers used, with their colours";
    EXPECT_NE(out.find("!10"), std::string::npos)
        << "the run of ten black columns is not compressed";
}

// Gives the six-bit value of a base64 digit, or -1 for anything else. The padding '=' falls under
// -1, which is how the decoding below knows to leave out a byte.
int base64value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    return c == '+' ? 62 : c == '/' ? 63 : -1;
}

TEST(terminalpixels, protocolimagereadsbackasanindexedpnginchunks) {
    // Registers in no order a compressor could use: more than one chunk even compressed.
    const int w = 64, h = 64;
    std::vector<std::uint8_t> regs(w * h);
    std::uint32_t seed = 12345;
    for (std::uint8_t& r : regs) {
        // A fixed seed keeps the picture the same on each run. The value is taken from bit 16
        // upwards because the low bits of such a generator repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        r = static_cast<std::uint8_t>((seed >> 16) % pc::blendregisters);
    }
    std::string out;
    pc::pixelscratch scratch;
    pc::protocolimage(scratch, regs.data(), w, h, 7, out);

    std::vector<std::string> commands;
    // Cuts the output into commands, each from ESC _ G to ESC \. Requiring an introducer exactly
    // where the last command ended means no stray bytes can lie between them.
    for (std::size_t at = 0; at < out.size();) {
        ASSERT_EQ(out.compare(at, 3, "\x1b_G"), 0) << "at " << at;
        std::size_t end = out.find("\x1b\\", at);
        ASSERT_NE(end, std::string::npos);
        commands.push_back(out.substr(at + 3, end - at - 3));
        at = end + 2;
    }
    // One command deletes the old image and at least two carry data; with fewer, the chunking
    // would go untested.
    ASSERT_GE(commands.size(), 3u);
    EXPECT_EQ(commands[0], "a=d,d=I,q=2,i=7") << "the band's old image goes first";
    std::string data;
    for (std::size_t c = 1; c < commands.size(); ++c) {
        const std::string& k = commands[c];
        std::size_t semi = k.find(';');
        ASSERT_NE(semi, std::string::npos);
        const bool last = c + 1 == commands.size();
        std::string keys = k.substr(0, semi);
        // Only the first chunk describes the image; later ones carry just the m key, where 1
        // announces more data and 0 marks the end.
        std::string want =
            std::string(c == 1 ? "a=T,f=100,q=2,C=1,s=64,v=64,i=7," : "") + (last ? "m=0" : "m=1");
        EXPECT_EQ(keys, want) << "chunk " << c;
        EXPECT_LE(k.size() - semi - 1, 4096u) << "chunk " << c;
        // The payloads are joined before decoding, so they are read as one base64 text.
        data += k.substr(semi + 1);
    }

    std::vector<std::uint8_t> packed;
    for (std::size_t i = 0; i + 3 < data.size(); i += 4) {
        int v[4];
        for (int k = 0; k < 4; ++k) v[k] = base64value(data[i + static_cast<std::size_t>(k)]);
        // Four digits make three bytes. "iVBO" has the values 34, 21, 1 and 14: 34 << 2 | 21 >> 4
        // = 0x89, then 0x50 and 0x4E, the start of the PNG signature.
        packed.push_back(static_cast<std::uint8_t>(v[0] << 2 | v[1] >> 4));
        if (v[2] >= 0) packed.push_back(static_cast<std::uint8_t>((v[1] & 15) << 4 | v[2] >> 2));
        if (v[3] >= 0) packed.push_back(static_cast<std::uint8_t>((v[2] & 3) << 6 | v[3]));
    }
    // The PNG: its signature, then chunks of a length, a type, the data and the CRC of type and
    // data, IHDR first and IEND last.
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(packed.size(), 8u);
    ASSERT_TRUE(std::equal(signature, signature + 8, packed.begin()));
    auto bigendian = [&](std::size_t at) {
        return static_cast<std::uint32_t>(packed[at] << 24 | packed[at + 1] << 16 |
                                          packed[at + 2] << 8 | packed[at + 3]);
    };
    std::map<std::string, std::vector<std::uint8_t>> chunks;
    std::vector<std::string> order;
    for (std::size_t at = 8; at < packed.size();) {
        // Length, type and CRC take 12 bytes besides the data. Both bounds are asserted before the
        // bytes are read, so a wrong length fails the test here and does not run past the buffer.
        ASSERT_LE(at + 12, packed.size());
        const std::uint32_t length = bigendian(at);
        ASSERT_LE(at + 12 + length, packed.size());
        const std::string type(packed.begin() + static_cast<long>(at) + 4,
                               packed.begin() + static_cast<long>(at) + 8);
        // The CRC leaves out the length field, so it starts at the type, at + 4, and covers length
        // + 4 bytes.
        EXPECT_EQ(bigendian(at + 8 + length), crc32(0, packed.data() + at + 4, length + 4))
            << type << "'s CRC";
        chunks[type].assign(packed.begin() + static_cast<long>(at) + 8,
                            packed.begin() + static_cast<long>(at + 8 + length));
        order.push_back(type);
        at += 12 + length;
    }
    // The map holds one entry per type, so this ordered list is what rules out a repeated, missing
    // or misplaced chunk.
    ASSERT_EQ(order, (std::vector<std::string>{"IHDR", "PLTE", "IDAT", "IEND"}));
    // Width and height as four bytes each, then depth 8, colour type 3 for indexed, and zeros for
    // compression, filter and interlace methods.
    const std::vector<std::uint8_t> header = {0, 0, 0, 64, 0, 0, 0, 64, 8, 3, 0, 0, 0};
    EXPECT_EQ(chunks["IHDR"], header) << "64 x 64, 8 bits a pixel, indexed";
    const std::vector<std::uint8_t>& palette = chunks["PLTE"];
    ASSERT_EQ(palette.size() % 3, 0u);
    const std::vector<std::uint8_t>& idat = chunks["IDAT"];
    // Each row is one filter byte and w pixels, 65 * 64 = 4160 bytes. The spare byte lets data
    // that is one byte too long unpack and then fail the size check.
    std::vector<std::uint8_t> rows(static_cast<std::size_t>((w + 1) * h) + 1);
    // Goes in as the room available and comes back as the number of bytes unpacked.
    uLongf size = static_cast<uLongf>(rows.size());
    ASSERT_EQ(uncompress(rows.data(), &size, idat.data(), static_cast<uLong>(idat.size())), Z_OK);
    ASSERT_EQ(size, static_cast<uLongf>((w + 1) * h));
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = rows.data() + static_cast<std::size_t>(y * (w + 1));
        ASSERT_EQ(row[0], 0) << "row " << y << " unfiltered";
        for (int x = 0; x < w; ++x) {
            // The index in the image is looked up in the palette and compared by colour, so the
            // palette may be numbered differently from the registers.
            const std::size_t entry = 3u * row[1 + x];
            ASSERT_LT(entry + 2, palette.size()) << "pixel " << x << "," << y;
            const std::uint32_t got = static_cast<std::uint32_t>(
                palette[entry] << 16 | palette[entry + 1] << 8 | palette[entry + 2]);
            ASSERT_EQ(got, pc::registercolour(regs[static_cast<std::size_t>(y * w + x)]))
                << "pixel " << x << "," << y;
        }
    }
}

// Any part of the picture scaled alone comes out as it does in the whole picture.
TEST(terminalpixels, apartscaledaloneisasinthewholepicture) {
    std::vector<std::uint8_t> p = page(640, 350);
    std::uint32_t seed = 99;
    for (auto& px : p) {
        seed = seed * 1103515245 + 12345;
        px = static_cast<std::uint8_t>(seed >> 16 & 15);
    }
    const pictureplace place = pc::placepixels(80, 25, 6, 13);
    pc::pixelscratch scratch;
    for (bool blend : {true, false}) {
        std::vector<std::uint8_t> whole(static_cast<std::size_t>(place.width) * place.height);
        // The reference picture is put together from 25 bands of 13 rows, each written at its own
        // offset.
        for (int b = 0; b < place.bands(); ++b)
            pc::scaleband(scratch, p.data(), 640, 350, 16, place, b, blend,
                          whole.data() + static_cast<std::size_t>(b) * 13 * place.width);
        // Left, top, right and bottom in picture pixels, the last two exclusive: the first cell,
        // two pixels inside the picture, the last cell at the bottom right corner, and a single
        // row 295 pixels wide.
        const int boxes[][4] = {
            {0, 0, 6, 13}, {216, 130, 218, 131}, {427, 312, 433, 325}, {5, 100, 300, 101}};
        for (const auto& b : boxes) {
            const int w = b[2] - b[0], h = b[3] - b[1];
            std::vector<std::uint8_t> part(static_cast<std::size_t>(w) * h);
            // The part is packed at its own width w, so the same pixel lies at y * w + x here and
            // at the box's offset in the whole picture.
            pc::scalebox(scratch, p.data(), 640, 350, 16, place, b[0], b[1], b[2], b[3], blend,
                         part.data());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(part[static_cast<std::size_t>(y * w + x)],
                              whole[static_cast<std::size_t>((b[1] + y) * place.width + b[0] + x)])
                        << (blend ? "blended" : "sixteen colours") << ", pixel " << b[0] + x << ","
                        << b[1] + y;
        }
    }
}

// The raster attributes of a sixel image: width x height.
std::string sixelsize(const std::string& out) {
    std::size_t at = out.find("\x1bP0;1;0q\"1;1;");
    // A text that matches no size, so a comparison with an expected size fails with a readable
    // message.
    if (at == std::string::npos) return "(no sixel)";
    // The introducer is 8 bytes and the quote with its 1;1; another 5, so this lands on the width.
    at += 13;
    const std::size_t end = out.find_first_not_of("0123456789;", at);
    std::string size = out.substr(at, end - at);
    // "433;325" becomes "433x325".
    size[size.find(';')] = 'x';
    return size;
}

// The whole picture first; then for sixel only the cells under what changed, each page; for
// the image protocol one image of what is not black, replaced by each page: it grows with
// what is drawn and shrinks with what is cleared, however little of the page that was.
TEST(terminalpixels, onlythecellsunderachangearesent) {
    pc::machinestate m;
    m.graphics = true;
    m.geometry = {640, 350, 16, 2};
    m.pages[0] = page(640, 350, 1);
    m.pages[1] = page(640, 350, 1);
    pc::pixelpage picture;
    picture.place(pc::placepixels(80, 25, 6, 13));  // 433 x 325 from column 3, cells of 6 x 13
    // Page pixel 320,140 is picture pixel 216,130: cell 36 of row 10 (terminal 40, 11).
    const pc::pagebox none{}, dot{320, 140, 321, 141}, corner{0, 0, 64, 35}, most{0, 0, 640, 300};
    // Set before the first compose, so the dot is part of the whole picture sent first and later
    // boxes merely claim a change there.
    m.pages[0][140 * 640 + 320] = 14;

    std::string out;
    // An empty box still sends everything here, because this picture has not been composed before;
    // the same call repeated below sends nothing.
    EXPECT_EQ(picture.compose(m, none, pc::pixelmode::sixel, true, out), 1);
    EXPECT_EQ(out.compare(0, 6, "\x1b[1;4H"), 0);
    EXPECT_EQ(sixelsize(out), "433x325") << "the whole picture";
    out.clear();
    EXPECT_EQ(picture.compose(m, none, pc::pixelmode::sixel, true, out), 0);
    EXPECT_TRUE(out.empty()) << "nothing changed";
    EXPECT_EQ(picture.compose(m, dot, pc::pixelmode::sixel, true, out), 1);
    EXPECT_EQ(out.compare(0, 8, "\x1b[11;40H"), 0) << out.substr(1, 10);
    EXPECT_EQ(sixelsize(out), "6x13") << "the one cell";
    out.clear();
    picture.compose(m, corner, pc::pixelmode::sixel, true, out);
    EXPECT_EQ(out.compare(0, 6, "\x1b[1;4H"), 0);
    // The corner of 64x35 page pixels scales to about 43.3x32.5, and whole cells are sent: 8 of 6
    // across and 3 of 13 down.
    EXPECT_EQ(sixelsize(out), "48x39") << "the corner's cells alone";

    // The image protocol: one image, of what is not black.
    std::fill(m.pages[0].begin(), m.pages[0].end(), 0);
    m.pages[0][140 * 640 + 320] = 14;
    // The page was refilled without a box that reports it, so what was remembered from the sixel
    // pages has to be dropped before composing again.
    picture.forget();
    out.clear();
    EXPECT_EQ(picture.compose(m, dot, pc::pixelmode::protocol, true, out), 1);
    EXPECT_EQ(out.compare(0, 8, "\x1b[11;40H"), 0) << "only the yellow pixel is not black";
    EXPECT_NE(out.find("s=6,v=13,i=1,"), std::string::npos);
    out.clear();
    // Page column 10 falls at picture pixel 10 * 433 / 640 = 6.8, in cell 1, hence terminal column
    // 3 + 1 + 1 = 5 below.
    for (int y = 0; y < 35; ++y) m.pages[0][static_cast<std::size_t>(y) * 640 + 10] = 4;
    picture.compose(m, corner, pc::pixelmode::protocol, true, out);
    EXPECT_EQ(out.compare(0, 6, "\x1b[1;5H"), 0) << out.substr(1, 10);
    EXPECT_NE(out.find("a=d,d=I,q=2,i=1"), std::string::npos) << "the image replaced";
    // The box runs from cell 1 to the dot's cell 36 and from row 0 to row 10: 36 * 6 = 216 by 11 *
    // 13 = 143.
    EXPECT_NE(out.find("s=216,v=143,i=1,"), std::string::npos) << "the column and the dot";
    out.clear();
    // The column cleared: a change of a corner's worth leaves the dot alone, and the image
    // is its one cell again, not the box of all that was ever drawn.
    for (int y = 0; y < 35; ++y) m.pages[0][static_cast<std::size_t>(y) * 640 + 10] = 0;
    // The box reports just the corner, yet the image must shrink to the dot outside it, so the
    // extent has to come from what is still drawn and not from the box.
    picture.compose(m, corner, pc::pixelmode::protocol, true, out);
    EXPECT_EQ(out.compare(0, 8, "\x1b[11;40H"), 0) << out.substr(1, 10);
    EXPECT_NE(out.find("s=6,v=13,i=1,"), std::string::npos) << "the dot's cell alone";
    out.clear();
    std::fill(m.pages[0].begin(), m.pages[0].end(), 0);
    // The result counts images sent, not bytes: it is 0 although the command that deletes the old
    // image is still written.
    EXPECT_EQ(picture.compose(m, most, pc::pixelmode::protocol, true, out), 0);
    EXPECT_EQ(out, "\x1b_Ga=d,d=I,q=2,i=1\x1b\\") << "a black page is no image";
}

}  // namespace

// The machine: adapters and their start modes, mode switches, memory addresses, the status port.
#include <gtest/gtest.h>

#include "platform/machine/machine.h"
#include "platform/machine/videobios.h"

namespace {

using pc::adapter;

// What a freshly reset adapter must report; mode is expected both as the current mode and as the
// remembered startmode.
struct startcase {
    adapter fitted;
    std::uint8_t mode;
    std::uint16_t segment;
    bool ega;
};

TEST(machine, eachadapterstartsinitstextmode) {
    // Mode 7 goes with text memory at 0xB000 and mode 3 with 0xB800. The ega column is independent
    // of that: egamono has it in mode 7, while mcga lacks it in mode 3.
    const startcase cases[] = {
        {adapter::mda, 7, 0xB000, false},    {adapter::hercules, 7, 0xB000, false},
        {adapter::egamono, 7, 0xB000, true}, {adapter::cga, 3, 0xB800, false},
        {adapter::ega, 3, 0xB800, true},     {adapter::ega64, 3, 0xB800, true},
        {adapter::vga, 3, 0xB800, true},     {adapter::mcga, 3, 0xB800, false},
        {adapter::pc3270, 3, 0xB800, false},
    };
    for (const startcase& c : cases) {
        SCOPED_TRACE(pc::info(c.fitted).name);
        pc::resetmachine(c.fitted);
        EXPECT_EQ(pc::bios_getvideomode(), c.mode);
        EXPECT_EQ(pc::machine().startmode, c.mode);
        EXPECT_FALSE(pc::machine().graphics);
        EXPECT_EQ(pc::textsegment(), c.segment);
        // A result of 0xFFFF stands for no EGA information, so any other value counts as an
        // answer.
        EXPECT_EQ(pc::bios_egainfo(0xFFFF) != 0xFFFF, c.ega);
        const std::uint8_t* cell = pc::videoaddress(pc::mkfp(c.segment, 0));
        EXPECT_EQ(cell[0], ' ');
        EXPECT_EQ(cell[1], 0x07);
        // Byte 3999 is the attribute of the last cell: 80 columns x 25 rows x 2 bytes, less one.
        // With the first cell it shows that the blanking reaches both ends of the page.
        EXPECT_EQ(cell[3999], 0x07);
    }
}

// Looking up each table entry by its own name must lead back to its kind, which fails if two kinds
// share a name. The lookup is case-sensitive, so "VGA" finds nothing.
TEST(machine, findsadaptersbysettingname) {
    for (const pc::adapterinfo& a : pc::adapters) {
        ASSERT_NE(pc::findadapter(a.name), nullptr) << a.name;
        EXPECT_EQ(pc::findadapter(a.name)->kind, a.kind);
    }
    EXPECT_EQ(pc::findadapter("VGA"), nullptr);
    EXPECT_EQ(pc::findadapter("svga"), nullptr);
}

struct graphicscase {
    adapter fitted;
    std::uint8_t mode;
    pc::pagegeometry geometry;
};

TEST(machine, graphicsmodesetspagesandgeometry) {
    // The geometry depends on the adapter as well as the mode: 0x10 gives ega 16 colors and two
    // pages, but ega64 only 4 colors and one.
    const graphicscase cases[] = {
        {adapter::cga, 0x06, {640, 200, 2, 1}},
        {adapter::ega, 0x10, {640, 350, 16, 2}},
        {adapter::ega64, 0x10, {640, 350, 4, 1}},
        {adapter::egamono, 0x0F, {640, 350, 2, 2}},
        {adapter::mcga, 0x11, {640, 480, 2, 1}},
        {adapter::vga, 0x12, {640, 480, 16, 2}},
        {adapter::hercules, pc::herculesmode, {720, 348, 2, 2}},
        {adapter::pc3270, pc::pc3270mode, {720, 350, 2, 1}},
    };
    for (const graphicscase& c : cases) {
        SCOPED_TRACE(pc::info(c.fitted).name);
        pc::resetmachine(c.fitted);
        pc::machine().textrowdirty.fill(false);
        pc::bios_setvideomode(c.mode);
        const pc::machinestate& m = pc::machine();
        EXPECT_TRUE(m.graphics);
        EXPECT_EQ(m.videomode, c.mode);
        EXPECT_EQ(m.geometry.width, c.geometry.width);
        EXPECT_EQ(m.geometry.height, c.geometry.height);
        EXPECT_EQ(m.geometry.colors, c.geometry.colors);
        EXPECT_EQ(m.geometry.pages, c.geometry.pages);
        for (int p = 0; p < 2; ++p) {
            // A page takes one byte per pixel, so 640 x 200 needs 128000 bytes whatever the number
            // of colors. A page the mode does not have must be empty, not merely unused.
            const std::size_t size =
                p < c.geometry.pages ? std::size_t(c.geometry.width * c.geometry.height) : 0;
            ASSERT_EQ(m.pages[p].size(), size) << "page " << p;
            for (std::uint8_t pixel : m.pages[p]) ASSERT_EQ(pixel, 0);
        }
        EXPECT_TRUE(m.pagedirty);
    }
}

TEST(machine, backtotextmodeblanksthescreenandfreesthepages) {
    pc::resetmachine(adapter::vga);
    // A marked cell makes the later check meaningful: a blank there can only come from clearing,
    // not from a screen nobody wrote to.
    pc::videoaddress(pc::mkfp(0xB800, 0))[0] = 'X';
    pc::videoaddress(pc::mkfp(0xB800, 0))[1] = 0x1E;
    pc::bios_setvideomode(0x12);
    // Cleared after the graphics switch, so the rows found dirty below were marked by the return
    // to text.
    pc::machine().textrowdirty.fill(false);
    pc::bios_setvideomode(3);
    const pc::machinestate& m = pc::machine();
    EXPECT_FALSE(m.graphics);
    EXPECT_TRUE(m.pages[0].empty());
    EXPECT_EQ(m.geometry.width, 0);
    EXPECT_EQ(pc::videoaddress(pc::mkfp(0xB800, 0))[0], ' ');
    EXPECT_EQ(pc::videoaddress(pc::mkfp(0xB800, 0))[1], 0x07);
    for (bool dirty : m.textrowdirty) EXPECT_TRUE(dirty);

    pc::bios_setvideomode(0x55);  // unknown: nothing changes
    EXPECT_EQ(pc::bios_getvideomode(), 3);
}

// Program buffers get far addresses with segments below 0xA000, so they cannot be taken for screen
// memory. The mapping runs both ways: pa + 7 reads a[7], which is 8, and a write through pb + 2
// lands in b[2].
TEST(machine, programmemoryliesbelowscreenmemoryandresolvesback) {
    pc::resetmachine(adapter::vga);
    std::uint8_t a[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    std::uint8_t b[4] = {};
    const pc::farptr pa = pc::programaddress(a);
    const pc::farptr pb = pc::programaddress(b);
    EXPECT_LT(pa.segment, 0xA000);
    EXPECT_LT(pb.segment, 0xA000);
    EXPECT_NE(pa.segment, pb.segment);
    EXPECT_EQ(pc::programaddress(a).segment, pa.segment);  // the same buffer keeps its address
    EXPECT_EQ(pc::resolve(pa + 5), a + 5);
    EXPECT_EQ(pc::memread(pa + 7), 8);
    pc::memwrite(pb + 2, 0x42);
    EXPECT_EQ(b[2], 0x42);
    // A screen address resolves to the very storage videoaddress gives, while an address that
    // belongs to neither the screen nor a registered buffer resolves to null.
    EXPECT_EQ(pc::resolve(pc::mkfp(0xB800, 2)), pc::videoaddress(pc::mkfp(0xB800, 2)));
    EXPECT_EQ(pc::resolve(pc::mkfp(0x0000, 0x0400)), nullptr);
}

TEST(machine, screenwritesmarkonlytheirrows) {
    pc::resetmachine(adapter::vga);
    pc::machine().textrowdirty.fill(false);
    // A row is 160 bytes, so offsets 158 and 159 are the character and attribute of column 79.
    // Both must mark row 13 and not spill into row 14.
    pc::memwrite(pc::mkfp(0xB800, 13 * 160 + 158), 'a');
    pc::memwrite(pc::mkfp(0xB800, 13 * 160 + 159), 0x07);
    // marktextdirty takes a linear address, segment 0xB800 times 16, and a byte count. Bytes 319
    // and 320 straddle a row boundary, so two bytes must mark two rows.
    pc::marktextdirty(0xB8000 + 2 * 160 - 1, 2);  // the last byte of row 1 and the first of row 2
    pc::marktextdirty(0xB8000 + 4000, 10);        // past the page: no row
    for (int row = 0; row < pc::textrows; ++row) {
        EXPECT_EQ(pc::machine().textrowdirty[row], row == 1 || row == 2 || row == 13)
            << "row " << row;
    }
}

TEST(machine, statusportalternatesdisplayandretrace) {
    pc::resetmachine(adapter::cga);
    int retraces = 0;
    int starts = 0;
    // Starting as true keeps a retrace already under way at the first read from counting as a
    // start; only a change seen from display to retrace does.
    bool previous = true;
    for (int i = 0; i < 40; ++i) {
        // The loop does nothing but read the port, so 40 reads must be enough to see bit 0 change
        // repeatedly. A program polling this bit would otherwise wait forever.
        const bool retrace = (pc::inportb(0x3DA) & 1) != 0;
        retraces += retrace;
        if (retrace && !previous) {
            ++starts;
            EXPECT_TRUE(pc::machine().atretracestart);
        }
        // atretracestart must be set on the first retrace read and clear on every display read;
        // later reads within the same retrace are left unchecked.
        if (!retrace) {
            EXPECT_FALSE(pc::machine().atretracestart);
        }
        previous = retrace;
    }
    // Both states recur, so a wait for either one always ends.
    EXPECT_GT(retraces, 0);
    EXPECT_LT(retraces, 40);
    EXPECT_GE(starts, 5);
}

TEST(machine, interruptflag) {
    pc::resetmachine(adapter::cga);
    pc::disableinterrupts();
    EXPECT_FALSE(pc::machine().interruptsenabled);
    pc::enableinterrupts();
    EXPECT_TRUE(pc::machine().interruptsenabled);
    // Only enabling is counted: after a reset, one disable and one enable, the count is 1.
    EXPECT_EQ(pc::hooks().interruptenables, 1u);
}

}  // namespace

// The virtual PC: the adapter that is fitted, its video mode, screen memory, the CGA status
// port, the interrupt flag, the console cursor and the keyboard buffer. Services (video BIOS,
// keyboard, console, DOS files, graphics) change this state; a display front-end shows it.
#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/machine/farptr.h"
#include "platform/machine/pagebox.h"

namespace pc {

enum class adapter { none, mda, cga, ega, ega64, egamono, vga, mcga, hercules, pc3270 };

// Facts about an adapter, as data.
struct adapterinfo {
    adapter kind;
    const char* name;  // the WORDSHOW_ADAPTER value
    bool egaclass;     // answers video BIOS 12h/BL=10h (EGA, VGA and the EGA variants)
    bool colortext;    // starts in colour text mode 3 (else monochrome mode 7)
};
const adapterinfo& info(adapter a);
const adapterinfo* findadapter(const char* name);  // by WORDSHOW_ADAPTER value; null if unknown
extern const std::array<adapterinfo, 10> adapters;

// Graphics page geometry of the mode in force (set by the graphics layer).
struct pagegeometry {
    int width = 0;
    int height = 0;
    int colors = 0;  // 2, 4 (EGA with 64 KB) or 16
    int pages = 0;   // 1 on the CGA and the EGA with 64 KB, 2 elsewhere
};

// The video modes the machine knows, as data. Hercules and the 3270 PC have no BIOS mode of
// their own; the pseudo mode numbers below stand for their graphics modes.
constexpr std::uint8_t herculesmode = 0x80;
constexpr std::uint8_t pc3270mode = 0x81;

struct videomodeinfo {
    std::uint8_t number;    // BIOS mode number (or a pseudo mode above)
    bool graphics;          // all points addressable; else a text mode
    int width;              // pixels, or character columns in a text mode
    int height;             // pixels, or character rows
    int colors;             // colours on screen at once
    int pages;              // display pages the adapter holds in this mode
    std::uint16_t segment;  // where the mode's memory starts
    bool ega64;             // the variant of this mode on an EGA with 64 KB
};
extern const std::array<videomodeinfo, 13> videomodes;
// The mode as the fitted adapter has it; null for a mode the machine does not know.
const videomodeinfo* findmode(std::uint8_t number);

// One keystroke as the keyboard BIOS delivers it.
struct keystroke {
    std::uint8_t ascii = 0;  // character code, 0 for extended keys
    std::uint8_t scan = 0;   // PC keyboard scan code
};

// One byte of a copy into screen memory, as the retrace protocol sees it.
struct videowrite {
    std::uint32_t address;  // linear
    std::uint8_t value;
    bool interruptsoff;           // the write happened with interrupts disabled
    bool atretracestart;          // the last status read was the first of a retrace
    std::uint32_t enablesbefore;  // interruptenables at the moment of the write
};

// Start of screen memory in the machine's address space: A000:0000 to BFFF:FFFF.
constexpr std::uint32_t videomemorybase = 0xA0000;
constexpr std::uint32_t videomemorysize = 0x20000;
constexpr int textcols = 80;
constexpr int textrows = 25;

struct machinestate {
    adapter fitted = adapter::vga;
    std::uint8_t videomode = 3;  // current BIOS video mode
    std::uint8_t startmode = 3;  // text mode in force at power-on
    bool graphics = false;       // a graphics mode is in force

    std::array<std::uint8_t, videomemorysize> videomemory{};  // A0000h..BFFFFh

    // Console / hardware cursor, zero-based.
    int cursorcol = 0;
    int cursorrow = 0;
    std::uint8_t cursorstart = 6;  // cursor shape scan lines
    std::uint8_t cursorend = 7;
    std::uint8_t consoleattr = 0x07;

    // CGA display status port 3DAh: bit 0 is 1 during a retrace. Each read advances the beam.
    std::uint32_t statusreads = 0;
    bool atretracestart = false;  // the last read of 3DAh was the first of a retrace
    bool interruptsenabled = true;

    // Graphics pages: one byte per pixel, colour index in the mode's depth.
    pagegeometry geometry;
    std::array<std::vector<std::uint8_t>, 2> pages;
    int visualpage = 0;
    int activepage = 0;
    // The text last drawn on each page, so that a display can tell in words what is on view.
    std::array<std::array<char, 32>, 2> pagetext{};

    std::deque<keystroke> keybuffer;

    // Change tracking for front-ends: set by every write, cleared by the front-end it served.
    std::array<bool, textrows> textrowdirty{};
    bool pagedirty = false;
    // The part of the visual page that may differ from the picture the front-end took when
    // it last cleared pagedirty; the front-end empties it with pagedirty. Everything after a
    // mode set.
    pagebox pagechange;
    // What the latest showing changed on view, exactly (empty: the very picture again), for
    // the page observers; the picture it put on view; and for each page the part where it
    // may differ from that picture (see pagebox.h); and what was drawn on the visual page
    // since it was shown.
    pagebox shownchange;
    std::vector<std::uint8_t> onview;
    std::array<pagebox, 2> unlike{};
    pagebox viewdrawn;
};

machinestate& machine();

// What tests watch of the machine, apart from its state: every byte written into screen
// memory through memwrite (when writelog is set), and the STIs so far, so a log shows that
// interrupts came back on.
struct machinehooks {
    std::vector<videowrite>* writelog = nullptr;
    std::uint32_t interruptenables = 0;
};
machinehooks& hooks();

// Power the machine on with this adapter in its start-up text mode: screen memory blank
// (blank characters in attribute 07h), cursor at the top left, keyboard buffer empty, no
// front-end, nobody observing, hooks cleared. Tests call this to start every case from a known
// machine.
void resetmachine(adapter a);

// Screen memory as bytes: the host address of a far pointer into A000h..BFFFh.
// Pre: the address lies in video memory.
std::uint8_t* videoaddress(farptr p);
bool invideomemory(farptr p, std::uint32_t count);

// The text page's segment for the current mode: B000h in mode 7, B800h otherwise.
std::uint16_t textsegment();

// Program memory: a host buffer of the system's own, given a far address below A000h so that
// address comparisons order it as the PC would. The mapping stays valid for the buffer's next
// few uses; a resolved far pointer into program memory gives the host buffer back.
farptr programaddress(const void* buffer);
std::uint8_t* resolve(farptr p);

// Byte access to the machine's memory, screen or program: writes into screen memory mark the
// text rows changed and reach the write log. Pre: the address is mapped (see resolve).
std::uint8_t memread(farptr p);
void memwrite(farptr p, std::uint8_t value);

// I/O ports. Only 3DAh (CGA display status) is wired: reading it moves the beam, so a wait
// for display or retrace always ends within a few reads.
std::uint8_t inportb(std::uint16_t port);

// The interrupt flag (CLI/STI).
void disableinterrupts();
void enableinterrupts();

// Mark a stretch of text screen memory as changed, for the front-ends.
void marktextdirty(std::uint32_t linearaddress, std::uint32_t count);

}  // namespace pc

// The virtual PC's state: adapters and video modes as data, screen memory, program memory
// addresses, the CGA status port and the interrupt flag.
#include "platform/machine/machine.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/machine/frontend.h"
#include "platform/machine/observers.h"
#include "platform/machine/pacing.h"
#include "platform/machine/videobios.h"

namespace pc {

// kind, WORDSHOW_ADAPTER value, answers the EGA information request, starts in colour text.
const std::array<adapterinfo, 10> adapters = {{
    {adapter::none, "none", false, true},
    {adapter::mda, "mda", false, false},
    {adapter::cga, "cga", false, true},
    {adapter::ega, "ega", true, true},
    {adapter::ega64, "ega64", true, true},
    {adapter::egamono, "egamono", true, false},
    {adapter::vga, "vga", true, true},
    {adapter::mcga, "mcga", false, true},
    {adapter::hercules, "hercules", false, false},
    {adapter::pc3270, "pc3270", false, true},
}};

const adapterinfo& info(adapter a) {
    for (const adapterinfo& i : adapters) {
        if (i.kind == a) return i;
    }
    return adapters[0];
}

const adapterinfo* findadapter(const char* name) {
    if (name == nullptr) return nullptr;
    for (const adapterinfo& i : adapters) {
        if (std::strcmp(i.name, name) == 0) return &i;
    }
    return nullptr;
}

// number, graphics, width, height, colours, pages, segment, EGA 64 KB variant.
// Text modes count width and height in cells. Modes 0 and 2 are the black-and-white forms of
// 1 and 3 (no colour burst: grey on a composite monitor).
const std::array<videomodeinfo, 13> videomodes = {{
    {0x00, false, 40, 25, 16, 8, 0xB800, false},
    {0x01, false, 40, 25, 16, 8, 0xB800, false},
    {0x02, false, 80, 25, 16, 4, 0xB800, false},
    {0x03, false, 80, 25, 16, 4, 0xB800, false},
    {0x07, false, 80, 25, 2, 1, 0xB000, false},
    {0x06, true, 640, 200, 2, 1, 0xB800, false},          // CGA high resolution
    {0x0F, true, 640, 350, 2, 2, 0xA000, false},          // monochrome EGA
    {0x10, true, 640, 350, 16, 2, 0xA000, false},         // EGA
    {0x10, true, 640, 350, 4, 1, 0xA000, true},           // EGA with 64 KB
    {0x11, true, 640, 480, 2, 1, 0xA000, false},          // MCGA
    {0x12, true, 640, 480, 16, 2, 0xA000, false},         // VGA: two pages, none shown half drawn
    {herculesmode, true, 720, 348, 2, 2, 0xB000, false},  // Hercules graphics
    {pc3270mode, true, 720, 350, 2, 1, 0xA000, false},    // 3270 PC graphics
}};

const videomodeinfo* findmode(std::uint8_t number) {
    const bool small = machine().fitted == adapter::ega64;
    const videomodeinfo* found = nullptr;
    for (const videomodeinfo& m : videomodes) {
        if (m.number != number) continue;
        if (m.ega64 == small) return &m;
        if (found == nullptr) found = &m;
    }
    return found;
}

machinestate& machine() {
    static machinestate state;
    return state;
}

machinehooks& hooks() {
    static machinehooks h;
    return h;
}

namespace {
frontend* attached = nullptr;
}

void attachfrontend(frontend* display) { attached = display; }
frontend* attachedfrontend() { return attached; }

void refreshfrontend() {
    if (attached != nullptr) attached->refresh();
}

std::uint16_t textsegment() { return machine().videomode == 7 ? 0xB000 : 0xB800; }

void resetmachine(adapter a) {
    // Screen memory is zeros until the first reset: clearing it then would only fault in every
    // page of it before the first thing is shown.
    static bool first = true;
    machinestate& m = machine();
    attachfrontend(nullptr);
    forgetobservers();
    forgetpacing();
    m.onview.clear();
    hooks() = {};
    m.fitted = a;
    m.startmode = info(a).colortext ? 3 : 7;
    if (!first) m.videomemory.fill(0);
    first = false;
    bios_setvideomode(m.startmode);
    m.cursorstart = info(a).colortext ? 6 : 11;
    m.cursorend = info(a).colortext ? 7 : 12;
    m.consoleattr = 0x07;
    m.statusreads = 0;
    m.atretracestart = false;
    m.interruptsenabled = true;
    m.keybuffer.clear();
    m.pagetext = {};
}

std::uint8_t* videoaddress(farptr p) {
    const std::uint32_t at = linear(p);
    if (at < videomemorybase || at >= videomemorybase + videomemorysize) {
        std::fprintf(stderr, "machine: %04X:%04X is not screen memory\n", p.segment, p.offset);
        std::abort();
    }
    return machine().videomemory.data() + (at - videomemorybase);
}

bool invideomemory(farptr p, std::uint32_t count) {
    const std::uint32_t at = linear(p);
    return at >= videomemorybase && count <= videomemorysize &&
           at + count <= videomemorybase + videomemorysize;
}

// Program memory: each buffer lent out gets a 64 KB slot of its own at 1000h, 2000h, ...,
// 9000h, handed out round the ring, so every program address lies below screen memory.
namespace {
constexpr int programslots = 9;
struct programslot {
    const std::uint8_t* buffer = nullptr;
};
std::array<programslot, programslots> slots;
int nextslot = 0;
constexpr std::uint16_t slotsegment(int slot) { return std::uint16_t(0x1000 * (slot + 1)); }
}  // namespace

farptr programaddress(const void* buffer) {
    const auto* b = static_cast<const std::uint8_t*>(buffer);
    for (int s = 0; s < programslots; ++s) {
        if (slots[s].buffer == b) return mkfp(slotsegment(s), 0);
    }
    const int s = nextslot;
    nextslot = (nextslot + 1) % programslots;
    slots[s].buffer = b;
    return mkfp(slotsegment(s), 0);
}

std::uint8_t* resolve(farptr p) {
    const std::uint32_t at = linear(p);
    if (at >= videomemorybase) return invideomemory(p, 1) ? videoaddress(p) : nullptr;
    const std::uint32_t slot = at / 0x10000;
    if (slot < 1 || slot > programslots || slots[slot - 1].buffer == nullptr) return nullptr;
    // Program buffers are the system's own writable arrays, lent out as const for reading.
    return const_cast<std::uint8_t*>(slots[slot - 1].buffer) + (at - slot * 0x10000);
}

static std::uint8_t* mapped(farptr p) {
    std::uint8_t* host = resolve(p);
    if (host == nullptr) {
        std::fprintf(stderr, "machine: nothing at %04X:%04X\n", p.segment, p.offset);
        std::abort();
    }
    return host;
}

std::uint8_t memread(farptr p) { return *mapped(p); }

void memwrite(farptr p, std::uint8_t value) {
    *mapped(p) = value;
    machinestate& m = machine();
    const std::uint32_t at = linear(p);
    if (at < videomemorybase) return;
    marktextdirty(at, 1);
    if (hooks().writelog != nullptr) {
        hooks().writelog->push_back(
            {at, value, !m.interruptsenabled, m.atretracestart, hooks().interruptenables});
    }
}

void marktextdirty(std::uint32_t linearaddress, std::uint32_t count) {
    const std::uint32_t page = std::uint32_t(textsegment()) * 16;
    const std::uint32_t size = textcols * textrows * 2;
    if (count == 0 || linearaddress >= page + size || linearaddress + count <= page) return;
    const std::uint32_t first = linearaddress < page ? 0 : linearaddress - page;
    const std::uint32_t last = std::min(linearaddress + count - page, size) - 1;
    for (std::uint32_t row = first / 160; row <= last / 160; ++row)
        machine().textrowdirty[row] = true;
}

// 3DAh: the beam is drawing for three reads, then in retrace for one. A wait for either state
// therefore ends within four reads, and the first read of each retrace is its start.
constexpr std::uint32_t beamcycle = 4;

std::uint8_t inportb(std::uint16_t port) {
    if (port != 0x3DA) return 0xFF;
    machinestate& m = machine();
    const std::uint32_t phase = m.statusreads++ % beamcycle;
    const bool retrace = phase == beamcycle - 1;
    m.atretracestart = retrace;
    return retrace ? 0x09 : 0x00;
}

void disableinterrupts() { machine().interruptsenabled = false; }

void enableinterrupts() {
    machine().interruptsenabled = true;
    ++hooks().interruptenables;
}

}  // namespace pc

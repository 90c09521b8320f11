// Registration of the driver and font images linked into the program.
#include "platform/graphics/image.h"

#include <array>

#include "platform/graphics/driver.h"
#include "platform/graphics/graphics.h"
#include "platform/graphics/imageformat.h"

namespace pc {
namespace {

// Both registries are indexed by the number itself, so a bound must cover the largest number let
// in; the largest in the driver table is 10.
constexpr int maxdrivernumber = 10;
constexpr int maxfontnumber = 10;

// Holds the caller's pointers, not copies: a registered image must stay in memory while it can be
// looked up.
std::array<const unsigned char*, maxdrivernumber + 1> drivers{};
std::array<strokefont, maxfontnumber + 1> fonts{};

bool knowndriver(int number) { return finddriver(number) != nullptr; }

// A font's glyph table and vertices lie inside its payload, and every vertex is drawable.
bool readfont(const unsigned char* image, strokefont* font) {
    const unsigned char* payload = image + image::headersize;
    std::uint32_t length = image::get32(image + 8);
    if (length < image::fontheadersize) return false;
    int count = payload[1];
    // Two glyphs give 4 + 2 * 6 = 16, the payload offset where the vertices start.
    std::size_t table =
        image::fontheadersize + static_cast<std::size_t>(count) * image::glyphentrysize;
    if (count == 0 || table > length) return false;
    // Counted in x, y pairs, as the glyph entries count; an odd last byte is dropped.
    std::size_t vertexcount = (length - table) / 2;
    for (int g = 0; g < count; ++g) {
        const unsigned char* entry = payload + image::fontheadersize + g * image::glyphentrysize;
        std::size_t first = image::get16(entry), n = image::get16(entry + 2);
        // The sum is taken in size_t, so two 16-bit values cannot wrap round and pass.
        if (first + n > vertexcount) return false;
    }
    // Filled in only once every glyph has passed, so a refused image leaves the font untouched.
    font->first = payload[0];
    font->count = count;
    font->captop = static_cast<signed char>(payload[2]);
    font->baseline = static_cast<signed char>(payload[3]);
    font->glyphs = payload + image::fontheadersize;
    font->vertices = reinterpret_cast<const signed char*>(payload + table);
    return true;
}

}  // namespace

bool driverimageok(const unsigned char* p, std::size_t available) {
    if (!image::headerok(p, available, image::kinddriver)) return false;
    std::uint32_t length = image::get32(p + 8);
    // Makes sure the count byte exists before it is read.
    if (length < image::drivernamesize + 1) return false;
    const unsigned char* served = p + image::headersize + image::drivernamesize;
    // The length must match the list exactly: three numbers served need 8 + 1 + 3 = 12 bytes.
    if (length != image::drivernamesize + 1 + served[0] || served[0] == 0) return false;
    for (int i = 1; i <= served[0]; ++i)
        if (!knowndriver(served[i])) return false;
    return knowndriver(p[5]);
}

bool driverserves(const unsigned char* p, int driver) {
    const unsigned char* served = p + image::headersize + image::drivernamesize;
    for (int i = 1; i <= served[0]; ++i)
        if (served[i] == driver) return true;
    return false;
}

int registerbgidriver(const void* p) {
    auto* img = static_cast<const unsigned char*>(p);
    if (!driverimageok(img, 0)) return grinvaliddriver;
    const unsigned char* served = img + image::headersize + image::drivernamesize;
    // The numbers index without a test here because driverimageok admitted only those in the
    // driver table. A later image replaces an earlier one for the numbers they share.
    for (int i = 1; i <= served[0]; ++i) drivers[served[i]] = img;
    return img[5];
}

const unsigned char* registereddriver(int driver) {
    if (driver < 0 || driver > maxdrivernumber) return nullptr;
    return drivers[driver];
}

int registerbgifont(const void* p) {
    auto* img = static_cast<const unsigned char*>(p);
    if (!image::headerok(img, 0, image::kindfont)) return grinvalidfont;
    int number = img[5];
    strokefont font;
    // The range is tested before the number indexes fonts; slot 0 is never filled.
    if (number < 1 || number > maxfontnumber || !readfont(img, &font)) return grinvalidfont;
    fonts[number] = font;
    return number;
}

const strokefont* registeredfont(int font) {
    // Null glyphs mark a slot where nothing has been registered.
    if (font < 1 || font > maxfontnumber || fonts[font].glyphs == nullptr) return nullptr;
    return &fonts[font];
}

}  // namespace pc

namespace pc {
void forgetregistrations() {
    drivers = {};
    fonts = {};
}
}  // namespace pc

/*
 * Drives the program under test without a display or a typist and turns what it leaves behind into
 * text that a test can compare. Scripts of key names become keystrokes, either queued at once by
 * pushkeys or handed out by scriptfront, one at each wait. Screens are read straight from the
 * machine's video memory, so startmachine has to run before anything is dumped. Files are read and
 * written as whole byte vectors, with hex text as their readable form.
 */
#include "wordedit/tests/testkit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/machine/console.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/keytable.h"
#include "platform/machine/machine.h"
#include "textscreen/attrmap.h"
#include "textscreen/videosetup.h"

namespace testkit {

namespace {
constexpr std::uint32_t textpage = 0xB8000 - pc::videomemorybase;
}

void startmachine(std::uint8_t consoleattr) {
    pc::resetmachine(pc::adapter::vga);
    // Set after the reset and before console_start, which takes its attribute from this cell; the
    // attribute is the second byte of a cell.
    pc::machine().videomemory[textpage + 1] = consoleattr;  // the cell under the cursor
    pc::console_start();
    videosetup();
    setattrmap(0);
}

// An unknown name fails the test but is only left out, so the keys after it are still returned.
// Repeated blanks give empty names, which are skipped.
std::vector<pc::keystroke> keys(std::string_view script) {
    std::vector<pc::keystroke> result;
    std::size_t at = 0;
    while (at < script.size()) {
        std::size_t end = script.find(' ', at);
        if (end == std::string_view::npos) end = script.size();
        if (end > at) {
            std::string_view name = script.substr(at, end - at);
            auto key = pc::keybyname(name);
            if (!key)
                ADD_FAILURE() << "no key named " << name;
            else
                result.push_back(*key);
        }
        at = end + 1;
    }
    return result;
}

void pushkeys(std::string_view script) {
    for (const pc::keystroke& k : keys(script)) pc::pushkey(k);
}

bytes hexbytes(std::string_view text) {
    bytes result;
    std::string token;
    // The value is hexadecimal but the count decimal: "20*13" gives thirteen bytes of 20h. Without
    // a star, the whole token is the value.
    auto flush = [&] {
        if (token.empty()) return;
        std::size_t star = token.find('*');
        unsigned value = std::stoul(token.substr(0, star), nullptr, 16);
        unsigned count = star == std::string::npos ? 1 : std::stoul(token.substr(star + 1));
        result.insert(result.end(), count, static_cast<std::uint8_t>(value));
        token.clear();
    };
    for (char c : text) {
        if (c == ' ' || c == '|')
            flush();
        else
            token += c;
    }
    // The last token has no separator after it to flush it.
    flush();
    return result;
}

std::string hextext(const bytes& data) {
    std::string text;
    char cell[4];
    for (std::size_t i = 0; i < data.size(); ++i) {
        std::snprintf(cell, sizeof cell, "%02X", data[i]);
        text += cell;
        // A word record is 17 + 3 + 3 = 23 bytes, so in a word list each bar closes one record.
        // hexbytes takes the bar as a separator and can read this text back.
        text += (i + 1) % 23 == 0 ? " | " : " ";
    }
    return text;
}

// Different descriptions can give one name, "a-b" and "a b" both becoming "a_b", while GoogleTest
// needs the names within a suite to be distinct.
std::string testname(const char* description) {
    std::string name;
    for (const char* p = description; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

std::string screendump() {
    const auto& memory = pc::machine().videomemory;
    const std::uint8_t plain = pc::console_attribute();
    std::string dump;
    char head[24];
    for (int row = 0; row < pc::textrows; ++row) {
        int col = 0;
        while (col < pc::textcols) {
            // A cell is two bytes and a row 160, so row 13, column 10 lies 13 * 160 + 20 = 2100
            // bytes into the page.
            auto ch = [&](int c) { return memory[textpage + row * 160 + c * 2]; };
            auto at = [&](int c) { return memory[textpage + row * 160 + c * 2 + 1]; };
            // Blanks in another attribute are kept, so that a coloured but empty field still
            // shows.
            if (ch(col) == ' ' && at(col) == plain) {
                ++col;
                continue;
            }
            int start = col;
            std::uint8_t attribute = at(col);
            std::string text;
            // In the console attribute a blank ends the stretch, so plain text comes out one word
            // to a line; in other attributes blanks stay inside it.
            while (col < pc::textcols && at(col) == attribute &&
                   !(ch(col) == ' ' && attribute == plain)) {
                text += static_cast<char>(ch(col));
                ++col;
            }
            std::snprintf(head, sizeof head, "r%02d c%02d %02X |", row, start, attribute);
            dump += head + text + "|\n";
        }
    }
    return dump;
}

scratchdir::scratchdir() {
    previous = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "wordedit.XXXXXX").string();
    // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
    std::filesystem::current_path(dir);
}

scratchdir::~scratchdir() {
    // Leaves the directory before it is removed, so that the process is not left in one that no
    // longer exists.
    std::filesystem::current_path(previous);
    std::error_code ignored;
    // A test may have made the directory read-only, and its entries could not then be deleted. The
    // error code keeps a failure here from throwing out of the destructor.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(dir, ignored);
}

std::vector<std::string> scratchdir::names() const {
    std::vector<std::string> result;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        result.push_back(entry.path().filename().string());
    std::sort(result.begin(), result.end());
    return result;
}

// A file that cannot be opened reads as empty, the same as one of no length.
bytes readbytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writebytes(const std::filesystem::path& file, const bytes& data) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
}

scriptfront::scriptfront(std::string_view keyscript) : script(keys(keyscript)) {
    pc::attachfrontend(this);
}

scriptfront::~scriptfront() {
    // A front-end attached since then is left in place.
    if (pc::attachedfrontend() == this) pc::attachfrontend(nullptr);
}

void scriptfront::waitkeys() {
    // Taken before the screen is added, so wait n goes with screens[n], which atwait can already
    // read.
    int wait = static_cast<int>(screens.size());
    screens.push_back(screendump());
    if (atwait) atwait(wait);
    if (next == script.size()) {
        // Every screen here gives way to ESC; a test that runs out of keys has failed already.
        ADD_FAILURE() << "the program waited for a key after the script was used up";
        pc::pushkey(pc::characterkey(27));
        return;
    }
    pc::pushkey(script[next++]);
}

}  // namespace testkit

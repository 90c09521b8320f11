// What the editor's and the command keys screen's tests share: a machine in a known state, a
// scratch directory holding "WORD.DAT", keys typed by name, screens and files as readable text.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine/frontend.h"
#include "platform/machine/machine.h"

namespace testkit {

using bytes = std::vector<std::uint8_t>;

// A VGA in colour text mode with the kit set up as the program does it; the console
// attribute is taken from a cell holding consoleattr (blink bit and all).
void startmachine(std::uint8_t consoleattr = 0x07);

// Keys by the names the headless display takes ("H i Enter 8 Esc", "F10", "S-F10").
std::vector<pc::keystroke> keys(std::string_view script);
void pushkeys(std::string_view script);

// Hex text with repeats, for expected file contents: "48 69 00 20*13 00 1A".
bytes hexbytes(std::string_view text);
std::string hextext(const bytes& data);

// A case's description as a test name: "ESC in a field" -> "ESC_in_a_field".
std::string testname(const char* description);

// The text screen, one line per stretch of cells in one attribute that is not plain blank in
// the console attribute: "r13 c10 0E |Enter string ...|".
std::string screendump();

// A fresh directory, made current for the test's lifetime, and removed afterwards.
class scratchdir {
public:
    scratchdir();
    ~scratchdir();
    scratchdir(const scratchdir&) = delete;
    scratchdir& operator=(const scratchdir&) = delete;
    const std::filesystem::path& path() const { return dir; }
    std::vector<std::string> names() const;  // sorted
private:
    std::filesystem::path dir;
    std::filesystem::path previous;
};

bytes readbytes(const std::filesystem::path& file);
void writebytes(const std::filesystem::path& file, const bytes& data);

// A front-end that types one key of its script each time the program waits for one, and
// first lets the test look at the machine (the screen as it stands at that wait).
class scriptfront : public pc::frontend {
public:
    explicit scriptfront(std::string_view script);
    ~scriptfront() override;
    bool start() override { return true; }
    void stop() override {}
    bool paced() const override { return false; }
    void refresh() override {}
    void pollkeys() override {}
    void waitkeys() override;

    std::function<void(int wait)> atwait;  // called before the key of wait n (0-based) is typed
    std::vector<std::string> screens;      // screendump() at every wait
    bool usedup() const { return next == script.size(); }

private:
    std::vector<pc::keystroke> script;
    std::size_t next = 0;
};

}  // namespace testkit

// Recording of what the machine shows: every shown screen is handed to the recording target
// chosen from machine().recordto: a name ending in .gif is one animated GIF, any other a
// directory of numbered PNG files. New targets (another format, the text screens) derive from
// recordtarget and are chosen in recorder().
#pragma once
#include <cstdint>

#include "platform/graphicspalette.h"

namespace pc {

// One shown screen as indexed pixels. Pre: every pixel is below colors.
struct screenimage {
    const std::uint8_t* pixels;  // row after row, width bytes each
    int width;
    int height;
    const rgb* palette;
    int colors;
    bool keywait = false;  // the screen the program waits at for a key
};

class recordtarget {
public:
    virtual ~recordtarget() = default;
    // Keep one shown screen, the next in order. False when it could not be kept.
    virtual bool write(const screenimage& image) = 0;
};

// The target for machine().recordto as it is now, made when first asked for; null when the
// machine is not recording.
recordtarget* recorder();

// Whether a recording can be made where setting (a WORDSHOW_RECORD value) says: a directory
// that exists or can be made and takes new files, or a .gif file that can be written. 0, or
// the errno that tells why not. Checked at power-on, so a run that cannot record ends before
// it shows anything; a .gif that did not exist is not left behind by the check.
int recordingproblem(const char* setting);

// Hand the machine's visual graphics page to the recorder, if it records.
void recordshownpage();

// Hand the screen the program waits at for a key to the recorder, if it records: the text
// screen in text modes (where the window display's font is built in), else the visual page.
void recordwaitingscreen();

}  // namespace pc

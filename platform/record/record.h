// Recording of what the machine shows: every shown screen is handed to the recording target
// chosen from the setting WORDSHOW_RECORD: a name ending in .gif is one animated GIF, any other
// a directory of numbered PNG files. New targets (another format, the text screens) derive
// from recordtarget, are made in the recording module (formats.h) and chosen in recorder().
#pragma once
#include <cstdint>

#include "platform/graphics/palette.h"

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

// From now on record into setting (a directory, or a name ending in .gif): the recorder
// observes the machine's shown pages and key waits. Null or empty ends the recording (the
// observers stay until resetmachine, and then find nothing to record).
void startrecording(const char* setting);

// The setting recorded into; null when the machine is not recording.
const char* recordingsetting();

// The target for the recording setting, made when first asked for; null when the machine is
// not recording.
recordtarget* recorder();

// Whether a recording can be made where setting (a WORDSHOW_RECORD value) says: a directory
// that exists or can be made and takes new files, or a .gif file that can be written, and the
// recording module loads. Null, or the reason why not in one line. Checked at power-on, so a
// run that cannot record ends before it shows anything; a .gif that did not exist is not left
// behind by the check.
const char* recordingproblem(const char* setting);

// Hand the machine's visual graphics page to the recorder, if it records.
void recordshownpage();

// Hand the screen the program waits at for a key to the recorder, if it records: the text
// screen in text modes (where the window display's font is built in), else the visual page.
void recordwaitingscreen();

}  // namespace pc

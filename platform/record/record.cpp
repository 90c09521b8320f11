// Recording shown screens as numbered indexed PNG files (000001.png on) in a directory, or
// as an animated GIF, with the text screens the program waits at. The formats are made by the
// recording module, loaded when a recording is first checked or made.
#include "platform/record/record.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/dos/programmodule.h"
#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/record/formats.h"
#ifdef WORDSHOW_PCFONT
#include "platform/record/textpicture.h"
#endif

namespace pc {
namespace {

std::unique_ptr<recordtarget> target;
std::string targetsetting;
std::string recordingto;

char whynoformats[PATH_MAX + 128] = "";

// WORDSHOW_RECORDMODULE is relative to the program's own folder, in the build tree as installed.
const recordformats* formats() {
    static const recordformats* loaded = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto find = reinterpret_cast<const recordformats* (*)()>(programmoduleentry(
            WORDSHOW_RECORDMODULE, recordformatsname, whynoformats, sizeof whynoformats));
        loaded = find ? find() : nullptr;
    }
    return loaded;
}

bool endswithgif(const std::string& name) {
    if (name.size() < 4) return false;
    std::string tail = name.substr(name.size() - 4);
    for (char& c : tail) c = char(c | 0x20);
    return tail == ".gif";
}

bool visualpage(screenimage& image) {
    machinestate& m = machine();
    int page = m.visualpage;
    std::size_t need = static_cast<std::size_t>(m.geometry.width) * m.geometry.height;
    if (page < 0 || page >= static_cast<int>(m.pages.size()) || need == 0 ||
        m.pages[page].size() < need)
        return false;
    int colors = m.geometry.colors <= 2 ? 2 : 16;
    image = {m.pages[page].data(), m.geometry.width, m.geometry.height, graphicspalette(colors),
             colors};
    return true;
}

int settingproblem(const char* setting) {
    if (endswithgif(setting)) {
        int fd = ::open(setting, O_WRONLY | O_CREAT | O_EXCL | O_NONBLOCK | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            ::unlink(setting);
            return 0;
        }
        if (errno != EEXIST) return errno;
        fd = ::open(setting, O_WRONLY | O_NONBLOCK | O_CLOEXEC);  // written over once recording
        if (fd < 0) return errno;
        ::close(fd);
        return 0;
    }
    if (::mkdir(setting, 0777) != 0 && errno != EEXIST) return errno;
    struct stat info {};
    if (::stat(setting, &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    if (::access(setting, W_OK | X_OK) != 0) return errno;
    return 0;
}

}  // namespace

void startrecording(const char* setting) {
    recordingto = setting != nullptr ? setting : "";
    if (recordingto.empty()) {
        target.reset();
        targetsetting.clear();
        return;
    }
    observe(moment::pageshown, recordshownpage);
    observe(moment::keywait, recordwaitingscreen);
}

const char* recordingsetting() { return recordingto.empty() ? nullptr : recordingto.c_str(); }

const char* recordingproblem(const char* setting) {
    // The module first: a run that cannot record anyway makes no directory.
    if (formats() == nullptr) {
        static char why[sizeof whynoformats + 64];
        std::snprintf(why, sizeof why, "the recording module cannot be loaded: %s", whynoformats);
        return why;
    }
    if (int problem = settingproblem(setting)) return std::strerror(problem);
    return nullptr;
}

recordtarget* recorder() {
    const std::string& setting = recordingto;
    if (setting.empty()) {
        target.reset();
        targetsetting.clear();
        return nullptr;
    }
    if (!target || targetsetting != setting) {
        targetsetting = setting;
        const recordformats* made = formats();
        if (made == nullptr)
            target.reset();  // told at power-on; a run that records without it keeps nothing
        else if (endswithgif(targetsetting))
            target.reset(made->gif(targetsetting.c_str()));
        else
            target.reset(made->pngpages(targetsetting.c_str()));
    }
    return target.get();
}

void recordshownpage() {
    recordtarget* r = recorder();
    screenimage image{};
    if (r == nullptr || !machine().graphics || !visualpage(image)) return;
    r->write(image);
}

void recordwaitingscreen() {
    recordtarget* r = recorder();
    if (r == nullptr) return;
    screenimage image{};
    if (machine().graphics) {
        if (!visualpage(image)) return;
    } else {
#ifdef WORDSHOW_PCFONT
        static textpicture picture;
        image = drawtextscreen(picture);
#else
        return;  // no font to draw text with in this build
#endif
    }
    image.keywait = true;
    r->write(image);
}

}  // namespace pc

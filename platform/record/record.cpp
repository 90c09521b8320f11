// Recording shown screens as numbered indexed PNG files (000001.png on) in a directory, or
// as an animated GIF (recordgif), with the text screens the program waits at.
#include "platform/record/record.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/machine/machine.h"
#include "platform/machine/observers.h"
#include "platform/record/gif.h"
#ifdef WORDSHOW_PCFONT
#include "platform/record/textpicture.h"
#endif

namespace pc {
namespace {

bool writepng(const char* path, const screenimage& image) {
    FILE* out = std::fopen(path, "wb");
    if (out == nullptr) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (info == nullptr || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(out);
        return false;
    }
    png_init_io(png, out);
    png_set_compression_level(png, 1);  // a shown page every few milliseconds: favour speed
    png_set_IHDR(png, info, image.width, image.height, 8, PNG_COLOR_TYPE_PALETTE,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_color palette[256];
    for (int i = 0; i < image.colors; ++i)
        palette[i] = {image.palette[i].r, image.palette[i].g, image.palette[i].b};
    png_set_PLTE(png, info, palette, image.colors);
    png_write_info(png, info);
    for (int y = 0; y < image.height; ++y)
        png_write_row(png, image.pixels + static_cast<std::size_t>(y) * image.width);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return std::fclose(out) == 0;
}

class pngdirectory : public recordtarget {
public:
    explicit pngdirectory(std::string dir) : dir_(std::move(dir)) {
        ::mkdir(dir_.c_str(), 0777);  // an existing directory is fine
    }
    bool write(const screenimage& image) override {
        char name[24];
        std::snprintf(name, sizeof name, "/%06d.png", ++count_);
        std::string path = dir_ + name;
        if (writepng(path.c_str(), image)) return true;
        if (!complained_) {
            std::fprintf(stderr, "recording: cannot write %s: %s\n", path.c_str(),
                         std::strerror(errno));
            complained_ = true;
        }
        return false;
    }

private:
    std::string dir_;
    int count_ = 0;
    bool complained_ = false;
};

std::unique_ptr<recordtarget> target;
std::string targetsetting;
std::string recordingto;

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
    image = {m.pages[page].data(), m.geometry.width, m.geometry.height, graphicspalette(colors), colors};
    return true;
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

int recordingproblem(const char* setting) {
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

recordtarget* recorder() {
    const std::string& setting = recordingto;
    if (setting.empty()) {
        target.reset();
        targetsetting.clear();
        return nullptr;
    }
    if (!target || targetsetting != setting) {
        targetsetting = setting;
        if (endswithgif(targetsetting))
            target = makegifrecording(targetsetting);
        else
            target = std::make_unique<pngdirectory>(targetsetting);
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

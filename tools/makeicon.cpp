// Build-time tool: the program's icon, taken from the show's own picture. Given the pages the
// show recorded while it grew one word, it takes the last (the word grown, over its trail),
// cuts the word out on a square, leaves the black screen around it transparent and writes it at
// each size a desktop's icon theme asks for.
//   makeicon <recorded pages folder> <share folder> <size>...
// writes <share folder>/icons/hicolor/<n>x<n>/apps/wordshow.png for each size n.
#include <dirent.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double margin = 1.0 / 16;  // of the square, on every side of the word

[[noreturn]] void fail(const std::string& why) {
    std::fprintf(stderr, "makeicon: %s\n", why.c_str());
    std::exit(1);
}

// The pages are numbered in the order shown: the last name is the last page.
std::string lastpage(const std::string& folder) {
    DIR* d = opendir(folder.c_str());
    if (!d) fail("cannot read " + folder);
    std::string last;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0 && name > last)
            last = name;
    }
    closedir(d);
    if (last.empty()) fail("no recorded page in " + folder);
    return folder + "/" + last;
}

struct picture {
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgba;  // row after row
    std::uint8_t* at(int x, int y) { return &rgba[(std::size_t(y) * w + x) * 4]; }
};

picture readpng(const std::string& path) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) fail("cannot read " + path);
    image.format = PNG_FORMAT_RGBA;
    picture p;
    p.w = int(image.width);
    p.h = int(image.height);
    p.rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, p.rgba.data(), 0, nullptr))
        fail("cannot read " + path + ": " + image.message);
    return p;
}

void writepng(const std::string& path, picture& p) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(p.w);
    image.height = png_uint_32(p.h);
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path.c_str(), 0, p.rgba.data(), 0, nullptr))
        fail("cannot write " + path + ": " + image.message);
}

void makefolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1))
        ::mkdir(path.substr(0, slash).c_str(), 0777);
    ::mkdir(path.c_str(), 0777);
}

// The square of the page around what is not black, with a margin; its corner and side.
void square(picture& page, double& x0, double& y0, double& side) {
    int left = page.w, right = -1, top = page.h, bottom = -1;
    for (int y = 0; y < page.h; ++y)
        for (int x = 0; x < page.w; ++x) {
            const std::uint8_t* c = page.at(x, y);
            if (c[0] | c[1] | c[2]) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    if (right < 0) fail("the recorded page is black");
    double w = right - left + 1, h = bottom - top + 1;
    side = std::max(w, h) / (1 - 2 * margin);
    x0 = left + w / 2 - side / 2;
    y0 = top + h / 2 - side / 2;
}

// How much of each source pixel along one axis falls in each of n target pixels: the source
// stretch [from, from + length) cut into n equal parts.
struct share {
    int pixel;
    double weight;
};
std::vector<std::vector<share>> shares(double from, double length, int n, int limit) {
    std::vector<std::vector<share>> out(n);
    for (int i = 0; i < n; ++i) {
        double a = from + length * i / n, b = from + length * (i + 1) / n;
        for (int s = int(std::floor(a)); s < b; ++s) {
            double w = std::min<double>(b, s + 1) - std::max<double>(a, s);
            if (w > 0) out[i].push_back({s, s >= 0 && s < limit ? w : 0});
        }
    }
    return out;
}

// Each target pixel the average of the source it covers; black counts as transparent, so the
// word's colours are averaged over the word alone and its edges fade out.
picture scaled(picture& page, double x0, double y0, double side, int n) {
    auto across = shares(x0, side, n, page.w), down = shares(y0, side, n, page.h);
    picture icon;
    icon.w = icon.h = n;
    icon.rgba.assign(std::size_t(n) * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            double sum[3] = {0, 0, 0}, covered = 0;
            for (const share& v : down[y])
                for (const share& h : across[x]) {
                    double w = v.weight * h.weight;
                    if (w <= 0) continue;
                    const std::uint8_t* c = page.at(h.pixel, v.pixel);
                    if (!(c[0] | c[1] | c[2])) continue;
                    for (int k = 0; k < 3; ++k) sum[k] += c[k] * w;
                    covered += w;
                }
            if (covered <= 0) continue;
            std::uint8_t* out = icon.at(x, y);
            for (int k = 0; k < 3; ++k) out[k] = std::uint8_t(std::lround(sum[k] / covered));
            const double area = (side / n) * (side / n);  // of one target pixel, in the page's
            out[3] = std::uint8_t(std::lround(255 * std::min(1.0, covered / area)));
        }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) fail("usage: makeicon <recorded pages folder> <share folder> <size>...");
    picture page = readpng(lastpage(argv[1]));
    double x0 = 0, y0 = 0, side = 0;
    square(page, x0, y0, side);
    for (int i = 3; i < argc; ++i) {
        int n = std::atoi(argv[i]);
        if (n <= 0 || n > 1024) fail(std::string("not a size: ") + argv[i]);
        std::string folder = std::string(argv[2]) + "/icons/hicolor/" + std::to_string(n) + "x" +
                             std::to_string(n) + "/apps";
        makefolders(folder);
        picture icon = scaled(page, x0, y0, side, n);
        writepng(folder + "/wordshow.png", icon);
    }
    return 0;
}

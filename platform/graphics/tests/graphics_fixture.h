// A machine with a chosen adapter, the program's images registered, and graphics opened;
// pages shown as small ASCII pictures for failure messages.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/graphics/graphics.h"
#include "platform/graphics/image.h"
#include "platform/graphics/state.h"  // the current position, which only the layer itself reads
#include "platform/machine/machine.h"

class graphicstest : public ::testing::Test {
protected:
    void SetUp() override {
        pc::closegraph();
        pc::forgetregistrations();
    }
    void TearDown() override { pc::closegraph(); }

    static void registerall() {
        ASSERT_GE(pc::registerbgidriver(pc::cgadriverimage), 0);
        ASSERT_GE(pc::registerbgidriver(pc::egavgadriverimage), 0);
        ASSERT_GE(pc::registerbgifont(pc::triplexfontimage), 0);
        ASSERT_GE(pc::registerbgifont(pc::sansseriffontimage), 0);
    }

    // Power on with this adapter, register everything, open graphics with detection.
    // Returns graphresult.
    int open(pc::adapter a, const char* path = "") {
        pc::resetmachine(a);
        registerall();
        driver = 0;
        mode = 0;
        pc::initgraph(&driver, &mode, path);
        return pc::graphresult();
    }

    static std::uint8_t pixel(int page, int x, int y) {
        const pc::machinestate& m = pc::machine();
        return m.pages[page][static_cast<std::size_t>(y) * m.geometry.width + x];
    }

    // Rows y0..y1 of columns x0..x1: '.' for colour 0, else the colour as a hex digit.
    static std::string picture(int page, int x0, int y0, int x1, int y1) {
        std::string out = "\n";
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                int c = pixel(page, x, y);
                out += c == 0 ? '.' : "0123456789ABCDEF"[c & 15];
            }
            out += '\n';
        }
        return out;
    }

    struct box {
        int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
        bool empty() const { return right < 0; }
        int width() const { return right - left + 1; }
        int height() const { return bottom - top + 1; }
    };
    // The smallest box around the page's pixels that are not colour 0.
    static box ink(int page) {
        const pc::machinestate& m = pc::machine();
        box b;
        for (int y = 0; y < m.geometry.height; ++y)
            for (int x = 0; x < m.geometry.width; ++x)
                if (pixel(page, x, y) != 0) {
                    b.left = std::min(b.left, x);
                    b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y);
                    b.bottom = std::max(b.bottom, y);
                }
        return b;
    }
    static std::string describe(const box& b) {
        if (b.empty()) return "(no ink)";
        return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" +
               std::to_string(b.right) + "," + std::to_string(b.bottom) + ")";
    }

    std::int16_t driver = 0;
    std::int16_t mode = 0;
};

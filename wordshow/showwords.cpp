#include "wordshow/showwords.h"

#include "platform/graphics/graphics.h"
#include "platform/machine/keyboard.h"
#include "textscreen/readkey.h"
#include "wordfile/wordfile.h"
#include "wordshow/commandkeys.h"

// Sizes are counted in twentieths; a word of L characters grows to about 21 / (L + 1).
constexpr int sizedivisor = 20;
constexpr int stepnumerator = 420;
constexpr int firststep = 2;

std::int16_t wordlength(const char word[wordfieldsize]) {
    std::int16_t length = 0;
    while (length < wordfieldsize && word[length] != 0) ++length;
    return length;
}

std::int16_t steplimit(const char word[wordfieldsize]) {
    return std::int16_t(stepnumerator / (wordlength(word) + 1));
}

// Page 0 is cleared and shown, then page 1 is cleared out of sight.
static void clearpages(const int screenrectangle[8]) {
    pc::setactivepage(0);
    pc::setcolor(0);
    pc::setfillstyle(1, 0);
    pc::fillpoly(4, screenrectangle);
    pc::setvisualpage(0);
    pc::setactivepage(1);
    pc::fillpoly(4, screenrectangle);
}

// Step i on both pages. The first drawing of each page is made at the size recorded by the
// page's previous step (a user size takes effect at the next settextstyle), so it recolours
// that size in the draw colour; the new size s follows in the draw colour and then in the
// foreground colour over the same strokes.
static void drawstep(const char* word, int i, std::int16_t drawcolor, std::int16_t forecolor) {
    for (int p = 0; p <= 1; ++p) {
        int s = i + p;
        pc::setactivepage(p);
        pc::settextstyle(1, 0, 0);
        pc::setusercharsize(s, sizedivisor, s, sizedivisor);
        pc::setcolor(drawcolor);
        pc::outtext(word);
        pc::settextstyle(1, 0, 0);
        pc::setusercharsize(s - 1, sizedivisor, s - 1, sizedivisor);
        pc::outtext(word);
        pc::setcolor(forecolor);
        pc::outtext(word);
        pc::setvisualpage(p);
    }
}

void showwords() {
    if (!wordfileexists()) return;
    wordhandle = openwordfile();
    if (wordhandle < 0) return;

    pc::viewporttype view;
    pc::getviewsettings(&view);
    const int screenrectangle[8] = {
        view.left, view.top, view.right, view.top, view.right, view.bottom, view.left, view.bottom,
    };

    // One byte more than the word field and never read into, so the word is always terminated
    // even when a damaged record has no NUL in its field.
    char word[wordfieldsize + 1] = {};
    char shadow[colorfieldsize] = {};
    char foreground[colorfieldsize] = {};

    for (;;) {
        readwordrecord(word, shadow, foreground);
        std::int16_t shadowcolor = colorfromtext(shadow);
        std::int16_t forecolor = colorfromtext(foreground);

        pc::settextjustify(1, 1);
        pc::moveto(view.right / 2, view.bottom / 3);
        std::int16_t drawcolor = 0;
        clearpages(screenrectangle);
        std::int16_t limit = steplimit(word);

        // Every word grows whole, even one that shows nothing (no text, or black on black);
        // the keyboard is polled once, after it. Pages that look like the one on view are not
        // held on a paced display, so such a word passes at drawing speed.
        for (int i = firststep; i <= limit; i += 2) {
            if (i > firststep) drawcolor = shadowcolor;
            drawstep(word, i, drawcolor, forecolor);
        }

        if (pc::dos_keywaiting()) {
            std::int16_t key = readkey();
            if (key == key_esc) return;
            if (commandkeys() == 1) return;
        }
    }
}

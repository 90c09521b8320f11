// The graphics interface the word show draws through: drivers and stroked fonts linked into
// the program, detection, pages, text, fills. Arguments are 16-bit values as the PC had them.
#pragma once
#include <cstdint>

namespace pc {

// Driver numbers (initgraph) and error codes (graphresult).
enum : int {
    detect = 0,
    cgadriver = 1,
    mcgadriver = 2,
    egadriver = 3,
    ega64driver = 4,
    egamonodriver = 5,
    hercdriver = 7,
    vgadriver = 9,
    pc3270driver = 10,
};
enum : int {
    grok = 0,
    grnoinitgraph = -1,
    grnotdetected = -2,
    grfilenotfound = -3,
    grinvaliddriver = -4,
    grnoloadmem = -5,
    grinvalidmode = -10,
    grerror = -11,
    grinvalidfont = -13,
};

struct viewporttype {
    int left, top, right, bottom;  // right and bottom are the largest x and y
    int clip;
};

struct pointtype {
    int x, y;
};

// Images linked into the program; registration checks them and refuses a damaged one.
extern const unsigned char cgadriverimage[];
extern const unsigned char egavgadriverimage[];
extern const unsigned char triplexfontimage[];
extern const unsigned char sansseriffontimage[];

int registerbgidriver(const void* image);  // driver number, or negative when refused
int registerbgifont(const void* image);    // font number, or negative when refused

void initgraph(std::int16_t* driver, std::int16_t* mode, const char* path);
int graphresult();  // last error code; reading it clears it to grok
const char* grapherrormsg(int code);
void closegraph();
void restorecrtmode();
void setgraphmode(int mode);

void getviewsettings(viewporttype* vp);
int getmaxx();
int getmaxy();
void moveto(int x, int y);
void settextjustify(int horiz, int vert);
void settextstyle(int font, int direction, int charsize);
void setusercharsize(int multx, int divx, int multy, int divy);
void outtext(const char* text);
void setcolor(int color);
void setfillstyle(int pattern, int color);
void fillpoly(int numpoints, const int* polypoints);  // x0, y0, x1, y1, ...
void setactivepage(int page);
void setvisualpage(int page);

}  // namespace pc

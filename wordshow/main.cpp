// wordshow: words of "WORD.DAT" growing in colour, one after another. Arguments are ignored.
#include "platform/graphics.h"
#include "platform/power.h"
#include "wordshow/startgraphics.h"

int main()
{
    pc::poweron();
    const linkedimages images = {
        pc::cgadriverimage, pc::egavgadriverimage, pc::triplexfontimage, pc::sansseriffontimage,
    };
    pc::dosexit(wordshowmain(images));
}

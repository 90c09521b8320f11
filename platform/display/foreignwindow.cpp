#include "platform/display/foreignwindow.h"

#include <limits.h>

#include <cerrno>
#include <cstdio>

#ifdef WORDSHOW_WINDOW
#include "platform/display/window/foreign.h"
#include "platform/dos/programmodule.h"
#endif
#include "platform/dos/programend.h"

namespace pc {

namespace {

char whynot[PATH_MAX + 256] = "";

// What stands for the picture when it cannot be drawn: the machine then has no graphics hardware.
class noforeign final : public frontend {
public:
    bool start() override { return false; }
    void stop() override
    {
        if (whynot[0]) {
            std::fflush(stdout);
            std::fputs(whynot, stderr);
            whynot[0] = 0;
        }
    }
    bool paced() const override { return false; }
    void refresh() override {}
    void pollkeys() override {}
    void waitkeys() override { dosexit(3); }
};

noforeign missing;

}  // namespace

frontend* foreignwindow(unsigned long window)
{
#ifdef WORDSHOW_WINDOW
    char why[PATH_MAX + 128];
    auto find = reinterpret_cast<const foreignentry* (*)()>(
        programmoduleentry(WORDSHOW_WINDOWMODULE, foreignentryname, why, sizeof why));
    if (find)
        return find()->display(window);
    std::snprintf(whynot, sizeof whynot, "%s: no picture in window 0x%lx: the window module cannot be loaded: %s\n",
                  program_invocation_short_name, window, why);
#else
    std::snprintf(whynot, sizeof whynot, "%s: no picture in window 0x%lx: built without the window module\n",
                  program_invocation_short_name, window);
#endif
    return &missing;
}

}  // namespace pc

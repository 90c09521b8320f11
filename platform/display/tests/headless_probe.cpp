// A tiny program on the virtual PC for the headless tests: reports its machine, then reads
// keys. "poll": six rounds of test-then-read; then (and always) blocking reads until the
// front-end ends the program.
#include <cstdio>
#include <cstring>

#include "platform/machine/frontend.h"
#include "platform/machine/keyboard.h"
#include "platform/machine/machine.h"
#include "platform/machine/videobios.h"
#include "platform/power/power.h"
#include "platform/record/record.h"

int main(int argc, char** argv) {
    pc::poweron();
    const pc::machinestate& m = pc::machine();
    const char* recording = pc::recordingsetting();
    std::printf("%s mode %d paced %d record %s\n", pc::info(m.fitted).name, pc::bios_getvideomode(),
                pc::attachedfrontend()->paced(), recording != nullptr ? recording : "-");
    if (argc > 1 && std::strcmp(argv[1], "poll") == 0) {
        for (int i = 0; i < 6; ++i) {
            if (pc::dos_keywaiting()) {
                std::printf("%04X\n", pc::bios_readkey());
            } else {
                std::printf("none\n");
            }
        }
    }
    for (;;) std::printf("%04X\n", pc::bios_readkey());
}

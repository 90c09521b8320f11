// How often the calling thread has gone to sleep so far: its voluntary context switches (a
// timed wait, a blocking read). A wait that must not happen shows as a count that stayed the
// same, however much a loaded machine slows the work around it, where a bound on the time
// taken would mistake a busy machine for a wait.
#pragma once
#include <sys/resource.h>

inline long sleepssofar()
{
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

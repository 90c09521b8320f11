/*
 * Keeps a fixed list of callbacks per moment, which announce runs in the order observe added them.
 */
#include "platform/machine/observers.h"

#include <array>

namespace pc {
namespace {

constexpr int moments = static_cast<int>(moment::count);

struct observerlist {
    std::array<observer, maxobservers> list{};
    int count = 0;
};
std::array<observerlist, moments> watching;

observerlist& of(moment m) { return watching[static_cast<int>(m)]; }

}  // namespace

void observe(moment m, observer o) {
    observerlist& l = of(m);
    // Null is dropped here, so announce can call each entry unchecked.
    if (o == nullptr || l.count == maxobservers) return;
    l.list[l.count++] = o;
}

void announce(moment m) {
    const observerlist& l = of(m);
    for (int i = 0; i < l.count; ++i) l.list[i]();
}

void forgetobservers() {
    // Old pointers stay in the list, but beyond count they are not called.
    for (observerlist& l : watching) l.count = 0;
}

}  // namespace pc

#!/usr/bin/env python3
"""The web page in a headless chromium, served from 127.0.0.1: the first picture after the
page's load (a new browser profile each run: storage opened, demo list fetched), and the
browser's own task time while the show runs, while the command keys screen waits for a key and
while the page is hidden behind another tab. With "phone" after the other arguments, all of it
at a phone's size (390x844 CSS pixels at a device pixel ratio of 3, touch), where the picture
is smoothed to a place no whole multiple of the PC's pixels fits."""
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../platform/display/web/tests"))
import browser as chrome  # noqa: E402


def metric(b, name):
    for m in b.page("Performance.getMetrics")["metrics"]:
        if m["name"] == name:
            return m["value"]
    raise KeyError(name)


def busy(b, seconds):
    """The share of a core the page's tasks took over seconds."""
    start, task = time.monotonic(), metric(b, "TaskDuration")
    time.sleep(seconds)   # the quantity measured: the page's work over this span
    return (metric(b, "TaskDuration") - task) / (time.monotonic() - start)


def main():
    folder, runs, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    phone = sys.argv[4:] == ["phone"]
    chromium = chrome.findchromium()
    server, url = chrome.serve(folder)
    firsts = []
    for run in range(runs):
        b = chrome.phone(chromium) if phone else chrome.browser(chromium)
        try:
            chrome.start(b, url)
            firsts.append(float(b.evaluate("document.body.dataset.firstpicture")))
            if run == runs - 1:
                b.page("Performance.enable", timeDomain="threadTicks")
                showing = busy(b, seconds)
                chrome.commandkeys(b)
                waiting = busy(b, seconds)
                b.key("y")
                b.waitfor("the show again", "document.body.dataset.screen === 'show'")
                b.behind(b.newtab())
                b.waitfor("the page hidden", "document.body.dataset.paused === 'hidden'")
                hidden = busy(b, seconds)
        finally:
            b.close()
    server.shutdown()
    if phone:
        print("at a phone's size:")
    print("first picture after load: median %.0f ms, worst %.0f ms of %d runs (goal 1500 ms)"
          % (statistics.median(firsts), max(firsts), runs))
    print("showing words: %.2f %% of a core" % (100 * showing))
    print("waiting on the command keys screen: %.2f %% of a core (goal 3 %%)" % (100 * waiting))
    print("hidden behind another tab: %.2f %% of a core (%.0f s each)" % (100 * hidden, seconds))


if __name__ == "__main__":
    main()

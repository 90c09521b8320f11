#!/usr/bin/env python3
"""The web page in a headless chromium, served from 127.0.0.1: the first picture after the
page's load (a new browser profile each run: storage opened, demo list fetched), and the
browser's own task time while the command keys screen waits for a key."""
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


def main():
    folder, runs, seconds = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    chromium = chrome.findchromium()
    server, url = chrome.serve(folder)
    firsts = []
    for run in range(runs):
        b = chrome.browser(chromium)
        try:
            b.page("Page.navigate", url=url)
            b.waitfor("the first picture", "document.body.dataset.firstpicture !== undefined")
            firsts.append(float(b.evaluate("document.body.dataset.firstpicture")))
            if run == runs - 1:
                b.page("Performance.enable", timeDomain="threadTicks")
                b.key("x")
                # The command keys screen is the 640x400 text screen.
                b.waitfor("the command keys screen", "document.getElementById('screen').height === 400")
                start, task = time.monotonic(), metric(b, "TaskDuration")
                time.sleep(seconds)   # the quantity measured: the page's work over this span
                busy = metric(b, "TaskDuration") - task
                span = time.monotonic() - start
        finally:
            b.close()
    server.shutdown()
    print("first picture after load: median %.0f ms, worst %.0f ms of %d runs (goal 1500 ms)"
          % (statistics.median(firsts), max(firsts), runs))
    print("waiting on the command keys screen: %.2f %% of a core (%.1f ms of the browser's tasks in %.1f s; goal 3 %%)"
          % (100 * busy / span, 1000 * busy, span))


if __name__ == "__main__":
    main()

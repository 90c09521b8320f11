# otherwindow.py W H: a window of another program, for the show to draw into. Maps a white
# W x H window, prints its id, then takes commands on standard input, answering "done" to
# each: "size W H" resizes it, "destroy" destroys it.
import sys
from Xlib import X, display
d = display.Display()
s = d.screen()
w = s.root.create_window(0, 0, int(sys.argv[1]), int(sys.argv[2]), 0, s.root_depth, X.InputOutput, X.CopyFromParent,
                         background_pixel=s.white_pixel, event_mask=X.StructureNotifyMask)
w.map()
d.sync()
print(hex(w.id), flush=True)
for line in sys.stdin:
    cmd = line.split()
    if cmd[0] == "size":
        w.configure(width=int(cmd[1]), height=int(cmd[2]))
    elif cmd[0] == "destroy":
        w.destroy()
    d.sync()
    print("done", flush=True)

// Plays the window manager's part of iconifying, for a display without one:
// waits for a client's WM_CHANGE_STATE request to become iconic (ICCCM 4.1.4),
// then unmaps that window and marks it WM_STATE Iconic as a window manager
// would, prints its id and exits 0. Exits 1 when no request comes in time.
//
//   skin_iconify_watch <seconds>
// Prints "ready" once it listens, so the caller knows when to click.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
  const int seconds = argc > 1 ? std::atoi(argv[1]) : 10;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 2;
  const Window root = DefaultRootWindow(display);
  const Atom changeState = XInternAtom(display, "WM_CHANGE_STATE", False);
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  // The request is sent to the root with the substructure masks; any client
  // selecting SubstructureNotify there receives it.
  XSelectInput(display, root, SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  const std::time_t end = std::time(nullptr) + seconds;
  while (std::time(nullptr) < end) {
    while (XPending(display)) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type != ClientMessage || event.xclient.message_type != changeState ||
          event.xclient.data.l[0] != IconicState)
        continue;
      const Window w = event.xclient.window;
      const long state[2] = {IconicState, None};
      XChangeProperty(display, w, wmState, wmState, 32, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(state), 2);
      XUnmapWindow(display, w);
      XSync(display, False);
      std::printf("0x%lx\n", static_cast<unsigned long>(w));
      XCloseDisplay(display);
      return 0;
    }
    pollfd fd{ConnectionNumber(display), POLLIN, 0};
    poll(&fd, 1, 200);
  }
  XCloseDisplay(display);
  return 1;
}

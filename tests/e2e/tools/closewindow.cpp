// Clicks a window's close button the way a window manager reports it: sends
// the WM_DELETE_WINDOW message to every top-level window of the given name
// that asks for it. Usage: closewindow NAME. Prints how many were sent to.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {
bool wants_delete(Display* d, Window w, Atom del) {
  Atom* protocols = nullptr;
  int n = 0;
  bool found = false;
  if (XGetWMProtocols(d, w, &protocols, &n)) {
    for (int i = 0; i < n; i++) found = found || protocols[i] == del;
    XFree(protocols);
  }
  return found;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: closewindow NAME\n");
    return 2;
  }
  Display* d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "closewindow: cannot open the display\n");
    return 2;
  }
  Atom protocols = XInternAtom(d, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(d, "WM_DELETE_WINDOW", False);
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  int sent = 0;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
    for (unsigned i = 0; i < n; i++) {
      char* name = nullptr;
      bool named = XFetchName(d, children[i], &name) && name && std::strcmp(name, argv[1]) == 0;
      if (name) XFree(name);
      if (!named || !wants_delete(d, children[i], del)) continue;
      XEvent ev;
      std::memset(&ev, 0, sizeof ev);
      ev.xclient.type = ClientMessage;
      ev.xclient.window = children[i];
      ev.xclient.message_type = protocols;
      ev.xclient.format = 32;
      ev.xclient.data.l[0] = (long)del;
      ev.xclient.data.l[1] = CurrentTime;
      XSendEvent(d, children[i], False, NoEventMask, &ev);
      sent++;
    }
    if (children) XFree(children);
  }
  XSync(d, False);
  XCloseDisplay(d);
  std::printf("%d\n", sent);
  return sent > 0 ? 0 : 1;
}

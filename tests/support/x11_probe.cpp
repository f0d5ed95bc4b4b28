/*
 * Finds a program's window by walking the window tree from the root and matching process id and
 * title, then takes a snapshot of its map state, size and focus. The search needs an open display,
 * so connected() must hold first. X errors are ignored for the whole process, because a window can
 * vanish between two requests.
 */
#include "support/x11_probe.hpp"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <functional>
#include <thread>

#include "support/x11_display.hpp"

namespace velkora::testing {
namespace {

std::optional<long> window_pid(Display* display, Window window) {
  // With True the atom is only looked up: None means that no client has named it yet, so no window
  // can carry a process id.
  const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", True);
  if (pid_atom == None) return std::nullopt;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::optional<long> pid;
  if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && count == 1) {
    // Xlib returns 32-bit properties as an array of long, even where long has 64 bits.
    pid = *reinterpret_cast<long*>(data);
  }
  if (data != nullptr) XFree(data);
  return pid;
}

std::optional<std::string> window_title(Display* display, Window window) {
  char* name = nullptr;
  if (XFetchName(display, window, &name) == 0 || name == nullptr) return std::nullopt;
  std::string title(name);
  XFree(name);
  return title;
}

bool is_ancestor_or_self(Display* display, Window ancestor, Window window) {
  // The input focus can also be None or PointerRoot, which are not windows and have no parents to
  // climb.
  while (window != None && window != PointerRoot) {
    if (window == ancestor) return true;
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (parent == root) return false;
    window = parent;
  }
  return false;
}

}  // namespace

// Windows of other processes come and go while we walk the tree; a vanished window is not an error here.
static int ignore_x_errors(Display*, XErrorEvent*) { return 0; }

void* open_display() {
  // On a busy machine a server that has just reported its display can refuse the first connections for a
  // moment; a display that stays unreachable is the caller's to report.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The first attempt is made whatever the clock says; later ones follow every 50 ms until the ten
  // seconds are over.
  Display* display = nullptr;
  while ((display = XOpenDisplay(nullptr)) == nullptr && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return display;
}

X11Probe::X11Probe() {
  XSetErrorHandler(ignore_x_errors);
  display_ = open_display();
}

X11Probe::~X11Probe() {
  if (display_ != nullptr) XCloseDisplay(as_display(display_));
}

std::optional<WindowInfo> X11Probe::find(const std::string& title, int pid) {
  Display* display = as_display(display_);
  std::optional<WindowInfo> found;
  std::function<void(Window)> visit = [&](Window window) {
    // After a match the remaining branches return at once, so the first window in tree order wins.
    if (found) return;
    if (window_pid(display, window) == pid && window_title(display, window) == title) {
      XWindowAttributes attributes;
      // Zero means that the window went away after it matched; found stays empty and the walk goes
      // on with its siblings.
      if (XGetWindowAttributes(display, window, &attributes) != 0) {
        WindowInfo info;
        info.id = window;
        info.map_state = attributes.map_state == IsViewable     ? MapState::Viewable
                         : attributes.map_state == IsUnviewable ? MapState::Unviewable
                                                                : MapState::Unmapped;
        info.width = attributes.width;
        info.height = attributes.height;
        Window focus = None;
        int revert = 0;
        XGetInputFocus(display, &focus, &revert);
        info.focused = is_ancestor_or_self(display, window, focus);
        found = info;
      }
      return;
    }
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return;
    for (unsigned int i = 0; i < count; ++i) visit(children[i]);
    if (children != nullptr) XFree(children);
  };
  XSync(display, False);
  visit(DefaultRootWindow(display));
  return found;
}

}  // namespace velkora::testing

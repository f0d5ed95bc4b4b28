#pragma once

#include <optional>
#include <string>

namespace velkora::testing {

enum class MapState { Unmapped, Unviewable, Viewable };

struct WindowInfo {
  unsigned long id = 0;
  MapState map_state = MapState::Unmapped;
  int width = 0, height = 0;
  bool focused = false;  // the window or one of its children holds the input focus
};

// The X display of $DISPLAY as an Xlib Display*, waiting briefly for a server that has just started; null
// when it stays unreachable.
void* open_display();

// Looks at the X display from outside, as a user would see the program's windows.
class X11Probe {
 public:
  X11Probe();
  ~X11Probe();
  X11Probe(const X11Probe&) = delete;
  X11Probe& operator=(const X11Probe&) = delete;

  bool connected() const { return display_ != nullptr; }
  // The top-level window of process `pid` whose title is `title`, if it exists.
  std::optional<WindowInfo> find(const std::string& title, int pid);

 private:
  void* display_ = nullptr;
};

}  // namespace velkora::testing

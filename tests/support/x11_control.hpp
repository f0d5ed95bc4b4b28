#pragma once

namespace velkora::testing {

// What a window manager would do to the program's windows, for a display that runs none. Creating one makes
// X errors of the whole process non-fatal.
class X11Control {
 public:
  X11Control();
  ~X11Control();
  X11Control(const X11Control&) = delete;
  X11Control& operator=(const X11Control&) = delete;

  bool connected() const { return display_ != nullptr; }
  // Without a window manager, an unmap from outside is what GTK takes for being minimised.
  void unmap(unsigned long window);
  // The close button: a WM_DELETE_WINDOW request.
  void request_close(unsigned long window);

 private:
  void* display_ = nullptr;
};

}  // namespace velkora::testing

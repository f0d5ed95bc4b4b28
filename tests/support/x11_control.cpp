#include "support/x11_control.hpp"

#include <X11/Xlib.h>

#include "support/x11_display.hpp"
#include "support/x11_probe.hpp"

namespace velkora::testing {

X11Control::X11Control() {
  // Windows come and go while a test looks at them; an error about one that has just gone is no failure
  // (Xlib's default handler would end the test process and leave its children running).
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  display_ = open_display();
}

X11Control::~X11Control() {
  if (display_ != nullptr) XCloseDisplay(as_display(display_));
}

void X11Control::unmap(unsigned long window) {
  XUnmapWindow(as_display(display_), window);
  XSync(as_display(display_), False);
}

void X11Control::request_close(unsigned long window) {
  Display* display = as_display(display_);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace velkora::testing

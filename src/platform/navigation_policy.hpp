#pragma once

#include <string>
#include <string_view>

// Where the pages of a window may go. An application window shows only the program's own pages, so no other
// document ever runs beside the bridge; the provider window shows the outside pages the application sends the
// person to (a checkout) and hands the person back when the provider returns to an application address.
namespace velkora::platform {

enum class NavigationTrigger { Link, Form, Other };

struct NavigationRequest {
  std::string url;
  NavigationTrigger trigger = NavigationTrigger::Other;
  bool by_person = false;  // started by the person's own gesture (a click, a key)
  bool new_window = false;
};

enum class NavigationVerdict {
  Load,
  Refuse,
  // Refused here and handed to the desktop's default program for the link.
  OpenOutside,
  // Refused in the provider window: the application window shows this address instead.
  ReturnToApp,
};

// A navigation of an application window, in its main frame or in one of its frames. Outside web pages that
// are not a person's link may still load, in frames; `app_window_may_show` keeps them out of the main frame.
NavigationVerdict app_window_navigation(const NavigationRequest& request);

// Whether a document may become the main frame of an application window: only the program's own pages.
bool app_window_may_show(std::string_view url);

// Whether a document may load in a frame of an application window: anything but the program's scheme. The
// program never frames its pages, and an outside page in a frame must not put them to work beside the bridge
// (a frame's navigation names no requester that the scheme handler could refuse).
bool app_window_may_frame(std::string_view url);

// A navigation of the provider window.
NavigationVerdict provider_window_navigation(const NavigationRequest& request);

}  // namespace velkora::platform

#include "platform/navigation_policy.hpp"

#include <gtest/gtest.h>

namespace velkora::platform {
namespace {

using T = NavigationTrigger;
using V = NavigationVerdict;

struct Case {
  const char* url;
  T trigger;
  bool by_person;
  bool new_window;
  V app_window;
  V provider_window;
};

TEST(NavigationPolicy, AnApplicationWindowKeepsToItsOwnPagesAndTheProviderWindowHandsThePersonBack) {
  const Case cases[] = {
      // The program's own pages.
      {"app://localhost/plans?checkout=success&session_id=cs_1", T::Other, false, false, V::Load,
       V::ReturnToApp},
      {"app://localhost/library", T::Link, true, false, V::Load, V::ReturnToApp},
      {"APP://LOCALHOST/", T::Other, false, false, V::Load, V::ReturnToApp},
      {"app://localhost:8080/", T::Other, false, false, V::Refuse, V::Refuse},
      {"app://evil.test/", T::Link, true, false, V::OpenOutside, V::OpenOutside},
      // A person's link to the web opens outside; the provider's own pages load in its window.
      {"https://velkora.test/docs", T::Link, true, false, V::OpenOutside, V::Load},
      {"mailto:team@velkora.test", T::Link, true, false, V::OpenOutside, V::OpenOutside},
      // A script's navigation may load, in a frame only (the main frame is kept to the program's pages).
      {"https://checkout.velkora.test/cs_1", T::Other, false, false, V::Load, V::Load},
      {"https://velkora.test/docs", T::Link, false, false, V::Load, V::Load},
      {"about:blank", T::Other, false, false, V::Load, V::Load},
      {"data:text/html,x", T::Other, false, false, V::Load, V::Load},
      // Forms never leave an application window; other schemes load nowhere.
      {"https://velkora.test/form", T::Form, true, false, V::Refuse, V::Load},
      {"file:///etc/passwd", T::Other, false, false, V::Refuse, V::Refuse},
      {"velkora://doc/1", T::Other, false, false, V::Refuse, V::Refuse},
      {"not a url", T::Other, false, false, V::Refuse, V::Refuse},
      // New windows: never opened; a person's goes outside.
      {"https://velkora.test/", T::Link, true, true, V::OpenOutside, V::OpenOutside},
      {"https://velkora.test/", T::Other, false, true, V::Refuse, V::Refuse},
      {"app://localhost/", T::Other, false, true, V::Refuse, V::Refuse},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    const NavigationRequest request{c.url, c.trigger, c.by_person, c.new_window};
    EXPECT_EQ(app_window_navigation(request), c.app_window);
    EXPECT_EQ(provider_window_navigation(request), c.provider_window);
  }
}

TEST(NavigationPolicy, TheMainFrameShowsOnlyTheProgramsOwnPages) {
  EXPECT_TRUE(app_window_may_show("app://localhost/plans/index.html"));
  for (const char* url : {"https://velkora.test/", "http://127.0.0.1/", "about:blank", "data:text/html,x",
                          "app://other/", "file:///"}) {
    EXPECT_FALSE(app_window_may_show(url)) << url;
  }
}

TEST(NavigationPolicy, FramesShowAnythingButTheProgramsOwnPages) {
  for (const char* url : {"app://localhost/", "app://localhost/index.html?from-outside", "APP://other/x"}) {
    EXPECT_FALSE(app_window_may_frame(url)) << url;
  }
  for (const char* url : {"https://www.example.test/embed", "about:blank", "data:text/html,x"}) {
    EXPECT_TRUE(app_window_may_frame(url)) << url;
  }
}

}  // namespace
}  // namespace velkora::platform

/*
 * Decides from the address, the trigger and whether the person acted what becomes of a navigation,
 * without keeping any state. The checks run from the special to the general, so their order is
 * part of the policy: a new window is settled before the address is looked at, and a local address
 * before its scheme.
 */
#include "platform/navigation_policy.hpp"

#include "platform/acl/local_origin.hpp"
#include "url/url.hpp"

namespace velkora::platform {
namespace {

std::string scheme_of(std::string_view url) {
  // An address that does not parse gives an empty scheme, which counts as neither web nor
  // frame-local.
  const auto parsed = url::parse(url);
  return parsed ? parsed->scheme() : std::string();
}

bool is_web(const std::string& scheme) { return scheme == "http" || scheme == "https"; }

// Documents a frame makes of its own, which carry no outside address.
bool is_frame_local(const std::string& scheme) {
  return scheme == "about" || scheme == "data" || scheme == "blob";
}

bool is_persons_link(const NavigationRequest& request) {
  return request.by_person && request.trigger == NavigationTrigger::Link;
}

}  // namespace

NavigationVerdict app_window_navigation(const NavigationRequest& request) {
  if (request.new_window)
    return request.by_person ? NavigationVerdict::OpenOutside : NavigationVerdict::Refuse;
  if (is_local_origin(request.url)) return NavigationVerdict::Load;
  // Local addresses have already passed above; a form to an outside one is refused even when the
  // person submits it.
  if (request.trigger == NavigationTrigger::Form) return NavigationVerdict::Refuse;
  if (is_persons_link(request)) return NavigationVerdict::OpenOutside;
  const std::string scheme = scheme_of(request.url);
  if (is_web(scheme) || is_frame_local(scheme)) return NavigationVerdict::Load;
  return NavigationVerdict::Refuse;
}

bool app_window_may_show(std::string_view url) { return is_local_origin(url); }

bool app_window_may_frame(std::string_view url) { return scheme_of(url) != "app"; }

NavigationVerdict provider_window_navigation(const NavigationRequest& request) {
  if (request.new_window)
    return request.by_person ? NavigationVerdict::OpenOutside : NavigationVerdict::Refuse;
  if (is_local_origin(request.url)) return NavigationVerdict::ReturnToApp;
  const std::string scheme = scheme_of(request.url);
  if (is_web(scheme) || is_frame_local(scheme)) return NavigationVerdict::Load;
  // A clicked mailto: link opens outside, while a script going to the same address is refused.
  return is_persons_link(request) ? NavigationVerdict::OpenOutside : NavigationVerdict::Refuse;
}

}  // namespace velkora::platform

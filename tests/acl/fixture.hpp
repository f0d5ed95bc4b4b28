/*
 * Supplies the permission catalogues and capabilities that the access-control tests resolve and
 * query. The catalogues go through the real JSON parser, so a change to its rules can fail here
 * first, whereas the capability is put together directly and meets none of the parser's checks.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/acl/access_control.hpp"
#include "platform/acl/permission_manifest.hpp"

namespace velkora::platform::testing {

// A call from the program's own page in the main window.
inline constexpr CallOrigin kMain{true, "main"};

// A few small catalogues that exercise every resolution rule: sets naming sets of other manifests, bare
// references, the dialog's aliases of one command, deny permissions and a manifest without a default set.
inline std::vector<PermissionManifest> fixture_manifests() {
  // The application's catalogue must stay first: a test duplicates the front element and expects
  // its key in the error. loop names itself, and ping and pong name each other, to provoke the
  // error for circular sets; references that do not lead there still resolve.
  const char* documents[] = {
      R"({"key": "__app-acl__", "permissions": [
            {"identifier": "allow-run", "allow": ["run"]}, {"identifier": "deny-run", "deny": ["run"]},
            {"identifier": "allow-stop", "allow": ["stop"]}, {"identifier": "deny-stop", "deny": ["stop"]}]})",
      R"({"key": "core", "permissions": [],
          "default": {"description": "", "permissions": ["core:a:default", "core:b:default"]}})",
      R"({"key": "core:a", "permissions": [
            {"identifier": "allow-x", "allow": ["x"]}, {"identifier": "deny-x", "deny": ["x"]},
            {"identifier": "allow-y", "allow": ["y"]}, {"identifier": "deny-y", "deny": ["y"]}],
          "default": {"description": "", "permissions": ["allow-x"]}})",
      R"({"key": "core:b", "permissions": [{"identifier": "allow-z", "allow": ["z"]}],
          "default": {"description": "", "permissions": ["allow-z", "core:a:allow-y"]}})",
      R"({"key": "dialog", "permissions": [
            {"identifier": "allow-ask", "allow": ["message"]}, {"identifier": "allow-message", "allow": ["message"]}]})",
      R"({"key": "loop", "permissions": [], "default": {"description": "", "permissions": ["loop:default"]}})",
      R"({"key": "ping", "permissions": [], "default": {"description": "", "permissions": ["pong:default"]}})",
      R"({"key": "pong", "permissions": [], "default": {"description": "", "permissions": ["ping:default"]}})",
  };
  std::vector<PermissionManifest> manifests;
  for (const char* document : documents) {
    auto manifest = parse_permission_manifest(document);
    // The streamed error() is evaluated only when the expectation fails.
    EXPECT_TRUE(manifest.ok()) << manifest.error();
    // A catalogue that does not parse is left out and the others still load, so later failures in
    // the same test may follow from this one.
    if (manifest) manifests.push_back(std::move(*manifest));
  }
  return manifests;
}

// An empty window list is accepted here, although parse_capability refuses one. The identifier
// "test" shows up in the expected error texts as "capability test: ...".
inline Capability fixture_capability(std::vector<std::string> permissions,
                                     std::vector<std::string> windows = {"main"}) {
  return Capability{"test", "", std::move(windows), std::move(permissions)};
}

}  // namespace velkora::platform::testing

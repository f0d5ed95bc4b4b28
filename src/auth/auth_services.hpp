#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "base/result.hpp"
#include "net/http_client.hpp"
#include "os/keychain.hpp"

namespace velkora::auth {

// What the sign-in commands reach outside the program. The dispatcher passes the real ones; tests pass a
// keychain in memory and a browser of their own.
struct AuthServices {
  std::shared_ptr<os::Keychain> keychain;
  net::HttpClientFactory http_client = net::create_http_client;
  // Opens the URL in the user's default browser and waits until the opener has exited.
  std::function<Status(std::string_view url)> open_browser;
};

}  // namespace velkora::auth

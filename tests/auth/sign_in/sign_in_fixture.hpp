#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <string>

#include "auth/auth_services.hpp"
#include "auth/auth_state.hpp"
#include "auth/session_vault.hpp"
#include "memory_keychain.hpp"
#include "support/temp_dir.hpp"

namespace velkora::testing {

// Sets an environment variable (or removes it, for nothing) for the life of the guard.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// A sign-in state whose files live in the test's own folder, a keychain in memory, the real HTTP client and a
// browser that records what it was asked to open.
class SignInTest : public ::testing::Test {
 protected:
  TempDir dir_;
  auth::DesktopAuthState state_ = auth::initialize_in(dir_.path()).value();
  std::shared_ptr<MemoryKeychain> keychain_ = std::make_shared<MemoryKeychain>();

  // A stored session with a key record of any length, as a damaged or foreign vault might hold.
  void store_raw_session(const std::string& refresh_token, const std::vector<std::uint8_t>& key_record) {
    const std::array<std::uint8_t, 32> placeholder{1};
    ASSERT_TRUE(auth::save_stored_session(state_, *keychain_, refresh_token, placeholder).ok());
    auto access = auth::open_stronghold(state_, *keychain_);
    ASSERT_TRUE(access.ok());
    auto client = auth::stronghold_client(***access);
    ASSERT_TRUE(client.ok());
    ASSERT_TRUE((*client)->insert(auth::kDpopKeyRecord, key_record).ok());
    ASSERT_TRUE((**access)->save().ok());
  }
  std::vector<std::string> opened_;
  auth::AuthServices services_{keychain_, net::create_http_client, [this](std::string_view url) -> Status {
                                 opened_.emplace_back(url);
                                 return {};
                               }};
};

}  // namespace velkora::testing

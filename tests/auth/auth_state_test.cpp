/*
 * Checks how the desktop auth state is set up from a data directory: the directory is created if
 * needed, the vault and marker paths are composed, and the in-memory cells start empty. Failures
 * to find or create the directory must come back as errors with a fixed prefix. The last test
 * shows that copies of a state work on the same cells.
 */
#include "auth/auth_state.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "base/os_error.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"

namespace velkora::auth {
namespace {

namespace fs = std::filesystem;

class AuthStateTest : public ::testing::Test {
 protected:
  testing::TempDir dir_;
  // This refers into dir_, so dir_ has to be declared, and thus constructed, first.
  const fs::path& root_ = dir_.path();
};

TEST_F(AuthStateTest, CreatesTheDirectoryAndComposesThePaths) {
  const fs::path dir = root_ / "nested" / "com.velkora.desktop";
  const auto state = initialize_in(dir);
  ASSERT_THAT(state, IsOk());
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_EQ(state->vault_path, dir / "auth-v2.stronghold");
  EXPECT_EQ(state->session_marker_path, dir / "auth-v2.session");
  // The first star unwraps the result of taking the lock, the second reaches the value it guards.
  EXPECT_FALSE(**state->attempt_active.lock());
  EXPECT_FALSE(state->memory_session.lock().value()->has_value());
  EXPECT_EQ(*state->vault.lock().value(), nullptr);
}

TEST_F(AuthStateTest, UsesAnExistingDirectoryWithoutTouchingItsFiles) {
  std::ofstream(root_ / "auth-v2.stronghold") << "left by an earlier run";
  std::ofstream(root_ / "auth-v2.session") << "1";
  const auto state = initialize_in(root_);
  ASSERT_THAT(state, IsOk());
  std::ifstream vault(root_ / "auth-v2.stronghold");
  std::string content((std::istreambuf_iterator<char>(vault)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "left by an earlier run");
  EXPECT_FALSE(state->memory_session.lock().value()->has_value());
}

TEST_F(AuthStateTest, ReportsADirectoryThatCannotBeCreated) {
  // A regular file in the place of a parent directory fails with ENOTDIR for any user, which a
  // permission bit would not do for root.
  std::ofstream(root_ / "occupied") << "a file where the directory should go";
  const auto state = initialize_in(root_ / "occupied" / "com.velkora.desktop");
  ASSERT_FALSE(state.ok());
  EXPECT_EQ(state.kind(), ErrorKind::system);
  EXPECT_EQ(state.error(), "Failed to create app data directory: " + base::os_error_text(ENOTDIR));
}

TEST_F(AuthStateTest, ReportsAnUnknownDataDirectory) {
  const auto state = initialize_in(Result<fs::path>(make_error("unknown path")));
  ASSERT_THAT(state, IsErrorWith("Failed to locate app data: unknown path"));
}

TEST_F(AuthStateTest, CopiesShareEveryCell) {
  auto state = initialize_in(root_);
  ASSERT_THAT(state, IsOk());
  // The copy is made before the writes below, so it can see them only through shared cells.
  const DesktopAuthState copy = state.value();
  **state->attempt_active.lock() = true;
  *state->memory_session.lock().value() = MemorySession{"token", std::nullopt, 1700000000};
  EXPECT_TRUE(**copy.attempt_active.lock());
  ASSERT_TRUE(copy.memory_session.lock().value()->has_value());
  EXPECT_EQ((*copy.memory_session.lock().value())->access_token, "token");
  EXPECT_TRUE(copy.vault.shares_with(state->vault));
}

}  // namespace
}  // namespace velkora::auth

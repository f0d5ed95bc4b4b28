// Against a real Secret Service: gnome-keyring on a private bus, set up by tests/support/with-keyring.
#include <gio/gio.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "auth/session_vault.hpp"
#include "os/keychain.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"

namespace velkora::auth {
namespace {

namespace fs = std::filesystem;

// These two names must match the ones the session vault uses, since the tests look up its item
// through them. The secret-tool commands repeat the service name as text.
constexpr const char* kService = "com.velkora.desktop";
constexpr const char* kAccount = "stronghold-auth-v2";
constexpr const char* kLoginCollection = "/org/freedesktop/secrets/collection/login";

// secret-tool, the Secret Service's own command-line client, as the independent reader and writer. Every
// command here is a constant of this file.
std::optional<std::string> secret_tool_lookup(const std::string& account) {
  FILE* pipe = ::popen(("secret-tool lookup service com.velkora.desktop account " + account).c_str(), "r");
  if (pipe == nullptr) throw std::runtime_error("cannot run secret-tool");
  std::string out;
  char buffer[256];
  // Bytes are appended by count, so content that is not text arrives unchanged.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
  // secret-tool exits with a failure when it finds no item, which becomes nullopt here. An item
  // with empty content would still be a value.
  return ::pclose(pipe) == 0 ? std::optional<std::string>(out) : std::nullopt;
}

void secret_tool_store(const std::string& account, const std::string& content) {
  FILE* pipe =
      ::popen(("secret-tool store --label test service com.velkora.desktop account " + account).c_str(), "w");
  // secret-tool reads the secret from its standard input, so the content never appears on the
  // command line.
  if (pipe == nullptr) throw std::runtime_error("cannot run secret-tool");
  std::fwrite(content.data(), 1, content.size(), pipe);
  // pclose ends the input, which lets the tool finish, and then waits for it. The item is
  // therefore stored before this function returns.
  if (::pclose(pipe) != 0) throw std::runtime_error("secret-tool store failed");
}

void secret_tool_clear(const std::string& account) {
  (void)std::system(("secret-tool clear service com.velkora.desktop account " + account).c_str());
}

// Turns keychain text into a string that can be compared with literals.
std::string text_of(const os::KeychainText& text) { return {text.begin(), text.end()}; }

GDBusConnection* session_bus() {
  GError* error = nullptr;
  // GLib hands out one shared connection and adds a reference for the caller, who has to drop it.
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) throw std::runtime_error(error->message);
  return bus;
}

// Calls a method of the Secret Service on `bus` and drops its answer.
void call_service(GDBusConnection* bus, const char* interface, const char* method, GVariant* arguments) {
  GError* error = nullptr;
  // The call takes over arguments when they are a fresh, floating variant, so callers do not
  // release them. The null reply type accepts whatever the method returns, and -1 selects the
  // default timeout.
  GVariant* answer =
      g_dbus_connection_call_sync(bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", interface,
                                  method, arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (answer == nullptr) throw std::runtime_error(std::string(method) + ": " + error->message);
  g_variant_unref(answer);
}

// Locks the login keyring, so that its items exist but cannot be read. gnome-keyring unlocks only through a
// prompter, which has no display here; its own unlock-with-password call undoes the lock.
void lock_login_keyring() {
  GDBusConnection* bus = session_bus();
  // The format builds a tuple with an array of one object path, because Lock takes a list of
  // objects.
  call_service(bus, "org.freedesktop.Secret.Service", "Lock",
               g_variant_new_parsed("([%o],)", kLoginCollection));
  g_object_unref(bus);
}

void unlock_login_keyring() {
  const char* password = std::getenv("VELKORA_KEYRING_PASSWORD");
  if (password == nullptr) throw std::runtime_error("VELKORA_KEYRING_PASSWORD is not set");
  GDBusConnection* bus = session_bus();  // the plain-text session lives as long as this connection
  GError* error = nullptr;
  // The algorithm "plain" means that secrets cross the bus unencrypted, so there is no key to
  // exchange. The reply holds an output value and the path of the new session.
  GVariant* opened = g_dbus_connection_call_sync(
      bus, "org.freedesktop.secrets", "/org/freedesktop/secrets", "org.freedesktop.Secret.Service",
      "OpenSession", g_variant_new("(sv)", "plain", g_variant_new_string("")), G_VARIANT_TYPE("(vo)"),
      G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (opened == nullptr) throw std::runtime_error(std::string("OpenSession: ") + error->message);
  GVariant* output = nullptr;
  const gchar* session = nullptr;
  // The & borrows the path from opened, which must therefore live until the secret below is built.
  // The output value is a reference of its own and is released separately.
  g_variant_get(opened, "(v&o)", &output, &session);
  // A secret is a struct of session path, parameters, value and content type. The parameters are
  // an empty array, since a plain session needs none, and the @ marks insert arrays that are
  // already built.
  GVariant* secret = g_variant_new(
      "(o@ay@ays)", session, g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, "", 0, 1),
      g_variant_new_fixed_array(G_VARIANT_TYPE_BYTE, password, std::strlen(password), 1), "text/plain");
  call_service(bus, "org.gnome.keyring.InternalUnsupportedGuiltRiddenInterface", "UnlockWithMasterPassword",
               g_variant_new("(o@(oayays))", kLoginCollection, secret));
  g_variant_unref(output);
  g_variant_unref(opened);
  g_object_unref(bus);
}

class SecretServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* private_keyring = std::getenv("VELKORA_PRIVATE_KEYRING");
    // The tests clear items and lock the login keyring, so they run only when the variable is
    // exactly "1". Otherwise they would act on the keyring of whoever starts them.
    if (private_keyring == nullptr || std::string(private_keyring) != "1") {
      GTEST_SKIP() << "needs the private keyring of tests/support/with-keyring";
    }
    if (std::system("command -v secret-tool >/dev/null") != 0) GTEST_SKIP() << "secret-tool is not installed";
    // Items outlive a test, so each test starts by removing the ones an earlier test may have
    // left.
    for (const char* account : {kAccount, "probe", "probe-other", "not-text"}) secret_tool_clear(account);
  }

  // Opens a fresh item for each read, so the answer comes from the service and not from an item
  // kept by the test.
  Result<std::optional<os::KeychainText>> read(const std::string& account) {
    Result<std::unique_ptr<os::KeychainItem>> item = keychain_.open_item(kService, account);
    if (!item) return item.failure("open: ");
    return (*item)->read();
  }

  os::SecretServiceKeychain keychain_;
};

TEST_F(SecretServiceTest, AMissingItemIsNothingAndAWrittenOneReadsBack) {
  Result<std::optional<os::KeychainText>> missing = read("probe");
  ASSERT_THAT(missing, IsOk());
  EXPECT_FALSE(missing->has_value());

  Result<std::unique_ptr<os::KeychainItem>> item = keychain_.open_item(kService, "probe");
  ASSERT_THAT(item, IsOk());
  ASSERT_THAT((*item)->write("first ✓"), IsOk());
  EXPECT_EQ(text_of(read("probe")->value()), "first ✓");
  // The other client must see the same bytes, which shows that both use the same attributes and
  // encoding.
  EXPECT_EQ(secret_tool_lookup("probe"), "first ✓");
  // A second write through the same item must replace the content.
  ASSERT_THAT((*item)->write("second"), IsOk());
  EXPECT_EQ(text_of(read("probe")->value()), "second");

  // Changing either the account or the service must miss the item, so both are part of its
  // identity.
  EXPECT_FALSE(read("probe-other")->has_value());
  Result<std::unique_ptr<os::KeychainItem>> other_service = keychain_.open_item("com.example.other", "probe");
  ASSERT_THAT(other_service, IsOk());
  EXPECT_FALSE((*other_service)->read()->has_value());
}

TEST_F(SecretServiceTest, ReadsAnItemOfAnotherToolAndRefusesContentThatIsNotText) {
  secret_tool_store("probe", "from secret-tool");
  EXPECT_EQ(text_of(read("probe")->value()), "from secret-tool");
  // The byte FF cannot occur in UTF-8.
  secret_tool_store("not-text", "\xff\xfe");
  EXPECT_EQ(read("not-text").error(), "the keychain item's content is not UTF-8 text");
}

TEST_F(SecretServiceTest, ALockedItemIsAnErrorNotAMissingItem) {
  secret_tool_store("probe", "kept");
  lock_login_keyring();
  // An expectation and not an assertion: when it fails the test goes on, so the keyring is still
  // unlocked for the tests that follow.
  EXPECT_EQ(read("probe").error(), "the keychain item is locked");
  unlock_login_keyring();
  EXPECT_EQ(text_of(read("probe")->value()), "kept");
}

// Adds a data directory to the keyring fixture, so that whole sessions can be saved and loaded
// against the real service.
class SessionVaultKeyringTest : public SecretServiceTest {
 protected:
  // Each call returns a state with no vault open on the same files, as a new process would have.
  DesktopAuthState new_process_state() {
    Result<DesktopAuthState> state = initialize_in(root_.path());
    if (!state) throw std::runtime_error(state.error());
    return std::move(*state);
  }

  velkora::testing::TempDir root_;
};

TEST_F(SessionVaultKeyringTest, FirstSignInCreatesTheItemAndALaterRunReusesIt) {
  std::array<std::uint8_t, 32> key{};
  key.fill(7);
  {
    // The block drops the first state before the later run begins.
    const DesktopAuthState state = new_process_state();
    ASSERT_THAT(save_stored_session(state, keychain_, "refresh-1", key), IsOk());
  }
  const std::optional<std::string> secret = secret_tool_lookup(kAccount);
  ASSERT_TRUE(secret.has_value());
  // 32 random bytes are 256 bits. At 6 bits a character, 42 characters hold 252 and the 43rd holds
  // the last 4, without padding.
  EXPECT_TRUE(std::regex_match(*secret, std::regex("[A-Za-z0-9_-]{43}"))) << *secret;

  // With a new keychain object and a new state, only the files and the service can supply the
  // session.
  os::SecretServiceKeychain later_run;
  const DesktopAuthState state = new_process_state();
  Result<std::optional<StoredSession>> loaded = load_stored_session(state, later_run);
  ASSERT_THAT(loaded, IsOk());
  ASSERT_TRUE(loaded->has_value());
  EXPECT_EQ((*loaded)->refresh_token, "refresh-1");
  EXPECT_EQ((*loaded)->dpop_key, base::SecretBytes(key.begin(), key.end()));
  // An unchanged secret shows that the later run read the item and did not make a new one.
  EXPECT_EQ(secret_tool_lookup(kAccount), secret);
}

// The vault's key comes from this item, so overwriting one that is only unreadable for now would
// lock out an existing vault. A save must fail and leave both the item and the disk alone.
TEST_F(SessionVaultKeyringTest, AnItemThatCannotBeReadIsNeverReplaced) {
  std::array<std::uint8_t, 32> key{};
  {
    SCOPED_TRACE("content that is not text");
    secret_tool_store(kAccount, "\xff\xfe");
    const DesktopAuthState state = new_process_state();
    EXPECT_EQ(save_stored_session(state, keychain_, "refresh-1", key).error(),
              "Failed to read OS credential storage: the keychain item's content is not UTF-8 text");
    EXPECT_EQ(secret_tool_lookup(kAccount), "\xff\xfe");
    // No vault file means that the save stopped at the keychain, before writing anything.
    EXPECT_FALSE(fs::exists(state.vault_path));
  }
  {
    SCOPED_TRACE("a locked keyring");
    secret_tool_store(kAccount, "the secret of an earlier run");
    lock_login_keyring();
    const DesktopAuthState state = new_process_state();
    EXPECT_EQ(save_stored_session(state, keychain_, "refresh-1", key).error(),
              "Failed to read OS credential storage: the keychain item is locked");
    // Unlocking comes first, because the lookup below could not read a locked item.
    unlock_login_keyring();
    EXPECT_EQ(secret_tool_lookup(kAccount), "the secret of an earlier run");
    EXPECT_FALSE(fs::exists(state.vault_path));
  }
}

}  // namespace
}  // namespace velkora::auth

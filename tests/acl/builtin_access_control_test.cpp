/*
 * Pins the access control that is built into the program to tables written out by hand. The suite
 * builds it once and the tests share it read-only, comparing its grants, its catalogues and the
 * answers of check with the tables of granted commands, refused commands and application commands.
 * When a command enters a catalogue or changes between granted and refused, the matching table has
 * to change with it, and so may the totals in Counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "fixture.hpp"
#include "platform/acl/access_control.hpp"
#include "platform/acl/command_key.hpp"
#include "support/result_matchers.hpp"

namespace velkora::platform {
namespace {

using testing::kMain;

// Splits at whitespace and sorts, because the tables need not be in order while the granted lists
// are compared as sorted vectors. In the app row "framework_version" stands last and still
// compares equal.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in{text};
  std::vector<std::string> out;
  for (std::string word; in >> word;) out.push_back(word);
  std::ranges::sort(out);
  return out;
}

// The granted commands of each family, written out independently of the catalogues.
const std::map<std::string, std::string>& expected_grants() {
  // Plugin families only. A family without grants must not get a row, not even an empty one, since
  // the row keys are compared with the list of granted families.
  static const std::map<std::string, std::string> grants{
      {"app",
       "bundle_type identifier name register_listener remove_listener supports_multiple_windows version "
       "framework_version"},
      {"event", "emit emit_to listen unlisten"},
      {"image", "from_bytes from_path new rgba size"},
      {"menu",
       "append create_default get insert is_checked is_enabled items new popup prepend remove remove_at "
       "set_accelerator set_as_app_menu set_as_help_menu_for_nsapp set_as_window_menu "
       "set_as_windows_menu_for_nsapp set_checked set_enabled set_icon set_text text"},
      {"path", "basename dirname extname is_absolute join normalize resolve resolve_directory"},
      {"process", "exit restart"},
      {"resources", "close"},
      {"tray",
       "get_by_id new remove_by_id set_icon set_icon_as_template set_icon_with_as_template set_menu "
       "set_show_menu_on_left_click set_temp_dir_path set_title set_tooltip set_visible"},
      {"updater", "check download download_and_install install"},
      {"webview", "get_all_webviews internal_toggle_devtools webview_position webview_size"},
      {"window",
       "activity_name available_monitors current_monitor cursor_position get_all_windows inner_position "
       "inner_size internal_toggle_maximize is_always_on_top is_closable is_decorated is_enabled "
       "is_focused is_fullscreen is_maximizable is_maximized is_minimizable is_minimized is_resizable "
       "is_visible monitor_from_point outer_position outer_size primary_monitor scale_factor "
       "scene_identifier start_dragging theme title"},
  };
  return grants;
}

// Commands that the catalogues know and that are not granted.
const std::map<std::string, std::string>& expected_refusals() {
  // Together with the grants, these rows must cover the plugin catalogues completely. The families
  // deep-link, dialog and vault appear only here, so none of their commands is granted. The rows
  // also feed the refusal test, which turns each word into a key and expects check to deny it.
  static const std::map<std::string, std::string> refusals{
      {"app",
       "app_hide app_show default_window_icon fetch_data_store_identifiers remove_data_store set_app_theme "
       "set_dock_visibility"},
      {"webview",
       "clear_all_browsing_data create_webview create_webview_window print reparent "
       "set_webview_auto_resize set_webview_background_color set_webview_focus set_webview_position "
       "set_webview_size set_webview_zoom webview_close webview_hide webview_show"},
      {"window",
       "center close create destroy hide maximize minimize request_user_attention set_always_on_bottom "
       "set_always_on_top set_background_color set_badge_count set_badge_label set_closable "
       "set_content_protected set_cursor_grab set_cursor_icon set_cursor_position set_cursor_visible "
       "set_decorations set_effects set_enabled set_focus set_focusable set_fullscreen set_icon "
       "set_ignore_cursor_events set_max_size set_maximizable set_min_size set_minimizable "
       "set_overlay_icon set_position set_progress_bar set_resizable set_shadow set_simple_fullscreen "
       "set_size set_size_constraints set_skip_taskbar set_theme set_title set_title_bar_style "
       "set_visible_on_all_workspaces show start_resize_dragging toggle_maximize unmaximize unminimize"},
      {"deep-link", "get_current is_registered register unregister"},
      {"dialog", "message open save"},
      {"vault",
       "create_client destroy execute_procedure get_store_record initialize load_client remove_secret "
       "remove_store_record save save_secret save_store_record"},
  };
  return refusals;
}

// Compared as it stands, without going through words(), so the entries must stay in sorted order.
const std::vector<std::string> kApplicationCommands{
    "authorization_headers", "begin_auth",    "logout", "open_desktop_url", "refresh",
    "save_desktop_export",   "session_status"};

class BuiltinAccessControl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    auto built = builtin_access_control();
    // A failed ASSERT returns from this function at once and leaves acl_ empty.
    ASSERT_THAT(built, IsOk());
    acl_.emplace(std::move(built).value());
  }
  // acl() dereferences the optional without a check, so a test must not get that far when the
  // build failed.
  void SetUp() override { ASSERT_TRUE(acl_.has_value()); }
  static const AccessControl& acl() { return *acl_; }

 private:
  static inline std::optional<AccessControl> acl_;
};

TEST_F(BuiltinAccessControl, Counts) {
  std::size_t permissions = 0;
  for (const auto& manifest : acl().manifests()) permissions += manifest.permissions.size();
  // The 16 catalogues are the 11 granted plugin families, the 3 that are only refused, the
  // application's own and core.
  EXPECT_EQ(acl().manifests().size(), 16u);
  // The tables hold 106 granted and 88 refused commands, 194 in all. An allow and a deny
  // permission for each make 388, and the dialog's extra names ask and confirm add two each, which
  // gives 392.
  EXPECT_EQ(permissions, 392u);
  // 7 application commands plus the 99 plugin commands of expected_grants.
  EXPECT_EQ(acl().grants().size(), 106u);
  EXPECT_TRUE(acl().denied().empty());
  for (const auto& [key, grants] : acl().grants()) {
    // One grant per key, for the main window alone; a second grant or a further window pattern
    // fails here.
    EXPECT_EQ(grants, std::vector<CommandGrant>{CommandGrant{{"main"}}}) << key;
  }
}

TEST_F(BuiltinAccessControl, GrantsExactlyTheListedCommandsOfEachFamily) {
  EXPECT_EQ(acl().granted_application_commands(), kApplicationCommands);
  std::vector<std::string> families;
  for (const auto& [family, commands] : expected_grants()) {
    families.push_back(family);
    // Whole lists are compared, so an extra granted command fails just as a missing one does.
    EXPECT_EQ(acl().granted_plugin_commands(family), words(commands)) << family;
  }
  // The loop above visits only families of the table; this comparison catches a granted family
  // that the table does not have.
  EXPECT_EQ(acl().granted_plugin_families(), families);
}

TEST_F(BuiltinAccessControl, CataloguesKnowTheGrantedAndTheRefusedCommands) {
  std::map<std::string, std::set<std::string>> known;
  for (const auto& manifest : acl().manifests()) {
    // The application's catalogue has no plugin family, so its commands are gathered under a name
    // of their own, the one that expected uses below.
    const std::string family{manifest_family(manifest.key).value_or("application")};
    for (const auto& [identifier, permission] : manifest.permissions) {
      // Sets merge the allow and the deny permission of a command, and the dialog's several names
      // for "message", into one entry.
      known[family].insert(permission.allow.begin(), permission.allow.end());
      known[family].insert(permission.deny.begin(), permission.deny.end());
    }
  }
  std::map<std::string, std::set<std::string>> expected;
  expected["application"].insert(kApplicationCommands.begin(), kApplicationCommands.end());
  for (const auto* table : {&expected_grants(), &expected_refusals()}) {
    for (const auto& [family, commands] : *table) {
      for (const auto& command : words(commands)) expected[family].insert(command);
    }
  }
  // The expected side has no "core" entry, so the two maps could not be equal with one left in.
  known.erase("core");
  EXPECT_EQ(known, expected);
}

// Every permission allows or denies one command and is named after it ("_" written "-"); the dialog's ask,
// confirm and message permissions all stand for its command "message".
TEST_F(BuiltinAccessControl, PermissionsAreNamedAfterTheirCommand) {
  for (const auto& manifest : acl().manifests()) {
    for (const auto& [identifier, permission] : manifest.permissions) {
      // ASSERT, because front() below needs the chosen list to be non-empty: with a sum of 1, one
      // list holds the command and the other is empty.
      ASSERT_EQ(permission.allow.size() + permission.deny.size(), 1u) << manifest.key << " " << identifier;
      const bool allows = !permission.allow.empty();
      const std::string prefix = allows ? "allow-" : "deny-";
      ASSERT_TRUE(identifier.starts_with(prefix)) << manifest.key << " " << identifier;
      std::string name = identifier.substr(prefix.size());
      if (manifest.key == "dialog" && (name == "ask" || name == "confirm")) name = "message";
      std::string command = allows ? permission.allow.front() : permission.deny.front();
      // The command start_dragging becomes start-dragging and so equals what is left of
      // allow-start-dragging once the prefix is cut.
      std::ranges::replace(command, '_', '-');
      EXPECT_EQ(name, command) << manifest.key << " " << identifier;
    }
  }
}

TEST_F(BuiltinAccessControl, EveryGrantedKeyPassesFromTheMainWindowOnly) {
  for (const auto& [key, grants] : acl().grants()) {
    // The three calls differ from one another in a single condition: a local page in the main
    // window passes, the same window with a page that is not local fails, and so does a local page
    // in another window.
    EXPECT_THAT(acl().check(key, kMain), IsOk()) << key;
    EXPECT_FALSE(acl().check(key, CallOrigin{false, "main"}).ok()) << key;
    EXPECT_FALSE(acl().check(key, CallOrigin{true, "settings"}).ok()) << key;
  }
}

TEST_F(BuiltinAccessControl, RefusesTheCommandsThatAreNotGranted) {
  // Keys that the table cannot supply: the dialog's permission names that are not commands, an
  // empty command, the name of a set, an unknown family, a wrong-case application command and
  // another command of the channel family. They must be refused with the same text and kind as
  // known commands.
  std::vector<std::string> keys{
      "plugin:window|minimize", "plugin:dialog|message", "plugin:dialog|confirm", "plugin:dialog|ask",
      "plugin:window|",         "plugin:core|default",   "plugin:unknown|thing",  "Logout",
      "plugin:channel|other"};
  for (const auto& [family, commands] : expected_refusals()) {
    for (const auto& command : words(commands)) keys.push_back(plugin_command_key(family, command));
  }
  for (const auto& key : keys) {
    const Status status = acl().check(key, kMain);
    EXPECT_THAT(status, IsErrorWith("Command " + key + " not allowed by ACL")) << key;
    EXPECT_EQ(status.kind(), ErrorKind::denied);
  }
}

TEST_F(BuiltinAccessControl, StartDraggingPassesFromMainOnly) {
  EXPECT_THAT(acl().check("plugin:window|start_dragging", kMain), IsOk());
  EXPECT_EQ(acl().check("plugin:window|start_dragging", CallOrigin{true, "about"}).error(),
            "Command plugin:window|start_dragging not allowed by ACL");
  // Window labels are matched with case, so "Main" is a different window from "main".
  EXPECT_FALSE(acl().check("plugin:window|start_dragging", CallOrigin{true, "Main"}).ok());
}

TEST_F(BuiltinAccessControl, TheCommandsThatTheWebApplicationCallsPass) {
  std::vector<std::string> keys = kApplicationCommands;
  // Everything added here must be among the grants except the channel fetch command, which a local
  // page may call without one. Removing a grant that the web application relies on fails this test
  // by the command's name.
  keys.insert(keys.end(), {"plugin:updater|check", "plugin:updater|download_and_install",
                           "plugin:resources|close", "plugin:process|restart", "plugin:window|start_dragging",
                           "plugin:window|internal_toggle_maximize", std::string{kChannelFetchCommand}});
  for (const auto& key : keys) {
    EXPECT_THAT(acl().check(key, kMain), IsOk()) << key;
    EXPECT_EQ(acl().check(key, CallOrigin{false, "main"}).error(), "Command " + key + " not allowed by ACL");
  }
}

}  // namespace
}  // namespace velkora::platform

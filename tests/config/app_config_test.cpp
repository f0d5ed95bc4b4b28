/*
 * Pins the values the application is built with: package details, main window, plugin sections,
 * update key and default icon. The version is compared with kVersion instead of a fixed text, so a
 * new release needs no change here. The update key is decoded far enough to show that it has the
 * form of a key file.
 */
#include "config/app_config.hpp"

#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <string_view>

#include "config/default_icon.hpp"
#include "support/result_matchers.hpp"

namespace velkora::config {
namespace {

TEST(PackageDetails, VersionIsParsedFromTheVersionText) {
  const auto package = package_details();
  ASSERT_THAT(package, IsOk());
  EXPECT_EQ(package->name, "Velkora");
  EXPECT_EQ(package->description, "Velkora desktop app");
  const std::string_view text = kVersion;
  // The lines below cut the text at the plus sign, so a version without one must stop the test
  // here. As an example of the cut, "1.2.3+45" gives the short version "1.2.3" and the metadata
  // "45".
  ASSERT_NE(text.find('+'), std::string_view::npos);
  EXPECT_EQ(package->version.short_version(), text.substr(0, text.find('+')));
  EXPECT_EQ(package->version.pre_release, "");
  EXPECT_EQ(package->version.build_metadata, text.substr(text.find('+') + 1));
}

TEST(WindowSettings, MainWindowStartsHiddenAndTransparent) {
  const auto w = main_window_settings();
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.title, "Velkora");
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 860);
  EXPECT_EQ(w.min_width, 640);
  EXPECT_EQ(w.min_height, 640);
  EXPECT_FALSE(w.max_width.has_value());
  EXPECT_FALSE(w.x.has_value());
  EXPECT_FALSE(w.visible);
  EXPECT_TRUE(w.transparent);
  EXPECT_TRUE(w.resizable && w.maximizable && w.minimizable && w.closable && w.decorations);
  EXPECT_FALSE(w.fullscreen || w.maximized || w.always_on_top || w.visible_on_all_workspaces);
  EXPECT_TRUE(w.drag_drop_enabled);
  EXPECT_EQ(w.title_bar_style, platform::TitleBarStyle::Overlay);
  // An ASSERT, because the next lines read through the optional.
  ASSERT_TRUE(w.traffic_light_position.has_value());
  EXPECT_EQ(w.traffic_light_position->x, 12);
  EXPECT_EQ(w.traffic_light_position->y, 24);
  ASSERT_TRUE(w.background_color.has_value());
  // An alpha of 0 goes with the transparent flag above: an opaque background colour would cover
  // what lies behind the window.
  EXPECT_EQ(w.background_color->alpha, 0);
}

TEST(ApplicationConfig, PluginSectionsHoldTheSchemeAndUpdater) {
  const auto c = application_config();
  EXPECT_EQ(c.identifier, "com.velkora.desktop");
  EXPECT_EQ(c.version, kVersion);
  ASSERT_EQ(c.windows.size(), 1u);
  // Both sides are compared as parsed JSON, so spacing and member order do not matter.
  EXPECT_EQ(c.plugins.at("deep-link"), nlohmann::json::parse(R"({"desktop":{"schemes":["velkora"]}})"));
  const auto& updater = c.plugins.at("updater");
  EXPECT_EQ(updater.size(), 2u);
  ASSERT_EQ(updater.at("endpoints").size(), 1u);
  const std::string endpoint = updater.at("endpoints")[0];
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // check.
  EXPECT_EQ(endpoint.rfind("https://", 0), 0u);
  EXPECT_TRUE(endpoint.ends_with("/desktop/updater.json"));
}

TEST(ApplicationConfig, UpdateKeyIsABase64MinisignPublicKeyFile) {
  const std::string key = application_config().plugins.at("updater").at("pubkey");
  // 152 characters are 38 groups of four, which decode to at most 114 bytes.
  ASSERT_EQ(key.size(), 152u);
  // As long as the encoded text and so larger than needed; it is cut to the real length after
  // decoding.
  std::string decoded(key.size(), '\0');
  size_t length = 0;
  // No characters are given to ignore and no end pointer is passed, so a line break or trailing
  // text makes the decoding fail.
  ASSERT_EQ(sodium_base642bin(reinterpret_cast<unsigned char*>(decoded.data()), decoded.size(), key.data(),
                              key.size(), nullptr, &length, nullptr, sodium_base64_VARIANT_ORIGINAL),
            0);
  decoded.resize(length);
  EXPECT_EQ(decoded.rfind("untrusted comment: ", 0), 0u);
  const auto newline = decoded.find('\n');
  ASSERT_NE(newline, std::string::npos);
  // The key line is Base64 itself. Its first two bytes are the algorithm mark "Ed", whose leading
  // twelve bits encode as "RW".
  EXPECT_EQ(decoded.substr(newline + 1, 2), "RW");  // Ed25519 key line
  EXPECT_EQ(decoded.back(), '\n');
}

TEST(DefaultWindowIcon, Is32By32Rgba) {
  const auto icon = default_window_icon();
  EXPECT_EQ(icon.width, 32u);
  EXPECT_EQ(icon.height, 32u);
  // 32 * 32 pixels with 4 bytes each.
  EXPECT_EQ(icon.rgba.size(), 4096u);
}

}  // namespace
}  // namespace velkora::config

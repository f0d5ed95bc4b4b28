/*
 * Tests both ends of link handling: opened_urls, which picks links out of the program's arguments,
 * and url_handler_entry, which writes the desktop entry that registers the program for its
 * schemes. The first two tests run through tables of inputs, good and bad. The last one writes an
 * entry to disk, has GLib launch a small script through it, and reads back the arguments the
 * script received.
 */
#include "platform/deep_link.hpp"

#include <gio/gdesktopappinfo.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"

namespace velkora::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(OpenedUrls, TakesTheArgumentsOfConfiguredSchemesAfterTheProgramPath) {
  const std::vector<std::string> schemes{"velkora"};
  const struct {
    const char* name;
    std::vector<std::string> args;
    std::vector<std::string> urls;
  } cases[] = {
      {"program only", {"/usr/bin/velkora"}, {}},
      {"a link", {"/usr/bin/velkora", "velkora://example.com/auth"}, {"velkora://example.com/auth"}},
      {"the program path is never a link", {"velkora://example.com"}, {}},
      {"web links and words are not ours",
       {"prog", "https://example.com/", "--verbose", "velkora", "velkoras://x"},
       {}},
      {"scheme case and order",
       {"prog", "VELKORA://Host/a", "mailto:a@b.c", "velkora:opaque"},
       {"velkora://Host/a", "velkora:opaque"}},
      {"leading and trailing spaces are trimmed by the parser", {"prog", " velkora://x "}, {"velkora://x"}},
  };
  for (const auto& c : cases) EXPECT_EQ(opened_urls(c.args, schemes), c.urls) << c.name;
  EXPECT_TRUE(opened_urls({"prog", "velkora://x"}, {}).empty()) << "no configured scheme";
}

// A line break would start a new line in the entry, so the text after it, such as "Exec=x", would
// be read as a key of its own.
TEST(UrlHandlerEntry, RefusesWhatADesktopEntryCannotCarry) {
  const struct {
    const char* name;
    std::string executable;
    std::vector<std::string> schemes;
    std::string error;
  } cases[] = {
      {"upper-case scheme", "/usr/bin/velkora", {"Velkora"}, "not a URL scheme: Velkora"},
      {"empty scheme", "/usr/bin/velkora", {""}, "not a URL scheme: "},
      {"scheme with a newline", "/usr/bin/velkora", {"velkora\nExec=x"}, "not a URL scheme: velkora\nExec=x"},
      {"path with a newline",
       "/opt/a\nExec=/bin/evil",
       {"velkora"},
       "the program path cannot be written to a desktop entry"},
      {"path with a percent sign, which no launcher reads the same",
       "/opt/100%/velkora",
       {"velkora"},
       "the program path cannot be written to a desktop entry"},
      {"path that is not UTF-8",
       "/opt/\xff/velkora",
       {"velkora"},
       "the program path cannot be written to a desktop entry"},
  };
  for (const auto& c : cases) {
    const auto entry = url_handler_entry(c.executable, "Velkora", c.schemes);
    // Stops the test here if an entry was made, so that error() is asked of a failed result alone.
    ASSERT_FALSE(entry.ok()) << c.name;
    EXPECT_EQ(entry.error(), c.error) << c.name;
  }
}

// GLib reads the entry as the desktop does: its launcher must start the very program, whatever its path
// holds, with the link as the one argument.
TEST(UrlHandlerEntry, GlibLaunchesTheProgramWithTheLink) {
  const testing::TempDir dir;
  const fs::path& root = dir.path();
  // Quotes, the dollar sign, backticks and the backslash are special in an Exec line or a shell,
  // so a missing escape would start the wrong path or none.
  const fs::path folder = root / "dir with \"quotes\" $HOME `tick` back\\slash ünï";
  fs::create_directories(folder);
  const fs::path program = folder / "handler 'x'.sh";
  const fs::path output = root / "argv";
  // The script writes its own path, the number of arguments and the arguments, each followed by a
  // bar. It writes to a .tmp file and renames it, so the wait below can't find the output half
  // written.
  std::ofstream(program) << "#!/bin/sh\nprintf '%s|' \"$0\" \"$#\" \"$@\" > '" << output.string()
                         << ".tmp'\nmv '" << output.string() << ".tmp' '" << output.string() << "'\n";
  fs::permissions(program, fs::perms::owner_all);

  const auto entry = url_handler_entry(program, "Velkora", {"velkora", "velkora-dev"});
  ASSERT_THAT(entry, IsOk());
  const fs::path entry_file = root / "test.desktop";
  std::ofstream(entry_file) << entry.value();

  GDesktopAppInfo* info = g_desktop_app_info_new_from_filename(entry_file.c_str());
  ASSERT_NE(info, nullptr) << entry.value();
  EXPECT_TRUE(g_desktop_app_info_get_nodisplay(info));
  EXPECT_STREQ(g_app_info_get_name(G_APP_INFO(info)), "Velkora");
  const char* const* types = g_app_info_get_supported_types(G_APP_INFO(info));
  ASSERT_NE(types, nullptr);
  // The array belongs to info and ends with a null pointer, so its strings are copied before info
  // is released.
  std::vector<std::string> mime_types(types, types + g_strv_length(const_cast<char**>(types)));
  EXPECT_EQ(mime_types,
            (std::vector<std::string>{"x-scheme-handler/velkora", "x-scheme-handler/velkora-dev"}));

  const std::string link = "velkora://example.com/auth/complete?state=a%20b&x=$y";
  // The list holds just a pointer into link, which must outlive the launch; g_list_free releases
  // the nodes and leaves the text alone.
  GList* uris = g_list_append(nullptr, const_cast<char*>(link.c_str()));
  GError* error = nullptr;
  const gboolean launched = g_app_info_launch_uris(G_APP_INFO(info), uris, nullptr, &error);
  g_list_free(uris);
  g_object_unref(info);
  ASSERT_TRUE(launched) << (error != nullptr ? error->message : "");

  const auto deadline = std::chrono::steady_clock::now() + 10s;
  // The launch does not wait for the script to finish, hence the polling. After ten seconds
  // without a file, argv stays empty and the comparison fails.
  while (!fs::exists(output) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(10ms);
  std::ifstream file(output);
  const std::string argv((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The count of 1 shows that the link arrived as one argument, with its "%20", "&" and "$y"
  // untouched.
  EXPECT_EQ(argv, program.string() + "|1|" + link + "|");
}

}  // namespace
}  // namespace velkora::platform

/*
 * Checks the table of the real export, as opposed to the fixture one: its pages, the other files
 * it must carry, and the hashes of its scripts. The expected pages are written out by hand in
 * exported_pages, so adding, removing or retitling a page means changing that list and the total
 * next to it. key_of turns a requested path into its table key, and title_of reads the title back
 * from the served HTML to tell which page arrived. Because a miss is answered with the root page,
 * presence is checked with find and not by the answer alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "asset_test_support.hpp"
#include "platform/assets/embedded_assets.hpp"

namespace velkora::testing {
namespace {

struct Page {
  std::string path;  // as requested, e.g. "/doc/create/"
  // nullopt means that the page must have no title element, which differs from an empty title.
  std::optional<std::string> title;
};

// Builds the list from three groups: 9 pages with titles of their own, 43 that share the bare
// title "Velkora", and 53 component pages whose path and title both derive from a name. Together
// they make the 105 that the test expects.
std::vector<Page> exported_pages() {
  std::vector<Page> pages = {
      {"/", "Library - Velkora"},
      {"/templates/", "Interactive templates for work, learning, and life - Velkora"},
      {"/templates/desktop-route/", "Templates - Velkora"},
      {"/tag/desktop-route/", "desktop-route - Velkora"},
      {"/plans/", "Pricing - Velkora"},
      {"/subscribe/", std::nullopt},
      {"/signin/", "Sign In - Velkora"},
      {"/desktop/auth/complete/", "Signed in to Velkora - Velkora"},
      {"/documentation/", "Component documentation - Velkora"},
  };
  // "/404.html" and "/404/" are separate entries with keys of their own, so both are listed.
  for (const char* path : {"/library/",
                           "/explore/",
                           "/docs/",
                           "/desktop-route/docs/",
                           "/desktop-route/",
                           "/desktop-route/followers/",
                           "/desktop-route/following/",
                           "/desktop-route/payouts/",
                           "/desktop-route/subscribe/",
                           "/doc/desktop-route/",
                           "/doc/desktop-route/desktop-route/",
                           "/desktop-route/desktop-route/",
                           "/desktop-route/desktop-route/desktop-route/",
                           "/doc/desktop-route/comments/",
                           "/desktop-route/desktop-route/comments/",
                           "/doc/desktop-route/responses/",
                           "/doc/create/",
                           "/doc/desktop-route/update/",
                           "/account/",
                           "/settings/",
                           "/advanced/",
                           "/user/update/",
                           "/user/delete/",
                           "/invite/",
                           "/organization/create/",
                           "/organization/desktop-route/account/",
                           "/organization/desktop-route/docs/",
                           "/organization/desktop-route/projects/",
                           "/organization/desktop-route/update/",
                           "/projects/",
                           "/project/create/",
                           "/project/desktop-route/",
                           "/project/desktop-route/update/",
                           "/subscriptions/",
                           "/cards/",
                           "/card/create/",
                           "/card/desktop-route/",
                           "/card/desktop-route/update/",
                           "/payout/create/",
                           "/payout/desktop-route/update/",
                           "/404.html",
                           "/404/",
                           "/_not-found/"}) {
    pages.push_back({path, "Velkora"});
  }
  for (const std::string component : {"Audio",
                                      "File",
                                      "Image",
                                      "Speech",
                                      "Video",
                                      "Embed",
                                      "Link",
                                      "Map",
                                      "Board",
                                      "Booking",
                                      "Calendar",
                                      "Payment",
                                      "Poll",
                                      "Timer",
                                      "Input Checkbox",
                                      "Input Checklist",
                                      "Input Color",
                                      "Input Counter",
                                      "Input Date",
                                      "Input Date Time",
                                      "Input Dropdown",
                                      "Input Number",
                                      "Input Rating",
                                      "Input Select",
                                      "Input Signature",
                                      "Input Slider",
                                      "Input Text",
                                      "Input Text Area",
                                      "Input Upload",
                                      "Submit",
                                      "Question Fill",
                                      "Question Match",
                                      "Question Open",
                                      "Question Select",
                                      "Question Sort",
                                      "Question Voice",
                                      "Accordion",
                                      "Callout",
                                      "Carousel",
                                      "Code Block",
                                      "Columns",
                                      "Dialog",
                                      "Row",
                                      "Separator",
                                      "Steps",
                                      "Table",
                                      "Tabs",
                                      "Chart Area",
                                      "Chart Bar",
                                      "Chart Line",
                                      "Chart Pie",
                                      "Data",
                                      "Result"}) {
    std::string slug = component;
    // Lower-cases the name and turns spaces into hyphens: "Input Date Time" becomes
    // "input-date-time", which gives the path "/documentation/input-date-time/" and the title
    // "Input Date Time component - Velkora".
    std::transform(slug.begin(), slug.end(), slug.begin(),
                   [](char c) { return c == ' ' ? '-' : static_cast<char>(std::tolower(c)); });
    pages.push_back({"/documentation/" + slug + "/", component + " component - Velkora"});
  }
  return pages;
}

// Maps "/plans/" to "/plans/index.html" and leaves "/404.html" alone. Other paths must end in a
// slash, since "index.html" is appended directly: "/plans" would give "/plansindex.html".
std::string key_of(const std::string& page) {
  if (page == "/") return "/index.html";
  return page.ends_with(".html") ? page : page + "index.html";
}

// Takes the text of the first title element exactly as it stands in the HTML, with entities left
// undecoded.
std::optional<std::string> title_of(const platform::AssetBytes& html) {
  const std::string text(html.begin(), html.end());
  const std::size_t open = text.find("<title>");
  if (open == std::string::npos) return std::nullopt;
  // 7 is the length of the opening tag. In "<title>Velkora</title>" the text starts at 7 and the
  // closing tag at 14, so 7 characters are taken. Without a closing tag the count is so large that
  // substr returns the rest of the text.
  const std::size_t start = open + 7;
  return text.substr(start, text.find("</title>", start) - start);
}

TEST(ExportTable, ServesEveryPageWithItsTitle) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  const auto pages = exported_pages();
  // Catches a page dropped from or added to the list by accident, before the list is used to judge
  // the table.
  EXPECT_EQ(pages.size(), 105U);
  std::size_t html_entries = 0;
  // Adds 1 for a path ending in ".html" and 0 otherwise. The equal count, with each listed key
  // found below, leaves no room for an HTML entry that the list does not name.
  for (const platform::AssetEntry& entry : assets.entries()) html_entries += entry.path.ends_with(".html");
  EXPECT_EQ(html_entries, pages.size());
  for (const Page& page : pages) {
    // Must look in the table itself: for a missing page the request below would still succeed,
    // with the root page as its body.
    EXPECT_NE(assets.find(key_of(page.path)), nullptr) << page.path;
    const auto response = platform::answer_asset_request(assets, page.path);
    ASSERT_TRUE(response.has_value()) << page.path;
    EXPECT_EQ(response->mime_type, "text/html") << page.path;
    // Tells a wrongly served root page, titled "Library - Velkora", from the one requested. It
    // cannot tell apart the pages that share the title "Velkora".
    EXPECT_EQ(title_of(response->body), page.title) << page.path;
  }
}

// This page has no title to check, so its content is searched for the path it should lead to.
TEST(ExportTable, SubscribePageLeadsToPlans) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  const auto page = assets.get("/subscribe/index.html");
  ASSERT_TRUE(page.has_value());
  EXPECT_NE(std::string(page->begin(), page->end()).find("/plans"), std::string::npos);
}

TEST(ExportTable, UnknownPathsServeTheRootPage) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  // Fetched by its key, so that the expected bytes do not depend on the fallback under test.
  const auto root = assets.get("/index.html");
  ASSERT_TRUE(root.has_value());
  for (const char* path : {"/download", "/doc/desktop-route/missing/", "/no-such-file.js"}) {
    const auto response = platform::answer_asset_request(assets, path);
    ASSERT_TRUE(response.has_value()) << path;
    // With both end iterators given, std::equal also compares the lengths, so a truncated body
    // fails.
    EXPECT_TRUE(std::equal(response->body.begin(), response->body.end(), root->begin(), root->end())) << path;
  }
}

// Looks for presence alone; whether the stored streams can be decoded is left to
// EveryEntryDecodes.
TEST(ExportTable, CarriesTheFilesOutsideThePages) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  for (const char* path : {"/manifest.webmanifest", "/desktop/latest.json", "/tamagui.css", "/favicon.ico",
                           "/icon.svg", "/apple-icon.png", "/logo_dark.svg", "/logo_light.svg"}) {
    EXPECT_NE(assets.find(path), nullptr) << path;
  }
  for (const char* cover :
       {"creativity", "finance", "ideas", "learning", "planning", "technology", "travel", "wellness"}) {
    // Builds keys such as "/artwork/covers/ideas.webp". The temporary string lives until the end
    // of the full expression, so it is still valid during the lookup.
    EXPECT_NE(assets.find(std::string("/artwork/covers/") + cover + ".webp"), nullptr) << cover;
  }
}

// A damaged stream would otherwise go unnoticed, because a request for it is answered with the
// root page.
TEST(ExportTable, EveryEntryDecodes) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  for (const platform::AssetEntry& entry : assets.entries()) {
    EXPECT_TRUE(assets.get(entry.path).has_value()) << entry.path;
  }
}

TEST(ExportTable, ScriptHashesMatchTheServedScripts) {
  const platform::EmbeddedAssets assets(platform::embedded_asset_table());
  auto listed = assets.script_hashes("/index.html");
  // Sorted because the recomputed list is sorted too; the order of the hashes is not under test.
  std::sort(listed.begin(), listed.end());
  // Vector equality also counts repeats, so two scripts with the same bytes must appear as two
  // equal hashes.
  EXPECT_EQ(listed, recomputed_script_hashes(assets));
  // 8 characters of prefix with its quote, 44 of Base64 for the 32-byte digest, and the closing
  // quote make 53.
  for (const std::string& hash : listed) EXPECT_EQ(hash.size(), 53U) << hash;
}

}  // namespace
}  // namespace velkora::testing

/*
 * Checks how a URL path becomes an answer: which table entry supplies the body, which type goes
 * with it, and what is logged or returned when nothing fits. Two table-driven tests run against
 * the table packed from the fixture export and compare bodies with the files on disk. The
 * UndecodableStream tests and the last test use small in-memory tables instead, so that a stored
 * stream can be damaged or the root page left out. A failed lookup shows up as the root page, or
 * as nullopt when that page cannot be served either.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "asset_test_support.hpp"
#include "memory_table.hpp"
#include "platform/assets/embedded_assets.hpp"

namespace velkora::testing {
namespace {

// Set before main: the debug switch is read once per process.
const bool kDebugLogOn = ::setenv("VELKORA_DEBUG", "1", 1) == 0;

struct RequestCase {
  std::string_view request;  // URL path, query already removed
  std::string_view served;   // fixture file expected in the answer
  std::string_view type;
};

// One trailing slash is ignored, so "/doc/create/index.txt/" finds the file, but "/doc/create//"
// with two is a miss. Escapes are decoded before the lookup, so "%2F" acts as a slash. A malformed
// escape such as "%zz" stays as written, while decoded bytes that are not valid UTF-8 turn into
// U+FFFD: the cut-off sequence "%E2%82" gives a single one.
TEST(AnswerAssetRequest, ServesThePathInTheFirstFormTheTableHolds) {
  const RequestCase cases[] = {
      {"/", "index.html", "text/html"},
      {"", "index.html", "text/html"},
      {"/index.html", "index.html", "text/html"},
      {"/doc/create/", "doc/create/index.html", "text/html"},
      {"/doc/create", "doc/create/index.html", "text/html"},
      {"/doc/desktop-route/", "doc/desktop-route/index.html", "text/html"},
      {"/documentation/input-text/", "documentation/input-text/index.html", "text/html"},
      {"/404", "404.html", "text/html"},
      {"/doc/create/index.txt/", "doc/create/index.txt", "text/plain"},
      {"/a%20b.txt", "a b.txt", "text/plain"},
      {"/caf%C3%A9.txt", "caf\u00e9.txt", "text/plain"},
      {"/doc%2Fcreate/", "doc/create/index.html", "text/html"},
      {"/%zz.txt", "%zz.txt", "text/plain"},
      {"/%FF.txt", "\uFFFD.txt", "text/plain"},
      {"/%E2%82.txt", "\uFFFD.txt", "text/plain"},
      // Misses fall back to the root page, typed by the requested path.
      {"/download", "index.html", "text/html"},
      {"/doc/create//", "index.html", "text/html"},
      {"%zz", "index.html", "text/html"},
      {"/%FF", "index.html", "text/html"},
      {"/%C0%AF.txt", "index.html", "text/plain"},
      {"/missing.js", "index.html", "text/javascript"},
  };
  const platform::EmbeddedAssets assets(fixture_asset_table());
  for (const RequestCase& c : cases) {
    const auto response = platform::answer_asset_request(assets, c.request);
    ASSERT_TRUE(response.has_value()) << c.request;
    EXPECT_EQ(to_vector(response->body), read_bytes(fixture_export_dir() / c.served)) << c.request;
    EXPECT_EQ(response->mime_type, c.type) << c.request;
  }
}

TEST(AnswerAssetRequest, TypesByExtensionAndSignature) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"/doc/create/index.txt", "text/plain"},
      {"/_next/static/chunks/app-3f2a91c0.js", "text/javascript"},
      {"/_next/static/media/inter-latin.0a1b2c3d.woff2", "font/woff2"},
      {"/manifest.webmanifest", "text/html"},
      {"/icon.svg", "image/svg+xml"},
      {"/pixel.txt", "image/png"},
      {"/favicon.ico", "image/vnd.microsoft.icon"},
      {"/desktop/latest.json", "application/json"},
  };
  const platform::EmbeddedAssets assets(fixture_asset_table());
  for (const auto& [request, type] : cases) {
    const auto response = platform::answer_asset_request(assets, request);
    ASSERT_TRUE(response.has_value()) << request;
    // substr(1) turns "/icon.svg" into "icon.svg"; joining a path that starts with a slash would
    // discard the fixture directory.
    EXPECT_EQ(to_vector(response->body), read_bytes(fixture_export_dir() / request.substr(1))) << request;
    EXPECT_EQ(response->mime_type, type) << request;
  }
}

TEST(AnswerAssetRequest, LogsOnlyTheFallbackToTheRootPage) {
  // Stops here if the variable could not be set, since the log expected below depends on it.
  ASSERT_TRUE(kDebugLogOn);
  const platform::EmbeddedAssets assets(fixture_asset_table());
  ::testing::internal::CaptureStderr();
  ASSERT_TRUE(platform::answer_asset_request(assets, "/download").has_value());
  // Reading the captured text also ends the capture, which has to happen before the next one can
  // start.
  EXPECT_THAT(::testing::internal::GetCapturedStderr(),
              ::testing::AllOf(::testing::HasSubstr("download"),
                               ::testing::EndsWith("not found; fallback to index.html\n")));
  ::testing::internal::CaptureStderr();
  // Found through its index.html form, so trying several forms on the way must leave stderr empty.
  ASSERT_TRUE(platform::answer_asset_request(assets, "/doc/create").has_value());
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

// Member order matters: the byte vectors are initialised before memory_ is built from them, and
// assets_ takes its table from memory_. GoogleTest creates a new fixture object for each test, so
// an entry replaced with store_raw does not carry over. The tests rely on assets_ seeing such a
// replacement although it was constructed earlier.
class UndecodableStream : public ::testing::Test {
 protected:
  const std::vector<std::uint8_t> index_ = bytes_of("<html>root</html>");
  const std::vector<std::uint8_t> doc_ = bytes_of("<html>doc</html>");
  const std::vector<std::uint8_t> script_ = bytes_of("console.log('app');");
  MemoryTable memory_{{{"/index.html", index_}, {"/doc", doc_}, {"/doc.html", doc_}, {"/app.js", script_}}};
  const platform::EmbeddedAssets assets_{memory_.table()};
  // Parentheses give 64 bytes of 0xFF; braces would give a vector of the two elements 64 and 0xFF.
  const std::vector<std::uint8_t> garbage_ = std::vector<std::uint8_t>(64, 0xFF);
};

TEST_F(UndecodableStream, CountsAsNotFound) {
  memory_.store_raw("/app.js", garbage_);
  // find still locates the entry, while get has to decode it and reports the damaged stream as
  // absent.
  EXPECT_NE(assets_.find("/app.js"), nullptr);
  EXPECT_FALSE(assets_.get("/app.js").has_value());
  const auto response = platform::answer_asset_request(assets_, "/app.js");
  ASSERT_TRUE(response.has_value());
  EXPECT_EQ(to_vector(response->body), index_);
  EXPECT_EQ(response->mime_type, "text/javascript");
}

TEST_F(UndecodableStream, CutShortCountsAsNotFoundAndTheNextFormIsTried) {
  const platform::AssetEntry* doc = assets_.find("/doc");
  ASSERT_NE(doc, nullptr);
  // Drops the last compressed byte. The argument reads the old bytes through doc before store_raw
  // runs, and doc is not used afterwards.
  memory_.store_raw("/doc", {doc->compressed.begin(), doc->compressed.end() - 1});
  const auto response = platform::answer_asset_request(assets_, "/doc");
  ASSERT_TRUE(response.has_value());
  // "/doc.html" holds the same page, so getting doc_ and not index_ shows that the next form came
  // before the root page.
  EXPECT_EQ(to_vector(response->body), doc_);
}

TEST_F(UndecodableStream, InTheRootPageLeavesMissesWithoutAnswer) {
  memory_.store_raw("/index.html", garbage_);
  EXPECT_EQ(platform::answer_asset_request(assets_, "/"), std::nullopt);
  EXPECT_EQ(platform::answer_asset_request(assets_, "/download"), std::nullopt);
  // An intact entry is still served, because the root page matters just for misses.
  const auto script = platform::answer_asset_request(assets_, "/app.js");
  ASSERT_TRUE(script.has_value());
  EXPECT_EQ(to_vector(script->body), script_);
}

TEST(AnswerAssetRequest, WithoutRootPageMissesGetNoAnswer) {
  const MemoryTable memory({{"/app.js", bytes_of("console.log('app');")}});
  const platform::EmbeddedAssets assets(memory.table());
  EXPECT_EQ(platform::answer_asset_request(assets, "/"), std::nullopt);
  EXPECT_TRUE(platform::answer_asset_request(assets, "/app.js").has_value());
}

}  // namespace
}  // namespace velkora::testing

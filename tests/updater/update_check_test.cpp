/*
 * Runs the update check against a scripted HTTP client, so no network is needed. A test fills the
 * client's answers by address, builds a check with check_of, and passes both to check_for_update;
 * afterwards it looks at the outcome and at the requests the client recorded. The outcome has
 * three forms: an error, a success without a value when there is nothing to install, and a success
 * holding the update. Whether a release is newer is decided by a callback that the tests supply,
 * not by the version numbers in the manifests.
 */
#include "updater/update_check.hpp"

#include <gtest/gtest.h>

#include <map>

#include "support/result_matchers.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

using nlohmann::json;
using testing::kMac;

// For texts known to parse only, since the result is unwrapped without a check.
base::SemVer version(const char* text) { return base::parse_semver(text).value(); }

// Answers each address from a script; an address without an answer is a connection failure.
class ScriptedClient final : public net::HttpClient {
 public:
  // Keyed by the full address text, which must match the requested URL exactly.
  std::map<std::string, net::HttpResponse> answers;
  std::vector<net::HttpRequest> requests;

  Status send_streaming(const net::HttpRequest& request, const net::HttpStreamHandlers& handlers) override {
    // Recorded before the lookup, so an attempt that fails to connect is counted too.
    requests.push_back(request);
    const auto found = answers.find(request.url);
    if (found == answers.end()) return make_error("Could not connect to server");
    // The status and headers come first, and a handler that refuses them ends the transfer with
    // its own error before the body is sent.
    if (Status accepted = handlers.on_head(found->second.status, found->second.headers); !accepted)
      return accepted;
    // The whole body arrives as one piece.
    handlers.on_data(found->second.body);
    return {};
  }
};

net::HttpResponse ok_json(const json& body, long status = 200) { return {status, {}, body.dump()}; }

// The package is listed under the bundle key of kMac alone. Tests that need another platform
// replace the platforms object.
json manifest(const char* offered) {
  return {{"version", offered},
          {"notes", "Notes"},
          {"pub_date", "2025-03-01T10:00:00Z"},
          {"platforms",
           {{"darwin-x86_64-app", {{"url", "https://dl.example/p.tar.gz"}, {"signature", "c2ln"}}}}}};
}

// The running version is fixed at 1.14.5+423, and the newer flag is the comparison's answer
// whatever is offered. The lambda captures it by value because the check outlives this call.
// Endpoints must parse, as their results are unwrapped unchecked.
UpdateCheck check_of(std::vector<std::string> endpoints, bool newer = true) {
  UpdaterSettings settings;
  for (const auto& endpoint : endpoints) settings.endpoints.push_back(url::parse(endpoint).value());
  settings.pubkey = "a2V5";
  return {settings, version("1.14.5+423"), kMac,
          [newer](const base::SemVer&, const base::SemVer&) { return newer; }};
}

// The plus sign of a version is written as %2B, in the path as well as the query, where a bare
// plus is often read as a space. An address without placeholders comes out unchanged.
TEST(ManifestUrl, PlaceholdersAreReplacedInPathAndQuery) {
  const auto endpoint = url::parse(
      "https://dl.example/{{target}}/{{arch}}/"
      "{{current_version}}?bundle={{bundle_type}}&v={{current_version}}");
  ASSERT_THAT(endpoint, IsOk());
  EXPECT_EQ(manifest_url_text(*endpoint, version("1.14.5+423"), kMac),
            "https://dl.example/darwin/x86_64/1.14.5%2B423?bundle=app&v=1.14.5%2B423");
  EXPECT_EQ(manifest_url_text(url::parse("https://dl.example/desktop/updater.json").value(), version("1.0.0"),
                              kMac),
            "https://dl.example/desktop/updater.json");
}

TEST(CheckForUpdate, AsksWithJsonAcceptAndUserAgentOnly) {
  ScriptedClient client;
  client.answers["https://dl.example/u.json"] = ok_json(manifest("1.14.5+424"));
  ASSERT_THAT(check_for_update(check_of({"https://dl.example/u.json"}), client), IsOk());
  ASSERT_EQ(client.requests.size(), 1u);
  const auto& request = client.requests[0];
  EXPECT_EQ(request.method, "GET");
  // The exact count is what proves that no further header is sent.
  ASSERT_EQ(request.headers.size(), 2u);
  EXPECT_EQ(request.headers[0].name, "Accept");
  EXPECT_EQ(request.headers[0].value, "application/json");
  EXPECT_EQ(request.headers[1].name, "User-Agent");
  // The agent names the running version, +423, not the offered +424.
  EXPECT_EQ(request.headers[1].value, "velkora-updater/1.14.5+423");
}

TEST(CheckForUpdate, FoundUpdateCarriesTheRelease) {
  ScriptedClient client;
  const json offered = manifest("v1.14.5+424");
  client.answers["https://dl.example/u.json"] = ok_json(offered);
  base::SemVer compared_running, compared_offered;
  UpdateCheck check = check_of({"https://dl.example/u.json"});
  // The comparison gets the running version first and the offered one second. Both are copied out
  // because swapped arguments would go unnoticed with a callback that just returns true.
  check.is_newer = [&](const base::SemVer& running, const base::SemVer& candidate) {
    compared_running = running;
    compared_offered = candidate;
    return true;
  };
  const auto found = check_for_update(check, client);
  ASSERT_THAT(found, IsOk());
  ASSERT_TRUE(found->has_value());
  // The first star unwraps the result, the second the optional inside it.
  const UpdateRecord& update = **found;
  EXPECT_EQ(compared_running.to_string(), "1.14.5+423");
  EXPECT_EQ(compared_offered.to_string(), "1.14.5+424");
  EXPECT_EQ(update.current_version.to_string(), "1.14.5+423");
  EXPECT_EQ(update.version.to_string(), "1.14.5+424");
  EXPECT_EQ(update.notes, "Notes");
  EXPECT_EQ(format_rfc3339(*update.date), "2025-03-01T10:00:00Z");
  EXPECT_EQ(update.package.url.href(), "https://dl.example/p.tar.gz");
  EXPECT_EQ(update.package.signature, "c2ln");
  // The raw JSON still has the version as sent, v1.14.5+424, although the parsed version lost its
  // v.
  EXPECT_EQ(update.raw_json, offered);
}

// Several endpoints with scripted answers: what the check ends with and which endpoints it asked.
TEST(CheckForUpdate, EndpointsAreTriedInOrderUntilOneGivesARelease) {
  const std::string a = "https://a.example/u.json", b = "https://b.example/u.json";
  struct Case {
    const char* name;
    std::map<std::string, net::HttpResponse> answers;  // a missing address fails to connect
    bool newer;
    const char* outcome;  // "update", "none" or the error text
    // Requests made, failed connections included
    std::size_t asked;
  };
  // A 204 is a final "nothing new", so the second endpoint is not asked, and a release that is not
  // newer ends the search as well. A failed connection, another non-success status or an
  // unreadable release moves on to the next endpoint. If none gives a release, a remembered error
  // is the answer: the bad version from the first endpoint outlasts the 404 from the second.
  // Statuses alone leave no such error, hence the general message. The 302 counts as one of them
  // and is not followed.
  const Case cases[] = {
      {"204 ends the check at once", {{a, {204, {}, ""}}, {b, ok_json(manifest("2.0.0"))}}, true, "none", 1},
      {"a release that is not newer", {{a, ok_json(manifest("1.14.5"))}}, false, "none", 1},
      {"a transport failure goes on", {{b, ok_json(manifest("2.0.0"))}}, true, "update", 2},
      {"the last transport failure is the answer", {}, true, "Could not connect to server", 2},
      {"another status goes on", {{a, {404, {}, "no"}}, {b, ok_json(manifest("2.0.0"))}}, true, "update", 2},
      {"only other statuses",
       {{a, {500, {}, ""}}, {b, {302, {}, ""}}},
       true,
       "Could not fetch a valid release JSON from the remote",
       2},
      {"a non-200 success carries a body", {{a, ok_json(manifest("2.0.0"), 203)}}, true, "update", 1},
      {"a bad release is remembered",
       {{a, ok_json({{"version", "two"}})}, {b, {404, {}, ""}}},
       true,
       "invalid version two",
       2},
      {"a good release forgets an earlier error",
       {{a, ok_json({{"version", "two"}})}, {b, ok_json(manifest("2.0.0"))}},
       true,
       "update",
       2},
      {"a release ends the search", {{a, ok_json(manifest("2.0.0"))}, {b, {204, {}, ""}}}, true, "update", 1},
  };
  for (const Case& c : cases) {
    ScriptedClient client;
    client.answers = c.answers;
    const auto found = check_for_update(check_of({a, b}, c.newer), client);
    // The outcome is turned into a string because comparing char pointers would compare addresses,
    // not text.
    if (std::string(c.outcome) == "update" || std::string(c.outcome) == "none") {
      ASSERT_THAT(found, IsOk()) << c.name << ": " << found.error();
      EXPECT_EQ(found->has_value(), std::string(c.outcome) == "update") << c.name;
    } else {
      ASSERT_FALSE(found.ok()) << c.name;
      EXPECT_EQ(found.error(), c.outcome) << c.name;
    }
    EXPECT_EQ(client.requests.size(), c.asked) << c.name;
  }
}

// Only the start of the message is compared: it carries the JSON library's id for a syntax error,
// and the wording after it is left open. With a single endpoint, the parse error becomes the
// result of the check.
TEST(CheckForUpdate, BodyThatIsNotJsonFailsWithTheParsersDescription) {
  ScriptedClient client;
  client.answers["https://dl.example/u.json"] = {200, {}, "<html>"};
  const auto found = check_for_update(check_of({"https://dl.example/u.json"}), client);
  ASSERT_FALSE(found.ok());
  EXPECT_TRUE(found.error().starts_with("[json.exception.parse_error.101]")) << found.error();
}

// The package is looked up before the newer answer is acted on. Here the callback says not newer,
// yet the missing platform is still an error and not a quiet "no update".
TEST(CheckForUpdate, PlatformMustBeListedEvenWhenTheReleaseIsNotNewer) {
  json other = manifest("1.0.0");
  other["platforms"] = {{"linux-x86_64", {{"url", "https://dl.example/l.tar.gz"}, {"signature", "c2ln"}}}};
  ScriptedClient client;
  client.answers["https://dl.example/u.json"] = ok_json(other);
  const auto found = check_for_update(check_of({"https://dl.example/u.json"}, false), client);
  ASSERT_FALSE(found.ok());
  EXPECT_EQ(found.error(),
            "None of the fallback platforms `[\"darwin-x86_64-app\", \"darwin-x86_64\"]` were found in the "
            "response "
            "`platforms` object");

  // The plain key must serve as fallback through the whole check too, not just in release_package.
  json plain = manifest("2.0.0");
  plain["platforms"] = {{"darwin-x86_64", {{"url", "https://dl.example/m.tar.gz"}, {"signature", "c2ln"}}}};
  client.answers["https://dl.example/u.json"] = ok_json(plain);
  const auto served = check_for_update(check_of({"https://dl.example/u.json"}), client);
  ASSERT_THAT(served, IsOk());
  EXPECT_EQ((*served)->package.url.href(), "https://dl.example/m.tar.gz");
}

// Both checks end before a request goes out. They share one client, so the empty request list at
// the end speaks for both.
TEST(CheckForUpdate, NoEndpointsOrAnAddressThatDoesNotParseEndTheCheck) {
  ScriptedClient client;
  const auto none = check_for_update(check_of({}), client);
  ASSERT_THAT(none, IsErrorWith("Updater does not have any endpoints set."));

  // The target name becomes part of the host here, and a host has no spaces.
  UpdateCheck check = check_of({"https://{{target}}.example/u.json"});
  // Changed after the endpoint was parsed: the template itself is a valid URL, and only filling in
  // this name makes the address unusable.
  check.target.os = "not a host";
  const auto broken = check_for_update(check, client);
  ASSERT_FALSE(broken.ok());
  EXPECT_TRUE(client.requests.empty());
}

}  // namespace
}  // namespace velkora::updater

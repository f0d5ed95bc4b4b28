/*
 * Sends updater commands the way a page would and checks the answers, the progress events and the
 * application directory afterwards. The update engine, the signatures and the archives are real,
 * while HTTP answers come from a map of addresses in memory. Each call passes through the command
 * handler to the engine, which fetches from that map; progress comes back through a channel that
 * collects it in a list. Tasks run at once on the calling thread, so a call's answer is complete
 * when it returns. Tests change the map between calls to script the next answer.
 */
#include "updater/updater_commands.hpp"

#include <gtest/gtest.h>

#include <map>
#include <tuple>

#include "support/temp_dir.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::kMac;
using testing::Tree;

const std::string kEndpoint = "https://dl.example/desktop/updater.json";
const std::string kPackageUrl = "https://dl.example/desktop/packages/velkora-1.14.5+424.tar.gz";
// old.txt is not part of the new release, so it tells a replaced directory from one that was
// merely written over.
const Tree kInstalled = {{"velkora-desktop", "old program"}, {"old.txt", "only in the old release"}};

// The tests fill this by position, so the order of the fields matters.
struct Served {
  long status = 200;
  std::string body;
  // When false, no content-length header is sent and the receiver cannot know the size in advance.
  bool with_length = true;
};

// The download host as the tests script it: every answer streamed in pieces of 1000 bytes.
struct FakeHost {
  // Keyed by the full address. An address that is not here behaves like an unreachable server,
  // which differs from an entry with status 404.
  std::map<std::string, Served> files;
  std::vector<net::HttpRequest> requests;
  int clients = 0;

  // The factory and its clients refer back to this object, so it has to stay in place and outlive
  // them.
  net::HttpClientFactory client_factory() {
    class Client final : public net::HttpClient {
     public:
      explicit Client(FakeHost& host) : host_(host) {}
      Status send_streaming(const net::HttpRequest& request,
                            const net::HttpStreamHandlers& handlers) override {
        // Recorded before the lookup, so requests that fail are counted too.
        host_.requests.push_back(request);
        const auto found = host_.files.find(request.url);
        if (found == host_.files.end()) return make_error("Could not connect to server");
        net::HttpHeaders headers;
        if (found->second.with_length)
          headers.push_back({"content-length", std::to_string(found->second.body.size())});
        // If the receiver refuses the status or headers, its error becomes the result and no body
        // is delivered.
        if (Status accepted = handlers.on_head(found->second.status, headers); !accepted) return accepted;
        const std::string_view body = found->second.body;
        // The last piece may be shorter: 2500 bytes arrive as 1000, 1000 and 500. An empty body
        // delivers no piece.
        for (std::size_t at = 0; at < body.size(); at += 1000) handlers.on_data(body.substr(at, 1000));
        return {};
      }

     private:
      FakeHost& host_;
    };
    return [this](const net::HttpClientOptions&) -> Result<std::unique_ptr<net::HttpClient>> {
      ++clients;
      return std::unique_ptr<net::HttpClient>(std::make_unique<Client>(*this));
    };
  }
};

// handled is what the command handler returned; the other fields come from the responder, with
// value set on success and error on failure.
struct Answer {
  bool handled = false;
  bool ok = false;
  json value;
  std::string error;
};

class UpdaterCommandsTest : public ::testing::Test {
 protected:
  // The package is signed as the file on disk and served from the bytes read back from it, so
  // signature and download match until a test changes one of them.
  void SetUp() override {
    testing::write_tree(app_, kInstalled);
    testing::write_tree(dir_ / "release" / "Velkora", {{"velkora-desktop", std::string(4500, 'n')}});
    package_ = testing::pack_directory(dir_ / "release", "Velkora", dir_ / "package.tar.gz");
    signature_ = key_.sign(dir_ / "package.tar.gz", "timestamp:1740823200");
    host_.files[kEndpoint] = {200, manifest("1.14.5+424", signature_).dump()};
    host_.files[kPackageUrl] = {200, std::string(package_.begin(), package_.end())};

    UpdaterSettings settings{{url::parse(kEndpoint).value()}, key_.pubkey()};
    // Orders builds by version numbers first and build number last. 1.14.5 counts as (1, 14, 5, 0)
    // and is older than the running (1, 14, 5, 423), while 2.0.0 is newer because the major number
    // decides. Metadata that does not begin with a number would make stoull throw.
    const auto newer_build = [](const base::SemVer& running, const base::SemVer& offered) {
      const auto key = [](const base::SemVer& v) {
        return std::make_tuple(v.major, v.minor, v.patch,
                               v.build_metadata.empty() ? 0 : std::stoull(v.build_metadata));
      };
      return key(offered) > key(running);
    };
    // The command runner given here starts nothing and answers 126 to any command line.
    auto engine = std::make_unique<UpdateEngine>(
        UpdateCheck{settings, base::parse_semver("1.14.5+423").value(), kMac, newer_build}, app_,
        UpdateEngine::Io{host_.client_factory(),
                         [](const std::vector<std::string>&) { return Result<int>(126); }});
    // Running each task on the spot is what lets call() read the answer as soon as the handler
    // returns.
    CommandHost host{
        resources_, [](std::function<void()> task) { task(); },
        [this](const platform::Invocation&, const json& argument) -> std::optional<ProgressChannel> {
          // One channel name is known; any other value gives no channel, which the command has to
          // report as a bad argument.
          if (argument != "__CHANNEL__:7") return std::nullopt;
          return ProgressChannel{[this](json message) { events_.push_back(std::move(message)); },
                                 [this] { ++closed_; }};
        }};
    commands_ = std::make_unique<UpdaterCommands>(std::move(engine), std::move(host));
  }

  // Offers the package under the key for the target used here. The fraction and the offset in
  // pub_date are there to see how the date is written back.
  static json manifest(const char* version, const std::string& signature) {
    return {{"version", version},
            {"notes", "Faster search"},
            {"pub_date", "2025-03-01T10:00:00.250+01:00"},
            {"platforms", {{"darwin-x86_64-app", {{"url", kPackageUrl}, {"signature", signature}}}}}};
  }

  // Sends one command and waits for nothing: handler, task and responder all finish inside this
  // function.
  Answer call(const std::string& command, json args = json::object()) {
    Answer answer;
    platform::Invocation invocation;
    invocation.command = command;
    invocation.args = std::move(args);
    invocation.window_label = "main";
    // The callback writes into the local answer by reference, so no copy of the responder may be
    // kept beyond this call.
    invocation.responder =
        std::make_shared<platform::Responder>(command, [&answer](bool ok, std::string text) {
          answer.ok = ok;
          if (ok) {
            // A successful answer is JSON text, a failed one is the plain error text.
            answer.value = json::parse(text);
          } else {
            answer.error = std::move(text);
          }
        });
    answer.handled = commands_->handle(invocation);
    invocation.responder.reset();  // an unanswered call answers when its responder goes
    return answer;
  }

  // Each check registers a new handle, so calling this again gives a different one.
  std::uint32_t checked_rid() {
    const Answer found = call("plugin:updater|check");
    EXPECT_TRUE(found.ok) << found.error;
    return found.value.value("rid", 0u);
  }

  velkora::testing::TempDir dir_;
  testing::MinisignKey key_{dir_ / "key"};
  fs::path app_ = dir_ / "apps" / "Velkora";
  std::vector<std::uint8_t> package_;
  std::string signature_;
  FakeHost host_;
  platform::ResourceTable resources_;
  std::vector<json> events_;
  int closed_ = 0;
  // Declared last and so destroyed first, while the host, the table and the event list its
  // callbacks use still exist.
  std::unique_ptr<UpdaterCommands> commands_;
};

TEST_F(UpdaterCommandsTest, CheckAnswersTheUpdateWithItsHandle) {
  const Answer found = call("plugin:updater|check");
  ASSERT_TRUE(found.handled);
  ASSERT_TRUE(found.ok) << found.error;
  const std::uint32_t rid = found.value.at("rid");
  EXPECT_NE(resources_.get(rid), nullptr);
  // The date keeps its offset but loses the trailing zero of the fraction: .250 becomes .25.
  // rawJson holds the manifest as it was served.
  EXPECT_EQ(found.value, (json{{"rid", rid},
                               {"currentVersion", "1.14.5+423"},
                               {"version", "1.14.5+424"},
                               {"date", "2025-03-01T10:00:00.25+01:00"},
                               {"body", "Faster search"},
                               {"rawJson", manifest("1.14.5+424", signature_)}}));

  // The flat form of a manifest, with address and signature at the top and no platforms. Notes and
  // date are left out, so both have to come back as null rather than be dropped from the answer.
  json bare = {{"version", "2.0.0"}, {"url", kPackageUrl}, {"signature", signature_}};
  host_.files[kEndpoint] = {200, bare.dump()};
  const Answer plain = call("plugin:updater|check");
  ASSERT_TRUE(plain.ok) << plain.error;
  EXPECT_EQ(plain.value.at("date"), nullptr);
  EXPECT_EQ(plain.value.at("body"), nullptr);
  // A second check does not reuse the first handle.
  EXPECT_NE(plain.value.at("rid"), rid);
}

TEST_F(UpdaterCommandsTest, CheckAnswersNullOrTheErrorText) {
  struct Case {
    Served manifest;
    bool ok;
    const char* error;
  };
  // The first three offer nothing newer: an empty 204, the running build itself, and 1.14.5
  // without a build number, which ranks as build 0. The last is newer but has no address, which is
  // an error and not "no update".
  const Case cases[] = {
      {{204, "", true}, true, nullptr},
      {{200, manifest("1.14.5+423", "c2ln").dump(), true}, true, nullptr},
      {{200, manifest("1.14.5", "c2ln").dump(), true}, true, nullptr},
      {{404, "", true}, false, "Could not fetch a valid release JSON from the remote"},
      {{200, json{{"version", "1.14.6"}}.dump(), true},
       false,
       "the `url` field was not set on the updater response"},
  };
  for (const Case& c : cases) {
    host_.files[kEndpoint] = c.manifest;
    const Answer answer = call("plugin:updater|check");
    EXPECT_EQ(answer.ok, c.ok) << c.manifest.body;
    if (c.ok) {
      EXPECT_EQ(answer.value, nullptr);
    }
    if (!c.ok) {
      EXPECT_EQ(answer.error, c.error);
    }
  }
  // Pages ask on every load: the checks, failed ones included, share one client and its connection.
  EXPECT_EQ(host_.clients, 1);
  // One request per check, so a failed check is not repeated.
  EXPECT_EQ(host_.requests.size(), std::size(cases));
}

TEST_F(UpdaterCommandsTest, DownloadAndInstallReportsProgressAndReplacesTheApplication) {
  const std::uint32_t rid = checked_rid();
  const Answer installed =
      call("plugin:updater|download_and_install", {{"rid", rid}, {"onEvent", "__CHANNEL__:7"}});
  ASSERT_TRUE(installed.handled);
  ASSERT_TRUE(installed.ok) << installed.error;
  EXPECT_EQ(installed.value, nullptr);
  // The whole tree is compared, so old.txt has to be gone.
  EXPECT_EQ(testing::read_tree(app_), (Tree{{"velkora-desktop", std::string(4500, 'n')}}));

  // Stops here if there are too few events, before front() and back() are used.
  ASSERT_GE(events_.size(), 3u);
  EXPECT_EQ(events_.front(), (json{{"event", "Started"}, {"data", {{"contentLength", package_.size()}}}}));
  EXPECT_EQ(events_.back(), (json{{"event", "Finished"}}));
  std::size_t total = 0;
  // Skips the first and last events, which were checked above.
  for (std::size_t i = 1; i + 1 < events_.size(); ++i) {
    EXPECT_EQ(events_[i].at("event"), "Progress");
    total += events_[i].at("data").at("chunkLength").get<std::size_t>();
  }
  EXPECT_EQ(total, package_.size());
  // One event per piece, rounded up, plus Started and Finished: a package of 1 to 1000 bytes gives
  // 3 events, one of 1001 bytes gives 4.
  EXPECT_EQ(events_.size(), 2 + (package_.size() + 999) / 1000);
  EXPECT_EQ(closed_, 1);

  const net::HttpRequest& download = host_.requests.back();
  EXPECT_EQ(download.url, kPackageUrl);
  ASSERT_EQ(download.headers.size(), 2u);
  EXPECT_EQ(download.headers[0].value, "application/octet-stream");
  EXPECT_EQ(download.headers[1].value, "velkora-updater/1.14.5+423");
}

TEST_F(UpdaterCommandsTest, PackageThatIsNotGenuineLeavesTheApplicationUntouched) {
  const testing::MinisignKey other(dir_ / "other");
  // A well-formed signature of the right file, made with a key the engine was not given.
  const std::string foreign = other.sign(dir_ / "package.tar.gz", "timestamp:1740823200");
  std::string tampered(package_.begin(), package_.end());
  // Flips a single bit, so the length and the number of progress events stay the same and only the
  // signature can tell.
  tampered[tampered.size() / 2] ^= 1;
  struct Case {
    std::string signature;
    Served package;
    const char* error;
    std::size_t events;  // Finished is sent once the bytes are in, before they are verified
  };
  // The first three fail after the full download and so report every event, even where the
  // signature text itself cannot be read. The 404 is refused before any data and reports none.
  const Case cases[] = {
      {foreign,
       {200, std::string(package_.begin(), package_.end()), false},
       "The signature was created with a "
       "different key than the one provided",
       2 + (package_.size() + 999) / 1000},
      {signature_,
       {200, tampered, true},
       "The signature verification failed",
       2 + (package_.size() + 999) / 1000},
      {"bm90IGEgc2lnbmF0dXJl",
       {200, std::string(package_.begin(), package_.end()), true},
       "Invalid encoding in minisign data",
       2 + (package_.size() + 999) / 1000},
      {signature_, {404, "gone", true}, "Download request failed with status: 404", 0},
  };
  for (const Case& c : cases) {
    host_.files[kEndpoint] = {200, manifest("1.14.5+424", c.signature).dump()};
    host_.files[kPackageUrl] = c.package;
    // SetUp runs once for the test, not for each case, so the events and the count of closings
    // start over here.
    events_.clear();
    closed_ = 0;
    const Answer installed =
        call("plugin:updater|download_and_install", {{"rid", checked_rid()}, {"onEvent", "__CHANNEL__:7"}});
    ASSERT_FALSE(installed.ok) << c.error;
    EXPECT_EQ(installed.error, c.error);
    EXPECT_EQ(events_.size(), c.events) << c.error;
    if (!events_.empty() && !c.package.with_length) {
      EXPECT_EQ(events_[0]["data"]["contentLength"], nullptr);
    }
    // The channel is closed exactly once on failure as well.
    EXPECT_EQ(closed_, 1);
    EXPECT_EQ(testing::read_tree(app_), kInstalled);
    // The application is the only entry beside itself: no unpacked or set-aside directory may
    // remain after a failure.
    EXPECT_EQ(std::distance(fs::directory_iterator(app_.parent_path()), fs::directory_iterator()), 1);
  }
}

TEST_F(UpdaterCommandsTest, DownloadAndInstallNeedsAnUpdateHandleAndAChannel) {
  const std::uint32_t rid = checked_rid();
  // A live handle to something that is not an update; it has to be refused like an unknown one.
  const std::uint32_t foreign = resources_.add(std::make_shared<int>(7));
  const std::uint32_t closed = checked_rid();
  ASSERT_TRUE(resources_.close(closed));
  struct Case {
    json args;
    std::string error;
  };
  const std::string bad_rid = "invalid args `rid` for command `download_and_install`: expected a resource id";
  const std::string bad_channel =
      "invalid args `onEvent` for command `download_and_install`: expected a channel";
  // A rid has to be a number that fits 32 unsigned bits: 4294967296 is one more than the largest.
  // Text and negative numbers fail the same way. A well-formed rid gets as far as the lookup,
  // where unknown, foreign and closed handles share one error text.
  const Case cases[] = {
      {{{"onEvent", "__CHANNEL__:7"}}, bad_rid},
      {{{"rid", "1"}, {"onEvent", "__CHANNEL__:7"}}, bad_rid},
      {{{"rid", -1}, {"onEvent", "__CHANNEL__:7"}}, bad_rid},
      {{{"rid", 4294967296}, {"onEvent", "__CHANNEL__:7"}}, bad_rid},
      {{{"rid", rid}}, bad_channel},
      {{{"rid", rid}, {"onEvent", "channel"}}, bad_channel},
      {{{"rid", 999}, {"onEvent", "__CHANNEL__:7"}}, "resource id 999 is invalid"},
      {{{"rid", foreign}, {"onEvent", "__CHANNEL__:7"}},
       "resource id " + std::to_string(foreign) + " is invalid"},
      {{{"rid", closed}, {"onEvent", "__CHANNEL__:7"}},
       "resource id " + std::to_string(closed) + " is invalid"},
  };
  for (const Case& c : cases) {
    const Answer answer = call("plugin:updater|download_and_install", c.args);
    ASSERT_TRUE(answer.handled);
    EXPECT_FALSE(answer.ok) << c.args;
    EXPECT_EQ(answer.error, c.error) << c.args;
  }
  // Most cases name a valid channel, yet nothing may be sent on it before the arguments are
  // accepted.
  EXPECT_TRUE(events_.empty());
  EXPECT_EQ(testing::read_tree(app_), kInstalled);
}

// A command of another family has to be left unhandled so that another handler can take it. The
// prefix is part of the name, so a bare "check" does not count.
TEST_F(UpdaterCommandsTest, OtherCommandsAreNotThisFamilys) {
  for (const char* command :
       {"plugin:updater|download", "plugin:updater|install", "plugin:process|restart", "check"}) {
    EXPECT_FALSE(call(command).handled) << command;
  }
}

}  // namespace
}  // namespace velkora::updater

// The updater against the local update host over HTTPS on loopback: the host's certificate is made here and
// trusted through the system's certificate bundle, replaced inside a private mount namespace of this process.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <thread>

#include "support/process.hpp"
#include "support/result_matchers.hpp"
#include "support/temp_dir.hpp"
#include "updater/update_engine.hpp"
#include "updater/updater_test_support.hpp"

namespace velkora::updater {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Has to exist beforehand: it is read as the base of the new bundle and then serves as the target
// of a bind mount, which cannot create a file.
constexpr const char* kSystemBundle = "/etc/ssl/certs/ca-certificates.crt";

const fs::path kDevservice = fs::path(VELKORA_SOURCE_DIR) / "devservice";

// Why the stand-in cannot run here, or nothing.
std::optional<std::string> missing_prerequisite() {
  // Being root is necessary but not always enough: a container may withhold the right to make
  // namespaces. That case shows up later as a failed unshare and also ends in a skip.
  if (geteuid() != 0) return "trusting a test certificate needs a private mount namespace (root)";
  if (!fs::exists(kDevservice / "node_modules" / "tsx")) return "devservice is not installed (./dev setup)";
  if (!fs::exists(kSystemBundle)) return std::string("no system certificate bundle at ") + kSystemBundle;
  return std::nullopt;
}

// Answers the reason for a failure, or nothing once the certificate is in the bundle. The change
// is not undone and lasts as long as the process. The namespace belongs to the calling thread and
// to the threads and processes it starts afterwards, so this has to run before any of them needs
// the new bundle.
std::optional<std::string> trust_certificate(const fs::path& certificate, const fs::path& work) {
  const fs::path bundle = work / "bundle.crt";
  // The system's own authorities stay in the copy. The newline keeps the added PEM header on a
  // line of its own even if the bundle does not end with one.
  testing::write_text(bundle, testing::read_text(kSystemBundle) + "\n" + testing::read_text(certificate));
  if (unshare(CLONE_NEWNS) != 0) return "cannot make a private mount namespace";
  // A new namespace starts with the propagation settings of the old one. Without this step, a bind
  // mount under a shared mount would also appear in the rest of the system.
  if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return "cannot make the mounts private";
  // Covers the path for this namespace only; the file on disk keeps its contents.
  if (mount(bundle.c_str(), kSystemBundle, nullptr, MS_BIND, nullptr) != 0)
    return "cannot replace the bundle";
  return std::nullopt;
}

// One certificate and one host process serve the whole suite through static members, while the
// key, the directories and the installed application are new for each test.
class UpdateHostTest : public ::testing::Test {
 protected:
  // A failure here never fails the suite: it is stored in skip_reason_, and SetUp turns it into a
  // skip of each test. The order matters, since the host needs the certificate files and the
  // clients need the trusted bundle.
  static void SetUpTestSuite() {
    skip_reason_ = missing_prerequisite();
    if (skip_reason_) return;
    work_ = std::make_unique<velkora::testing::TempDir>();
    const fs::path cert = *work_ / "cert.pem", key = *work_ / "key.pem";
    if (testing::run_tool(
            {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
             "-days", "2", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
             key.string(), "-out", cert.string()},
            *work_ / "openssl.log") != 0) {
      skip_reason_ = "openssl could not make a certificate: " + testing::read_text(*work_ / "openssl.log");
      return;
    }
    // Assigns and tests in one step: a returned reason is kept for SetUp and ends the setup.
    if ((skip_reason_ = trust_certificate(cert, work_->path()))) return;
    // In the shell command below, "node" becomes $0 and the words after it $@. exec puts node in
    // the place of the shell, so the child process is the host itself and not a shell around it.
    const std::string loader =
        "file://" + (kDevservice / "node_modules" / "tsx" / "dist" / "loader.mjs").string();
    // The ready line goes to standard output; the child's standard error is what the test reads.
    service_ = new velkora::testing::ChildProcess(
        {"/bin/sh", "-c", "exec \"$0\" \"$@\" >&2", "node", "--import", loader,
         (kDevservice / "src" / "main.ts").string(), "--port", "0", "--control-port", "0", "--tls-cert",
         cert.string(), "--tls-key", key.string()},
        {{"DEVSERVICE_TEST_PASSWORD", "updater-tests"}});
    // Both ports are asked for as 0, so the real ones are known only from this line. The text
    // required after each number keeps a half-written line from matching with a port cut short.
    const std::regex ready(
        R"(devservice: ready;.*product (https://127\.0\.0\.1:\d+); control (http://127\.0\.0\.1:\d+/__control))");
    // Waits at most about 30 seconds: 600 rounds of 50 ms.
    for (int i = 0; i < 600 && product_.empty(); ++i) {
      std::smatch match;
      const std::string text = service_->stderr_text();
      if (std::regex_search(text, match, ready)) {
        product_ = match[1];
        control_ = match[2];
      } else if (!service_->running()) {
        // A host that has exited will not become ready, so the wait ends early and its error
        // output becomes the reason below.
        break;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    if (product_.empty()) skip_reason_ = "devservice did not start: " + service_->stderr_text();
  }

  // Stops using the host before the directory with its certificate and key goes. After a skipped
  // setup service_ may still be null, and deleting null does nothing.
  static void TearDownTestSuite() {
    delete service_;
    service_ = nullptr;
    work_.reset();
  }

  // The tests count requests exactly and set manifests and faults on a shared host, so each one
  // starts by asking it to drop what an earlier test left.
  void SetUp() override {
    if (skip_reason_) GTEST_SKIP() << *skip_reason_;
    ASSERT_THAT(control("POST", "/reset", "{}"), IsOk());
    ASSERT_THAT(control("DELETE", "/faults"), IsOk());
    ASSERT_THAT(control("DELETE", "/update/manifest"), IsOk());
    testing::write_tree(app_, {{"velkora-desktop", "old program"}});
  }

  static Result<net::HttpResponse> control(const std::string& method, const std::string& path,
                                           std::string body = {}, const char* type = "application/json") {
    auto client = net::create_http_client({});
    if (!client) return client.failure();
    return client.value()->send({method, control_ + path, {{"Content-Type", type}}, std::move(body)});
  }

  // Builds an engine with the real HTTP client that runs as 1.14.5+423 and installs into app_. The
  // endpoint may hold placeholders, which are left for the engine to fill in.
  UpdateEngine engine(const std::string& endpoint_path) {
    UpdaterSettings settings{{url::parse(product_ + endpoint_path).value()}, key_.pubkey()};
    return UpdateEngine(UpdateCheck{settings, base::parse_semver("1.14.5+423").value(), this_build_target(),
                                    [](const base::SemVer&, const base::SemVer& offered) {
                                      // Semantic versioning ignores build metadata when ordering,
                                      // so +423 and +424 would rank as equal. This rule accepts
                                      // exactly the one offered build.
                                      return offered.to_string() == "1.14.5+424";
                                    }},
                        app_, UpdateEngine::Io{net::create_http_client, run_with_pkexec});
  }

  // Stores a package of a new application directory and answers its address.
  std::string put_package(const std::string& name) {
    // The top directory in the archive has the same name as the installed one.
    testing::write_tree(dir_ / "release" / "Velkora", {{"velkora-desktop", std::string(70000, 'n')}});
    const auto bytes = testing::pack_directory(dir_ / "release", "Velkora", dir_ / name);
    // The size of the compressed archive, not the 70000 bytes of the program in it; the progress
    // checks compare against this.
    package_size_ = bytes.size();
    const auto stored = control("PUT", "/update/packages/" + name, std::string(bytes.begin(), bytes.end()),
                                "application/octet-stream");
    EXPECT_TRUE(stored.ok() && stored->status == 200);
    return json::parse(stored->body).at("url");
  }

  // Returns void because ASSERT_TRUE can only be used in such a function.
  void put_manifest(const json& manifest) {
    const auto stored = control("PUT", "/update/manifest", manifest.dump());
    ASSERT_TRUE(stored.ok() && stored->status == 204);
  }

  static inline std::optional<std::string> skip_reason_;
  static inline std::unique_ptr<velkora::testing::TempDir> work_;  // the certificates, for the whole suite
  static inline velkora::testing::ChildProcess* service_ = nullptr;
  // Stays empty until the ready line is read; the wait in SetUpTestSuite uses that as its
  // condition.
  static inline std::string product_;
  static inline std::string control_;

  // Declared before key_ and app_, whose initializers use it.
  velkora::testing::TempDir dir_;
  testing::MinisignKey key_{dir_ / "key"};
  fs::path app_ = dir_ / "apps" / "Velkora";
  std::size_t package_size_ = 0;
};

TEST_F(UpdateHostTest, NoManifestMeansNoUpdateAndTheRequestCarriesTheBuildsNames) {
  const auto found =
      engine(
          "/desktop/"
          "updater.json?target={{target}}&arch={{arch}}&version={{current_version}}&bundle={{bundle_type}}")
          .check();
  // Having no update is a success with an empty optional, not an error.
  ASSERT_THAT(found, IsOk());
  EXPECT_FALSE(found->has_value());

  const auto seen = control("GET", "/requests?path=/desktop/updater.json");
  ASSERT_THAT(seen, IsOk());
  const json requests = json::parse(seen->body).at("requests");
  ASSERT_EQ(requests.size(), 1u);
  const json& request = requests[0];
  EXPECT_EQ(request.at("method"), "GET");
  // The pairs are compared in order. json::array is spelled out because a braced list of pairs
  // that begin with strings would become an object. The plus in the version has to arrive as a
  // plus, not as a space.
  EXPECT_EQ(request.at("query"),
            (json::array({json::array({"target", "linux"}), json::array({"arch", this_build_target().arch}),
                          json::array({"version", "1.14.5+423"}), json::array({"bundle", "app"})})));
  EXPECT_EQ(request.at("headers").at("accept"), "application/json");
  EXPECT_EQ(request.at("headers").at("user-agent"), "velkora-updater/1.14.5+423");
}

TEST_F(UpdateHostTest, UpdateIsFoundDownloadedVerifiedAndInstalled) {
  const std::string url = put_package("velkora-1.14.5_424.tar.gz");
  const std::string signature = key_.sign(dir_ / "velkora-1.14.5_424.tar.gz", "timestamp:1740823200");
  // Only the plain platform key: the second one tried.
  put_manifest(
      {{"version", "v1.14.5+424"},
       {"pub_date", "2025-03-01T10:00:00Z"},
       {"platforms", {{"linux-" + this_build_target().arch, {{"url", url}, {"signature", signature}}}}}});
  UpdateEngine updater = engine("/desktop/updater.json");
  const auto found = updater.check();
  ASSERT_THAT(found, IsOk());
  ASSERT_TRUE(found->has_value());
  // The manifest says "v1.14.5+424". The version rule compares with the text without the v, so the
  // prefix has to be gone before the rule is asked.
  EXPECT_EQ((*found)->version.to_string(), "1.14.5+424");

  std::optional<std::uint64_t> length;
  std::size_t received = 0;
  bool finished = false;
  const Status installed = updater.download_and_install(
      **found, {[&](std::optional<std::uint64_t> l) { length = l; }, [&](std::size_t n) { received += n; },
                [&] { finished = true; }});
  ASSERT_THAT(installed, IsOk());
  EXPECT_EQ(length, package_size_);
  EXPECT_EQ(received, package_size_);
  EXPECT_TRUE(finished);
  EXPECT_EQ(testing::read_text(app_ / "velkora-desktop"), std::string(70000, 'n'));

  const auto seen = control("GET", "/requests?path=/desktop/packages/velkora-1.14.5_424.tar.gz");
  ASSERT_THAT(seen, IsOk());
  const json requests = json::parse(seen->body).at("requests");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].at("headers").at("accept"), "application/octet-stream");
}

TEST_F(UpdateHostTest, FailuresOfTheHostAreAnsweredAsTheirTexts) {
  const std::string url = put_package("present.tar.gz");
  const std::string signature = key_.sign(dir_ / "present.tar.gz", "timestamp:1740823200");
  // Cuts the stored address after its last slash and puts another name there: .../present.tar.gz
  // becomes .../absent.tar.gz, which was never stored. The check still finds an update, and only
  // the download fails.
  put_manifest({{"version", "1.14.5+424"},
                {"platforms",
                 {{"linux-" + this_build_target().arch + "-app",
                   {{"url", url.substr(0, url.rfind('/')) + "/absent.tar.gz"}, {"signature", signature}}}}}});
  UpdateEngine updater = engine("/desktop/updater.json");
  const auto found = updater.check();
  ASSERT_THAT(found, IsOk());
  ASSERT_TRUE(found->has_value());
  const Status missing = updater.download_and_install(**found, {[](auto) {}, [](auto) {}, [] {}});
  ASSERT_THAT(missing, IsErrorWith("Download request failed with status: 404"));
  EXPECT_EQ(testing::read_text(app_ / "velkora-desktop"), "old program");

  ASSERT_TRUE(control("POST", "/faults",
                      json{{"mode", "status"}, {"path", "/desktop/updater.json"}, {"status", 503}}.dump())
                  .ok());
  const auto failing = updater.check();
  ASSERT_THAT(failing, IsErrorWith("Could not fetch a valid release JSON from the remote"));

  // Removes the 503 answer first, so that the next check meets the dropped connection alone.
  ASSERT_THAT(control("DELETE", "/faults"), IsOk());
  ASSERT_TRUE(
      control("POST", "/faults", json{{"mode", "drop"}, {"path", "/desktop/updater.json"}}.dump()).ok());
  const auto dropped = updater.check();
  // Only the presence of a text is required; its wording is left open.
  ASSERT_FALSE(dropped.ok());
  EXPECT_FALSE(dropped.error().empty());
}

}  // namespace
}  // namespace velkora::updater

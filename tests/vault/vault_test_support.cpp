/*
 * Supplies the vault tests with byte conversions, whole-file reads and writes, and a way to run
 * the Node script for the interoperability tests. The file helpers throw on failure, while the two
 * Node helpers return an optional text that is empty when all is well. Ask age_tool_unavailable
 * before calling run_age_tool, which does not look for Node or the packages itself.
 */
#include "vault_test_support.hpp"

#include <fstream>
#include <stdexcept>

#include "support/process.hpp"

namespace velkora::vault::testing {

// Takes two digits at a time and drops a leftover odd one, so "abc" gives the single byte ab.
std::vector<std::uint8_t> from_hex(std::string_view hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
  }
  return out;
}

std::string to_hex(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (const std::uint8_t byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0x0f];
  }
  return out;
}

// The span borrows the text without copying it, so the text must outlive the span; string literals
// do.
std::span<const std::uint8_t> bytes_of(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

std::vector<std::uint8_t> vector_of(std::string_view text) { return {text.begin(), text.end()}; }
std::vector<std::uint8_t> vector_of(const base::SecretBytes& bytes) { return {bytes.begin(), bytes.end()}; }

std::vector<std::uint8_t> read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // In one read: test code is not optimised, and byte-wise iteration takes seconds over the test kit's 16 MiB
  // cases.
  std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A read that ends short puts the stream in a failed state, so a file that shrank after its size
  // was taken is reported instead of being padded with zeros.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return bytes;
}

void write_file(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

namespace {

const std::filesystem::path kInteropDir = VELKORA_VAULT_INTEROP_DIR;

}  // namespace

std::optional<std::string> age_tool_unavailable() {
  if (std::string(VELKORA_NODE).empty()) return "node was not found at configure time";
  for (const char* package : {"age-encryption", "cctv-age"}) {
    if (!std::filesystem::exists(kInteropDir / "node_modules" / package / "package.json")) {
      return std::string(package) +
             " is not installed in tests/vault/interop (./dev setup runs npm ci there)";
    }
  }
  return std::nullopt;
}

std::optional<std::string> run_age_tool(const std::vector<std::string>& args) {
  std::vector<std::string> argv{VELKORA_NODE, (kInteropDir / "age_tool.mjs").string()};
  argv.insert(argv.end(), args.begin(), args.end());
  velkora::testing::ChildProcess child(argv, {});
  const std::optional<int> status = child.wait_for(std::chrono::seconds(60));
  // An empty status means that the 60 seconds ran out. It does not compare equal to 0, so a
  // time-out goes on to the error text below.
  if (status == 0) return std::nullopt;
  return "age_tool.mjs exited with " + (status ? std::to_string(*status) : std::string("a time-out")) + ": " +
         child.stderr_text();
}

}  // namespace velkora::vault::testing

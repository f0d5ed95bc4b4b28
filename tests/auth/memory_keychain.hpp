#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "os/keychain.hpp"

namespace velkora::testing {

// A keychain in memory, with the faults a real one can show. Items hold raw bytes, so content that is not
// text can be planted the way another program might have left it.
class MemoryKeychain final : public os::Keychain {
 public:
  struct Faults {
    std::optional<std::string> open;
    std::optional<std::string> read;
    std::optional<std::string> write;
  };
  Faults faults;

  void put(const std::string& service, const std::string& account, std::string content);
  std::optional<std::string> content(const std::string& service, const std::string& account) const;
  int reads() const { return reads_; }
  int writes() const { return writes_; }

  Result<std::unique_ptr<os::KeychainItem>> open_item(std::string_view service,
                                                      std::string_view account) override;

 private:
  class Item;
  using Key = std::pair<std::string, std::string>;
  std::map<Key, std::string> items_;
  int reads_ = 0;
  int writes_ = 0;
};

}  // namespace velkora::testing

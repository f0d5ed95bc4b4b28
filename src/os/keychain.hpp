#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "base/result.hpp"
#include "base/secret_memory.hpp"

// The operating system's keychain: generic password items named by a service and an account, holding text.
// Item texts are secrets: they are handed out only in memory that is wiped when released, and no error text
// ever contains one.
namespace velkora::os {

// Valid UTF-8.
using KeychainText = base::SecretBytes;

class KeychainItem {
 public:
  virtual ~KeychainItem() = default;

  // The item's text, or nothing when no such item exists. An item that exists but cannot be read (locked,
  // content that is not text, the service failing) is an error, never "nothing": a caller that creates
  // missing items must not replace it.
  virtual Result<std::optional<KeychainText>> read() = 0;
  // Creates the item, or replaces the text of an existing one.
  virtual Status write(std::string_view text) = 0;
};

class Keychain {
 public:
  virtual ~Keychain() = default;
  // A handle on the item (service, account), which need not exist yet.
  virtual Result<std::unique_ptr<KeychainItem>> open_item(std::string_view service,
                                                          std::string_view account) = 0;
};

// The Secret Service (libsecret) on the session bus. Items carry the attributes `service` and `account` and
// are found by those two alone, so an item made by another tool with the same pair is the same item. Opening
// an item connects to the service; reading may ask the user to unlock a locked collection.
class SecretServiceKeychain final : public Keychain {
 public:
  Result<std::unique_ptr<KeychainItem>> open_item(std::string_view service,
                                                  std::string_view account) override;
};

}  // namespace velkora::os

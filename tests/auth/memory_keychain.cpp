/*
 * Implements the keychain interface over a map keyed by service and account. Opened items refer
 * back to the keychain, so its counters, faults and contents are shared by them, and put and
 * content reach the map without counting as reads or writes.
 */
#include "memory_keychain.hpp"

#include <glib.h>

namespace velkora::testing {

class MemoryKeychain::Item final : public os::KeychainItem {
 public:
  // The item keeps a reference, so the keychain must outlive it.
  Item(MemoryKeychain& keychain, Key key) : keychain_(keychain), key_(std::move(key)) {}

  Result<std::optional<os::KeychainText>> read() override {
    // Counted before the fault check, so failed reads count too.
    ++keychain_.reads_;
    if (keychain_.faults.read) return make_error(*keychain_.faults.read);
    const auto found = keychain_.items_.find(key_);
    // A missing item is a success without a value, not an error.
    if (found == keychain_.items_.end()) return std::optional<os::KeychainText>{};
    const std::string& content = found->second;
    // Checked on reading because put accepts arbitrary bytes; GLib also refuses text with a NUL
    // byte.
    if (!g_utf8_validate_len(content.data(), static_cast<gssize>(content.size()), nullptr)) {
      return make_error("content is not UTF-8 text");
    }
    return std::optional<os::KeychainText>(os::KeychainText(content.begin(), content.end()));
  }

  Status write(std::string_view text) override {
    ++keychain_.writes_;
    if (keychain_.faults.write) return make_error(*keychain_.faults.write);
    keychain_.items_[key_] = std::string(text);
    return {};
  }

 private:
  MemoryKeychain& keychain_;
  Key key_;
};

void MemoryKeychain::put(const std::string& service, const std::string& account, std::string content) {
  items_[{service, account}] = std::move(content);
}

std::optional<std::string> MemoryKeychain::content(const std::string& service,
                                                   const std::string& account) const {
  const auto found = items_.find({service, account});
  if (found == items_.end()) return std::nullopt;
  return found->second;
}

Result<std::unique_ptr<os::KeychainItem>> MemoryKeychain::open_item(std::string_view service,
                                                                    std::string_view account) {
  // Opening does not look for the item; its absence shows on reading.
  if (faults.open) return make_error(*faults.open);
  return std::unique_ptr<os::KeychainItem>(
      std::make_unique<Item>(*this, Key{std::string(service), std::string(account)}));
}

}  // namespace velkora::testing

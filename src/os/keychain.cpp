#include "os/keychain.hpp"

#include <libsecret/secret.h>

#include <string>
#include <utility>

namespace velkora::os {
namespace {

// Items are written under this schema but found by their two attributes alone (DONT_MATCH_NAME).
const SecretSchema kSchema = {
    .name = "com.velkora.desktop.GenericPassword",
    .flags = SECRET_SCHEMA_DONT_MATCH_NAME,
    .attributes = {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"account", SECRET_SCHEMA_ATTRIBUTE_STRING}},
    .reserved = 0,
    .reserved1 = nullptr,
    .reserved2 = nullptr,
    .reserved3 = nullptr,
    .reserved4 = nullptr,
    .reserved5 = nullptr,
    .reserved6 = nullptr,
    .reserved7 = nullptr,
};

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
struct HashTableUnref {
  void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ItemListFree {
  void operator()(GList* list) const { g_list_free_full(list, g_object_unref); }
};
struct ValueUnref {
  void operator()(SecretValue* value) const { secret_value_unref(value); }
};
using ServicePtr = std::unique_ptr<SecretService, GObjectUnref>;
using AttributesPtr = std::unique_ptr<GHashTable, HashTableUnref>;
using ItemList = std::unique_ptr<GList, ItemListFree>;
using ValuePtr = std::unique_ptr<SecretValue, ValueUnref>;

// Takes the GError's message and frees it.
std::string take_message(GError* error) {
  std::string message = error != nullptr ? error->message : "unknown Secret Service error";
  if (error != nullptr) g_error_free(error);
  return message;
}

class SecretServiceItem final : public KeychainItem {
 public:
  SecretServiceItem(ServicePtr service, std::string service_name, std::string account)
      : service_(std::move(service)), service_name_(std::move(service_name)), account_(std::move(account)) {}

  Result<std::optional<KeychainText>> read() override {
    GError* error = nullptr;
    // A plain lookup answers "nothing" for an item in a locked collection, the same as for a missing item.
    // A search finds locked items too; it tries to unlock them and loads the secret of the one it answers.
    ItemList items(secret_service_search_sync(
        service_.get(), &kSchema, attributes().get(),
        static_cast<SecretSearchFlags>(SECRET_SEARCH_UNLOCK | SECRET_SEARCH_LOAD_SECRETS), nullptr, &error));
    if (error != nullptr) return make_error(take_message(error));
    if (!items) return std::optional<KeychainText>{};

    auto* item = static_cast<SecretItem*>(items->data);
    if (secret_item_get_locked(item)) return make_error("the keychain item is locked");
    ValuePtr value(secret_item_get_secret(item));
    if (!value) return make_error("the keychain item holds no secret");
    gsize length = 0;
    const gchar* bytes = secret_value_get(value.get(), &length);
    // The service keeps text secrets as NUL-terminated strings, so a NUL byte means the content is not text.
    if (!g_utf8_validate_len(bytes, length, nullptr)) {
      return make_error("the keychain item's content is not UTF-8 text");
    }
    const auto* begin = reinterpret_cast<const std::uint8_t*>(bytes);
    return std::optional<KeychainText>(KeychainText(begin, begin + length));
  }

  Status write(std::string_view text) override {
    ValuePtr value(secret_value_new(text.data(), static_cast<gssize>(text.size()), "text/plain"));
    const std::string label = account_ + " (" + service_name_ + ")";
    GError* error = nullptr;
    if (!secret_service_store_sync(service_.get(), &kSchema, attributes().get(), SECRET_COLLECTION_DEFAULT,
                                   label.c_str(), value.get(), nullptr, &error)) {
      return make_error(take_message(error));
    }
    return {};
  }

 private:
  AttributesPtr attributes() const {
    return AttributesPtr(secret_attributes_build(&kSchema, "service", service_name_.c_str(), "account",
                                                 account_.c_str(), nullptr));
  }

  ServicePtr service_;
  std::string service_name_;
  std::string account_;
};

}  // namespace

Result<std::unique_ptr<KeychainItem>> SecretServiceKeychain::open_item(std::string_view service,
                                                                       std::string_view account) {
  GError* error = nullptr;
  ServicePtr connection(secret_service_get_sync(SECRET_SERVICE_OPEN_SESSION, nullptr, &error));
  if (!connection) return make_error(take_message(error));
  return std::unique_ptr<KeychainItem>(
      std::make_unique<SecretServiceItem>(std::move(connection), std::string(service), std::string(account)));
}

}  // namespace velkora::os

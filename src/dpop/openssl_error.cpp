/*
 * Turns a failed OpenSSL call into readable error text.
 */
#include "dpop/openssl_error.hpp"

#include <openssl/err.h>

#include <array>

namespace velkora::dpop {

std::string openssl_failure(std::string_view what) {
  std::string text(what);
  if (const unsigned long code = ERR_get_error(); code != 0) {
    std::array<char, 256> description{};
    ERR_error_string_n(code, description.data(), description.size());
    text += ": ";
    text += description.data();
  }
  // Entries left in the queue would otherwise show up in the message of a later, unrelated failure
  // on this thread.
  ERR_clear_error();
  return text;
}

}  // namespace velkora::dpop

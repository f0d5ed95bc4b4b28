#pragma once

#include <string>
#include <string_view>

namespace velkora::dpop {

// `what`, followed by ": " and OpenSSL's oldest queued error when it left one; the queue is emptied.
std::string openssl_failure(std::string_view what);

}  // namespace velkora::dpop

#pragma once

#include <sys/types.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace velkora::testing {

// The project's local stand-in of the service (devservice/), started by the test on loopback ports the system
// picks: its real OpenID provider with DPoP nonces, rotating refresh tokens and revocation, and its control
// API.
class Devservice {
 public:
  // Nothing (with the reason in `why`) when devservice is not installed or does not come up.
  static std::unique_ptr<Devservice> start(std::string& why);

  Devservice(const Devservice&) = delete;
  Devservice& operator=(const Devservice&) = delete;
  ~Devservice();  // stops the process it started

  const std::string& issuer() const { return issuer_; }
  const std::string& origin() const { return origin_; }
  const std::string& password() const { return password_; }

  // A call of the control API; the answer's JSON body (null for an empty one).
  nlohmann::json control(const std::string& method, const std::string& path,
                         const nlohmann::json& body = nullptr) const;

 private:
  Devservice() = default;
  pid_t pid_ = -1;
  std::string issuer_;
  std::string origin_;
  std::string control_;
  std::string password_;
};

}  // namespace velkora::testing

#pragma once

#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace velkora::auth {

// A value behind its own lock, shared by every copy of the cell. C++ locks do not poison themselves, so the
// guard marks the cell poisoned when an exception unwinds through it; from then on `lock` refuses, and each
// caller answers with its own error text instead of touching a half-changed value.
template <class T>
class SharedCell {
  struct Inner {
    std::mutex mutex;
    bool poisoned = false;
    T value;
  };

 public:
  class Guard {
   public:
    Guard(Guard&& other) noexcept
        : inner_(std::exchange(other.inner_, nullptr)),
          lock_(std::move(other.lock_)),
          exceptions_(other.exceptions_) {}
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;
    Guard& operator=(Guard&&) = delete;
    ~Guard() {
      if (inner_ != nullptr && std::uncaught_exceptions() > exceptions_) inner_->poisoned = true;
    }

    T& operator*() { return inner_->value; }
    T* operator->() { return &inner_->value; }

   private:
    friend class SharedCell;
    explicit Guard(Inner& inner)
        : inner_(&inner), lock_(inner.mutex), exceptions_(std::uncaught_exceptions()) {}

    Inner* inner_;
    std::unique_lock<std::mutex> lock_;
    int exceptions_;
  };

  explicit SharedCell(T value = T{}) : inner_(std::make_shared<Inner>()) { inner_->value = std::move(value); }

  // The locked value, or nothing when the cell is poisoned.
  std::optional<Guard> lock() const {
    Guard guard(*inner_);
    if (inner_->poisoned) return std::nullopt;
    return std::optional<Guard>(std::move(guard));
  }

  bool shares_with(const SharedCell& other) const { return inner_ == other.inner_; }

 private:
  std::shared_ptr<Inner> inner_;
};

}  // namespace velkora::auth

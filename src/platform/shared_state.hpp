#pragma once

#include <any>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace velkora::platform {

// The framework's shared-state registry: one value per type, owned for the life of the application.
class SharedState {
 public:
  // Registers `value`; false (and nothing changes) when a value of this type is already registered.
  template <class T>
  bool manage(T value) {
    std::lock_guard lock(mutex_);
    return values_.try_emplace(std::type_index(typeid(T)), std::move(value)).second;
  }

  // The registered value, or nullptr. The pointer stays valid for the life of the registry.
  template <class T>
  T* get() {
    std::lock_guard lock(mutex_);
    const auto found = values_.find(std::type_index(typeid(T)));
    return found == values_.end() ? nullptr : std::any_cast<T>(&found->second);
  }

 private:
  std::mutex mutex_;
  std::unordered_map<std::type_index, std::any> values_;
};

}  // namespace velkora::platform

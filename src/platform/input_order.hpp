#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

namespace velkora::platform {

// Keeps a web view's pointer presses behind the keys typed before them. The view hands its page a key only
// once the page has handled the one before, but a press at once: a click right after fast typing reached the
// page before the last keys, which then landed in the field clicked into. A press waits while keys are on
// their way; so does every event after it, keys included, so that the order a person gave is the order the
// page sees.
template <typename Event>
class InputOrder {
 public:
  enum class Kind { key_press, key_release, press, other };
  // Which key event it is: the view hands a key the page left alone back up through itself, and that one must
  // go on at once.
  struct KeyStamp {
    std::uint32_t time = 0;
    std::uint32_t code = 0;
    bool press = false;
    bool operator==(const KeyStamp&) const = default;
  };

  // An event the view is about to take: returned when it may go on now, else kept until `released` gives it.
  std::optional<Event> arriving(Kind kind, Event event, KeyStamp stamp = {}) {
    if (is_key(kind) && already_sent(stamp)) return event;
    if (!held_.empty() || (kind == Kind::press && unanswered_ > 0)) {
      held_.push_back(Held{kind, stamp, std::move(event)});
      return std::nullopt;
    }
    sent(kind, stamp);
    return event;
  }

  // The page has handled a key: the events that may go now, in the order they came.
  std::vector<Event> key_handled() {
    if (unanswered_ > 0) --unanswered_;
    return release(false);
  }

  // The page has stopped answering (a key it never saw, a new page): everything held goes.
  std::vector<Event> gave_up() {
    unanswered_ = 0;
    return release(true);
  }

  bool holding() const { return !held_.empty(); }

 private:
  struct Held {
    Kind kind;
    KeyStamp stamp;
    Event event;
  };

  static bool is_key(Kind kind) { return kind == Kind::key_press || kind == Kind::key_release; }

  bool already_sent(KeyStamp stamp) const {
    for (const KeyStamp& s : recent_) {
      if (s == stamp && stamp != KeyStamp{}) return true;
    }
    return false;
  }

  void sent(Kind kind, KeyStamp stamp) {
    if (!is_key(kind)) return;
    if (kind == Kind::key_press) ++unanswered_;
    recent_[next_recent_] = stamp;
    next_recent_ = (next_recent_ + 1) % recent_.size();
  }

  std::vector<Event> release(bool all) {
    std::vector<Event> out;
    while (!held_.empty()) {
      Held& front = held_.front();
      if (!all && front.kind == Kind::press && unanswered_ > 0) break;
      sent(front.kind, front.stamp);
      out.push_back(std::move(front.event));
      held_.pop_front();
    }
    return out;
  }

  std::size_t unanswered_ = 0;
  std::deque<Held> held_;
  std::array<KeyStamp, 16> recent_{};
  std::size_t next_recent_ = 0;
};

}  // namespace velkora::platform

// A small list of subscribers to one kind of event. Subscribers connect a function and get a
// token back; they disconnect with the token before they go away (or hold a Subscription, which
// does that when it goes). Emitting calls them in the order they connected. A subscriber may
// disconnect itself, or others, while being called.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace zsim {

template <typename... Args>
class Signal {
public:
    using Function = std::function<void(Args...)>;

    std::size_t Connect(Function function) {
        slots_.push_back({++lastToken_, std::move(function)});
        return lastToken_;
    }

    void Disconnect(std::size_t token) {
        for (auto& slot : slots_) {
            if (slot.token == token) {
                slot.function = nullptr;
            }
        }
        if (emitting_ == 0) {
            Compact();
        }
    }

    void Emit(Args... args) const {
        ++emitting_;
        // Index loop: a subscriber connecting during the call must not invalidate iteration.
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            if (slots_[i].function) {
                slots_[i].function(args...);
            }
        }
        if (--emitting_ == 0) {
            const_cast<Signal*>(this)->Compact();
        }
    }

    bool Empty() const {
        for (const auto& slot : slots_) {
            if (slot.function) {
                return false;
            }
        }
        return true;
    }

private:
    struct Slot {
        std::size_t token;
        Function function;
    };

    void Compact() {
        std::erase_if(slots_, [](const Slot& slot) { return !slot.function; });
    }

    std::vector<Slot> slots_;
    std::size_t lastToken_ = 0;
    mutable int emitting_ = 0;
};

// One connection to a signal, ended when the subscription goes (or is reset): a subscriber of
// several signals keeps these rather than tokens, so nothing depends on which token came from
// which signal. The signal must outlive it.
class Subscription {
public:
    Subscription() = default;
    template <typename... Args>
    Subscription(Signal<Args...>& signal, typename Signal<Args...>::Function function)
        : disconnect_([&signal, token = signal.Connect(std::move(function))] {
              signal.Disconnect(token);
          }) {}
    ~Subscription() { Reset(); }
    Subscription(Subscription&& other) noexcept : disconnect_(std::move(other.disconnect_)) {
        other.disconnect_ = nullptr;
    }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            disconnect_ = std::move(other.disconnect_);
            other.disconnect_ = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    void Reset() {
        if (disconnect_)
            disconnect_();
        disconnect_ = nullptr;
    }

private:
    std::function<void()> disconnect_;
};

}  // namespace zsim

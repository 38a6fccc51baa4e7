// Runs a callable when its scope ends: a restore or release that needs no
// owner class of its own.
#pragma once
#include <utility>

template <typename F>
class ScopeExit {
public:
    explicit ScopeExit(F f) : f_(std::move(f)) {}
    ~ScopeExit() {
        if (active_) f_();
    }
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    // The callable does not run after all.
    void Dismiss() { active_ = false; }

private:
    F f_;
    bool active_ = true;
};

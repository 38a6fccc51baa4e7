// For an object that calls out to code which may destroy it (a window's
// owner ending the edit from inside an event): Survives runs the call and
// says whether the object still exists afterwards. Nested calls are told
// too. Keep it a member, so that it goes with its object.
#pragma once

class CallOutGuard {
public:
    CallOutGuard() = default;
    CallOutGuard(const CallOutGuard&) = delete;
    CallOutGuard& operator=(const CallOutGuard&) = delete;
    ~CallOutGuard() {
        if (alive_) *alive_ = false;
    }

    // After a False result the caller touches nothing of its object.
    template <typename Call>
    bool Survives(Call&& call) {
        bool alive = true;
        bool* const outer = alive_;
        alive_ = &alive;
        call();
        if (!alive) {
            if (outer) *outer = false;
            return false;
        }
        alive_ = outer;
        return true;
    }

private:
    bool* alive_ = nullptr;
};

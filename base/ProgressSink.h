// What a long-running picture operation reports its progress to. The main
// window's status bar implements it; lower layers only see this interface.
#pragma once
#include <cstdint>

class IProgressSink {
public:
    virtual ~IProgressSink() = default;
    // The progress position; the sink holds it within its own range.
    virtual void Value(int32_t value) = 0;
    // Lets pending window messages run, so the window repaints meanwhile.
    virtual void PumpMessages() = 0;
    // The end of the progress range, for operations that count steps
    // (frames) rather than percent; sinks that show percent ignore it.
    virtual void SetMax(int32_t max) { (void)max; }
    // The end of the range as it stands, for operations that lengthen it;
    // sinks that show percent keep 100.
    virtual int32_t Max() const { return 100; }
};

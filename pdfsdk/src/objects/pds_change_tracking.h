// The process-wide state of change tracking: the load counter, while above
// zero objects built or changed are neither recorded nor marked (events still
// go out), and the stack of undo steps open for recording, innermost last.
// Only touched under the API lock.
#ifndef KESTROVA_PDFSDK_PDS_CHANGE_TRACKING_H
#define KESTROVA_PDFSDK_PDS_CHANGE_TRACKING_H

#include <memory>

class CPdsUndoEntry;

// What an open undo step offers the recording code: it takes ownership of
// each entry and keeps them in recording order.
class CPdsUndoRecorder {
public:
    virtual void add_entry(std::unique_ptr<CPdsUndoEntry> entry) = 0;
    // True the first time key (a page dictionary or form stream) is named
    // among the step's current entries: the content as it was when the
    // step first changed it is all an undo needs.
    virtual bool first_content_record(const void* key)
    {
        static_cast<void>(key);
        return true;
    }

protected:
    ~CPdsUndoRecorder() = default;
};

class CPdsChangeTracking {
public:
    // Raises the load counter for its lifetime.
    class LoadScope {
    public:
        LoadScope() noexcept;
        ~LoadScope();
        LoadScope(const LoadScope&) = delete;
        LoadScope& operator=(const LoadScope&) = delete;
    };
    static bool is_loading() noexcept;

    // Pushes step; steps nest, the innermost receives the entries.
    static void begin_recording(CPdsUndoRecorder& step);
    // Pops step; false (stack unchanged) when it is not the innermost one.
    static bool end_recording(CPdsUndoRecorder& step) noexcept;
    // Takes the innermost occurrence of step, wherever it stands: a step
    // that must stop recording even when a step opened later is still open.
    static void stop_recording(CPdsUndoRecorder& step) noexcept;
    // Takes every occurrence of a step that goes away while open.
    static void forget(CPdsUndoRecorder& step) noexcept;
    // The step a change records into now: the innermost open one, none
    // while loading or when no step is open.
    static CPdsUndoRecorder* recording_step() noexcept;
};

#endif // KESTROVA_PDFSDK_PDS_CHANGE_TRACKING_H

// CPdfSDKProgressControl: how a long operation reports progress and learns
// that the caller wants it to stop. Made on the stack by the operation: the
// plain control (no procedure, position 0 to 1 in one step) or one over the
// caller's cancel procedure that runs from start to start + range in a given
// number of steps. A step made of sub-steps hands a child control down.
//
//   CPdfSDKProgressControl progress(cancel_proc, cancel_data, 0, 1, count);
//   progress.check_cancel("CPdfDoc::DeletePages");
//   for (...) { work(); progress.step(); }
#ifndef KESTROVA_PDFSDK_PDF_PDFSDK_PROGRESS_CONTROL_H
#define KESTROVA_PDFSDK_PDF_PDFSDK_PROGRESS_CONTROL_H

#include "kestrovapdfsdk_types.h"

class CPdfSDKProgressControl {
public:
    CPdfSDKProgressControl() noexcept = default;
    // steps below 1 count as one.
    CPdfSDKProgressControl(PdfCancelProc cancel_proc, void* cancel_data, float start, float range,
                           int steps) noexcept;
    virtual ~CPdfSDKProgressControl() = default;

    // Before the work: raises 6 under function when the procedure asks to stop.
    void check_cancel(const char* function) const;
    // After each step: moves on by one step, never past the end, and reports.
    void step();
    // Raises 6 when the procedure asks to stop; otherwise emits
    // kEventProgressDidChange carrying the position.
    virtual void emit_did_change_event();

    // The control for a step split into sub_steps: from the position over
    // one step.
    CPdfSDKProgressControl child(int sub_steps) const noexcept;

    float position() const noexcept { return _position; }
    float end() const noexcept { return _end; }
    float step_size() const noexcept { return _step; }

private:
    bool cancelled() const;

    PdfCancelProc _cancel_proc = nullptr;
    void* _cancel_data = nullptr;
    float _position = 0;
    float _end = 1;
    float _step = 1;
};

#endif // KESTROVA_PDFSDK_PDF_PDFSDK_PROGRESS_CONTROL_H

#include "sdk/pdf_pdfsdk_progress_control.h"

#include "api/pdf_exception.h"
#include "sdk/pdf_pdfsdk.h"
#include "sdk/ps_event.h"

#include <algorithm>
#include <memory>

CPdfSDKProgressControl::CPdfSDKProgressControl(PdfCancelProc cancel_proc, void* cancel_data, float start,
                                               float range, int steps) noexcept
    : _cancel_proc(cancel_proc)
    , _cancel_data(cancel_data)
    , _position(start)
    , _end(start + range)
    , _step(range / static_cast<float>(std::max(steps, 1)))
{
}

bool CPdfSDKProgressControl::cancelled() const
{
    return _cancel_proc && _cancel_proc(_cancel_data) != 0;
}

void CPdfSDKProgressControl::check_cancel(const char* function) const
{
    if (cancelled())
        KV_PDF_RAISE(function, kPdfErrorCancelled);
}

void CPdfSDKProgressControl::step()
{
    _position = std::min(_position + _step, _end);
    emit_did_change_event();
}

void CPdfSDKProgressControl::emit_did_change_event()
{
    if (cancelled())
        KV_PDF_RAISE("CPdfSDKProgressControl::emit_did_change_event", kPdfErrorCancelled);
    auto event = std::make_unique<CPsEvent>(kEventProgressDidChange);
    event->set_progress(_position);
    CPdfSDK::instance().emit_event(std::move(event));
}

CPdfSDKProgressControl CPdfSDKProgressControl::child(int sub_steps) const noexcept
{
    return CPdfSDKProgressControl(_cancel_proc, _cancel_data, _position, _step, sub_steps);
}

#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandler.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandlerEntries.h"
#include "kestrovapdfsdk.h"

#include <utility>

namespace Kestrova::Sdk {

std::size_t PdfAnnotHandler::SlotsInUse() { return AnnotHandlerEntries::Slots().InUse(); }

void PdfAnnotHandler::ForgetHandle(void* handle) { AnnotHandlerEntries::Slots().Forget(handle); }

std::size_t PdfAnnotHandler::Slot(::PdfAnnotHandler* handler) const
{
    const std::size_t slot = AnnotHandlerEntries::Slots().Acquire(handler);
    // The destroy trampoline tells the binding when the engine is done with
    // the handler, with or without a destroy procedure of the caller's.
    PdfAnnotHandlerSetDestroyProc(handler, AnnotHandlerEntries::Table::destroy[slot]);
    return slot;
}

QString PdfAnnotHandler::GetType_() const
{
    auto* handler = Handler();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfAnnotHandlerGetType(handler, b, n); });
}

void PdfAnnotHandler::Destroy()
{
    auto* handler = Handler();
    ReleaseWith([&] {
        PdfAnnotHandlerDestroy(handler);
        AnnotHandlerEntries::Slots().Forget(handler);
    });
}

void PdfAnnotHandler::SetCanCopyProc(PdfAnnotHandlerCanCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCanCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(
        slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.can_copy = std::move(_proc); });
    PdfAnnotHandlerSetCanCopyProc(handler, AnnotHandlerEntries::Table::can_copy[slot]);
}

void PdfAnnotHandler::SetCopyProc(PdfAnnotHandlerCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.copy = std::move(_proc); });
    PdfAnnotHandlerSetCopyProc(handler, AnnotHandlerEntries::Table::copy[slot]);
}

void PdfAnnotHandler::SetCanPasteProc(PdfAnnotHandlerCanPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCanPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(
        slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.can_paste = std::move(_proc); });
    PdfAnnotHandlerSetCanPasteProc(handler, AnnotHandlerEntries::Table::can_paste[slot]);
}

void PdfAnnotHandler::SetPasteProc(PdfAnnotHandlerPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.paste = std::move(_proc); });
    PdfAnnotHandlerSetPasteProc(handler, AnnotHandlerEntries::Table::paste[slot]);
}

void PdfAnnotHandler::SetDestroyDataProc(PdfAnnotHandlerDestroyDataProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetDestroyDataProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(
        slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.destroy_data = std::move(_proc); });
    PdfAnnotHandlerSetDestroyDataProc(handler, AnnotHandlerEntries::Table::destroy_data[slot]);
}

void PdfAnnotHandler::SetDestroyProc(PdfAnnotHandlerDestroyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetDestroyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    AnnotHandlerEntries::Slots().Update(
        slot, [&](AnnotHandlerEntries::AnnotProcs& p) { p.destroy = std::move(_proc); });
}

} // namespace Kestrova::Sdk

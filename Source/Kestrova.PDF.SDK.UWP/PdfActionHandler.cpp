#include "Kestrova.PDF.SDK.UWP/PdfActionHandler.h"

#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/PdfActionHandlerEntries.h"
#include "kestrovapdfsdk.h"

#include <utility>

namespace Kestrova::Sdk {

std::size_t PdfActionHandler::SlotsInUse() { return ActionHandlerEntries::Slots().InUse(); }

void PdfActionHandler::ForgetHandle(void* handle) { ActionHandlerEntries::Slots().Forget(handle); }

std::size_t PdfActionHandler::Slot(::PdfActionHandler* handler) const
{
    const std::size_t slot = ActionHandlerEntries::Slots().Acquire(handler);
    // The destroy trampoline tells the binding when the engine is done with
    // the handler, with or without a destroy procedure of the caller's.
    PdfActionHandlerSetDestroyProc(handler, ActionHandlerEntries::Table::destroy[slot]);
    return slot;
}

QString PdfActionHandler::GetType_() const
{
    auto* handler = Handler();
    return Conversions::ReadText([&](char16_t* b, int n) { return PdfActionHandlerGetType(handler, b, n); });
}

void PdfActionHandler::Destroy()
{
    auto* handler = Handler();
    ReleaseWith([&] {
        PdfActionHandlerDestroy(handler);
        ActionHandlerEntries::Slots().Forget(handler);
    });
}

void PdfActionHandler::SetCanCopyProc(PdfActionHandlerCanCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCanCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.can_copy = std::move(_proc); });
    PdfActionHandlerSetCanCopyProc(handler, ActionHandlerEntries::Table::can_copy[slot]);
}

void PdfActionHandler::SetCopyProc(PdfActionHandlerCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.copy = std::move(_proc); });
    PdfActionHandlerSetCopyProc(handler, ActionHandlerEntries::Table::copy[slot]);
}

void PdfActionHandler::SetCanPasteProc(PdfActionHandlerCanPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCanPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.can_paste = std::move(_proc); });
    PdfActionHandlerSetCanPasteProc(handler, ActionHandlerEntries::Table::can_paste[slot]);
}

void PdfActionHandler::SetPasteProc(PdfActionHandlerPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.paste = std::move(_proc); });
    PdfActionHandlerSetPasteProc(handler, ActionHandlerEntries::Table::paste[slot]);
}

void PdfActionHandler::SetDestroyDataProc(PdfActionHandlerDestroyDataProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetDestroyDataProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.destroy_data = std::move(_proc); });
    PdfActionHandlerSetDestroyDataProc(handler, ActionHandlerEntries::Table::destroy_data[slot]);
}

void PdfActionHandler::SetDestroyProc(PdfActionHandlerDestroyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetDestroyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    ActionHandlerEntries::Slots().Update(
        slot, [&](ActionHandlerEntries::ActionProcs& p) { p.destroy = std::move(_proc); });
}

} // namespace Kestrova::Sdk

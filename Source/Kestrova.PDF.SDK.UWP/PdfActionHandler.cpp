#include "Kestrova.PDF.SDK.UWP/PdfActionHandler.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/HandlerSlotTable.h"
#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "kestrovapdfsdk.h"

#include <array>
#include <utility>

namespace Kestrova::Sdk {

namespace {

struct ActionProcs
{
    PdfActionHandlerCanCopyProc can_copy;
    PdfActionHandlerCopyProc copy;
    PdfActionHandlerCanPasteProc can_paste;
    PdfActionHandlerPasteProc paste;
    PdfActionHandlerDestroyDataProc destroy_data;
    PdfActionHandlerDestroyProc destroy;
};

constexpr std::size_t kSlots = PdfActionHandler::ActionHandlerSlots();

HandlerSlotTable<ActionProcs, kSlots>& Slots()
{
    static HandlerSlotTable<ActionProcs, kSlots> table("action handlers");
    return table;
}

template <std::size_t I>
bool CanCopyEntry(::PdfAction* action)
{
    return GuardedCallback("action can-copy", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->can_copy && procs->can_copy(action);
    });
}

template <std::size_t I>
void* CopyEntry(::PdfAction* action)
{
    return GuardedCallback("action copy", static_cast<void*>(nullptr), [&]() -> void* {
        auto procs = Slots().Get(I);
        return procs && procs->copy ? procs->copy(action) : nullptr;
    });
}

template <std::size_t I>
bool CanPasteEntry(::PdfDoc* doc, void* data)
{
    return GuardedCallback("action can-paste", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->can_paste && procs->can_paste(doc, data);
    });
}

template <std::size_t I>
::PdfAction* PasteEntry(::PdfDoc* doc, void* data)
{
    return GuardedCallback("action paste", static_cast<::PdfAction*>(nullptr), [&]() -> ::PdfAction* {
        auto procs = Slots().Get(I);
        if (!procs || !procs->paste)
            return nullptr;
        const auto pasted = procs->paste(doc, data);
        return pasted && pasted->IsLive() ? static_cast<::PdfAction*>(pasted->_obj()) : nullptr;
    });
}

template <std::size_t I>
bool DestroyDataEntry(void* data)
{
    return GuardedCallback("action destroy-data", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->destroy_data && procs->destroy_data(data);
    });
}

template <std::size_t I>
void DestroyEntry()
{
    // The engine's last call into this handler: the slot is free again.
    GuardedCallback("action handler destroy", [&] {
        auto procs = Slots().Take(I);
        if (procs && procs->destroy)
            procs->destroy();
    });
}

template <std::size_t... I>
struct Entries
{
    static constexpr std::array<::PdfActionHandlerCanCopyProc, sizeof...(I)> can_copy{&CanCopyEntry<I>...};
    static constexpr std::array<::PdfActionHandlerCopyProc, sizeof...(I)> copy{&CopyEntry<I>...};
    static constexpr std::array<::PdfActionHandlerCanPasteProc, sizeof...(I)> can_paste{&CanPasteEntry<I>...};
    static constexpr std::array<::PdfActionHandlerPasteProc, sizeof...(I)> paste{&PasteEntry<I>...};
    static constexpr std::array<::PdfActionHandlerDestroyDataProc, sizeof...(I)> destroy_data{&DestroyDataEntry<I>...};
    static constexpr std::array<::PdfActionHandlerDestroyProc, sizeof...(I)> destroy{&DestroyEntry<I>...};
};

template <std::size_t... I>
constexpr auto MakeEntries(std::index_sequence<I...>) -> Entries<I...>
{
    return {};
}

using Table = decltype(MakeEntries(std::make_index_sequence<kSlots>()));

} // namespace

std::size_t PdfActionHandler::SlotsInUse() { return Slots().InUse(); }

void PdfActionHandler::ForgetHandle(void* handle) { Slots().Forget(handle); }

std::size_t PdfActionHandler::Slot(::PdfActionHandler* handler) const
{
    const std::size_t slot = Slots().Acquire(handler);
    // The destroy trampoline tells the binding when the engine is done with
    // the handler, with or without a destroy procedure of the caller's.
    PdfActionHandlerSetDestroyProc(handler, Table::destroy[slot]);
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
        Slots().Forget(handler);
    });
}

void PdfActionHandler::SetCanCopyProc(PdfActionHandlerCanCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCanCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.can_copy = std::move(_proc); });
    PdfActionHandlerSetCanCopyProc(handler, Table::can_copy[slot]);
}

void PdfActionHandler::SetCopyProc(PdfActionHandlerCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.copy = std::move(_proc); });
    PdfActionHandlerSetCopyProc(handler, Table::copy[slot]);
}

void PdfActionHandler::SetCanPasteProc(PdfActionHandlerCanPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetCanPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.can_paste = std::move(_proc); });
    PdfActionHandlerSetCanPasteProc(handler, Table::can_paste[slot]);
}

void PdfActionHandler::SetPasteProc(PdfActionHandlerPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.paste = std::move(_proc); });
    PdfActionHandlerSetPasteProc(handler, Table::paste[slot]);
}

void PdfActionHandler::SetDestroyDataProc(PdfActionHandlerDestroyDataProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetDestroyDataProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.destroy_data = std::move(_proc); });
    PdfActionHandlerSetDestroyDataProc(handler, Table::destroy_data[slot]);
}

void PdfActionHandler::SetDestroyProc(PdfActionHandlerDestroyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfActionHandlerSetDestroyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](ActionProcs& p) { p.destroy = std::move(_proc); });
}

} // namespace Kestrova::Sdk

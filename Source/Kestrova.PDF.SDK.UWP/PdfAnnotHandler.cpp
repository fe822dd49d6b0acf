#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandler.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/HandlerSlotTable.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "kestrovapdfsdk.h"

#include <array>
#include <utility>

namespace Kestrova::Sdk {

namespace {

struct AnnotProcs
{
    PdfAnnotHandlerCanCopyProc can_copy;
    PdfAnnotHandlerCopyProc copy;
    PdfAnnotHandlerCanPasteProc can_paste;
    PdfAnnotHandlerPasteProc paste;
    PdfAnnotHandlerDestroyDataProc destroy_data;
    PdfAnnotHandlerDestroyProc destroy;
};

constexpr std::size_t kSlots = PdfAnnotHandler::AnnotHandlerSlots();

HandlerSlotTable<AnnotProcs, kSlots>& Slots()
{
    static HandlerSlotTable<AnnotProcs, kSlots> table("annotation handlers");
    return table;
}

PdfPoint CenterOf(const ::PdfPoint* center)
{
    PdfPoint point;
    if (center)
        point.SetIntStruct(*center);
    return point;
}

template <std::size_t I>
bool CanCopyEntry(::PdfAnnot* annot)
{
    return GuardedCallback("annotation can-copy", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->can_copy && procs->can_copy(annot);
    });
}

template <std::size_t I>
void* CopyEntry(::PdfAnnot* annot)
{
    return GuardedCallback("annotation copy", static_cast<void*>(nullptr), [&]() -> void* {
        auto procs = Slots().Get(I);
        return procs && procs->copy ? procs->copy(annot) : nullptr;
    });
}

template <std::size_t I>
bool CanPasteEntry(::PdfPage* page, const ::PdfPoint* center, void* data)
{
    return GuardedCallback("annotation can-paste", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->can_paste && procs->can_paste(page, CenterOf(center), data);
    });
}

template <std::size_t I>
::PdfAnnot* PasteEntry(::PdfPage* page, const ::PdfPoint* center, void* data)
{
    return GuardedCallback("annotation paste", static_cast<::PdfAnnot*>(nullptr), [&]() -> ::PdfAnnot* {
        auto procs = Slots().Get(I);
        if (!procs || !procs->paste)
            return nullptr;
        const auto pasted = procs->paste(page, CenterOf(center), data);
        return pasted && pasted->IsLive() ? static_cast<::PdfAnnot*>(pasted->_obj()) : nullptr;
    });
}

template <std::size_t I>
bool DestroyDataEntry(void* data)
{
    return GuardedCallback("annotation destroy-data", false, [&] {
        auto procs = Slots().Get(I);
        return procs && procs->destroy_data && procs->destroy_data(data);
    });
}

template <std::size_t I>
void DestroyEntry()
{
    // The engine's last call into this handler: the slot is free again.
    GuardedCallback("annotation handler destroy", [&] {
        auto procs = Slots().Take(I);
        if (procs && procs->destroy)
            procs->destroy();
    });
}

template <std::size_t... I>
struct Entries
{
    static constexpr std::array<::PdfAnnotHandlerCanCopyProc, sizeof...(I)> can_copy{&CanCopyEntry<I>...};
    static constexpr std::array<::PdfAnnotHandlerCopyProc, sizeof...(I)> copy{&CopyEntry<I>...};
    static constexpr std::array<::PdfAnnotHandlerCanPasteProc, sizeof...(I)> can_paste{&CanPasteEntry<I>...};
    static constexpr std::array<::PdfAnnotHandlerPasteProc, sizeof...(I)> paste{&PasteEntry<I>...};
    static constexpr std::array<::PdfAnnotHandlerDestroyDataProc, sizeof...(I)> destroy_data{&DestroyDataEntry<I>...};
    static constexpr std::array<::PdfAnnotHandlerDestroyProc, sizeof...(I)> destroy{&DestroyEntry<I>...};
};

template <std::size_t... I>
constexpr auto MakeEntries(std::index_sequence<I...>) -> Entries<I...>
{
    return {};
}

using Table = decltype(MakeEntries(std::make_index_sequence<kSlots>()));

} // namespace

std::size_t PdfAnnotHandler::SlotsInUse() { return Slots().InUse(); }

void PdfAnnotHandler::ForgetHandle(void* handle) { Slots().Forget(handle); }

std::size_t PdfAnnotHandler::Slot(::PdfAnnotHandler* handler) const
{
    const std::size_t slot = Slots().Acquire(handler);
    // The destroy trampoline tells the binding when the engine is done with
    // the handler, with or without a destroy procedure of the caller's.
    PdfAnnotHandlerSetDestroyProc(handler, Table::destroy[slot]);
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
        Slots().Forget(handler);
    });
}

void PdfAnnotHandler::SetCanCopyProc(PdfAnnotHandlerCanCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCanCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.can_copy = std::move(_proc); });
    PdfAnnotHandlerSetCanCopyProc(handler, Table::can_copy[slot]);
}

void PdfAnnotHandler::SetCopyProc(PdfAnnotHandlerCopyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCopyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.copy = std::move(_proc); });
    PdfAnnotHandlerSetCopyProc(handler, Table::copy[slot]);
}

void PdfAnnotHandler::SetCanPasteProc(PdfAnnotHandlerCanPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetCanPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.can_paste = std::move(_proc); });
    PdfAnnotHandlerSetCanPasteProc(handler, Table::can_paste[slot]);
}

void PdfAnnotHandler::SetPasteProc(PdfAnnotHandlerPasteProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetPasteProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.paste = std::move(_proc); });
    PdfAnnotHandlerSetPasteProc(handler, Table::paste[slot]);
}

void PdfAnnotHandler::SetDestroyDataProc(PdfAnnotHandlerDestroyDataProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetDestroyDataProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.destroy_data = std::move(_proc); });
    PdfAnnotHandlerSetDestroyDataProc(handler, Table::destroy_data[slot]);
}

void PdfAnnotHandler::SetDestroyProc(PdfAnnotHandlerDestroyProc _proc) const
{
    auto* handler = Handler();
    if (!_proc)
        return PdfAnnotHandlerSetDestroyProc(handler, nullptr);
    const std::size_t slot = Slot(handler);
    Slots().Update(slot, [&](AnnotProcs& p) { p.destroy = std::move(_proc); });
}

} // namespace Kestrova::Sdk

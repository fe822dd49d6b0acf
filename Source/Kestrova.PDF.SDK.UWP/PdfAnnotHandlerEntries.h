#pragma once

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/HandlerSlotTable.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnot.h"
#include "Kestrova.PDF.SDK.UWP/PdfAnnotHandler.h"
#include "kestrovapdfsdk_types.h"

#include <array>
#include <utility>

// The slots and trampolines behind PdfAnnotHandler, apart so tests can
// call the entry points as the engine does. Internal to the binding.
namespace Kestrova::Sdk::AnnotHandlerEntries {

struct AnnotProcs
{
    PdfAnnotHandlerCanCopyProc can_copy;
    PdfAnnotHandlerCopyProc copy;
    PdfAnnotHandlerCanPasteProc can_paste;
    PdfAnnotHandlerPasteProc paste;
    PdfAnnotHandlerDestroyDataProc destroy_data;
    PdfAnnotHandlerDestroyProc destroy;
};

inline constexpr std::size_t kSlots = PdfAnnotHandler::AnnotHandlerSlots();

inline HandlerSlotTable<AnnotProcs, kSlots>& Slots()
{
    static HandlerSlotTable<AnnotProcs, kSlots> table("annotation handlers");
    return table;
}

inline PdfPoint CenterOf(const ::PdfPoint* center)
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


} // namespace Kestrova::Sdk::AnnotHandlerEntries

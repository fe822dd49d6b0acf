#pragma once

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/HandlerSlotTable.h"
#include "Kestrova.PDF.SDK.UWP/PdfAction.h"
#include "Kestrova.PDF.SDK.UWP/PdfActionHandler.h"
#include "kestrovapdfsdk_types.h"

#include <array>
#include <utility>

// The slots and trampolines behind PdfActionHandler, apart so tests can
// call the entry points as the engine does. Internal to the binding.
namespace Kestrova::Sdk::ActionHandlerEntries {

struct ActionProcs
{
    PdfActionHandlerCanCopyProc can_copy;
    PdfActionHandlerCopyProc copy;
    PdfActionHandlerCanPasteProc can_paste;
    PdfActionHandlerPasteProc paste;
    PdfActionHandlerDestroyDataProc destroy_data;
    PdfActionHandlerDestroyProc destroy;
};

inline constexpr std::size_t kSlots = PdfActionHandler::ActionHandlerSlots();

inline HandlerSlotTable<ActionProcs, kSlots>& Slots()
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


} // namespace Kestrova::Sdk::ActionHandlerEntries

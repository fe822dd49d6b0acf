/*
 * Keeps a shared owner and exposes its three option view models to QML through a binding table.
 */
#include "Kv.App/Views/Parts/ContextMenus/PageManipulation.h"

#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.Shared.Diagnostics/Guard.h"

namespace Kestrova::Views::Parts::ContextMenus {

PageManipulation::PageManipulation(std::shared_ptr<MainMenu::Options::IPageManipulationOwner> owner)
{
    // The check comes before the move, so a null owner is never stored and the binding lambdas can
    // dereference _owner without testing it.
    Shared::Diagnostics::Guard::IsNotNull(owner, "owner");
    _owner = std::move(owner);
}

// The table is built on the first call and then shared by every instance. The lambdas therefore
// capture nothing and receive the view as an argument.
const Shared::Foundation::Qml::BindingTable<PageManipulation>& PageManipulation::Bindings()
{
    static const auto table =
        Shared::Foundation::Qml::BindingTable<PageManipulation>()
            .ViewModel("DeletePageOptionsProxy",
                       [](PageManipulation& view) { return view._owner->GetDeletePageOptionsProxy(); })
            .ViewModel("RotatePageOptionsProxy",
                       [](PageManipulation& view) { return view._owner->GetRotatePageOptionsProxy(); })
            .ViewModel("InsertPageOptionsProxy",
                       [](PageManipulation& view) { return view._owner->GetInsertPageOptionsProxy(); });
    return table;
}

} // namespace Kestrova::Views::Parts::ContextMenus

#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IPageManipulationOwner.h"

#include "Kv.Shared.Foundation/NotifyBase.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"

#include <memory>

namespace Kestrova::Views::Parts::ContextMenus {

// Behind PageManipulation.qml: hands the delete, rotate and insert views
// their view models from the owner it is given. The view models are read
// once, when the view binds; they belong to the owner.
class PageManipulation final : public Shared::Foundation::NotifyBase
{
public:
    // Throws ArgumentNullException ("owner").
    explicit PageManipulation(std::shared_ptr<MainMenu::Options::IPageManipulationOwner> owner);

    const std::shared_ptr<MainMenu::Options::IPageManipulationOwner>& ViewModel() const { return _owner; }

    static const Shared::Foundation::Qml::BindingTable<PageManipulation>& Bindings();

private:
    std::shared_ptr<MainMenu::Options::IPageManipulationOwner> _owner;
};

} // namespace Kestrova::Views::Parts::ContextMenus

#pragma once

namespace Kestrova::Views::Parts::ContextMenus {

// Every property view model of the annotation property editor.
class IEditablePropertyVM
{
public:
    virtual ~IEditablePropertyVM() = default;
    // Disconnects the view model from its panel.
    virtual void DetachEventSource() = 0;
};

} // namespace Kestrova::Views::Parts::ContextMenus

#pragma once

namespace Kestrova::AppData::UI {

// The two flags of the toolbar's tool editor.
class IToolbarState
{
public:
    virtual ~IToolbarState() = default;
    virtual bool IsEditToolOpen() const = 0;
    virtual void SetIsEditToolOpen(bool value) = 0;
    virtual bool IsEditToolSelected() const = 0;
    virtual void SetIsEditToolSelected(bool value) = 0;
};

} // namespace Kestrova::AppData::UI

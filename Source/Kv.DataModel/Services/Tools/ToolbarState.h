/*
 * Holds two flags about the edit tool and passes each write through the base's SetValue together
 * with the property's name.
 */
#pragma once

#include "Kv.DataModel/AppData/UI/IToolbarState.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::Services::Tools {

class ToolbarState final : public AppData::UI::IToolbarState, public Shared::Foundation::NotifyBase2
{
public:
    bool IsEditToolOpen() const override { return _isEditToolOpen; }
    void SetIsEditToolOpen(bool value) override { SetValue(_isEditToolOpen, value, "IsEditToolOpen"); }
    bool IsEditToolSelected() const override { return _isEditToolSelected; }
    void SetIsEditToolSelected(bool value) override { SetValue(_isEditToolSelected, value, "IsEditToolSelected"); }

private:
    // The flags are independent: setting one leaves the other as it was.
    bool _isEditToolOpen = false;
    bool _isEditToolSelected = false;
};

} // namespace Kestrova::Services::Tools

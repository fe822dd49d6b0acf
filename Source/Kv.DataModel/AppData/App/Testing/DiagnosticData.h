#pragma once

#include "Kv.Shared.Foundation/NotifyBase2.h"

namespace Kestrova::AppData::Testing {

// Process-wide diagnostic switches of the diagnostics shell.
class DiagnosticData final : public Shared::Foundation::NotifyBase2
{
public:
    bool IsDebugShowTransparentRegion() const { return _isDebugShowTransparentRegion; }
    void SetIsDebugShowTransparentRegion(bool value)
    {
        SetValue(_isDebugShowTransparentRegion, value, "IsDebugShowTransparentRegion");
    }

private:
    bool _isDebugShowTransparentRegion = false;
};

} // namespace Kestrova::AppData::Testing

#pragma once

namespace Kestrova::Views::Parts::Document {

// What the workspace learns from its active document view.
class IDocVMDelegate
{
public:
    virtual ~IDocVMDelegate() = default;
    virtual void PageNavigationDetailsChanged(bool canMoveBack, bool canMoveForward) = 0;
    virtual void ScaleChanged(double scale) = 0;
    virtual void ZoomLockChanged(bool isLocked) = 0;
    virtual void IncludeAnnotsChanged(bool isVisible) = 0;
};

} // namespace Kestrova::Views::Parts::Document

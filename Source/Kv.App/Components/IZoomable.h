#pragma once

#include "Kv.Shared.Document/Enumerations/Enums.h"

namespace Kestrova::Components {

// What the zoom controls ask of the active document. Each zoom keeps the
// scale inside the document's range.
class IZoomable
{
public:
    virtual ~IZoomable() = default;

    virtual void ZoomIn() = 0;
    virtual void ZoomOut() = 0;
    virtual void SetZoom(int percent) = 0;
    virtual void ZoomToFit(Shared::Document::Enumerations::PageFitMode fitMode) = 0;
    virtual void LockZoom() = 0;
    virtual void UnlockZoom() = 0;
};

} // namespace Kestrova::Components

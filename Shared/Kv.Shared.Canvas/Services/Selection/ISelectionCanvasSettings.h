#pragma once

namespace Kestrova::Shared::Canvas::Services::Selection {

// The canvas settings the selection reads and writes.
class ISelectionCanvasSettings
{
public:
    virtual ~ISelectionCanvasSettings() = default;

    virtual bool IsScaleUniformByDefault() const = 0;
    // The size the next free text starts from.
    virtual void SetLastFreeTextWidth(double value) = 0;
    virtual void SetLastFreeTextHeight(double value) = 0;
};

} // namespace Kestrova::Shared::Canvas::Services::Selection

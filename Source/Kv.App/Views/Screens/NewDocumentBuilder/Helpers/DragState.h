#pragma once

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers {

// Where a tile of the pages grid is while it is dragged; one per tile,
// moved by the grid's drag handlers.
class DragState final : public Shared::Foundation::ViewModelBase2
{
public:
    bool IsDragging() const { return _isDragging; }
    void SetIsDragging(bool value) { SetValue(_isDragging, value, "IsDragging"); }
    double OffsetX() const { return _offsetX; }
    void SetOffsetX(double value) { SetValue(_offsetX, value, "OffsetX"); }
    double OffsetY() const { return _offsetY; }
    void SetOffsetY(double value) { SetValue(_offsetY, value, "OffsetY"); }

    // Back in place; no longer dragged only when clearDragging is set.
    void Clear(bool clearDragging)
    {
        SetOffsetX(0);
        SetOffsetY(0);
        if (clearDragging)
            SetIsDragging(false);
    }
    // A dragged tile is hidden in place while its drag visual moves.
    static double GetOpacity(bool isDragging) { return isDragging ? 0.0 : 1.0; }

    static const Shared::Foundation::Qml::BindingTable<DragState>& Bindings()
    {
        static const auto table = Shared::Foundation::Qml::BindingTable<DragState>()
                                      .Property("IsDragging", &DragState::IsDragging, &DragState::SetIsDragging)
                                      .Property("OffsetX", &DragState::OffsetX, &DragState::SetOffsetX)
                                      .Property("OffsetY", &DragState::OffsetY, &DragState::SetOffsetY);
        return table;
    }

private:
    bool _isDragging = false;
    double _offsetX = 0;
    double _offsetY = 0;
};

} // namespace Kestrova::Views::Screens::NewDocumentBuilder::Helpers

#pragma once

#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Types/Geometry/Point2D.h"

namespace Kestrova::Shared::Canvas::Model::UI::Pointer {

// Where the pointer is now, shared by the viewer that writes it and the
// views that read it.
class ICanvasPointerState : public virtual Foundation::INotifyPropertyChanged
{
public:
    virtual ~ICanvasPointerState() = default;
    virtual bool IsOverPage() const = 0;
    virtual int PageNumber() const = 0;
    virtual Types::Geometry::Point2D PageCoordinate() const = 0;
    // From the top-left corner of the document viewer.
    virtual Types::Geometry::Point2D DocumentViewerCoordinate() const = 0;
    // False is ignored while the page context menu is open: reaching the
    // menu does not take the pointer off the page.
    virtual void SetIsOverPage(bool value) = 0;
    virtual void SetPageNumber(int value) = 0;
    virtual void SetPageCoordinate(Types::Geometry::Point2D value) = 0;
    virtual void SetDocumentViewerCoordinate(Types::Geometry::Point2D coordinate) = 0;
    // Announces nothing.
    virtual void SetPageContextMenuOpen(bool isOpen) = 0;
};

} // namespace Kestrova::Shared::Canvas::Model::UI::Pointer

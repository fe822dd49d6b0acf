#pragma once

#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <cstdint>

namespace Kestrova::Views::Workspace::Chrome::Menus {

// A resizable grid of thumbnails as its layout helper reads and writes it.
// Dimensions is one thumbnail's reference shape: its height over its width
// gives the items' aspect.
class IPagesThumbnailResizableGridView
{
public:
    virtual ~IPagesThumbnailResizableGridView() = default;

    virtual double CurrentMenuWidth() const = 0;
    virtual double GridItemWidth() const = 0;
    virtual void SetGridItemWidth(double value) = 0;
    virtual double GridItemHeight() const = 0;
    virtual void SetGridItemHeight(double value) = 0;
    virtual double MinGridItemWidth() const = 0;
    virtual double MinOffset() const = 0;
    virtual int32_t ColumnsCount() const = 0;
    virtual void SetColumnsCount(int32_t value) = 0;
    virtual int32_t MinColumns() const = 0;
    virtual int32_t MaxColumns() const = 0;
    virtual void SetMaxColumns(int32_t value) = 0;
    virtual double ThumbnailCornerRadius() const = 0;
    virtual double ThumbnailWidthOffset() const = 0;
    virtual Shared::Types::Geometry::Dimensions Dimensions() const = 0;
    virtual bool IsMinimal() const = 0;
    virtual void SetIsMinimal(bool value) = 0;
    virtual double MinimalMenuWidth() const = 0;
    // Pushes the item width and height into every item.
    virtual void SyncItemsSize() = 0;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus

#pragma once

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/INotifyPropertyChanged.h"
#include "Kv.Shared.Foundation/Observable.h"
#include "Kv.Shared.Types/Geometry/Dimensions.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Kestrova::Controls {

// One page tile of the thumbnail grid. Implementations announce changes
// under the member names ("PageNumber", "CreateThumbnailHandler", ...); a
// new "CreateThumbnailHandler" makes the tile fetch its image again.
//
// The grid hands page commands positions, not items: delete gets 1-based
// positions in the order the pages were selected, so a host that deletes
// them one by one must go from the highest position down, or each delete
// shifts the pages after it.
class IThumbVM : public virtual Shared::Foundation::INotifyPropertyChanged
{
public:
    ~IThumbVM() override = default;

    // 1-based number of the page the tile shows.
    virtual std::uint32_t PageNumber() const = 0;
    virtual void SetPageNumber(std::uint32_t value) = 0;
    // A new handler at every read.
    virtual CreateImageHandler CreateThumbnailHandler() const = 0;
    virtual QString Description() const = 0;
    virtual Shared::Document::PaperSize PaperSize() const = 0;
    virtual bool IsHero() const = 0;
    virtual void SetIsHero(bool value) = 0;
    // The grid sets the cell true when the tile joins its selection and
    // false when it leaves it.
    virtual std::shared_ptr<Shared::Foundation::Observable<bool>> IsSelected() const = 0;
    virtual Shared::Document::PageRotation Rotation() const = 0;
    virtual void SetRotation(Shared::Document::PageRotation value) = 0;
    virtual double RotationInDegrees() const = 0;
    virtual void SetRotationInDegrees(double value) = 0;
    virtual Shared::Types::Geometry::Dimensions ImageSize() const = 0;
    virtual void SetImageSize(Shared::Types::Geometry::Dimensions value) = 0;
    // Makes the tile fetch its image again.
    virtual void RefreshThumbnail() = 0;

protected:
    IThumbVM() = default;
};

} // namespace Kestrova::Controls

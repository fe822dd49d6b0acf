#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PageLabel.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::DocumentManagement {

// The light record of one page that page views, thumbnails and page menus
// read instead of the engine's page.
class DocumentPage final : public ::Kestrova::Shared::Foundation::NotifyBase2
{
public:
    using PaperSize = ::Kestrova::Shared::Document::PaperSize;
    using PageRotation = ::Kestrova::Shared::Document::PageRotation;
    using PageLabel = ::Kestrova::Shared::Document::PageLabel;
    using RotationDirection = ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

    // Page numbers start at 1: others throw ArgumentException naming
    // "pageNumber".
    explicit DocumentPage(std::int32_t pageNumber);
    // Without a crop size the page's size is its crop size too.
    DocumentPage(std::int32_t pageNumber, PaperSize size, std::optional<PaperSize> cropSize,
                 std::optional<PageLabel> pageLabel, QString measureRatioLabel, PageRotation rotation);

    std::int32_t PageNumber() const { return _pageNumber; }
    void SetPageNumber(std::int32_t value);
    const std::optional<PageLabel>& PageLabelValue() const { return _pageLabel; }
    const QString& MeasureRatioLabel() const { return _measureRatioLabel; }
    void SetMeasureRatioLabel(const QString& value) { SetValue(_measureRatioLabel, value, "MeasureRatioLabel"); }
    const PaperSize& Size() const { return _size; }
    void SetSize(const PaperSize& value);
    const PaperSize& CropSize() const { return _cropSize; }
    PageRotation Rotation() const { return _rotation; }
    void SetRotation(PageRotation value) { SetValue(_rotation, value, "Rotation"); }

    // Turns by degrees in the direction, kept within 0 to 359.
    void Rotate(std::int16_t degrees, RotationDirection direction);
    // Copies the engine page's number, label, sizes and rotation.
    void UpdateDetailsFrom(const ::Kestrova::Shared::Document::IPage& page);

    // "DocumentPage: P{number} [{width,5},{height,5}]".
    QString ToString() const;

private:
    std::int32_t _pageNumber = 1;
    std::optional<PageLabel> _pageLabel;
    QString _measureRatioLabel;
    PaperSize _size;
    PaperSize _cropSize;
    PageRotation _rotation = PageRotation::None;
};

} // namespace Kestrova::DocumentManagement

#pragma once

#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PageLabel.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::DocumentManagement {

// One page's values read at once.
struct DocumentPageState
{
    std::int32_t PageNumber = 1;
    std::optional<::Kestrova::Shared::Document::PageLabel> PageLabel;
    QString MeasureRatioLabel;
    ::Kestrova::Shared::Document::PaperSize Size;
    ::Kestrova::Shared::Document::PaperSize CropSize;
    ::Kestrova::Shared::Document::PageRotation Rotation = ::Kestrova::Shared::Document::PageRotation::None;
};

// The light record of one page that page views, thumbnails and page menus
// read instead of the engine's page. Page changes run on the pool while
// views read on the UI thread, so each field is read and written under the
// page's own lock and getters answer copies.
class DocumentPage final : public ::Kestrova::Shared::Foundation::NotifyBase2
{
public:
    using PaperSize = ::Kestrova::Shared::Document::PaperSize;
    using PageRotation = ::Kestrova::Shared::Document::PageRotation;
    using PageLabel = ::Kestrova::Shared::Document::PageLabel;
    using RotationDirection = ::Kestrova::Shared::Types::Geometry::Enumerations::RotationDirection;

    // Page numbers start at 1: others throw ArgumentOutOfRangeException
    // naming "pageNumber".
    explicit DocumentPage(std::int32_t pageNumber);
    // The other page's size, crop size and rotation.
    DocumentPage(std::int32_t pageNumber, const DocumentPage& other);
    // Without a crop size the page's size is its crop size too.
    DocumentPage(std::int32_t pageNumber, PaperSize size, PageRotation rotation, std::optional<PaperSize> cropSize,
                 std::optional<PageLabel> pageLabel, QString measureRatioLabel);

    std::int32_t PageNumber() const;
    // No change notification: numbers follow positions.
    void SetPageNumber(std::int32_t value);
    std::optional<PageLabel> PageLabelValue() const;
    // Labels belong to positions, as PDF labels do: the model sets them
    // from the document after pages move.
    void SetPageLabel(const std::optional<PageLabel>& value);
    // Null when the page has no measurement viewport.
    QString MeasureRatioLabel() const;
    void SetMeasureRatioLabel(const QString& value);
    PaperSize Size() const;
    void SetSize(const PaperSize& value);
    PaperSize CropSize() const;
    PageRotation Rotation() const;
    void SetRotation(PageRotation value);

    // Turns by degrees in the direction, kept within 0 to 359.
    void Rotate(std::int16_t degrees, RotationDirection direction);
    // Size, crop size and rotation only; number, label and ratio label stay.
    void UpdateDetailsFrom(const DocumentPage& other);
    void UpdateDetailsFrom(const ::Kestrova::Shared::Document::IPage& page);
    // What moves with a page when pages move: its details and the ratio
    // label of its measurement (labels stay positional, as PDF labels are).
    void TakePageFrom(const DocumentPage& other);

    DocumentPageState State() const;

    // "DocumentPage: P{number} [{width,5},{height,5}]".
    QString ToString() const;

private:
    void SetDetails(const PaperSize& size, const PaperSize& cropSize, PageRotation rotation);

    mutable std::mutex _lock;
    std::int32_t _pageNumber = 1;
    std::optional<PageLabel> _pageLabel;
    QString _measureRatioLabel;
    PaperSize _size;
    PaperSize _cropSize;
    PageRotation _rotation = PageRotation::None;
};

} // namespace Kestrova::DocumentManagement

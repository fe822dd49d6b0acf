/*
 * Holds one page's number, label, sizes and rotation, and announces changes by property name.
 * Setters go through SetValue, while the label is compared and announced by hand.
 * UpdateDetailsFrom refreshes an existing record from an engine page through the same paths, and
 * leaves the measure ratio label as it was.
 */
#include "Kv.App/Concepts/DocumentManagement/DocumentPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::DocumentManagement {

namespace {

// Returns the number so that it can check inside an initialiser list. In the setter it runs before
// SetValue, so a refused number leaves the old one in place.
std::int32_t CheckedPageNumber(std::int32_t value)
{
    if (value <= 0)
        throw ::Kestrova::Shared::Diagnostics::ArgumentException(QStringLiteral("Page numbers start at 1"),
                                                                QStringLiteral("pageNumber"));
    return value;
}

} // namespace

DocumentPage::DocumentPage(std::int32_t pageNumber)
    : _pageNumber(CheckedPageNumber(pageNumber))
{
}

DocumentPage::DocumentPage(std::int32_t pageNumber, PaperSize size, std::optional<PaperSize> cropSize,
                           std::optional<PageLabel> pageLabel, QString measureRatioLabel, PageRotation rotation)
    : _pageNumber(CheckedPageNumber(pageNumber))
    , _pageLabel(std::move(pageLabel))
    , _measureRatioLabel(std::move(measureRatioLabel))
    , _size(size)
    , _cropSize(cropSize.value_or(size))
    , _rotation(rotation)
{
}

void DocumentPage::SetPageNumber(std::int32_t value)
{
    SetValue(_pageNumber, CheckedPageNumber(value), "PageNumber");
}

void DocumentPage::SetSize(const PaperSize& value)
{
    SetValue(_size, value, "Size");
}

void DocumentPage::Rotate(std::int16_t degrees, RotationDirection direction)
{
    const int change = direction == RotationDirection::CounterClockwise ? -int(degrees) : int(degrees);
    // The remainder keeps the sign of the sum, hence the correction below: a stored 90 turned 180
    // counter-clockwise gives -90, which becomes 270.
    int turned = (static_cast<int>(_rotation) + change) % 360;
    if (turned < 0)
        turned += 360;
    SetRotation(static_cast<PageRotation>(turned));
}

void DocumentPage::UpdateDetailsFrom(const ::Kestrova::Shared::Document::IPage& page)
{
    SetPageNumber(static_cast<std::int32_t>(page.PageNumber()));
    // The label is stored before the notification, so a handler that reads it back gets the new
    // one.
    if (auto label = page.PageLabel(); label != _pageLabel) {
        _pageLabel = std::move(label);
        RaisePropertyChanged("PageLabel");
    }
    SetSize(page.PaperSize());
    SetValue(_cropSize, page.CropPaperSize(), "CropSize");
    SetRotation(page.Rotation());
}

QString DocumentPage::ToString() const
{
    const auto& d = _size.Dimensions();
    return QStringLiteral("DocumentPage: P%1 [%2,%3]")
        .arg(_pageNumber)
        .arg(QString::number(static_cast<double>(d.Width())), 5)
        .arg(QString::number(static_cast<double>(d.Height())), 5);
}

} // namespace Kestrova::DocumentManagement

/*
 * Keeps one page's number, label, ratio label, sizes and rotation behind a mutex and announces
 * changes to the values that views follow. Setters compare and write under the lock, then raise
 * the change after releasing it, because std::mutex is not recursive and a handler that reads the
 * page back would otherwise deadlock. Both detail updates, from another record or from an engine
 * page, end in SetDetails, which stores size, crop size and rotation as one step. Copies between
 * two records hold one page's lock at a time.
 */
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/IPage.h"

namespace Kestrova::DocumentManagement {

namespace {

// Returns the value it checked so that constructors can use it inside their initialiser lists,
// which means a bad number throws before the record exists. There is no upper bound, since a page
// does not know its document's length: 1 passes, 0 and -1 throw.
std::int32_t CheckedDocumentPageNumber(std::int32_t value)
{
    if (value <= 0)
        throw ::Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("pageNumber"), value,
                                                                          QStringLiteral("Page numbers start at 1"));
    return value;
}

} // namespace

DocumentPage::DocumentPage(std::int32_t pageNumber)
    : _pageNumber(CheckedDocumentPageNumber(pageNumber))
{
}

DocumentPage::DocumentPage(std::int32_t pageNumber, const DocumentPage& other)
    : _pageNumber(CheckedDocumentPageNumber(pageNumber))
{
    // The values are assigned in the body rather than the initialiser list because the other
    // page's lock has to be held while they are read. This page's own lock is not needed, as no
    // other thread can know of it yet.
    std::lock_guard lock(other._lock);
    _size = other._size;
    _cropSize = other._cropSize;
    _rotation = other._rotation;
}

DocumentPage::DocumentPage(std::int32_t pageNumber, PaperSize size, PageRotation rotation,
                           std::optional<PaperSize> cropSize, std::optional<PageLabel> pageLabel,
                           QString measureRatioLabel)
    : _pageNumber(CheckedDocumentPageNumber(pageNumber))
    , _pageLabel(std::move(pageLabel))
    , _measureRatioLabel(std::move(measureRatioLabel))
    , _size(size)
    , _cropSize(cropSize.value_or(size))
    , _rotation(rotation)
{
}

std::int32_t DocumentPage::PageNumber() const
{
    std::lock_guard lock(_lock);
    // The returned copy is made before the guard is destroyed, so the read is still covered by the
    // lock.
    return _pageNumber;
}

void DocumentPage::SetPageNumber(std::int32_t value)
{
    // Checked before the lock is taken, so a refused number leaves the old one in place.
    CheckedDocumentPageNumber(value);
    std::lock_guard lock(_lock);
    _pageNumber = value;
}

std::optional<DocumentPage::PageLabel> DocumentPage::PageLabelValue() const
{
    std::lock_guard lock(_lock);
    return _pageLabel;
}

void DocumentPage::SetPageLabel(const std::optional<PageLabel>& value)
{
    {
        std::lock_guard lock(_lock);
        // An equal label returns here without a notification, so the model can set labels again
        // for a whole document and only the changed ones reach the views.
        if (_pageLabel == value)
            return;
        _pageLabel = value;
    }
    RaisePropertyChanged("PageLabel");
}

QString DocumentPage::MeasureRatioLabel() const
{
    std::lock_guard lock(_lock);
    return _measureRatioLabel;
}

// Raises no change, unlike the page label; a view that shows the ratio has to read it again
// itself.
void DocumentPage::SetMeasureRatioLabel(const QString& value)
{
    std::lock_guard lock(_lock);
    _measureRatioLabel = value;
}

DocumentPage::PaperSize DocumentPage::Size() const
{
    std::lock_guard lock(_lock);
    return _size;
}

void DocumentPage::SetSize(const PaperSize& value)
{
    {
        std::lock_guard lock(_lock);
        if (_size == value)
            return;
        // The crop size stays as it was, even when the constructor had taken it from the page
        // size.
        _size = value;
    }
    RaisePropertyChanged("Size");
}

DocumentPage::PaperSize DocumentPage::CropSize() const
{
    std::lock_guard lock(_lock);
    return _cropSize;
}

DocumentPage::PageRotation DocumentPage::Rotation() const
{
    std::lock_guard lock(_lock);
    return _rotation;
}

void DocumentPage::SetRotation(PageRotation value)
{
    {
        std::lock_guard lock(_lock);
        if (_rotation == value)
            return;
        _rotation = value;
    }
    RaisePropertyChanged("Rotation");
}

void DocumentPage::Rotate(std::int16_t degrees, RotationDirection direction)
{
    const int change = direction == RotationDirection::CounterClockwise ? -int(degrees) : int(degrees);
    // The remainder keeps the sign of the sum, hence the correction below. From 90, a
    // counter-clockwise turn of 180 gives -90, then 270; from 270, a clockwise turn of 180 gives
    // 450, then 90.
    int turned = (static_cast<int>(Rotation()) + change) % 360;
    if (turned < 0)
        turned += 360;
    // A full turn ends on the stored value, so SetRotation returns without a notification.
    SetRotation(static_cast<PageRotation>(turned));
}

void DocumentPage::SetDetails(const PaperSize& size, const PaperSize& cropSize, PageRotation rotation)
{
    bool sizeChanged = false;
    bool cropChanged = false;
    bool rotationChanged = false;
    {
        std::lock_guard lock(_lock);
        // The comparisons must come before the writes, and their results are kept in locals
        // because the notifications are raised after the lock is gone.
        sizeChanged = !(_size == size);
        cropChanged = !(_cropSize == cropSize);
        rotationChanged = _rotation != rotation;
        _size = size;
        _cropSize = cropSize;
        _rotation = rotation;
    }
    // By now the three values are stored, so a handler for the size already reads the new crop
    // size and rotation.
    if (sizeChanged)
        RaisePropertyChanged("Size");
    if (cropChanged)
        RaisePropertyChanged("CropSize");
    if (rotationChanged)
        RaisePropertyChanged("Rotation");
}

void DocumentPage::UpdateDetailsFrom(const DocumentPage& other)
{
    if (&other == this)
        return;
    PaperSize size, cropSize;
    PageRotation rotation;
    {
        // The values are copied out and this lock released before SetDetails takes the page's own.
        // Holding both would let two pages that update from one another on two threads deadlock.
        std::lock_guard lock(other._lock);
        size = other._size;
        cropSize = other._cropSize;
        rotation = other._rotation;
    }
    SetDetails(size, cropSize, rotation);
}

void DocumentPage::UpdateDetailsFrom(const ::Kestrova::Shared::Document::IPage& page)
{
    // The engine page is read while the arguments are built, before SetDetails locks, so no engine
    // call runs under the page's lock.
    SetDetails(page.PaperSize(), page.CropPaperSize(), page.Rotation());
}

void DocumentPage::TakePageFrom(const DocumentPage& other)
{
    if (&other == this)
        return;
    const QString ratio = other.MeasureRatioLabel();
    UpdateDetailsFrom(other);
    SetMeasureRatioLabel(ratio);
}

DocumentPageState DocumentPage::State() const
{
    std::lock_guard lock(_lock);
    // One lock covers the whole read, so the values belong together, which separate getter calls
    // cannot promise. The order must match the fields of DocumentPageState.
    return {_pageNumber, _pageLabel, _measureRatioLabel, _size, _cropSize, _rotation};
}

QString DocumentPage::ToString() const
{
    const PaperSize size = Size();
    const auto& d = size.Dimensions();
    // The width of 5 pads on the left and does not cut longer numbers: page 3 at 210 by 297 gives
    // "DocumentPage: P3 [  210,  297]".
    return QStringLiteral("%1: P%2 [%3,%4]")
        .arg(QStringLiteral("DocumentPage"))
        .arg(PageNumber())
        .arg(QString::number(static_cast<double>(d.Width())), 5)
        .arg(QString::number(static_cast<double>(d.Height())), 5);
}

} // namespace Kestrova::DocumentManagement

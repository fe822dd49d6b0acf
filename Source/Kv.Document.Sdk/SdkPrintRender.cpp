// Print rendering: pages drawn by the engine into bitmaps, in bands at a
// capped resolution, painted through QPainter onto a preview image or a
// printer.
#include "Kv.Document.Sdk/SdkPrintRender.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkPrintDocument.h"

#include "Kestrova.PDF.SDK.UWP/PdfPageRenderParams.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/Exception.h"

#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace Kestrova::Sdk {

using Shared::Diagnostics::ArgumentOutOfRangeException;
using Shared::Diagnostics::Exception;
using Shared::Types::Geometry::Rectangle2D;

SdkRenderBase::SdkRenderBase(float dpi) : _dpi(dpi) {}

SdkRenderBase::~SdkRenderBase() = default;

void SdkRenderBase::Dispose()
{
    _disposed = true;
}

// Each step is applied after the ones before it, so their order matters: origin to (0, 0), flip,
// optional turn, scale, shift. Portrait example with Fit: a 612 x 792 crop at the origin on a 816
// x 1056 target gives s = 4/3 and top = 1056, so the page's upper left corner (0, 792) goes to (0,
// -792), (0, -1056) and finally (0, 0).
QTransform SdkRenderBase::PageTransform(const Rectangle2D& crop, double width, double height,
                                        const SdkPrintDocument& document)
{
    // An invalid crop box counts as 0 x 0, which skips the scaling below and with it a division by
    // zero.
    const double right = crop.IsValid() ? static_cast<double>(crop.Width()) : 0.0;
    double top = crop.IsValid() ? static_cast<double>(crop.Height()) : 0.0;
    QTransform m = QTransform::fromTranslate(-crop.MinX(), -crop.MinY());
    m *= QTransform(1, 0, 0, -1, 0, 0);
    const bool autoRotation = document.AutoRotationOption();
    const QPageLayout::Orientation orientation = document.Orientation();
    if (autoRotation && orientation == QPageLayout::Landscape) {
        // -270 degrees, exactly: (x, y) to (-y, x).
        m *= QTransform(0, 1, -1, 0, 0, 0);
        // The target's sides are swapped so that the comparisons below match the page's sides as
        // they were before the turn.
        std::swap(width, height);
    }
    const SdkPrintDocument::Scale scale = document.ScaleOption();
    const bool larger = top > height || right > width;
    if (right > 0 && top > 0 &&
        (scale == SdkPrintDocument::Scale::Fit || (scale == SdkPrintDocument::Scale::Reduce && larger))) {
        // The smaller ratio keeps the proportions and lets both sides fit. With Reduce it is below
        // 1, since one side is known to be too long.
        const double s = std::min(width / right, height / top);
        m *= QTransform::fromScale(s, s);
        // The shift below follows the scaling, so it needs the scaled height.
        top *= s;
    }
    // The flip leaves the page above the target's top edge, at negative y. A turned page already
    // lies at positive x and y, as flip and turn together take (x, y) to (y, x), and needs no
    // shift.
    if (!autoRotation || orientation == QPageLayout::Portrait)
        m *= QTransform::fromTranslate(0, top);
    return m;
}

// Annotations and Annotandcomment give the same flags here; only Document leaves kRenderAnnot out.
std::int32_t SdkRenderBase::RenderFlags(const SdkPrintDocument& document)
{
    std::int32_t flags = document.AnnotOption() == SdkPrintDocument::Annotations::Document ? 0 : kRenderAnnot;
    if (document.BorderOption())
        flags |= kRenderBorder;
    return flags;
}

void SdkRenderBase::DrawPage(const SdkPrintDocument& document, std::int32_t pageNumber, QPainter& painter,
                             QSizeF size, double unitsPerInch, double deviceDpi) const
{
    const PdfDoc* doc = document.SdkDocumentCopy();
    // The negated comparisons also turn away sizes that are not a number.
    if (!doc || pageNumber < 1 || pageNumber > document.PageCount() || !(size.width() > 0) || !(size.height() > 0))
        return;
    const PdfSDK sdk = SdkEngine::Instance();
    // Page numbers are 1-based here, while the engine's index starts at 0.
    auto page = doc->AcquirePage(pageNumber - 1);
    if (!page)
        throw Exception(sdk.GetError());
    const Rectangle2D crop = SdkExtensions::ToPortable(page->GetCropBox());
    const QTransform toTarget = PageTransform(crop, size.width(), size.height(), document);
    const std::int32_t flags = RenderFlags(document);
    const QRectF pageBox = toTarget.mapRect(QRectF(crop.MinX(), crop.MinY(), crop.Width(), crop.Height()));
    // Only what lands on the target is rasterised.
    const QRectF target = pageBox.intersected(QRectF(QPointF(0, 0), size));
    if (target.isEmpty()) {
        page->Dispose();
        return;
    }
    // A 600 dpi printer with points as units gets 300 / 72, about 4.17 pixels per point, and
    // QPainter enlarges the result to the printer's pixels.
    const double rasterPerUnit = std::min(deviceDpi, MaxRasterDpi) / unitsPerInch;
    const int width = std::max(1, static_cast<int>(std::ceil(target.width() * rasterPerUnit)));
    const int height = std::max(1, static_cast<int>(std::ceil(target.height() * rasterPerUnit)));
    // At 4 bytes a pixel, a target of 816 x 1056 units at 2 pixels per unit is 1632 x 2112 pixels:
    // 8388608 / 6528 gives bands of 1285 rows, then a last one of 827. The lower limit of one row
    // keeps the loop below advancing.
    const int bandRows =
        std::clamp(static_cast<int>(BandBytes / (static_cast<std::size_t>(width) * 4)), 1, height);
    // Moves the target's top left corner to pixel (0, 0), so a page that is partly off the target
    // wastes no bitmap on the hidden part.
    const QTransform toRaster = toTarget * QTransform::fromScale(rasterPerUnit, rasterPerUnit) *
                                QTransform::fromTranslate(-target.left() * rasterPerUnit, -target.top() * rasterPerUnit);
    for (int y = 0; y < height; y += bandRows) {
        const int rows = std::min(bandRows, height - y);
        auto image = sdk.CreateImage(width, rows, kImageDIBFormatArgb);
        if (!image)
            throw Exception(sdk.GetError());
        auto band = std::make_shared<PsImage>(std::move(*image));
        // Shifts the page up by the rows already done, so that this band's first row is row 0 of
        // its bitmap.
        const QTransform m = toRaster * QTransform::fromTranslate(0, -y);
        PdfPageRenderParams params;
        params.image = band;
        *params.matrix = PdfMatrix(static_cast<float>(m.m11()), static_cast<float>(m.m12()),
                                   static_cast<float>(m.m21()), static_cast<float>(m.m22()),
                                   static_cast<float>(m.dx()), static_cast<float>(m.dy()));
        // The engine's border frames its bitmap, which is one band here:
        // the border is painted around the page instead.
        params.render_flags = static_cast<PdfRenderFlags>(flags & ~kRenderBorder);
        if (!page->DrawContent(params))
            throw Exception(sdk.GetError());
        // The pixels have to be read before the band is disposed on the next line.
        const QImage pixels = band->ReadRows(width, rows, kImageDIBFormatArgb);
        band->Dispose();
        if (pixels.isNull())
            throw Exception(QStringLiteral("The engine's bitmap could not be read."));
        // The slice is computed back from whole pixels, not from the target's size, so rounding up
        // does not stretch the image and the bands meet exactly. At 2 pixels per unit, the band at
        // row 1285 starts 642.5 units down.
        const QRectF slice(target.left(), target.top() + y / rasterPerUnit, width / rasterPerUnit, rows / rasterPerUnit);
        painter.drawImage(slice, pixels, QRectF(0, 0, width, rows));
    }
    page->Dispose();
    // Drawn after the bands, which would otherwise cover it, and around the whole page box, so a
    // page cut off by the target gets no line along the cut. The cosmetic pen keeps its width
    // whatever the painter's scale.
    if (flags & kRenderBorder) {
        painter.save();
        QPen pen(Qt::black);
        pen.setCosmetic(true);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(pageBox);
        painter.restore();
    }
}

// Preview

SdkPrintPreviewRender::SdkPrintPreviewRender(float dpi) : SdkRenderBase(dpi) {}

// Replaces the earlier list. Ranges 2-3 and 5-5 give 2, 3, 5; overlapping ranges repeat their
// pages, and a range whose last page is below its first adds none.
void SdkPrintPreviewRender::SetPageRange(const QList<SdkPageRange>& ranges)
{
    _pageNumbers.clear();
    for (const auto& [first, last] : ranges)
        for (std::int32_t page = first; page <= last; ++page)
            _pageNumbers.push_back(page);
}

void SdkPrintPreviewRender::Resize(double width, double height)
{
    if (!(width > 0))
        throw ArgumentOutOfRangeException(QStringLiteral("width"), QStringLiteral("The preview has no width."));
    if (!(height > 0))
        throw ArgumentOutOfRangeException(QStringLiteral("height"), QStringLiteral("The preview has no height."));
    const double pixelsWide = std::trunc(Dpi() * width / 96.0);
    const double pixelsHigh = std::trunc(Dpi() * height / 96.0);
    // The limits are checked as doubles before the casts to int, and before any member changes, so
    // a refused size leaves the earlier image in place.
    if (!(pixelsWide >= 1) || !(pixelsHigh >= 1) || pixelsWide * pixelsHigh > static_cast<double>(MaxPixels))
        throw ArgumentOutOfRangeException(QStringLiteral("width"), QStringLiteral("The preview is too small or too large."));
    // The size stays in device-independent units, which is what DrawContent passes to DrawPage;
    // only the image is in pixels. At 144 dpi a width of 816 gives 1224 pixels.
    _size = QSize(static_cast<int>(width), static_cast<int>(height));
    _image = QImage(static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh), QImage::Format_RGB32);
    _image.setDotsPerMeterX(static_cast<int>(std::lround(Dpi() / 0.0254)));
    _image.setDotsPerMeterY(static_cast<int>(std::lround(Dpi() / 0.0254)));
}

const QImage& SdkPrintPreviewRender::DrawContent(const SdkPrintDocument& document, std::uint32_t jobPageNumber)
{
    // The image is null until Resize has succeeded, and again after Dispose.
    if (_image.isNull())
        return _image;
    std::int32_t page = static_cast<std::int32_t>(jobPageNumber);
    // With pages 2, 3, 5, job page 2 is document page 3. A job page beyond the list becomes page
    // 0, which DrawPage ignores, leaving the image white.
    if (!_pageNumbers.isEmpty()) {
        const qsizetype at = static_cast<qsizetype>(jobPageNumber) - 1;
        page = at >= 0 && at < _pageNumbers.size() ? _pageNumbers[at] : 0;
    }
    _image.fill(Qt::white);
    QPainter painter(&_image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // One painter unit becomes 1/96 inch, matching the 96.0 passed to DrawPage.
    painter.scale(Dpi() / 96.0, Dpi() / 96.0);
    DrawPage(document, page, painter, QSizeF(_size), 96.0, Dpi());
    painter.end();
    return _image;
}

void SdkPrintPreviewRender::Dispose()
{
    _image = QImage();
    SdkRenderBase::Dispose();
}

// Print

SdkPrintRender::SdkPrintRender(QPrinter& printer, QSizeF size, std::uint32_t dpi)
    : SdkRenderBase(static_cast<float>(dpi)), _printer(printer), _painter(std::make_unique<QPainter>()), _size(size)
{
    if (!_painter->begin(&_printer))
        throw Exception(QStringLiteral("The printer could not be opened."));
}

// Ends a job that was never disposed, for instance after an exception. The result of end is
// dropped here, as a destructor must not throw; Dispose reports it.
SdkPrintRender::~SdkPrintRender()
{
    if (_painter->isActive())
        _painter->end();
}

void SdkPrintRender::DrawContent(const SdkPrintDocument& document, std::int32_t pageNumber)
{
    if (IsDisposed() || !_painter->isActive())
        return;
    // Beginning the painter has already opened the first page, so a new one is started only
    // between pages.
    if (_pagesDrawn > 0 && !_printer.newPage())
        throw Exception(QStringLiteral("The printer could not start a page."));
    // Counted before drawing, so a page number the copy does not have still takes up a blank page.
    ++_pagesDrawn;
    // Without save and restore the scale would build up from page to page.
    _painter->save();
    _painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Printer pixels to points.
    const double scale = _printer.resolution() / 72.0;
    _painter->scale(scale, scale);
    DrawPage(document, pageNumber, *_painter, _size, 72.0, Dpi());
    _painter->restore();
}

void SdkPrintRender::Dispose()
{
    if (IsDisposed())
        return;
    // Marked as disposed before the painter ends, so a second call after a failure does nothing
    // instead of failing again.
    SdkRenderBase::Dispose();
    if (_painter->isActive() && !_painter->end())
        throw Exception(QStringLiteral("The printer could not finish the job."));
}

} // namespace Kestrova::Sdk

#pragma once

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"

#include "Kv.Shared.Types/Geometry/Rectangle2D.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QTransform>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

class QPainter;
class QPrinter;

namespace Kestrova::Sdk {

class SdkPrintDocument;

// First and last page number of a range, both 1-based and inclusive.
using SdkPageRange = std::pair<std::int32_t, std::int32_t>;

// What preview and print drawing share: the page transform by the print
// options, and a page drawn by the engine into bitmaps painted through
// QPainter. Pages are rasterised at the target's resolution but at no more
// than MaxRasterDpi, in bands of at most BandBytes, so a page never needs
// one bitmap of its own size.
class SdkRenderBase
{
public:
    static constexpr double MaxRasterDpi = 300;
    static constexpr std::size_t BandBytes = std::size_t{8} << 20;

    explicit SdkRenderBase(float dpi);
    virtual ~SdkRenderBase();
    SdkRenderBase(const SdkRenderBase&) = delete;
    SdkRenderBase& operator=(const SdkRenderBase&) = delete;

    float Dpi() const { return _dpi; }
    bool IsDisposed() const { return _disposed; }
    // Releases what the renderer holds, once.
    virtual void Dispose();

    // Page space (y up) to a target of width x height units (y down) by the
    // document's options: flipped; with automatic rotation on a landscape
    // target turned by -270 degrees with width and height swapped; scaled
    // to fit with Fit, or with Reduce when the page is larger; moved down
    // by the page's scaled height unless it was turned. The crop box's
    // lower left corner is the page's origin.
    static QTransform PageTransform(const Shared::Types::Geometry::Rectangle2D& crop, double width, double height,
                                    const SdkPrintDocument& document);
    // kRenderAnnot unless only the document is printed; kRenderBorder with
    // the border option.
    static std::int32_t RenderFlags(const SdkPrintDocument& document);

protected:
    // Draws a page of the print copy onto painter, whose units are the
    // target's; unitsPerInch tells their size (72 for points, 96 for
    // device-independent pixels), deviceDpi the painter's device pixels
    // per inch. A page the copy does not have draws nothing.
    void DrawPage(const SdkPrintDocument& document, std::int32_t pageNumber, QPainter& painter, QSizeF size,
                  double unitsPerInch, double deviceDpi) const;

private:
    float _dpi;
    bool _disposed = false;
};

// Preview pages drawn into an image of the preview's size at the display's
// resolution.
class SdkPrintPreviewRender final : public SdkRenderBase
{
public:
    explicit SdkPrintPreviewRender(float dpi);

    // Every page number of each range, in range order.
    void SetPageRange(const QList<SdkPageRange>& ranges);
    const QList<std::int32_t>& PageNumbers() const { return _pageNumbers; }
    // A new image of (dpi x width / 96) x (dpi x height / 96) pixels
    // (truncated). Sizes of 0 or less, or images above MaxPixels, fail as
    // out of range.
    void Resize(double width, double height);
    QSize Size() const { return _size; }
    // Draws the document page at the job page's place among PageNumbers
    // (the job page itself without ranges) and answers the image.
    const QImage& DrawContent(const SdkPrintDocument& document, std::uint32_t jobPageNumber);
    const QImage& Image() const { return _image; }
    void Dispose() override;

    static constexpr std::int64_t MaxPixels = std::int64_t{16} << 20;

private:
    QList<std::int32_t> _pageNumbers;
    QSize _size;
    QImage _image;
};

// Printed pages painted onto a printer: one printer page per drawn page.
// The printer's painter is begun at construction; Dispose ends it, which
// completes the job.
class SdkPrintRender final : public SdkRenderBase
{
public:
    // size: the page's paintable size in points. Fails when the printer
    // cannot be opened.
    SdkPrintRender(QPrinter& printer, QSizeF size, std::uint32_t dpi);
    ~SdkPrintRender() override;

    void DrawContent(const SdkPrintDocument& document, std::int32_t pageNumber);
    // Ends the job; fails when the printer could not finish it.
    void Dispose() override;
    std::int32_t PagesDrawn() const { return _pagesDrawn; }

private:
    QPrinter& _printer;
    std::unique_ptr<QPainter> _painter;
    QSizeF _size;
    std::int32_t _pagesDrawn = 0;
};

} // namespace Kestrova::Sdk

/*
 * Holds the print options of a document and draws its pages, singly for a preview or in one run to
 * a QPrinter. An accepted option change clears _paginateCalled and calls the preview handler;
 * Paginate then hands the page ranges to the preview renderer and returns the page count, and
 * MakePage draws one page and allows pagination again. MakeDocument stands outside this cycle and
 * uses a renderer of its own. _mutex guards the page ranges and the handler.
 */
#include "Kv.Document.Sdk/SdkPrintDocument.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QPageRanges>
#include <QPrinter>

#include <cmath>

namespace Kestrova::Sdk {

using Shared::Services::Localization::Localizer;

namespace {

QList<SdkPageRange> RangesOf(const QPageRanges& ranges)
{
    QList<SdkPageRange> result;
    for (const QPageRanges::Range& range : ranges.toRangeList())
        result.push_back({range.from, range.to});
    return result;
}

} // namespace

// The page count is read once here; without a document, or with a negative count from the engine,
// it is 0.
SdkPrintDocument::SdkPrintDocument(const PdfDoc* sdkDocument, float dpi)
    : _sdkDocument(sdkDocument)
    , _dpi(dpi)
    , _pageCount(sdkDocument ? std::max(0, sdkDocument->GetNumPages()) : 0)
    , _previewRender(std::make_unique<SdkPrintPreviewRender>(dpi))
{
}

SdkPrintDocument::~SdkPrintDocument() = default;

void SdkPrintDocument::SetPreviewInvalidated(std::function<void()> handler)
{
    std::lock_guard hold(_mutex);
    _previewInvalidated = std::move(handler);
}

void SdkPrintDocument::InvalidatePreview()
{
    // Copied under the lock and called after it, so the handler may call back into methods that
    // take _mutex, such as PageRanges.
    std::function<void()> handler;
    {
        std::lock_guard hold(_mutex);
        handler = _previewInvalidated;
    }
    if (handler)
        handler();
}

QList<SdkPageRange> SdkPrintDocument::PageRanges() const
{
    std::lock_guard hold(_mutex);
    return _pageRanges;
}

// Tells ranges that are partly usable from those that miss the document entirely. With 10 pages,
// 2-5 raises nothing, 8-12 is invalid with a warning, and 12-15 is invalid with an error.
SdkPrintDocument::PageRangeCheck SdkPrintDocument::ValidatePageRanges(const QList<SdkPageRange>& ranges) const
{
    PageRangeCheck check;
    if (ranges.isEmpty())
        return check;
    bool anyStartsWithin = false;
    bool allWithin = true;
    for (const auto& [first, last] : ranges) {
        anyStartsWithin = anyStartsWithin || first <= _pageCount || last <= _pageCount;
        allWithin = allWithin && first >= 1 && last >= first && last <= _pageCount;
    }
    if (anyStartsWithin) {
        if (!allWithin) {
            check.valid = false;
            check.warning = Localizer::Localize(QStringLiteral("PrintPageRangeWarning"));
        }
        return check;
    }
    check.valid = false;
    check.error = Localizer::Localize(QStringLiteral("PrintPageRangeError"));
    return check;
}

// An unknown id or value changes nothing and leaves the preview alone. Only the custom page ranges
// can return a failed check.
SdkPrintDocument::PageRangeCheck SdkPrintDocument::OnOptionChanged(const QString& id, const QVariant& value)
{
    if (id.isEmpty())
        return {};
    bool changed = true;
    const QString text = value.toString();
    if (id == OrientationOptionId) {
        _orientationOption = value.toInt() == QPageLayout::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    } else if (id == AnnotationsOptionId) {
        if (text == QStringLiteral("annotations"))
            _annotOption = Annotations::Annotations;
        else if (text == QStringLiteral("annotandcomment"))
            _annotOption = Annotations::Annotandcomment;
        else if (text == QStringLiteral("document"))
            _annotOption = Annotations::Document;
        else
            changed = false;
    } else if (id == PageBorderOptionId) {
        _borderOption = value.toBool();
    } else if (id == AutoRotationOptionId) {
        _autoRotationOption = value.toBool();
    } else if (id == ScaleOptionId) {
        if (text == QStringLiteral("off"))
            _scaleOption = Scale::Off;
        else if (text == QStringLiteral("reduce"))
            _scaleOption = Scale::Reduce;
        else if (text == QStringLiteral("fit"))
            _scaleOption = Scale::Fit;
        else
            changed = false;
    } else if (id == CustomPageRangesOptionId) {
        const QPageRanges parsed = QPageRanges::fromString(text);
        // Text that is not blank but yields no range is an error. Blank text passes and stores an
        // empty list, which stands for all pages.
        if (!text.trimmed().isEmpty() && parsed.isEmpty()) {
            PageRangeCheck check;
            check.valid = false;
            check.error = Localizer::Localize(QStringLiteral("PrintPageRangeError"));
            return check;
        }
        const QList<SdkPageRange> ranges = RangesOf(parsed);
        PageRangeCheck check = ValidatePageRanges(ranges);
        if (!check.valid)
            return check;
        {
            std::lock_guard hold(_mutex);
            // Stored only after the check has passed, so rejected text leaves the previous ranges
            // in force.
            _pageRanges = ranges;
        }
        _paginateCalled = false;
        InvalidatePreview();
        return check;
    } else {
        changed = false;
    }
    if (changed) {
        _paginateCalled = false;
        InvalidatePreview();
    }
    return {};
}

std::uint32_t SdkPrintDocument::Paginate()
{
    // Until an option change or MakePage clears the flag, further calls return 0, which then does
    // not mean an empty document.
    if (_paginateCalled.exchange(true))
        return 0;
    const QList<SdkPageRange> ranges = PageRanges();
    std::int64_t count = 0;
    // Both ends count: 2-5 and 8-8 give 4 + 1 = 5 pages. A reversed range adds nothing.
    for (const auto& [first, last] : ranges)
        count += last >= first ? static_cast<std::int64_t>(last) - first + 1 : 0;
    _previewRender->SetPageRange(ranges);
    InvalidatePreview();
    return static_cast<std::uint32_t>(ranges.isEmpty() ? _pageCount : count);
}

QImage SdkPrintDocument::MakePage(std::uint32_t desiredJobPage, float width, float height)
{
    // A call that arrives while another page is being drawn gets a null image instead of waiting.
    if (_isRendering.exchange(true))
        return {};
    // Created only after this call has won the flag, so a rejected call cannot clear it. The
    // destructor also runs when an exception leaves the method.
    struct Done
    {
        SdkPrintDocument& self;
        ~Done()
        {
            self._paginateCalled = false;
            self._isRendering = false;
        }
    } done{*this};
    // Written as a negated comparison so that NaN is refused too.
    if (!(width > 0) || !(height > 0))
        throw Shared::Diagnostics::ArgumentOutOfRangeException(!(width > 0) ? QStringLiteral("width") : QStringLiteral("height"),
                                                               QStringLiteral("The preview page has no size."));
    const std::uint32_t jobPage = desiredJobPage == 0xFFFFFFFFu ? 1u : desiredJobPage;
    if (!_previewRender || _previewRender->IsDisposed())
        return {};
    _previewRender->Resize(width, height);
    return _previewRender->DrawContent(*this, jobPage);
}

// Returns the number of pages drawn. A page range chosen on the printer takes precedence over the
// stored ranges.
std::int32_t SdkPrintDocument::MakeDocument(QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    _orientationOption = layout.orientation();
    const QSizeF size = layout.paintRect(QPageLayout::Point).size();
    const int dpi = printer.resolution();
    QList<SdkPageRange> ranges = PageRanges();
    if (printer.printRange() == QPrinter::PageRange && !printer.pageRanges().isEmpty())
        ranges = RangesOf(printer.pageRanges());
    SdkPrintRender render(printer, QSizeF(std::trunc(size.width()), std::trunc(size.height())),
                          static_cast<std::uint32_t>(std::max(1, dpi)));
    if (ranges.isEmpty()) {
        for (std::int32_t page = 1; page <= _pageCount; ++page)
            render.DrawContent(*this, page);
    } else {
        // Ranges are cut to the document: with 10 pages, 8-12 prints 8 to 10. A page that lies in
        // two ranges is drawn twice.
        for (const auto& [first, last] : ranges)
            for (std::int32_t page = std::max(first, 1); page <= std::min(last, _pageCount); ++page)
                render.DrawContent(*this, page);
    }
    const std::int32_t drawn = render.PagesDrawn();
    render.Dispose();
    return drawn;
}

void SdkPrintDocument::Dispose()
{
    // The document is not owned here, so only the pointer is dropped.
    _sdkDocument = nullptr;
    if (_previewRender && !_previewRender->IsDisposed())
        _previewRender->Dispose();
}

} // namespace Kestrova::Sdk

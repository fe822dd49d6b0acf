/*
 * Draws a page background's pattern into an image, either directly through the static Draw or on
 * request from markup. requestImage splits the id at its slashes into mode, page colour and page
 * size, puts defaults in place of missing or unusable parts, and calls Draw while holding the
 * mutex, since its requests share one pattern cache. Draw itself takes no lock, so a caller
 * passing its own cache must keep it from being used by two threads at once.
 */
#include "Kv.App/Components/PageOverlayImageProvider.h"

#include "Kv.DataModel/Services/PagePatterns/PageRuledLinePatternCache.h"

#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/PaperSize.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>

namespace Kestrova::Components {

using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;

namespace {

QColor ToColor(const Shared::Types::Color::ColorComponents& c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

} // namespace

PageOverlayImageProvider::PageOverlayImageProvider()
    : QQuickImageProvider(QQuickImageProvider::Image), _cache(std::make_unique<Services::PageRuledLinePatternCache>())
{
}

PageOverlayImageProvider::~PageOverlayImageProvider() = default;

QImage PageOverlayImageProvider::Draw(Services::PageRuledLinePatternCache& cache, int overlayMode, QSize size)
{
    return Draw(cache, overlayMode, size, Qt::white, QSizeF(PaperSize::USLetterWidth, PaperSize::USLetterHeight));
}

QImage PageOverlayImageProvider::Draw(Services::PageRuledLinePatternCache& cache, int overlayMode, QSize size,
                                      QColor paperColour, QSizeF pagePoints)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(paperColour);
    // The check on the page size also keeps the divisions for the scale below from dividing by 0.
    if (overlayMode <= static_cast<int>(PageOverlayMode::None) ||
        overlayMode > static_cast<int>(PageOverlayMode::BlankStaveSheet) || pagePoints.width() < 1 ||
        pagePoints.height() < 1)
        return image;
    const PaperSize paper(Shared::Types::Numerics::UDouble(pagePoints.width()),
                          Shared::Types::Numerics::UDouble(pagePoints.height()));
    const auto pattern = cache.GetPattern(paper, static_cast<PageOverlayMode>(overlayMode));
    if (!pattern)
        return image;
    const double pageHeight = pagePoints.height();
    // The smaller ratio keeps the whole page inside the picture. A page of 612 by 792 points in 68
    // by 88 pixels scales by 1/9 both ways; in 68 by 68 the height decides, and a strip at the
    // right keeps the bare paper colour.
    const double scale = std::min(size.width() / pagePoints.width(), size.height() / pageHeight);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& element : *pattern) {
        const auto* path = dynamic_cast<const Shared::Document::Geometry::Elements::Path2D*>(element.get());
        if (!path || !path->Data())
            continue;
        // The transforms below apply from left to right: the element's own, then the scale with y
        // turned over, then the shift down by the page's height. At 1/9, the top edge at y 792
        // goes to -88 and then to 0.
        const auto m = path->Transform();
        // The pattern is in page space, y up from the bottom edge, as the
        // page gets it; the picture's y runs down from the top.
        const QTransform transform = QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()) *
                                     QTransform::fromScale(scale, -scale) *
                                     QTransform::fromTranslate(0, pageHeight * scale);
        const QPainterPath drawn =
            transform.map(Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data()));
        if (!path->Fill().IsTransparent())
            painter.fillPath(drawn, ToColor(path->Fill()));
        if (!path->Stroke().IsTransparent()) {
            QPen pen(ToColor(path->Stroke()));
            // At 1/9 a line one point thick would be only 0.11 pixels wide and nearly vanish, so
            // half a pixel is the least.
            pen.setWidthF(std::max(0.5, path->StrokeThickness().Value() * scale));
            painter.strokePath(drawn, pen);
        }
    }
    return image;
}

QImage PageOverlayImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    bool ok = false;
    const int mode = id.section(QLatin1Char('/'), 0, 0).toInt(&ok);
    QSize target = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize
                                                                      : QSize(ThumbnailWidth, ThumbnailHeight);
    // Each side is capped by itself, so 2048 by 1024 becomes 1024 by 1024; Draw still keeps the
    // page's proportions.
    target = target.boundedTo(QSize(MaximumSide, MaximumSide));
    if (size)
        *size = target;
    // The page colour and size, when given; bad parts keep the defaults.
    QColor paper = Qt::white;
    bool colourOk = false;
    // Hexadecimal with alpha in the top byte: FFFF0000 is opaque red. An id without this part
    // gives empty text, which fails to parse and leaves the paper white.
    const uint argb = id.section(QLatin1Char('/'), 1, 1).toUInt(&colourOk, 16);
    if (colourOk)
        paper = QColor::fromRgba(argb);
    QSizeF points(PaperSize::USLetterWidth, PaperSize::USLetterHeight);
    const QStringList extents = id.section(QLatin1Char('/'), 2, 2).split(QLatin1Char('x'));
    if (extents.size() == 2) {
        bool wOk = false;
        bool hOk = false;
        const double w = extents.at(0).toDouble(&wOk);
        const double h = extents.at(1).toDouble(&hOk);
        // NaN parses as a number but fails these comparisons, so the default size stays.
        if (wOk && hOk && w >= 1 && h >= 1 && w <= 20000 && h <= 20000)
            points = QSizeF(w, h);
    }
    std::lock_guard lock(_mutex);
    return Draw(*_cache, ok ? mode : -1, target, paper, points);
}

} // namespace Kestrova::Components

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
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    if (overlayMode <= static_cast<int>(PageOverlayMode::None) ||
        overlayMode > static_cast<int>(PageOverlayMode::BlankStaveSheet))
        return image;
    const PaperSize paper = PaperSize::USLetter();
    const auto pattern = cache.GetPattern(paper, static_cast<PageOverlayMode>(overlayMode));
    if (!pattern)
        return image;
    const double scale = std::min(size.width() / static_cast<double>(PaperSize::USLetterWidth),
                                  size.height() / static_cast<double>(PaperSize::USLetterHeight));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const auto& element : *pattern) {
        const auto* path = dynamic_cast<const Shared::Document::Geometry::Elements::Path2D*>(element.get());
        if (!path || !path->Data())
            continue;
        const auto m = path->Transform();
        // The pattern is in page space, y up from the bottom edge, as the
        // page gets it; the picture's y runs down from the top.
        const QTransform transform = QTransform(m.M11(), m.M12(), m.M21(), m.M22(), m.M31(), m.M32()) *
                                     QTransform::fromScale(scale, -scale) *
                                     QTransform::fromTranslate(0, PaperSize::USLetterHeight * scale);
        const QPainterPath drawn =
            transform.map(Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*path->Data()));
        if (!path->Fill().IsTransparent())
            painter.fillPath(drawn, ToColor(path->Fill()));
        if (!path->Stroke().IsTransparent()) {
            QPen pen(ToColor(path->Stroke()));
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
    target = target.boundedTo(QSize(MaximumSide, MaximumSide));
    if (size)
        *size = target;
    std::lock_guard lock(_mutex);
    return Draw(*_cache, ok ? mode : -1, target);
}

} // namespace Kestrova::Components

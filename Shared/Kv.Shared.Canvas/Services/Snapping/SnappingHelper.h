#pragma once

#include "Kv.Shared.Canvas/Services/Snapping/SnapLine.h"

#include <QList>
#include <QString>

#include <memory>
#include <vector>

class QQmlEngine;
class QQuickItem;

namespace Kestrova::Shared::Document::Annotations {
class IDocumentAnnotation;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class IDocumentViewerPage;
}

namespace Kestrova::Shared::Canvas::Services::Snapping {

// Draws alignment guides over a page: pink lines one display pixel wide,
// dashed 3-4 with round caps except for centre lines, which are solid.
class SnappingHelper
{
public:
    // The name of the overlay child that carries the guides.
    static QString AlignmentGrid() { return QStringLiteral("AlignmentGrid"); }

    // The annotations of the page that meet the part of it in view.
    static QList<std::shared_ptr<Document::Annotations::IDocumentAnnotation>>
    GetVisibleAnnotations(const KestrovaCanvas::IDocumentViewerPage& page);
    // One guide in page coordinates as a Qt Quick Shapes item, owned by the
    // caller; null when the shape cannot be made (logged).
    static QQuickItem* CreateLine(QQmlEngine& engine, const SnapLine& line, double pageScale);
    // Replaces the guides on overlay with lines; no lines removes them.
    static void AddAlignmentLines(QQmlEngine& engine, QQuickItem& overlay, const std::vector<SnapLine>& lines,
                                  double pageScale);
};

} // namespace Kestrova::Shared::Canvas::Services::Snapping

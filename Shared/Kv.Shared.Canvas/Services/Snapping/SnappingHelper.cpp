/*
 * Turns alignment guides into Qt Quick items over a page, and looks up the annotations in view.
 * AddAlignmentLines drops the previous container item, fills a new one with a shape from
 * CreateLine for each guide, and attaches it to the overlay. The container is found again only by
 * its object name, so the name must be set on each new one. The QML behind the shapes is held by
 * the engine and shared between calls.
 */
#include "Kv.Shared.Canvas/Services/Snapping/SnappingHelper.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/IDocumentViewerPage.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/AnnotationQuery.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Color/ColorPalette.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>

namespace Kestrova::Shared::Canvas::Services::Snapping {

using Diagnostics::Logging::Logger;

namespace {

constexpr char LineQml[] = R"(
import QtQuick
import QtQuick.Shapes
Shape {
    property alias strokeColor: path.strokeColor
    property alias strokeWidth: path.strokeWidth
    property alias strokeStyle: path.strokeStyle
    property alias startX: path.startX
    property alias startY: path.startY
    property alias endX: end.x
    property alias endY: end.y
    ShapePath {
        id: path
        objectName: "path"
        fillColor: "transparent"
        capStyle: ShapePath.RoundCap
        strokeStyle: ShapePath.DashLine
        dashPattern: [3, 4]
        PathLine { id: end }
    }
}
)";

// Compiled once per engine and kept with it.
QQmlComponent* LineComponent(QQmlEngine& engine)
{
    // The object name is the cache key: a later call finds the component among the engine's direct
    // children. As a child of the engine it is also deleted with it.
    const QString name = QStringLiteral("SnapLineComponent");
    if (auto* existing = engine.findChild<QQmlComponent*>(name, Qt::FindDirectChildrenOnly))
        return existing;
    auto* component = new QQmlComponent(&engine, &engine);
    component->setObjectName(name);
    component->setData(LineQml, QUrl(QStringLiteral("qrc:/Kestrova/SnapLine.qml")));
    return component;
}

} // namespace

QQuickItem* SnappingHelper::CreateLine(QQmlEngine& engine, const SnapLine& line, double pageScale)
{
    QQmlComponent* component = LineComponent(engine);
    auto* shape = qobject_cast<QQuickItem*>(component->create());
    if (!shape) {
        Logger::AsWarning(QStringLiteral("Unable to create an alignment line."))
            .WithProperty(QStringLiteral("Errors"), component->errorString())
            .Write();
        return nullptr;
    }
    // A page scale that is zero, negative, infinite or not a number counts as 1, which keeps the
    // division for the stroke width finite. At scale 2 the stroke is 0.5 page units wide, which
    // covers one pixel once the page is enlarged.
    const double scale = pageScale > 0 && std::isfinite(pageScale) ? pageScale : 1.0;
    const auto pink = Types::Color::ColorPalette::Pink;
    shape->setProperty("strokeColor", QColor::fromRgba(pink.Value()));
    shape->setProperty("strokeWidth", 1.0 / scale);
    // ShapePath.SolidLine is 0, DashLine 1.
    shape->setProperty("strokeStyle", line.LineType == SnapPointType::Center ? 0 : 1);
    shape->setProperty("startX", line.X1);
    shape->setProperty("startY", line.Y1);
    shape->setProperty("endX", line.X2);
    shape->setProperty("endY", line.Y2);
    return shape;
}

void SnappingHelper::AddAlignmentLines(QQmlEngine& engine, QQuickItem& overlay, const std::vector<SnapLine>& lines,
                                       double pageScale)
{
    // childItems() returns its list by value, so detaching a child does not disturb the loop.
    // Detaching removes the old guides from the scene at once, while deleteLater waits for the
    // event loop.
    for (QQuickItem* child : overlay.childItems()) {
        if (child->objectName() == AlignmentGrid()) {
            child->setParentItem(nullptr);
            child->deleteLater();
        }
    }
    if (lines.empty())
        return;
    auto* grid = new QQuickItem();
    grid->setObjectName(AlignmentGrid());
    for (const SnapLine& line : lines) {
        if (QQuickItem* shape = CreateLine(engine, line, pageScale)) {
            // The QObject parent decides who deletes the shape, the parent item decides where it
            // is drawn; both are needed.
            shape->setParent(grid);
            shape->setParentItem(grid);
        }
    }
    grid->setParent(&overlay);
    grid->setParentItem(&overlay);
}

QList<std::shared_ptr<Document::Annotations::IDocumentAnnotation>>
SnappingHelper::GetVisibleAnnotations(const KestrovaCanvas::IDocumentViewerPage& page)
{
    const auto document = page.Page();
    if (!document)
        return {};
    Document::AnnotationQuery query;
    query.DoIntersectRectangleTest(page.VisiblePage());
    return document->SearchAnnotations(query);
}

} // namespace Kestrova::Shared::Canvas::Services::Snapping

/*
 * Shows alignment lines by handing them as a list of plain values to a QML face created in the
 * constructor. If the face cannot be made, the error is logged and the view stays an empty item
 * whose ShowAlignmentLines and Clear do nothing.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;

ShapeGuidesView::ShapeGuidesView(QQuickItem* parent) : QQuickItem(parent)
{
    QQmlComponent component(
        Shared::Services::Controls::TemplateEngine::For(this),
        QUrl(QStringLiteral("qrc:/Kestrova/App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.qml")));
    QObject* created = component.isReady() ? component.create() : nullptr;
    _face = qobject_cast<QQuickItem*>(created);
    if (!_face) {
        delete created;
        Logger::AsError(QStringLiteral("The shape guides could not be made"))
            .WithProperty(QStringLiteral("Errors"), component.errorString())
            .Write();
        return;
    }
    _face->setParent(this);
    _face->setParentItem(this);
    // Needed for a parent passed to the constructor: the base class sets it before this class's
    // itemChange override can be reached.
    FollowParent();
}

ShapeGuidesView::~ShapeGuidesView() = default;

void ShapeGuidesView::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickItem::itemChange(change, value);
    if (change == ItemParentHasChanged)
        FollowParent();
}

void ShapeGuidesView::FollowParent()
{
    // Without a parent the view keeps its own size, which the face still receives.
    if (auto* parent = parentItem())
        setSize(parent->size());
    if (_face)
        _face->setSize(size());
}

void ShapeGuidesView::ShowAlignmentLines(const std::vector<Shared::Canvas::Services::Snapping::SnapLine>& lines,
                                         double pageScale)
{
    if (!_face)
        return;
    QVariantList list;
    for (const auto& line : lines) {
        // One NaN or infinite coordinate drops that line only; the rest are still shown.
        if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) || !std::isfinite(line.Y2))
            continue;
        list.append(QVariantMap{{QStringLiteral("x1"), line.X1},
                                {QStringLiteral("y1"), line.Y1},
                                {QStringLiteral("x2"), line.X2},
                                {QStringLiteral("y2"), line.Y2}});
    }
    // A zero, negative or NaN scale falls back to 1.
    _face->setProperty("pageScale", pageScale > 0 ? pageScale : 1.0);
    _face->setProperty("lines", list);
}

void ShapeGuidesView::Clear()
{
    if (!_face)
        return;
    // Only the lines are emptied; the face keeps the last page scale.
    _face->setProperty("lines", QVariantList());
}

} // namespace Kestrova::Controls

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/ShapeGuidesView.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/DocumentExtensions.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <QQmlComponent>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>

namespace Kestrova::Controls {

using Shared::Diagnostics::Logging::Logger;
using Shared::Document::DocumentExtensions;
using Shared::Document::Data::MeasureType;
using Shared::Types::Numerics::Length;

namespace {

QString Measured(const Shared::Document::Data::DataMeasure& measure, double points)
{
    // One more digit while the shape is still drawn.
    return DocumentExtensions::Convert(measure, Length::FromPostScriptPoints(points), MeasureType::Distance, 1);
}

} // namespace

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
        if (!std::isfinite(line.X1) || !std::isfinite(line.Y1) || !std::isfinite(line.X2) || !std::isfinite(line.Y2))
            continue;
        list.append(QVariantMap{{QStringLiteral("x1"), line.X1},
                                {QStringLiteral("y1"), line.Y1},
                                {QStringLiteral("x2"), line.X2},
                                {QStringLiteral("y2"), line.Y2}});
    }
    _face->setProperty("pageScale", pageScale > 0 ? pageScale : 1.0);
    _face->setProperty("lines", list);
}

std::vector<GuideLabel> ShapeGuidesView::LabelsFor(const Shared::Types::Geometry::Line2D& line, bool isLength,
                                                   double pageScale, const Shared::Document::Data::DataMeasure& measure)
{
    const auto a = line.Point1();
    const auto b = line.Point2();
    const double offset = LabelOffset / (pageScale > 0 ? pageScale : 1.0);
    if (isLength) {
        const double length = std::hypot(b.X() - a.X(), b.Y() - a.Y());
        // Off the middle, to the line's left as it runs.
        double nx = 0, ny = -1;
        if (length > 0) {
            nx = (a.Y() - b.Y()) / length;
            ny = (b.X() - a.X()) / length;
        }
        return {GuideLabel{(a.X() + b.X()) / 2 + nx * offset, (a.Y() + b.Y()) / 2 + ny * offset,
                           Measured(measure, length)}};
    }
    const double left = std::min(a.X(), b.X()), right = std::max(a.X(), b.X());
    const double top = std::min(a.Y(), b.Y()), bottom = std::max(a.Y(), b.Y());
    // The width off the box's smaller-y side, the height off its larger-x side.
    return {GuideLabel{(left + right) / 2, top - offset, Measured(measure, right - left)},
            GuideLabel{right + offset * 2, (top + bottom) / 2, Measured(measure, bottom - top)}};
}

void ShapeGuidesView::ShowMeasurementLabels(const Shared::Types::Geometry::Line2D& line, bool isLength,
                                            double pageScale, double pageRotation,
                                            const std::optional<Shared::Document::Data::DataMeasure>& measure)
{
    if (!_face)
        return;
    QVariantList list;
    if (measure) {
        try {
            for (const auto& label : LabelsFor(line, isLength, pageScale, *measure))
                list.append(QVariantMap{
                    {QStringLiteral("x"), label.X}, {QStringLiteral("y"), label.Y}, {QStringLiteral("text"), label.Text}});
        } catch (...) {
            // A measure the labels cannot read shows none.
            Logger::Write(std::current_exception(), true, QStringLiteral("ShowMeasurementLabels"));
            list.clear();
        }
    }
    _face->setProperty("pageScale", pageScale > 0 ? pageScale : 1.0);
    _face->setProperty("labelRotation", -pageRotation);
    _face->setProperty("labels", list);
}

void ShapeGuidesView::Clear()
{
    if (!_face)
        return;
    _face->setProperty("lines", QVariantList());
    _face->setProperty("labels", QVariantList());
}

} // namespace Kestrova::Controls

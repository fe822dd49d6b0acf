/*
 * Builds a vertex handle from QML source held in a string and steers it from C++ through
 * properties and the item's animate function. Create compiles the source, applies the style,
 * centres the item on the vertex and gives it to the parent. The handle keeps only a QPointer, so
 * once the item is gone the getters return 0 and the other calls do nothing. AnimateScale and
 * Remove share the item's single animation, so a later call takes over from one still running.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/QuickVertexHandle.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QColor>
#include <QMetaObject>
#include <QQmlComponent>
#include <QQmlEngine>

namespace Kestrova::Controls {

namespace {

// The visible rule works on the scaled size of the smaller circle: with diameters 12 and 6 the
// handle appears once the scale reaches about 0.67, since 6 × 0.67 is 4. An inner diameter of 0
// leaves the outer one to decide. animate stops the running animation before changing its values
// and puts the item at the starting scale itself, so no frame shows an older scale.
const char* const HandleQml = R"(
import QtQuick
Item {
    id: root
    property real outerDiameter: 0
    property real innerDiameter: 0
    property real ringThickness: 0
    property color ringColor: "black"
    property color coreColor: "white"
    signal removed()
    width: outerDiameter
    height: outerDiameter
    scale: 0
    readonly property real smallest: innerDiameter > 0 ? Math.min(outerDiameter, innerDiameter) : outerDiameter
    // The software scene graph crashes drawing the corners of a rounded
    // rectangle a few pixels across: the handle shows once it is larger.
    visible: scale * smallest >= 4
    enabled: false
    transformOrigin: Item.Center
    Rectangle {
        anchors.centerIn: parent
        width: root.outerDiameter
        height: root.outerDiameter
        radius: width / 2
        color: "transparent"
        border.color: root.ringColor
        border.width: root.ringThickness
    }
    Rectangle {
        anchors.centerIn: parent
        width: root.innerDiameter
        height: root.innerDiameter
        radius: width / 2
        color: root.coreColor
        border.color: root.coreColor
        border.width: root.ringThickness
    }
    NumberAnimation {
        id: scaling
        target: root
        property: "scale"
        property bool removing: false
        onFinished: if (removing) root.destroy()
    }
    function animate(from, to, duration, easingType, overshoot, removing) {
        scaling.stop()
        scaling.from = from
        scaling.to = to
        scaling.duration = duration
        scaling.easing.type = easingType
        if (overshoot > 0)
            scaling.easing.overshoot = overshoot
        scaling.removing = removing
        root.scale = scaling.from
        scaling.start()
    }
}
)";

QQmlEngine& EngineFor(QQuickItem& parent)
{
    // Overlays made in C++ have no engine of their own.
    return *Shared::Services::Controls::TemplateEngine::For(&parent);
}

int EasingType(HandleEasing easing)
{
    // QEasingCurve's numbers, which QML's Easing enumeration shares.
    switch (easing) {
    case HandleEasing::OutBack:
        return 35;
    case HandleEasing::InCubic:
        return 5;
    case HandleEasing::Linear:
        return 0;
    }
    // Reached only by a value outside the enumeration, which then moves linearly.
    return 0;
}

QColor ToQColor(Shared::Types::Color::ColorComponents c)
{
    return QColor(c.Red(), c.Green(), c.Blue(), c.Alpha());
}

} // namespace

std::shared_ptr<QuickVertexHandle> QuickVertexHandle::Create(QQuickItem& parent, Shared::Types::Geometry::Point2D center,
                                                             const VertexHandleStyle& style)
{
    QQmlEngine& engine = EngineFor(parent);
    QQmlComponent component(&engine);
    // Source given as data is compiled at once, so create can follow without waiting for the
    // component to load.
    component.setData(HandleQml, QUrl());
    QObject* object = component.create();
    auto* item = qobject_cast<QQuickItem*>(object);
    // Covers both a failed creation, where object is null and the delete does nothing, and a root
    // that is not a QQuickItem, which would otherwise leak.
    if (!item) {
        delete object;
        return nullptr;
    }
    item->setProperty("outerDiameter", style.OuterDiameter);
    item->setProperty("innerDiameter", style.InnerDiameter);
    item->setProperty("ringThickness", style.StrokeThickness);
    item->setProperty("ringColor", ToQColor(style.RingColor));
    item->setProperty("coreColor", ToQColor(style.CoreColor));
    item->setOpacity(style.Opacity);
    // The item's position is its top left corner: a centre of (100, 50) with an outer diameter of
    // 12 gives (94, 44). Scaling about the centre then keeps the handle on its vertex at every
    // scale.
    item->setPosition(QPointF(center.X() - style.OuterDiameter / 2, center.Y() - style.OuterDiameter / 2));
    // Both parents are needed: the QObject parent deletes the item along with itself, the parent
    // item places it in the scene.
    item->setParent(&parent);
    item->setParentItem(&parent);
    // The constructor is private, so make_shared could not call it.
    return std::shared_ptr<QuickVertexHandle>(new QuickVertexHandle(item));
}

QuickVertexHandle::~QuickVertexHandle() = default;

double QuickVertexHandle::Opacity() const
{
    return _item ? _item->opacity() : 0.0;
}

void QuickVertexHandle::SetOpacity(double value)
{
    if (_item)
        _item->setOpacity(value);
}

double QuickVertexHandle::CurrentScale() const
{
    return _item ? _item->scale() : 0.0;
}

// The untyped parameters of a QML function are QVariants to the meta-object system, so each
// argument must be passed as one for the call to be found. An overshoot of 0.1 becomes 1.70158; at
// 0 the QML side leaves the easing's overshoot as it is.
void QuickVertexHandle::AnimateScale(double from, double to, int milliseconds, HandleEasing easing, double overshoot)
{
    if (!_item)
        return;
    // Qt's overshoot of 1.70158 overshoots by a tenth.
    QMetaObject::invokeMethod(_item, "animate", Q_ARG(QVariant, from), Q_ARG(QVariant, to),
                              Q_ARG(QVariant, milliseconds), Q_ARG(QVariant, EasingType(easing)),
                              Q_ARG(QVariant, overshoot * 17.0158), Q_ARG(QVariant, false));
}

// Starts from the current scale, so a handle removed halfway through growing, say at 0.6, shrinks
// from there without a jump.
void QuickVertexHandle::Remove(int milliseconds)
{
    if (!_item)
        return;
    QMetaObject::invokeMethod(_item, "animate", Q_ARG(QVariant, _item->scale()), Q_ARG(QVariant, 0.0),
                              Q_ARG(QVariant, milliseconds), Q_ARG(QVariant, EasingType(HandleEasing::InCubic)),
                              Q_ARG(QVariant, 0.0), Q_ARG(QVariant, true));
}

} // namespace Kestrova::Controls

/*
 * Gives an item transforms of its own and an inset clip, held by one helper object that is a named
 * child of the item. The inset setters only store margins until EnsureClip has put the item under
 * a clipping parent. From then on UpdateClip moves parent and item in opposite directions, so the
 * content stays still while its visible part shrinks.
 */
#include "Kv.Shared.Canvas/Extensions/CompositionVisual.h"

#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"

#include <QQmlComponent>
#include <QQmlListReference>
#include <QVector3D>

namespace Kestrova::Shared::Canvas::Extensions {

namespace {

constexpr auto VisualName = "KvCompositionVisual";

// Qt Quick's transform classes are private; QML makes them.
QObject* MakeTransform(QQuickItem* item, const char* type)
{
    // A component that isn't ready or fails to create gives null, and the users of the transforms
    // check for it.
    QQmlComponent component(Shared::Services::Controls::TemplateEngine::For(item));
    component.setData(QByteArray("import QtQuick\n") + type + " {}", QUrl(QStringLiteral("qrc:/KvCompositionVisual.qml")));
    QObject* transform = component.isReady() ? component.create() : nullptr;
    if (!transform)
        return nullptr;
    QQmlListReference transforms(item, "transform");
    transforms.append(transform);
    return transform;
}

} // namespace

CompositionVisual::CompositionVisual(QQuickItem* item) : QObject(item), _item(item)
{
    setObjectName(QString::fromLatin1(VisualName));
    _translate = MakeTransform(item, "Translate");
    _scale = MakeTransform(item, "Scale");
    _rotation = MakeTransform(item, "Rotation");
    // The visual owns the transforms, so they are destroyed along with it.
    for (QObject* transform : {_translate, _scale, _rotation})
        if (transform)
            transform->setParent(this);
}

CompositionVisual* CompositionVisual::For(QQuickItem* item)
{
    if (!item)
        return nullptr;
    // Looks at direct children only, so the visual of a nested item is not taken for this one's.
    if (auto* existing = item->findChild<CompositionVisual*>(QString::fromLatin1(VisualName), Qt::FindDirectChildrenOnly))
        return existing;
    return new CompositionVisual(item);
}

void CompositionVisual::SetCenterPoint(QPointF value)
{
    _center = value;
    const QVector3D origin(static_cast<float>(value.x()), static_cast<float>(value.y()), 0.0f);
    if (_scale)
        _scale->setProperty("origin", origin);
    if (_rotation)
        _rotation->setProperty("origin", origin);
}

void CompositionVisual::SetTopInset(double value)
{
    _insets.setTop(value);
    UpdateClip();
}

void CompositionVisual::SetBottomInset(double value)
{
    _insets.setBottom(value);
    UpdateClip();
}

void CompositionVisual::SetLeftInset(double value)
{
    _insets.setLeft(value);
    UpdateClip();
}

void CompositionVisual::SetRightInset(double value)
{
    _insets.setRight(value);
    UpdateClip();
}

void CompositionVisual::EnsureClip()
{
    // A second call must not get further: the item's position is by then relative to the clipper,
    // and storing it would spoil _place.
    if (_clipper || !_item)
        return;
    QQuickItem* parent = _item->parentItem();
    _place = _item->position();
    _clipper = new QQuickItem(parent);
    _clipper->setParentItem(parent);
    _clipper->setClip(true);
    _clipper->setZ(_item->z());
    // Must come before the reparenting below, since stackBefore works only between siblings. With
    // the copied z, the clipper takes over the item's place in the drawing order.
    if (parent)
        _clipper->stackBefore(_item);
    _item->setParentItem(_clipper);
    UpdateClip();
}

void CompositionVisual::UpdateClip()
{
    if (!_clipper || !_item)
        return;
    // The clipping parent covers the item less its insets; the item keeps
    // its place on screen.
    _clipper->setPosition(_place + QPointF(_insets.left(), _insets.top()));
    // Insets larger than the item give a size of 0, not a negative one. For an item at (10, 20)
    // sized 100 x 50 with left inset 30 and top inset 5, the clipper is at (40, 25) sized 70 x 45
    // and the item at (-30, -5) inside it, again (10, 20) outside.
    _clipper->setSize({std::max(0.0, _item->width() - _insets.left() - _insets.right()),
                       std::max(0.0, _item->height() - _insets.top() - _insets.bottom())});
    _item->setPosition({-_insets.left(), -_insets.top()});
}

} // namespace Kestrova::Shared::Canvas::Extensions

/*
 * Wraps a tool's preview content in one item that carries the flip and turn, so moving between
 * overlays changes only the item's visual parent and position.
 */
#include "Kv.App/Controls/DocumentViewer/Tools/Helpers/PreviewHost.h"

#include <numbers>

namespace Kestrova::Controls {

QuickMatrixTransform::QuickMatrixTransform(QObject* parent) : QQuickTransform(parent) {}

void QuickMatrixTransform::SetMatrix(const QMatrix4x4& matrix)
{
    _matrix = matrix;
    update();
}

void QuickMatrixTransform::applyTo(QMatrix4x4* matrix) const
{
    *matrix *= _matrix;
}

PreviewHost::PreviewHost() : _item(std::make_unique<QQuickItem>())
{
    // The item is the QObject parent and deletes the transform with itself.
    _transform = new QuickMatrixTransform(_item.get());
    _transform->appendToItem(_item.get());
    SetRotation(0);
}

PreviewHost::~PreviewHost()
{
    Detach();
}

void PreviewHost::SetContent(std::unique_ptr<QQuickItem> content)
{
    if (_content) {
        _content->setParentItem(nullptr);
        delete _content.data();
    }
    _content = content.release();
    if (_content) {
        // setParent gives the host's item ownership and setParentItem makes the content part of
        // the scene; both are needed.
        _content->setParent(_item.get());
        _content->setParentItem(_item.get());
    }
}

void PreviewHost::SetRotation(double rotationDegrees)
{
    // Flip first, then turn: column vectors read right to left.
    QMatrix4x4 matrix;
    // At 90 degrees the point (0, 1) flips to (0, -1) and then turns to (1, 0).
    matrix.rotate(static_cast<float>(rotationDegrees), 0, 0, 1);
    matrix.scale(1, -1);
    _transform->SetMatrix(matrix);
}

void PreviewHost::AttachTo(QQuickItem* overlay)
{
    _item->setParentItem(overlay);
}

void PreviewHost::Detach()
{
    _item->setParentItem(nullptr);
}

void PreviewHost::MoveTo(double x, double y)
{
    _item->setPosition(QPointF(x, y));
}

} // namespace Kestrova::Controls

/*
 * Draws one still image through a scene graph node. SetPicture and Clear store the image and raise
 * _changed, and updatePaintNode makes a new texture only when that flag is up, so a plain repaint
 * reuses the last one.
 */
#include "Kv.App/Views/Workspace/Chrome/FrozenMenuPicture.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>

namespace Kestrova::Views::Workspace::Chrome {

FrozenMenuPicture::FrozenMenuPicture(QQuickItem* parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
    setObjectName(QStringLiteral("outgoingViewImage"));
}

void FrozenMenuPicture::SetPicture(QImage picture, double scale)
{
    _picture = std::move(picture);
    // A scale of zero or less counts as 1. A picture 300 pixels wide at scale 1.5 gives an item
    // 200 wide.
    const double ratio = scale > 0 ? scale : 1.0;
    setSize(QSizeF(_picture.width() / ratio, _picture.height() / ratio));
    _changed = true;
    update();
}

void FrozenMenuPicture::Clear()
{
    if (_picture.isNull())
        return;
    _picture = QImage();
    _changed = true;
    update();
}

QSGNode* FrozenMenuPicture::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData*)
{
    auto* node = static_cast<QSGImageNode*>(oldNode);
    if (_picture.isNull() || !window() || width() <= 0 || height() <= 0) {
        delete node;
        _changed = false;
        return nullptr;
    }
    if (!node) {
        node = window()->createImageNode();
        // Makes the node delete its texture when replaced or destroyed.
        node->setOwnsTexture(true);
        _changed = true;
    }
    if (_changed) {
        node->setTexture(window()->createTextureFromImage(_picture));
        _changed = false;
    }
    node->setRect(QRectF(0, 0, width(), height()));
    return node;
}

} // namespace Kestrova::Views::Workspace::Chrome

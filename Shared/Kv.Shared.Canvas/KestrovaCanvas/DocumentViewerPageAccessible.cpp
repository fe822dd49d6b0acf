/*
 * Keeps an item lying exactly over a page's rectangle on the screen. Cover chooses the page item
 * and its host, and Place maps the one into the other's coordinates. FollowFrames ties Place to
 * the window this item is in, so the mapping is redone after each frame's animations.
 */
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerPageAccessible.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace Kestrova::Shared::Canvas::KestrovaCanvas {

DocumentViewerPageAccessible::DocumentViewerPageAccessible(std::uint32_t pageNumber)
{
    setObjectName(QStringLiteral("DocumentViewerPage%1_Accessible").arg(pageNumber));
    setVisible(false);
    using ::Kestrova::Shared::Services::Controls::AccessibleItem;
    AccessibleItem::SetRole(*this, QAccessible::Graphic);
    AccessibleItem::SetDefaultName(*this, QCoreApplication::translate("DocumentViewerPage", "Page %1").arg(pageNumber));
    connect(this, &QQuickItem::windowChanged, this, [this] { FollowFrames(); });
}

void DocumentViewerPageAccessible::FollowFrames()
{
    // The old window's connection goes first, so a move between windows never leaves two; without
    // a window nothing is connected.
    disconnect(_frames);
    if (QQuickWindow* shown = window())
        _frames = connect(shown, &QQuickWindow::afterAnimating, this, [this] { Place(); });
}

void DocumentViewerPageAccessible::Cover(QQuickItem* target, QQuickItem* host)
{
    if (target != _target) {
        disconnect(_targetParent);
        _target = target;
        // A page taken out of the layout is no longer on the screen.
        if (target)
            _targetParent = connect(target, &QQuickItem::windowChanged, this, [this] { Place(); });
    }
    if (host != parentItem())
        setParentItem(host);
    Place();
}

void DocumentViewerPageAccessible::Place()
{
    QQuickItem* host = parentItem();
    // _target is a QPointer, so a destroyed page item reads as null here and hides this one.
    if (!_target || !host || !_target->window() || _target->window() != host->window()) {
        setVisible(false);
        return;
    }
    // A 100 by 200 target drawn at scale 2 from (10, 20) in the host gives position (10, 20) and
    // size 200 by 400.
    const QRectF place = _target->mapRectToItem(host, QRectF(0, 0, _target->width(), _target->height()));
    setPosition(place.topLeft());
    setSize(place.size());
    setVisible(!place.isEmpty());
}

} // namespace Kestrova::Shared::Canvas::KestrovaCanvas

/*
 * Plays a show or hide group when an item's visibility changes, putting a hidden item back on
 * screen until its hide group has finished. _changing marks the flips made here, so that
 * OnVisibleChanged reacts only to those from elsewhere.
 */
#include "Kv.Shared.Canvas/Extensions/FluidVisibility.h"

namespace Kestrova::Shared::Canvas::Extensions {

namespace {

constexpr auto AnimatorName = "KvFluidVisibility";

} // namespace

FluidVisibility::FluidVisibility(QQuickItem* item) : QObject(item), _item(item), _visible(item->isVisible())
{
    setObjectName(QString::fromLatin1(AnimatorName));
    connect(item, &QQuickItem::visibleChanged, this, &FluidVisibility::OnVisibleChanged);
    connect(&_hide, &QAbstractAnimation::finished, this, [this] {
        if (!_item || _visible)
            return;
        _changing = true;
        _item->setVisible(false);
        _changing = false;
    });
}

FluidVisibility* FluidVisibility::Install(QQuickItem* item)
{
    // Removes the earlier animator first, so Of finds just one. Its groups go with it, and the new
    // ones start empty.
    delete Of(item);
    return new FluidVisibility(item);
}

FluidVisibility* FluidVisibility::Of(const QQuickItem* item)
{
    return item ? item->findChild<FluidVisibility*>(QString::fromLatin1(AnimatorName), Qt::FindDirectChildrenOnly) : nullptr;
}

void FluidVisibility::OnVisibleChanged()
{
    if (_changing || !_item)
        return;
    _visible = _item->isVisible();
    if (_visible) {
        _hide.stop();
        _show.start();
        return;
    }
    // Stay on screen while the hide group plays.
    _show.stop();
    // setVisible emits visibleChanged before it returns. Without the flag this handler would run
    // again, record the item as shown and start the show group.
    _changing = true;
    _item->setVisible(true);
    _changing = false;
    _hide.start();
}

} // namespace Kestrova::Shared::Canvas::Extensions

#pragma once

#include <QParallelAnimationGroup>
#include <QPointer>
#include <QQuickItem>

namespace Kestrova::Shared::Canvas::Extensions {

// An item's implicit show and hide animations: hiding keeps the item
// visible until the hide group has played; showing plays the show group.
class FluidVisibility : public QObject
{
    Q_OBJECT

public:
    static FluidVisibility* Install(QQuickItem* item);
    static FluidVisibility* Of(const QQuickItem* item);

    QParallelAnimationGroup* ShowAnimation() { return &_show; }
    QParallelAnimationGroup* HideAnimation() { return &_hide; }

private:
    explicit FluidVisibility(QQuickItem* item);
    void OnVisibleChanged();

    QPointer<QQuickItem> _item;
    QParallelAnimationGroup _show;
    QParallelAnimationGroup _hide;
    bool _visible;
    bool _changing = false;
};

} // namespace Kestrova::Shared::Canvas::Extensions

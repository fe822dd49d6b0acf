#include "Kv.App/Themes/Behaviours/FocusIntoView.h"

#include "Kv.App/Behaviors/BehaviorSupport.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace Kestrova::Themes::Behaviours {

namespace {

// Room left between the control and the scroller's edge.
constexpr double Padding = 12;

} // namespace

void FocusIntoView::Install(QQuickWindow& window)
{
    if (window.findChild<FocusIntoView*>(QString(), Qt::FindDirectChildrenOnly))
        return;
    new FocusIntoView(window);
}

FocusIntoView::FocusIntoView(QQuickWindow& window) : QObject(&window), _window(&window)
{
    connect(&window, &QQuickWindow::activeFocusItemChanged, this, &FocusIntoView::Follow);
}

void FocusIntoView::Follow()
{
    QQuickItem* focused = _window ? _window->activeFocusItem() : nullptr;
    if (!focused || focused == _window->contentItem())
        return;
    // Innermost first: a page's own scroller, then the screen's around it.
    for (QQuickItem* at = focused->parentItem(); at; at = at->parentItem()) {
        if (at->inherits("QQuickFlickable") && !at->inherits("QQuickItemView") && at->property("scrollsToFocus").toBool())
            Behaviors::Scrollers::ScrollIntoView(at, focused, QMarginsF(Padding, Padding, Padding, Padding), false);
    }
}

} // namespace Kestrova::Themes::Behaviours

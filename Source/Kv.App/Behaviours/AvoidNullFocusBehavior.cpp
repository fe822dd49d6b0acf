/*
 * Reacts to the element losing active focus by checking whether another item in the window
 * received it. If not, it tries the view's topmost item and then, if focus is still nowhere, the
 * next item in the tab chain. Element and window are held weakly, as either can go away while the
 * coroutine is suspended.
 */
#include "Kv.App/Behaviours/AvoidNullFocusBehavior.h"

#include "Kv.Shared.Services.UI/Extensions/UIFrameworkExtensions.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QQuickWindow>

namespace Kestrova::Behaviours {

using Shared::Services::Extensions::UIFrameworkExtensions;

void AvoidNullFocusBehavior::OnAttached()
{
    QQuickItem* element = AssociatedObject();
    _focusChanged = connect(element, &QQuickItem::activeFocusChanged, this, [this](bool focused) {
        if (!focused)
            Shared::Types::Async::FireAndForget(OnLostFocus(AssociatedObject()), QStringLiteral("Unable to keep the focus"));
    });
}

void AvoidNullFocusBehavior::OnDetaching() { disconnect(_focusChanged); }

QCoro::Task<void> AvoidNullFocusBehavior::OnLostFocus(QPointer<QQuickItem> element)
{
    if (!element || !element->window())
        co_return;
    QPointer<QQuickWindow> window(element->window());
    // Reads the window's current focus on each call, so it can be asked again after the wait; a
    // destroyed window gives false.
    auto fellToNothing = [window] {
        QQuickItem* focused = window ? window->activeFocusItem() : nullptr;
        return window && (!focused || focused == window->contentItem());
    };
    if (fellToNothing()) {
        // The view's root: the element's topmost ancestor below the window's content item.
        QQuickItem* root = element;
        while (root->parentItem() && root->parentItem() != window->contentItem())
            root = root->parentItem();
        // False only when the element has no parent, as there is then no view root to try.
        if (root != element || root->parentItem() == window->contentItem()) {
            auto trying = UIFrameworkExtensions::TryFocus(root, Qt::OtherFocusReason, 10, 10);
            co_await std::move(trying);
        }
    }
    if (window && fellToNothing()) {
        QQuickItem* next = window->contentItem()->nextItemInFocusChain(true);
        if (next && next != window->contentItem())
            next->forceActiveFocus(Qt::TabFocusReason);
    }
}

} // namespace Kestrova::Behaviours

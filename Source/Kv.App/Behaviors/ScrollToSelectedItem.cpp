#include "Kv.App/Behaviors/ScrollToSelectedItem.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QLoggingCategory>

namespace Kestrova::Behaviors {

namespace {

Q_LOGGING_CATEGORY(scrollToSelectedLog, "kv.behaviors.scrolltoselected")

constexpr int kScrollToSelectedContain = 4;

} // namespace

int ScrollToSelectedItem::Current() const
{
    QQuickItem* list = AssociatedObject();
    return list ? list->property("currentIndex").toInt() : -1;
}

void ScrollToSelectedItem::OnAttached()
{
    QQuickItem* list = AssociatedObject();
    _loading.Start(list, this,
                   [this] {
                       QQuickItem* loaded = AssociatedObject();
                       if (!loaded->inherits("QQuickListView")) {
                           if (!std::exchange(_loggedWrongList, true))
                               qCWarning(scrollToSelectedLog) << "Keeps the selection in view of list views only:"
                                                              << loaded->metaObject()->className();
                           return;
                       }
                       _scroller = Scrollers::Find(loaded);
                       if (!_ignoreOnLoaded)
                           Shared::Types::Async::FireAndForget(ScrollTo(Current(), false), QStringLiteral("Unable to scroll"));
                   },
                   {});
    _selection = connect(list, SIGNAL(currentIndexChanged()), this, SLOT(OnSelectionChanged()));
    Shared::Types::Async::FireAndForget(ScrollTo(Current(), false), QStringLiteral("Unable to scroll"));
}

void ScrollToSelectedItem::OnDetaching()
{
    _loading.Stop();
    disconnect(_selection);
}

void ScrollToSelectedItem::OnSelectionChanged()
{
    Shared::Types::Async::FireAndForget(ScrollTo(Current(), false), QStringLiteral("Unable to scroll"));
}

QCoro::Task<void> ScrollToSelectedItem::ScrollTo(int index, bool isRetry)
{
    QPointer<ScrollToSelectedItem> self(this);
    QQuickItem* list = AssociatedObject();
    if (index < 0 || !list)
        co_return;
    if (!_scroller) {
        QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kScrollToSelectedContain));
        co_return;
    }
    QQuickItem* container = nullptr;
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, container), Q_ARG(int, index));
    if (container) {
        Scrollers::ScrollIntoView(_scroller, container, _padding, _useAnimations);
        co_return;
    }
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kScrollToSelectedContain));
    if (isRetry)
        co_return;
    auto turn = UiTurn();
    co_await std::move(turn);
    if (!self)
        co_return;
    ++_retries;
    auto retrying = ScrollTo(index, true);
    co_await std::move(retrying);
}

} // namespace Kestrova::Behaviors

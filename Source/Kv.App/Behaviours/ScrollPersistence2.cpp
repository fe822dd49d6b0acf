/*
 * Stores a list's vertical scroll offset under an id when the list unloads and puts it back after
 * it loads again. The table is shared by the whole process, so an offset outlives the list it came
 * from. On request it also brings the current item into view, on load and on each selection
 * change: the view jumps first, then a coroutine finds the item's container and scrolls it in with
 * padding.
 */
#include "Kv.App/Behaviours/ScrollPersistence2.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QTimer>

namespace Kestrova::Behaviours {

using Behaviors::Scrollers;

namespace {

// ListView.Contain of the item views' positioning modes.
constexpr int kScrollPersistence2Contain = 4;

QQuickItem* ScrollPersistence2ItemAt(QQuickItem* list, int index)
{
    QQuickItem* item = nullptr;
    // The view returns null for an index whose delegate is not instantiated, which AddMargin takes
    // as not ready yet.
    QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, item), Q_ARG(int, index));
    return item;
}

} // namespace

Behaviors::ScrollPositionTable& ScrollPersistence2::Positions()
{
    static Behaviors::ScrollPositionTable table;
    return table;
}

void ScrollPersistence2::OnAttached()
{
    _loading.Start(AssociatedObject(), this, [this] { OnLoaded(); },
                   [this] {
                       // Uses the scroller found at load, so nothing is stored if there was none
                       // or if the id is not valid.
                       if (_scroller && _id.isValid())
                           Positions().Store(_id, Scrollers::Vertical(_scroller));
                   });
    _selection = connect(AssociatedObject(), SIGNAL(currentIndexChanged()), this, SLOT(OnSelectionChanged()));
}

void ScrollPersistence2::OnDetaching()
{
    _loading.Stop();
    disconnect(_selection);
}

void ScrollPersistence2::OnLoaded()
{
    if (!_id.isValid())
        return;
    _scroller = Scrollers::Find(AssociatedObject());
    if (!_scroller)
        return;
    // Restored once the list has laid out, a turn later.
    QTimer::singleShot(0, this, [this] {
        QQuickItem* list = AssociatedObject();
        if (!list || !_scroller)
            return;
        // The stored offset goes first and the selection second, so the selection has the last
        // word on the position.
        if (const auto offset = Positions().Find(_id))
            Scrollers::ChangeView(_scroller, std::nullopt, *offset, _useAnimations);
        if (_scrollToSelected) {
            const int index = list->property("currentIndex").toInt();
            if (index >= 0) {
                QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kScrollPersistence2Contain));
                Shared::Types::Async::FireAndForget(AddMargin(index, 0), QStringLiteral("Unable to scroll to the selection"));
            }
        }
    });
}

void ScrollPersistence2::OnSelectionChanged()
{
    QQuickItem* list = AssociatedObject();
    if (!_scrollToSelected || !list)
        return;
    const int index = list->property("currentIndex").toInt();
    if (index < 0)
        return;
    QMetaObject::invokeMethod(list, "positionViewAtIndex", Q_ARG(int, index), Q_ARG(int, kScrollPersistence2Contain));
    Shared::Types::Async::FireAndForget(AddMargin(index, 0), QStringLiteral("Unable to scroll to the selection"));
}

QCoro::Task<void> ScrollPersistence2::AddMargin(int index, int attempt)
{
    // The behaviour can be destroyed during the waits, so each attempt checks this pointer before
    // it touches a member.
    QPointer<ScrollPersistence2> self(this);
    // Starting at 0 this makes two lookups, each miss followed by a UI turn and 10 ms; after the
    // second miss it ends quietly without the padding.
    for (; attempt < 2; ++attempt) {
        QQuickItem* list = self ? self->AssociatedObject() : nullptr;
        if (!list)
            co_return;
        if (QQuickItem* container = ScrollPersistence2ItemAt(list, index)) {
            if (self->_scroller)
                Scrollers::ScrollIntoView(self->_scroller, container, self->_padding, self->_useAnimations);
            co_return;
        }
        auto turn = Behaviors::UiTurn();
        co_await std::move(turn);
        auto waiting = Behaviors::WaitFor(std::chrono::milliseconds(10));
        co_await std::move(waiting);
    }
}

} // namespace Kestrova::Behaviours

/*
 * Turns text edits into published search queries. TextChanged stores the text and schedules a
 * wait; when it ends, its snapshot is compared with the stored text, and a match goes through
 * PublishText to SetQuery, which drops repeats and calls the callback. Enter and a zero delay take
 * the same path without waiting. SearchBoxLogic turns the callback into queryChanged and runs on
 * Qt timers when constructed without a time source.
 */
#include "Kv.App/Components/SearchDebouncer.h"

#include "Kv.Shared.Diagnostics/Guard.h"

#include <QPointer>
#include <QTimer>


namespace Kestrova::Components {

namespace {

// One-shot timers on the thread of the object they belong to.
class UiThreadTimeSource final : public Shared::Types::Async::ITimeSource
{
public:
    explicit UiThreadTimeSource(QObject* context) : _context(context) {}

    Clock::time_point Now() const override { return Clock::now(); }
    TimerId Schedule(Clock::duration due, std::function<void()> callback) override
    {
        const TimerId id = ++_nextId;
        if (!_context)
            return id;
        // Rounds up, so 1.2 ms becomes 2 ms instead of being cut to 1.
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(due);
        QTimer::singleShot(ms, _context.data(), std::move(callback));
        return id;
    }
    // Nothing is withdrawn here; an outdated wait still runs and is rejected by the snapshot check
    // in TextChanged.
    bool Cancel(TimerId) override { return false; }

private:
    QPointer<QObject> _context;
    TimerId _nextId = 0;
};

} // namespace

SearchDebouncer::SearchDebouncer(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource, Publish published)
    : _time(std::move(timeSource)), _published(std::move(published)), _alive(std::make_shared<Alive>(Alive{this}))
{
    Shared::Diagnostics::Guard::IsNotNull(_time, "timeSource");
    Shared::Diagnostics::Guard::IsNotNull(_published, "published");
}

SearchDebouncer::~SearchDebouncer()
{
    // Waits still pending find no owner.
    _alive->Owner = nullptr;
}

void SearchDebouncer::SetDelay(std::chrono::milliseconds delay)
{
    _delay = std::max(delay, std::chrono::milliseconds(0));
}

void SearchDebouncer::SetQuery(std::optional<QString> query)
{
    // No query and an empty one are different values, so going from none to "" publishes.
    if (_query == query)
        return;
    // Stored before the callback runs, so a listener reading Query() sees the new value.
    _query = std::move(query);
    _published(_query);
}

void SearchDebouncer::PublishText(const QString& text)
{
    SetQuery(text);
}

void SearchDebouncer::TextChanged(const QString& text)
{
    _text = text;
    if (_delay.count() == 0) {
        PublishText(_text);
        return;
    }
    std::weak_ptr<Alive> alive = _alive;
    // The weak pointer lets a wait outlive the debouncer without touching it.
    _time->Schedule(_delay, [alive, snapshot = text] {
        const auto owner = alive.lock();
        if (!owner || !owner->Owner)
            return;
        // Still typing when the text moved on since this wait began.
        if (owner->Owner->_text == snapshot)
            owner->Owner->PublishText(snapshot);
    });
}

void SearchDebouncer::Enter()
{
    PublishText(_text);
}

SearchBoxLogic::SearchBoxLogic(QObject* parent) : QObject(parent)
{
    Init(std::make_shared<UiThreadTimeSource>(this));
}

SearchBoxLogic::SearchBoxLogic(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource, QObject* parent)
    : QObject(parent)
{
    Init(std::move(timeSource));
}

void SearchBoxLogic::Init(std::shared_ptr<Shared::Types::Async::ITimeSource> timeSource)
{
    _debouncer = std::make_unique<SearchDebouncer>(std::move(timeSource),
                                                   [this](const std::optional<QString>&) { Q_EMIT queryChanged(); });
}

void SearchBoxLogic::SetDelayMs(int value)
{
    // Compared after clamping: with a delay of 0, setting -5 stays 0 and emits nothing.
    const auto before = _debouncer->Delay();
    _debouncer->SetDelay(std::chrono::milliseconds(value));
    if (_debouncer->Delay() != before)
        Q_EMIT delayChanged();
}

} // namespace Kestrova::Components

#include "Kv.App/Behaviors/OpacityFade.h"

#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

#include <algorithm>
#include <memory>

namespace Kestrova::Behaviors {

using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Async::TimeSource;

namespace {

// The fade now running on an item: a later fade raises the number.
constexpr const char* OpacityFadeGenerationProperty = "_kvOpacityFadeGeneration";

quint64 NextOpacityFadeGeneration(QQuickItem& item)
{
    const quint64 next = item.property(OpacityFadeGenerationProperty).toULongLong() + 1;
    item.setProperty(OpacityFadeGenerationProperty, QVariant::fromValue(next));
    return next;
}

bool IsCurrentOpacityFade(const QQuickItem& item, quint64 generation)
{
    return item.property(OpacityFadeGenerationProperty).toULongLong() == generation;
}

struct OpacityFadeRun
{
    QPointer<QQuickItem> Item;
    quint64 Generation = 0;
    double From = 0;
    double To = 0;
    int Steps = 1;
    TaskCompletionSource<void> Done;
};

void ApplyOpacityFadeStep(const std::shared_ptr<OpacityFadeRun>& run, int step)
{
    if (!run->Item || !IsCurrentOpacityFade(*run->Item, run->Generation)) {
        run->Done.TrySetResult();
        return;
    }
    const double t = static_cast<double>(step) / run->Steps;
    run->Item->setOpacity(step >= run->Steps ? run->To : run->From + (run->To - run->From) * t);
    if (step >= run->Steps)
        run->Done.TrySetResult();
}

} // namespace

Shared::Types::Async::SharedTask<void> OpacityFade::FadeTo(QQuickItem* item, double opacity,
                                                          std::chrono::milliseconds duration,
                                                          std::chrono::milliseconds delay)
{
    auto run = std::make_shared<OpacityFadeRun>();
    auto task = run->Done.Task();
    if (!item) {
        run->Done.TrySetResult();
        return task;
    }
    run->Item = item;
    run->Generation = NextOpacityFadeGeneration(*item);
    run->To = opacity;
    run->Steps = std::max(1, static_cast<int>(duration / StepLength));
    const auto source = TimeSource::Current();
    const auto start = std::max(delay, std::chrono::milliseconds(0));
    // The start value is read when the fade begins, after its delay.
    const auto begin = [run] {
        if (run->Item)
            run->From = run->Item->opacity();
    };
    const auto stepLength = duration / run->Steps;
    for (int step = 0; step <= run->Steps; ++step) {
        // The system source fires on a timer thread: the item is changed on its own.
        // The last step lands on the duration itself, whatever the rounding.
        const auto due = step == run->Steps ? start + duration : start + stepLength * step;
        source->Schedule(due, [run, step, begin] {
            QObject* target = run->Item.data();
            if (!target) {
                run->Done.TrySetResult();
                return;
            }
            QMetaObject::invokeMethod(
                target,
                [run, step, begin] {
                    if (step == 0)
                        begin();
                    if (step > 0 || run->Steps == 0)
                        ApplyOpacityFadeStep(run, step);
                },
                Qt::AutoConnection);
        });
    }
    return task;
}

void OpacityFade::Stop(QQuickItem* item)
{
    if (item)
        NextOpacityFadeGeneration(*item);
}

} // namespace Kestrova::Behaviors

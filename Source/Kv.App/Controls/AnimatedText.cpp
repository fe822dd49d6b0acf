/*
 * Plays each text change as a coroutine over two template layers. SetText stores the text, gives
 * the change a new generation number, stops what is running and starts AnimateChange. That
 * coroutine pauses twice, once for layout and once for half the duration, and after each pause
 * goes on only if its generation is still the newest. The completion of the last animation makes
 * the same check before it puts the new text on the old layer. Without a template only the text
 * and the number are kept.
 */
#include "Kv.App/Controls/AnimatedText.h"

#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QCoro/QCoroTimer>
#include <QTimer>
#include <QVector2D>

#include <chrono>

namespace Kestrova::Controls {

using Shared::Canvas::Extensions::AnimationAxis;
using Shared::Canvas::Extensions::UICompositionExtensions;
using Shared::Types::Async::Delay;
using Shared::Types::Async::FireAndForget;

namespace {

QCoro::Task<void> Yield()
{
    // A zero timer fires when control is back in the event loop, so the caller resumes after the
    // work at hand has unwound.
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(0);
    timer.start();
    co_await timer;
}

} // namespace

AnimatedText::AnimatedText(QQuickItem* parent)
    : TemplatedControl(QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Generic/AnimatedText.qml")), parent)
{
    // Read as one text, the current one, whatever the layers show mid-way.
    SetAccessibleRole(QAccessible::StaticText);
}

void AnimatedText::SetText(const QString& value)
{
    if (_text == value)
        return;
    const QString old = _text;
    _text = value;
    SetAccessibleDefaultName(value);
    Q_EMIT textChanged();
    // Raised before the animations are stopped, so a completion callback that runs because of the
    // stop already finds itself outdated and leaves the layers alone.
    const int generation = ++_generation;
    StopAnimations();
    FireAndForget(AnimateChange(old, value, generation), QStringLiteral("The text change could not be animated"));
}

void AnimatedText::SetFont(const QFont& value)
{
    _font = value;
    Q_EMIT fontChanged();
}

QList<QAbstractAnimation*> AnimatedText::RunningAnimations() const
{
    QList<QAbstractAnimation*> running;
    for (const QPointer<QAbstractAnimation>& animation : _animations)
        if (animation && animation->state() != QAbstractAnimation::Stopped)
            running.append(animation);
    return running;
}

void AnimatedText::OnApplyTemplate()
{
    _oldText = GetTemplateChild<QQuickItem>(QStringLiteral("OldText"));
    _newText = GetTemplateChild<QQuickItem>(QStringLiteral("NewText"));
    // Nothing shows until the text first changes; a text set before the
    // layers existed shows at rest.
    if (_oldText) {
        _oldText->setProperty("text", _text);
        // A generation above 0 means SetText ran before the template was there. That text appears
        // without animation, as AnimateChange had no layers to work on.
        _oldText->setOpacity(_generation > 0 ? 1 : 0);
    }
    if (_newText)
        _newText->setOpacity(0);
}

void AnimatedText::StopAnimations()
{
    for (const QPointer<QAbstractAnimation>& animation : _animations)
        if (animation)
            animation->stop();
    // Entries just stopped go as well as those already deleted, so the list starts empty for the
    // next transition unless something restarted.
    _animations.removeIf([](const QPointer<QAbstractAnimation>& a) { return a.isNull() || a->state() == QAbstractAnimation::Stopped; });
}

void AnimatedText::Track(QAbstractAnimation* animation)
{
    _animations.removeIf([](const QPointer<QAbstractAnimation>& a) { return a.isNull(); });
    if (animation)
        _animations.append(animation);
}

QCoro::Task<void> AnimatedText::AnimateChange(QString oldValue, QString newValue, int generation)
{
    // The control can be destroyed while the coroutine is suspended. The guarded pointer is
    // therefore tested before any member is touched after a wait.
    QPointer<AnimatedText> self(this);
    if (!_oldText || !_newText)
        co_return;
    auto isNewest = [self, generation] { return self && self->_generation == generation; };
    _oldText->setProperty("text", oldValue);
    _newText->setProperty("text", newValue);
    // An interrupted transition may have left the incoming layer showing.
    _newText->setOpacity(0);
    // Both blocks lay out before their heights give the centre points.
    co_await Yield();
    if (!isNewest() || !_oldText || !_newText)
        co_return;

    // Read once, so both halves use the same timing and distance even if a property is set during
    // the wait.
    const int duration = _duration;
    const int delay = _delay;
    const auto offset = static_cast<float>(_offsetX);
    QQuickItem* oldText = _oldText;
    // The scale is taken about the middle of the left edge, so the text shrinks towards its start
    // and stays centred vertically.
    UICompositionExtensions::Visual(oldText)->SetCenterPoint({0, oldText->height() * 0.5});
    Track(UICompositionExtensions::StartScaleAnimation(oldText, QVector2D(1, 1), QVector2D(HiddenScale, HiddenScale), duration, delay));
    Track(UICompositionExtensions::StartOffsetAnimation(oldText, AnimationAxis::X, 0.0f, offset, duration, delay));
    Track(UICompositionExtensions::StartOpacityAnimation(oldText, 1.0f, 0.0f, duration, delay));

    try {
        // With a duration of 250 this waits 125 ms. The animation delay is not part of the wait
        // but is passed to both halves: with a delay of 100 the old text starts at 100 ms and the
        // new one at 225 ms.
        co_await Delay(std::chrono::milliseconds(duration / 2));
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return;
    }
    if (!isNewest() || !_oldText || !_newText)
        co_return;

    QQuickItem* newText = _newText;
    UICompositionExtensions::Visual(newText)->SetCenterPoint({0, newText->height() * 0.5});
    Track(UICompositionExtensions::StartScaleAnimation(newText, QVector2D(HiddenScale, HiddenScale), QVector2D(1, 1), duration, delay));
    Track(UICompositionExtensions::StartOffsetAnimation(newText, AnimationAxis::X, -offset, 0.0f, duration, delay));
    // The fade-in carries the completion because it belongs to the last group started. When it
    // runs, both layers can trade places.
    Track(UICompositionExtensions::StartOpacityAnimation(newText, 0.0f, 1.0f, duration, delay, std::nullopt, [self, newValue, isNewest] {
        if (!isNewest() || !self->_oldText || !self->_newText)
            return;
        QQuickItem* rested = self->_oldText;
        rested->setProperty("text", newValue);
        auto* visual = UICompositionExtensions::Visual(rested);
        // The old layer finished at HiddenScale and shifted by the offset. Its transforms must be
        // back at rest before it turns opaque, or the text would show small and out of place.
        visual->ScaleTransform()->setProperty("xScale", 1.0);
        visual->ScaleTransform()->setProperty("yScale", 1.0);
        visual->Translation()->setProperty("x", 0.0);
        visual->Translation()->setProperty("y", 0.0);
        rested->setOpacity(1);
        self->_newText->setOpacity(0);
        Q_EMIT self->TransitionCompleted();
    }));
}

} // namespace Kestrova::Controls

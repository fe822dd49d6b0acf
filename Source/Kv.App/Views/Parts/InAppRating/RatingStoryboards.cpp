/*
 * Builds, starts and completes the fades and size changes of the rating forms, with one duration
 * shared by all of them.
 */
#include "Kv.App/Views/Parts/InAppRating/RatingStoryboards.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

#include <atomic>

namespace Kestrova::Views::Parts::InAppRating {

namespace {

std::atomic<int>& RatingStoryboardDuration()
{
    static std::atomic<int> duration{250};
    return duration;
}

} // namespace

int RatingStoryboards::Duration()
{
    return RatingStoryboardDuration().load();
}

void RatingStoryboards::SetDuration(int milliseconds)
{
    // Negative values become 0. Animations already made keep their duration, since Make reads it
    // once.
    RatingStoryboardDuration().store(std::max(0, milliseconds));
}

QAbstractAnimation* RatingStoryboards::Make(QObject* owner, const char* name, std::initializer_list<Step> steps,
                                            std::function<void()> completed)
{
    auto* group = new QParallelAnimationGroup(owner);
    group->setObjectName(QString::fromLatin1(name));
    for (const auto& step : steps) {
        if (!step.Target)
            continue;
        // No start value is set, so each run begins at the property's current value.
        auto* animation = new QPropertyAnimation(step.Target, step.Property, group);
        animation->setDuration(Duration());
        animation->setEndValue(step.To);
        animation->setEasingCurve(QEasingCurve::OutCubic);
        group->addAnimation(animation);
    }
    // With the owner as context, the connection ends when the owner is destroyed.
    if (completed)
        QObject::connect(group, &QAbstractAnimation::finished, owner, std::move(completed));
    return group;
}

void RatingStoryboards::Begin(QAbstractAnimation* storyboard)
{
    if (!storyboard)
        return;
    // Qt ignores start on a running animation, so it is stopped first to play again from the
    // beginning.
    storyboard->stop();
    storyboard->start();
}

void RatingStoryboards::Finish(QAbstractAnimation* storyboard)
{
    // Jumping to the end applies the end values and emits finished, so the completion handler
    // still runs.
    if (storyboard && storyboard->state() == QAbstractAnimation::Running)
        storyboard->setCurrentTime(storyboard->totalDuration());
}

} // namespace Kestrova::Views::Parts::InAppRating

/*
 * Builds opacity fades as one parallel group and replays a group on request.
 */
#include "Kv.App/Views/Screens/Walkthrough/WalkthroughStoryboards.h"

#include <QParallelAnimationGroup>
#include <QPropertyAnimation>

namespace Kestrova::Views::Screens::Walkthrough {

QAbstractAnimation* WalkthroughStoryboards::Make(QObject* owner, const char* name, std::initializer_list<Fade> fades)
{
    auto* group = new QParallelAnimationGroup(owner);
    group->setObjectName(QString::fromLatin1(name));
    for (const auto& fade : fades) {
        if (!fade.Target)
            continue;
        // No start value is set, so a fade runs from whatever opacity its target has when it
        // starts.
        auto* animation = new QPropertyAnimation(fade.Target, QByteArrayLiteral("opacity"), group);
        animation->setDuration(FadeDuration);
        animation->setEndValue(fade.To);
        group->addAnimation(animation);
    }
    return group;
}

void WalkthroughStoryboards::Begin(QAbstractAnimation* storyboard)
{
    if (!storyboard)
        return;
    // start() does nothing on an animation that is already running, so it is stopped first.
    storyboard->stop();
    storyboard->start();
}

} // namespace Kestrova::Views::Screens::Walkthrough

#pragma once

#include <QAbstractAnimation>
#include <QByteArray>
#include <QQuickItem>

#include <functional>

namespace Kestrova::Views::Screens::Walkthrough {

// The getting-started pages' storyboards: opacity fades of their parts,
// owned by the face they animate.
class WalkthroughStoryboards
{
public:
    static constexpr int FadeDuration = 300;

    struct Fade
    {
        QQuickItem* Target = nullptr;
        double To = 1;
    };

    // A parallel group named name of the fades (missing targets left out),
    // parented to owner.
    static QAbstractAnimation* Make(QObject* owner, const char* name, std::initializer_list<Fade> fades);
    // Starts it from its beginning without waiting.
    static void Begin(QAbstractAnimation* storyboard);
};

} // namespace Kestrova::Views::Screens::Walkthrough

#pragma once

#include <QAbstractAnimation>
#include <QByteArray>
#include <QQuickItem>
#include <QVariant>

#include <functional>
#include <initializer_list>

namespace Kestrova::Views::Parts::InAppRating {

// The rating forms' storyboards: property animations of their parts, owned
// by the form that runs them.
class RatingStoryboards
{
public:
    struct Step
    {
        QQuickItem* Target = nullptr;
        QByteArray Property = QByteArrayLiteral("opacity");
        QVariant To;
    };

    static int Duration();
    // For tests: long durations leave the finish to them.
    static void SetDuration(int milliseconds);

    // A parallel group named name (missing targets left out), parented to
    // owner; completed runs each time it reaches its end.
    static QAbstractAnimation* Make(QObject* owner, const char* name, std::initializer_list<Step> steps,
                                    std::function<void()> completed = {});
    // Starts it from its beginning without waiting.
    static void Begin(QAbstractAnimation* storyboard);
    // Runs a running storyboard to its end at once.
    static void Finish(QAbstractAnimation* storyboard);
};

} // namespace Kestrova::Views::Parts::InAppRating

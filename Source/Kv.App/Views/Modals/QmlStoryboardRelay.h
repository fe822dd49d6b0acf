#pragma once

#include <QObject>

#include <functional>

namespace Kestrova::Views::Modals {

// Receives a markup animation's finished() for a storyboard.
class QmlStoryboardRelay final : public QObject
{
    Q_OBJECT

public:
    std::function<void()> OnFinished;

public slots:
    void Finished()
    {
        if (OnFinished)
            OnFinished();
    }
};

} // namespace Kestrova::Views::Modals

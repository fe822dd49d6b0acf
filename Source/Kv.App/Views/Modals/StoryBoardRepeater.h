#pragma once

#include "Kv.Shared.Types/Framework/Event.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <memory>
#include <vector>

class QObject;

namespace Kestrova::Views::Modals {

class QmlStoryboardRelay;

// One animation that can be started and says when it has run.
class IStoryboard
{
public:
    virtual ~IStoryboard() = default;
    virtual void Begin() = 0;
    Shared::Types::Framework::Event<> Completed;
};

// A markup animation (its start() and finished()) as a storyboard.
class QmlStoryboard final : public IStoryboard
{
public:
    explicit QmlStoryboard(QObject* animation);
    ~QmlStoryboard() override;
    void Begin() override;

private:
    QObject* _animation;
    std::unique_ptr<QmlStoryboardRelay> _relay;
};

// Plays storyboards one after another, from the first again after the
// last, until stopped; a stop lets the frame in progress finish.
class StoryBoardRepeater final
{
public:
    using Storyboard = std::shared_ptr<IStoryboard>;

    // Throws ArgumentNullException ("storboard") for an empty list or a null entry.
    explicit StoryBoardRepeater(std::vector<Storyboard> storyboards);

    void Play();
    void Stop() { _stop = true; }
    // Moves to the next frame, back to the first after the last, starting nothing.
    void SetNextFrame();

    int CurrentFrame() const { return _currentFrame; }
    bool IsStopped() const { return _stop; }
    // The 1-based number of the frame that starts.
    Shared::Types::Framework::Event<int> OnFrameChanged;

private:
    void OnFrameCompleted();
    void StartCurrent();

    std::vector<Storyboard> _storyboards;
    Storyboard _currentStoryboard;
    int _currentFrame = 0;
    bool _stop = false;
    Shared::Types::Framework::EventConnection _completed;
};

} // namespace Kestrova::Views::Modals

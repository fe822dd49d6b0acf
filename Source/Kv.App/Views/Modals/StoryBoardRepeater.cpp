/*
 * Plays animations in an endless cycle, with an adapter that turns a QML animation's finished
 * signal into the Completed event. The repeater subscribes to a frame, announces it, starts it,
 * and moves on when it completes.
 */
#include "Kv.App/Views/Modals/StoryBoardRepeater.h"

#include "Kv.App/Views/Modals/QmlStoryboardRelay.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <QMetaObject>
#include <QObject>

#include <algorithm>

namespace Kestrova::Views::Modals {

QmlStoryboard::QmlStoryboard(QObject* animation) : _animation(animation), _relay(std::make_unique<QmlStoryboardRelay>())
{
    _relay->OnFinished = [this] { Completed.Raise(); };
    if (_animation)
        QObject::connect(_animation, SIGNAL(finished()), _relay.get(), SLOT(Finished()));
}

// Defined here because unique_ptr needs the relay's complete type to delete it.
QmlStoryboard::~QmlStoryboard() = default;

void QmlStoryboard::Begin()
{
    if (_animation)
        QMetaObject::invokeMethod(_animation, "start");
}

StoryBoardRepeater::StoryBoardRepeater(std::vector<Storyboard> storyboards) : _storyboards(std::move(storyboards))
{
    if (_storyboards.empty() || std::ranges::any_of(_storyboards, [](const Storyboard& s) { return !s; }))
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("storboard"));
}

void StoryBoardRepeater::Play()
{
    _stop = false;
    _currentFrame = 0;
    StartCurrent();
}

void StoryBoardRepeater::StartCurrent()
{
    _currentStoryboard = _storyboards[static_cast<std::size_t>(_currentFrame)];
    // Subscribed before Begin, so a frame that finishes at once is not missed.
    _completed = _currentStoryboard->Completed.Subscribe([this] { OnFrameCompleted(); });
    OnFrameChanged.Raise(_currentFrame + 1);
    _currentStoryboard->Begin();
}

void StoryBoardRepeater::OnFrameCompleted()
{
    // Stop sets a flag that is read here, when the running frame ends.
    if (_stop) {
        _completed.Disconnect();
        return;
    }
    SetNextFrame();
    _completed.Disconnect();
    StartCurrent();
}

void StoryBoardRepeater::SetNextFrame()
{
    // With three storyboards the index runs 0, 1, 2, then (2 + 1) % 3 = 0.
    _currentFrame = (_currentFrame + 1) % static_cast<int>(_storyboards.size());
}

} // namespace Kestrova::Views::Modals

#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>

namespace Kestrova::ViewModels::Sound {

// The recorder's commands as the sound service and the keyboard reach them.
class ISoundRecordViewModel
{
public:
    virtual ~ISoundRecordViewModel() = default;

    virtual bool IsRecording() const = 0;
    virtual bool IsPaused() const = 0;
    // "00:00:00" until recording starts.
    virtual QString TimerText() const = 0;
    virtual void Start() = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void Stop() = 0;
    virtual bool CanClose() const = 0;
    virtual void Close() = 0;
    // Detaches the timer; later commands do nothing.
    virtual void Dispose() = 0;
};

// The default audio input, encoded as MP3 at automatic quality.
class IAudioRecorder
{
public:
    virtual ~IAudioRecorder() = default;

    // The handlers are called on the recorder's thread (the UI thread).
    virtual void Start(std::function<void()> started, std::function<void(QString error)> failed) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    // The whole recording's bytes once it is finalised; fails when nothing
    // could be recorded.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> Stop() = 0;
    virtual std::chrono::milliseconds Duration() const = 0;
};

} // namespace Kestrova::ViewModels::Sound

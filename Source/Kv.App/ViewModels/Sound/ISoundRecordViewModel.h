#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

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
    // Stops the timer and releases the device; later commands do nothing.
    virtual void Dispose() = 0;
};

// One capture of the default audio input, encoded as MP3 at automatic
// quality, with the input's level metered from its PCM. Each wait completes
// on the UI thread and fails with the backend's error.
class IAudioRecorder
{
public:
    // Recordings stop on their own after three hours.
    static constexpr std::chrono::hours RecordLimit{3};

    virtual ~IAudioRecorder() = default;

    // Opens the device; fails with UnauthorizedAccessException when the
    // system refuses it, with another error when it cannot be used.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Initialize() = 0;
    // Completes once recording began; fails with UnauthorizedAccessException
    // when the system will not hand the input over.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Start() = 0;
    // Pausing releases the device until Resume.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Pause() = 0;
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void> Resume() = 0;
    // The whole recording's bytes once it is finalised.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> Stop() = 0;
    // Stops everything and releases the device; idempotent.
    virtual void Release() = 0;

    // Each chunk of PCM read from the input, on the thread that read it.
    ::Kestrova::Shared::Types::Framework::Event<QByteArray> PcmChunk;
    // The capture failed while recording (code, message); on the UI thread.
    ::Kestrova::Shared::Types::Framework::Event<int, QString> Failed;
    // RecordLimit was reached; on the UI thread.
    ::Kestrova::Shared::Types::Framework::Event<> RecordLimitExceeded;
};

// The audio-capture devices and a new capture of the default one.
class IAudioCaptureDevices
{
public:
    virtual ~IAudioCaptureDevices() = default;
    virtual bool HasInputDevice() const = 0;
    virtual std::shared_ptr<IAudioRecorder> CreateRecorder() = 0;
};

} // namespace Kestrova::ViewModels::Sound

#pragma once

#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::ViewModels::Sound {

// Records the default audio input as MP3 through the platform's media
// backend into a private temporary folder; Stop hands over the bytes and
// removes the file. While recording, a 16-bit PCM source on the same input
// gives the level's chunks: it lives on a thread of its own, which reads
// the chunks and raises PcmChunk, so metering never waits for the UI.
// One recording per object. UI thread only.
class MediaAudioRecorder final : public QObject, public IAudioRecorder
{
public:
    MediaAudioRecorder();
    ~MediaAudioRecorder() override;

    ::Kestrova::Shared::Types::Async::SharedTask<void> Initialize() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> Start() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> Pause() override;
    ::Kestrova::Shared::Types::Async::SharedTask<void> Resume() override;
    ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> Stop() override;
    void Release() override;

    std::chrono::milliseconds Duration() const;

private:
    void OnStateChanged(QMediaRecorder::RecorderState state);
    // Reads the finished file; the backend may still be writing it for a
    // moment after it reports the stop, so an empty file is read again.
    void ReadRecording(int attemptsLeft);
    void OnError(QMediaRecorder::Error error, const QString& description);
    void OnDuration(qint64 duration);
    void StartLevel();
    void OnLevelOpened(std::uint64_t generation);
    // Completes the awaited state's wait.
    void ReachState();
    // Waits for the level's thread: once it returns no chunk is read or
    // raised any more.
    void StopLevel();

    QTemporaryDir _folder;
    QMediaCaptureSession _session;
    QAudioInput _input;
    QMediaRecorder _recorder;
    std::unique_ptr<QThread> _levelThread;
    // Lives on _levelThread; deleted there.
    QObject* _levelReader = nullptr;
    // From StartLevel until its source is started; a new level's open
    // makes an older one's report stale.
    bool _levelOpening = false;
    std::uint64_t _levelGeneration = 0;
    bool _hasStarted = false;
    bool _stopping = false;
    bool _released = false;
    bool _limitReported = false;
    std::optional<::Kestrova::Shared::Types::Async::TaskCompletionSource<void>> _stateReached;
    QMediaRecorder::RecorderState _awaitedState = QMediaRecorder::StoppedState;
    ::Kestrova::Shared::Types::Async::TaskCompletionSource<QByteArray> _finished;
};

// The platform's audio inputs.
class MediaAudioCaptureDevices final : public IAudioCaptureDevices
{
public:
    bool HasInputDevice() const override;
    std::shared_ptr<IAudioRecorder> CreateRecorder() override;
};

} // namespace Kestrova::ViewModels::Sound

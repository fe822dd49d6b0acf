#pragma once

#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QAudioDevice>
#include <QMediaRecorder>
#include <QObject>
#include <QTemporaryDir>
#include <QThread>

#include <cstdint>
#include <memory>
#include <optional>

namespace Kestrova::ViewModels::Sound {

namespace Detail {
struct MediaAudioCapture;
struct MediaAudioLevelOutlet;
} // namespace Detail

class SoundServerRecordWatch;

// Records the default audio input as MP3 through the platform's media
// backend into a private temporary folder; Stop hands over the bytes and
// removes the file. While recording, a 16-bit PCM stream from the sound
// server on the same input gives the level's chunks: it lives on a thread
// of its own, which reads the chunks and raises PcmChunk, so metering never
// waits for the UI, and connects again when the server restarts.
// A start records once the capture's stream is open at the sound server: a
// capture started while the backend links it to the recording can stay silent
// for good. Start completes once the first sound has reached the recording; a
// start that hears nothing for a few seconds tries a new capture once, then
// fails.
// A start whose input the backend keeps failing to open fails with
// UnauthorizedAccessException while the system still lists that input.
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
    void MakeCapture();
    // Lets the capture go: none of its reports arrives any more.
    void EndCapture();
    // A new capture's try: its input joins the capture once the sound server
    // is watched, and it records once the input's stream is open.
    void RecordAttempt();
    void OnInputWatched(std::uint64_t generation);
    void OnInputOpened(std::uint64_t generation);
    // Without a watch the capture records at once.
    void OnInputUnwatched(std::uint64_t generation);
    // Whether a report of this capture still concerns the recording.
    bool IsAttemptCurrent(std::uint64_t generation) const;
    void OnStateChanged(QMediaRecorder::RecorderState state);
    // Reads the finished file; the backend may still be writing it for a
    // moment after it reports the stop, so an empty file is read again.
    void ReadRecording(int attemptsLeft);
    void OnError(QMediaRecorder::Error error, const QString& description);
    void OnDuration(qint64 duration);
    // The input asked for is among the system's inputs.
    bool IsInputListed() const;
    void StartLevel();
    void OnLevelOpened(std::uint64_t generation);
    // Recording, with the first sound at the encoder: the running time
    // counts from here.
    bool IsRecordingHeard() const;
    void OnFirstSoundLate();
    // Completes the awaited state's wait.
    void ReachState();
    // Once it returns no chunk is raised any more; the level's thread ends on
    // its own.
    void StopLevel();

    QTemporaryDir _folder;
    QAudioDevice _inputDevice;
    std::unique_ptr<Detail::MediaAudioCapture> _capture;
    std::unique_ptr<SoundServerRecordWatch> _inputWatch;
    std::uint64_t _captureGeneration = 0;
    int _captureAttempt = 0;
    bool _inputOpenRetried = false;
    std::unique_ptr<QThread> _levelThread;
    std::shared_ptr<Detail::MediaAudioLevelOutlet> _levelOutlet;
    // Lives on _levelThread; deleted there.
    QObject* _levelReader = nullptr;
    // From StartLevel until its source is started; a new level's open
    // makes an older one's report stale.
    bool _levelOpening = false;
    std::uint64_t _levelGeneration = 0;
    bool _hasStarted = false;
    bool _soundArrived = false;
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

#pragma once

#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <QAudioInput>
#include <QMediaCaptureSession>
#include <QMediaRecorder>
#include <QObject>
#include <QTemporaryDir>

#include <memory>

namespace Kestrova::ViewModels::Sound {

// Records the default audio input as MP3 through the platform's media
// backend into a private temporary folder; Stop hands over the bytes and
// removes the file. One recording per object. UI thread only.
class MediaAudioRecorder final : public QObject, public IAudioRecorder
{
public:
    MediaAudioRecorder();
    ~MediaAudioRecorder() override;

    void Start(std::function<void()> started, std::function<void(QString error)> failed) override;
    void Pause() override;
    void Resume() override;
    ::Kestrova::Shared::Types::Async::SharedTask<QByteArray> Stop() override;
    std::chrono::milliseconds Duration() const override;

private:
    void OnStateChanged(QMediaRecorder::RecorderState state);
    void OnError(QMediaRecorder::Error error, const QString& description);

    QTemporaryDir _folder;
    QMediaCaptureSession _session;
    QAudioInput _input;
    QMediaRecorder _recorder;
    std::function<void()> _started;
    std::function<void(QString)> _failed;
    bool _hasStarted = false;
    bool _stopping = false;
    ::Kestrova::Shared::Types::Async::TaskCompletionSource<QByteArray> _finished;
};

} // namespace Kestrova::ViewModels::Sound

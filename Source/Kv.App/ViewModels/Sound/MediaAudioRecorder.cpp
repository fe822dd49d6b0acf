#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QFile>
#include <QMediaFormat>
#include <QUrl>

namespace Kestrova::ViewModels::Sound {

using Shared::Diagnostics::InvalidOperationException;
using Shared::Types::Async::SharedTask;

MediaAudioRecorder::MediaAudioRecorder()
{
    _session.setAudioInput(&_input);
    _session.setRecorder(&_recorder);
    QMediaFormat format(QMediaFormat::MP3);
    format.setAudioCodec(QMediaFormat::AudioCodec::MP3);
    _recorder.setMediaFormat(format);
    _recorder.setEncodingMode(QMediaRecorder::ConstantQualityEncoding);
    _recorder.setQuality(QMediaRecorder::NormalQuality);
    connect(&_recorder, &QMediaRecorder::recorderStateChanged, this, &MediaAudioRecorder::OnStateChanged);
    connect(&_recorder, &QMediaRecorder::errorOccurred, this, &MediaAudioRecorder::OnError);
}

MediaAudioRecorder::~MediaAudioRecorder()
{
    disconnect(&_recorder, nullptr, this, nullptr);
    _recorder.stop();
    _finished.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recorder was closed."))));
}

void MediaAudioRecorder::Start(std::function<void()> started, std::function<void(QString error)> failed)
{
    if (_hasStarted || !_folder.isValid()) {
        if (failed)
            failed(_hasStarted ? QStringLiteral("The recorder has recorded already.")
                               : QStringLiteral("No folder for the recording."));
        return;
    }
    _started = std::move(started);
    _failed = std::move(failed);
    _recorder.setOutputLocation(QUrl::fromLocalFile(_folder.filePath(QStringLiteral("recording.mp3"))));
    _recorder.record();
}

void MediaAudioRecorder::Pause()
{
    if (_recorder.recorderState() == QMediaRecorder::RecordingState)
        _recorder.pause();
}

void MediaAudioRecorder::Resume()
{
    if (_recorder.recorderState() == QMediaRecorder::PausedState)
        _recorder.record();
}

SharedTask<QByteArray> MediaAudioRecorder::Stop()
{
    _stopping = true;
    if (_recorder.recorderState() == QMediaRecorder::StoppedState) {
        if (!_hasStarted)
            _finished.TrySetException(
                std::make_exception_ptr(InvalidOperationException(QStringLiteral("Nothing was recorded."))));
    } else {
        _recorder.stop();
    }
    return _finished.Task();
}

std::chrono::milliseconds MediaAudioRecorder::Duration() const
{
    return std::chrono::milliseconds(_recorder.duration());
}

void MediaAudioRecorder::OnStateChanged(QMediaRecorder::RecorderState state)
{
    if (state == QMediaRecorder::RecordingState && !_hasStarted) {
        _hasStarted = true;
        if (auto started = _started)
            started();
        return;
    }
    if (state != QMediaRecorder::StoppedState || !_hasStarted)
        return;
    // The file is complete once the recorder has stopped.
    QFile file(_recorder.actualLocation().toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        _finished.TrySetException(std::make_exception_ptr(
            InvalidOperationException(QStringLiteral("The recording cannot be read: ") + file.errorString())));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    file.remove();
    _finished.TrySetResult(bytes);
}

void MediaAudioRecorder::OnError(QMediaRecorder::Error, const QString& description)
{
    Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Sound recording failed"))
        .WithProperty(QStringLiteral("Error"), description)
        .Write();
    if (!_hasStarted) {
        if (auto failed = _failed)
            failed(description);
    }
    _finished.TrySetException(std::make_exception_ptr(InvalidOperationException(description)));
}

} // namespace Kestrova::ViewModels::Sound

#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QFile>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <functional>

namespace Kestrova::ViewModels::Sound {

namespace {
// How long a stopped recording's file may stay empty: 100 × 100 ms. The
// encoder writes it out after the stop, and on a busy machine that can
// take seconds; giving up sooner throws the user's recording away.
constexpr int RecordingReadAttempts = 100;
constexpr std::chrono::milliseconds RecordingReadInterval{100};
// The level's PCM: 16 kHz mono, 16-bit; 50 ms a chunk.
constexpr int LevelSampleRate = 16000;
constexpr qsizetype LevelChunkBytes = LevelSampleRate / 20 * 2;

Shared::Types::Async::SharedTask<void> AlreadyDone()
{
    co_return;
}

// The level's source, its device and their reads, all on the level's
// thread. The chunks are raised there, one after another.
class MediaAudioLevelReader final : public QObject
{
public:
    explicit MediaAudioLevelReader(const Shared::Types::Framework::Event<QByteArray>& chunks) : _chunks(chunks) {}
    ~MediaAudioLevelReader() override { Close(); }

    // opened runs here once the source is started (or failed to).
    void Open(const QAudioDevice& device, const std::function<void()>& opened)
    {
        QAudioFormat format;
        format.setSampleRate(LevelSampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        _source = std::make_unique<QAudioSource>(device, format);
        // About twenty readings a second where the server allows it.
        _source->setBufferSize(LevelChunkBytes);
        _device = _source->start();
        if (_device)
            connect(_device, &QIODevice::readyRead, this, &MediaAudioLevelReader::Read);
        opened();
    }

    void Close()
    {
        if (!_source)
            return;
        if (_device)
            disconnect(_device, nullptr, this, nullptr);
        _source->stop();
        _source.reset();
        _device = nullptr;
    }

private:
    void Read()
    {
        if (!_device)
            return;
        try {
            const QByteArray chunk = _device->readAll();
            // The server may hand over seconds at once: each 50 ms is a chunk.
            for (qsizetype at = 0; at < chunk.size(); at += LevelChunkBytes)
                _chunks.Raise(chunk.mid(at, LevelChunkBytes));
        } catch (...) {
            // Nothing may reach Qt's event dispatch; the level is only shown.
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Unable to meter the sound input"))
                .Write();
        }
    }

    const Shared::Types::Framework::Event<QByteArray>& _chunks;
    std::unique_ptr<QAudioSource> _source;
    // The source deletes its device when its server goes away.
    QPointer<QIODevice> _device;
};
} // namespace

using Shared::Diagnostics::InvalidOperationException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

MediaAudioRecorder::MediaAudioRecorder()
{
    _session.setAudioInput(&_input);
    _session.setRecorder(&_recorder);
    QMediaFormat format(QMediaFormat::MP3);
    format.setAudioCodec(QMediaFormat::AudioCodec::MP3);
    _recorder.setMediaFormat(format);
    _recorder.setEncodingMode(QMediaRecorder::ConstantQualityEncoding);
    _recorder.setQuality(QMediaRecorder::NormalQuality);
    // Queued: what an owner does on a report, up to releasing this recorder,
    // happens after the backend's signal has returned, never inside it.
    connect(&_recorder, &QMediaRecorder::recorderStateChanged, this, &MediaAudioRecorder::OnStateChanged,
            Qt::QueuedConnection);
    connect(&_recorder, &QMediaRecorder::errorOccurred, this, &MediaAudioRecorder::OnError, Qt::QueuedConnection);
    connect(&_recorder, &QMediaRecorder::durationChanged, this, &MediaAudioRecorder::OnDuration, Qt::QueuedConnection);
}

MediaAudioRecorder::~MediaAudioRecorder()
{
    Release();
}

SharedTask<void> MediaAudioRecorder::Initialize()
{
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull())
        throw InvalidOperationException(QStringLiteral("There is no audio input."));
    if (!_folder.isValid())
        throw InvalidOperationException(QStringLiteral("No folder for the recording."));
    _input.setDevice(device);
    _input.setVolume(1.0f);
    return AlreadyDone();
}

SharedTask<void> MediaAudioRecorder::Start()
{
    if (_hasStarted || _released)
        throw InvalidOperationException(QStringLiteral("The recorder has recorded already."));
    _recorder.setOutputLocation(QUrl::fromLocalFile(_folder.filePath(QStringLiteral("recording.mp3"))));
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::RecordingState;
    auto reached = _stateReached->Task();
    _recorder.record();
    return reached;
}

SharedTask<void> MediaAudioRecorder::Pause()
{
    if (_recorder.recorderState() != QMediaRecorder::RecordingState)
        return AlreadyDone();
    StopLevel();
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::PausedState;
    auto reached = _stateReached->Task();
    _recorder.pause();
    return reached;
}

SharedTask<void> MediaAudioRecorder::Resume()
{
    if (_recorder.recorderState() != QMediaRecorder::PausedState)
        return AlreadyDone();
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::RecordingState;
    auto reached = _stateReached->Task();
    _recorder.record();
    return reached;
}

SharedTask<QByteArray> MediaAudioRecorder::Stop()
{
    _stopping = true;
    StopLevel();
    if (_recorder.recorderState() == QMediaRecorder::StoppedState) {
        if (!_hasStarted)
            _finished.TrySetException(
                std::make_exception_ptr(InvalidOperationException(QStringLiteral("Nothing was recorded."))));
    } else {
        _recorder.stop();
    }
    return _finished.Task();
}

void MediaAudioRecorder::Release()
{
    if (std::exchange(_released, true))
        return;
    StopLevel();
    disconnect(&_recorder, nullptr, this, nullptr);
    _recorder.stop();
    _session.setAudioInput(nullptr);
    if (_stateReached)
        _stateReached->TrySetException(
            std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recorder was closed."))));
    _finished.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recorder was closed."))));
    QFile::remove(_folder.filePath(QStringLiteral("recording.mp3")));
}

std::chrono::milliseconds MediaAudioRecorder::Duration() const
{
    return std::chrono::milliseconds(_recorder.duration());
}

void MediaAudioRecorder::StartLevel()
{
    if (_levelThread)
        return;
    _levelThread = std::make_unique<QThread>();
    _levelThread->setObjectName(QStringLiteral("Sound level"));
    auto* reader = new MediaAudioLevelReader(PcmChunk);
    reader->moveToThread(_levelThread.get());
    _levelReader = reader;
    _levelThread->start();
    _levelOpening = true;
    const std::uint64_t generation = ++_levelGeneration;
    // Posted back: this object outlives the thread, and Qt drops the call
    // if it is gone first.
    auto opened = [this, generation] {
        QMetaObject::invokeMethod(this, [this, generation] { OnLevelOpened(generation); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        reader, [reader, device = _input.device(), opened] { reader->Open(device, opened); }, Qt::QueuedConnection);
}

void MediaAudioRecorder::StopLevel()
{
    if (!_levelThread)
        return;
    ++_levelGeneration;
    _levelOpening = false;
    // The source stops on its own thread, after a read in progress there;
    // the reader goes when the thread ends, before wait() returns.
    auto* reader = static_cast<MediaAudioLevelReader*>(std::exchange(_levelReader, nullptr));
    QMetaObject::invokeMethod(
        reader,
        [reader] {
            reader->Close();
            reader->deleteLater();
        },
        Qt::BlockingQueuedConnection);
    _levelThread->quit();
    _levelThread->wait();
    _levelThread.reset();
}

void MediaAudioRecorder::OnStateChanged(QMediaRecorder::RecorderState state)
{
    // A report queued before the release is of no one's concern.
    if (_released)
        return;
    if (state == QMediaRecorder::RecordingState) {
        _hasStarted = true;
        StartLevel();
    }
    // Recording is reported once the level's input is open too: the
    // backend's input takes about as long to deliver, and the running time
    // should not count that start.
    if (_stateReached && state == _awaitedState && !(state == QMediaRecorder::RecordingState && _levelOpening))
        ReachState();
    if (state != QMediaRecorder::StoppedState || !_hasStarted || !_stopping)
        return;
    ReadRecording(RecordingReadAttempts);
}

void MediaAudioRecorder::OnLevelOpened(std::uint64_t generation)
{
    if (generation != _levelGeneration || !_levelOpening)
        return;
    _levelOpening = false;
    if (_stateReached && _awaitedState == QMediaRecorder::RecordingState
        && _recorder.recorderState() == QMediaRecorder::RecordingState)
        ReachState();
}

void MediaAudioRecorder::ReachState()
{
    auto reached = std::move(*_stateReached);
    _stateReached.reset();
    reached.TrySetResult();
}

void MediaAudioRecorder::ReadRecording(int attemptsLeft)
{
    QFile file(_recorder.actualLocation().toLocalFile());
    if (!file.open(QIODevice::ReadOnly)) {
        _finished.TrySetException(std::make_exception_ptr(
            InvalidOperationException(QStringLiteral("The recording cannot be read: ") + file.errorString())));
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    if (bytes.isEmpty()) {
        if (attemptsLeft > 0) {
            QPointer<MediaAudioRecorder> self(this);
            QTimer::singleShot(RecordingReadInterval, this, [self, attemptsLeft] {
                if (self)
                    self->ReadRecording(attemptsLeft - 1);
            });
            return;
        }
        file.remove();
        _finished.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recording is empty."))));
        return;
    }
    file.remove();
    _finished.TrySetResult(bytes);
}

void MediaAudioRecorder::OnError(QMediaRecorder::Error error, const QString& description)
{
    if (_released)
        return;
    Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Sound recording failed"))
        .WithProperty(QStringLiteral("Error"), description)
        .Write();
    StopLevel();
    const auto failure = std::make_exception_ptr(InvalidOperationException(description));
    if (_stateReached) {
        auto reached = std::move(*_stateReached);
        _stateReached.reset();
        reached.TrySetException(failure);
    }
    _finished.TrySetException(failure);
    if (_hasStarted)
        Failed.Raise(static_cast<int>(error), description);
}

void MediaAudioRecorder::OnDuration(qint64 duration)
{
    if (_released || _limitReported || std::chrono::milliseconds(duration) < RecordLimit)
        return;
    _limitReported = true;
    RecordLimitExceeded.Raise();
}

bool MediaAudioCaptureDevices::HasInputDevice() const
{
    return !QMediaDevices::audioInputs().isEmpty();
}

std::shared_ptr<IAudioRecorder> MediaAudioCaptureDevices::CreateRecorder()
{
    return std::make_shared<MediaAudioRecorder>();
}

} // namespace Kestrova::ViewModels::Sound

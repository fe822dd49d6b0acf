#include "Kv.App/ViewModels/Sound/MediaAudioRecorder.h"

#include "Kv.App/ViewModels/Sound/SoundServerRecordWatch.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QFile>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <pulse/error.h>
#include <pulse/simple.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace Kestrova::ViewModels::Sound {

namespace {
// How long a stopped recording's file may stay empty: 100 × 100 ms. The
// encoder writes it out after the stop, and on a busy machine that can
// take seconds; giving up sooner throws the user's recording away.
constexpr int RecordingReadAttempts = 100;
constexpr std::chrono::milliseconds RecordingReadInterval{100};
// How long a started recording may wait for its first sound. The backend
// reports recording before any sound reaches it, and now and then (more
// often with several recordings starting at once) its capture never starts:
// a new capture is made then, and if that hears nothing either the start
// fails, before the user speaks to a recorder that keeps nothing. A machine
// busy with other work starts its capture late: seconds late, but it does.
constexpr std::chrono::seconds FirstSoundLimit{8};
constexpr int CaptureAttempts = 2;
// A capture whose input the backend cannot open, before any sound came, is
// made anew once after this wait: a sound server just started offers its
// input a moment late. Failing again while the system lists the input, the
// input is one the system will not hand us.
constexpr std::chrono::milliseconds InputOpenRetryWait{1000};
// The level's PCM: 16 kHz mono, 16-bit; 50 ms a chunk.
constexpr int LevelSampleRate = 16000;
constexpr qsizetype LevelChunkBytes = LevelSampleRate / 20 * 2;
// The level's stream at the sound server; a capture's input is told from it.
constexpr const char* LevelStreamName = "Sound level";

Shared::Types::Async::SharedTask<void> AlreadyDone()
{
    co_return;
}

// The connection to the level's input can wait on its server for ever
// (an input the server holds suspended): a stop waits this long for the
// level's thread, then leaves it to end on its own.
constexpr unsigned long LevelStopLimitMs = 2000;
// With no server to read from, the level tries again after this wait,
// looking for a stop meanwhile.
constexpr std::chrono::milliseconds LevelReconnectWait{500};
constexpr std::chrono::milliseconds LevelStopPoll{50};
} // namespace

// What the level's thread reaches of its recorder. The recorder cuts it when
// the level stops, under the lock each chunk's raise holds: once the cut is
// made no raise is running and none starts.
struct Detail::MediaAudioLevelOutlet
{
    std::mutex mutex;
    MediaAudioRecorder* recorder = nullptr;
    // Set when the level stops: the reads end at their next chunk.
    std::atomic<bool> stopped = false;
};

// One capture of the input into a file.
struct Detail::MediaAudioCapture
{
    QMediaCaptureSession session;
    QAudioInput input;
    QMediaRecorder recorder;
};

namespace {

// The level's input, read straight from the sound server on the level's
// thread: the media backend's own input never connects again once its
// server has gone, while this one connects anew whenever the server is
// back. The chunks are raised there, one after another.
class MediaAudioLevelReader final : public QObject
{
public:
    explicit MediaAudioLevelReader(std::shared_ptr<Detail::MediaAudioLevelOutlet> outlet) : _outlet(std::move(outlet)) {}

    // Reads until the level stops; opened runs here after the first try to
    // connect, made or not.
    void Run(const QByteArray& device, const std::function<void()>& opened)
    {
        const pa_sample_spec format{PA_SAMPLE_S16LE, LevelSampleRate, 1};
        // About twenty readings a second where the server allows it.
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.fragsize = static_cast<std::uint32_t>(LevelChunkBytes);
        bool told = false;
        while (!Stopped()) {
            int error = 0;
            pa_simple* input = pa_simple_new(nullptr, "Kestrova", PA_STREAM_RECORD,
                                             device.isEmpty() ? nullptr : device.constData(), LevelStreamName, &format,
                                             nullptr, &attributes, &error);
            if (!std::exchange(told, true))
                opened();
            if (!input) {
                WaitBeforeConnecting();
                continue;
            }
            QByteArray chunk(LevelChunkBytes, Qt::Uninitialized);
            // A failed read is a server gone: connected anew once it is back.
            while (!Stopped() && pa_simple_read(input, chunk.data(), static_cast<size_t>(chunk.size()), &error) >= 0)
                Raise(chunk);
            pa_simple_free(input);
        }
    }

private:
    bool Stopped() const { return _outlet->stopped.load(); }

    void WaitBeforeConnecting()
    {
        for (auto waited = std::chrono::milliseconds(0); waited < LevelReconnectWait && !Stopped();
             waited += LevelStopPoll)
            QThread::msleep(static_cast<unsigned long>(LevelStopPoll.count()));
    }

    void Raise(const QByteArray& chunk)
    {
        try {
            std::lock_guard lock(_outlet->mutex);
            if (_outlet->recorder)
                _outlet->recorder->PcmChunk.Raise(chunk);
        } catch (...) {
            // Nothing may reach Qt's event dispatch; the level is only shown.
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
                .AsError(QStringLiteral("Unable to meter the sound input"))
                .Write();
        }
    }

    const std::shared_ptr<Detail::MediaAudioLevelOutlet> _outlet;
};
} // namespace

using Shared::Diagnostics::InvalidOperationException;
using Shared::Diagnostics::UnauthorizedAccessException;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;

MediaAudioRecorder::MediaAudioRecorder()
{
    MakeCapture();
}

void MediaAudioRecorder::MakeCapture()
{
    _capture = std::make_unique<Detail::MediaAudioCapture>();
    auto& recorder = _capture->recorder;
    _capture->session.setRecorder(&recorder);
    QMediaFormat format(QMediaFormat::MP3);
    format.setAudioCodec(QMediaFormat::AudioCodec::MP3);
    recorder.setMediaFormat(format);
    recorder.setEncodingMode(QMediaRecorder::ConstantQualityEncoding);
    recorder.setQuality(QMediaRecorder::NormalQuality);
    if (!_inputDevice.isNull()) {
        _capture->input.setDevice(_inputDevice);
        _capture->input.setVolume(1.0f);
    }
    // Queued: what an owner does on a report, up to releasing this recorder,
    // happens after the backend's signal has returned, never inside it. A
    // report of a capture given up is dropped.
    const std::uint64_t generation = ++_captureGeneration;
    connect(
        &recorder, &QMediaRecorder::recorderStateChanged, this,
        [this, generation](QMediaRecorder::RecorderState state) {
            if (generation == _captureGeneration)
                OnStateChanged(state);
        },
        Qt::QueuedConnection);
    connect(
        &recorder, &QMediaRecorder::errorOccurred, this,
        [this, generation](QMediaRecorder::Error error, const QString& description) {
            if (generation == _captureGeneration)
                OnError(error, description);
        },
        Qt::QueuedConnection);
    connect(
        &recorder, &QMediaRecorder::durationChanged, this,
        [this, generation](qint64 duration) {
            if (generation == _captureGeneration)
                OnDuration(duration);
        },
        Qt::QueuedConnection);
}

void MediaAudioRecorder::EndCapture()
{
    _inputWatch.reset();
    ++_captureGeneration;
    disconnect(&_capture->recorder, nullptr, this, nullptr);
    _capture->recorder.stop();
    _capture->session.setAudioInput(nullptr);
}

void MediaAudioRecorder::RecordAttempt()
{
    ++_captureAttempt;
    _capture->recorder.setOutputLocation(
        QUrl::fromLocalFile(_folder.filePath(QStringLiteral("recording-%1.mp3").arg(_captureAttempt))));
    // The backend starts the input's source when the input joins, and links
    // the recording to it on record; a link made before the source has agreed
    // its format leaves it silent for good (a busy machine starts the source
    // late). So the source is started alone, and recorded from once its
    // stream is open.
    const std::uint64_t generation = _captureGeneration;
    _inputWatch = std::make_unique<SoundServerRecordWatch>(
        this, QByteArray(LevelStreamName),
        SoundServerRecordWatch::Reports{[this, generation] { OnInputWatched(generation); },
                                        [this, generation] { OnInputOpened(generation); },
                                        [this, generation] { OnInputUnwatched(generation); }});
    QPointer<MediaAudioRecorder> self(this);
    QTimer::singleShot(FirstSoundLimit, this, [self, attempt = _captureAttempt] {
        if (self && self->_captureAttempt == attempt)
            self->OnFirstSoundLate();
    });
}

bool MediaAudioRecorder::IsAttemptCurrent(std::uint64_t generation) const
{
    return generation == _captureGeneration && !_released && !_stopping;
}

void MediaAudioRecorder::OnInputWatched(std::uint64_t generation)
{
    if (IsAttemptCurrent(generation))
        _capture->session.setAudioInput(&_capture->input);
}

void MediaAudioRecorder::OnInputOpened(std::uint64_t generation)
{
    if (!IsAttemptCurrent(generation))
        return;
    _inputWatch.reset();
    _capture->recorder.record();
}

void MediaAudioRecorder::OnInputUnwatched(std::uint64_t generation)
{
    if (!IsAttemptCurrent(generation))
        return;
    _inputWatch.reset();
    Shared::Diagnostics::Logging::Logger::AsWarning(
        QStringLiteral("The sound server cannot be watched; recording without waiting for the input"))
        .Write();
    if (!_capture->session.audioInput())
        _capture->session.setAudioInput(&_capture->input);
    _capture->recorder.record();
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
    _inputDevice = device;
    _capture->input.setDevice(device);
    _capture->input.setVolume(1.0f);
    return AlreadyDone();
}

SharedTask<void> MediaAudioRecorder::Start()
{
    if (_hasStarted || _released)
        throw InvalidOperationException(QStringLiteral("The recorder has recorded already."));
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::RecordingState;
    auto reached = _stateReached->Task();
    RecordAttempt();
    return reached;
}

SharedTask<void> MediaAudioRecorder::Pause()
{
    if (_capture->recorder.recorderState() != QMediaRecorder::RecordingState)
        return AlreadyDone();
    StopLevel();
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::PausedState;
    auto reached = _stateReached->Task();
    _capture->recorder.pause();
    return reached;
}

SharedTask<void> MediaAudioRecorder::Resume()
{
    if (_capture->recorder.recorderState() != QMediaRecorder::PausedState)
        return AlreadyDone();
    _stateReached.emplace();
    _awaitedState = QMediaRecorder::RecordingState;
    auto reached = _stateReached->Task();
    _capture->recorder.record();
    return reached;
}

SharedTask<QByteArray> MediaAudioRecorder::Stop()
{
    _stopping = true;
    StopLevel();
    if (_capture->recorder.recorderState() == QMediaRecorder::StoppedState) {
        if (!_hasStarted)
            _finished.TrySetException(
                std::make_exception_ptr(InvalidOperationException(QStringLiteral("Nothing was recorded."))));
    } else {
        _capture->recorder.stop();
    }
    return _finished.Task();
}

void MediaAudioRecorder::Release()
{
    if (std::exchange(_released, true))
        return;
    StopLevel();
    EndCapture();
    if (_stateReached)
        _stateReached->TrySetException(
            std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recorder was closed."))));
    _finished.TrySetException(std::make_exception_ptr(InvalidOperationException(QStringLiteral("The recorder was closed."))));
    for (int attempt = 1; attempt <= _captureAttempt; ++attempt)
        QFile::remove(_folder.filePath(QStringLiteral("recording-%1.mp3").arg(attempt)));
}

std::chrono::milliseconds MediaAudioRecorder::Duration() const
{
    return std::chrono::milliseconds(_capture->recorder.duration());
}

void MediaAudioRecorder::StartLevel()
{
    if (_levelThread)
        return;
    _levelThread = std::make_unique<QThread>();
    _levelThread->setObjectName(QStringLiteral("Sound level"));
    _levelOutlet = std::make_shared<Detail::MediaAudioLevelOutlet>();
    _levelOutlet->recorder = this;
    auto* reader = new MediaAudioLevelReader(_levelOutlet);
    reader->moveToThread(_levelThread.get());
    _levelReader = reader;
    _levelThread->start();
    _levelOpening = true;
    const std::uint64_t generation = ++_levelGeneration;
    // Posted back while the outlet still leads here; Qt drops the call if
    // this object is gone before it runs.
    auto opened = [outlet = _levelOutlet, generation] {
        std::lock_guard lock(outlet->mutex);
        if (auto* recorder = outlet->recorder)
            QMetaObject::invokeMethod(
                recorder, [recorder, generation] { recorder->OnLevelOpened(generation); }, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(
        reader, [reader, device = _inputDevice.id(), opened] { reader->Run(device, opened); }, Qt::QueuedConnection);
}

void MediaAudioRecorder::StopLevel()
{
    if (!_levelThread)
        return;
    ++_levelGeneration;
    _levelOpening = false;
    _levelOutlet->stopped = true;
    {
        // After a raise in progress; none reaches this object afterwards.
        std::lock_guard lock(_levelOutlet->mutex);
        _levelOutlet->recorder = nullptr;
    }
    _levelOutlet.reset();
    // The reads end on their own thread at their next chunk; the reader
    // goes when the thread ends.
    auto* reader = static_cast<MediaAudioLevelReader*>(std::exchange(_levelReader, nullptr));
    QMetaObject::invokeMethod(reader, [reader] { reader->deleteLater(); }, Qt::QueuedConnection);
    QThread* thread = _levelThread.get();
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->quit();
    if (thread->wait(LevelStopLimitMs))
        _levelThread.reset();
    else
        static_cast<void>(_levelThread.release());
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
    if (_stateReached && state == _awaitedState && (state != QMediaRecorder::RecordingState || IsRecordingHeard()))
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
    if (_stateReached && _awaitedState == QMediaRecorder::RecordingState && IsRecordingHeard())
        ReachState();
}

bool MediaAudioRecorder::IsRecordingHeard() const
{
    return _capture->recorder.recorderState() == QMediaRecorder::RecordingState && _soundArrived;
}

void MediaAudioRecorder::OnFirstSoundLate()
{
    if (_released || _soundArrived)
        return;
    if (_captureAttempt < CaptureAttempts) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("No sound reached the recording; capturing anew"))
            .Write();
        EndCapture();
        MakeCapture();
        RecordAttempt();
        return;
    }
    Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("No sound reached the recording")).Write();
    // An input that opens after all records nothing.
    _inputWatch.reset();
    StopLevel();
    const auto failure = std::make_exception_ptr(InvalidOperationException(QStringLiteral("No sound came from the input.")));
    if (_stateReached) {
        auto reached = std::move(*_stateReached);
        _stateReached.reset();
        reached.TrySetException(failure);
    }
    _finished.TrySetException(failure);
    _capture->recorder.stop();
}

void MediaAudioRecorder::ReachState()
{
    auto reached = std::move(*_stateReached);
    _stateReached.reset();
    reached.TrySetResult();
}

void MediaAudioRecorder::ReadRecording(int attemptsLeft)
{
    QFile file(_capture->recorder.actualLocation().toLocalFile());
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

bool MediaAudioRecorder::IsInputListed() const
{
    return QMediaDevices::audioInputs().contains(_inputDevice);
}

void MediaAudioRecorder::OnError(QMediaRecorder::Error error, const QString& description)
{
    if (_released)
        return;
    // The backend could not open the input before any sound came.
    const bool notOpened = error == QMediaRecorder::ResourceError && !_soundArrived && _stateReached &&
                           _awaitedState == QMediaRecorder::RecordingState;
    if (notOpened && !_inputOpenRetried) {
        _inputOpenRetried = true;
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("The sound input did not open; capturing anew"))
            .WithProperty(QStringLiteral("Error"), description)
            .Write();
        // The ended capture reports nothing more; a new one is made only
        // when it records, as a capture reports an input it cannot open as
        // soon as the input joins it.
        EndCapture();
        QPointer<MediaAudioRecorder> self(this);
        QTimer::singleShot(InputOpenRetryWait, this, [self] {
            if (!self || self->_released || !self->_stateReached)
                return;
            self->MakeCapture();
            self->RecordAttempt();
        });
        return;
    }
    Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Sound recording failed"))
        .WithProperty(QStringLiteral("Error"), description)
        .Write();
    _inputWatch.reset();
    StopLevel();
    // Still listed yet never opened: refused. Gone from the list: no input,
    // which the recorder's owner tells from the device list.
    const auto failure = notOpened && IsInputListed()
                             ? std::make_exception_ptr(UnauthorizedAccessException(
                                   QStringLiteral("The sound input could not be opened: ") + description))
                             : std::make_exception_ptr(InvalidOperationException(description));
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
    if (_released)
        return;
    // The duration counts what reached the encoder: the first sound is in.
    if (duration > 0 && !_soundArrived) {
        _soundArrived = true;
        if (_stateReached && _awaitedState == QMediaRecorder::RecordingState && IsRecordingHeard())
            ReachState();
    }
    if (_limitReported || std::chrono::milliseconds(duration) < RecordLimit)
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

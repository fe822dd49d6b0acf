/*
 * Drives the dialogs for choosing how to add a sound, recording it and reviewing it; their
 * commands end in callbacks given at construction. In the recorder, a command passes a guard and
 * starts a coroutine that keeps the recorder alive, awaits the capture and then updates the bound
 * state. An exception that leaves such a flow reaches OnCommandFailed, which puts the recorder
 * back to idle. The state flags decide both which commands are enabled and what a resumed flow may
 * still do, so they have to be read again after an await. Input levels take another path: they are
 * metered in a shared sink and posted to the UI thread as a bar height.
 */
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Diagnostics/UnauthorizedAccessException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TimeSource.h"

#include <exception>
#include <mutex>

namespace Kestrova::ViewModels::Sound {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Foundation::Qml::BindingTable;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;

namespace {

// Rethrows the stored exception, since its type can only be found by catching it. The pointer must
// hold an exception: rethrowing a null one is undefined. Anything not derived from std::exception
// has no text to give and gets the fixed one.
QString ErrorText(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown error");
    }
}

} // namespace

struct SoundRecordViewModel::LevelSink
{
    explicit LevelSink(std::shared_ptr<Services::IUIThreadService> ui) : Ui(std::move(ui)) {}

    // Kept here so that a height can be posted without reaching through the recorder, which may
    // already be gone.
    const std::shared_ptr<Services::IUIThreadService> Ui;
    // The capture raises chunks one after another; the lock only keeps a
    // renewed capture's first chunk in order with the last one's.
    std::mutex Mutex;
    // Used under Mutex. It outlives a single capture, so what it holds carries over when the
    // capture is renewed.
    SoundLevelMeter Meter;
};

SoundOptionSelectionViewModel::SoundOptionSelectionViewModel(
    std::shared_ptr<Services::Modal::IModalService> modalService, std::shared_ptr<ThemeApplicator> themeApplicatorService,
    std::function<void()> doRecordSound, std::function<void()> doPickSound,
    std::function<void(AddSoundOption)> doRememberChoice)
    : RecordSoundCommand([this] { DoRecordSound(); }), PickSoundCommand([this] { DoPickSound(); }),
      _modalService(std::move(modalService)), _themeApplicatorService(std::move(themeApplicatorService)),
      _doRecordSound(std::move(doRecordSound)), _doPickSound(std::move(doPickSound)),
      _doRememberChoice(std::move(doRememberChoice))
{
    // The guards test the members, because the parameters have been moved from by now. The theme
    // service is not checked and may be null.
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_doRecordSound, "doRecordSound");
    Guard::IsNotNull(_doPickSound, "doPickSound");
    Guard::IsNotNull(_doRememberChoice, "doRememberChoice");
}

const BindingTable<SoundOptionSelectionViewModel>& SoundOptionSelectionViewModel::Bindings()
{
    using M = SoundOptionSelectionViewModel;
    // Built once, on the first call. The property name must stay the same as the one
    // SetIsRememberChoice passes to SetValue, or a change would be reported under a name no view
    // is bound to.
    static const auto table = BindingTable<M>()
                                  .Property("IsRememberChoice", &M::IsRememberChoice, &M::SetIsRememberChoice)
                                  .Command("RecordSoundCommand", &M::RecordSoundCommand)
                                  .Command("PickSoundCommand", &M::PickSoundCommand);
    return table;
}

void SoundOptionSelectionViewModel::Choose(AddSoundOption option, const std::function<void()>& action)
{
    // Copies: closing may release this object.
    const auto run = action;
    // The action parameter refers to one of this object's own members, so it would dangle along
    // with the object. After Close only these locals may be used.
    const auto remember = _doRememberChoice;
    const bool remembering = _isRememberChoice;
    const auto modals = _modalService;
    modals->Close();
    if (remembering)
        remember(option);
    run();
}

// The conditions given to the commands are repeated as guards in the Do methods, because Start,
// Pause, Resume and Stop call those directly without asking the command. A change to one has to be
// made in the other as well.
SoundRecordViewModel::SoundRecordViewModel(std::function<void()> doStart, std::function<void()> doDoFinish,
                                           std::function<void()> doDoClose, SaveRecording doSavePreviewRecording,
                                           std::shared_ptr<ThemeApplicator> themeApplicatorService,
                                           std::shared_ptr<Services::IDialogService> dialogService,
                                           std::shared_ptr<Services::IManagedDialogService> managedDialogService,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           std::shared_ptr<IAudioCaptureDevices> captureDevices)
    : StartCommand([this] { DoStartRecording(); }, [this] { return !_isRecording && !_isPaused && !_isStarting && !_disposed; }),
      PauseCommand([this] { DoPauseRecording(); }, [this] { return _isRecording && !_isPaused && !_isStopping; }),
      ResumeCommand([this] { DoResumeRecording(); }, [this] { return _isRecording && _isPaused && !_isStopping; }),
      StopCommand([this] { DoStopRecording(); }, [this] { return _isRecording && !_isStopping; }),
      CloseCommand([this] { Close(); }), _doStart(std::move(doStart)), _doDoFinish(std::move(doDoFinish)),
      _doDoClose(std::move(doDoClose)), _doSavePreviewRecording(std::move(doSavePreviewRecording)),
      _themeApplicatorService(std::move(themeApplicatorService)), _dialogService(std::move(dialogService)),
      _managedDialogService(std::move(managedDialogService)), _uiThreadService(std::move(uiThreadService)),
      _captureDevices(std::move(captureDevices))
{
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_doStart, "doStart");
    Guard::IsNotNull(_doDoFinish, "doDoFinish");
    Guard::IsNotNull(_doDoClose, "doDoClose");
    Guard::IsNotNull(_doSavePreviewRecording, "doSavePreviewRecording");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_captureDevices, "captureDevices");
    // Made after the guards, so the sink's UI service is not null. The same sink serves every
    // capture this recorder creates.
    _level = std::make_shared<LevelSink>(_uiThreadService);
}

SoundRecordViewModel::~SoundRecordViewModel()
{
    // Does nothing if the recorder was disposed before. Nothing that Dispose calls may use
    // shared_from_this, which throws once destruction has begun.
    Dispose();
}

const BindingTable<SoundRecordViewModel>& SoundRecordViewModel::Bindings()
{
    using M = SoundRecordViewModel;
    // The names of the changing properties match those passed to SetValue. MaxSoundInputBarHeight
    // is a constant, so no change is ever reported for it.
    static const auto table = BindingTable<M>()
                                  .Property("IsRecording", &M::IsRecording)
                                  .Property("IsPaused", &M::IsPaused)
                                  .Property("TimerText", &M::TimerText)
                                  .Property("ActiveSoundInputBarHeight", &M::ActiveSoundInputBarHeight)
                                  .Property("MaxSoundInputBarHeight", &M::MaxSoundInputBarHeight)
                                  .Command("StartCommand", &M::StartCommand)
                                  .Command("PauseCommand", &M::PauseCommand)
                                  .Command("ResumeCommand", &M::ResumeCommand)
                                  .Command("StopCommand", &M::StopCommand)
                                  .Command("CloseCommand", &M::CloseCommand);
    return table;
}

QString SoundRecordViewModel::FormatElapsed(std::int64_t seconds)
{
    // A negative count is shown as zero. For 93784 seconds, days is 1, the hours are 26 % 24 = 2,
    // the minutes 1563 % 60 = 3 and the seconds 4, which gives "1.02:03:04"; 3599 gives "00:59:59"
    // with no day part.
    const std::int64_t total = std::max<std::int64_t>(0, seconds);
    const std::int64_t days = total / 86400;
    const QString time = QStringLiteral("%1:%2:%3")
                             .arg((total / 3600) % 24, 2, 10, QLatin1Char('0'))
                             .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
                             .arg(total % 60, 2, 10, QLatin1Char('0'));
    return days > 0 ? QString::number(days) + QLatin1Char('.') + time : time;
}

void SoundRecordViewModel::RefreshCommands()
{
    // The conditions read plain flags that announce nothing themselves, so this has to follow a
    // change to any of them. CloseCommand is left out because it was given no condition.
    StartCommand.Refresh();
    PauseCommand.Refresh();
    ResumeCommand.Refresh();
    StopCommand.Refresh();
}

void SoundRecordViewModel::SetState(bool isRecording, bool isPaused)
{
    // Both flags are written before the commands are refreshed, so no condition is evaluated on a
    // half-changed pair. A paused recording has both set: IsRecording stays true during a pause.
    SetValue(_isRecording, isRecording, "IsRecording");
    SetValue(_isPaused, isPaused, "IsPaused");
    RefreshCommands();
}

void SoundRecordViewModel::SetIsStarting(bool value)
{
    // Starting is not a bound property, so it is assigned without a change report; only the
    // commands depend on it.
    _isStarting = value;
    RefreshCommands();
}

void SoundRecordViewModel::Run(Flow flow, const char* operation)
{
    // Only a weak pointer goes into the wrapper, so the error handling does not itself keep the
    // recorder alive. If the recorder is gone when the flow fails, the error is dropped.
    std::weak_ptr<SoundRecordViewModel> weak = weak_from_this();
    // The lambda captures nothing on purpose: parameters are copied into the coroutine's frame,
    // while captures would die with the closure when Run returns. The name is stored as a bare
    // pointer, so callers must pass a string literal or something that lives as long.
    auto guarded = [](Flow work, std::weak_ptr<SoundRecordViewModel> owner, const char* name) -> Flow {
        std::exception_ptr failure;
        try {
            co_await std::move(work);
        } catch (...) {
            failure = std::current_exception();
        }
        if (!failure)
            co_return;
        if (auto self = owner.lock())
            self->OnCommandFailed(failure, name);
    };
    auto running = guarded(std::move(flow), weak, operation);
    Shared::Types::Async::FireAndForget(std::move(running), QStringLiteral("Unable to run the recorder's command"));
}

SharedTask<void> SoundRecordViewModel::ShowMessage(std::shared_ptr<Services::IDialogService> dialogs, QString titleKey,
                                                   QString messageKey)
{
    // The dialog service and the keys are taken by value, so they stay valid while the dialog is
    // open even if the recorder is released meanwhile.
    auto showing = dialogs->ShowMessageOkOnly(Localizer::LocalizeByKeyOrDefault(titleKey),
                                              Localizer::LocalizeByKeyOrDefault(messageKey));
    co_await std::move(showing);
}

void SoundRecordViewModel::OnCommandFailed(std::exception_ptr error, const char* operation)
{
    Logger::WithException(error)
        .AsError(QStringLiteral("The sound recorder's command failed"))
        .WithProperty(QStringLiteral("Operation"), QString::fromLatin1(operation))
        .Write();
    // The clean-up comes before the check for disposal, so the capture is let go in either case; a
    // disposed recorder merely shows no dialog. Both _isStopping and _isStarting are cleared
    // because any of the flows can end here.
    StopTimer();
    ReleaseCapture();
    _isStopping = false;
    SetIsStarting(false);
    SetState(false, false);
    if (_disposed)
        return;
    // An input the system lists but will not hand over is refused: the user
    // is told where access is given. One gone from the list is no input.
    bool refused = false;
    // Rethrown only to learn the type. The empty handler for the rest is intended, as the error
    // has already been logged.
    try {
        std::rethrow_exception(error);
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        refused = true;
    } catch (...) {
    }
    // The device list is asked now, after the failure, so an input unplugged during the recording
    // is reported as missing and not as a general failure. A refusal takes precedence and skips
    // the question.
    const bool noInput = !refused && !_captureDevices->HasInputDevice();
    const QString title = refused   ? QStringLiteral("AudioMicrophoneAccessDeniedTitle")
                          : noInput ? QStringLiteral("AudioNoInputDevice")
                                    : QStringLiteral("AudioRecordingFailedTitle");
    const QString message = refused   ? QStringLiteral("AudioMicrophoneAccessDeniedMessage")
                            : noInput ? QStringLiteral("AudioNoCaptureDeviceFound")
                                      : QStringLiteral("AudioRecordingFailedMessage");
    auto telling = ShowMessage(_dialogService, title, message);
    Shared::Types::Async::FireAndForget(std::move(telling), QStringLiteral("Unable to tell that the recording failed"));
}

SharedTask<bool> SoundRecordViewModel::InitMediaCapture(std::shared_ptr<SoundRecordViewModel> self)
{
    // The previous capture is disconnected and released before a new one is made, so its late
    // events cannot be taken for those of the new one.
    self->ReleaseCapture();
    if (!self->_captureDevices->HasInputDevice()) {
        auto telling = ShowMessage(self->_dialogService, QStringLiteral("AudioNoInputDevice"),
                                   QStringLiteral("AudioNoCaptureDeviceFound"));
        co_await std::move(telling);
        co_return false;
    }
    // The outcome is stored and dealt with after the try block, because co_await is not allowed
    // inside a catch handler and the refusal has a dialog to await.
    std::exception_ptr failure;
    bool refused = false;
    try {
        auto capture = self->_captureDevices->CreateRecorder();
        if (!capture)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no capture of the input."));
        // Stored before it is initialized, so that ReleaseCapture can find it if initializing
        // fails or the recorder is disposed during the wait.
        self->_mediaCapture = capture;
        std::weak_ptr<SoundRecordViewModel> weak = self;
        // On the capture's thread.
        self->_pcmChunk = capture->PcmChunk.Subscribe([weak, level = self->_level](const QByteArray& chunk) {
            // A chunk that yields no reading leaves the bar as it is.
            if (const auto reading = SoundLevelMeter::Reading(chunk))
                ShowLevel(level, weak, *reading);
        });
        // The recorder owns the capture, so a strong pointer in this handler or the next would
        // close a cycle and keep both alive. Locking also holds the recorder for the length of the
        // call.
        self->_limitExceeded = capture->RecordLimitExceeded.Subscribe([weak] {
            if (auto owner = weak.lock())
                owner->OnRecordLimitExceeded();
        });
        self->_failed = capture->Failed.Subscribe([weak](int code, const QString& message) {
            if (auto owner = weak.lock())
                owner->OnCaptureFailed(code, message);
        });
        auto initializing = capture->Initialize();
        co_await std::move(initializing);
    } catch (const Shared::Diagnostics::UnauthorizedAccessException&) {
        refused = true;
    } catch (...) {
        failure = std::current_exception();
    }
    if (refused) {
        self->ReleaseCapture();
        // No settings page to open here: the texts say where access is given.
        auto telling = ShowMessage(self->_dialogService, QStringLiteral("AudioMicrophoneAccessDeniedTitle"),
                                   QStringLiteral("AudioMicrophoneAccessDeniedMessage"));
        co_await std::move(telling);
        co_return false;
    }
    if (failure) {
        self->ReleaseCapture();
        self->SetState(false, false);
        Logger::AsInformation(ErrorText(failure)).Write();
        co_return false;
    }
    co_return true;
}

void SoundRecordViewModel::DoStartRecording()
{
    if (_disposed || _isRecording || _isPaused || _isStarting)
        return;
    // Raised before the flow runs, so a second start is refused while the first still waits for
    // the capture. The recorder must be owned by a shared_ptr for the next step, since
    // shared_from_this throws otherwise.
    SetIsStarting(true);
    Run(StartFlow(shared_from_this()), "Start");
}

SharedTask<void> SoundRecordViewModel::StartFlow(std::shared_ptr<SoundRecordViewModel> self)
{
    auto initializing = InitMediaCapture(self);
    const bool ready = co_await std::move(initializing);
    // The dialog may have been closed while the capture was being set up, so a capture that is
    // ready is still given up if the recorder is disposed.
    if (!ready || self->_disposed) {
        self->ReleaseCapture();
        self->SetIsStarting(false);
        co_return;
    }
    // Called through a copy, so the function being run stays whole whatever the callback does to
    // this object. It runs before the capture starts.
    const auto started = self->_doStart;
    started();
    auto recording = self->_mediaCapture->Start();
    co_await std::move(recording);
    // Dispose has already stopped the timer and released the capture; going on would start the
    // timer again for a closed dialog.
    if (self->_disposed)
        co_return;
    self->_recordingTime = 0;
    self->SetValue(self->_timerText, QStringLiteral("00:00:00"), "TimerText");
    self->StartTimer();
    // Cleared directly and not through SetIsStarting, which would refresh the commands while
    // neither starting nor recording is set and so briefly enable Start. SetState refreshes them
    // once both are right.
    self->_isStarting = false;
    self->SetState(true, false);
}

void SoundRecordViewModel::DoPauseRecording()
{
    if (_disposed || !_isRecording || _isPaused || _isStopping)
        return;
    Run(PauseFlow(shared_from_this()), "Pause");
}

SharedTask<void> SoundRecordViewModel::PauseFlow(std::shared_ptr<SoundRecordViewModel> self)
{
    auto pausing = self->_mediaCapture->Pause();
    co_await std::move(pausing);
    self->StopTimer();
    // Paused is set only if the recording still stands. If the capture failed during the wait,
    // _isRecording is false and the call becomes SetState(false, false) instead of showing a pause
    // of nothing.
    self->SetState(self->_isRecording, self->_isRecording);
}

void SoundRecordViewModel::DoResumeRecording()
{
    if (_disposed || !_isRecording || !_isPaused || _isStopping)
        return;
    Run(ResumeFlow(shared_from_this()), "Resume");
}

SharedTask<void> SoundRecordViewModel::ResumeFlow(std::shared_ptr<SoundRecordViewModel> self)
{
    auto resuming = self->_mediaCapture->Resume();
    co_await std::move(resuming);
    // The recording may have ended while the capture was resuming; the timer must not start
    // counting for it.
    if (!self->_isRecording)
        co_return;
    self->SetState(true, false);
    self->StartTimer();
}

void SoundRecordViewModel::DoStopRecording()
{
    if (_disposed || !_isRecording || _isStopping || !_mediaCapture)
        return;
    // Until this is cleared, Pause, Resume and Stop are disabled and CanClose answers false, so
    // Close cannot end the dialog before the bytes are saved.
    _isStopping = true;
    RefreshCommands();
    Run(StopFlow(shared_from_this()), "Stop");
}

SharedTask<void> SoundRecordViewModel::StopFlow(std::shared_ptr<SoundRecordViewModel> self)
{
    // The shown time freezes at once, not when the capture has finished. If Stop or the save below
    // throws, OnCommandFailed clears _isStopping.
    self->StopTimer();
    // A reference of its own keeps the capture alive through the await even if _mediaCapture is
    // cleared meanwhile.
    auto capture = self->_mediaCapture;
    auto stopping = capture->Stop();
    const QByteArray bytes = co_await std::move(stopping);
    // The device is let go before saving starts, so a slow save does not hold the input.
    self->ReleaseCapture();
    self->_soundBytes = bytes;
    auto saving = self->_doSavePreviewRecording(self->_soundBytes);
    co_await std::move(saving);
    // The recorder is idle again before finish runs, so the callback finds CanClose true unless
    // the recorder was disposed.
    self->_isStopping = false;
    self->SetState(false, false);
    // Copy: finishing disposes of this view model.
    const auto finish = self->_doDoFinish;
    finish();
}

void SoundRecordViewModel::OnCaptureFailed(int code, const QString& message)
{
    // Logged before the guard, so a report that comes after disposal or release still leaves a
    // trace. A repeated failure stops at the guard, as the first one cleared _mediaCapture, and so
    // shows no second dialog.
    Logger::AsInformation(QStringLiteral("Code: %1. %2").arg(code).arg(message)).Write();
    if (_disposed || !_mediaCapture)
        return;
    // The capture is of no use any more: stop counting and let the device go.
    StopTimer();
    ReleaseCapture();
    _isStopping = false;
    SetIsStarting(false);
    SetState(false, false);
    auto telling = ShowMessage(_dialogService, QStringLiteral("AudioRecordingFailedTitle"),
                               QStringLiteral("AudioRecordingFailedMessage"));
    Shared::Types::Async::FireAndForget(std::move(telling), QStringLiteral("Unable to tell that the recording failed"));
}

void SoundRecordViewModel::OnRecordLimitExceeded()
{
    Logger::AsInformation(QStringLiteral("Record limit exceeded")).Write();
    // While stopping, the bytes are already being collected and the limit changes nothing.
    if (_disposed || !_mediaCapture || _isStopping)
        return;
    // What was recorded so far goes to review, as after Stop.
    if (_isRecording) {
        // Covers a paused recording too, because _isRecording stays true during a pause.
        DoStopRecording();
        return;
    }
    StopTimer();
    ReleaseCapture();
}

void SoundRecordViewModel::StartTimer()
{
    // Ends any earlier timer and moves on to a new generation, so at most one chain of ticks
    // counts. If the generation goes from 4 to 5 here, the callback carries 5; a pause raises it
    // to 6, and a tick still queued sees 5 and returns.
    StopTimer();
    // Kept in a member because StopTimer must cancel the id at the source that gave it out.
    _timeSource = Shared::Types::Async::TimeSource::Current();
    const std::uint64_t generation = _timerGeneration;
    std::weak_ptr<SoundRecordViewModel> weak = weak_from_this();
    auto ui = _uiThreadService;
    _timer = _timeSource->Schedule(std::chrono::seconds(1), [weak, ui, generation] {
        // The timer's callback only passes the tick on; the recorder is locked and its state read
        // inside the UI service's call. Each timer fires for a single second and is armed again
        // after its tick.
        ui->Invoke([weak, generation] {
            auto self = weak.lock();
            if (!self || self->_disposed || self->_timerGeneration != generation)
                return;
            // This timer has fired, so its id is cleared and the next StopTimer does not try to
            // cancel it.
            self->_timer = 0;
            self->TimerTick();
            // The next second, unless the tick stopped the timer.
            if (self->_timerGeneration == generation)
                self->StartTimer();
        });
    });
}

void SoundRecordViewModel::StopTimer()
{
    // Raised even when no timer is pending, since canceling cannot call back a tick already handed
    // to the UI thread. An id of 0 means there is nothing to cancel.
    ++_timerGeneration;
    if (_timeSource && _timer)
        _timeSource->Cancel(_timer);
    _timer = 0;
}

void SoundRecordViewModel::TimerTick()
{
    // Counts ticks instead of measuring a clock, so pauses are left out without any arithmetic.
    // The 60th tick shows "00:01:00".
    ++_recordingTime;
    SetValue(_timerText, FormatElapsed(_recordingTime), "TimerText");
}

void SoundRecordViewModel::Buffer_AmplitudeReading(double reading)
{
    // Joins the path of the capture's chunks at the point where a reading already exists.
    ShowLevel(_level, weak_from_this(), reading);
}

void SoundRecordViewModel::ShowLevel(const std::shared_ptr<LevelSink>& level, std::weak_ptr<SoundRecordViewModel> owner,
                                     double reading)
{
    double height = 0;
    {
        // The lock covers the metering alone and is released before the UI service is called, so
        // other code never runs under it.
        std::lock_guard lock(level->Mutex);
        height = level->Meter.BarHeight(reading);
    }
    // Posted without waiting, so the capture's thread is not held up by the UI. The weak pointer
    // is locked only inside the posted action, and a height that arrives after disposal is
    // dropped.
    Shared::Types::Async::FireAndForget(level->Ui->InvokeAsync(
                                            Services::IUIThreadService::Action([owner = std::move(owner), height] {
                                                if (auto self = owner.lock(); self && !self->_disposed)
                                                    self->SetValue(self->_activeSoundInputBarHeight, height,
                                                                   "ActiveSoundInputBarHeight");
                                            }),
                                            true),
                                        QStringLiteral("Unable to show the input level"));
}

void SoundRecordViewModel::ReleaseCapture()
{
    // The handlers go first, so nothing the capture raises while being released comes back here.
    // The exchange empties _mediaCapture before Release is called, so a nested or repeated call
    // finds no capture and releases nothing twice.
    _pcmChunk.Disconnect();
    _failed.Disconnect();
    _limitExceeded.Disconnect();
    if (auto capture = std::exchange(_mediaCapture, nullptr))
        capture->Release();
}

void SoundRecordViewModel::Close()
{
    // Closing is allowed during a recording or a pause; it is refused only while stopping or after
    // disposal.
    if (!CanClose())
        return;
    // A copy, as the callback may release this recorder. Nothing is released here: the timer and
    // the capture are let go by Dispose.
    const auto close = _doDoClose;
    close();
}

void SoundRecordViewModel::Dispose()
{
    if (_disposed)
        return;
    // Set before the rest, so that a flow resuming later, a queued tick or a posted level finds
    // the recorder closed. It is never cleared: a disposed recorder cannot start again.
    _disposed = true;
    StopTimer();
    ReleaseCapture();
    RefreshCommands();
}

SoundReviewViewModel::SoundReviewViewModel(std::function<void()> doSaveSound, std::function<void()> doResetRecordSound,
                                           QUrl soundUri, std::shared_ptr<Services::Modal::IModalService> modalService,
                                           std::shared_ptr<ThemeApplicator> themeApplicatorService)
    : SaveCommand([this] { DoSave(); }), RestartCommand([this] { DoRestart(); }), _doSaveSound(std::move(doSaveSound)),
      _doResetRecordSound(std::move(doResetRecordSound)), _recordingMediaSource(std::move(soundUri)),
      _modalService(std::move(modalService)), _themeApplicatorService(std::move(themeApplicatorService))
{
    // Only the modal service and the two actions are required; the sound's address and the theme
    // service are taken as they come.
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_doSaveSound, "doSaveSound");
    Guard::IsNotNull(_doResetRecordSound, "doResetRecordSound");
}

SoundReviewViewModel::~SoundReviewViewModel() = default;

const BindingTable<SoundReviewViewModel>& SoundReviewViewModel::Bindings()
{
    using M = SoundReviewViewModel;
    // RecordingMediaSource must match the name Dispose reports, or the view would keep the old
    // address.
    static const auto table = BindingTable<M>()
                                  .Property("RecordingMediaSource", &M::RecordingMediaSource)
                                  .Command("SaveCommand", &M::SaveCommand)
                                  .Command("RestartCommand", &M::RestartCommand);
    return table;
}

void SoundReviewViewModel::Answer(const std::function<void()>& action)
{
    // The exchange marks the answer and tests for an earlier one in a single step, before the
    // action runs. A second click, or an answer given from within the action, therefore returns
    // here; Save and Restart share the flag.
    if (std::exchange(_answered, true))
        return;
    // Copies: closing may release this object.
    const auto run = action;
    const auto modals = _modalService;
    // The action runs while the modal is still open, the reverse of the order in Choose.
    run();
    modals->Close();
}

void SoundReviewViewModel::Dispose()
{
    // Changed through SetValue so that the bound view is told to let go of the recording.
    SetValue(_recordingMediaSource, QUrl(), "RecordingMediaSource");
}

} // namespace Kestrova::ViewModels::Sound

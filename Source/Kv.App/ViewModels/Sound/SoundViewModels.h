#pragma once

#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"
#include "Kv.App/ViewModels/Sound/SoundLevelMeter.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Async/ITimeSource.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QString>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::Services {
class IDialogService;
class IManagedDialogService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

// The small dialogs of the sound-note workflow, as their views bind them.
namespace Kestrova::ViewModels::Sound {

using ThemeApplicator = ::Kestrova::Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

// Record or attach: the modal closes first, then the ticked choice is
// remembered, then the chosen action runs.
class SoundOptionSelectionViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2
{
public:
    using AddSoundOption = ::Kestrova::Shared::Document::Enumerations::AddSoundOption;

    // Throws ArgumentNullException naming "modalService", then the first
    // missing action.
    SoundOptionSelectionViewModel(std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                                  std::shared_ptr<ThemeApplicator> themeApplicatorService,
                                  std::function<void()> doRecordSound, std::function<void()> doPickSound,
                                  std::function<void(AddSoundOption)> doRememberChoice);

    bool IsRememberChoice() const { return _isRememberChoice; }
    void SetIsRememberChoice(bool value) { SetValue(_isRememberChoice, value, "IsRememberChoice"); }
    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    ::Kestrova::Shared::Foundation::RelayCommand<> RecordSoundCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> PickSoundCommand;

    void DoRecordSound() { Choose(AddSoundOption::Record, _doRecordSound); }
    void DoPickSound() { Choose(AddSoundOption::Attach, _doPickSound); }

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundOptionSelectionViewModel>& Bindings();

private:
    void Choose(AddSoundOption option, const std::function<void()>& action);

    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::function<void()> _doRecordSound;
    std::function<void()> _doPickSound;
    std::function<void(AddSoundOption)> _doRememberChoice;
    bool _isRememberChoice = false;
};

// The recorder: start, pause, resume, stop and close, with the elapsed
// time and the input level. Stopping hands the bytes to the save action,
// then runs finish. A failure of the capture stops it and tells the user;
// the record limit ends the recording as Stop does. UI thread only, but the
// level is metered on the capture's thread and only its bar height is
// posted to the UI thread.
class SoundRecordViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2,
                                   public ISoundRecordViewModel,
                                   public std::enable_shared_from_this<SoundRecordViewModel>
{
public:
    using SaveRecording = std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(QByteArray)>;

    // Throws ArgumentNullException naming "uiThreadService", then the first
    // other missing one.
    SoundRecordViewModel(std::function<void()> doStart, std::function<void()> doDoFinish,
                         std::function<void()> doDoClose, SaveRecording doSavePreviewRecording,
                         std::shared_ptr<ThemeApplicator> themeApplicatorService,
                         std::shared_ptr<::Kestrova::Services::IDialogService> dialogService,
                         std::shared_ptr<::Kestrova::Services::IManagedDialogService> managedDialogService,
                         std::shared_ptr<::Kestrova::Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<IAudioCaptureDevices> captureDevices);
    ~SoundRecordViewModel() override;

    bool IsRecording() const override { return _isRecording; }
    bool IsPaused() const override { return _isPaused; }
    QString TimerText() const override { return _timerText; }
    double ActiveSoundInputBarHeight() const { return _activeSoundInputBarHeight; }
    double MaxSoundInputBarHeight() const { return SoundLevelMeter::MaxBarHeight; }
    const QByteArray& SoundBytes() const { return _soundBytes; }
    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }
    // Setting up the capture for a start.
    bool IsStarting() const { return _isStarting; }

    void Start() override { DoStartRecording(); }
    void Pause() override { DoPauseRecording(); }
    void Resume() override { DoResumeRecording(); }
    void Stop() override { DoStopRecording(); }
    bool CanClose() const override { return !_disposed && !_isStopping; }
    void Close() override;
    void Dispose() override;

    // The command bodies; each does nothing where its command is disabled.
    void DoStartRecording();
    void DoPauseRecording();
    void DoResumeRecording();
    void DoStopRecording();

    // Renews the capture; false when recording may not start (the user was
    // told why).
    static ::Kestrova::Shared::Types::Async::SharedTask<bool> InitMediaCapture(std::shared_ptr<SoundRecordViewModel> self);
    // One second more.
    void TimerTick();
    // One chunk's reading, on the capture's thread: the bar's new height is
    // queued to the UI thread. Any thread, one chunk at a time.
    void Buffer_AmplitudeReading(double reading);

    ::Kestrova::Shared::Foundation::RelayCommand<> StartCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> PauseCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> ResumeCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> StopCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> CloseCommand;

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundRecordViewModel>& Bindings();

    // Whole seconds as "hh:mm:ss", from a day on "d.hh:mm:ss".
    static QString FormatElapsed(std::int64_t seconds);

private:
    using Flow = ::Kestrova::Shared::Types::Async::SharedTask<void>;
    // The level's meter, shared with the capture's thread.
    struct LevelSink;
    // Meters a reading where it is called and posts the height; the
    // recorder itself is only touched on the UI thread.
    static void ShowLevel(const std::shared_ptr<LevelSink>& level, std::weak_ptr<SoundRecordViewModel> owner,
                          double reading);
    static Flow StartFlow(std::shared_ptr<SoundRecordViewModel> self);
    static Flow PauseFlow(std::shared_ptr<SoundRecordViewModel> self);
    static Flow ResumeFlow(std::shared_ptr<SoundRecordViewModel> self);
    static Flow StopFlow(std::shared_ptr<SoundRecordViewModel> self);
    static Flow ShowMessage(std::shared_ptr<::Kestrova::Services::IDialogService> dialogs, QString titleKey,
                            QString messageKey);
    // Runs a command's flow; an error tells the user and leaves the
    // recorder idle.
    void Run(Flow flow, const char* operation);
    void OnCommandFailed(std::exception_ptr error, const char* operation);
    void OnCaptureFailed(int code, const QString& message);
    void OnRecordLimitExceeded();
    void StartTimer();
    void StopTimer();
    void ReleaseCapture();
    void SetState(bool isRecording, bool isPaused);
    void SetIsStarting(bool value);
    void RefreshCommands();

    std::function<void()> _doStart;
    std::function<void()> _doDoFinish;
    std::function<void()> _doDoClose;
    SaveRecording _doSavePreviewRecording;
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    std::shared_ptr<::Kestrova::Services::IDialogService> _dialogService;
    std::shared_ptr<::Kestrova::Services::IManagedDialogService> _managedDialogService;
    std::shared_ptr<::Kestrova::Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<IAudioCaptureDevices> _captureDevices;

    std::shared_ptr<IAudioRecorder> _mediaCapture;
    ::Kestrova::Shared::Types::Framework::EventConnection _pcmChunk;
    ::Kestrova::Shared::Types::Framework::EventConnection _failed;
    ::Kestrova::Shared::Types::Framework::EventConnection _limitExceeded;
    // Held by the capture's chunk handler too, so a chunk in flight never
    // holds the recorder: the recorder is released on the UI thread only.
    std::shared_ptr<LevelSink> _level;
    std::shared_ptr<::Kestrova::Shared::Types::Async::ITimeSource> _timeSource;
    ::Kestrova::Shared::Types::Async::ITimeSource::TimerId _timer = 0;
    // Raised whenever the timer stops: a tick already queued is dropped.
    std::uint64_t _timerGeneration = 0;
    std::int64_t _recordingTime = 0;
    QString _timerText = QStringLiteral("00:00:00");
    double _activeSoundInputBarHeight = 0;
    QByteArray _soundBytes;
    bool _isRecording = false;
    bool _isPaused = false;
    bool _isStarting = false;
    bool _isStopping = false;
    bool _disposed = false;
};

// The review of a recording: listen, keep it or record again; the action
// runs, then the modal closes. Only the first answer counts.
class SoundReviewViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2
{
public:
    // Throws ArgumentNullException naming "modalService", then the first
    // missing action.
    SoundReviewViewModel(std::function<void()> doSaveSound, std::function<void()> doResetRecordSound, QUrl soundUri,
                         std::shared_ptr<::Kestrova::Services::Modal::IModalService> modalService,
                         std::shared_ptr<ThemeApplicator> themeApplicatorService);
    ~SoundReviewViewModel() override;

    // The recording the view plays; empty once disposed.
    QUrl RecordingMediaSource() const { return _recordingMediaSource; }
    const std::function<void()>& DoSaveSound() const { return _doSaveSound; }
    const std::function<void()>& DoResetRecordSound() const { return _doResetRecordSound; }
    const std::shared_ptr<ThemeApplicator>& ThemeApplicatorService() const { return _themeApplicatorService; }

    ::Kestrova::Shared::Foundation::RelayCommand<> SaveCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> RestartCommand;

    void DoSave() { Answer(_doSaveSound); }
    void DoRestart() { Answer(_doResetRecordSound); }
    void Dispose();

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundReviewViewModel>& Bindings();

private:
    void Answer(const std::function<void()>& action);

    std::function<void()> _doSaveSound;
    std::function<void()> _doResetRecordSound;
    QUrl _recordingMediaSource;
    std::shared_ptr<::Kestrova::Services::Modal::IModalService> _modalService;
    std::shared_ptr<ThemeApplicator> _themeApplicatorService;
    bool _answered = false;
};

} // namespace Kestrova::ViewModels::Sound

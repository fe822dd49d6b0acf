#pragma once

#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"

#include <QString>
#include <QTimer>
#include <QUrl>

#include <functional>
#include <memory>

// The small dialogs of the sound-note workflow, as their views bind them.
namespace Kestrova::ViewModels::Sound {

// Record or attach; the view closes first and, when the box is ticked,
// hands the choice to rememberChoice before running the action.
class SoundOptionSelectionViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2
{
public:
    using AddSoundOption = ::Kestrova::Shared::Document::Enumerations::AddSoundOption;

    // Throws ArgumentNullException naming the first missing action.
    SoundOptionSelectionViewModel(std::function<void()> closeView, std::function<void()> record,
                                  std::function<void()> pick, std::function<void(AddSoundOption)> rememberChoice);

    bool IsRememberChoice() const { return _isRememberChoice; }
    void SetIsRememberChoice(bool value) { SetValue(_isRememberChoice, value, "IsRememberChoice"); }

    ::Kestrova::Shared::Foundation::RelayCommand<> RecordCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> PickCommand;

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundOptionSelectionViewModel>& Bindings();

private:
    void Choose(AddSoundOption option, const std::function<void()>& action);

    std::function<void()> _closeView;
    std::function<void()> _record;
    std::function<void()> _pick;
    std::function<void(AddSoundOption)> _rememberChoice;
    bool _isRememberChoice = false;
};

// The recorder: start, pause, resume, stop and close, with a running time.
// Stopping hands the bytes to the save action, then runs finish.
class SoundRecordViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2,
                                   public ISoundRecordViewModel,
                                   public std::enable_shared_from_this<SoundRecordViewModel>
{
public:
    using SaveRecording = std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(QByteArray)>;

    // Throws ArgumentNullException naming the first missing argument.
    SoundRecordViewModel(std::function<void()> start, std::function<void()> finish, std::function<void()> close,
                         SaveRecording savePreview, std::shared_ptr<IAudioRecorder> recorder);
    ~SoundRecordViewModel() override;

    bool IsRecording() const override { return _isRecording; }
    bool IsPaused() const override { return _isPaused; }
    QString TimerText() const override { return _timerText; }
    void Start() override;
    void Pause() override;
    void Resume() override;
    void Stop() override;
    bool CanClose() const override { return !_disposed && !_isStopping; }
    void Close() override;
    void Dispose() override;

    ::Kestrova::Shared::Foundation::RelayCommand<> StartCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> PauseCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> ResumeCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> StopCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> CloseCommand;

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundRecordViewModel>& Bindings();

    // "hh:mm:ss" of a duration.
    static QString FormatTime(std::chrono::milliseconds duration);

private:
    static ::Kestrova::Shared::Types::Async::SharedTask<void> StopFlow(std::shared_ptr<SoundRecordViewModel> self);
    void Tick();
    void SetState(bool isRecording, bool isPaused);

    std::function<void()> _start;
    std::function<void()> _finish;
    std::function<void()> _close;
    SaveRecording _savePreview;
    std::shared_ptr<IAudioRecorder> _recorder;
    QTimer _timer;
    QString _timerText = QStringLiteral("00:00:00");
    bool _isRecording = false;
    bool _isPaused = false;
    bool _isStopping = false;
    bool _hasStarted = false;
    bool _disposed = false;
};

// The review of a recording: listen, keep it or record again. Only the
// first answer counts.
class SoundReviewViewModel final : public ::Kestrova::Shared::Foundation::ViewModelBase2
{
public:
    // Throws ArgumentNullException naming the first missing action.
    SoundReviewViewModel(std::function<void()> save, std::function<void()> reset, QUrl recording);

    QUrl RecordingMediaSource() const { return _recording; }

    ::Kestrova::Shared::Foundation::RelayCommand<> SaveCommand;
    ::Kestrova::Shared::Foundation::RelayCommand<> RestartCommand;

    static const ::Kestrova::Shared::Foundation::Qml::BindingTable<SoundReviewViewModel>& Bindings();

private:
    void Answer(const std::function<void()>& action);

    std::function<void()> _save;
    std::function<void()> _reset;
    QUrl _recording;
    bool _answered = false;
};

} // namespace Kestrova::ViewModels::Sound

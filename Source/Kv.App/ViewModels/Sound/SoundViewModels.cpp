#include "Kv.App/ViewModels/Sound/SoundViewModels.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::ViewModels::Sound {

using Shared::Diagnostics::Guard;
using Shared::Foundation::Qml::BindingTable;
using Shared::Types::Async::SharedTask;

SoundOptionSelectionViewModel::SoundOptionSelectionViewModel(std::function<void()> closeView,
                                                             std::function<void()> record, std::function<void()> pick,
                                                             std::function<void(AddSoundOption)> rememberChoice)
    : RecordCommand([this] { Choose(AddSoundOption::Record, _record); }),
      PickCommand([this] { Choose(AddSoundOption::Attach, _pick); }), _closeView(std::move(closeView)),
      _record(std::move(record)), _pick(std::move(pick)), _rememberChoice(std::move(rememberChoice))
{
    Guard::IsNotNull(_closeView, "closeView");
    Guard::IsNotNull(_record, "record");
    Guard::IsNotNull(_pick, "pick");
    Guard::IsNotNull(_rememberChoice, "rememberChoice");
}

const BindingTable<SoundOptionSelectionViewModel>& SoundOptionSelectionViewModel::Bindings()
{
    using M = SoundOptionSelectionViewModel;
    static const auto table = BindingTable<M>()
                                  .Property("IsRememberChoice", &M::IsRememberChoice, &M::SetIsRememberChoice)
                                  .Command("RecordCommand", &M::RecordCommand)
                                  .Command("PickCommand", &M::PickCommand);
    return table;
}

void SoundOptionSelectionViewModel::Choose(AddSoundOption option, const std::function<void()>& action)
{
    // Copies: closing may release this object.
    const auto run = action;
    const auto remember = _rememberChoice;
    const bool remembering = _isRememberChoice;
    const auto close = _closeView;
    close();
    if (remembering)
        remember(option);
    run();
}

SoundRecordViewModel::SoundRecordViewModel(std::function<void()> start, std::function<void()> finish,
                                           std::function<void()> close, SaveRecording savePreview,
                                           std::shared_ptr<IAudioRecorder> recorder)
    : StartCommand([this] { Start(); }), PauseCommand([this] { Pause(); }), ResumeCommand([this] { Resume(); }),
      StopCommand([this] { Stop(); }), CloseCommand([this] { Close(); }), _start(std::move(start)),
      _finish(std::move(finish)), _close(std::move(close)), _savePreview(std::move(savePreview)),
      _recorder(std::move(recorder))
{
    Guard::IsNotNull(_start, "start");
    Guard::IsNotNull(_finish, "finish");
    Guard::IsNotNull(_close, "close");
    Guard::IsNotNull(_savePreview, "savePreview");
    Guard::IsNotNull(_recorder, "recorder");
    _timer.setInterval(250);
    QObject::connect(&_timer, &QTimer::timeout, [this] { Tick(); });
}

SoundRecordViewModel::~SoundRecordViewModel()
{
    _timer.stop();
}

const BindingTable<SoundRecordViewModel>& SoundRecordViewModel::Bindings()
{
    using M = SoundRecordViewModel;
    static const auto table = BindingTable<M>()
                                  .Property("IsRecording", &M::IsRecording)
                                  .Property("IsPaused", &M::IsPaused)
                                  .Property("TimerText", &M::TimerText)
                                  .Command("StartCommand", &M::StartCommand)
                                  .Command("PauseCommand", &M::PauseCommand)
                                  .Command("ResumeCommand", &M::ResumeCommand)
                                  .Command("StopCommand", &M::StopCommand)
                                  .Command("CloseCommand", &M::CloseCommand);
    return table;
}

QString SoundRecordViewModel::FormatTime(std::chrono::milliseconds duration)
{
    const auto total = std::max<std::int64_t>(0, duration.count() / 1000);
    return QStringLiteral("%1:%2:%3")
        .arg(total / 3600, 2, 10, QLatin1Char('0'))
        .arg((total / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(total % 60, 2, 10, QLatin1Char('0'));
}

void SoundRecordViewModel::Tick()
{
    if (_disposed)
        return;
    SetValue(_timerText, FormatTime(_recorder->Duration()), "TimerText");
}

void SoundRecordViewModel::SetState(bool isRecording, bool isPaused)
{
    SetValue(_isRecording, isRecording, "IsRecording");
    SetValue(_isPaused, isPaused, "IsPaused");
}

void SoundRecordViewModel::Start()
{
    if (_disposed || _hasStarted)
        return;
    _hasStarted = true;
    std::weak_ptr<SoundRecordViewModel> weak = weak_from_this();
    _recorder->Start(
        [weak] {
            auto self = weak.lock();
            if (!self || self->_disposed)
                return;
            self->SetState(true, false);
            self->_timer.start();
            const auto started = self->_start;
            started();
        },
        [weak](const QString& error) {
            Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("The recording did not start"))
                .WithProperty(QStringLiteral("Error"), error)
                .Write();
            if (auto self = weak.lock())
                self->_hasStarted = false;
        });
}

void SoundRecordViewModel::Pause()
{
    if (_disposed || !_isRecording || _isPaused)
        return;
    _recorder->Pause();
    SetState(true, true);
}

void SoundRecordViewModel::Resume()
{
    if (_disposed || !_isRecording || !_isPaused)
        return;
    _recorder->Resume();
    SetState(true, false);
}

void SoundRecordViewModel::Stop()
{
    if (_disposed || !_isRecording || _isStopping)
        return;
    _isStopping = true;
    _timer.stop();
    auto stopping = StopFlow(shared_from_this());
    Shared::Types::Async::FireAndForget(std::move(stopping), QStringLiteral("Unable to finish the recording"));
}

SharedTask<void> SoundRecordViewModel::StopFlow(std::shared_ptr<SoundRecordViewModel> self)
{
    auto recorded = self->_recorder->Stop();
    const QByteArray bytes = co_await std::move(recorded);
    self->SetState(false, false);
    auto saving = self->_savePreview(bytes);
    co_await std::move(saving);
    // Copy: finishing disposes of this view model.
    const auto finish = self->_finish;
    finish();
}

void SoundRecordViewModel::Close()
{
    if (!CanClose())
        return;
    const auto close = _close;
    close();
}

void SoundRecordViewModel::Dispose()
{
    _disposed = true;
    _timer.stop();
    _timer.disconnect();
}

SoundReviewViewModel::SoundReviewViewModel(std::function<void()> save, std::function<void()> reset, QUrl recording)
    : SaveCommand([this] { Answer(_save); }), RestartCommand([this] { Answer(_reset); }), _save(std::move(save)),
      _reset(std::move(reset)), _recording(std::move(recording))
{
    Guard::IsNotNull(_save, "save");
    Guard::IsNotNull(_reset, "reset");
}

const BindingTable<SoundReviewViewModel>& SoundReviewViewModel::Bindings()
{
    using M = SoundReviewViewModel;
    static const auto table = BindingTable<M>()
                                  .Property("RecordingMediaSource", &M::RecordingMediaSource)
                                  .Command("SaveCommand", &M::SaveCommand)
                                  .Command("RestartCommand", &M::RestartCommand);
    return table;
}

void SoundReviewViewModel::Answer(const std::function<void()>& action)
{
    if (std::exchange(_answered, true))
        return;
    const auto run = action;
    run();
}

} // namespace Kestrova::ViewModels::Sound

/*
 * Runs the sound note flows: recording, review and adding, attaching a picked file, and playing a
 * sound. A recording goes from ShowSoundRecorder through the callbacks of CreateSoundRecorder to a
 * temporary file in _mediaFile, then to ShowReview and AddAnnotation; a picked file joins at
 * AddAnnotation. _audioStatus decides which request is let through, asked about or refused. The
 * service must be owned by a shared_ptr, since its flows hold themselves alive with
 * shared_from_this while callbacks given to views and view models hold it weakly.
 */
#include "Kv.App/Services/SoundService.h"

#include "Kv.App/Services/Contracts/IFiles.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IManagedDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"

#include "Kv.DataModel.Win10/Services/FileSystemService/IFileSystemService.h"
#include "Kv.DataModel/AppData/UI/IAppRecordingState.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHostQueryService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <QBuffer>

namespace Kestrova::Services {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;

namespace {

// A finished task for a callback that must return one although the service is gone.
SharedTask<void> Nothing()
{
    co_return;
}

} // namespace

// Everything but the clock is required; without a clock the current local time is used, which
// names the recording files.
SoundService::SoundService(std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                           std::shared_ptr<IFileSystemService> fileSystemService,
                           std::shared_ptr<IManagedDialogService> managedDialogService,
                           std::shared_ptr<IDialogService> dialogService,
                           std::shared_ptr<Modal::IModalService> modalService,
                           std::shared_ptr<IUIThreadService> uIThreadService,
                           std::shared_ptr<AppData::UI::IAppRecordingState> appRecordingState,
                           std::function<std::shared_ptr<IFiles>()> filesFactory,
                           SoundOptionSelectionFactory soundOptionSelectionViewModelFactory,
                           SoundRecordViewModelFactory soundRecordViewModelFactory,
                           SoundReviewFactory soundReviewViewModelFactory,
                           SoundRecorderViewFactory soundRecorderViewFactory,
                           SoundPlayerViewFactory soundPlayerViewFactory, Clock now)
    : _documentHostQueryService(std::move(documentHostQueryService)), _fileSystemService(std::move(fileSystemService)),
      _managedDialogService(std::move(managedDialogService)), _dialogService(std::move(dialogService)),
      _modalService(std::move(modalService)), _uiThreadService(std::move(uIThreadService)),
      _appRecordingState(std::move(appRecordingState)), _filesFactory(std::move(filesFactory)),
      _soundOptionSelectionFactory(std::move(soundOptionSelectionViewModelFactory)),
      _soundRecordViewModelFactory(std::move(soundRecordViewModelFactory)),
      _soundReviewFactory(std::move(soundReviewViewModelFactory)),
      _soundRecorderViewFactory(std::move(soundRecorderViewFactory)),
      _soundPlayerViewFactory(std::move(soundPlayerViewFactory)),
      _now(now ? std::move(now) : Clock([] { return QDateTime::currentDateTime(); }))
{
    // The guards test the members because the parameters were moved from. Their order decides
    // which missing argument is reported first.
    Guard::IsNotNull(_appRecordingState, "appRecordingState");
    Guard::IsNotNull(_documentHostQueryService, "documentHostQueryService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_uiThreadService, "uIThreadService");
    Guard::IsNotNull(_fileSystemService, "fileSystemService");
    Guard::IsNotNull(_managedDialogService, "managedDialogService");
    Guard::IsNotNull(_dialogService, "dialogService");
    Guard::IsNotNull(_filesFactory, "filesFactory");
    Guard::IsNotNull(_soundOptionSelectionFactory, "soundOptionSelectionViewModelFactory");
    Guard::IsNotNull(_soundRecordViewModelFactory, "soundRecordViewModelFactory");
    Guard::IsNotNull(_soundReviewFactory, "soundReviewViewModelFactory");
    Guard::IsNotNull(_soundRecorderViewFactory, "soundRecorderViewFactory");
    Guard::IsNotNull(_soundPlayerViewFactory, "soundPlayerViewFactory");
}

// In the other states the new delegate replaces the old one. An empty delegate is allowed:
// AddAnnotation then skips the call.
void SoundService::SetAddAudioDelegate(AddAnnotationDelegate doAddAnnotation)
{
    // The recording under way keeps the tool that asked for it.
    if (_audioStatus == AudioStatus::RecordingIdle || _audioStatus == AudioStatus::RecordingInProgress)
        return;
    _doAddAnnotationAsyncDelegate = std::move(doAddAnnotation);
}

// Opens the "AudioFiles" folder or creates it on first use. Its failures surface in
// SavePreviewRecording, which turns them into a message.
SharedTask<std::shared_ptr<Shared::Services::Storage::IDirectory>> SoundService::GetTemporaryAudioDirectory()
{
    auto folders = _fileSystemService->AppData();
    auto temporary = folders ? folders->TempState() : nullptr;
    if (!temporary)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no temporary folder."));
    auto opening = temporary->CreateOrOpenDirectory(QStringLiteral("AudioFiles"));
    auto folder = co_await std::move(opening);
    co_return folder;
}

// Takes the dialog service by value, so the coroutine keeps it alive while the message is open.
SharedTask<void> SoundService::ShowRecordingInProgress(std::shared_ptr<IDialogService> dialogs)
{
    auto showing = dialogs->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("AudioRecordingInProgressTitle")),
                                              Localizer::Localize(QStringLiteral("AudioRecordingInProgressMessage")));
    co_await std::move(showing);
}

SharedTask<void> SoundService::ShowSoundOptionPicker(AudioPreviewIconData preview,
                                                     std::function<void(AddSoundOption)> onOptionSelected)
{
    _recordingDocId = preview.DocId();
    // The picker content holds these callbacks, so they capture the service weakly: an open picker
    // does not keep it alive, and a choice made after it is gone does nothing.
    std::weak_ptr<SoundService> weak = weak_from_this();
    auto content = _soundOptionSelectionFactory(
        [weak, preview] {
            if (auto self = weak.lock())
                self->ShowSoundRecorder(preview);
        },
        [weak] {
            if (auto self = weak.lock())
                self->ShowSoundFilePicker();
        },
        std::move(onOptionSelected));
    auto showing = _modalService->ShowModal(std::move(content), false);
    co_await std::move(showing);
}

// Opens the recorder without starting it: the status becomes RecordingIdle, and OnRecordingStarted
// moves it on. A player is closed first, and a recorder that is already open leads to a message
// instead of a second one.
void SoundService::ShowSoundRecorder(AudioPreviewIconData preview)
{
    if (_soundPlayerView)
        CloseSoundPlayer();
    if (_audioStatus == AudioStatus::RecordingIdle || _audioStatus == AudioStatus::RecordingInProgress) {
        auto showing = ShowRecordingInProgress(_dialogService);
        FireAndForget(std::move(showing), QStringLiteral("Unable to show that a recording is in progress"));
        return;
    }
    // Set only after the status check, so a refused request does not replace the preview of the
    // recording under way. ShowReview needs it later to record again.
    _previewAudioData = preview;
    _recordingDocId = preview.DocId();
    auto host = _documentHostQueryService->GetLoadedDocumentByDocumentId(_recordingDocId);
    // Without a loaded document there is nowhere to put the preview; the status stays as it was
    // and no event is raised.
    if (!host || !host->Doc())
        return;
    host->SetAudioPreviewAnnotation(preview);
    _documentHost = std::move(host);
    // The status changes before the events, so their handlers already find the recorder open. The
    // false below says that the document has a recorder but no running recording.
    SetStatus(AudioStatus::RecordingIdle);
    RecordSoundChanged.Raise();
    DocumentRecordingStatusChanged.Raise(_recordingDocId, false);
    _appRecordingState->SetIsAudioRecording(true);
}

// Wires the view model to the service with four callbacks, in this order: started, finished, close
// and save. They capture weakly because the service keeps the view model in _soundRecordViewModel;
// strong captures would make a cycle that neither side could leave.
std::shared_ptr<ISoundRecorderView> SoundService::CreateSoundRecorder()
{
    std::weak_ptr<SoundService> weak = weak_from_this();
    auto viewModel = _soundRecordViewModelFactory(
        [weak] {
            if (auto self = weak.lock())
                self->OnRecordingStarted();
        },
        [weak] {
            if (auto self = weak.lock())
                self->OnRecordingFinished();
        },
        [weak] {
            if (auto self = weak.lock()) {
                // The shared pointer is passed on, so the service lives as long as the cancel
                // question is open.
                auto closing = CloseFlow(self);
                FireAndForget(std::move(closing), QStringLiteral("Unable to close the sound recorder"));
            }
        },
        [weak](QByteArray bytes) -> SharedTask<void> {
            auto self = weak.lock();
            if (!self)
                return Nothing();
            return self->SavePreviewRecording(std::move(bytes));
        });
    // Kept for the toggle methods and CloseRecording, which do nothing while it is null.
    _soundRecordViewModel = viewModel;
    return _soundRecorderViewFactory(std::move(viewModel));
}

// From here on WarnCancelRecordingInProgress asks before the recording is given up.
void SoundService::OnRecordingStarted()
{
    SetStatus(AudioStatus::RecordingInProgress);
    DocumentRecordingStatusChanged.Raise(_recordingDocId, true);
}

// The save callback has to be through by now, because ShowReview reads _mediaFile at once. Closing
// the recorder leaves _mediaFile and _previewAudioData in place, and the review uses both.
void SoundService::OnRecordingFinished()
{
    CloseSoundRecorder();
    RecordSoundChanged.Raise();
    auto reviewing = ShowReview(shared_from_this());
    FireAndForget(std::move(reviewing), QStringLiteral("Unable to show the sound review"));
}

// True from the question means that the user keeps recording. An idle recorder gives false without
// a question and is closed here; after a confirmed discard it is closed already, and the second
// close returns early.
SharedTask<void> SoundService::CloseFlow(std::shared_ptr<SoundService> self)
{
    auto asking = self->WarnCancelRecordingInProgress();
    const bool goOn = co_await std::move(asking);
    if (!goOn)
        self->CloseSoundRecorder();
}

SharedTask<void> SoundService::SavePreviewRecording(QByteArray soundBytes)
{
    // The exception is carried out of the handler because co_await is not allowed inside a catch
    // block.
    std::exception_ptr failure;
    try {
        auto opening = GetTemporaryAudioDirectory();
        auto folder = co_await std::move(opening);
        // The name is exact to the second: two recordings saved within the same second share it,
        // and ReplaceExisting lets the later one win.
        const QString name = _now().toString(QStringLiteral("yyyyMMddTHHmmss")) + QString::fromLatin1(UserRecordingFile);
        auto creating = folder->CreateFile(name, Shared::Services::Storage::CollisionOption::ReplaceExisting);
        auto file = co_await std::move(creating);
        auto writing = file->OpenWrite();
        auto stream = co_await std::move(writing);
        stream->Item()->Write(soundBytes);
        stream->Item()->Flush();
        stream->Dispose();
        // Assigned last, after the stream was flushed and disposed, so _mediaFile does not point
        // to a half-written recording.
        _mediaFile = std::move(file);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure)
        co_return;
    Logger::WithException(failure).AsError(QStringLiteral("Fail to save preview recording")).Write();
    // Also drops the file of an earlier recording. ShowReview takes the null as "nothing to
    // review", where it would otherwise offer the old sound.
    _mediaFile = nullptr;
    auto telling =
        _dialogService->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("SoundRecordingSaveFailedTitle")),
                                          Localizer::Localize(QStringLiteral("SoundRecordingSaveFailedMessage")));
    co_await std::move(telling);
}

SharedTask<void> SoundService::ShowReview(std::shared_ptr<SoundService> self)
{
    // A failed save left no recording: there is nothing to review.
    if (!self->_mediaFile) {
        Logger::AsWarning(QStringLiteral("No recording to review: the recording was not saved")).Write();
        co_return;
    }
    std::weak_ptr<SoundService> weak = self;
    // A copy of its own for the retry callback, independent of later changes to the member.
    const AudioPreviewIconData preview = self->_previewAudioData;
    auto content = self->_soundReviewFactory(
        [weak] {
            // The review closes itself once this returns.
            if (auto service = weak.lock()) {
                auto adding = AddAnnotation(service);
                FireAndForget(std::move(adding), QStringLiteral("Unable to add the sound note"));
            }
        },
        [weak, preview] {
            if (auto service = weak.lock()) {
                // DeleteFile holds its own pointer to the file, so the new recording may replace
                // _mediaFile while the old file is still being deleted.
                auto deleting = DeleteFile(service->_mediaFile);
                FireAndForget(std::move(deleting), QStringLiteral("Fail to delete audio file"));
                // Recording again starts from the same preview, and so in the same document and
                // place.
                service->ShowSoundRecorder(preview);
            }
        },
        QUrl::fromLocalFile(self->_mediaFile->Path()));
    auto showing = self->_modalService->ShowModal(std::move(content), false);
    co_await std::move(showing);
}

// Does nothing for null. A failed delete is only logged, so a file left behind does not fail the
// adding or the playing that asked for it.
SharedTask<void> SoundService::DeleteFile(std::shared_ptr<IFile> file)
{
    if (!file)
        co_return;
    std::exception_ptr failure;
    try {
        // A temporary recording, not a user's file: gone for good.
        auto deleting = file->Delete(true);
        co_await std::move(deleting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure)
        Logger::WithException(failure).AsError(QStringLiteral("Fail to delete audio file")).Write();
}

SharedTask<void> SoundService::AddAnnotation(std::shared_ptr<SoundService> self)
{
    if (self->_doAddAnnotationAsyncDelegate) {
        // A copy in the coroutine's frame: SetAddAudioDelegate may replace the member during the
        // wait, and the running callable with its captures must outlive it.
        auto delegate = self->_doAddAnnotationAsyncDelegate;
        auto adding = delegate();
        co_await std::move(adding);
    }
    // Deleted only once the delegate has finished with it. If the delegate fails, this is not
    // reached and the file stays.
    auto deleting = DeleteFile(self->_mediaFile);
    co_await std::move(deleting);
}

// An idle recorder has recorded nothing and is closed without a question; a running recording is
// kept, and the request ends with a message.
void SoundService::ShowSoundFilePicker()
{
    if (_audioStatus == AudioStatus::RecordingIdle) {
        CloseSoundRecorder();
    } else if (_audioStatus == AudioStatus::RecordingInProgress) {
        auto showing = ShowRecordingInProgress(_dialogService);
        FireAndForget(std::move(showing), QStringLiteral("Unable to show that a recording is in progress"));
        return;
    }
    auto picking = PickFlow(shared_from_this());
    FireAndForget(std::move(picking), QStringLiteral("Unable to attach the sound file"));
}

SharedTask<void> SoundService::PickFlow(std::shared_ptr<SoundService> self)
{
    // Made on the first pick and reused for later ones.
    if (!self->_files)
        self->_files = self->_filesFactory();
    if (!self->_files)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no files service."));
    auto picking = self->_files->PickSoundFile();
    auto file = co_await std::move(picking);
    // No file picked: the flow ends and _mediaFile keeps its value.
    if (!file)
        co_return;
    // The picked file takes the place of a recording, so AddAnnotation serves both ways.
    self->_mediaFile = std::move(file);
    auto adding = AddAnnotation(self);
    co_await std::move(adding);
}

void SoundService::CloseSoundRecorder()
{
    // Nothing to close: a second close (after the cancel question closed it)
    // raises nothing and leaves a playing state alone.
    if (!_soundRecordViewModel && !_documentHost && _audioStatus != AudioStatus::RecordingIdle
        && _audioStatus != AudioStatus::RecordingInProgress)
        return;
    // The state is taken back piece by piece: recording flag, preview in the document, host,
    // status, then the events. The host is released only after its preview was removed, as nothing
    // else here could reach it afterwards.
    _appRecordingState->SetIsAudioRecording(false);
    if (_documentHost)
        _documentHost->SetAudioPreviewAnnotation(std::nullopt);
    _documentHost = nullptr;
    SetStatus(AudioStatus::None);
    RecordSoundChanged.Raise();
    // The null id says that no document has a recorder any more.
    DocumentRecordingStatusChanged.Raise(QUuid(), false);
    // The member is emptied before Dispose runs. Should disposing lead back here, host, view model
    // and status are all cleared and the early return above ends the call.
    if (auto viewModel = std::exchange(_soundRecordViewModel, nullptr))
        viewModel->Dispose();
}

// True means only one thing: a recording is running and the user went back to it, so the caller
// must stop. False lets the caller go on, either because nothing was being recorded or because the
// user discarded the recording, which is then closed already.
SharedTask<bool> SoundService::WarnCancelRecordingInProgress()
{
    if (_audioStatus != AudioStatus::RecordingInProgress)
        co_return false;
    auto asking = _managedDialogService->Show2ButtonConfirmation(
        Localizer::Localize(QStringLiteral("AudioCancelRecordingTitle")),
        Localizer::Localize(QStringLiteral("AudioCancelRecordingMessage")),
        Localizer::Localize(QStringLiteral("AudioCancelRecordingYesDelete")),
        Localizer::Localize(QStringLiteral("AudioCancelRecordingGoBack")), 400, ManagedDialogTheme::Critical);
    const bool discard = co_await std::move(asking);
    if (discard) {
        CloseSoundRecorder();
        co_return false;
    }
    co_return true;
}

void SoundService::PlaySound(std::shared_ptr<IFile> file)
{
    auto playing = PlayFlow(shared_from_this(), std::move(file));
    FireAndForget(std::move(playing), QStringLiteral("Unable to play the sound"));
}

// Playing gives way to a recording the user wants to keep: the flow ends before the file is
// touched. An idle recorder is closed without a question.
SharedTask<void> SoundService::PlayFlow(std::shared_ptr<SoundService> self, std::shared_ptr<IFile> file)
{
    auto asking = self->WarnCancelRecordingInProgress();
    const bool goOn = co_await std::move(asking);
    if (goOn)
        co_return;
    if (self->_audioStatus == AudioStatus::RecordingIdle)
        self->CloseSoundRecorder();
    if (self->_soundPlayerView) {
        // The old player goes without an event of its own; the event further down announces its
        // successor.
        self->_soundPlayerView->Pause();
        self->_soundPlayerView = nullptr;
    }
    if (!file)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("There is no sound to play."));

    auto opening = file->OpenRead();
    auto stream = co_await std::move(opening);
    // The whole sound is read and the stream disposed before the player exists, which is what
    // allows the file to be deleted at the end while the sound still plays.
    const QByteArray bytes = stream->Item()->ReadAll();
    stream->Dispose();

    std::weak_ptr<SoundService> weak = self;
    // The player is a view and is made on the UI thread. The lambda owns its bytes and holds the
    // service weakly, so it may run late.
    auto showing = self->_uiThreadService->InvokeAsync([weak, bytes] {
        auto service = weak.lock();
        if (!service)
            return;
        auto buffer = std::make_shared<QBuffer>();
        // The data has to be set before the buffer is opened; QBuffer ignores setData while it is
        // open.
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        // The service holds the buffer as well, until CloseSoundPlayer lets it go.
        service->_soundStream = buffer;
        service->_soundPlayerView = service->_soundPlayerViewFactory(buffer, QStringLiteral("audio/mpeg"), [weak] {
            if (auto again = weak.lock())
                again->CloseSoundPlayer();
        });
    });
    co_await std::move(showing);
    // Raised only after the wait, when the view has been made.
    self->PlaySoundChanged.Raise(self->_soundPlayerView);
    self->SetStatus(AudioStatus::Playing);

    // The sound is in memory now; the caller's extracted copy goes.
    auto deleting = DeleteFile(std::move(file));
    co_await std::move(deleting);
}

void SoundService::CloseSoundPlayer()
{
    // The member is emptied first, so a call that comes back in while pausing finds no player. The
    // source is cleared before _soundStream is released, so the player lets go of the buffer
    // first. The event with null is raised even when no player was open.
    if (auto player = std::exchange(_soundPlayerView, nullptr)) {
        player->Pause();
        player->ClearSource();
    }
    _soundStream = nullptr;
    PlaySoundChanged.Raise(nullptr);
}

void SoundService::ToggleStartStopRecording()
{
    if (!_soundRecordViewModel)
        return;
    // The local copy keeps the view model alive through the call: stopping can lead through
    // OnRecordingFinished to CloseSoundRecorder, which drops the member.
    auto viewModel = _soundRecordViewModel;
    if (viewModel->IsRecording())
        viewModel->Stop();
    else
        viewModel->Start();
}

void SoundService::TogglePauseResumeRecording()
{
    if (!_soundRecordViewModel)
        return;
    // Held locally for the same reason as in ToggleStartStopRecording.
    auto viewModel = _soundRecordViewModel;
    if (viewModel->IsPaused())
        viewModel->Resume();
    else
        viewModel->Pause();
}

void SoundService::CloseRecording()
{
    if (!_soundRecordViewModel)
        return;
    auto viewModel = _soundRecordViewModel;
    // The view model decides whether it can close now; if it cannot, the request has no effect.
    if (viewModel->CanClose())
        viewModel->Close();
}

} // namespace Kestrova::Services

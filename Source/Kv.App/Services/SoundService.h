/*
 * Declares the service that links picking, recording, reviewing and playing sounds, with its views
 * reached through injected factories and services. The factories receive plain callbacks for steps
 * such as start, finish, save, reset and close, so the views and view models they build need not
 * know this class. The current file, status, preview position and open views are ordinary members
 * with no lock, which is why callers must stay on the UI thread. The private flows take the
 * service as a shared_ptr, so an instance has to be owned by a shared_ptr before one starts.
 */
#pragma once

#include "Kv.App/Services/ISoundService.h"
#include "Kv.App/ViewModels/Sound/ISoundRecordViewModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QUrl>

#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class IAppRecordingState;
}
namespace Kestrova::Services::Modal {
class IModalContent;
class IModalService;
}

namespace Kestrova::Services {

// Forward declarations are enough because the class holds these types through shared_ptr, whose
// deleter is fixed where the pointer is made. A unique_ptr or a by-value member would need the
// full definition here.
class IDialogService;
class IDocumentHost;
class IDocumentHostQueryService;
class IFileSystemService;
class IFiles;
class IManagedDialogService;
class IUIThreadService;

// The sound-note workflow around the recorder, review, option and player
// dialogs. Recordings are kept in "AudioFiles" of the temporary folder as
// "yyyyMMddTHHmmss" + "UserRecording.mp3" of the local time. Every entry
// point runs on the UI thread; work nobody awaits logs its failures.
class SoundService final : public ISoundService, public std::enable_shared_from_this<SoundService>
{
public:
    using AddSoundOption = ::Kestrova::Shared::Document::Enumerations::AddSoundOption;
    using Action = std::function<void()>;
    using SaveRecording = std::function<::Kestrova::Shared::Types::Async::SharedTask<void>(QByteArray soundBytes)>;
    // The option view (a modal the user may close) over record, pick and
    // remember-choice actions.
    using SoundOptionSelectionFactory = std::function<std::shared_ptr<Modal::IModalContent>(
        Action record, Action pick, std::function<void(AddSoundOption)> rememberChoice)>;
    using SoundRecordViewModelFactory = std::function<std::shared_ptr<::Kestrova::ViewModels::Sound::ISoundRecordViewModel>(
        Action start, Action finish, Action close, SaveRecording savePreviewRecording)>;
    // The review view over save and reset actions and the recording.
    using SoundReviewFactory =
        std::function<std::shared_ptr<Modal::IModalContent>(Action save, Action reset, QUrl recording)>;
    using SoundRecorderViewFactory = std::function<std::shared_ptr<ISoundRecorderView>(
        std::shared_ptr<::Kestrova::ViewModels::Sound::ISoundRecordViewModel> viewModel)>;
    // A player over the stream (which it keeps while it plays) declared as
    // contentType, whose close command runs close.
    using SoundPlayerViewFactory = std::function<std::shared_ptr<ISoundPlayerView>(
        std::shared_ptr<QIODevice> stream, QString contentType, Action close)>;
    using Clock = std::function<QDateTime()>;

    // Suffix placed after the 15-character time stamp. The stamp is zero-padded and runs from year
    // to second, so sorting the names also sorts the recordings by local time.
    static constexpr const char* UserRecordingFile = "UserRecording.mp3";

    // Throws ArgumentNullException naming the first missing one of
    // appRecordingState, documentHostQueryService, modalService and
    // uIThreadService, then of the others; now defaults to the local time.
    SoundService(std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                 std::shared_ptr<IFileSystemService> fileSystemService,
                 std::shared_ptr<IManagedDialogService> managedDialogService,
                 std::shared_ptr<IDialogService> dialogService, std::shared_ptr<Modal::IModalService> modalService,
                 std::shared_ptr<IUIThreadService> uIThreadService,
                 std::shared_ptr<::Kestrova::AppData::UI::IAppRecordingState> appRecordingState,
                 std::function<std::shared_ptr<IFiles>()> filesFactory,
                 SoundOptionSelectionFactory soundOptionSelectionViewModelFactory,
                 SoundRecordViewModelFactory soundRecordViewModelFactory,
                 SoundReviewFactory soundReviewViewModelFactory, SoundRecorderViewFactory soundRecorderViewFactory,
                 SoundPlayerViewFactory soundPlayerViewFactory, Clock now = {});

    // The reference is valid for as long as the service lives, and the list behind it is const, so
    // callers may iterate it without a copy.
    const QStringList& SupportedFileFormats() const override { return _supportedFileFormats; }
    // Hands out shared ownership, so a caller's file object stays alive after the service moves on
    // to another one. Callers must expect null, for example after a failed save.
    std::shared_ptr<IFile> MediaFile() const override { return _mediaFile; }
    ::Kestrova::Services::AudioStatus AudioStatus() const override { return _audioStatus; }
    void SetAddAudioDelegate(AddAnnotationDelegate doAddAnnotation) override;
    // Returns nothing to await, so a playback failure ends up in the log and the caller is not
    // told.
    void PlaySound(std::shared_ptr<IFile> file) override;
    ::Kestrova::Shared::Types::Async::SharedTask<void>
    ShowSoundOptionPicker(AudioPreviewIconData preview, std::function<void(AddSoundOption)> onOptionSelected) override;
    void ShowSoundFilePicker() override;
    void ShowSoundRecorder(AudioPreviewIconData preview) override;
    void CloseSoundRecorder() override;
    std::shared_ptr<ISoundRecorderView> CreateSoundRecorder() override;
    // Returns a copy, so changing the result does not move the stored position.
    AudioPreviewIconData GetAudioPreviewIconPosition() const override { return _previewAudioData; }
    ::Kestrova::Shared::Types::Async::SharedTask<bool> WarnCancelRecordingInProgress() override;
    void ToggleStartStopRecording() override;
    void TogglePauseResumeRecording() override;
    void CloseRecording() override;
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<IDirectory>> GetTemporaryAudioDirectory() override;

    // The recorder hands the finished MP3 here; on failure the user is told
    // and MediaFile is none.
    ::Kestrova::Shared::Types::Async::SharedTask<void> SavePreviewRecording(QByteArray soundBytes);
    // The player's close command.
    void CloseSoundPlayer();

private:
    // Needs just the dialog service, so the message does not depend on the sound service staying
    // alive.
    static ::Kestrova::Shared::Types::Async::SharedTask<void> ShowRecordingInProgress(std::shared_ptr<IDialogService> dialogs);
    // These flows are static and take self by value. A coroutine copies its parameters into its
    // frame, so the service lives until the flow ends, whereas a member coroutine would keep no
    // more than a raw this pointer.
    static ::Kestrova::Shared::Types::Async::SharedTask<void> CloseFlow(std::shared_ptr<SoundService> self);
    static ::Kestrova::Shared::Types::Async::SharedTask<void> ShowReview(std::shared_ptr<SoundService> self);
    static ::Kestrova::Shared::Types::Async::SharedTask<void> AddAnnotation(std::shared_ptr<SoundService> self);
    static ::Kestrova::Shared::Types::Async::SharedTask<void> PickFlow(std::shared_ptr<SoundService> self);
    // The file is passed along with self and does not come from _mediaFile, so playback is tied to
    // the file given and not to whatever is current later.
    static ::Kestrova::Shared::Types::Async::SharedTask<void> PlayFlow(std::shared_ptr<SoundService> self,
                                                                     std::shared_ptr<IFile> file);
    // Works on the given file alone and has no access to the members, so clearing _mediaFile is up
    // to the caller.
    static ::Kestrova::Shared::Types::Async::SharedTask<void> DeleteFile(std::shared_ptr<IFile> file);
    void OnRecordingStarted();
    void OnRecordingFinished();
    // Stores the value and does nothing else: no event is raised, so views must read AudioStatus
    // again to see a change.
    void SetStatus(::Kestrova::Services::AudioStatus value) { _audioStatus = value; }

    // The constructor rejects missing dependencies, so the members down to the factories can be
    // used without null checks.
    std::shared_ptr<IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IManagedDialogService> _managedDialogService;
    std::shared_ptr<IDialogService> _dialogService;
    std::shared_ptr<Modal::IModalService> _modalService;
    std::shared_ptr<IUIThreadService> _uiThreadService;
    std::shared_ptr<::Kestrova::AppData::UI::IAppRecordingState> _appRecordingState;
    std::function<std::shared_ptr<IFiles>()> _filesFactory;
    SoundOptionSelectionFactory _soundOptionSelectionFactory;
    SoundRecordViewModelFactory _soundRecordViewModelFactory;
    SoundReviewFactory _soundReviewFactory;
    SoundRecorderViewFactory _soundRecorderViewFactory;
    SoundPlayerViewFactory _soundPlayerViewFactory;
    // Callable even when the constructor's now argument is left empty, because the local time is
    // put in its place. Passing a clock makes the recording names predictable.
    Clock _now;

    // Entries are lower case and include the dot, so a suffix must be brought to that form before
    // it is compared: "mp3" or ".MP3" would not match.
    const QStringList _supportedFileFormats{QStringLiteral(".mp3"), QStringLiteral(".mp4"), QStringLiteral(".wav"),
                                            QStringLiteral(".wma")};
    ::Kestrova::Services::AudioStatus _audioStatus = ::Kestrova::Services::AudioStatus::None;
    // Null until a file is stored, and null again after a failed save.
    std::shared_ptr<IFile> _mediaFile;
    AddAnnotationDelegate _doAddAnnotationAsyncDelegate;
    AudioPreviewIconData _previewAudioData;
    // A default QUuid is null, so isNull() tells whether an id has been stored.
    QUuid _recordingDocId;
    std::shared_ptr<IDocumentHost> _documentHost;
    std::shared_ptr<::Kestrova::ViewModels::Sound::ISoundRecordViewModel> _soundRecordViewModel;
    std::shared_ptr<ISoundPlayerView> _soundPlayerView;
    // Shared because a player keeps its stream while it plays: dropping one owner does not destroy
    // the device under the other.
    std::shared_ptr<QIODevice> _soundStream;
    std::shared_ptr<IFiles> _files;
};

} // namespace Kestrova::Services

/*
 * Replaces the services around sound notes with fakes that note each request and leave the answer
 * to the test. Forms and option questions are kept as objects or callbacks, and nothing happens to
 * them until the test answers them. Other calls add to counters or lists, which are read after the
 * code under test has run. Answers such as cancelRecording, preview and audioDirectory are plain
 * fields, so they must be set before the call that returns them.
 */
#pragma once

// Stand-ins around the sound-note workflow and the note tools: the legacy
// form queue, the campaign and a sound service that records its calls.

#include "Kv.App/Services/Contracts/ICampaign.h"
#include "Kv.DataModel/Services/Campaign/NullCampaign.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/ISoundService.h"

#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Sound::Testing {

// Keeps the forms it is given; the test answers them.
class FakeLegacyModal final : public ::Kestrova::Services::ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _currentView; }
    // Takes over the operation and returns at once, without showing or completing it, so code that
    // waits for the form's result goes on only when the test answers.
    void Enqueue(std::shared_ptr<::Kestrova::Services::IDialogOperation> operation) override
    {
        queued.push_back(std::move(operation));
    }

    std::vector<std::shared_ptr<::Kestrova::Services::IDialogOperation>> queued;

private:
    // Never assigned, so it stays null. It is declared ahead of _currentView because members are
    // initialized in that order and the view is built from it.
    std::shared_ptr<::Kestrova::Shared::Foundation::Observable<ILegacyModalService*,
                                                               std::shared_ptr<::Kestrova::Services::IDialogOperation>>>
        _current;
    CurrentObservable _currentView{this, _current, nullptr};
};

// Counts uses of notes and added bookmarks; the other tracking calls overridden here are ignored.
class FakeCampaign final : public ::Kestrova::Services::NullCampaign
{
public:
    void TrackChromeRevealStrategyChanged(::Kestrova::Enumerations::ChromeRevealStrategy) override {}
    void TrackHasAddedToolToToolbar() override {}
    void TrackHasCustomizedTool() override {}
    void TrackUseNote() override { ++notes; }
    void TrackBookmarkAdd() override { ++bookmarks; }

    int notes = 0;
    int bookmarks = 0;
};

// Records what the sound tool asks of it.
class FakeSoundService final : public ::Kestrova::Services::ISoundService
{
public:
    using AddSoundOption = ::Kestrova::Shared::Document::Enumerations::AddSoundOption;

    const QStringList& SupportedFileFormats() const override { return _formats; }
    std::shared_ptr<IFile> MediaFile() const override { return mediaFile; }
    ::Kestrova::Services::AudioStatus AudioStatus() const override { return ::Kestrova::Services::AudioStatus::None; }
    // Kept in addAudio, so a test can call it as the service would when a sound is ready.
    void SetAddAudioDelegate(AddAnnotationDelegate value) override { addAudio = std::move(value); }
    void PlaySound(std::shared_ptr<IFile> file) override { played.push_back(std::move(file)); }
    ::Kestrova::Shared::Types::Async::SharedTask<void>
    ShowSoundOptionPicker(::Kestrova::Services::AudioPreviewIconData, std::function<void(AddSoundOption)> chosen) override
    {
        // The task ends while the question is still open; the choice arrives when the test calls
        // the stored function with an option.
        questions.push_back(std::move(chosen));
        co_return;
    }
    void ShowSoundFilePicker() override { ++pickers; }
    void ShowSoundRecorder(::Kestrova::Services::AudioPreviewIconData preview) override { recorders.push_back(preview); }
    void CloseSoundRecorder() override { ++recorderCloses; }
    // There is no recorder view to give, so callers get null.
    std::shared_ptr<::Kestrova::Services::ISoundRecorderView> CreateSoundRecorder() override { return nullptr; }
    ::Kestrova::Services::AudioPreviewIconData GetAudioPreviewIconPosition() const override { return preview; }
    ::Kestrova::Shared::Types::Async::SharedTask<bool> WarnCancelRecordingInProgress() override
    {
        // The count rises before the answer is returned, so a refused cancel is counted too.
        ++warnings;
        co_return cancelRecording;
    }
    // The three recorder keys write to one list, so a test can check their order across different
    // keys.
    void ToggleStartStopRecording() override { recorderKeys << QStringLiteral("start/stop"); }
    void TogglePauseResumeRecording() override { recorderKeys << QStringLiteral("pause/resume"); }
    void CloseRecording() override { recorderKeys << QStringLiteral("close"); }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<IDirectory>> GetTemporaryAudioDirectory() override
    {
        co_return audioDirectory;
    }
    // The recorder keys in the order they came.
    QStringList recorderKeys;
    // What the recording warning answers, how often it asked, how often the
    // recorder was closed.
    bool cancelRecording = false;
    int warnings = 0;
    int recorderCloses = 0;

    // A small file that stands for a sound.
    std::shared_ptr<IFile> AnyFile()
    {
        // Each call writes the same path again, so two results name the same file, and the name
        // matches the .mp3 in the supported formats.
        const QString path = _folder.filePath(QStringLiteral("sound.mp3"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("ID3");
        // The local file object closes on return, which flushes the three bytes before the caller
        // can open the file.
        return std::make_shared<::Kestrova::Shared::Services::Storage::FileWrapper>(
            path, ::Kestrova::Shared::Services::Storage::StorageType::TempState);
    }

    AddAnnotationDelegate addAudio;
    std::shared_ptr<IFile> mediaFile;
    // What GetTemporaryAudioDirectory answers; none unless set.
    std::shared_ptr<IDirectory> audioDirectory;
    std::vector<::Kestrova::Services::AudioPreviewIconData> recorders;
    // Where the note being recorded goes; none unless set.
    ::Kestrova::Services::AudioPreviewIconData preview;
    std::vector<std::function<void(AddSoundOption)>> questions;
    std::vector<std::shared_ptr<IFile>> played;
    int pickers = 0;

private:
    QStringList _formats{QStringLiteral(".mp3")};
    // The folder is deleted along with this fake, so a file from AnyFile must not be used after
    // the service is gone.
    QTemporaryDir _folder;
};

} // namespace Kestrova::Sound::Testing

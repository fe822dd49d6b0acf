#pragma once

#include "Kv.DataModel/Services/Sound/AudioPreviewIconData.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>

class QQuickItem;

namespace Kestrova::Shared::Services::Storage {
class IDirectory;
class IFile;
}

namespace Kestrova::Services {

enum class AudioStatus {
    None = 0,
    // The recorder shows, nothing is being recorded.
    RecordingIdle = 1,
    RecordingInProgress = 2,
    Playing = 3,
};

// The recorder panel a view hosts.
class ISoundRecorderView
{
public:
    virtual ~ISoundRecorderView() = default;
    // What the hosting view shows; it stays the panel's.
    virtual QQuickItem* Item() const = 0;
};

// The player panel of a sound note being played.
class ISoundPlayerView
{
public:
    virtual ~ISoundPlayerView() = default;
    // What the hosting view shows; it stays the player's.
    virtual QQuickItem* Item() const = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    // Stops and drops the source.
    virtual void ClearSource() = 0;
};

// The sound-note workflow: record or pick a sound, review a recording, hand
// the sound to the sound tool's delegate and play a note's sound. UI thread
// only.
class ISoundService
{
public:
    using IFile = ::Kestrova::Shared::Services::Storage::IFile;
    using IDirectory = ::Kestrova::Shared::Services::Storage::IDirectory;
    using AddAnnotationDelegate = std::function<::Kestrova::Shared::Types::Async::SharedTask<void>()>;

    virtual ~ISoundService() = default;

    // ".mp3", ".mp4", ".wav", ".wma".
    virtual const QStringList& SupportedFileFormats() const = 0;
    // The sound the next annotation embeds; none when there is none.
    virtual std::shared_ptr<IFile> MediaFile() const = 0;
    virtual ::Kestrova::Services::AudioStatus AudioStatus() const = 0;
    // Ignored while the recorder shows.
    virtual void SetAddAudioDelegate(AddAnnotationDelegate doAddAnnotation) = 0;
    // Reads file into memory, deletes it and plays it.
    virtual void PlaySound(std::shared_ptr<IFile> file) = 0;
    // Completes when the option view closes.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<void>
    ShowSoundOptionPicker(AudioPreviewIconData preview,
                          std::function<void(::Kestrova::Shared::Document::Enumerations::AddSoundOption)> onOptionSelected) = 0;
    virtual void ShowSoundFilePicker() = 0;
    virtual void ShowSoundRecorder(AudioPreviewIconData preview) = 0;
    virtual void CloseSoundRecorder() = 0;
    virtual std::shared_ptr<ISoundRecorderView> CreateSoundRecorder() = 0;
    virtual AudioPreviewIconData GetAudioPreviewIconPosition() const = 0;
    // True when the user chose to go on recording.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<bool> WarnCancelRecordingInProgress() = 0;
    // The keyboard's ways into the recorder; nothing without one.
    virtual void ToggleStartStopRecording() = 0;
    virtual void TogglePauseResumeRecording() = 0;
    virtual void CloseRecording() = 0;
    // "AudioFiles" of the temporary folder, created when missing.
    virtual ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<IDirectory>> GetTemporaryAudioDirectory() = 0;

    // The recorder showed, finished or closed.
    ::Kestrova::Shared::Types::Framework::Event<> RecordSoundChanged;
    // The player that started, or none when it closed.
    ::Kestrova::Shared::Types::Framework::Event<std::shared_ptr<ISoundPlayerView>> PlaySoundChanged;
    // (document, recording): (id, false) when the recorder shows, (id, true)
    // when recording starts, (null id, false) when it closes.
    ::Kestrova::Shared::Types::Framework::Event<QUuid, bool> DocumentRecordingStatusChanged;
};

} // namespace Kestrova::Services

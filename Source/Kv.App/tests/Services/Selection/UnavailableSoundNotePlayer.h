// Sound notes for the selection tests made without a sound service: a
// tapped one is logged and not played; the file handed over is deleted.
#pragma once

#include "Kv.App/Services/SelectionServiceFactory.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

namespace Kestrova::Services {

// Lets code that prepares a sound note run right through without a player: it offers a list of
// formats and a temporary folder, and the note's path ends in PlaySound.
class UnavailableSoundNotePlayer final : public ISoundNotePlayer
{
public:
    // Hands out a reference to a member, so the list must not be used after this player is gone.
    const QStringList& SupportedFileFormats() const override { return _formats; }
    ::Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<::Kestrova::Shared::Services::Storage::IDirectory>>
    GetTemporaryAudioDirectory() override
    {
        // A local of the coroutine, so its frame keeps the parent directory object alive until the
        // folder task has finished.
        std::shared_ptr<::Kestrova::Shared::Services::Storage::IDirectory> temporary =
            ::Kestrova::Shared::Services::Storage::DirectoryWrapper::CreateTemporary();
        auto folder = temporary->CreateOrOpenDirectory(QStringLiteral("AudioFiles"));
        co_return co_await std::move(folder);
    }
    void PlaySound(std::shared_ptr<::Kestrova::Shared::Services::Storage::IFile> file) override
    {
        ::Kestrova::Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("Sound notes cannot be played yet")).Write();
        // A null file is only logged. The delete is started but not awaited, so the file may still
        // exist when PlaySound returns.
        if (file)
            ::Kestrova::Shared::Types::Async::FireAndForget(file->Delete(true),
                                                           QStringLiteral("Unable to delete the sound file"));
    }

private:
    QStringList _formats{QStringLiteral(".mp3"), QStringLiteral(".mp4"), QStringLiteral(".wav"), QStringLiteral(".wma")};
};

} // namespace Kestrova::Services

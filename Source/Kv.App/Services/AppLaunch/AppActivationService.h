#pragma once

#include "Kv.App/Services/AppLaunch/IAppActivationService.h"

#include <memory>
#include <vector>

namespace Kestrova::AppData::Window {
class AppModelWindow;
class AppModelWindows;
}
namespace Kestrova::Cloud::Services {
class IDocumentService;
}
namespace Kestrova::Services {
class IDocumentHostQueryService;
class IFileSystemService;
}

namespace Kestrova::Services::AppLaunch {

class IActivationWindows;

// Picks the window for each request (the one already showing the document,
// else the one used last) and hands the window's work to its own service.
class AppActivationService final : public IAppActivationService
{
public:
    AppActivationService(std::shared_ptr<IFileSystemService> fileSystemService,
                         std::shared_ptr<IDocumentHostQueryService> documentHostQueryService,
                         std::shared_ptr<AppData::Window::AppModelWindows> appModelWindows,
                         std::shared_ptr<IActivationWindows> windows);

    // The cloud's documents come after construction, as the container has them.
    void FinalizeConstruction(std::shared_ptr<Cloud::Services::IDocumentService> documentService);

    Shared::Types::Async::SharedTask<void> OpenFilesFromActivation(QStringList paths) override;
    Shared::Types::Async::SharedTask<void>
    OpenFileFromActivation(std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserFile> file) override;
    Shared::Types::Async::SharedTask<void> OpenCloudFileFromActivation(QString cloudId) override;
    Shared::Types::Async::SharedTask<void> AcceptInviteFromActivation(QString inviteId) override;
    Shared::Types::Async::SharedTask<void> ConsumeLinkFromActivation(QString linkId) override;
    Shared::Types::Async::SharedTask<void> LaunchLogin() override;
    Shared::Types::Async::SharedTask<void> LaunchDocBuilder() override;

private:
    Shared::Types::Async::SharedTask<bool> EnsureLogin();
    // The most recently used of the windows showing a file, else of all.
    std::shared_ptr<AppData::Window::AppModelWindow>
    ShowingOrLastUsed(const std::vector<std::shared_ptr<AppData::Window::AppModelWindow>>& showing) const;

    std::shared_ptr<IFileSystemService> _fileSystemService;
    std::shared_ptr<IDocumentHostQueryService> _documentHostQueryService;
    std::shared_ptr<AppData::Window::AppModelWindows> _appModelWindows;
    std::shared_ptr<IActivationWindows> _windows;
    std::shared_ptr<Cloud::Services::IDocumentService> _documentService;
};

} // namespace Kestrova::Services::AppLaunch

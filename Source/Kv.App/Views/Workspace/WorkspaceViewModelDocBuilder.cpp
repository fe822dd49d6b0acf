// The workspace's sends of open tabs to the window's document builder.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/Contracts/IFileSystemService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.DataModel/AppData/Window/FileToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/ICommonFolders.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IDirectory.h"
#include "Kv.Shared.Services/Storage/IFile.h"

namespace Kestrova::Views::Workspace {

using ::Kestrova::DocBuilder::DocumentHostToDocBuilderArgs;
using ::Kestrova::DocBuilder::FileToDocBuilderArgs;
using Shared::Types::Async::SharedTask;

SharedTask<void> WorkspaceViewModel::DoSendDocumentHostToDocBuilder(DocumentHostToDocBuilderArgs args)
{
    auto self = shared_from_this();
    auto sending = DoSendDocumentHostsToDocBuilder({std::make_shared<DocumentHostToDocBuilderArgs>(std::move(args))});
    co_await std::move(sending);
}

SharedTask<void>
WorkspaceViewModel::DoSendDocumentHostsToDocBuilder(QList<std::shared_ptr<DocumentHostToDocBuilderArgs>> requests)
{
    auto self = shared_from_this();
    if (_commandServices.LightDismiss)
        _commandServices.LightDismiss->DoLightDismiss();
    for (const auto& request : requests) {
        if (!request || !request->DocumentHost)
            co_return;
        const auto host = request->DocumentHost;
        if (host->IsCloud()) {
            // Cloud tabs go to the builder once they can be exported.
            Shared::Diagnostics::Logging::Logger::AsInformation(QStringLiteral("A cloud tab is not sent to the builder"))
                .Write();
            continue;
        }
        const auto doc = host->Doc();
        if (!doc)
            continue;
        // A fresh copy of the tab as it stands, unsaved edits included.
        auto temp = _services.FileSystem->AppData()->TempState();
        auto creating = temp->CreateFile(QStringLiteral("DocBuilderSend.pdf"),
                                         Shared::Services::Storage::CollisionOption::GenerateUniqueName);
        auto copy = co_await std::move(creating);
        auto writing = doc->SaveScratchAndCopyTo(copy);
        co_await std::move(writing);
        auto file = std::make_shared<FileToDocBuilderArgs>();
        file->File = copy;
        file->Name = host->DisplayName();
        file->Pages = request->Pages;
        auto handing = _services.WindowRegistrar->SendFilesToDocBuilder({file});
        co_await std::move(handing);
    }
}

} // namespace Kestrova::Views::Workspace

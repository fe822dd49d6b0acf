#pragma once

#include "Kv.Shared.Types/Async/SharedTask.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <memory>

class QMimeData;

namespace Kestrova::Services {
class IDocumentHost;
class IDocumentHostService;
class IWorkspaceService;
} // namespace Kestrova::Services
namespace Kestrova::Services::WindowManagement {
class IApplicationWindowFacade;
}

namespace Kestrova::Views::Workspace::Chrome {

// What a tab dragged out of one window's strip carries: that window's parts
// and the dragged document. An object of this process, never serialised.
class TabMoveDetails final
{
public:
    // Throws ArgumentNullException naming the missing argument.
    TabMoveDetails(std::shared_ptr<::Kestrova::Services::IWorkspaceService> workspaceService,
                   std::shared_ptr<::Kestrova::Services::IDocumentHostService> documentHostService,
                   std::shared_ptr<::Kestrova::Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
                   std::shared_ptr<::Kestrova::Services::IDocumentHost> documentHost);

    const std::shared_ptr<::Kestrova::Services::IWorkspaceService>& WorkspaceService() const { return _workspaceService; }
    const std::shared_ptr<::Kestrova::Services::IDocumentHostService>& DocumentHostService() const
    {
        return _documentHostService;
    }
    const std::shared_ptr<::Kestrova::Services::WindowManagement::IApplicationWindowFacade>& ApplicationWindowFacade() const
    {
        return _applicationWindowFacade;
    }
    const std::shared_ptr<::Kestrova::Services::IDocumentHost>& DocumentHost() const { return _documentHost; }

private:
    std::shared_ptr<::Kestrova::Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<::Kestrova::Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<::Kestrova::Services::WindowManagement::IApplicationWindowFacade> _applicationWindowFacade;
    std::shared_ptr<::Kestrova::Services::IDocumentHost> _documentHost;
};

// The tab drags under way in this process. Drag data may come from another
// program, so it carries only a random token under a private type; the
// record stays here and an unknown token finds nothing. UI thread only.
class TabMoveRegistry final
{
public:
    static constexpr const char* MimeType = "application/x-kestrova-document-host-tab";

    static TabMoveRegistry& Instance();

    // The drag data of one tab drag; its token is registered until Unregister.
    QMimeData* CreateMimeData(std::shared_ptr<TabMoveDetails> details);
    QByteArray Register(std::shared_ptr<TabMoveDetails> details);
    void Unregister(const QByteArray& token);
    // Null for data without the type or with a token not given out here.
    std::shared_ptr<TabMoveDetails> Find(const QMimeData* data) const;
    std::shared_ptr<TabMoveDetails> Find(const QByteArray& token) const;
    int Count() const { return static_cast<int>(_pending.size()); }

private:
    QHash<QByteArray, std::shared_ptr<TabMoveDetails>> _pending;
};

// The receiving tab strip's side of a tab drag.
class TabMove final
{
public:
    TabMove() = delete;

    // A move is taken only from another window, and only for a document this
    // window does not hold yet.
    static bool CanAccept(const TabMoveDetails* details, const ::Kestrova::Services::IDocumentHostService& target);
    // Moves the host into this window and selects it; the source window
    // closes when no document is left in it. False, logged, when it failed.
    static Shared::Types::Async::SharedTask<bool> Move(
        std::shared_ptr<TabMoveDetails> details,
        std::shared_ptr<::Kestrova::Services::IWorkspaceService> targetWorkspaceService,
        std::shared_ptr<::Kestrova::Services::IDocumentHostService> targetDocumentHostService);
};

} // namespace Kestrova::Views::Workspace::Chrome

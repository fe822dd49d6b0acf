/*
 * Carries a dragged tab from one window to another inside the process. The source side wraps its
 * services and the document in a record, the registry files the record under a random token, and
 * the drag itself transports just that token. The receiving side turns the token back into the
 * record, asks CanAccept, and then runs Move, which works on the services of both windows. The
 * registry's map is the shared state: a record stays there, with the services it holds, until its
 * token is unregistered.
 */
#include "Kv.App/Views/Workspace/Chrome/TabMoveDetails.h"

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Services/WindowManagement/IApplicationWindowFacade.h"

#include "Kv.DataModel/Services/Tabs/IDocumentHostService.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include <QMimeData>
#include <QRandomGenerator>

#include <algorithm>
#include <array>

namespace Kestrova::Views::Workspace::Chrome {

using ::Kestrova::Services::IDocumentHost;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

TabMoveDetails::TabMoveDetails(
    std::shared_ptr<::Kestrova::Services::IWorkspaceService> workspaceService,
    std::shared_ptr<::Kestrova::Services::IDocumentHostService> documentHostService,
    std::shared_ptr<::Kestrova::Services::WindowManagement::IApplicationWindowFacade> applicationWindowFacade,
    std::shared_ptr<IDocumentHost> documentHost)
    : _workspaceService(std::move(workspaceService))
    , _documentHostService(std::move(documentHostService))
    , _applicationWindowFacade(std::move(applicationWindowFacade))
    , _documentHost(std::move(documentHost))
{
    // The members are checked, not the parameters, because the initialiser list has already moved
    // the parameters out and left them null.
    Shared::Diagnostics::Guard::IsNotNull(_workspaceService, "workspaceService");
    Shared::Diagnostics::Guard::IsNotNull(_documentHostService, "documentHostService");
    Shared::Diagnostics::Guard::IsNotNull(_applicationWindowFacade, "applicationWindowFacade");
    Shared::Diagnostics::Guard::IsNotNull(_documentHost, "documentHost");
}

TabMoveRegistry& TabMoveRegistry::Instance()
{
    static TabMoveRegistry registry;
    return registry;
}

QByteArray TabMoveRegistry::Register(std::shared_ptr<TabMoveDetails> details)
{
    Shared::Diagnostics::Guard::IsNotNull(details, "details");
    // Four 32-bit words make 16 bytes, so the token is 32 hex characters of plain ASCII.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray token = QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex();
    _pending.insert(token, std::move(details));
    return token;
}

QMimeData* TabMoveRegistry::CreateMimeData(std::shared_ptr<TabMoveDetails> details)
{
    auto* data = new QMimeData();
    // The token is not returned separately, so a caller that wants to unregister it reads it back
    // from the data under MimeType. Deleting the data does not unregister it.
    data->setData(QString::fromLatin1(MimeType), Register(std::move(details)));
    return data;
}

void TabMoveRegistry::Unregister(const QByteArray& token)
{
    _pending.remove(token);
}

std::shared_ptr<TabMoveDetails> TabMoveRegistry::Find(const QByteArray& token) const
{
    // An unknown token yields a null pointer and adds nothing. A lookup does not use the token up,
    // so hovering and dropping can both ask for it.
    return _pending.value(token);
}

std::shared_ptr<TabMoveDetails> TabMoveRegistry::Find(const QMimeData* data) const
{
    if (!data || !data->hasFormat(QString::fromLatin1(MimeType)))
        return nullptr;
    return Find(data->data(QString::fromLatin1(MimeType)));
}

namespace {

// The same document counts as held even through a different host object, hence the second test by
// DocId. Null entries in the list are skipped; host itself must not be null, which the constructor
// of TabMoveDetails ensures.
bool Holds(const ::Kestrova::Services::IDocumentHostService& hosts, const std::shared_ptr<IDocumentHost>& host)
{
    const auto loaded = hosts.GetLoadedDocuments();
    return std::any_of(loaded.begin(), loaded.end(), [&](const std::shared_ptr<IDocumentHost>& candidate) {
        return candidate == host || (candidate && candidate->DocId() == host->DocId());
    });
}

} // namespace

bool TabMove::CanAccept(const TabMoveDetails* details, const ::Kestrova::Services::IDocumentHostService& target)
{
    if (!details)
        return false;
    // Windows are told apart by the address of their host service.
    if (details->DocumentHostService().get() == &target)
        return false;
    return !Holds(target, details->DocumentHost());
}

SharedTask<bool> TabMove::Move(std::shared_ptr<TabMoveDetails> details,
                               std::shared_ptr<::Kestrova::Services::IWorkspaceService> targetWorkspaceService,
                               std::shared_ptr<::Kestrova::Services::IDocumentHostService> targetDocumentHostService)
{
    try {
        Shared::Diagnostics::Guard::IsNotNull(details, "details");
        Shared::Diagnostics::Guard::IsNotNull(targetWorkspaceService, "targetWorkspaceService");
        Shared::Diagnostics::Guard::IsNotNull(targetDocumentHostService, "targetDocumentHostService");
        // This reference points into the record, which the coroutine's own details parameter keeps
        // alive across the co_await.
        const auto& host = details->DocumentHost();
        // The target gets the host before the source gives it up, so a throw up to here leaves the
        // source's tabs as they were.
        if (!Holds(*targetDocumentHostService, host))
            targetDocumentHostService->AddDocumentHostIfUnique(host);
        details->WorkspaceService()->SelectDocumentHostBeforeRemoveOf(host);
        details->DocumentHostService()->Remove(host);
        // Selecting by id also works when the target already held this document through another
        // host object.
        targetWorkspaceService->SetDocumentHostById(host->DocId());
        // Read after Remove: a source that had one tab is now empty and closes, one that had two
        // stays open.
        if (details->DocumentHostService()->GetLoadedDocuments().isEmpty()) {
            auto closing = details->ApplicationWindowFacade()->Close();
            co_await std::move(closing);
        }
        co_return true;
    } catch (...) {
        Logger::WithException(std::current_exception()).AsWarning(QStringLiteral("Unable to move document host")).Write();
    }
    co_return false;
}

} // namespace Kestrova::Views::Workspace::Chrome

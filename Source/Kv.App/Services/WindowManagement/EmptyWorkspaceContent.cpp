/*
 * Puts one blank item into a window and adds the given hosts to the tab collection it shares, all
 * before BuildAsync returns its task.
 */
#include "Kv.App/Services/WindowManagement/EmptyWorkspaceContent.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

namespace Kestrova::Services::WindowManagement {

EmptyWorkspaceContent::EmptyWorkspaceContent(std::shared_ptr<DocumentHostCollection> documentHosts)
    : _documentHosts(std::move(documentHosts))
{
    Shared::Diagnostics::Guard::IsNotNull(_documentHosts, "documentHosts");
}

EmptyWorkspaceContent::~EmptyWorkspaceContent()
{
    Shared::Services::Controls::RetireItem(_item);
}

Shared::Types::Async::SharedTask<void> EmptyWorkspaceContent::BuildAsync(
    IApplicationWindowFacade& facade, QList<std::shared_ptr<IDocumentHost>> documentHosts,
    std::shared_ptr<UserFile>, std::optional<DocumentMetaDataDto>)
{
    // Later builds reuse the item; the QPointer reads null once the item has been deleted, and
    // then a new one is made.
    if (!_item) {
        _item = new QQuickItem();
        _item->setObjectName(QStringLiteral("EmptyWorkspace"));
    }
    facade.SetContent(_item);
    for (const auto& host : documentHosts) {
        // Null hosts and hosts already held are skipped: A, null, A adds A once.
        if (host && !_documentHosts->Contains(host))
            _documentHosts->Add(host);
    }
    // Nothing is awaited, so the task is already complete when returned.
    Shared::Types::Async::TaskCompletionSource<void> done;
    done.TrySetResult();
    return done.Task();
}

} // namespace Kestrova::Services::WindowManagement

/*
 * Creates, updates, shows and disposes the workspace's page manager, keeping one at a time in
 * _pageManager. PageManager() makes it lazily, Show() puts it up as the overlay and then loads it,
 * and Drop() takes it away. Document events subscribed to in Subscribe() reach it through
 * ForwardOnUIThread, which does nothing when no page manager exists. Handlers hold the part
 * weakly, while a running coroutine holds it strongly, so it lives until that work ends.
 */
#include "Kv.App/Views/Workspace/WorkspacePageManagerPart.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/ResumeOnUIThread.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"

#include <algorithm>

namespace Kestrova::Views::Workspace {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Types::Async::FireAndForget;

namespace {

// Holds the view model until its disposal has run.
Shared::Types::Async::SharedTask<void> DisposeDroppedPageManager(WorkspacePageManagerPart::PageManagerPtr pageManager)
{
    auto disposing = pageManager->DisposeAsync();
    co_await std::move(disposing);
}

} // namespace

WorkspacePageManagerPart::WorkspacePageManagerPart(PageManagerServices services, Owner owner)
    : _services(std::move(services)), _owner(std::move(owner))
{
}

WorkspacePageManagerPart::PageManagerPtr WorkspacePageManagerPart::PageManager()
{
    // ShownDocument is empty after Detach, so no new page manager is made then, though an existing
    // one is still returned.
    if (!_pageManager && _factory && _owner.ShownDocument) {
        const auto doc = _owner.ShownDocument();
        // A document that is not ready yields null and nothing is remembered, so the next call
        // tries again.
        if (doc && doc->LoadingState().Value() == DocLoadingState::Ready)
            _pageManager = _factory(_owner.Delegate);
    }
    return _pageManager;
}

void WorkspacePageManagerPart::Drop()
{
    // The member is emptied before the owner is told, so Current() is already null inside the
    // Dropped callback and a nested Drop returns at once.
    auto dropped = std::exchange(_pageManager, nullptr);
    if (!dropped)
        return;
    if (_owner.Dropped)
        _owner.Dropped(dropped);
    FireAndForget(DisposeDroppedPageManager(std::move(dropped)), QStringLiteral("Unable to dispose the page manager"));
}

WorkspacePageManagerPart::SharedTask<void> WorkspacePageManagerPart::Show()
{
    // Keeps the part alive across the awaits below, even if the workspace lets go of it meanwhile.
    auto self = shared_from_this();
    auto pageManager = PageManager();
    if (!pageManager)
        co_return;
    if (_owner.ShowAsOverlay)
        _owner.ShowAsOverlay(pageManager);
    // The action is empty; awaiting it is the point, as loading starts only once the UI thread has
    // run it.
    auto yielding = _services.UIThread->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
    // Its view loads it when shown; until that view exists the workspace
    // does, so the thumbnails are there either way.
    auto loading = pageManager->Load();
    co_await std::move(loading);
    const auto active = _services.DocumentHostDisplay->ActivePageNumber();
    // A negative page number is raised to 0 before the cast: -1 would otherwise turn into
    // 4294967295.
    auto focusing = pageManager->FocusOnPage(static_cast<std::uint32_t>(std::max(active, 0)));
    co_await std::move(focusing);
}

void WorkspacePageManagerPart::Subscribe(const std::shared_ptr<ContextDoc>& doc)
{
    // The previous document's connections go first, so only one document is followed and
    // subscribing twice does not double the updates.
    _connections.clear();
    const auto weak = weak_from_this();
    const auto ui = _services.UIThread;
    _connections.push_back(doc->DocStructureChanged.Subscribe(
        [weak](const std::shared_ptr<ContextDoc>&, const Shared::Document::StructureChangedArgs& args) {
            // A page manager made later reads the document afresh.
            FireAndForget(ForwardOnUIThread(weak, [args](Parts::Menus::Pages::PageManagerViewModel& pageManager) {
                              return pageManager.UpdateDocumentStructure(args);
                          }),
                          QStringLiteral("Unable to update the page manager"));
        }));
    _connections.push_back(doc->PageAppearanceChanged.Subscribe(
        [weak](const std::shared_ptr<ContextDoc>&, const QList<std::uint32_t>& pages) {
            // The page list is captured by value because the update runs after this handler has
            // returned.
            FireAndForget(ForwardOnUIThread(weak, [pages](Parts::Menus::Pages::PageManagerViewModel& pageManager) {
                              return pageManager.UpdatePageAppearances(pages);
                          }),
                          QStringLiteral("Unable to update the page manager"));
        }));
    // A document that leaves the ready state takes its page manager along.
    _connections.push_back(doc->LoadingState().Changed.Subscribe([weak, ui](const auto&, const auto& e) {
        if (e.NewValue() == DocLoadingState::Ready)
            return;
        // Drop touches _pageManager, which is handled on the UI thread, so it is sent there. The
        // weak pointer is locked only when the action runs, as the part may be gone by then.
        ui->Invoke([weak] {
            if (auto self = weak.lock())
                self->Drop();
        }, false);
    }));
}

WorkspacePageManagerPart::SharedTask<void>
WorkspacePageManagerPart::ForwardOnUIThread(std::weak_ptr<WorkspacePageManagerPart> weak, PageManagerUpdate update)
{
    auto self = weak.lock();
    if (!self)
        co_return;
    co_await Services::ResumeOnUIThread(*self->_services.UIThread);
    // Read after the switch to the UI thread, so a drop made in between is seen. The local copy
    // keeps the view model alive until the update ends, even if Drop runs during it.
    if (auto pageManager = self->_pageManager) {
        auto updating = update(*pageManager);
        co_await std::move(updating);
    }
}

} // namespace Kestrova::Views::Workspace

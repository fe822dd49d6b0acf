#pragma once

#include "Kv.Shared.Document/StructureChangedArgs.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Framework/Event.h"

#include <QList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::Services {
class IUIThreadService;
}
namespace Kestrova::Views::Parts::Menus::Pages {
class IPageManagerVmDelegate;
class PageManagerViewModel;
} // namespace Kestrova::Views::Parts::Menus::Pages

namespace Kestrova::Views::Workspace {

// The page manager behind the workspace: made on first read for the shown
// document once it is ready, fed that document's structure and appearance
// changes on the UI thread, shown loaded on the active page, and dropped
// (disposed) when the document goes or leaves the ready state.
class WorkspacePageManagerPart final : public std::enable_shared_from_this<WorkspacePageManagerPart>
{
public:
    using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
    using PageManagerPtr = std::shared_ptr<Parts::Menus::Pages::PageManagerViewModel>;
    using PageManagerFactory = std::function<PageManagerPtr(Parts::Menus::Pages::IPageManagerVmDelegate*)>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    struct PageManagerServices
    {
        std::shared_ptr<Services::IUIThreadService> UIThread;
        // Its active page is the one the page manager shows first.
        std::shared_ptr<AppData::UI::DocumentHostDisplay> DocumentHostDisplay;
    };

    // What the part asks of the workspace holding it; Detach drops it all.
    struct Owner
    {
        // Given to the factory: what the page manager reads of the document.
        Parts::Menus::Pages::IPageManagerVmDelegate* Delegate = nullptr;
        std::function<std::shared_ptr<ContextDoc>()> ShownDocument;
        // Puts the page manager over the document.
        std::function<void(const PageManagerPtr&)> ShowAsOverlay;
        // The page manager is dropped: an overlay showing it goes.
        std::function<void(const PageManagerPtr&)> Dropped;
    };

    WorkspacePageManagerPart(PageManagerServices services, Owner owner);

    void SetFactory(PageManagerFactory factory) { _factory = std::move(factory); }
    // Null without a ready document or a factory.
    PageManagerPtr PageManager();
    const PageManagerPtr& Current() const { return _pageManager; }
    void Drop();
    // Follows the document's changes; Unsubscribe stops following.
    void Subscribe(const std::shared_ptr<ContextDoc>& doc);
    void Unsubscribe() { _connections.clear(); }
    // The page manager as the overlay, loaded, on the active page.
    SharedTask<void> Show();
    // The workspace is going: nothing is asked of it any more.
    void Detach() { _owner = {}; }

private:
    // Runs the update on the UI thread, over the page manager there then;
    // none is made for it.
    using PageManagerUpdate = std::function<SharedTask<void>(Parts::Menus::Pages::PageManagerViewModel&)>;
    static SharedTask<void> ForwardOnUIThread(std::weak_ptr<WorkspacePageManagerPart> weak, PageManagerUpdate update);

    PageManagerServices _services;
    Owner _owner;
    PageManagerFactory _factory;
    PageManagerPtr _pageManager;
    std::vector<Shared::Types::Framework::EventConnection> _connections;
};

} // namespace Kestrova::Views::Workspace

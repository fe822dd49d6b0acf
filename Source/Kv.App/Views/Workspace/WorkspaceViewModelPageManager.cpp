// The page manager behind the workspace, forwarded to its part, with the
// overlay over the document and what the page manager reads of the document.
#include "Kv.App/Views/Workspace/WorkspaceViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"
#include "Kv.App/Views/Workspace/WorkspaceOperationsViewItem.h"
#include "Kv.App/Views/Workspace/WorkspacePageManagerPart.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Services/Thumbnail/ThumbCache.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Foundation/ReadOnlyBuffer.h"


namespace Kestrova::Views::Workspace {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Types::Async::FireAndForget;

// Ties the workspace to its page manager part and answers what the page manager asks about the
// shown document. The part gets callbacks through which it reads the document and puts its view
// model into the workspace's single overlay slot or takes it out again. MakePageManagerPart has to
// run before the forwarding methods, since they dereference _pageManager unchecked. The delegate
// methods read _contextDoc or _documentModel at each call and fall back to zero, null, false or an
// empty value when nothing is shown.
void WorkspaceViewModel::MakePageManagerPart()
{
    WorkspacePageManagerPart::Owner owner;
    // A bare pointer, like the captures below: the part does not keep the workspace alive, so it
    // must not call back once the workspace is gone.
    owner.Delegate = this;
    owner.ShownDocument = [this] { return _contextDoc; };
    owner.ShowAsOverlay = [this](const PageManagerPtr& pageManager) { SetOverlayVM(pageManager); };
    owner.Dropped = [this](const PageManagerPtr& pageManager) {
        // The slot is emptied only if it still holds the dropped page manager; another overlay
        // shown since then stays.
        if (_overlayVM == pageManager)
            SetOverlayVM(nullptr);
    };
    _pageManager = std::make_shared<WorkspacePageManagerPart>(
        WorkspacePageManagerPart::PageManagerServices{_services.UIThread, _services.DocumentHostDisplay}, std::move(owner));
}

void WorkspaceViewModel::SetPageManagerFactory(PageManagerFactory factory) { _pageManager->SetFactory(std::move(factory)); }

WorkspaceViewModel::PageManagerPtr WorkspaceViewModel::PageManagerVM() { return _pageManager->PageManager(); }

void WorkspaceViewModel::SetOverlayVM(std::shared_ptr<Shared::Foundation::INotifyPropertyChanged> value)
{
    // Setting the overlay that is already shown raises no notification. Otherwise the field
    // changes first, so listeners that read OverlayVM get the new value.
    if (value == _overlayVM)
        return;
    _overlayVM = std::move(value);
    NotifyPropertyChanged("OverlayVM");
}

// Tells the caller whether there was an overlay to close. A page manager in the slot is also told
// to unload, while any other overlay is just let go.
bool WorkspaceViewModel::CloseOverlay()
{
    if (!_overlayVM)
        return false;
    // Its view would unload it on leaving; no view does yet.
    if (const auto& pageManager = _pageManager->Current(); pageManager && _overlayVM == pageManager)
        FireAndForget(pageManager->Unload(), QStringLiteral("Unable to unload the page manager"));
    // The unloading above is not awaited, so the overlay leaves the slot without waiting for it to
    // finish.
    SetOverlayVM(nullptr);
    return true;
}

// Also called by ApplyLoadingStateToMainMenu whenever the document is in a state other than Ready.
void WorkspaceViewModel::DropPageManager() { _pageManager->Drop(); }

WorkspaceViewModel::SharedTask<void> WorkspaceViewModel::DoShowPageManager() { return _pageManager->Show(); }

void WorkspaceViewModel::DoShowSettingsFromPageManager()
{
    DoShowSettings();
}

void WorkspaceViewModel::SubscribePageManagerSources(const std::shared_ptr<ContextDoc>& doc)
{
    _pageManager->Subscribe(doc);
}

// IPageManagerVmDelegate

std::uint32_t WorkspaceViewModel::GetPageCount()
{
    return _contextDoc ? _contextDoc->PageCount().Value() : 0;
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> WorkspaceViewModel::GetDataEditor()
{
    if (!_contextDoc)
        return nullptr;
    // Shares the document's ownership: a worker still editing keeps it.
    return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(_contextDoc, &_contextDoc->DataEditor());
}

std::shared_ptr<DocumentManagement::IDocumentEditor> WorkspaceViewModel::GetDocumentEditor()
{
    // Null both when no document model is set and when the model is of a kind that does not offer
    // this interface.
    const auto model = std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(_documentModel);
    return model ? model->Editor() : nullptr;
}

QString WorkspaceViewModel::GetCurrentDocumentName()
{
    return _contextDoc ? _contextDoc->SourceName().Value() : QString();
}

WorkspaceViewModel::SharedTask<std::shared_ptr<QIODevice>>
WorkspaceViewModel::GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height, std::stop_token token)
{
    // A local copy keeps the document alive across the await, even if the workspace switches to
    // another one before the thumbnail arrives.
    auto doc = _contextDoc;
    auto cache = doc ? doc->ThumbCache() : nullptr;
    if (!cache)
        co_return nullptr;
    auto getting = cache->GetThumb(pageNumber, width, height, std::move(token));
    QByteArray bytes = co_await std::move(getting);
    // No bytes means no thumbnail, so the caller gets a null device and not an empty one it would
    // try to decode.
    if (bytes.isEmpty())
        co_return nullptr;
    co_return Shared::Foundation::ReadOnlyBuffer(std::move(bytes));
}

Shared::Document::PaperSize WorkspaceViewModel::GetPaperSize(std::uint32_t pageNumber)
{
    auto document = _contextDoc ? _contextDoc->Document() : nullptr;
    // Page numbers start at 1, so in a document of 10 pages 0 and 11 are turned away before
    // GetPage is called, and the default paper size is returned.
    auto page = document && pageNumber >= 1 && pageNumber <= document->PageCount() ? document->GetPage(pageNumber) : nullptr;
    return page ? page->PaperSize() : Shared::Document::PaperSize();
}

bool WorkspaceViewModel::GetIsLocked()
{
    // Locked means waiting for a password or corrupt; a document that is merely still loading does
    // not count.
    return _contextDoc &&
           (_contextDoc->LoadingState().Value() == DocLoadingState::PasswordRequired || _contextDoc->IsCorrupt());
}

bool WorkspaceViewModel::GetIsOnline()
{
    return _contextDoc && _contextDoc->IsOnline();
}

} // namespace Kestrova::Views::Workspace

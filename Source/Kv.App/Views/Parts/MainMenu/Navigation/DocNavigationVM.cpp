/*
 * Runs a document's navigation menu by holding three parts, search, markup history and bookmarks,
 * and tracking which one is selected. A newly chosen document goes through Select, which hands its
 * id to the parts and then sets whether the menu applies. In the other direction, the parts ask
 * for the document or jump to a bookmark through one shared PartsOwner, whose pointer back to the
 * menu is cleared when the menu is destroyed. Loading selects the parent's current document and
 * unloading selects none.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/DocNavigationVM.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IWorkspaceService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Foundation/ActivationSteps.h"

#include <algorithm>

namespace Kestrova::Views::Parts::MainMenu::Navigation {

using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Diagnostics::ArgumentNullException;

// What the parts hold of the menu: the parts may outlive it in their views.
class DocNavigationVM::PartsOwner final : public Search::IDocSearchUIDelegate,
                                          public MarkupHistory::IMarkupHistoryVMDelegate,
                                          public Bookmarks::IBookmarksDelegate
{
public:
    explicit PartsOwner(DocNavigationVM* menu) : Menu(menu) {}

    std::optional<QUuid> TryGetSelectedDocument() override { return Menu ? Menu->SelectedDocId() : std::nullopt; }
    std::optional<QUuid> TryGetSelectedDocId() override { return Menu ? Menu->SelectedDocId() : std::nullopt; }
    void GotoBookmark(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& bookmark) override
    {
        if (Menu)
            Menu->_parent->GotoBookmark(bookmark);
    }

    // Not owned; the menu's destructor sets it to null, so the methods above test it on each call.
    DocNavigationVM* Menu;
};

DocNavigationVM::DocNavigationVM(std::shared_ptr<Services::IWorkspaceService> parentWindowService,
                                 std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                                 std::shared_ptr<IDocNavVMDelegate> parent,
                                 std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                                 SearchFactory searchViewModelFactory, BookmarksFactory bookmarksViewModelFactory,
                                 MarkupHistoryFactory markupHistoryViewModelFactory)
{
    if (!parentWindowService)
        throw ArgumentNullException(QStringLiteral("parentWindowService"));
    if (!flyoutManager)
        throw ArgumentNullException(QStringLiteral("flyoutManager"));
    if (!parent)
        throw ArgumentNullException(QStringLiteral("parent"), QStringLiteral("parent cannot be null"));
    if (!appModelChrome)
        throw ArgumentNullException(QStringLiteral("appModelChrome"));
    if (!searchViewModelFactory)
        throw ArgumentNullException(QStringLiteral("searchViewModelFactory"));
    if (!bookmarksViewModelFactory)
        throw ArgumentNullException(QStringLiteral("bookmarksViewModelFactory"));
    if (!markupHistoryViewModelFactory)
        throw ArgumentNullException(QStringLiteral("markupHistoryViewModelFactory"));
    // Stored before the factories run, because the owner they receive reaches _parent in
    // GotoBookmark.
    _parent = std::move(parent);
    _appModelChrome = std::move(appModelChrome);
    _partsOwner = std::make_shared<PartsOwner>(this);
    _searchVM = searchViewModelFactory(_partsOwner);
    _bookmarksVM = bookmarksViewModelFactory(_partsOwner);
    _markupVM = markupHistoryViewModelFactory(_partsOwner);
    if (!_searchVM || !_bookmarksVM || !_markupVM)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("A navigation part could not be made"));
    // The order defines SelectedPartIndex, with search at 0, markup history at 1 and bookmarks at
    // 2, and makes search the default part on load.
    _parts = {_searchVM, _markupVM, _bookmarksVM};
    // The handler captures this, so both OnDispose and the destructor disconnect it.
    _chromeChanged = _appModelChrome->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"LeftSideMenuState")
            UpdateIsMenuDocked();
    });
    // Takes the starting state without waiting for a first change of the chrome.
    UpdateIsMenuDocked();
}

DocNavigationVM::~DocNavigationVM()
{
    // From here on, a part that still holds the owner is told there is no document, and its
    // bookmark jumps do nothing.
    _partsOwner->Menu = nullptr;
    _chromeChanged.Disconnect();
    _docDataChanged.Disconnect();
}

int DocNavigationVM::SelectedPartIndex() const
{
    const auto part = SelectedPart.Value();
    const auto found = std::find(_parts.begin(), _parts.end(), part);
    // No selection gives -1, as does a part outside _parts; with bookmarks selected, the distance
    // from the start is 2.
    return part && found != _parts.end() ? static_cast<int>(found - _parts.begin()) : -1;
}

void DocNavigationVM::UpdateIsMenuDocked()
{
    SetProperty(_isMenuDocked, _appModelChrome->LeftSideMenuState() == Enumerations::ChromeItemVisualState::Docked,
                "IsMenuDocked");
}

std::optional<QUuid> DocNavigationVM::SelectedDocId() const
{
    // Checked anew on every call, so a document waiting for its password gives no id now but does
    // once its LoadingState has moved on, provided it is not corrupt.
    if (!_selectedDoc || _selectedDoc->LoadingState().Value() == DocLoadingState::PasswordRequired ||
        _selectedDoc->IsCorrupt())
        return std::nullopt;
    return _selectedDoc->DocId();
}

Shared::Types::Async::SharedTask<void> DocNavigationVM::SetSelectedDoc(std::shared_ptr<ContextDoc> selectedDoc)
{
    return Select(std::move(selectedDoc));
}

Shared::Types::Async::SharedTask<void> DocNavigationVM::Select(std::shared_ptr<ContextDoc> selectedDoc)
{
    // Comes before the swap, so edits to the previous document no longer reach the markup history.
    _docDataChanged.Disconnect();
    _selectedDoc = std::move(selectedDoc);
    if (_selectedDoc) {
        // Held weakly, so the subscription does not keep the part alive; a change reported after
        // the part is gone is dropped.
        std::weak_ptr<MarkupHistory::MarkupHistoryViewModel> markup = _markupVM;
        _docDataChanged = _selectedDoc->DocDataChanged.Subscribe([markup] {
            if (auto history = markup.lock())
                history->NotifyDocModified();
        });
    }
    const auto id = _selectedDoc ? std::optional<QUuid>(_selectedDoc->DocId()) : std::nullopt;
    const bool applicable = _selectedDoc && !_selectedDoc->IsCorrupt();
    auto bookmarks = _bookmarksVM;
    // The three parts get the same id, or none when no document is selected; only the bookmarks'
    // switch is awaited.
    _searchVM->SetSelectedDoc(id);
    _markupVM->SetSelectedDoc(id);
    auto selecting = bookmarks->SetSelectedDoc(id);
    co_await std::move(selecting);
    // Set last, so the flag changes only after the bookmarks have finished switching; the value
    // was worked out before the await.
    SetIsMenuApplicable(applicable);
}

void DocNavigationVM::SelectPart(const Part& part)
{
    // SelectedPartIndex is computed from the selected part, so its change has to be raised by
    // hand, and only when UpdateValue reports one.
    if (_selectedPart->UpdateValue(part))
        NotifyPropertyChanged("SelectedPartIndex");
}

void DocNavigationVM::ShowSubMenu(SubMenu subMenu)
{
    switch (subMenu) {
    case SubMenu::Search:
        // Observers see it become true even when it already was.
        _searchVM->SetIsFocused(false);
        _searchVM->SetIsFocused(true);
        SelectPart(_searchVM);
        return;
    case SubMenu::MarkupHistory:
        SelectPart(_markupVM);
        return;
    case SubMenu::Bookmarks:
        SelectPart(_bookmarksVM);
        return;
    }
    // Each handled case returns, so only a value without a case gets here.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("subMenu"), static_cast<int>(subMenu),
                                                           QStringLiteral("No such part"));
}

void DocNavigationVM::CommandPartSelected(const Part& clickedItem)
{
    // A null or foreign item is logged and leaves the selection as it was, whereas ShowSubMenu
    // throws for an unknown value.
    if (!clickedItem || std::find(_parts.begin(), _parts.end(), clickedItem) == _parts.end()) {
        Shared::Diagnostics::Logging::Logger::AsWarning(QStringLiteral("DocNavigationVM - a clicked item is no part"))
            .Write();
        return;
    }
    SelectPart(clickedItem);
}

Shared::Types::Async::SharedTask<void> DocNavigationVM::OnLoaded()
{
    auto selecting = Select(_parent->GetSelectedDoc());
    co_await std::move(selecting);
    // A part chosen earlier, for example through ShowSubMenu, is kept; otherwise search, the first
    // in _parts, is selected.
    if (!SelectedPart.Value())
        SelectPart(_parts.front());
}

Shared::Types::Async::SharedTask<void> DocNavigationVM::OnUnloaded()
{
    // Ends the document subscription, clears the parts' document and makes the menu inapplicable;
    // the selected part is left alone, so a later load comes back to it.
    auto selecting = Select(nullptr);
    co_await std::move(selecting);
}

Shared::Types::Async::SharedTask<void> DocNavigationVM::OnDispose()
{
    // The parts go with the menu, and the chrome reaches it no more.
    _chromeChanged.Disconnect();
    _docDataChanged.Disconnect();
    // The parts are disposed in list order, each one awaited before the next begins.
    for (const auto& part : _parts) {
        auto disposing = part->DisposeAsync();
        co_await std::move(disposing);
    }
}

const Shared::Foundation::Qml::BindingTable<DocNavigationVM>& DocNavigationVM::Bindings()
{
    using M = DocNavigationVM;
    // Built once, on the first call, and shared by all instances; the names must match those
    // raised on a change, such as "SelectedPartIndex" in SelectPart.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsMenuDocked", &M::IsMenuDocked)
                                  .Property("IsMenuApplicable", &M::IsMenuApplicable)
                                  .Property("SelectedPartIndex", &M::SelectedPartIndex)
                                  .Command("CommandPartSelectedAt", &M::CommandPartSelectedAt);
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Navigation

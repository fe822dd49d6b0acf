#pragma once

#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/IDocNavVM.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/ObservableReadOnly.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <functional>
#include <memory>
#include <vector>

namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::Services {
class IFlyoutManager;
class IWorkspaceService;
}
namespace Kestrova::Views::Parts::MainMenu::Search {
class DocumentSearchViewModel;
class IDocSearchUIDelegate;
}
namespace Kestrova::Views::Parts::MainMenu::Bookmarks {
class BookmarksViewModel;
class IBookmarksDelegate;
}
namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {
class MarkupHistoryViewModel;
class IMarkupHistoryVMDelegate;
}

namespace Kestrova::Views::Parts::MainMenu::Navigation {

// The navigation panel of the left side menu: search, markup history and
// bookmarks, one of them selected. It hands the selected document's id to
// each part, passes the document's data changes on to the markup history,
// and is applicable only for a document that is not corrupt. UI thread
// only; make it with std::make_shared.
class DocNavigationVM final : public Framework::ViewModel::ViewModelBaseLight, public IDocNavVM
{
public:
    using SubMenu = DocNavSubMenu;
    using Part = std::shared_ptr<Framework::ViewModel::IViewModelLight>;
    using SearchFactory = std::function<std::shared_ptr<Search::DocumentSearchViewModel>(
        std::shared_ptr<Search::IDocSearchUIDelegate>)>;
    using BookmarksFactory = std::function<std::shared_ptr<Bookmarks::BookmarksViewModel>(
        std::shared_ptr<Bookmarks::IBookmarksDelegate>)>;
    using MarkupHistoryFactory = std::function<std::shared_ptr<MarkupHistory::MarkupHistoryViewModel>(
        std::shared_ptr<MarkupHistory::IMarkupHistoryVMDelegate>)>;

    static constexpr int DocumentNavigationId = 11;

    // Throws ArgumentNullException naming the first missing one of
    // parentWindowService, flyoutManager, parent ("parent cannot be
    // null"), appModelChrome and the three factories.
    DocNavigationVM(std::shared_ptr<Services::IWorkspaceService> parentWindowService,
                    std::shared_ptr<Services::IFlyoutManager> flyoutManager, std::shared_ptr<IDocNavVMDelegate> parent,
                    std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome, SearchFactory searchViewModelFactory,
                    BookmarksFactory bookmarksViewModelFactory, MarkupHistoryFactory markupHistoryViewModelFactory);
    ~DocNavigationVM() override;

    int Id() const override { return DocumentNavigationId; }

    // Search, markup history, bookmarks.
    const std::vector<Part>& Parts() const { return _parts; }
    const std::shared_ptr<Search::DocumentSearchViewModel>& SearchPart() const { return _searchVM; }
    const std::shared_ptr<MarkupHistory::MarkupHistoryViewModel>& MarkupHistoryPart() const { return _markupVM; }
    const std::shared_ptr<Bookmarks::BookmarksViewModel>& BookmarksPart() const { return _bookmarksVM; }

private:
    std::shared_ptr<Shared::Foundation::Observable<DocNavigationVM*, Part>> _selectedPart;

public:
    Shared::Foundation::ObservableReadOnly<DocNavigationVM*, Part> SelectedPart{this, _selectedPart, nullptr};
    // The selected part's place in Parts, -1 for none.
    int SelectedPartIndex() const;

    bool IsMenuDocked() const { return _isMenuDocked; }
    bool IsMenuApplicable() const { return _isMenuApplicable; }

    Shared::Types::Async::SharedTask<void> SetSelectedDoc(std::shared_ptr<ContextDoc> selectedDoc) override;
    void ShowSubMenu(SubMenu subMenu) override;
    // The list was clicked: a part becomes the selected one; anything else
    // is ignored and logged.
    void CommandPartSelected(const Part& clickedItem);
    // The view's list clicks by place.
    Shared::Foundation::DelegateCommand<int> CommandPartSelectedAt{[this](const int& index) {
        CommandPartSelected(index >= 0 && index < static_cast<int>(_parts.size()) ? _parts[static_cast<std::size_t>(index)]
                                                                                  : nullptr);
    }};

    // The parts' query for the selected document: none while it waits for
    // its password or is corrupt.
    std::optional<QUuid> SelectedDocId() const;

    static const Shared::Foundation::Qml::BindingTable<DocNavigationVM>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override;
    Shared::Types::Async::SharedTask<void> OnUnloaded() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    class PartsOwner;

    Shared::Types::Async::SharedTask<void> Select(std::shared_ptr<ContextDoc> selectedDoc);
    void SelectPart(const Part& part);
    void UpdateIsMenuDocked();
    void SetIsMenuApplicable(bool value) { SetProperty(_isMenuApplicable, value, "IsMenuApplicable"); }

    std::shared_ptr<IDocNavVMDelegate> _parent;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<PartsOwner> _partsOwner;
    std::shared_ptr<Bookmarks::BookmarksViewModel> _bookmarksVM;
    std::shared_ptr<MarkupHistory::MarkupHistoryViewModel> _markupVM;
    std::shared_ptr<Search::DocumentSearchViewModel> _searchVM;
    std::shared_ptr<ContextDoc> _selectedDoc;
    std::vector<Part> _parts;
    bool _isMenuDocked = false;
    bool _isMenuApplicable = false;
    Shared::Types::Framework::EventConnection _docDataChanged;
    Shared::Types::Framework::EventConnection _chromeChanged;
};

} // namespace Kestrova::Views::Parts::MainMenu::Navigation

#pragma once

#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksItemViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksModelAdapter.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/IBookmarksVM.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/TreeRoot.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace Kestrova::Services {
class ICampaign;
class IDialogService;
class IDocumentsReadOnly;
class IFlyoutManager;
class ILegacyModalService;
class IManagedLightDismissService;
class IUIThreadService;
} // namespace Kestrova::Services
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::Model::Services::Settings {
class ICanvasSettings;
}

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

// The document menu's outline: an expandable list of the selected
// document's bookmarks, added, renamed, retargeted and deleted through the
// document's data editor. Lives on its window's UI thread.
class BookmarksViewModel final : public Framework::ViewModel::ViewModelBaseLight,
                                 public IBookmarksVM,
                                 public IBookmarksModelAdapterClient
{
public:
    using LoadingState = Shared::Canvas::Model::Data::LoadingState;
    using NodePtr = TreeNodeBase::NodePtr;
    using Command = Shared::Foundation::DelegateCommand<>;

    struct Services
    {
        std::shared_ptr<IBookmarksDelegate> Delegate;
        std::shared_ptr<Kestrova::Services::ILegacyModalService> ModalService;
        std::shared_ptr<Kestrova::Services::IDialogService> DialogService;
        std::shared_ptr<Kestrova::Services::IDocumentsReadOnly> DocsController;
        std::shared_ptr<Kestrova::Services::IUIThreadService> UIThreadService;
        std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> DocumentHostDisplay;
        std::shared_ptr<Kestrova::Services::IFlyoutManager> FlyoutManager;
        std::shared_ptr<Kestrova::Services::IManagedLightDismissService> ChromeLightDismissService;
        // Both may be missing: nothing is recorded then.
        std::shared_ptr<Kestrova::Services::ICampaign> Campaign;
        std::shared_ptr<Shared::Canvas::Model::Services::Settings::ICanvasSettings> Settings;
        // Makes the adapter on every load; by default one over DocsController.
        std::function<std::shared_ptr<BookmarksModelAdapter>(IBookmarksModelAdapterClient*)> CreateAdapter;
    };

    // Throws ArgumentNullException ("documentHostDisplay", "flyoutManager",
    // "chromeLightDismissService", "uiThreadService").
    explicit BookmarksViewModel(Services services);
    ~BookmarksViewModel() override;

    static constexpr int BookmarksId = 4;
    int Id() const override { return BookmarksId; }

    TreeRoot& Bookmarks() { return _bookmarks; }
    LoadingState GetLoadingState() const { return _loadingState; }
    bool IsLocked() const { return _isLocked; }
    bool IsAddMenuVisible() const { return _isAddMenuVisible; }
    void SetIsAddMenuVisible(bool value) { SetProperty(_isAddMenuVisible, value, "IsAddMenuVisible"); }
    bool IsModifyingExpansion() const { return _isModifyingExpansion; }
    void SetIsModifyingExpansion(bool value) { SetProperty(_isModifyingExpansion, value, "IsModifyingExpansion"); }
    bool IsFlyoutOpen() const { return _isFlyoutOpen; }
    void SetIsFlyoutOpen(bool value);
    // The flyout of the view that opened last; not owned.
    QObject* ActiveFlyoutBase() const { return _activeFlyoutBase; }
    void SetActiveFlyoutBase(QObject* value) { _activeFlyoutBase = value; }
    bool IsPageSyncingActive = false;

    const NodePtr& SelectedBookmark() const { return _selectedBookmark; }
    // Navigates to the bookmark, also when it was selected already, unless
    // page syncing chose it.
    void SetSelectedBookmark(const NodePtr& value);

    // The selected row in FlattenedCollection, -1 for none; the view writes it
    // when a row is clicked.
    int SelectedIndex() const;
    void SetSelectedIndex(int value);
    // Expands or collapses the row at the index.
    void ToggleExpanded(int index);
    Shared::Foundation::DelegateCommand<int>& CommandToggle() { return _commandToggle; }

    Command& CommandDelete() { return _commandDelete; }
    Command& CommandEdit() { return _commandEdit; }
    Command& CommandCreateTop() { return _commandCreateTop; }
    Command& CommandCreateBottom() { return _commandCreateBottom; }
    Command& CommandCreateAfter() { return _commandCreateAfter; }
    Command& CommandCreateInside() { return _commandCreateInside; }
    Command& CommandExpandAll() { return _commandExpandAll; }
    Command& CommandCollapseAll() { return _commandCollapseAll; }
    Command& CommandSyncCurrentPage() { return _commandSyncCurrentPage; }

    // IBookmarksVM
    void UpdateCurrentPage(std::uint32_t page) override;
    Shared::Types::Async::SharedTask<void> SetSelectedDoc(std::optional<QUuid> docId) override;

    // IBookmarksModelAdapterClient: any report rebuilds the list, except the
    // one echoing this view model's own change.
    void BookmarkAdded(const BookmarkPtr& bookmark) override;
    void BookmarkRemoved(const BookmarkPtr& bookmark) override;
    void BookmarkModified(const BookmarkPtr& bookmark) override;
    void DocumentModified() override {}

    // The first bookmark of the last page at or before page; none when all
    // come later. Does not navigate.
    void SelectClosestBookmark(std::uint32_t page);

    Shared::Types::Async::SharedTask<void> OnCreateTop();
    Shared::Types::Async::SharedTask<void> OnCreateBottom();
    Shared::Types::Async::SharedTask<void> OnCreateAfter();
    Shared::Types::Async::SharedTask<void> OnCreateInside();
    Shared::Types::Async::SharedTask<void> OnEdit();
    Shared::Types::Async::SharedTask<void> OnDelete();
    void OnExpandAll();
    void OnCollapseAll();
    void OnSyncCurrentPage();

    static const Shared::Foundation::Qml::BindingTable<BookmarksViewModel>& Bindings();

protected:
    Shared::Types::Async::SharedTask<void> OnLoaded() override;
    Shared::Types::Async::SharedTask<void> OnUnloaded() override;
    Shared::Types::Async::SharedTask<void> OnDispose() override;

private:
    // Where a created bookmark's node goes once the document made it.
    using Placement = std::function<void(const NodePtr&)>;

    Shared::Types::Async::SharedTask<void> OnChangeReport();
    void ClearAndLoadBookmarks();
    NodePtr BuildNode(const BookmarkPtr& bookmark, TreeNodeBase* parent);
    // The open branches by their titles from the top: a reload (undo, an
    // edit from elsewhere) gives new bookmarks, and keeps them open.
    QSet<QString> ExpandedPaths() const;
    void Expand(const QSet<QString>& paths);
    Shared::Types::Async::SharedTask<void> Create(BookmarkPtr parent, std::int32_t index, TreeNodeBase* parentNode,
                                                  Placement place);
    Shared::Types::Async::SharedTask<BookmarkPtr> AddBookmark(BookmarkPtr parent, std::int32_t index);
    // The adapter an answered form or question edits through; Release ends
    // one made for it alone.
    struct AnswerAdapter
    {
        std::shared_ptr<BookmarksModelAdapter> Model;
        bool Borrowed = false;
        void Release() const;
    };
    AnswerAdapter AdapterForAnswer();
    // False, after telling the user, when page is not one of the document's.
    Shared::Types::Async::SharedTask<bool> CheckPage(const std::shared_ptr<BookmarksModelAdapter>& model,
                                                     const QUuid& docId, std::uint32_t page);
    Shared::Types::Async::SharedTask<void> EditFailed(const QString& what);
    void SetLoadingState(LoadingState value) { SetProperty(_loadingState, value, "LoadingState"); }
    void SetIsLocked(bool value);
    void UpdateSelectionCommands();
    void RefreshRows();
    BookmarksItemViewModel* SelectedItem() const;

    Services _services;
    std::shared_ptr<BookmarksModelAdapter> _model;
    Shared::Types::Async::AsyncLock<> _locker;
    std::optional<QUuid> _docId;
    // The document whose outline the rows show.
    std::optional<QUuid> _shownDocId;
    LoadingState _loadingState = LoadingState::Idle;
    QObject* _activeFlyoutBase = nullptr;
    bool _isAddMenuVisible = false;
    bool _isModifyingExpansion = false;
    bool _ignoreChanges = true;
    bool _isExternalSelection = true;
    NodePtr _selectedBookmark;
    TreeRoot _bookmarks;
    bool _isLocked = false;
    bool _isFlyoutOpen = false;
    Command _commandDelete;
    Command _commandEdit;
    Command _commandCreateTop;
    Command _commandCreateBottom;
    Command _commandCreateAfter;
    Command _commandCreateInside;
    Command _commandExpandAll;
    Command _commandCollapseAll;
    Command _commandSyncCurrentPage;
    Shared::Foundation::DelegateCommand<int> _commandToggle;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks

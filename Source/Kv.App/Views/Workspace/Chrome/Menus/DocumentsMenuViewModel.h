/*
 * Gives a window's documents side menu its bindable state, its commands and the bulk operations on
 * marked documents. The base template keeps the mode, the anchor and the count, and reads the
 * entries through ViewItems, so both classes work on one list. The selection helper changes marks
 * through the base interfaces, and each sync then ends in OnMultiSelectionSynced here. The
 * asynchronous operations are static and get a weak handle instead of the menu, because the menu
 * may be gone before they finish. Member order matters, since destruction runs through the members
 * from last to first.
 */
#pragma once

#include "Kv.App/Services/Contracts/IDocumentHost.h"
#include "Kv.App/Views/Workspace/Chrome/DocumentHostProjection.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/MultiSelectMenuViewModel.h"

#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;

namespace Kestrova {
// Forward declarations are enough for the services here, because a shared_ptr may name an
// incomplete type and takes its deleter when it is created. A source file that calls a service
// needs the full header.
class IPagesCombineExtractService;
}
namespace Kestrova::AppData::Chrome {
class AppChromeState;
}
namespace Kestrova::AppData::Settings {
class AppSettings;
}
namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::AppData::Window {
class AppModelWindow;
}
namespace Kestrova::Services {
class IDocumentHostService;
class IFlyoutManager;
class IUIBannerStackService;
class IUIThreadService;
class IWorkspaceService;
}
namespace Kestrova::Services::WindowManagement {
class INewWindowService;
}
namespace Kestrova::Views::Parts::Document {
class IDocumentClipboard;
}
namespace Kestrova::Views::Workspace {
class WorkspaceOperationsViewItem;
}
namespace Kestrova::Views::Workspace::Chrome {
class DocumentActionViewItem;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

// Incomplete here, but the base template uses dynamic_cast to this type and calls IsMultiSelected
// on it. Code that instantiates those members must see the full class.
class DocumentsMenuViewItem;

// The documents side menu of one window: one item per open document in the
// window's order, the item of the displayed document selected, the
// window-wide actions and a multi-selection with its bulk operations. Lives
// as long as the window and keeps its subscriptions for that time. UI thread.
class DocumentsMenuViewModel final : public MultiSelectMenuViewModel<DocumentsMenuViewItem>
{
public:
    using HostPtr = std::shared_ptr<Services::IDocumentHost>;
    using Command = Shared::Foundation::RelayCommand<>;
    using ActionItemFactory = std::function<std::shared_ptr<Chrome::DocumentActionViewItem>(HostPtr)>;
    using MenuItemFactory = std::function<ItemPtr(HostPtr, std::shared_ptr<Chrome::DocumentActionViewItem>)>;

    static constexpr std::chrono::milliseconds CopyBannerTimeToLive{2500};

    // Throws ArgumentNullException naming the first missing one.
    DocumentsMenuViewModel(std::shared_ptr<Services::IDocumentHostService> documentHostService,
                           std::shared_ptr<Services::IWorkspaceService> parentWindowService,
                           std::shared_ptr<Services::IFlyoutManager> flyoutManager,
                           std::shared_ptr<Services::WindowManagement::INewWindowService> newWindowService,
                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                           std::shared_ptr<IPagesCombineExtractService> pagesCombineExtractService,
                           std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                           std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
                           std::shared_ptr<AppData::Settings::AppSettings> appSettings,
                           std::shared_ptr<AppData::Chrome::AppChromeState> appModelChrome,
                           std::shared_ptr<AppData::Window::AppModelWindow> appModelWindow,
                           std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                           std::shared_ptr<WorkspaceOperationsViewItem> workspaceOperations,
                           ActionItemFactory documentActionViewItemFactory, MenuItemFactory documentMenuViewItemFactory);
    // After the destructor body, _alive is destroyed first, then the connections, the commands,
    // the selection, the projection and the items, and the services last.
    ~DocumentsMenuViewModel() override;

    // Set by the view.
    std::function<void(const ItemPtr&)> DoShowViewItem;
    // Empty until the view sets it. Calling an empty std::function throws std::bad_function_call,
    // so it has to be tested before a call.
    std::function<void()> DoCloseMoreMenu;
    // Not owned, and not reset when the object is deleted, so whoever sets it must clear it before
    // the object goes.
    QObject* ActiveFlyoutBase = nullptr;

    const std::shared_ptr<AppData::Chrome::AppChromeState>& AppModelChrome() const { return _appModelChrome; }
    // The base class builds Items() from this overload, so a shift range follows the order of this
    // list, including after a dragged row has moved.
    const ItemList& ViewItems() const override { return _viewItems; }
    // The view's grid and list move a dragged row here themselves, then
    // report the move (DoReorderItems).
    ItemList& ViewItems() { return _viewItems; }
    const ItemPtr& SelectedViewItem() const { return _selectedViewItem; }
    // The property name is a plain string that the compiler does not check, so renaming the
    // property means changing it by hand.
    void SetSelectedViewItem(ItemPtr value) { SetValue(_selectedViewItem, std::move(value), "SelectedViewItem"); }
    bool IsContextMenuOpen() const { return _isContextMenuOpen; }
    void SetIsContextMenuOpen(bool value) { SetValue(_isContextMenuOpen, value, "IsContextMenuOpen"); }
    const QString& CopyMultiSelectDocumentsDescription() const { return _copyDescription; }
    bool IsListViewShown() const { return _isListViewShown; }
    void SetIsListViewShown(bool value) { SetValue(_isListViewShown, value, "IsListViewShown"); }
    // The hosts of the marked items, in the menu's order.
    QList<HostPtr> MultiSelectedDocumentHosts() const;

    // The view's drag of an item from one place to another.
    void DoReorderItems(int32_t fromIndex, int32_t toIndex);

    // The item that joins the marks when the multi-selection mode is toggled on. If this is null
    // and nothing is marked, the sync that follows counts 0 and ends the mode again at once.
    IMultiSelectItem* SelectedItem() const override;

    // These accessors dereference their pointer without a check, so they are valid only once the
    // command has been created, and the reference lasts no longer than the menu.
    Command& AddDocumentCommand() { return *_addDocumentCommand; }
    Command& BuildDocumentCommand() { return *_buildDocumentCommand; }
    Command& NewWindowCommand() { return *_newWindowCommand; }
    Command& CloseAllDocumentsCommand() { return *_closeAllDocumentsCommand; }
    Command& ToggleGridListViewCommand() { return *_toggleGridListViewCommand; }
    Command& SelectAllCommand() { return *_selectAllCommand; }
    Command& SelectNoneCommand() { return *_selectNoneCommand; }
    Command& InvertSelectCommand() { return *_invertSelectCommand; }
    Command& RangeSelectCommand() { return *_rangeSelectCommand; }
    Command& ToggleMultiSelectModeCommand() { return *_toggleMultiSelectModeCommand; }
    Command& OpenMultiSelectedInNewWindowCommand() { return *_openInNewWindowCommand; }
    Command& CloseMultiSelectedFilesCommand() { return *_closeSelectedCommand; }
    Command& SaveMultiSelectedFilesCommand() { return *_saveSelectedCommand; }
    Command& UploadToCloudMultiSelectedFilesCommand() { return *_uploadSelectedCommand; }
    Command& SendMultiSelectedToDocBuilderCommand() { return *_sendSelectedCommand; }
    Command& ExportMultiSelectedCommand() { return *_exportSelectedCommand; }
    Command& CopyMultiSelectedCommand() { return *_copySelectedCommand; }

    // The operations behind the commands, which also run with nothing
    // selected: send and export then do nothing, copy ends the selection.
    void SendMultiSelectedToDocBuilder();
    void ExportMultiSelected();
    void CopyMultiSelected();

    // The running bulk operation, for tests and the view; done when none runs.
    Shared::Types::Async::SharedTask<void> LastOperation() const { return _lastOperation; }

    // One table for the class, not one for each menu, so nothing that belongs to a single window
    // may go into it.
    static const Shared::Foundation::Qml::BindingTable<DocumentsMenuViewModel>& Bindings();

private:
    using WeakAlive = std::weak_ptr<DocumentsMenuViewModel*>;

    // Only the name arrives, so the new value has to be read from the members.
    void OnOwnPropertyChanged(const QString& name);
    void OnDocumentHostsChanged(const Shared::Types::Collections::CollectionChangedEventArgs<HostPtr>& change);
    void SynchroniseSelectedItem();
    void SelectNone();
    // Takes the hook by reference, so it works on the member as the view last set it and not on an
    // earlier copy.
    void Close(std::function<void()>& hook);
    ItemPtr CreateItem(const HostPtr& host);
    // Only marked items that still have a host count.
    int32_t CountMultiSelected() const override;
    // The base calls this last, so MultiSelectedCount and IsMultiSelectingMode are already current
    // here. Calling SyncMultiSelectProperties from here would recurse without end. The count can
    // be lower than the number of marks: with three items marked and one without a host it is 2,
    // and with no host left it is 0, which ends the mode while the marks themselves stay set.
    void OnMultiSelectionSynced() override;
    void Start(Shared::Types::Async::SharedTask<void> operation, const QString& failure);

    void DoAddDocumentHost();
    void DoCloseAllDocumentHosts();
    void OpenSelectedInNewWindow();
    void CloseSelected();
    void SaveSelected();
    void UploadSelected();
    // The handle leads to a pointer to the menu, not to the menu itself. A failed lock means the
    // menu is gone, while a successful one keeps only that pointer alive. Lock again after each
    // asynchronous step, and do not keep the menu's address across one.
    static Shared::Types::Async::SharedTask<void> BuildDocument(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> NewWindow(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> SendSelected(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> ExportSelected(WeakAlive alive);
    static Shared::Types::Async::SharedTask<void> CopySelected(WeakAlive alive);

    std::shared_ptr<Services::IDocumentHostService> _documentHostService;
    std::shared_ptr<Services::IWorkspaceService> _workspaceService;
    std::shared_ptr<Services::IFlyoutManager> _flyoutManager;
    std::shared_ptr<Services::WindowManagement::INewWindowService> _newWindowService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<IPagesCombineExtractService> _pagesCombineExtractService;
    std::shared_ptr<Parts::Document::IDocumentClipboard> _clipboardService;
    std::shared_ptr<Services::IUIBannerStackService> _bannerStackService;
    std::shared_ptr<AppData::Settings::AppSettings> _appSettings;
    std::shared_ptr<AppData::Chrome::AppChromeState> _appModelChrome;
    std::shared_ptr<AppData::Window::AppModelWindow> _appModelWindow;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    std::shared_ptr<WorkspaceOperationsViewItem> _workspaceOperations;
    // Needs only the host. Its result is the second argument of the menu item factory, so for one
    // host this factory runs first.
    ActionItemFactory _documentActionViewItemFactory;
    MenuItemFactory _documentMenuViewItemFactory;

    // Declared before _projection and so destroyed after it, which keeps the list valid while the
    // projection is torn down.
    ItemList _viewItems;
    std::unique_ptr<DocumentHostProjection<DocumentsMenuViewItem>> _projection;
    // Shares ownership, so a selected item stays alive after it leaves _viewItems until the
    // selection moves on. The base holds the range anchor as a raw pointer instead, so an item
    // leaving the menu must also go through ForgetAnchor.
    ItemPtr _selectedViewItem;
    ItemPtr _lastSelectedViewItem;
    bool _isReordering = false;
    bool _isContextMenuOpen = false;
    QString _copyDescription;
    bool _isListViewShown = false;
    // A single slot: when a second operation is stored, the first can no longer be reached through
    // LastOperation.
    Shared::Types::Async::SharedTask<void> _lastOperation;

    std::unique_ptr<Command> _addDocumentCommand;
    std::unique_ptr<Command> _buildDocumentCommand;
    std::unique_ptr<Command> _newWindowCommand;
    std::unique_ptr<Command> _closeAllDocumentsCommand;
    std::unique_ptr<Command> _toggleGridListViewCommand;
    std::unique_ptr<Command> _selectAllCommand;
    std::unique_ptr<Command> _selectNoneCommand;
    std::unique_ptr<Command> _invertSelectCommand;
    std::unique_ptr<Command> _rangeSelectCommand;
    std::unique_ptr<Command> _toggleMultiSelectModeCommand;
    std::unique_ptr<Command> _openInNewWindowCommand;
    std::unique_ptr<Command> _closeSelectedCommand;
    std::unique_ptr<Command> _saveSelectedCommand;
    std::unique_ptr<Command> _uploadSelectedCommand;
    std::unique_ptr<Command> _sendSelectedCommand;
    std::unique_ptr<Command> _exportSelectedCommand;
    std::unique_ptr<Command> _copySelectedCommand;

    // The connections stand after the items, the projection and the commands, so they are
    // destroyed while the members a handler uses still exist. Keep new members that handlers need
    // above them.
    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _hostsConnection;
    Shared::Types::Framework::EventConnection _ownConnection;
    Shared::Types::Framework::EventConnection _itemsConnection;
    // Owns just a small cell holding the menu's address. It stays last so that it is the first
    // member destroyed and the weak handles expire before anything they lead to is torn down.
    std::shared_ptr<DocumentsMenuViewModel*> _alive;
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus

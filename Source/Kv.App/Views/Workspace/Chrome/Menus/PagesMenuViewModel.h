#pragma once

#include "Kv.App/Views/Parts/MainMenu/Options/IDeletePageOptionsDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Options/IRotatePageOptionsDelegate.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/MultiSelectMenuViewModel.h"

#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Foundation/NotifyBase2.h"
#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/UIThreadGuard.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollection.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

#include <QList>

#include <chrono>

#include <functional>
#include <memory>
#include <utility>

namespace Kestrova::AppData::UI {
class DocumentHostDisplay;
}
namespace Kestrova::DocumentManagement {
class IDocumentModel;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Services {
class IDialogService;
class IUIBannerStackService;
class IUIThreadService;
}
namespace Kestrova::Shared::Canvas::KestrovaCanvas {
class ICanvasDocumentHostDisplay;
}
namespace Kestrova::Shared::Canvas::Model::Data::ContextDoc {
class ContextDoc;
}
namespace Kestrova::Shared::Canvas::Model::Services::Thumbnail {
class ThumbCache;
}
namespace Kestrova::Views::Parts::Document {
class IDocumentClipboard;
}
namespace Kestrova::Views::Parts::MainMenu::Options {
class DeletePageOptionsProxy;
class RotatePageOptionsProxy;
}

namespace Kestrova::Views::Workspace::Chrome::Menus {

class PagesMenuViewItem;

// The pages side menu of one window: one item per page of the shown
// document, the shown page selected, a click going to its page, and a
// multi-selection whose pages can be turned or removed. The page edits go
// through the document options' rotate and delete menus, each over one run
// of neighbouring pages. Lives as long as the window. UI thread; the
// document's notifications are brought over to it.
class PagesMenuViewModel final : public MultiSelectMenuViewModel<PagesMenuViewItem>,
                                 public Parts::MainMenu::Options::IRotatePageOptionsDelegate,
                                 public Parts::MainMenu::Options::IDeletePageOptionsDelegate
{
public:
    using Command = Shared::Foundation::RelayCommand<>;
    using RotationDirection = Shared::Types::Geometry::Enumerations::RotationDirection;
    using ThumbCache = Shared::Canvas::Model::Services::Thumbnail::ThumbCache;
    // What the page's menu hands its commands: one-based page numbers, or
    // for a turn zero-based indices with the direction.
    using PageList = QList<std::int32_t>;
    using RotateArgs = std::pair<PageList, RotationDirection>;
    template <typename T>
    using CommandPtr = std::shared_ptr<Shared::Foundation::DelegateCommand<T>>;

    static constexpr std::chrono::milliseconds CopyBannerTimeToLive{2500};

    // Throws ArgumentNullException naming the first missing one; dialogs
    // may be missing (no question asked, nothing deleted), banners too (no
    // copy confirmation), and modals (no insert).
    PagesMenuViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                       std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                       std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> canvasDisplay,
                       std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                       std::shared_ptr<Services::IDialogService> dialogService,
                       std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
                       std::shared_ptr<Services::Modal::IModalService> modalService = nullptr);
    ~PagesMenuViewModel() override;

    // Set by the view: bring the item into sight.
    std::function<void(const ItemPtr&)> DoShowViewItem;

    const ItemList& ViewItems() const override { return _viewItems; }
    const ItemPtr& SelectedViewItem() const { return _selectedViewItem; }
    // The marked pages' numbers, ascending.
    QList<std::uint32_t> MultiSelectedPageNumbers() const;
    // Where the cells fetch their images; none without a document.
    const std::shared_ptr<ThumbCache>& GetThumbCache() const { return _thumbCache; }
    // The shown document's name, empty without one.
    const QString& DocumentName() const { return _documentName; }

    // A click on an item: its page is shown.
    void NavigateToPage(const ItemPtr& item);
    // The neighbouring runs of the numbers, ascending: {1, 2, 3, 5} gives
    // {1, 3} and {5, 5}.
    static QList<std::pair<std::uint32_t, std::uint32_t>> Runs(QList<std::uint32_t> pageNumbers);

    IMultiSelectItem* SelectedItem() const override;

    // The rotate and delete menus' owner.
    std::uint32_t GetPageCount() override;
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override;
    void DeletePages(QList<std::uint32_t> pageNumbers) override;
    Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString title, QString message) override;

    Command& ToggleMultiSelectModeCommand() { return *_toggleMultiSelectModeCommand; }
    Command& SelectAllCommand() { return *_selectAllCommand; }
    Command& SelectNoneCommand() { return *_selectNoneCommand; }
    Command& InvertSelectCommand() { return *_invertSelectCommand; }
    Command& RotateSelectedClockwiseCommand() { return *_rotateClockwiseCommand; }
    Command& RotateSelectedCounterClockwiseCommand() { return *_rotateCounterClockwiseCommand; }
    // Only while the marked pages are one run: a removal renumbers the
    // pages after it, and it is asked about once.
    Command& DeleteSelectedCommand() { return *_deleteSelectedCommand; }
    // The marked pages onto the clipboard; the marks end.
    Command& CopySelectedCommand() { return *_copySelectedCommand; }

    // The page menu's commands.
    CommandPtr<RotateArgs> CommandRotatePages;
    CommandPtr<PageList> CommandDelete;
    CommandPtr<std::uint32_t> CommandNavigateToPage;
    CommandPtr<std::uint32_t> CommandCopyPages;
    CommandPtr<std::uint32_t> CommandPastePages;
    // None without modals.
    CommandPtr<std::uint32_t> CommandInsertPagesV2;
    // Makes a page template of the first given page of the shown document;
    // none until a maker is given.
    CommandPtr<PageList> CommandSaveAsTemplate;
    using TemplateMaker = std::function<Shared::Types::Async::SharedTask<void>(
        std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> document, std::uint32_t pageNumber)>;
    void SetTemplateMaker(TemplateMaker maker);

    // The insert dialog over one target per page, the given page chosen or
    // the last one; what it adds or imports goes in at the chosen page and
    // is then shown.
    Shared::Types::Async::SharedTask<void> DoInsertPagesV2(std::uint32_t atPageNo);

    // The marked pages turned a quarter, one edit per run.
    Shared::Types::Async::SharedTask<void> RotatePages(QList<std::uint32_t> pageNumbers, RotationDirection direction);
    // The pages onto the clipboard, then a confirmation; nothing without a
    // document or pages.
    Shared::Types::Async::SharedTask<void> CopyPages(QList<std::uint32_t> pageNumbers);
    // The pages from first to last removed after the question.
    Shared::Types::Async::SharedTask<void> DeletePageRange(std::uint32_t first, std::uint32_t last);
    // The pages removed after one question, in one edit however many runs
    // they make; a document keeps at least one page.
    Shared::Types::Async::SharedTask<void> DeleteSelectedPages(QList<std::uint32_t> pageNumbers);
    // Whether the clipboard holds pages a paste can put into the shown
    // document (not into a cloud one).
    bool CanPastePages() const;
    // The clipboard's pages put in after the page, then shown; a failure
    // to read them is told.
    Shared::Types::Async::SharedTask<void> PastePagesAt(std::uint32_t pageNumber);
    // The last page edit started, for tests and the view.
    Shared::Types::Async::SharedTask<void> LastOperation() const { return _lastOperation; }

    static const Shared::Foundation::Qml::BindingTable<PagesMenuViewModel>& Bindings();

private:
    using WeakAlive = std::weak_ptr<PagesMenuViewModel*>;

    void OnDocumentHostChanged();
    void Reload();
    void SynchroniseSelectedItem();
    void RefreshPages(const QList<std::int32_t>& pages);
    void OnUIThread(std::function<void(PagesMenuViewModel&)> action);
    void Start(Shared::Types::Async::SharedTask<void> operation, const QString& failure);
    // A failure is logged; the commands open again on the UI thread.
    static Shared::Types::Async::SharedTask<void> Follow(Shared::Types::Async::SharedTask<void> operation, WeakAlive alive,
                                                         std::shared_ptr<Services::IUIThreadService> ui, QString failure);
    void OnMultiSelectionSynced() override { RefreshCommands(); }
    void RefreshCommands();
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> Doc() const;

    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<AppData::UI::DocumentHostDisplay> _documentHostDisplay;
    std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> _canvasDisplay;
    std::shared_ptr<Parts::Document::IDocumentClipboard> _clipboardService;
    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Services::IUIBannerStackService> _bannerStackService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Parts::MainMenu::Options::RotatePageOptionsProxy> _rotateProxy;
    std::shared_ptr<Parts::MainMenu::Options::DeletePageOptionsProxy> _deleteProxy;

    std::shared_ptr<DocumentManagement::IDocumentModel> _documentModel;
    std::shared_ptr<ThumbCache> _thumbCache;
    QString _documentName;
    ItemList _viewItems;
    ItemPtr _selectedViewItem;
    bool _isEditing = false;
    Shared::Types::Async::SharedTask<void> _lastOperation;

    std::unique_ptr<Command> _toggleMultiSelectModeCommand;
    std::unique_ptr<Command> _selectAllCommand;
    std::unique_ptr<Command> _selectNoneCommand;
    std::unique_ptr<Command> _invertSelectCommand;
    std::unique_ptr<Command> _rotateClockwiseCommand;
    std::unique_ptr<Command> _rotateCounterClockwiseCommand;
    std::unique_ptr<Command> _deleteSelectedCommand;
    std::unique_ptr<Command> _copySelectedCommand;

    Shared::Types::Framework::EventConnection _displayConnection;
    Shared::Types::Framework::EventConnection _modelConnection;
    Shared::Types::Framework::EventConnection _structureConnection;
    Shared::Types::Framework::EventConnection _renderConnection;
    // Last: the work it posts ends before the rest goes.
    Shared::Foundation::UIThreadGuard<PagesMenuViewModel> _uiGuard{*this};
};

} // namespace Kestrova::Views::Workspace::Chrome::Menus

#pragma once

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Framework/ViewModel/ViewModelBaseLight.h"
#include "Kv.App/Services/Keyboard/ShortcutKeyEnums.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/IPageManagerVmDelegate.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/IPageThumbVmDelegate.h"

#include "Kv.Shared.Document/StructureChangedArgs.h"
#include "Kv.Shared.Foundation/DelegateCommand.h"
#include "Kv.Shared.Types/Async/AsyncLock.h"
#include "Kv.Shared.Types/Async/SharedTask.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QList>
#include <QSet>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>

namespace Kestrova::AppData::UI {
class IDocumentHostDisplay;
}
namespace Kestrova::AppData::Window {
class IAppModelWindowRegistrar;
}
namespace Kestrova::DocumentManagement {
class IDiskPdfDocumentEditor;
}
namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
class ICampaign;
}
namespace Kestrova::Services::Modal {
class IModalService;
}
namespace Kestrova::Shared::Services::Keyboard {
template <typename TContext, typename TCommand>
class IKeyboardShortcutManager;
}

namespace Kestrova::Views::Parts::Menus::Pages {

class PageThumbVM;

// The page manager over the active document: one thumbnail per page, kept
// in step with every structure change, and the page commands of its grid.
//
// Own edits change the thumbnails first and then the document; their
// structure notification is skipped by the edit's id. A failed delete,
// duplicate or reorder rebuilds the thumbnails from the document, so the
// grid never shows an order the document lacks. Lives on the window's UI
// thread; document work runs on the pool. Make it with std::make_shared.
class PageManagerViewModel final : public Framework::ViewModel::ViewModelBaseLight,
                                   public IPageThumbVmDelegate,
                                   public std::enable_shared_from_this<PageManagerViewModel>
{
public:
    using ShortcutManager =
        Shared::Services::Keyboard::IKeyboardShortcutManager<Services::Keyboard::ShortcutKeyContext,
                                                             Services::Keyboard::ShortcutKeyCommand>;
    using Item = Controls::ThumbView::Item;
    using PageCollection = Controls::ThumbView::PageCollection;
    using PageList = Controls::ThumbView::PositionList;
    using RotatePagesArgs = Controls::ThumbView::RotatePagesArgs;
    using DuplicatePagesArgs = Controls::ThumbView::DuplicatePagesArgs;
    using InsertPagesArgs = Controls::ThumbView::InsertPagesArgs;
    using Payload = Controls::ThumbView::Payload;
    // A command's parameter must have an empty value: the payload has none.
    using PayloadPtr = std::shared_ptr<const Payload>;
    template <typename T = void>
    using CommandPtr = std::shared_ptr<Shared::Foundation::DelegateCommand<T>>;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;
    // Where the campaign tracker comes from; none counts nothing.
    using CampaignSource = std::function<std::shared_ptr<Services::ICampaign>()>;

    static constexpr int FirstLoadBatchSize = 10;

    // Throws ArgumentNullException naming the first missing service, in
    // the order modal service, dialogs, UI thread, shortcuts, display,
    // registrar. The delegate must outlive the view model.
    PageManagerViewModel(IPageManagerVmDelegate* pageManagerDelegate,
                         std::shared_ptr<Services::IDialogService> dialogService,
                         std::shared_ptr<Services::Modal::IModalService> modalService,
                         std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                         std::shared_ptr<Services::IUIThreadService> uiThreadService,
                         std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay,
                         std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> appModelWindowRegistrar,
                         CampaignSource campaign = {});
    ~PageManagerViewModel() override;

    int Id() const override;

    const std::shared_ptr<AppData::UI::IDocumentHostDisplay>& ParentDisplay() const { return _parentDisplay; }
    const std::shared_ptr<ShortcutManager>& KeyboardShortcutManager() const { return _keyboardShortcutManager; }
    bool IsActive() const { return false; }
    const std::shared_ptr<PageCollection>& Pages() const { return _pages; }

    bool IsLocked() const { return _isLocked; }
    // Also enables the ten page commands exactly while unlocked.
    void SetIsLocked(bool value);
    bool IsOnline() const { return _isOnline; }
    void SetIsOnline(bool value) { SetProperty(_isOnline, value, "IsOnline"); }
    std::int32_t SelectedPageIndex() const { return _selectedPageIndex; }
    void SetSelectedPageIndex(std::int32_t value) { SetProperty(_selectedPageIndex, value, "SelectedPageIndex"); }
    std::uint32_t SelectedPageNumber() const { return static_cast<std::uint32_t>(_selectedPageIndex + 1); }
    void SetSelectedPageNumber(std::uint32_t value) { SetSelectedPageIndex(static_cast<std::int32_t>(value) - 1); }

    // The owner's commands.
    Shared::Foundation::ICommand& CommandShow() const;
    Shared::Foundation::ICommand& CommandExit() const;
    Shared::Foundation::ICommand& CommandShowHelp() const;
    Shared::Foundation::ICommand& CommandOpenFilesBrowser() const;
    Shared::Foundation::ICommand& CommandShowSettings() const;

    CommandPtr<> CommandMergeDoc;
    CommandPtr<InsertPagesArgs> CommandInsertPages;
    CommandPtr<std::uint32_t> CommandInsertPagesV2;
    CommandPtr<std::uint32_t> SendToDocBuilderCommand;
    CommandPtr<std::uint32_t> CommandNavigateToPage;
    CommandPtr<std::uint32_t> CommandNavigateToPageAndExit;
    // Page numbers.
    CommandPtr<PageList> CommandDeletePages;
    // Indices.
    CommandPtr<RotatePagesArgs> CommandRotatePages;
    // Indices, and the index the copies go before.
    CommandPtr<DuplicatePagesArgs> CommandDuplicatePages;
    // Page numbers; only the first is used.
    CommandPtr<PageList> CommandClearAnnots;
    CommandPtr<PageList> CommandFlattenAnnots;
    CommandPtr<PayloadPtr> CommandPageReorder;

    // Runs the load hook without the base's bookkeeping.
    SharedTask<void> Activate();
    SharedTask<void> Deactivate();

    // Selects that page's thumbnail; from any thread.
    SharedTask<void> FocusOnPage(std::uint32_t pageNumber);
    SharedTask<void> UpdateDocumentStructure(Shared::Document::StructureChangedArgs args);
    SharedTask<void> UpdatePageAppearances(QList<std::uint32_t> pageNumbers);
    // Page numbers outside the thumbnails are skipped.
    void RefreshThumbnails(const QList<std::uint32_t>& pageNumbers);
    void RefreshThumbnailsFromPage(std::uint32_t pageNumber);
    void RefreshPageNumbersFrom(std::uint32_t pageNumber);

    // IPageThumbVmDelegate
    Shared::Document::PaperSize GetPaperSize(std::uint32_t pageNumber) override;
    SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height,
                                                    std::stop_token token) override;

    // The handlers, awaitable for tests and the view.
    SharedTask<void> OnCommandDeletePages(PageList pageNumbers);
    SharedTask<void> OnCommandDuplicatePages(DuplicatePagesArgs args);
    SharedTask<void> OnCommandRotatePages(RotatePagesArgs args);
    SharedTask<void> OnCommandPageReorder(PayloadPtr payload);
    SharedTask<void> OnCommandClearAnnots(PageList pageNumbers);
    SharedTask<void> OnCommandFlattenAnnots(PageList pageNumbers);
    SharedTask<void> OnCommandInsertPages(InsertPagesArgs args);
    SharedTask<void> DoInsertPagesV2(std::uint32_t pageNumber);
    SharedTask<void> DoSendToDocBuilder(std::uint32_t pageNumber);
    SharedTask<void> DoMergeDoc();
    void OnCommandNavigateToPage(std::uint32_t pageNumber);
    void OnCommandNavigateToPageAndExit(std::uint32_t pageNumber);

    // Whether form fields are flattened with a page's annotations.
    void SetFlattenFormFields(std::function<bool()> flattenFormFields) { _flattenFormFields = std::move(flattenFormFields); }

protected:
    SharedTask<void> OnLoaded() override;
    SharedTask<void> OnUnloaded() override;
    SharedTask<void> OnDispose() override;

private:
    std::shared_ptr<PageThumbVM> MakeThumb(std::uint32_t pageNumber, const QString& description);
    // The updates; the caller holds _changeLocker.
    void AddThumbs(std::uint32_t startPage, std::uint32_t count);
    void DeleteThumbs(const QList<std::uint32_t>& pageNumbers);
    void DuplicateThumbs(const Shared::Document::PagesDuplicateArgs& args);
    SharedTask<void> RotateThumbs(QList<std::uint32_t> pageNumbers);
    void ReorderThumbs(const Shared::Document::PagesReorderArgs& args);
    // The thumbnails again from the document's page count after a failed
    // own edit, the selection clamped.
    SharedTask<void> RebuildFromDocument();
    void ClampSelection();
    SharedTask<void> ShowFailure(QString titleKey, QString messageKey);
    SharedTask<void> YieldToUI();
    void TrackCampaign(const std::function<void(Services::ICampaign&)>& track) const;
    // The active model's page editor where it edits a PDF on disk; null otherwise.
    std::shared_ptr<DocumentManagement::IDiskPdfDocumentEditor> DiskEditor() const;

    std::shared_ptr<Services::IDialogService> _dialogService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> _appModelWindowRegistrar;
    IPageManagerVmDelegate* _delegate;
    Shared::Types::Async::AsyncLock<> _changeLocker;
    // Held by each page edit from its command to its end: a rotate asked
    // while a reorder runs turns the page the grid showed, after the reorder.
    Shared::Types::Async::AsyncLock<> _editLocker;
    std::int32_t _selectedPageIndex = 0;
    bool _isLocked = false;
    bool _isOnline = false;
    QSet<QUuid> _ignoreStructureChanges;
    bool _isFirstRun = true;
    std::shared_ptr<AppData::UI::IDocumentHostDisplay> _parentDisplay;
    std::shared_ptr<ShortcutManager> _keyboardShortcutManager;
    std::shared_ptr<PageCollection> _pages = std::make_shared<PageCollection>();
    CampaignSource _campaign;
    std::function<bool()> _flattenFormFields;
};

} // namespace Kestrova::Views::Parts::Menus::Pages

/*
 * Keeps a list of page items in step with the shown document and runs the menu's edits on its
 * pages: turn, delete, copy, paste and insert. Events from the host display, host and model are
 * posted to the UI thread, where Reload fits the items to the pages by position and
 * SynchroniseSelectedItem marks the active one. Commands hand a coroutine to Start, which marks an
 * edit as running and greys the commands that work on the selection. Follow awaits the coroutine,
 * logs a failure and clears the mark on the UI thread. Page numbers count from one, list positions
 * from zero.
 */
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewModel.h"

#include "Kv.App/Services/Contracts/IUIBannerStackService.h"
#include "Kv.App/Services/Contracts/SimpleBannerConfiguration.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Views/Parts/Document/IDocumentClipboard.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/IMultiSelectViewModelHelper.h"
#include "Kv.App/Views/Workspace/Chrome/Menus/PagesMenuViewItem.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Concepts/DocumentManagement/DocumentPage.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IContextDocForView.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <algorithm>

namespace Kestrova::Views::Workspace::Chrome::Menus {

using Shared::Types::Async::SharedTask;

PagesMenuViewModel::PagesMenuViewModel(std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                       std::shared_ptr<AppData::UI::DocumentHostDisplay> documentHostDisplay,
                                       std::shared_ptr<Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay> canvasDisplay,
                                       std::shared_ptr<Parts::Document::IDocumentClipboard> clipboardService,
                                       std::shared_ptr<Services::IDialogService> dialogService,
                                       std::shared_ptr<Services::IUIBannerStackService> bannerStackService,
                                       std::shared_ptr<Services::Modal::IModalService> modalService)
    : MultiSelectMenuViewModel(QStringLiteral("The anchor is not a page of the pages menu"))
{
    using Shared::Diagnostics::Guard;
    // The first four services are required and are checked before anything is moved into a member.
    // The dialog, banner and modal services may be null, and the methods here that use them test
    // for that.
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(canvasDisplay, "canvasDisplay");
    Guard::IsNotNull(clipboardService, "clipboardService");
    _uiThreadService = std::move(uiThreadService);
    _documentHostDisplay = std::move(documentHostDisplay);
    _canvasDisplay = std::move(canvasDisplay);
    _clipboardService = std::move(clipboardService);
    _dialogService = std::move(dialogService);
    _bannerStackService = std::move(bannerStackService);
    _modalService = std::move(modalService);
    // Built from the members, since the constructor's parameters were emptied by the moves above.
    // Each proxy holds one direction or page range at a time, which RotatePages and
    // DeletePageRange set just before they run it.
    _rotateProxy = std::make_shared<Parts::MainMenu::Options::RotatePageOptionsProxy>(_canvasDisplay, this, nullptr,
                                                                                     _dialogService);
    _deleteProxy = std::make_shared<Parts::MainMenu::Options::DeletePageOptionsProxy>(_canvasDisplay, this, nullptr,
                                                                                     _dialogService);

    namespace Helper = IMultiSelectViewModelHelper;
    _toggleMultiSelectModeCommand = std::make_unique<Command>([this] { Helper::DoToggleMultiSelectMode(*this); });
    _selectAllCommand = std::make_unique<Command>([this] { Helper::DoSelectAll(*this); });
    _selectNoneCommand = std::make_unique<Command>([this] { Helper::DoSelectNone(*this); });
    _invertSelectCommand = std::make_unique<Command>([this] { Helper::DoInvertSelect(*this); });
    // Shared by the four commands that act on the marked pages. Its answer changes with the number
    // of marked pages and with _isEditing, so code that changes either has to call
    // RefreshCommands.
    auto anySelected = [this]() -> bool { return MultiSelectedCount() > 0 && !_isEditing; };
    _rotateClockwiseCommand = std::make_unique<Command>(
        [this] { Start(RotatePages(MultiSelectedPageNumbers(), RotationDirection::Clockwise), QStringLiteral("Unable to turn the pages")); },
        anySelected);
    _rotateCounterClockwiseCommand = std::make_unique<Command>(
        [this] {
            Start(RotatePages(MultiSelectedPageNumbers(), RotationDirection::CounterClockwise),
                  QStringLiteral("Unable to turn the pages"));
        },
        anySelected);
    _deleteSelectedCommand = std::make_unique<Command>(
        [this] { Start(DeleteSelectedPages(MultiSelectedPageNumbers()), QStringLiteral("Unable to remove the pages")); },
        anySelected);

    _copySelectedCommand = std::make_unique<Command>(
        [this] {
            // The page numbers are read before the marks are cleared; the other way round there
            // would be nothing left to copy.
            const auto pages = MultiSelectedPageNumbers();
            IMultiSelectViewModelHelper::DoSelectNone(*this);
            Start(CopyPages(pages), QStringLiteral("Unable to copy the pages"));
        },
        anySelected);
    CommandCopyPages = std::make_shared<Shared::Foundation::DelegateCommand<std::uint32_t>>([this](const std::uint32_t& page) {
        Start(CopyPages({page}), QStringLiteral("Unable to copy the pages"));
    });

    // Without a modal service there is no dialog to ask for the new pages, so this command is not
    // created.
    if (_modalService)
        CommandInsertPagesV2 = std::make_shared<Shared::Foundation::DelegateCommand<std::uint32_t>>(
            [this](const std::uint32_t& page) { Start(DoInsertPagesV2(page), QStringLiteral("Unable to insert pages")); });

    // The arguments carry list positions from zero, unlike the delete command's page numbers.
    // Positions 0 and 4 become pages 1 and 5, and negative ones are dropped before the conversion
    // to unsigned.
    CommandRotatePages = std::make_shared<Shared::Foundation::DelegateCommand<RotateArgs>>([this](const RotateArgs& args) {
        QList<std::uint32_t> pages;
        for (const std::int32_t index : args.first)
            if (index >= 0)
                pages.append(static_cast<std::uint32_t>(index) + 1);
        Start(RotatePages(pages, args.second), QStringLiteral("Unable to turn the pages"));
    });
    CommandDelete = std::make_shared<Shared::Foundation::DelegateCommand<PageList>>([this](const PageList& numbers) {
        QList<std::uint32_t> pages;
        for (const std::int32_t number : numbers)
            if (number >= 1)
                pages.append(static_cast<std::uint32_t>(number));
        // A list with no usable number starts nothing, so the commands are not greyed for an edit
        // that has no work.
        if (!pages.isEmpty())
            Start(DeleteSelectedPages(pages), QStringLiteral("Unable to remove the pages"));
    });
    CommandPastePages = std::make_shared<Shared::Foundation::DelegateCommand<std::uint32_t>>([this](const std::uint32_t& page) {
        Start(PastePagesAt(page), QStringLiteral("Unable to paste the pages"));
    });
    CommandNavigateToPage = std::make_shared<Shared::Foundation::DelegateCommand<std::uint32_t>>([this](const std::uint32_t& page) {
        // Zero fails the lower bound, which keeps the subtraction from reaching position -1. Page
        // 3 is looked up at position 2.
        if (page >= 1 && page <= static_cast<std::uint32_t>(_viewItems.Count()))
            NavigateToPage(_viewItems[static_cast<int>(page) - 1]);
    });

    // The handlers only compare the name and post. The posted work gets the view model as its
    // argument instead of capturing it, because it may run after the event has returned.
    _displayConnection = _documentHostDisplay->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"DocumentHost")
            OnUIThread([](PagesMenuViewModel& self) { self.OnDocumentHostChanged(); });
        else if (name == u"ActivePageNumber")
            OnUIThread([](PagesMenuViewModel& self) { self.SynchroniseSelectedItem(); });
    });
    // The first fill is done directly, as a document may already be shown and would then raise no
    // event.
    OnDocumentHostChanged();
}

PagesMenuViewModel::~PagesMenuViewModel()
{
    // Released before the connections are dropped. The guard is what posted work and the end of
    // Follow go through to reach the view model.
    _uiGuard.Release();
    _displayConnection = {};
    _modelConnection = {};
    _structureConnection = {};
    _renderConnection = {};
}

void PagesMenuViewModel::OnUIThread(std::function<void(PagesMenuViewModel&)> work)
{
    _uiGuard.Run(Services::UIThreadPost(*_uiThreadService), std::move(work));
}

// Chooses what to listen to and whether the present items can stay. It runs again when the display
// changes its host, and when a host without a model reports a change of its model or document.
void PagesMenuViewModel::OnDocumentHostChanged()
{
    const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    auto model = host ? std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(host->DocumentModel()) : nullptr;
    // A host shown before its document is open: its model comes later.
    if (!model) {
        // One member holds either the subscription to the host or the one to the model. While the
        // model is missing the host is watched, and the assignment further down replaces that
        // subscription once the model arrives.
        _modelConnection = {};
        if (host)
            _modelConnection = host->PropertyChanged.Subscribe([this](const QString& name) {
                if (name == u"DocumentModel" || name == u"Doc")
                    OnUIThread([](PagesMenuViewModel& self) { self.OnDocumentHostChanged(); });
            });
    }
    // The same model again keeps its items, marks and subscriptions and is only read anew. A null
    // model does not take this path, so losing the document empties the list below.
    if (model == _documentModel && model) {
        Reload();
        return;
    }
    _structureConnection = {};
    _renderConnection = {};
    _documentModel = std::move(model);
    if (_documentModel) {
        _modelConnection = _documentModel->PropertyChanged.Subscribe([this](const QString& name) {
            if (name == u"IsAvailable" || name == u"PageCount")
                OnUIThread([](PagesMenuViewModel& self) { self.Reload(); });
        });
        _structureConnection = _documentModel->PageStructureChanged.Subscribe([this](const auto&, const auto&) {
            OnUIThread([](PagesMenuViewModel& self) { self.Reload(); });
        });
        // The page list is captured by value, because the reference belongs to the event and may
        // be gone when the posted work runs.
        _renderConnection = _documentModel->PageRenderInvalidated.Subscribe([this](const auto&, const QList<std::int32_t>& pages) {
            OnUIThread([pages](PagesMenuViewModel& self) { self.RefreshPages(pages); });
        });
    }
    // Another document's selection means nothing here.
    IMultiSelectViewModelHelper::DoSelectNone(*this);
    // Cleared first so that Reload makes new items. Otherwise it would reuse those of the previous
    // document by position, along with their images.
    _viewItems.Clear();
    Reload();
}

void PagesMenuViewModel::Reload()
{
    // A missing or unavailable document counts as having no pages, so the loops below remove each
    // item that is left.
    const auto pages = _documentModel && _documentModel->IsAvailable() ? _documentModel->Pages()
                                                                        : DocumentManagement::IDocumentModel::PageList();
    auto cache = _documentModel ? _documentModel->ThumbCache() : nullptr;
    if (cache != _thumbCache) {
        _thumbCache = std::move(cache);
        RaisePropertyChanged(u"ThumbCache");
    }
    const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    SetValue(_documentName, host ? host->DisplayName() : QString(), "DocumentName");
    // Pages that went or came renumber the rest: their marks would now
    // point at other pages.
    if (pages.size() != _viewItems.Count() && MultiSelectedCount() > 0)
        IMultiSelectViewModelHelper::DoSelectNone(*this);
    // Counts the pages that are not null, and so the items in use. With pages A, null, B and three
    // items, A goes to position 0, B to position 1, and the third item is removed.
    int index = 0;
    for (const auto& page : pages) {
        if (!page)
            continue;
        // An existing item is updated in place, which keeps its object and whatever the view has
        // attached to it. Only pages beyond the present items get a new one.
        if (index < _viewItems.Count())
            _viewItems[index]->UpdateFrom(*page);
        else
            _viewItems.Add(std::make_shared<PagesMenuViewItem>(page));
        ++index;
    }
    while (_viewItems.Count() > index) {
        // The anchor is compared by raw pointer, so it is forgotten while the item still exists.
        // Removing from the end leaves the positions of the other items unchanged.
        ForgetAnchor(_viewItems[_viewItems.Count() - 1].get());
        _viewItems.RemoveAt(_viewItems.Count() - 1);
    }
    RaisePropertyChanged(u"PageCount");
    // Comes after the list has its final length, because the active page is looked up by position.
    SynchroniseSelectedItem();
    RefreshCommands();
}

void PagesMenuViewModel::RefreshPages(const QList<std::int32_t>& pages)
{
    // Numbers outside the list are skipped: a posted request may arrive after pages have gone.
    // Only the images are fetched again; the item's other values stay.
    for (const std::int32_t page : pages)
        if (page >= 1 && page <= _viewItems.Count())
            _viewItems[page - 1]->RefreshImage();
}

// Derives the selected item from the display's active page number. A number below one or beyond
// the list, as while the list is still empty, selects nothing.
void PagesMenuViewModel::SynchroniseSelectedItem()
{
    const int32_t active = _documentHostDisplay->ActivePageNumber();
    ItemPtr selected = active >= 1 && active <= _viewItems.Count() ? _viewItems[active - 1] : nullptr;
    // The marks are set on each call, even when the selected item is the same, so that items added
    // since the last call get theirs too.
    for (const auto& item : _viewItems)
        item->SetIsSelected(item == selected);
    // Reload comes through here each time. Without this return every reload would raise the
    // selection again and move the grid back to the active page.
    if (selected == _selectedViewItem)
        return;
    _selectedViewItem = std::move(selected);
    RaisePropertyChanged(u"SelectedViewItem");
    RaisePropertyChanged(u"SelectedIndex");
    if (_selectedViewItem && DoShowViewItem)
        DoShowViewItem(_selectedViewItem);
}

void PagesMenuViewModel::NavigateToPage(const ItemPtr& item)
{
    // An item the list no longer holds is ignored, since its page number may by now belong to
    // another page.
    if (!item || !_viewItems.Contains(item))
        return;
    _canvasDisplay->SetActivePageNumber(static_cast<std::uint32_t>(item->PageNumber()), true);
}

QList<std::uint32_t> PagesMenuViewModel::MultiSelectedPageNumbers() const
{
    QList<std::uint32_t> pages;
    for (const auto& item : _viewItems)
        if (item->IsMultiSelected())
            pages.append(static_cast<std::uint32_t>(item->PageNumber()));
    std::sort(pages.begin(), pages.end());
    return pages;
}

// Turns page numbers in any order into ascending ranges without gaps, both ends included. For 5,
// 1, 2, 2, 3 it sorts, drops the second 2, and gives 1 to 3 and 5 to 5. An empty list gives no
// ranges.
QList<std::pair<std::uint32_t, std::uint32_t>> PagesMenuViewModel::Runs(QList<std::uint32_t> pageNumbers)
{
    std::sort(pageNumbers.begin(), pageNumbers.end());
    pageNumbers.erase(std::unique(pageNumbers.begin(), pageNumbers.end()), pageNumbers.end());
    QList<std::pair<std::uint32_t, std::uint32_t>> runs;
    for (const std::uint32_t page : pageNumbers) {
        // A page that follows directly on the last range extends it. The test for an empty list
        // has to come first, because last() needs an element.
        if (!runs.isEmpty() && runs.last().second + 1 == page)
            runs.last().second = page;
        else
            runs.append({page, page});
    }
    return runs;
}

IMultiSelectItem* PagesMenuViewModel::SelectedItem() const { return _selectedViewItem.get(); }

void PagesMenuViewModel::RefreshCommands()
{
    // These four share the test on the marked pages and the running edit. The commands that change
    // the marks have no such test and need no refresh here.
    for (auto* command : {_rotateClockwiseCommand.get(), _rotateCounterClockwiseCommand.get(), _deleteSelectedCommand.get(),
                          _copySelectedCommand.get()})
        command->Refresh();
}

void PagesMenuViewModel::SetTemplateMaker(TemplateMaker maker)
{
    // An empty maker takes the command away, which leaves callers a null pointer rather than a
    // command that would do nothing.
    if (!maker) {
        CommandSaveAsTemplate.reset();
        return;
    }
    CommandSaveAsTemplate = std::make_shared<Shared::Foundation::DelegateCommand<PageList>>(
        [this, maker = std::move(maker)](const PageList& numbers) {
            // Only the first number of at least one is used. From 0, 4, 7 that is page 4, and if
            // the list has fewer than four pages nothing happens; page 7 is not tried instead.
            const auto first = std::find_if(numbers.begin(), numbers.end(), [](std::int32_t number) { return number >= 1; });
            if (first == numbers.end() || *first > static_cast<std::int32_t>(_viewItems.Count()))
                return;
            Start(maker(Doc(), static_cast<std::uint32_t>(*first)), QStringLiteral("Unable to save the page as a template"));
        });
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::ContextDoc> PagesMenuViewModel::Doc() const
{
    // The cast gives null when no host is shown or when the host is not a document host, and
    // callers have to expect a null document.
    const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    return host ? host->Doc() : nullptr;
}

std::uint32_t PagesMenuViewModel::GetPageCount()
{
    const auto doc = Doc();
    // With no document the count is zero, which makes the range checks in CopyPages and
    // PastePagesAt turn down each page.
    return doc ? doc->PageCount().Value() : 0;
}

std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> PagesMenuViewModel::GetDataEditor()
{
    auto doc = Doc();
    if (!doc)
        return nullptr;
    // Shares the document's ownership: a worker still editing keeps it.
    return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(doc, &doc->DataEditor());
}

void PagesMenuViewModel::DeletePages(QList<std::uint32_t> pageNumbers)
{
    auto editor = GetDataEditor();
    // Throws rather than returning quietly, so a delete that found no document is not taken for a
    // success. DeleteSelectedPages catches it and tells the user.
    if (!editor)
        throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("No document to remove pages of."));
    const Shared::Document::PagesDeleteArgs args(std::move(pageNumbers));
    editor->DeletePages(&args);
}

SharedTask<bool> PagesMenuViewModel::NotificationsConfirm(QString title, QString message)
{
    auto dialogs = _dialogService;
    // Without a dialog service the answer is no, so nothing that needs a confirmation goes ahead
    // unasked.
    if (!dialogs)
        co_return false;
    auto asking = dialogs->ShowYesNoConfirmation(std::move(title), std::move(message));
    co_return co_await std::move(asking);
}

SharedTask<void> PagesMenuViewModel::RotatePages(QList<std::uint32_t> pageNumbers, RotationDirection direction)
{
    auto proxy = _rotateProxy;
    proxy->SetSelectedRotation(direction);
    // Each range is awaited before the next one is set, because the proxy holds a single range.
    // Pages 1, 2, 3 and 7 make two turns: 1 to 3, then 7 to 7.
    for (const auto& [first, last] : Runs(std::move(pageNumbers))) {
        proxy->SetRotateFromPage(first);
        proxy->SetRotateToPage(last);
        auto rotating = proxy->OnCommandRotate();
        co_await std::move(rotating);
    }
}

SharedTask<void> PagesMenuViewModel::CopyPages(QList<std::uint32_t> pageNumbers)
{
    // Used to cut off numbers the document does not have. With five pages, a request for 0, 4 and
    // 6 copies page 4 alone, and a request left with no page ends without touching the clipboard.
    const std::uint32_t count = GetPageCount();
    QList<std::uint32_t> pages;
    for (const auto& [first, last] : Runs(std::move(pageNumbers)))
        for (std::uint32_t page = first; page <= last && page <= count; ++page)
            if (page >= 1)
                pages.append(page);
    auto doc = Doc();
    if (!doc || pages.isEmpty())
        co_return;
    // Taken before the wait so that the steps after it use a local copy and not a member.
    auto banners = _bannerStackService;
    auto copying = _clipboardService->ClearAndSetPages(std::move(doc), std::move(pages));
    co_await std::move(copying);
    // Reached only when the copy succeeded. A failure leaves the method at the wait and is logged
    // by Follow, so no banner claims a copy that was not made.
    if (!banners)
        co_return;
    auto configuration = Services::SimpleBannerConfiguration(
        QStringLiteral("Clipboard"),
        Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QStringLiteral("CopyBannerMessage")),
        Services::BannerLifecycle::Timed, CopyBannerTimeToLive);
    configuration = Services::BannerStackExtensions::WithAquaStyle(std::move(configuration));
    configuration = Services::BannerStackExtensions::WithWhiteTickIcon(std::move(configuration));
    banners->AddOrUpdateBanner(configuration);
}

namespace {

// The page editor of a host's document on disk; null for any other.
std::shared_ptr<DocumentManagement::IDiskPdfDocumentEditor> PagesMenuDiskEditor(const Services::IDocumentHost& host)
{
    // A null document model passes through the cast as null, so a host without a model gets no
    // disk editor and its caller takes the path through the document instead.
    const auto model = std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(host.DocumentModel());
    return model ? DocumentManagement::DocumentEditorExtensions::AsDiskPdfEditor(model->Editor()) : nullptr;
}

SharedTask<void> PagesMenuOnPool(std::function<void()> work)
{
    // A save waits for the edit from here on, not from when a worker took it.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    // What follows runs on a pool thread, and the work must therefore own what it uses. An
    // exception it throws reaches the caller at its own wait.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

} // namespace

// Offers each page as a place to insert at, opens the dialog, and gives it two callbacks that make
// the edit: one adds blank pages, the other imports pages from a source document.
SharedTask<void> PagesMenuViewModel::DoInsertPagesV2(std::uint32_t atPageNo)
{
    using Target = Dashboard::v2::BlankDocument::CreateTemplate::InsertPageTargetItem;
    namespace Doc = Shared::Document;
    auto modals = _modalService;
    const auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_documentHostDisplay->DocumentHost());
    if (!modals || !host || _viewItems.IsEmpty())
        co_return;
    const QString name = host->DisplayName();
    QList<Target> targets;
    for (const auto& item : _viewItems)
        targets.append(Target(name, name, item->PageNumber()));
    // The last page is the choice when no page has the number asked for, so the dialog opens with
    // a valid target. The list cannot be empty here, as that was turned away above.
    Target selected = targets.last();
    for (const auto& target : targets)
        if (target.PageNumber() == static_cast<std::int32_t>(atPageNo))
            selected = target;
    // The callbacks hold the host and the display weakly, so keeping a callback does not keep
    // either alive. Each one locks its pointer when called and does nothing if the object is gone.
    const std::weak_ptr<Services::IDocumentHost> weakHost = host;
    const std::weak_ptr<AppData::UI::DocumentHostDisplay> weakDisplay = _documentHostDisplay;
    auto show = [weakDisplay](std::uint32_t start) {
        if (auto display = weakDisplay.lock())
            display->FocusOnPageNumber(static_cast<std::int32_t>(start));
    };
    using Dialog = Services::Modal::IModalService;
    Dialog::DoAddBlankPages addPages = [weakHost, show](Target target, bool isBefore, std::int32_t newPageCount,
                                                        Doc::PaperSize size, Shared::Types::Color::ColorComponents colour,
                                                        Doc::Enumerations::PageOverlayMode pattern) -> SharedTask<void> {
        auto owner = weakHost.lock();
        if (!owner || newPageCount < 1 || target.PageNumber() < 1)
            co_return;
        // The new pages take the number of the place they go to. Before page 4 they start at 4,
        // after it at 5.
        const auto start = static_cast<std::uint32_t>(target.PageNumber()) + (isBefore ? 0u : 1u);
        // A document on disk takes its pages through its model's editor,
        // which checks the place against the model's count and keeps it.
        if (auto editor = PagesMenuDiskEditor(*owner)) {
            // This path does not go through PagesMenuOnPool, which registers its own edit, so it
            // registers one here and holds it until the pages are in.
            auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
            auto adding = editor->InsertPagesBefore(static_cast<std::int32_t>(start), newPageCount, size, colour, pattern);
            co_await std::move(adding);
            // Shown after the wait, because before it the page with this number may not exist yet.
            show(start);
            co_return;
        }
        auto document = owner->Doc();
        if (!document)
            co_return;
        const Doc::PagesAddArgs args(start, static_cast<std::uint32_t>(newPageCount), size, colour, pattern);
        // Both the document and the arguments are captured by copy, so the worker owns them and
        // the document outlives the edit.
        auto adding = PagesMenuOnPool([document, args] { document->DataEditor().CreatePages(args); });
        co_await std::move(adding);
        show(start);
    };
    Dialog::DoImportTemplatePages importPages = [weakHost, show](Target target, bool isBefore, std::int32_t newPageCount,
                                                                 QList<std::uint32_t> pagesToImport,
                                                                 std::shared_ptr<Doc::IDocument> source) -> SharedTask<void> {
        auto owner = weakHost.lock();
        // The same checks as for blank pages, and the source must exist as well. Counts and page
        // numbers below one are refused before they are converted to unsigned.
        if (!owner || !source || newPageCount < 1 || target.PageNumber() < 1)
            co_return;
        const auto start = static_cast<std::uint32_t>(target.PageNumber()) + (isBefore ? 0u : 1u);
        // One copy of the pages goes through the model's editor too; more
        // copies than one are beyond what it offers.
        if (auto editor = newPageCount == 1 ? PagesMenuDiskEditor(*owner) : nullptr) {
            auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
            // The list and the source can be given away here because this branch returns. The path
            // below, which also moves them, runs only when there was no disk editor.
            auto importing = editor->ImportPages(start, std::move(pagesToImport), std::move(source));
            co_await std::move(importing);
            show(start);
            co_return;
        }
        auto document = owner->Doc();
        if (!document)
            co_return;
        const Doc::PagesImportArgs args(start, static_cast<std::uint32_t>(newPageCount), std::move(pagesToImport),
                                        std::move(source));
        auto importing = PagesMenuOnPool([document, args] { document->DataEditor().ImportPages(args); });
        co_await std::move(importing);
        show(start);
    };
    auto showing = modals->ShowInsertTemplateView(std::move(importPages), std::move(addPages), targets, selected);
    co_await std::move(showing);
}

// Deletes the given pages after a confirmation. Pages in one unbroken range are left to the delete
// proxy; several ranges are asked about, checked and removed here.
SharedTask<void> PagesMenuViewModel::DeleteSelectedPages(QList<std::uint32_t> pageNumbers)
{
    const auto runs = Runs(pageNumbers);
    if (runs.isEmpty())
        co_return;
    // Pages 2, 3 and 4 form one range and go to the proxy; pages 2 and 4 do not. Several ranges
    // are removed in one call further down, so no deletion renumbers the pages of a later range.
    if (runs.size() == 1) {
        auto deleting = DeletePageRange(runs.first().first, runs.first().second);
        co_await std::move(deleting);
        co_return;
    }
    using Localizer = Shared::Services::Localization::Localizer;
    auto dialogs = _dialogService;
    const auto tell = [dialogs](const QString& title, const QString& message) -> SharedTask<void> {
        if (!dialogs)
            co_return;
        auto telling = dialogs->ShowMessageOkOnly(Localizer::Localize(title), Localizer::Localize(message));
        co_await std::move(telling);
    };
    auto asking = NotificationsConfirm(Localizer::Localize(QStringLiteral("Delete")),
                                       Localizer::Localize(QStringLiteral("DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure")));
    if (!co_await std::move(asking))
        co_return;
    // Read after the answer: pages may have gone while it was asked.
    const std::uint32_t count = GetPageCount();
    QList<std::uint32_t> pages;
    for (const auto& [first, last] : runs)
        for (std::uint32_t page = first; page <= last; ++page)
            pages.append(page);
    // The ranges are ascending, so the first and last page are enough to check them all. The list
    // has at least one page, because an empty request has already returned.
    if (pages.first() < 1 || pages.last() > count) {
        auto refusing = tell(QStringLiteral("Delete"), QStringLiteral("PageRangeOutOfDocument"));
        co_await std::move(refusing);
        co_return;
    }
    // At least one page has to remain. With three pages, deleting two leaves 1 and goes ahead,
    // while deleting three leaves 0 and is refused. The sum is signed so that it cannot wrap
    // around.
    if (static_cast<std::int64_t>(count) - pages.size() < 1) {
        auto refusing = tell(QStringLiteral("Delete"), QStringLiteral("CannotDeleteMustHave1Page"));
        co_await std::move(refusing);
        co_return;
    }
    // The language allows no co_await inside a catch block, so the handler only logs and sets this
    // flag, and the message is shown after it.
    bool failed = false;
    try {
        auto deleting = PagesMenuOnPool([this, pages] { DeletePages(pages); });
        co_await std::move(deleting);
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::WithException(std::current_exception())
            .WithProperty(QStringLiteral("PageCount"), static_cast<qint64>(count))
            .AsError(QStringLiteral("Failed to delete pages"))
            .Write();
        failed = true;
    }
    if (failed) {
        auto telling = tell(QStringLiteral("DeletionFailed"), QStringLiteral("DeletionFailedContactSupport"));
        co_await std::move(telling);
    }
}

bool PagesMenuViewModel::CanPastePages() const
{
    const auto doc = Doc();
    // The clipboard is asked last, after the tests that need only a service and an offline
    // document. PastePagesAt repeats the document tests, because the document may have changed
    // since the menu was built.
    return _clipboardService && doc && !doc->IsOnline() && _clipboardService->GetIsPasteablePages();
}

// Puts one copy of the clipboard's pages after the given page and shows the first of them. The
// given page must exist, so zero and numbers beyond the count end it at once.
SharedTask<void> PagesMenuViewModel::PastePagesAt(std::uint32_t pageNumber)
{
    namespace Clip = Shared::Canvas::Model::Services::Clipboard;
    using Localizer = Shared::Services::Localization::Localizer;
    auto clipboard = _clipboardService;
    auto doc = Doc();
    if (!clipboard || !doc || doc->IsOnline() || pageNumber < 1 || pageNumber > GetPageCount())
        co_return;
    auto reading = clipboard->GetPageListAsync();
    const auto result = co_await std::move(reading);
    // Holds the key of the message to show. While it is empty the paste goes on; once it is set,
    // the later steps are skipped up to the message.
    QString failure;
    switch (result.Error) {
    case Clip::ClipboardError::None:
        break;
    case Clip::ClipboardError::CorruptedDocument:
        failure = QStringLiteral("PastePageFailedDocumentCorrupt");
        break;
    case Clip::ClipboardError::PasswordProtectedDocument:
        failure = QStringLiteral("PastePageFailedDocumentPasswordProtected");
        break;
    // Any other error gets the general message, so a kind of error added later is still reported.
    default:
        failure = QStringLiteral("PastePageFailedContactSupport");
        break;
    }
    std::shared_ptr<Shared::Document::IDocument> source;
    QList<std::uint32_t> numbers;
    // The clipboard may hold no pages even without an error, so each pointer is tested before it
    // is followed.
    if (failure.isEmpty() && result.Pages && result.Pages->PagesContextDoc()) {
        source = result.Pages->PagesContextDoc()->Document();
        for (const auto& page : result.Pages->CopiedPages())
            if (page)
                numbers.append(page->PageNumber());
    }
    // Nothing to paste is not treated as a failure: the method ends without a message.
    if (failure.isEmpty() && (!source || numbers.isEmpty()))
        co_return;
    if (failure.isEmpty()) {
        try {
            // One copy of the copied pages.
            const Shared::Document::PagesImportArgs args(pageNumber + 1, 1, numbers, source);
            auto importing = PagesMenuOnPool([doc, args] { doc->DataEditor().ImportPages(args); });
            co_await std::move(importing);
        } catch (...) {
            Shared::Diagnostics::Logging::Logger::WithException(std::current_exception(), true)
                .AsError(QStringLiteral("Failed to import pages from Clipboard."))
                .Write();
            // Only recorded here, since the dialog has to be awaited and that cannot be done
            // inside the handler. The error is fully handled, so Follow does not log it again.
            failure = QStringLiteral("PastePageFailedContactSupport");
        }
    }
    if (!failure.isEmpty()) {
        if (auto dialogs = _dialogService) {
            auto telling = dialogs->ShowMessageOkOnly(Localizer::Localize(QStringLiteral("PastePageFailed")),
                                                      Localizer::Localize(failure));
            co_await std::move(telling);
        }
        co_return;
    }
    _documentHostDisplay->FocusOnPageNumber(static_cast<std::int32_t>(pageNumber + 1));
}

SharedTask<void> PagesMenuViewModel::DeletePageRange(std::uint32_t first, std::uint32_t last)
{
    auto proxy = _deleteProxy;
    // Read at each call, because pages may have been added or removed since the proxy was last
    // used.
    proxy->SetPageCount(GetPageCount());
    proxy->SetDeleteFromPage(first);
    proxy->SetDeleteToPage(last);
    auto deleting = proxy->OnCommandDelete();
    co_await std::move(deleting);
}

void PagesMenuViewModel::Start(SharedTask<void> operation, const QString& failure)
{
    // Set before the refresh, which asks the commands anew and would otherwise still find them
    // available.
    _isEditing = true;
    RefreshCommands();
    _lastOperation = Follow(std::move(operation), _uiGuard.Token(), _uiThreadService, failure);
    Shared::Types::Async::FireAndForget(_lastOperation, failure);
}

// Awaits the operation and then has the editing mark cleared. It works from the token and the
// service it is given, so it can finish after the view model is gone.
SharedTask<void> PagesMenuViewModel::Follow(SharedTask<void> operation, WeakAlive alive,
                                            std::shared_ptr<Services::IUIThreadService> ui, QString failure)
{
    try {
        co_await std::move(operation);
    } catch (...) {
        // The exception is logged and not passed on, so the step below runs after a failure too
        // and the commands do not stay greyed.
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true, failure);
    }
    // The mark and the commands belong to the UI thread, while the operation may have ended on a
    // pool thread. The token is locked only when the call runs, and a view model gone by then is
    // left alone.
    ui->Invoke(
        [alive] {
            if (auto locked = alive.lock(); locked && *locked) {
                (*locked)->_isEditing = false;
                (*locked)->RefreshCommands();
            }
        },
        false);
}

const Shared::Foundation::Qml::BindingTable<PagesMenuViewModel>& PagesMenuViewModel::Bindings()
{
    using M = PagesMenuViewModel;
    // Built once, on the first call, and shared by all instances. PageCount and SelectedIndex are
    // computed on reading, so they update only because Reload and SynchroniseSelectedItem raise
    // these same names.
    static const auto table = Shared::Foundation::Qml::BindingTable<M>()
                                  .Property("IsMultiSelectingMode", &M::IsMultiSelectingMode)
                                  .Property("MultiSelectedCount", &M::MultiSelectedCount)
                                  .Property("DocumentName", &M::DocumentName)
                                  .Property("PageCount", [](const M& m) { return m.ViewItems().Count(); })
                                  .Property("SelectedIndex", [](const M& m) { return m.ViewItems().IndexOf(m.SelectedViewItem()); })
                                  .Command("ToggleMultiSelectModeCommand", &M::ToggleMultiSelectModeCommand)
                                  .Command("SelectAllCommand", &M::SelectAllCommand)
                                  .Command("SelectNoneCommand", &M::SelectNoneCommand)
                                  .Command("InvertSelectCommand", &M::InvertSelectCommand)
                                  .Command("RotateSelectedClockwiseCommand", &M::RotateSelectedClockwiseCommand)
                                  .Command("RotateSelectedCounterClockwiseCommand", &M::RotateSelectedCounterClockwiseCommand)
                                  .Command("DeleteSelectedCommand", &M::DeleteSelectedCommand)
                                  .Command("CopySelectedCommand", &M::CopySelectedCommand);
    return table;
}

} // namespace Kestrova::Views::Workspace::Chrome::Menus

/*
 * Keeps the list of page thumbnails in step with the active document and carries out the page
 * manager's commands. An edit such as delete waits its turn on _editLocker, goes through the
 * document's own editor or else the data editor, and tells the user when it fails. Delete,
 * duplicate and reorder update the list first and note their id in _ignoreStructureChanges, so
 * UpdateDocumentStructure drops the report of the same edit; rotate and insert leave the
 * thumbnails to that report. The list is changed here under _changeLocker, which an edit takes
 * after _editLocker.
 */
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManagerViewModel.h"

#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentEditor.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageThumbVM.h"

#include "Kv.DataModel/AppData/UI/Display/IDocumentHostDisplay.h"
#include "Kv.DataModel/AppData/Window/DocumentHostToDocBuilderArgs.h"
#include "Kv.DataModel/AppData/Window/IAppModelWindowRegistrar.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/IDataEditor.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/PagesAddArgs.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Document/PagesDuplicateArgs.h"
#include "Kv.Shared.Document/PagesImportArgs.h"
#include "Kv.Shared.Document/PagesReorderArgs.h"
#include "Kv.Shared.Document/PagesRotateArgs.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/Delay.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QIODevice>

#include <algorithm>
#include <chrono>
#include <set>

namespace Kestrova::Views::Parts::Menus::Pages {

using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
namespace Doc = Shared::Document;
using Shared::Canvas::Model::Data::ContextDoc::IDataEditor;
using InsertTargets = Dashboard::v2::BlankDocument::CreateTemplate::InsertPageTargetItem;

namespace {

// Document work off the UI thread; the awaiting flow continues where it was.
SharedTask<void> RunPageWorkOnPool(std::function<void()> work)
{
    // The parameter is taken by value so that the coroutine has its own copy after the hop to the
    // pool. What work throws travels through the task to the handler that awaits it and lands in
    // that handler's catch.
    co_await Shared::Types::Async::ResumeOnThreadPool();
    work();
}

// Makes the thumbs for pages 1 to count in order, so index i holds page i + 1, and a count of 0
// gives an empty list. Since make runs on a pool thread, the bound list is not touched here;
// OnLoaded adds the result to it.
SharedTask<QList<std::shared_ptr<PageThumbVM>>> MakePageThumbsOnPool(std::function<std::shared_ptr<PageThumbVM>(std::uint32_t)> make,
                                                                     std::uint32_t count)
{
    co_await Shared::Types::Async::ResumeOnThreadPool();
    QList<std::shared_ptr<PageThumbVM>> thumbs;
    thumbs.reserve(static_cast<qsizetype>(count));
    for (std::uint32_t page = 1; page <= count; ++page)
        thumbs.append(make(page));
    co_return thumbs;
}

// Sorted, each once.
QList<std::uint32_t> PageManagerUniqueSorted(QList<std::uint32_t> pages)
{
    // std::unique drops only equal neighbours, so the sort has to come first: 5, 2, 5 becomes 2,
    // 5, 5 and then 2, 5. DeleteThumbs relies on the ascending order when it walks the result
    // backwards.
    std::sort(pages.begin(), pages.end());
    pages.erase(std::unique(pages.begin(), pages.end()), pages.end());
    return pages;
}

// Turns a command's enabled state off for the handler's run and back on
// (unless the document locked meanwhile) on every way the handler ends.
class PageCommandRun
{
public:
    PageCommandRun(std::function<void(bool)> setEnabled, std::function<bool()> isLocked)
        : _setEnabled(std::move(setEnabled)), _isLocked(std::move(isLocked))
    {
        _setEnabled(false);
    }
    // A copy would run the destructor a second time and switch the command back on while its
    // handler is still running.
    PageCommandRun(const PageCommandRun&) = delete;
    PageCommandRun& operator=(const PageCommandRun&) = delete;
    ~PageCommandRun() { _setEnabled(!_isLocked()); }

private:
    std::function<void(bool)> _setEnabled;
    std::function<bool()> _isLocked;
};

// Handlers declare the result after self, so it is destroyed first and the weak pointer still
// finds the view model. Should the view model be gone all the same, it counts as not locked and
// the command is enabled.
template <typename T>
std::unique_ptr<PageCommandRun> DisableWhileRunning(const std::shared_ptr<Shared::Foundation::DelegateCommand<T>>& command,
                                                    const std::shared_ptr<PageManagerViewModel>& self)
{
    return std::make_unique<PageCommandRun>(
        [command](bool enabled) { command->SetIsEnabled(enabled); },
        [weak = std::weak_ptr<PageManagerViewModel>(self)] {
            auto vm = weak.lock();
            return vm && vm->IsLocked();
        });
}

} // namespace

PageManagerViewModel::PageManagerViewModel(IPageManagerVmDelegate* pageManagerDelegate,
                                           std::shared_ptr<Services::IDialogService> dialogService,
                                           std::shared_ptr<Services::Modal::IModalService> modalService,
                                           std::shared_ptr<ShortcutManager> keyboardShortcutManager,
                                           std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                           std::shared_ptr<AppData::UI::IDocumentHostDisplay> documentHostDisplay,
                                           std::shared_ptr<AppData::Window::IAppModelWindowRegistrar> appModelWindowRegistrar,
                                           CampaignSource campaign)
    : _delegate(pageManagerDelegate), _campaign(std::move(campaign))
{
    using Shared::Diagnostics::Guard;
    // All the checks come before the moves, so a missing service throws before any field is
    // filled. The campaign source is not checked because it may be empty; TrackCampaign looks at
    // it on each use.
    Guard::IsNotNull(modalService, "modalService");
    Guard::IsNotNull(dialogService, "dialogService");
    Guard::IsNotNull(uiThreadService, "uiThreadService");
    Guard::IsNotNull(keyboardShortcutManager, "keyboardShortcutManager");
    Guard::IsNotNull(documentHostDisplay, "documentHostDisplay");
    Guard::IsNotNull(appModelWindowRegistrar, "appModelWindowRegistrar");
    _dialogService = std::move(dialogService);
    _modalService = std::move(modalService);
    _keyboardShortcutManager = std::move(keyboardShortcutManager);
    _uiThreadService = std::move(uiThreadService);
    _parentDisplay = std::move(documentHostDisplay);
    _appModelWindowRegistrar = std::move(appModelWindowRegistrar);

    // The handlers hold the view model while they run.
    const auto run = [this](auto start, const char* failure) {
        // The lambda keeps a plain this, because a shared pointer stored in a command that the
        // view model itself owns would keep both alive for good. The shared pointer is taken when
        // the command fires and passed to the handler, so the object must by then be owned by a
        // std::shared_ptr. The command does not wait for the handler: FireAndForget gets the task
        // together with the text for a failure.
        return [this, start, failure](auto... argument) {
            auto self = shared_from_this();
            FireAndForget(start(self, argument...), QString::fromLatin1(failure));
        };
    };
    using namespace Shared::Foundation;
    CommandMergeDoc = std::make_shared<DelegateCommand<>>(
        run([](auto self) { return self->DoMergeDoc(); }, "Unable to send the document to the builder"));
    CommandInsertPages = std::make_shared<DelegateCommand<InsertPagesArgs>>(
        run([](auto self, const InsertPagesArgs& a) { return self->OnCommandInsertPages(a); }, "Unable to insert pages"));
    CommandInsertPagesV2 = std::make_shared<DelegateCommand<std::uint32_t>>(
        run([](auto self, std::uint32_t p) { return self->DoInsertPagesV2(p); }, "Unable to insert pages"));
    SendToDocBuilderCommand = std::make_shared<DelegateCommand<std::uint32_t>>(
        run([](auto self, std::uint32_t p) { return self->DoSendToDocBuilder(p); }, "Unable to send the page to the builder"));
    // The two navigation commands call plain methods that are done when they return, so they go
    // without the task wrapper.
    CommandNavigateToPage =
        std::make_shared<DelegateCommand<std::uint32_t>>([this](std::uint32_t p) { OnCommandNavigateToPage(p); });
    CommandNavigateToPageAndExit =
        std::make_shared<DelegateCommand<std::uint32_t>>([this](std::uint32_t p) { OnCommandNavigateToPageAndExit(p); });
    CommandDeletePages = std::make_shared<DelegateCommand<PageList>>(
        run([](auto self, const PageList& p) { return self->OnCommandDeletePages(p); }, "Unable to delete pages"));
    CommandRotatePages = std::make_shared<DelegateCommand<RotatePagesArgs>>(
        run([](auto self, const RotatePagesArgs& a) { return self->OnCommandRotatePages(a); }, "Unable to rotate pages"));
    CommandDuplicatePages = std::make_shared<DelegateCommand<DuplicatePagesArgs>>(run(
        [](auto self, const DuplicatePagesArgs& a) { return self->OnCommandDuplicatePages(a); }, "Unable to duplicate pages"));
    CommandClearAnnots = std::make_shared<DelegateCommand<PageList>>(
        run([](auto self, const PageList& p) { return self->OnCommandClearAnnots(p); }, "Unable to clear annotations"));
    CommandFlattenAnnots = std::make_shared<DelegateCommand<PageList>>(
        run([](auto self, const PageList& p) { return self->OnCommandFlattenAnnots(p); }, "Unable to flatten annotations"));
    CommandPageReorder = std::make_shared<DelegateCommand<PayloadPtr>>(run(
        [](auto self, const PayloadPtr& p) { return self->OnCommandPageReorder(p); },
        "Unable to reorder pages"));
}

PageManagerViewModel::~PageManagerViewModel() = default;

int PageManagerViewModel::Id() const
{
    return static_cast<int>(Framework::Views::ViewType::Pages);
}

// An unchanged value leaves the commands alone. That matters while a handler runs with its own
// command switched off: setting false again on an unlocked document must not switch it back on
// early. PageCommandRun reads the same flag when the handler ends.
void PageManagerViewModel::SetIsLocked(bool value)
{
    if (!SetProperty(_isLocked, value, "IsLocked"))
        return;
    const bool enabled = !value;
    CommandMergeDoc->SetIsEnabled(enabled);
    CommandInsertPages->SetIsEnabled(enabled);
    CommandNavigateToPage->SetIsEnabled(enabled);
    CommandNavigateToPageAndExit->SetIsEnabled(enabled);
    CommandDeletePages->SetIsEnabled(enabled);
    CommandRotatePages->SetIsEnabled(enabled);
    CommandDuplicatePages->SetIsEnabled(enabled);
    CommandClearAnnots->SetIsEnabled(enabled);
    CommandFlattenAnnots->SetIsEnabled(enabled);
    CommandPageReorder->SetIsEnabled(enabled);
}

// This command and the four after it belong to the window; the delegate is asked on each call and
// nothing is kept here.
Shared::Foundation::ICommand& PageManagerViewModel::CommandShow() const
{
    return _delegate->GetCommandShowPageManager();
}
Shared::Foundation::ICommand& PageManagerViewModel::CommandExit() const
{
    return _delegate->GetCommandExitPageManager();
}
Shared::Foundation::ICommand& PageManagerViewModel::CommandShowHelp() const
{
    return _delegate->GetCommandShowHelp();
}
Shared::Foundation::ICommand& PageManagerViewModel::CommandOpenFilesBrowser() const
{
    return _delegate->GetCommandOpenFilesBrowser();
}
Shared::Foundation::ICommand& PageManagerViewModel::CommandShowSettings() const
{
    return _delegate->GetCommandShowSettings();
}

// Life cycle

SharedTask<void> PageManagerViewModel::Activate()
{
    return OnLoaded();
}

// Leaving keeps the thumbs and _isFirstRun as they are, so the next Activate refreshes the locked
// and online flags without building the list again.
SharedTask<void> PageManagerViewModel::Deactivate()
{
    co_return;
}

SharedTask<void> PageManagerViewModel::OnUnloaded()
{
    co_return;
}

SharedTask<void> PageManagerViewModel::OnDispose()
{
    co_return;
}

// Awaits an empty action handed to the UI thread service, which lets a longer flow step aside
// between two pieces of UI work.
SharedTask<void> PageManagerViewModel::YieldToUI()
{
    auto yielding = _uiThreadService->InvokeAsync(Services::IUIThreadService::Action([] {}), true);
    co_await std::move(yielding);
}

// The thumb gets the view model as a weak pointer: the view model owns the list of thumbs, and a
// shared pointer back would be a cycle that is never freed. It does not add the thumb to the list,
// and it does not check the number; DuplicateThumbs passes 0 until the pages are renumbered.
std::shared_ptr<PageThumbVM> PageManagerViewModel::MakeThumb(std::uint32_t pageNumber, const QString& description)
{
    auto thumb = std::make_shared<PageThumbVM>(_uiThreadService, weak_from_this());
    thumb->SetPageNumber(pageNumber);
    thumb->SetDescription(description);
    return thumb;
}

SharedTask<void> PageManagerViewModel::OnLoaded()
{
    auto self = shared_from_this();
    auto yielding = YieldToUI();
    co_await std::move(yielding);
    SetIsLocked(_delegate->GetIsLocked());
    SetIsOnline(_delegate->GetIsOnline());
    // A locked document leaves before _isFirstRun is cleared, so a later Activate can still fill
    // the list once the lock is gone.
    if (_isLocked || !_isFirstRun)
        co_return;
    // Cleared before the next await, because a second Activate could come in during it and would
    // otherwise add all the pages again.
    _isFirstRun = false;
    const std::uint32_t count = _delegate->GetPageCount();
    // The count and the name are read before the work moves to the pool, so the delegate is not
    // asked for them from a pool thread.
    const QString name = _delegate->GetCurrentDocumentName();
    auto making = MakePageThumbsOnPool([self, name](std::uint32_t page) { return self->MakeThumb(page, name); }, count);
    const auto thumbs = co_await std::move(making);
    auto pausing = Shared::Types::Async::Delay(std::chrono::milliseconds(10));
    co_await std::move(pausing);
    // Updates wait for the batches, so none sees a part of the list.
    auto hold = co_await _changeLocker.Lock();
    const std::int32_t active = _parentDisplay->ActivePageNumber();
    // Adds the thumbs in groups of FirstLoadBatchSize with a short pause after each, so a long
    // document does not hold the UI for the whole fill. mid() returns what is left when the last
    // group is shorter.
    for (qsizetype start = 0; start < thumbs.size(); start += FirstLoadBatchSize) {
        QList<Item> batch;
        for (const auto& thumb : thumbs.mid(start, FirstLoadBatchSize))
            batch.append(thumb);
        _pages->AddRange(batch);
        auto breathing = Shared::Types::Async::Delay(std::chrono::milliseconds(1));
        co_await std::move(breathing);
    }
    // Set only after the last batch, when the row it points to is in the list. Page numbers start
    // at 1 and the index at 0, so active page 5 selects index 4.
    SetSelectedPageIndex(active - 1);
}

SharedTask<void> PageManagerViewModel::FocusOnPage(std::uint32_t pageNumber)
{
    auto self = shared_from_this();
    // Called from another thread, it runs itself again on the UI thread and awaits that run, so
    // the caller's task ends only when the selection has been dealt with.
    if (!_uiThreadService->IsUIThread()) {
        auto moving = _uiThreadService->InvokeAsync(
            Services::IUIThreadService::AsyncAction([self, pageNumber] { return self->FocusOnPage(pageNumber); }), true);
        co_await std::move(moving);
        co_return;
    }
    auto yielding = YieldToUI();
    co_await std::move(yielding);
    auto hold = co_await _changeLocker.Lock();
    // Widened to a signed type so that page 0 gives -1 and fails the range check instead of
    // wrapping to a huge index. A page outside the list leaves the selection as it is.
    const auto index = static_cast<qint64>(pageNumber) - 1;
    if (index >= 0 && index < _pages->Count())
        SetSelectedPageIndex(static_cast<std::int32_t>(_pages->At(static_cast<int>(index))->PageNumber()) - 1);
}

// Thumbnails

void PageManagerViewModel::RefreshThumbnails(const QList<std::uint32_t>& pageNumbers)
{
    // The numbers are taken as positions in the list, page 1 at index 0. Those outside the list
    // are skipped, so callers may pass numbers that no longer have a thumb.
    for (const auto pageNumber : pageNumbers) {
        if (pageNumber >= 1 && pageNumber <= static_cast<std::uint32_t>(_pages->Count()))
            _pages->At(static_cast<int>(pageNumber - 1))->RefreshThumbnail();
    }
}

void PageManagerViewModel::RefreshThumbnailsFromPage(std::uint32_t pageNumber)
{
    const auto count = static_cast<std::uint32_t>(_pages->Count());
    QList<std::uint32_t> pages;
    // With 5 pages and a start of 3 this lists 3, 4 and 5. A start past the end, such as 7, lists
    // 5, 6 and 7, of which RefreshThumbnails uses only 5.
    for (auto page = std::min(pageNumber, count); page <= std::max(pageNumber, count); ++page)
        pages.append(page);
    RefreshThumbnails(pages);
}

void PageManagerViewModel::RefreshPageNumbersFrom(std::uint32_t pageNumber)
{
    // Gives each thumb from that place on its position plus one as its number, which restores the
    // rule that index i holds page i + 1 after an insert, a removal or a move. A pageNumber of 0
    // would start at -1, so it is raised to 0.
    for (int i = std::max<int>(0, static_cast<int>(pageNumber) - 1); i < _pages->Count(); ++i)
        _pages->At(i)->SetPageNumber(static_cast<std::uint32_t>(i + 1));
}

void PageManagerViewModel::ClampSelection()
{
    // std::clamp needs a lower bound that is not above the upper one, so an empty list uses 0 for
    // both and the selection becomes 0, not -1.
    const int last = std::max(0, _pages->Count() - 1);
    SetSelectedPageIndex(std::clamp(_selectedPageIndex, 0, last));
}

Doc::PaperSize PageManagerViewModel::GetPaperSize(std::uint32_t pageNumber)
{
    return _delegate->GetPaperSize(pageNumber);
}

SharedTask<std::shared_ptr<QIODevice>> PageManagerViewModel::GetThumb(std::uint32_t pageNumber, std::uint32_t width,
                                                                      std::uint32_t height, std::stop_token token)
{
    return _delegate->GetThumb(pageNumber, width, height, std::move(token));
}

// Structure updates

SharedTask<void> PageManagerViewModel::UpdateDocumentStructure(Doc::StructureChangedArgs args)
{
    auto self = shared_from_this();
    // Removing the id answers two things at once: whether this is the report of an edit already
    // shown in the list, and that the id is used up. It is checked before the lock, so such a
    // report does not wait for a list change in progress.
    if (_ignoreStructureChanges.remove(args.Id()))
        co_return;
    auto hold = co_await _changeLocker.Lock();
    using Doc::Enumerations::DocStructureAction;
    switch (args.Action()) {
    case DocStructureAction::Add:
        AddThumbs(args.PagesAddArgs()->StartPage(), args.PagesAddArgs()->NewPageCount());
        break;
    case DocStructureAction::Import:
        // The insert dialog's template pages arrive as imports: they are
        // new pages like any others.
        AddThumbs(args.PagesImportArgs()->StartPage(), args.PagesImportArgs()->NewPageCount());
        break;
    case DocStructureAction::Delete:
        DeleteThumbs(args.PagesDeleteArgs()->PageNumbers());
        break;
    case DocStructureAction::Duplicate:
        DuplicateThumbs(*args.PagesDuplicateArgs());
        break;
    case DocStructureAction::Reorder:
        ReorderThumbs(*args.PagesReorderArgs());
        break;
    case DocStructureAction::Rotate: {
        // The lock stays held over the yields inside RotateThumbs, so the positions it refreshes
        // cannot shift between two pages through another update.
        auto rotating = RotateThumbs(args.PagesRotateArgs()->PageNumbers());
        co_await std::move(rotating);
        break;
    }
    }
}

SharedTask<void> PageManagerViewModel::UpdatePageAppearances(QList<std::uint32_t> pageNumbers)
{
    auto self = shared_from_this();
    auto hold = co_await _changeLocker.Lock();
    RefreshThumbnails(pageNumbers);
}

void PageManagerViewModel::AddThumbs(std::uint32_t startPage, std::uint32_t count)
{
    if (count == 0)
        return;
    const std::uint32_t selected = SelectedPageNumber();
    // The place is clamped to 1 up to one past the last page, where the new pages go to the end.
    // The lower bound of 1 also lets the unsigned loop below stop, since page can then fall below
    // start.
    const std::uint32_t start = std::clamp<std::uint32_t>(startPage, 1, static_cast<std::uint32_t>(_pages->Count()) + 1);
    const std::uint32_t last = start + count - 1;
    const QString name = _delegate->GetCurrentDocumentName();
    // Counts down and inserts at the same index each time, so the new thumbs end up ascending. For
    // start 3 and count 2, page 4 goes in at index 2, then page 3 at index 2 pushes it to index 3;
    // the old page 3 is renumbered from 5 on.
    for (std::uint32_t page = last; page >= start; --page) {
        auto thumb = MakeThumb(page, name);
        _pages->Insert(static_cast<int>(start - 1), thumb);
        thumb->RefreshThumbnail();
    }
    RefreshPageNumbersFrom(last + 1);
    // Pages put in at or before the selected one push it back, so the index moves by the same
    // count and the selection stays on the same page. With page 3 selected, two pages added at 2
    // make it page 5.
    if (start <= selected)
        SetSelectedPageIndex(_selectedPageIndex + static_cast<std::int32_t>(count));
}

void PageManagerViewModel::DeleteThumbs(const QList<std::uint32_t>& pageNumbers)
{
    const auto pages = PageManagerUniqueSorted(pageNumbers);
    std::uint32_t lowest = 0;
    // Goes from the highest page to the lowest, because a removal shifts only what comes after it
    // and the numbers still to do stay right. Deleting 2 and 5 upwards would take out the old page
    // 6 in the second step.
    for (auto it = pages.crbegin(); it != pages.crend(); ++it) {
        const std::uint32_t page = *it;
        if (page < 1 || page > static_cast<std::uint32_t>(_pages->Count()))
            continue;
        // Each page removed before the selected one moves the selection back by one. With 7
        // selected, removing 5 makes it 6 and removing 2 makes it 5, which is where the old page 7
        // now stands.
        if (page < SelectedPageNumber())
            SetSelectedPageNumber(SelectedPageNumber() - 1);
        _pages->RemoveAt(static_cast<int>(page - 1));
        // The walk is downwards, so this ends as the smallest page really removed. It stays 0 when
        // none was in range, and then nothing is renumbered.
        lowest = page;
    }
    if (lowest > 0)
        RefreshPageNumbersFrom(lowest);
    // The selected last page gone leaves the selection past the end.
    ClampSelection();
}

void PageManagerViewModel::DuplicateThumbs(const Doc::PagesDuplicateArgs& args)
{
    const int count = _pages->Count();
    // InsertBeforePage counts from 1, so one more than the page count means the end of the list.
    // The result is clamped into the list, as an index outside it could not be inserted at.
    const int insertIndex = std::clamp(static_cast<int>(args.InsertBeforePage()) - 1, 0, count);
    const std::uint32_t selected = SelectedPageNumber();
    int copies = 0;
    const QString name = _delegate->GetCurrentDocumentName();
    for (auto it = args.PageNumbers().crbegin(); it != args.PageNumbers().crend(); ++it) {
        if (*it < 1 || *it > static_cast<std::uint32_t>(count))
            continue;
        // The copies get the number 0 for now, and the renumbering at the end gives all the thumbs
        // their real numbers. The range test above uses the count from before the first insert, so
        // the copies do not widen it.
        _pages->Insert(insertIndex, MakeThumb(0, name));
        ++copies;
    }
    // With page 5 selected at index 4, two copies put in before page 4 move the index to 6, which
    // is the same page as before.
    if (copies > 0 && args.InsertBeforePage() <= selected)
        SetSelectedPageIndex(_selectedPageIndex + copies);
    RefreshPageNumbersFrom(1);
}

SharedTask<void> PageManagerViewModel::RotateThumbs(QList<std::uint32_t> pageNumbers)
{
    auto self = shared_from_this();
    // Rotating moves no page, so each thumb only draws its image anew. Yielding after each one
    // lets the UI work in between when many pages were turned.
    for (const auto page : pageNumbers) {
        RefreshThumbnails({page});
        auto yielding = YieldToUI();
        co_await std::move(yielding);
    }
}

void PageManagerViewModel::ReorderThumbs(const Doc::PagesReorderArgs& args)
{
    const auto count = static_cast<std::uint32_t>(_pages->Count());
    const auto valid = [count](std::uint32_t page) { return page >= 1 && page <= count; };
    // Both lists must be filled, equally long and within the document before any thumb is looked
    // up; otherwise the list is left untouched. This protects the At calls below, which use the
    // numbers as indexes.
    if (args.PagesBefore().isEmpty() || args.PagesBefore().size() != args.PagesAfter().size() ||
        !std::all_of(args.PagesBefore().begin(), args.PagesBefore().end(), valid) ||
        !std::all_of(args.PagesAfter().begin(), args.PagesAfter().end(), valid))
        return;
    QList<Item> before;
    QList<Item> after;
    for (const auto page : args.PagesBefore())
        before.append(_pages->At(static_cast<int>(page - 1)));
    for (const auto page : args.PagesAfter())
        after.append(_pages->At(static_cast<int>(page - 1)));
    const Payload payload(before, after);
    // The new order is worked out on a plain copy, by the same Payload type that a drag in the
    // grid delivers, and only then carried over to the bound list.
    QList<Item> target = _pages->ToList();
    payload.Reorder(target);
    // Fills the places from the front. All before i is already final, so the wanted thumb lies
    // further back and Move takes it forward without disturbing the finished part. Thumbs already
    // in place cause no move.
    for (int i = 0; i < target.size(); ++i) {
        if (_pages->At(i) != target.at(i))
            _pages->Move(_pages->IndexOf(target.at(i)), i);
    }
    RefreshPageNumbersFrom(args.ChangedRange().Min());
}

SharedTask<void> PageManagerViewModel::RebuildFromDocument()
{
    // Takes _changeLocker itself, so the handlers call it after their own hold on that lock has
    // ended. It throws away what the list showed before a failed edit and reads the count from the
    // document again.
    auto self = shared_from_this();
    auto hold = co_await _changeLocker.Lock();
    const std::uint32_t count = _delegate->GetPageCount();
    const QString name = _delegate->GetCurrentDocumentName();
    QList<Item> thumbs;
    for (std::uint32_t page = 1; page <= count; ++page)
        thumbs.append(MakeThumb(page, name));
    _pages->Clear();
    _pages->AddRange(thumbs);
    for (const auto& thumb : thumbs)
        thumb->RefreshThumbnail();
    ClampSelection();
}

// Commands

SharedTask<void> PageManagerViewModel::ShowFailure(QString titleKey, QString messageKey)
{
    // The parameters are keys, not finished texts; both are localised here. They are passed by
    // value because the coroutine must own them across the await.
    auto showing = _dialogService->ShowMessageOkOnly(Localizer::Localize(titleKey), Localizer::Localize(messageKey));
    co_await std::move(showing);
}

std::shared_ptr<DocumentManagement::IDiskPdfDocumentEditor> PageManagerViewModel::DiskEditor() const
{
    // Asked anew by each edit and not cached, as the active document can change. A null result
    // sends delete, duplicate, rotate and reorder to the data editor instead.
    return DocumentManagement::DocumentEditorExtensions::AsDiskPdfEditor(_delegate->GetDocumentEditor());
}

void PageManagerViewModel::TrackCampaign(const std::function<void(Services::ICampaign&)>& track) const
{
    // Both the source and the campaign it returns may be missing, and then nothing is counted; an
    // edit never depends on it.
    if (!_campaign)
        return;
    if (auto campaign = _campaign())
        track(*campaign);
}

SharedTask<void> PageManagerViewModel::OnCommandDeletePages(PageList pageNumbers)
{
    auto self = shared_from_this();
    // The locals are destroyed in reverse order: the turn is given back first, then the in-flight
    // mark, then the command is enabled again, and self goes last.
    auto running = DisableWhileRunning(CommandDeletePages, self);
    // A save waits for it from here on; the page edits go one after another,
    // in the order they were asked for.
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    const auto count = static_cast<std::int64_t>(_delegate->GetPageCount());
    QList<std::uint32_t> pages;
    bool inDocument = true;
    for (const auto page : pageNumbers) {
        // A page below 1 is stored as 0 so that the cast to unsigned cannot turn it into a huge
        // number. The flag remembers that the list was wrong, and the refusal comes after the
        // count check.
        inDocument = inDocument && page >= 1 && page <= count;
        pages.append(static_cast<std::uint32_t>(std::max(page, 0)));
    }
    // Repeats are dropped before counting. In a document of 2 pages the list 2, 2 is one page and
    // leaves one, so it is allowed, while 1, 2 leaves none and is refused.
    pages = PageManagerUniqueSorted(pages);
    // Signed: listing more pages than exist must not wrap around.
    if (count - static_cast<std::int64_t>(pages.size()) < 1) {
        auto refusing = ShowFailure(QStringLiteral("Delete"), QStringLiteral("CannotDeleteMustHave1Page"));
        co_await std::move(refusing);
        co_return;
    }
    if (!inDocument) {
        auto refusing = ShowFailure(QStringLiteral("Delete"), QStringLiteral("PageRangeOutOfDocument"));
        co_await std::move(refusing);
        co_return;
    }
    // The edit turn is kept while the question is open, so the other edits that wait on
    // _editLocker cannot renumber the pages the user is being asked about.
    auto asking = _dialogService->ShowYesNoConfirmation(
        Localizer::Localize(QStringLiteral("Delete")),
        Localizer::Localize(QStringLiteral("DeletingPagesIsPermanentAndCannotBeUndoneAreYouSure")));
    if (!co_await std::move(asking))
        co_return;
    const Doc::PagesDeleteArgs args(pages);
    {
        // The thumbs go at once, before the document is edited. The braces end the hold here,
        // because the edit may take long and RebuildFromDocument needs the same lock if it fails.
        auto hold = co_await _changeLocker.Lock();
        DeleteThumbs(args.PageNumbers());
    }
    // Noted before the edit starts, since its report can arrive while the edit is still running;
    // without the id the same pages would be taken out of the list twice.
    _ignoreStructureChanges.insert(args.Id());
    // C++ does not allow co_await inside a catch block, so the handler only notes the failure
    // there and shows the message afterwards. The other edit handlers do the same.
    bool failed = false;
    try {
        // A document on disk checks the set against its model's count, keeps
        // that count and reports the deletion itself.
        if (auto disk = DiskEditor()) {
            auto deleting = disk->DeletePageSet(args);
            co_await std::move(deleting);
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto deleting = RunPageWorkOnPool([editor, args] { editor->DeletePages(&args); });
            co_await std::move(deleting);
            TrackCampaign([](Services::ICampaign& c) { c.TrackPageDelete(); });
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to delete pages from page manager."));
        failed = true;
    }
    if (failed) {
        auto telling = ShowFailure(QStringLiteral("DeletionFailed"), QStringLiteral("DeletionFailedContactSupport"));
        co_await std::move(telling);
        auto rebuilding = RebuildFromDocument();
        co_await std::move(rebuilding);
    }
}

SharedTask<void> PageManagerViewModel::OnCommandDuplicatePages(DuplicatePagesArgs request)
{
    auto self = shared_from_this();
    auto running = DisableWhileRunning(CommandDuplicatePages, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    const auto count = _pages->Count();
    QList<std::uint32_t> pages;
    // Positions count from 0 and the page args from 1, so positions 0 and 2 become pages 1 and 3.
    // A single position outside the list drops the whole request without a message.
    for (const auto index : request.Positions) {
        if (index < 0 || index >= count)
            co_return;
        pages.append(static_cast<std::uint32_t>(index + 1));
    }
    // An insert position equal to the count is allowed and means after the last page: with 4
    // pages, position 4 becomes a place before page 5.
    if (pages.isEmpty() || request.InsertPosition < 0 || request.InsertPosition > count)
        co_return;
    const Doc::PagesDuplicateArgs args(PageManagerUniqueSorted(pages), static_cast<std::uint32_t>(request.InsertPosition + 1));
    {
        auto hold = co_await _changeLocker.Lock();
        DuplicateThumbs(args);
    }
    _ignoreStructureChanges.insert(args.Id());
    bool failed = false;
    try {
        if (auto disk = DiskEditor()) {
            auto duplicating = disk->DuplicatePageSet(args);
            co_await std::move(duplicating);
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto duplicating = RunPageWorkOnPool([editor, args] { editor->DuplicatePages(args); });
            co_await std::move(duplicating);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to duplicate pages from page manager."));
        failed = true;
    }
    // The copies are already in the list, so after the message it is rebuilt from the document,
    // which does not have them.
    if (failed) {
        auto telling = ShowFailure(QStringLiteral("DuplicationFailed"), QStringLiteral("DuplicationFailedContactSupport"));
        co_await std::move(telling);
        auto rebuilding = RebuildFromDocument();
        co_await std::move(rebuilding);
    }
}

SharedTask<void> PageManagerViewModel::OnCommandRotatePages(RotatePagesArgs request)
{
    auto self = shared_from_this();
    auto running = DisableWhileRunning(CommandRotatePages, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    QList<std::uint32_t> pages;
    // Turns grid positions into page numbers, 0 into page 1. A negative one ends the command
    // before the cast could wrap it to a large number.
    for (const auto index : request.first) {
        if (index < 0)
            co_return;
        pages.append(static_cast<std::uint32_t>(index + 1));
    }
    if (pages.isEmpty())
        co_return;
    const Doc::PagesRotateArgs args(pages, Doc::PageRotation::Clockwise90, request.second);
    bool failed = false;
    try {
        // The list is not touched and no id is noted: the thumbs are redrawn when the document's
        // report reaches UpdateDocumentStructure. For the same reason a failure needs only the
        // message and no rebuild.
        if (auto disk = DiskEditor()) {
            auto rotating = disk->RotatePageSet(args);
            co_await std::move(rotating);
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto rotating = RunPageWorkOnPool([editor, args] { editor->RotatePages(args); });
            co_await std::move(rotating);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to rotate pages from page manager."));
        failed = true;
    }
    if (failed) {
        auto telling = ShowFailure(QStringLiteral("RotationFailed"), QStringLiteral("RotationFailedContactSupport"));
        co_await std::move(telling);
    }
}

SharedTask<void> PageManagerViewModel::OnCommandPageReorder(PayloadPtr request)
{
    auto self = shared_from_this();
    // Checked before the command is disabled, so a drop that changes nothing ends without
    // switching the command off and on.
    if (!request || !request->HasChange())
        co_return;
    // The reference stays valid over the awaits because request, the coroutine's own shared
    // pointer, keeps the payload alive.
    const Payload& payload = *request;
    auto running = DisableWhileRunning(CommandPageReorder, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    QList<std::uint32_t> before;
    QList<std::uint32_t> after;
    // The numbers are read from the thumbs after the turn has come, so they include any
    // renumbering by an earlier edit, and before the renumbering below, which would overwrite the
    // old numbers the document needs.
    for (const auto& item : payload.BeforeReorder())
        before.append(item->PageNumber());
    for (const auto& item : payload.AfterReorder())
        after.append(item->PageNumber());
    const Doc::PagesReorderArgs args(before, after);
    {
        auto hold = co_await _changeLocker.Lock();
        // The grid has already put the thumbs in their new order, so nothing is moved here; only
        // the numbers from the first changed page on are brought in line with the positions.
        RefreshPageNumbersFrom(args.ChangedRange().Min());
    }
    _ignoreStructureChanges.insert(args.Id());
    bool failed = false;
    try {
        if (auto disk = DiskEditor()) {
            auto reordering = disk->ReorderPageSet(args);
            co_await std::move(reordering);
            TrackCampaign([](Services::ICampaign& c) { c.TrackPageRearrange(); });
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto reordering = RunPageWorkOnPool([editor, args] { editor->ReorderPages(args); });
            co_await std::move(reordering);
            TrackCampaign([](Services::ICampaign& c) { c.TrackPageRearrange(); });
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to reorder pages from page manager."));
        failed = true;
    }
    if (failed) {
        auto telling = ShowFailure(QStringLiteral("ReorderingFailed"), QStringLiteral("ReorderingFailedContactSupport"));
        co_await std::move(telling);
        auto rebuilding = RebuildFromDocument();
        co_await std::move(rebuilding);
        co_return;
    }
    // Taken only on success and after the edit, so the images are drawn from the document in its
    // new order. The numbers in before now name the places that took part in the move, whichever
    // thumbs stand there.
    auto hold = co_await _changeLocker.Lock();
    RefreshThumbnails(before);
}

SharedTask<void> PageManagerViewModel::OnCommandClearAnnots(PageList pageNumbers)
{
    auto self = shared_from_this();
    // Works on the first page in the list only. The check for emptiness has to come first, as
    // first() needs an element, and the check for 1 makes the later cast to unsigned sound.
    if (pageNumbers.isEmpty() || pageNumbers.first() < 1)
        co_return;
    auto running = DisableWhileRunning(CommandClearAnnots, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    const auto page = static_cast<std::uint32_t>(pageNumbers.first());
    auto asking = _dialogService->Show2ButtonConfirmation(
        Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("ClearAnnotationsOnPage"), page),
        Localizer::Localize(QStringLiteral("AreYouSureRemoveAllAnnotationsOnPage")),
        Localizer::Localize(QStringLiteral("ClearAll")), Localizer::Localize(QStringLiteral("Cancel")));
    if (!co_await std::move(asking))
        co_return;
    bool failed = false;
    try {
        // Clearing is offered by the wider PDF editor type, so it is asked for here instead of the
        // disk editor that DiskEditor returns. No page is added, removed or moved, so the list and
        // the ignored ids stay out of it.
        if (auto pdf = DocumentManagement::DocumentEditorExtensions::AsPdfEditor(_delegate->GetDocumentEditor())) {
            auto clearing = pdf->ClearAnnotations(static_cast<std::int32_t>(page));
            co_await std::move(clearing);
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto clearing = RunPageWorkOnPool([editor, page] { editor->ClearAnnotations(page); });
            co_await std::move(clearing);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true,
                      QStringLiteral("Failed to clear annotations on page %1 from page manager").arg(page));
        failed = true;
    }
    if (failed) {
        auto telling = _dialogService->ShowMessageOkOnly(
            Localizer::Localize(QStringLiteral("ClearingFailed")),
            Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("ErrorOccuredOnPageClearingAnnotations"), page));
        co_await std::move(telling);
    }
}

SharedTask<void> PageManagerViewModel::OnCommandFlattenAnnots(PageList pageNumbers)
{
    auto self = shared_from_this();
    if (pageNumbers.isEmpty() || pageNumbers.first() < 1)
        co_return;
    auto running = DisableWhileRunning(CommandFlattenAnnots, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    const auto page = static_cast<std::uint32_t>(pageNumbers.first());
    auto asking = _dialogService->ShowYesNoConfirmation(
        Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("FlatteningPage"), page),
        Localizer::LocalizeByKeyOrDefault(QStringLiteral("AreYouSureFlattenAnnotationsOnPage"), page));
    if (!co_await std::move(asking))
        co_return;
    // Read once, after the user has agreed, and passed by value, so the setting cannot change
    // halfway through. Without a source for it, form fields are left out.
    const bool includeForms = _flattenFormFields && _flattenFormFields();
    bool failed = false;
    try {
        if (auto disk = DocumentManagement::DocumentEditorExtensions::AsDiskPdfEditor(_delegate->GetDocumentEditor())) {
            auto flattening = disk->FlattenAnnotations(static_cast<std::int32_t>(page), includeForms);
            co_await std::move(flattening);
        } else if (auto editor = _delegate->GetDataEditor()) {
            auto flattening =
                RunPageWorkOnPool([editor, page, includeForms] { editor->FlattenAnnotations(page, includeForms); });
            co_await std::move(flattening);
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true,
                      QStringLiteral("Failed to flatten annotations on page %1 from page manager").arg(page));
        failed = true;
    }
    if (failed) {
        auto telling = _dialogService->ShowMessageOkOnly(
            Localizer::Localize(QStringLiteral("FlatteningFailed")),
            Localizer::LocalizeByKeyOrDefaultRaw(QStringLiteral("ErrorOccuredOnPageFlatteningAnnotations"), page));
        co_await std::move(telling);
    }
}

SharedTask<void> PageManagerViewModel::OnCommandInsertPages(InsertPagesArgs request)
{
    auto self = shared_from_this();
    auto running = DisableWhileRunning(CommandInsertPages, self);
    auto inFlight = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto turn = co_await _editLocker.Lock();
    bool failed = false;
    try {
        // The args are built inside the try, so an exception from making them is told to the user
        // like one from the editor.
        const auto& [start, count, size, colour, pattern] = request;
        const Doc::PagesAddArgs args(start, count, size, colour, pattern);
        // A document on disk checks the place against its model's count,
        // keeps that count and reports the insert itself.
        if (auto disk = DocumentManagement::DocumentEditorExtensions::AsDiskPdfEditor(_delegate->GetDocumentEditor())) {
            // The disk editor takes signed numbers. A start of 3000000000 would turn into a
            // negative one in the cast, so values above INT32_MAX are held at INT32_MAX and stay
            // recognisably too large.
            auto inserting = disk->InsertPagesBefore(static_cast<std::int32_t>(std::min<std::uint32_t>(start, INT32_MAX)),
                                                     static_cast<std::int32_t>(std::min<std::uint32_t>(count, INT32_MAX)),
                                                     size, colour, pattern);
            co_await std::move(inserting);
        } else if (auto editor = _delegate->GetDataEditor()) {
            // The new thumbs are not added here; they come when the document reports the insert to
            // UpdateDocumentStructure, so a failed insert leaves nothing to undo in the list.
            auto inserting = RunPageWorkOnPool([editor, args] { editor->CreatePages(args); });
            co_await std::move(inserting);
            TrackCampaign([](Services::ICampaign& c) { c.TrackPageInsert(); });
        }
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to insert pages from page manager."));
        failed = true;
    }
    // Said, not only logged: the user asked for pages that did not come.
    if (failed) {
        auto telling = ShowFailure(QStringLiteral("InsertionFailed"), QStringLiteral("InsertionFailedContactSupport"));
        co_await std::move(telling);
    }
}

SharedTask<void> PageManagerViewModel::DoInsertPagesV2(std::uint32_t pageNumber)
{
    auto self = shared_from_this();
    auto host = std::dynamic_pointer_cast<Services::IDocumentHost>(_parentDisplay->DocumentHost());
    auto doc = host ? host->Doc() : nullptr;
    if (!doc)
        co_return;
    // An empty document has no page to insert beside, and targets.last() below needs at least one
    // entry.
    const std::uint32_t count = doc->PageCount().Value();
    if (count == 0)
        co_return;
    const QString name = host->DisplayName();
    QList<InsertTargets> targets;
    for (std::uint32_t page = 1; page <= count; ++page)
        targets.append(InsertTargets(name, name, static_cast<std::int32_t>(page)));
    // The last page is the choice when pageNumber matches no target, so the dialog opens with a
    // valid page in either case.
    InsertTargets selected = targets.last();
    for (const auto& target : targets) {
        if (target.PageNumber() == static_cast<std::int32_t>(pageNumber))
            selected = target;
    }
    // The two callbacks hold the host weakly, so an open dialog does not keep a closed document's
    // host alive. Each locks it anew when it is called and does nothing if it is gone.
    const std::weak_ptr<Services::IDocumentHost> weakHost = host;
    const auto display = _parentDisplay;
    const auto focus = [display](std::uint32_t start) {
        // By now the pages are in the document. A failure to scroll to them is only logged, so it
        // does not look to the dialog like a failed insert.
        try {
            display->FocusOnPageNumber(static_cast<std::int32_t>(start));
        } catch (...) {
            Logger::Write(std::current_exception(), true, QStringLiteral("Unable to show the inserted pages"));
        }
    };
    using Dialog = Services::Modal::IModalService;
    Dialog::DoAddBlankPages addPages = [weakHost, focus](InsertTargets target, bool isBefore, std::int32_t newPageCount,
                                                         Doc::PaperSize size, Shared::Types::Color::ColorComponents colour,
                                                         Doc::Enumerations::PageOverlayMode pattern) -> SharedTask<void> {
        auto owner = weakHost.lock();
        auto document = owner ? owner->Doc() : nullptr;
        if (!document || newPageCount < 1 || target.PageNumber() < 1)
            co_return;
        // The place is always given as the page to insert before: next to page 4, before gives 4
        // and after gives 5.
        const auto start = static_cast<std::uint32_t>(target.PageNumber()) + (isBefore ? 0u : 1u);
        const Doc::PagesAddArgs args(start, static_cast<std::uint32_t>(newPageCount), size, colour, pattern);
        auto adding = RunPageWorkOnPool([document, args] { document->DataEditor().CreatePages(args); });
        co_await std::move(adding);
        // focus is a capture read after the await. A lambda coroutine's captures live in the
        // lambda object and not in the coroutine frame, so that object has to last until the task
        // ends.
        focus(start);
    };
    Dialog::DoImportTemplatePages importPages =
        [weakHost, focus](InsertTargets target, bool isBefore, std::int32_t newPageCount, QList<std::uint32_t> pagesToImport,
                          std::shared_ptr<Doc::IDocument> source) -> SharedTask<void> {
        auto owner = weakHost.lock();
        auto document = owner ? owner->Doc() : nullptr;
        if (!document || newPageCount < 1 || target.PageNumber() < 1)
            co_return;
        // Uses the same rule for the place as the blank pages above, so both kinds of insert land
        // alike and the display then goes to the first new page.
        const auto start = static_cast<std::uint32_t>(target.PageNumber()) + (isBefore ? 0u : 1u);
        const Doc::PagesImportArgs args(start, static_cast<std::uint32_t>(newPageCount), std::move(pagesToImport),
                                        std::move(source));
        auto importing = RunPageWorkOnPool([document, args] { document->DataEditor().ImportPages(args); });
        co_await std::move(importing);
        focus(start);
    };
    auto showing = _modalService->ShowInsertTemplateView(std::move(importPages), std::move(addPages), targets, selected);
    co_await std::move(showing);
}

SharedTask<void> PageManagerViewModel::DoSendToDocBuilder(std::uint32_t pageNumber)
{
    auto self = shared_from_this();
    DocBuilder::DocumentHostToDocBuilderArgs args;
    args.DocumentHost = std::dynamic_pointer_cast<Services::IDocumentHost>(_parentDisplay->DocumentHost());
    // Names the one page to send; DoMergeDoc uses the same call and leaves Pages at its default.
    args.Pages = QList<std::uint32_t>{pageNumber};
    auto sending = _appModelWindowRegistrar->SendDocumentHostToDocBuilder(args);
    co_await std::move(sending);
}

SharedTask<void> PageManagerViewModel::DoMergeDoc()
{
    auto self = shared_from_this();
    DocBuilder::DocumentHostToDocBuilderArgs args;
    args.DocumentHost = std::dynamic_pointer_cast<Services::IDocumentHost>(_parentDisplay->DocumentHost());
    auto sending = _appModelWindowRegistrar->SendDocumentHostToDocBuilder(args);
    co_await std::move(sending);
}

void PageManagerViewModel::OnCommandNavigateToPage(std::uint32_t pageNumber)
{
    _parentDisplay->SetActivePageNumber(static_cast<std::int32_t>(pageNumber), true);
}

void PageManagerViewModel::OnCommandNavigateToPageAndExit(std::uint32_t pageNumber)
{
    // The page is set before leaving, and leaving is a separate step: if the exit command refuses,
    // the page has still changed and the page manager stays open.
    OnCommandNavigateToPage(pageNumber);
    auto& exit = CommandExit();
    if (exit.CanExecute(QVariant()))
        exit.Execute(QVariant());
}

} // namespace Kestrova::Views::Parts::Menus::Pages

/*
 * Turns the open document's outline into a tree of rows, follows the document's changes and runs
 * the user's edits on it. Loading, unloading, a document switch and change reports wait for one
 * lock before they rebuild or empty the tree. An edit asks the user first, applies the answer to
 * the document through an adapter and then patches the tree by hand; _ignoreChanges keeps the
 * report of that edit from causing a rebuild. The view model can be destroyed while a form or
 * dialog is open, so the edits check a shared flag after such waits.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksViewModel.h"

#include "Kv.App/Services/Contracts/IFlyoutManager.h"
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IManagedLightDismissService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"

#include "Kv.DataModel/Services/Campaign/ICampaign.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Data/DataBookmark.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Objects/IDocumentBookmark.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QMetaEnum>

#include <functional>

namespace Kestrova::Views::Parts::MainMenu::Bookmarks {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::FireAndForget;
using Shared::Types::Async::SharedTask;
using BookmarkForm = ViewModels::Dialogs::BookmarkFormViewModel;

QString BookmarkText(const char* key) { return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)); }

// Fills the first placeholder, whether the text numbers it or not.
QString WithName(QString text, const QString& name)
{
    // Returns at once, so a %1 inside the name is not expanded: "Delete {0}?" with "Intro" gives
    // "Delete Intro?".
    if (text.contains(QStringLiteral("{0}")))
        return text.replace(QStringLiteral("{0}"), name);
    if (text.contains(QStringLiteral("%1")))
        return text.arg(name);
    // A text without a placeholder still shows the name: "Delete" with "Intro" gives "Delete
    // Intro".
    return text + QStringLiteral(" ") + name;
}

} // namespace

// The four commands built with false are the ones UpdateSelectionCommands governs, as they need a
// selected bookmark. The callbacks capture this, so the commands must not run once the view model
// is gone.
BookmarksViewModel::BookmarksViewModel(Services services)
    : _services(std::move(services)),
      _commandDelete([this] { FireAndForget(OnDelete(), QStringLiteral("Unable to delete the bookmark")); }, false),
      _commandEdit([this] { FireAndForget(OnEdit(), QStringLiteral("Unable to edit the bookmark")); }, false),
      _commandCreateTop([this] { FireAndForget(OnCreateTop(), QStringLiteral("Unable to add the bookmark")); }),
      _commandCreateBottom([this] { FireAndForget(OnCreateBottom(), QStringLiteral("Unable to add the bookmark")); }),
      _commandCreateAfter([this] { FireAndForget(OnCreateAfter(), QStringLiteral("Unable to add the bookmark")); }, false),
      _commandCreateInside([this] { FireAndForget(OnCreateInside(), QStringLiteral("Unable to add the bookmark")); },
                           false),
      _commandExpandAll([this] { OnExpandAll(); }),
      _commandCollapseAll([this] { OnCollapseAll(); }),
      _commandSyncCurrentPage([this] { OnSyncCurrentPage(); }),
      _commandToggle([this](const int& index) { ToggleExpanded(index); })
{
    if (!_services.DocumentHostDisplay)
        throw ArgumentNullException(QStringLiteral("documentHostDisplay"));
    if (!_services.FlyoutManager)
        throw ArgumentNullException(QStringLiteral("flyoutManager"));
    if (!_services.ChromeLightDismissService)
        throw ArgumentNullException(QStringLiteral("chromeLightDismissService"));
    if (!_services.UIThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    // The default factory copies the two services instead of capturing this. DocsController is not
    // checked here: when it is null, the adapter's constructor throws once the factory is used, in
    // OnLoaded or AdapterForAnswer.
    if (!_services.CreateAdapter)
        _services.CreateAdapter = [ui = _services.UIThreadService,
                                   docs = _services.DocsController](IBookmarksModelAdapterClient* client) {
            return std::make_shared<BookmarksModelAdapter>(client, ui, docs);
        };
}

// The flag goes false first: a coroutine still waiting on a form or dialog holds a copy of it and
// returns instead of using destroyed members. The adapter keeps a bare pointer to this view model
// as its client, so it is disposed here if no unload did it.
BookmarksViewModel::~BookmarksViewModel()
{
    *_alive = false;
    if (_model)
        _model->Dispose();
}

void BookmarksViewModel::SetIsFlyoutOpen(bool value)
{
    // Only a change of value reaches the flyout manager, so setting the same state twice does not
    // open or close again.
    if (SetProperty(_isFlyoutOpen, value, "IsFlyoutOpen"))
        _services.FlyoutManager->DoFlyoutOpenClose(_activeFlyoutBase, value,
                                                   Kestrova::Services::FlyoutLocation::LeftSideMenu, false);
}

void BookmarksViewModel::SetIsLocked(bool value)
{
    if (!SetProperty(_isLocked, value, "IsLocked"))
        return;
    // Unlocking enables all nine, even the four that need a selection; when a reload follows, it
    // clears the selection and UpdateSelectionCommands switches those four off.
    for (Command* command : {&_commandDelete, &_commandEdit, &_commandCreateTop, &_commandCreateBottom,
                             &_commandCreateAfter, &_commandCreateInside, &_commandExpandAll, &_commandCollapseAll,
                             &_commandSyncCurrentPage})
        command->SetIsEnabled(!value);
}

BookmarksItemViewModel* BookmarksViewModel::SelectedItem() const
{
    // Null both without a selection and for a node of another type, so callers need one check.
    return dynamic_cast<BookmarksItemViewModel*>(_selectedBookmark.get());
}

void BookmarksViewModel::UpdateSelectionCommands()
{
    const bool hasBookmark = SelectedItem() != nullptr;
    for (Command* command : {&_commandDelete, &_commandEdit, &_commandCreateAfter, &_commandCreateInside})
        command->SetIsEnabled(hasBookmark);
}

int BookmarksViewModel::SelectedIndex() const { return _bookmarks.IndexOfFlattened(_selectedBookmark.get()); }

void BookmarksViewModel::SetSelectedIndex(int value)
{
    const auto& rows = _bookmarks.FlattenedCollection();
    // An index outside the rows, such as -1, clears the selection.
    SetSelectedBookmark(value >= 0 && value < rows.Count() ? rows[value] : nullptr);
}

void BookmarksViewModel::ToggleExpanded(int index)
{
    const auto& rows = _bookmarks.FlattenedCollection();
    if (index < 0 || index >= rows.Count())
        return;
    // Holds its own reference, because Refresh may change the collection the node was read from.
    const NodePtr node = rows[index];
    node->SetIsExpanded(!node->IsExpanded());
    _bookmarks.Refresh(node.get());
}

void BookmarksViewModel::RefreshRows()
{
    // Walks a copy of the rows, because a Refresh can add or remove rows in the collection itself.
    for (const auto& node : _bookmarks.FlattenedCollection().ToList())
        _bookmarks.Refresh(node.get());
}

// Moves the IsSelected mark from the old node to the new one, announces the change and updates the
// commands. Unless the caller cleared _isExternalSelection, the delegate is also sent to the
// bookmark.
void BookmarksViewModel::SetSelectedBookmark(const NodePtr& value)
{
    if (_selectedBookmark && _selectedBookmark->IsSelected())
        _selectedBookmark->SetIsSelected(false);
    if (SetProperty(_selectedBookmark, value, "SelectedBookmark"))
        NotifyPropertyChanged("SelectedIndex");
    if (value && !value->IsSelected())
        value->SetIsSelected(true);
    UpdateSelectionCommands();
    if (_isExternalSelection && _services.Delegate) {
        if (auto* item = SelectedItem(); item && value)
            _services.Delegate->GotoBookmark(item->Data());
    }
    // Armed again on each call, so a caller that wants no jump must clear the flag just before
    // calling.
    _isExternalSelection = true;
}

// --- Document and lifecycle ---

SharedTask<void> BookmarksViewModel::SetSelectedDoc(std::optional<QUuid> docId)
{
    // The releaser holds the lock until the coroutine ends, so a switch cannot overlap a load, an
    // unload or a change report.
    auto releaser = co_await _locker.Lock();
    _docId = docId;
    SetIsLocked(!docId);
    // Before the first load and after an unload there is no adapter; OnLoaded makes one and takes
    // the document from the delegate.
    if (_model)
        _model->ListenTo(_docId);
    if (IsLoaded())
        ClearAndLoadBookmarks();
}

SharedTask<void> BookmarksViewModel::OnLoaded()
{
    auto releaser = co_await _locker.Lock();
    // A flag left by an edit that finished while the list was unloaded would swallow the first
    // genuine report.
    _ignoreChanges = false;
    _model = _services.CreateAdapter(this);
    _docId = _services.Delegate ? _services.Delegate->TryGetSelectedDocId() : std::nullopt;
    SetIsLocked(!_docId);
    // Listening starts before the outline is read, so a change made in between is still reported;
    // the report waits for the lock and then reloads.
    _model->ListenTo(_docId);
    ClearAndLoadBookmarks();
}

SharedTask<void> BookmarksViewModel::OnUnloaded()
{
    auto releaser = co_await _locker.Lock();
    // Dispose comes before the reset: an edit in progress may hold its own reference to the
    // adapter, so dropping this one alone would not stop the reports.
    if (_model)
        _model->Dispose();
    _model.reset();
    // Cleared before the rows go, so that no command stays enabled for a node that has left the
    // tree.
    SetSelectedBookmark(nullptr);
    _bookmarks.RemoveAll();
}

SharedTask<void> BookmarksViewModel::OnDispose() { co_return; }

namespace {

// Identifies a node by its ancestors' names, outermost first, joined with the unit separator
// character: Intro under Part 1 becomes Part 1, separator, Intro. The walk stops at level 0, the
// root. Siblings of the same name share a path, so they reopen together.
QString BookmarkPath(const TreeNodeBase& node)
{
    QString path = node.Name();
    for (const TreeNodeBase* at = node.Parent(); at && at->Level() > 0; at = at->Parent())
        path = at->Name() + QChar(0x1F) + path;
    return path;
}

void CollectExpanded(const TreeNodeBase& node, QSet<QString>& paths)
{
    for (const auto& child : node.Items()) {
        if (child->IsExpanded())
            paths.insert(BookmarkPath(*child));
        // Goes below collapsed nodes too, so an open branch hidden inside a closed one is
        // remembered.
        CollectExpanded(*child, paths);
    }
}

} // namespace

QSet<QString> BookmarksViewModel::ExpandedPaths() const
{
    QSet<QString> paths;
    CollectExpanded(_bookmarks, paths);
    return paths;
}

void BookmarksViewModel::Expand(const QSet<QString>& paths)
{
    if (paths.isEmpty())
        return;
    // From the top down, each branch's rows shown before its own open ones.
    std::function<void(const TreeNodeBase&, bool)> open = [&](const TreeNodeBase& node, bool shown) {
        for (const auto& child : node.Items()) {
            // A node that has lost its children stays closed, even when its path was saved.
            const bool expand = child->HasChildren() && paths.contains(BookmarkPath(*child));
            if (expand) {
                child->SetIsExpanded(true);
                if (shown)
                    _bookmarks.Refresh(child.get());
            }
            // With A open and B open inside it, A is refreshed first and B, now shown, after it.
            // Were A closed, B would get its flag but no Refresh.
            open(*child, shown && expand);
        }
    };
    open(_bookmarks, true);
}

void BookmarksViewModel::ClearAndLoadBookmarks()
{
    // Must be read before RemoveAll empties the tree. Open branches carry over only when the same
    // document is shown again, since paths from one document mean nothing in another.
    const QSet<QString> expanded = _shownDocId == _docId ? ExpandedPaths() : QSet<QString>();
    SetSelectedBookmark(nullptr);
    _bookmarks.RemoveAll();
    _shownDocId = _docId;
    if (!_docId || !_model)
        return;
    SetLoadingState(LoadingState::Loading);
    try {
        // A null parent asks for the top-level bookmarks; BuildNode then fetches each subtree.
        for (const auto& bookmark : _model->SearchBookmarks(*_docId, nullptr))
            _bookmarks.Add(BuildNode(bookmark, &_bookmarks));
        Expand(expanded);
    } catch (const std::exception& e) {
        Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Unable to read the outline: ") + QString::fromUtf8(e.what())).Write();
    }
    SetLoadingState(LoadingState::LoadSuccessful);
}

// Asks the adapter for the children of each bookmark and recurses until a call returns none. It
// reads _model and _docId unchecked, so the caller must have tested both, as ClearAndLoadBookmarks
// does.
BookmarksViewModel::NodePtr BookmarksViewModel::BuildNode(const BookmarkPtr& bookmark, TreeNodeBase* parent)
{
    // The subtree is complete before its top is attached: only the top
    // becomes a row.
    auto node = std::make_shared<BookmarksItemViewModel>(bookmark, parent, parent ? parent->Level() + 1 : 1);
    for (const auto& child : _model->SearchBookmarks(*_docId, bookmark))
        node->Add(BuildNode(child, node.get()));
    return node;
}

// The reported bookmark is not used: an addition, a removal and a change each lead to a reload of
// the whole outline.
void BookmarksViewModel::BookmarkAdded(const BookmarkPtr&) { FireAndForget(OnChangeReport()); }
void BookmarksViewModel::BookmarkRemoved(const BookmarkPtr&) { FireAndForget(OnChangeReport()); }
void BookmarksViewModel::BookmarkModified(const BookmarkPtr&) { FireAndForget(OnChangeReport()); }

SharedTask<void> BookmarksViewModel::OnChangeReport()
{
    auto releaser = co_await _locker.Lock();
    // The flag covers one report: after an own edit the first report just clears it, and the next
    // one reloads the tree.
    if (IsLoaded() && !_ignoreChanges)
        ClearAndLoadBookmarks();
    else
        _ignoreChanges = false;
}

// --- Selection by page and expansion ---

void BookmarksViewModel::UpdateCurrentPage(std::uint32_t page)
{
    if (IsLoaded() && IsPageSyncingActive)
        SelectClosestBookmark(page);
}

// Picks the bookmark with the highest target page not beyond the given one. With targets 3, 7, 7
// and 12 and page 9, the first 7 is chosen; with page 2 none is, and the selection stays as it
// was.
void BookmarksViewModel::SelectClosestBookmark(std::uint32_t page)
{
    NodePtr best;
    std::uint32_t bestPage = 0;
    for (const auto& node : _bookmarks.GetExpandedFlattenedCollection()) {
        const auto* item = dynamic_cast<const BookmarksItemViewModel*>(node.get());
        if (!item || item->TargetPageNumber() > page)
            continue;
        // Strictly later pages only: on a tie the first in the outline wins.
        if (!best || item->TargetPageNumber() > bestPage) {
            best = node;
            bestPage = item->TargetPageNumber();
        }
    }
    if (!best)
        return;
    // The selection follows the page here, so it must not make the delegate jump to the bookmark's
    // own page, which may be an earlier one.
    _isExternalSelection = false;
    SetSelectedBookmark(best);
    best->SetIsSelected(true);
}

// An explicit request, so it skips the IsPageSyncingActive test that UpdateCurrentPage makes.
void BookmarksViewModel::OnSyncCurrentPage() { SelectClosestBookmark(_services.DocumentHostDisplay->ActivePageNumber()); }

void BookmarksViewModel::OnExpandAll()
{
    SetIsModifyingExpansion(false);
    // This loop sets the flags; RefreshRows then brings the rows in line with them.
    for (const auto& node : _bookmarks.GetExpandedFlattenedCollection())
        node->SetIsExpanded(true);
    RefreshRows();
}

void BookmarksViewModel::OnCollapseAll()
{
    SetIsModifyingExpansion(false);
    for (const auto& node : _bookmarks.GetExpandedFlattenedCollection())
        node->SetIsExpanded(false);
    RefreshRows();
}

// --- Edits ---

BookmarksViewModel::AnswerAdapter BookmarksViewModel::AdapterForAnswer()
{
    // Marked false so that Release leaves the shared adapter open; OnUnloaded or the destructor
    // disposes it.
    if (_model)
        return {_model, false};
    // The menu went (and its adapter with it) while the user answered: the
    // answer still counts, through an adapter made for it alone.
    return {_services.CreateAdapter(this), true};
}

void BookmarksViewModel::AnswerAdapter::Release() const
{
    // Borrowed marks an adapter made for one answer, which has to be disposed here. Only the
    // struct's own fields are used, so this also works in a coroutine that ends after the view
    // model is gone.
    if (Borrowed && Model)
        Model->Dispose();
}

// The reference parameters must stay valid while the message is open, so callers pass locals of
// their own coroutine and await the task. Without a model the count is 0 and every page is
// refused.
SharedTask<bool> BookmarksViewModel::CheckPage(const std::shared_ptr<BookmarksModelAdapter>& model, const QUuid& docId,
                                               std::uint32_t page)
{
    const std::int32_t count = model ? model->GetPageCount(docId) : 0;
    // Comparing in 64 bits keeps a large unsigned page from turning negative: 4000000000 against a
    // count of 12 is refused.
    if (page >= 1 && static_cast<std::int64_t>(page) <= count)
        co_return true;
    // Refused before the document is asked, so nothing changes.
    if (_services.DialogService) {
        QString text = Localizer::LocalizeByKeyOrDefault(QStringLiteral("BookmarkPageOutOfRange"), 1, count);
        // Without its text the message still names the range.
        if (!text.contains(QString::number(count)))
            text = QStringLiteral("Choose a page from 1 to %1.").arg(count);
        auto told = _services.DialogService->ShowMessageOkOnly(BookmarkText("Bookmarks"), text);
        co_await std::move(told);
    }
    co_return false;
}

SharedTask<void> BookmarksViewModel::EditFailed(const QString& what)
{
    // A failed edit may send no report, and a flag left set would swallow a later change.
    _ignoreChanges = false;
    Shared::Diagnostics::Logging::Logger::AsError(QStringLiteral("Unable to change the outline: ") + what).Write();
    // The document may have half changed: show what it holds now.
    if (IsLoaded())
        ClearAndLoadBookmarks();
    if (_services.DialogService) {
        auto told = _services.DialogService->ShowMessageOkOnly(BookmarkText("Bookmarks"),
                                                               BookmarkText("BookmarkChangeFailed"));
        co_await std::move(told);
    }
}

SharedTask<BookmarksViewModel::BookmarkPtr> BookmarksViewModel::AddBookmark(BookmarkPtr parent, std::int32_t index)
{
    // A copy of the shared flag stays readable after the view model is destroyed, unlike the
    // member.
    const auto alive = _alive;
    // The bookmark belongs to the document shown when the form opened.
    const std::optional<QUuid> formDocId = _docId;
    const std::uint32_t activePage = _services.DocumentHostDisplay->ActivePageNumber();
    BookmarkForm::Options options;
    options.Title = BookmarkText("NewBookmark");
    options.CanDelete = false;
    options.PageNumber = activePage;
    options.SubmitLabel = BookmarkText("AddBookmark");
    auto form = std::make_shared<BookmarkForm>(std::move(options));
    form->SetBookmarkPageNumber(activePage);
    _services.ModalService->Enqueue(form);
    // Cancelling the form arrives as OperationCanceledException and adds nothing.
    try {
        auto closed = form->Task();
        co_await std::move(closed);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return nullptr;
    }
    // The flag is tested before anything else, since the lines below use members.
    if (!*alive || !formDocId)
        co_return nullptr;
    const QUuid docId = *formDocId;
    const auto answer = AdapterForAnswer();
    const auto model = answer.Model;
    // Disposes a one-off adapter on every way out, early returns included. It refers to answer,
    // which is declared earlier and so destroyed later.
    struct Releasing
    {
        const AnswerAdapter& Answer;
        ~Releasing() { Answer.Release(); }
    } releasing{answer};
    auto checking = CheckPage(model, docId, form->BookmarkPageNumber());
    const bool pageOk = co_await std::move(checking);
    if (!*alive || !pageOk)
        co_return nullptr;
    std::shared_ptr<Shared::Document::IPage> page;
    // The error text is carried out of the handler, because co_await is not allowed inside a catch
    // block.
    std::optional<QString> failure1;
    try {
        page = model->GetPage(docId, static_cast<std::int32_t>(form->BookmarkPageNumber()));
    } catch (const std::exception& e) {
        failure1 = QString::fromUtf8(e.what());
    }
    if (failure1) {
        auto telling = EditFailed(*failure1);
        co_await std::move(telling);
        co_return nullptr;
    }
    // The adapter gives null when the document can no longer be read, so there is nothing to add
    // to.
    if (!page)
        co_return nullptr;
    Shared::Document::Data::DataBookmark data;
    data.SetParent(parent);
    data.SetTitle(form->BookmarkTitle());
    data.SetTargetPage(page);
    data.SetFitMode(Shared::Document::Enumerations::PageFitMode::FitPage);
    data.SetIndex(index);
    if (_services.Campaign)
        _services.Campaign->TrackBookmarkAdd();
    if (_services.Settings)
        _services.Settings->IncrementUseCountByType(
            Shared::Canvas::Model::Services::Settings::CampaignUseCountType::BookmarkAdded);
    // Set just before the document call, so that only its own echo is
    // swallowed.
    _ignoreChanges = true;
    BookmarkPtr added;
    std::optional<QString> failure2;
    try {
        added = model->AddBookmark(docId, data, parent);
    } catch (const std::exception& e) {
        failure2 = QString::fromUtf8(e.what());
    }
    if (failure2) {
        auto telling = EditFailed(*failure2);
        co_await std::move(telling);
        co_return nullptr;
    }
    // Nothing was added, so no report is expected to clear the flag.
    if (!added)
        _ignoreChanges = false;
    co_return added;
}

// The form and the document edit come first; place puts the row into the tree only once the
// document has returned the new bookmark. The index and place must describe the same position, or
// list and document would differ until the next reload.
SharedTask<void> BookmarksViewModel::Create(BookmarkPtr parent, std::int32_t index, TreeNodeBase* parentNode,
                                            Placement place)
{
    if (!_docId)
        co_return;
    const auto alive = _alive;
    SetIsAddMenuVisible(false);
    auto adding = AddBookmark(std::move(parent), index);
    const auto added = co_await std::move(adding);
    // Gone from the window meanwhile, the list is read again on the next load.
    if (!*alive || !added || !IsLoaded())
        co_return;
    auto node = std::make_shared<BookmarksItemViewModel>(added, parentNode, parentNode ? parentNode->Level() + 1 : 1);
    place(node);
    // Counts as an external selection, so the delegate is also sent to the new bookmark.
    SetSelectedBookmark(node);
}

SharedTask<void> BookmarksViewModel::OnCreateTop()
{
    auto creating = Create(nullptr, 0, &_bookmarks, [this](const NodePtr& node) { _bookmarks.Insert(0, node); });
    co_await std::move(creating);
}

SharedTask<void> BookmarksViewModel::OnCreateBottom()
{
    // Index -1 goes with an append to the list, as 0 goes with an insert at the front in
    // OnCreateTop.
    auto creating = Create(nullptr, -1, &_bookmarks, [this](const NodePtr& node) { _bookmarks.Add(node); });
    co_await std::move(creating);
}

SharedTask<void> BookmarksViewModel::OnCreateAfter()
{
    const NodePtr selected = _selectedBookmark;
    if (!selected)
        co_return;
    TreeNodeBase* parentNode = selected->Parent();
    // When the parent node is not a bookmark item, the document gets a null parent, the same value
    // the top-level commands pass.
    const auto* parentItem = dynamic_cast<BookmarksItemViewModel*>(parentNode);
    const BookmarkPtr parent = parentItem ? parentItem->Data() : nullptr;
    // For the third of its siblings IndexOf gives 2, so the new bookmark gets index 3, matching
    // the row that InsertAfter places.
    const std::int32_t index = parentNode ? parentNode->IndexOf(selected.get()) + 1 : 0;
    auto creating = Create(parent, index, parentNode,
                           [this, selected](const NodePtr& node) { _bookmarks.InsertAfter(selected.get(), node); });
    co_await std::move(creating);
}

SharedTask<void> BookmarksViewModel::OnCreateInside()
{
    // Keeps the node alive while the form is open, since Create receives it as a bare parent
    // pointer.
    const NodePtr selected = _selectedBookmark;
    const auto* item = SelectedItem();
    if (!item)
        co_return;
    // The document puts the new bookmark first among the children: so does
    // the list.
    // Named before it is awaited: a task made inside the await with a
    // capturing placement released its capture twice.
    auto creating = Create(item->Data(), 0, selected.get(), [this, selected](const NodePtr& node) {
        selected->Insert(0, node);
        // Opened so that the new child is not hidden under a collapsed node.
        selected->SetIsExpanded(true);
        _bookmarks.Refresh(selected.get());
    });
    co_await std::move(creating);
}

SharedTask<void> BookmarksViewModel::OnEdit()
{
    _services.ChromeLightDismissService->DoLightDismiss();
    // The item below is a bare pointer used after the form closes; this reference keeps its node
    // alive even if the tree is rebuilt meanwhile.
    const NodePtr selected = _selectedBookmark;
    auto* item = SelectedItem();
    if (!_docId || !item)
        co_return;
    const auto alive = _alive;
    const QUuid docId = *_docId;
    BookmarkForm::Options options;
    options.Title = QStringLiteral("Edit Bookmark");
    options.CanDelete = false;
    options.PageNumber = _services.DocumentHostDisplay->ActivePageNumber();
    options.DeleteLabel = QStringLiteral("Delete");
    options.SubmitLabel = QStringLiteral("Update Bookmark");
    auto form = std::make_shared<BookmarkForm>(std::move(options));
    form->SetBookmarkPageNumber(item->TargetPageNumber());
    form->SetBookmarkTitle(item->Name());
    _services.ModalService->Enqueue(form);
    std::optional<QString> failure3;
    try {
        auto closed = form->Task();
        co_await std::move(closed);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        co_return;
    }
    if (!*alive)
        co_return;
    const auto answer = AdapterForAnswer();
    const auto model = answer.Model;
    struct Releasing
    {
        const AnswerAdapter& Answer;
        ~Releasing() { Answer.Release(); }
    } releasing{answer};
    auto checking = CheckPage(model, docId, form->BookmarkPageNumber());
    const bool pageOk = co_await std::move(checking);
    if (!*alive || !pageOk)
        co_return;
    Shared::Document::Data::DataBookmark data(item->Data());
    data.SetParent(item->Data()->Parent());
    data.SetTitle(form->BookmarkTitle());
    try {
        data.SetTargetPage(model->GetPage(docId, static_cast<std::int32_t>(form->BookmarkPageNumber())));
        // Set after GetPage, right before the call whose report it must swallow.
        _ignoreChanges = true;
        model->UpdateBookmark(docId, item->Data(), data);
    } catch (const std::exception& e) {
        failure3 = QString::fromUtf8(e.what());
    }
    if (failure3) {
        auto telling = EditFailed(*failure3);
        co_await std::move(telling);
        co_return;
    }
    // The swallowed report causes no reload, so the row is updated by hand. A bookmark without a
    // target page gets page 0.
    item->SetName(form->BookmarkTitle());
    item->SetTargetPageNumber(data.TargetPage() ? data.TargetPage()->PageNumber() : 0);
    item->SyncTextHighLight(QString());
    _bookmarks.Refresh(selected.get());
}

SharedTask<void> BookmarksViewModel::OnDelete()
{
    const NodePtr selected = _selectedBookmark;
    auto* item = SelectedItem();
    if (!_docId || !item)
        co_return;
    const auto alive = _alive;
    const QUuid docId = *_docId;
    const auto bookmark = item->Data();
    // Deletion needs an explicit yes: without a dialog service the answer stays false and nothing
    // is deleted.
    bool yes = false;
    if (_services.DialogService) {
        auto asked = _services.DialogService->ShowYesNoConfirmation(
            BookmarkText("DeletingBookmark"), WithName(BookmarkText("YoureAboutToDeleteTheBookmarkX"), item->Name()));
        yes = co_await std::move(asked);
    }
    if (!*alive || !yes)
        co_return;
    const auto answer = AdapterForAnswer();
    struct Releasing
    {
        const AnswerAdapter& Answer;
        ~Releasing() { Answer.Release(); }
    } releasing{answer};
    _ignoreChanges = true;
    std::optional<QString> failure4;
    try {
        answer.Model->DeleteBookmark(docId, bookmark);
    } catch (const std::exception& e) {
        failure4 = QString::fromUtf8(e.what());
    }
    if (failure4) {
        auto telling = EditFailed(*failure4);
        co_await std::move(telling);
        co_return;
    }
    // After an unload the tree is already empty, so there is no row to remove.
    if (!IsLoaded())
        co_return;
    _bookmarks.RemoveAny(selected);
    // Clearing the selection also disables the four commands that need a bookmark.
    SetSelectedBookmark(nullptr);
}

const Shared::Foundation::Qml::BindingTable<BookmarksViewModel>& BookmarksViewModel::Bindings()
{
    using VM = BookmarksViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    using Row = TreeNodeBase::NodePtr;
    // Null for a node that is not a bookmark: its page then reads 0, preResult and result are
    // empty, and postResult carries the whole name.
    auto item = [](const Row& node) { return dynamic_cast<const BookmarksItemViewModel*>(node.get()); };
    // Built once, on the first call, and shared by all instances, so the lambdas take the view
    // model or row as an argument and capture nothing tied to one instance.
    static const Table table =
        Table()
            .Property("IsLocked", &VM::IsLocked)
            .Property("LoadingState",
                      [](const VM& vm) {
                          // The view receives the enumerator's name as text, not its number.
                          return QString::fromLatin1(
                              QMetaEnum::fromType<LoadingState>().valueToKey(static_cast<int>(vm.GetLoadingState())));
                      })
            .Property("ActiveFlyoutBase", &VM::ActiveFlyoutBase, &VM::SetActiveFlyoutBase)
            .Property("IsFlyoutOpen", &VM::IsFlyoutOpen, &VM::SetIsFlyoutOpen)
            .Property("IsAddMenuVisible", &VM::IsAddMenuVisible, &VM::SetIsAddMenuVisible)
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Command("CommandDelete", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandDelete(); })
            .Command("CommandEdit", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandEdit(); })
            .Command("CommandCreateTop", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCreateTop(); })
            .Command("CommandCreateBottom",
                     [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCreateBottom(); })
            .Command("CommandCreateAfter", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCreateAfter(); })
            .Command("CommandCreateInside",
                     [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCreateInside(); })
            .Command("CommandExpandAll", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandExpandAll(); })
            .Command("CommandCollapseAll", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandCollapseAll(); })
            .Command("CommandSyncCurrentPage",
                     [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandSyncCurrentPage(); })
            .Command("CommandToggle", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandToggle(); })
            .List("Rows", [](const VM& vm) -> const TreeNodeBase::NodeView& { return const_cast<VM&>(vm).Bookmarks().FlattenedCollection(); },
                  {{"level", [](const Row& node) { return QVariant(node->Level()); }},
                   {"name", [](const Row& node) { return QVariant(node->Name()); }},
                   {"hasChildren", [](const Row& node) { return QVariant(node->HasChildren()); }},
                   {"isExpanded", [](const Row& node) { return QVariant(node->IsExpanded()); }},
                   {"pageNumber", [item](const Row& node) { return QVariant(item(node) ? item(node)->TargetPageNumber() : 0u); }},
                   {"preResult", [item](const Row& node) { return QVariant(item(node) ? item(node)->PreResult() : QString()); }},
                   {"result", [item](const Row& node) { return QVariant(item(node) ? item(node)->Result() : QString()); }},
                   {"postResult", [item](const Row& node) { return QVariant(item(node) ? item(node)->PostResult() : node->Name()); }}});
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Bookmarks

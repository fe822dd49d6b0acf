/*
 * Loads a document's markup history as one row per page, filters and sorts it, and publishes rows,
 * labels and a loading state to QML. A reload runs from OnSearch, which copies its inputs, through
 * LoadMarkup, which builds the rows under _locker, to UpdateUI, which stores them, and on to
 * OnSort, which fills the visible _results. _alive tells queued or resumed work that the view
 * model is gone. The sort order also travels to and from the document's view settings, under a
 * mutex of its own. OnLoaded has to make the adapter before a load can fetch anything, and
 * OnUnloaded drops it again.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsCacheService.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/DocumentViewSettingsDto.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryFilterText.h"

#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.DataModel/Services/Tabs/IDocumentHost.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"

#include <QColor>
#include <QLocale>
#include <QMetaEnum>

namespace Kestrova::Views::Parts::MainMenu::MarkupHistory {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Async::SharedTask;

QString MarkupHistoryText(const char* key)
{
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key));
}

} // namespace

// The three default texts are localized once here and then stay fixed. The author label and the
// form's choice are later compared with DefaultAuthorsFilter, which works only while both come
// from this same string.
MarkupHistoryViewModel::MarkupHistoryViewModel(Services services)
    : DefaultDateFilter(MarkupHistoryText("AnyDate")),
      DefaultAuthorsFilter(MarkupHistoryText("AllAuthors")),
      DefaultPageFilter(MarkupHistoryText("AllPages")),
      _services(std::move(services)),
      _loadMarkupOperation([this](std::stop_token token) { return LoadMarkup(std::move(token)); }, true),
      _pageFilterLabel(DefaultPageFilter),
      _dateFilterLabel(DefaultDateFilter),
      _authorFilterLabel(DefaultAuthorsFilter),
      _commandSearch([this] { StartSearch(); }),
      _commandSort([this] { Shared::Types::Async::FireAndForget(OnSort(), QStringLiteral("Unable to sort the markup history")); }),
      _commandFilterOpen([this] { Shared::Types::Async::FireAndForget(OnFilterOpen(), QStringLiteral("Unable to filter the markup history")); },
                         false)
{
    if (!_services.Delegate)
        throw ArgumentNullException(QStringLiteral("dgate"));
    if (!_services.ModalService)
        throw ArgumentNullException(QStringLiteral("modalService"));
    // The controller serves only the default factory below, so a caller that brings its own
    // CreateAdapter may leave it null.
    if (!_services.DocsController && !_services.CreateAdapter)
        throw ArgumentNullException(QStringLiteral("docsController"));
    if (!_services.UIThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_services.Display)
        throw ArgumentNullException(QStringLiteral("appModelUI"));
    if (!_services.CreateAdapter)
        _services.CreateAdapter = [controller = _services.DocsController] {
            return std::make_shared<MarkupHistoryAdapter>(controller);
        };
    {
        std::lock_guard lock(_viewSettingsMutex);
        // Gives the record the list's real starting order, so a save made before any settings were
        // read writes that order.
        _viewSettings.SortOrder = static_cast<Kestrova::Services::FileManagement::MarkupMenuSortOrder>(_selectedSortOption);
    }
    if (_services.ViewSettings && _services.ViewSettingsScope) {
        // The handlers hold the flag weakly and test both its existence and its value, because
        // loads and sorts may keep it alive after the destructor has set it to false.
        const std::weak_ptr<bool> alive = _alive;
        _services.ViewSettings->RegisterHandlers(
            _services.ViewSettingsScope.get(), this,
            [this, alive](const Kestrova::Services::FileManagement::DocumentViewSettingsDto& record) {
                if (const auto living = alive.lock(); living && *living)
                    ExtractViewSettings(record.MarkupMenu);
            },
            [this, alive](Kestrova::Services::FileManagement::DocumentViewSettingsDto& record) {
                if (const auto living = alive.lock(); living && *living)
                    PersistViewSettings(record.MarkupMenu);
            });
    }
}

MarkupHistoryViewModel::~MarkupHistoryViewModel()
{
    *_alive = false;
    // Uses the same condition, scope and owner as the registration in the constructor, so exactly
    // those handlers are removed.
    if (_services.ViewSettings && _services.ViewSettingsScope)
        _services.ViewSettings->UnregisterHandlers(_services.ViewSettingsScope.get(), this);
}

// Stores and announces the order but does not sort; the list changes when CommandSort runs. The
// record is updated before the save starts, since PersistViewSettings copies it.
// _isRestoringViewSettings stops an order that was just read from the settings from being saved
// straight back.
void MarkupHistoryViewModel::SetSelectedSortOption(int value)
{
    {
        std::lock_guard lock(_viewSettingsMutex);
        _viewSettings.SortOrder = static_cast<Kestrova::Services::FileManagement::MarkupMenuSortOrder>(value);
    }
    if (SetProperty(_selectedSortOption, value, "SelectedSortOption") && !_isRestoringViewSettings)
        SaveViewSettings();
}

void MarkupHistoryViewModel::SaveViewSettings()
{
    // The user's choice is written like the view's own changes: the store
    // keeps it to at most one write a second.
    if (!_services.ViewSettings || !_services.ViewSettingsScope)
        return;
    // A missing host and a host of another type both come out null here, and then nothing is
    // saved.
    auto host = std::dynamic_pointer_cast<Kestrova::Services::IDocumentHost>(_services.ViewSettingsScope->DocumentHost());
    if (!host)
        return;
    Shared::Types::Async::FireAndForget(_services.ViewSettings->Save(_services.ViewSettingsScope.get(), std::move(host), false),
                                        QStringLiteral("Unable to save the markup list's view settings"));
}

void MarkupHistoryViewModel::ExtractViewSettings(const Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2& record)
{
    {
        std::lock_guard lock(_viewSettingsMutex);
        // The whole record is kept, not just the order, so that PersistViewSettings can write its
        // other fields back as they were read.
        _viewSettings = record;
    }
    // SortOptions has six entries, so 0 to 5 are accepted: 5 sorts by page from high to low, while
    // 6 returns below and leaves the selection as it is.
    const int order = static_cast<int>(record.SortOrder);
    // A value from another version or a damaged file keeps the current order.
    if (order < 0 || order >= SortOptions().size())
        return;
    const auto alive = _alive;
    Kestrova::Services::IUIThreadService::Action apply = [this, alive, order] {
        // Tested when the action runs, since the view model may have ended or the user may have
        // picked this order while it was queued.
        if (!*alive || order == _selectedSortOption)
            return;
        _isRestoringViewSettings = true;
        SetSelectedSortOption(order);
        _isRestoringViewSettings = false;
        // An unloaded list has nothing to reorder; its next load sorts with the order set here.
        if (IsLoaded())
            _commandSort.Execute();
    };
    _services.UIThreadService->Invoke(std::move(apply));
}

void MarkupHistoryViewModel::PersistViewSettings(Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2& record) const
{
    std::lock_guard lock(_viewSettingsMutex);
    record = _viewSettings;
    // The record may have been read with a different version number, so it is stamped again after
    // the copy.
    record.Version = Kestrova::Services::FileManagement::MarkupMenuViewSettingsDtoV2::CurrentVersion;
}

// The position in this list is the order's value in SelectedSortOption, in the saved record and in
// MarkupHistoryFilterText::Sort. Moving or inserting an entry changes the meaning of orders
// already saved.
QStringList MarkupHistoryViewModel::SortOptions()
{
    return {MarkupHistoryText("DateNewerFirst"), MarkupHistoryText("DateOlderFirst"), MarkupHistoryText("AuthorAZ"),
            MarkupHistoryText("AuthorZA"),       MarkupHistoryText("PageLowToHigh"),  MarkupHistoryText("PageHighToLow")};
}

Shared::Document::MarkupHistoryFilters MarkupHistoryViewModel::Filter() const
{
    return _filter;
}

// Goes straight to OnSearch without asking whether the search command is enabled, so callers test
// or set that first.
void MarkupHistoryViewModel::StartSearch()
{
    Shared::Types::Async::FireAndForget(OnSearch(), QStringLiteral("Unable to load the markup history"));
}

// No document means locked, and a locked load publishes empty lists. The id is stored while
// unloaded too, but OnLoaded asks the delegate again and replaces it.
void MarkupHistoryViewModel::SetSelectedDoc(std::optional<QUuid> docId)
{
    _docId = docId;
    SetProperty(_isLocked, !docId.has_value(), "IsLocked");
    if (IsLoaded() && _commandSearch.IsEnabled())
        StartSearch();
}

// The conditions are tested inside the action rather than here, because the list may be unloaded
// or destroyed between the call and its turn on the UI thread.
void MarkupHistoryViewModel::NotifyDocModified()
{
    const auto alive = _alive;
    Kestrova::Services::IUIThreadService::Action reload = [this, alive] {
        if (*alive && IsLoaded() && _commandSearch.IsEnabled())
            _commandSearch.Execute();
    };
    _services.UIThreadService->Invoke(std::move(reload));
}

// Runs one reload from the copied inputs to the sorted list. LoadMarkup reports a cancellation by
// throwing but most failures only through the failed flag, so a normal return from the wait does
// not yet mean that the load succeeded.
SharedTask<void> MarkupHistoryViewModel::OnSearch()
{
    SetLoadingState(LoadingState::Loading);
    // Numbers this reload. If reload 4 fails or finishes after reload 5 has begun, its 4 no longer
    // equals _searchCount, and it leaves the state and the sort to 5.
    const std::uint64_t search = ++_searchCount;
    // A flag for this run alone: an older load that is still ending sets its own flag and cannot
    // mark this one as failed.
    const auto failed = std::make_shared<std::atomic<bool>>(false);
    {
        // The load reads this copy, never the members the form may change.
        std::lock_guard lock(_inputsMutex);
        _loadInputs = LoadInputs{_docId, _isLocked, _filter, _modelAdapter, failed};
    }
    // The view model may end during the wait, so after it members are touched only once this flag
    // has been tested.
    const auto alive = _alive;
    try {
        // Cancels the previous load before the next begins. The inputs are already in place by
        // now, because the new LoadMarkup copies them when it starts.
        _loadMarkupOperation.Cancel();
        auto load = _loadMarkupOperation.Begin();
        co_await std::move(load);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        if (*alive)
            SetLoadingState(LoadingState::LoadSuccessful);
        co_return;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to load the markup history"));
        if (*alive && search == _searchCount)
            SetLoadingState(LoadingState::LoadFailed);
        co_return;
    }
    // A newer reload began while this one's end was on its way: the state and
    // the sort are that reload's.
    if (!*alive || search != _searchCount)
        co_return;
    // A load that failed inside says so instead of showing the old list
    // as loaded.
    if (*failed) {
        SetLoadingState(LoadingState::LoadFailed);
        co_return;
    }
    SetLoadingState(LoadingState::LoadSuccessful);
    if (_commandSort.IsEnabled())
        co_await OnSort();
}

// Fetches the history, builds the rows and waits until UpdateUI has stored them, holding the lock
// all the while, so that no sort or reset can come between fetching and storing. Cancellation is
// thrown on to OnSearch; other exceptions raised under the lock are logged and turned into the
// Failed flag.
SharedTask<void> MarkupHistoryViewModel::LoadMarkup(std::stop_token token)
{
    LoadInputs inputs;
    {
        std::lock_guard lock(_inputsMutex);
        inputs = _loadInputs;
    }
    const auto ui = _services.UIThreadService;
    const auto alive = _alive;
    // A share of the lock, declared before releaser and so destroyed after it, keeps the lock in
    // existence even if the view model ends during a wait.
    const auto locker = _locker;
    auto releaser = co_await locker->Lock(token);
    try {
        QList<QString> authors;
        QList<Entry> entries;
        // Without a document both lists stay empty but are still published, which clears the rows
        // and authors of the document before.
        if (inputs.DocId && !inputs.IsLocked) {
            if (!inputs.Model)
                co_return;
            auto history = inputs.Model->GetMarkupHistory(*inputs.DocId, inputs.Filter, token);
            const auto data = co_await std::move(history);
            // As with a missing adapter, the run ends without publishing and is not marked as
            // failed, so the rows stored earlier stay.
            if (!data)
                co_return;
            if (token.stop_requested())
                throw Shared::Types::Async::OperationCanceledException();
            for (const auto& page : data->Pages()) {
                entries.append(std::make_shared<MarkupHistoryItemViewModel>(page));
                // Tested after each row, so cancelling the load of a long document takes effect
                // within one page.
                if (token.stop_requested())
                    throw Shared::Types::Async::OperationCanceledException();
            }
            // The default text comes first, as the form's choice for no author filter: two authors
            // make three entries. It also keeps the list from being empty for a document without
            // markups, and CanFilter depends on that.
            authors.append(DefaultAuthorsFilter);
            for (const QString& author : data->Authors())
                authors.append(author);
        }
        Kestrova::Services::IUIThreadService::Action publish = [this, alive, authors, entries, token] {
            if (*alive)
                UpdateUI(authors, entries, token);
        };
        co_await ui->InvokeAsync(std::move(publish));
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        throw;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to load the markup history"));
        // The flag is null in inputs that OnSearch has not filled.
        if (inputs.Failed)
            *inputs.Failed = true;
    }
}

void MarkupHistoryViewModel::UpdateUI(QList<QString> authors, QList<Entry> entries, std::stop_token token)
{
    // A load cancelled while its result was on the way publishes nothing.
    if (token.stop_requested())
        return;
    // Whatever reacts to the author list changing finds the search command off, and so does not
    // start a reload from half-updated members.
    _commandSearch.SetIsEnabled(false);
    _authors.Clear();
    _authors.AddRange(authors);
    _markupHistory = std::move(entries);
    // The chosen author may be missing from the new list, for example after a change of document.
    // The label then falls back to the default text.
    if (_authors.IsEmpty() || !_authors.Contains(_authorFilterLabel)) {
        SetLabel(_authorFilterLabel, DefaultAuthorsFilter, "AuthorFilterLabel");
        // The filter follows its label: an author who is gone no longer
        // empties the list under "all authors".
        if (!_filter.Author.isEmpty()) {
            // Clearing the author also ends the cycle: the reload started below finds it empty
            // here and does not start another. That reload waits for the lock the current load
            // still holds, so its rows arrive after these. Both commands are set before leaving
            // because the lines at the end of the method are skipped.
            _filter.Author.clear();
            _commandSearch.SetIsEnabled(true);
            _commandFilterOpen.SetIsEnabled(CanFilter());
            StartSearch();
            return;
        }
    }
    _commandFilterOpen.SetIsEnabled(CanFilter());
    _commandSearch.SetIsEnabled(true);
}

// Sorts the stored rows under the lock, so no load can replace them meanwhile, and then publishes
// the result on the UI thread. The lock is held until the publishing is done, which keeps the
// visible lists in the order in which the sorts ran.
SharedTask<void> MarkupHistoryViewModel::OnSort()
{
    SetLoadingState(LoadingState::Loading);
    // Stays off until the publishing action turns it on again; OnSearch reads this to tell whether
    // it may start a sort.
    _commandSort.SetIsEnabled(false);
    const auto alive = _alive;
    const auto ui = _services.UIThreadService;
    const auto locker = _locker;
    auto releaser = co_await locker->Lock();
    if (!*alive)
        co_return;
    // The order is read after the wait for the lock, so a choice made during that wait already
    // counts.
    const QList<Entry> sorted = MarkupHistoryFilterText::Sort(_markupHistory, _selectedSortOption);
    Kestrova::Services::IUIThreadService::Action publish = [this, alive, sorted] {
        if (!*alive)
            return;
        _results.Clear();
        _results.AddRange(sorted);
        NotifyPropertyChanged("Results");
        _commandSort.SetIsEnabled(true);
        SetLoadingState(LoadingState::LoadSuccessful);
    };
    co_await ui->InvokeAsync(std::move(publish), false);
}

void MarkupHistoryViewModel::OnSelectItem(const Entry& entry)
{
    if (entry)
        _services.Display->SetActivePageNumber(static_cast<std::uint32_t>(entry->PageNumber()), false);
}

// Opens the form with the current authors and author label and stays suspended until it closes.
// Changes are applied as the form raises them, not when it is closed.
SharedTask<void> MarkupHistoryViewModel::OnFilterOpen()
{
    auto form = std::make_shared<FilterForm>(_authors.ToList(), _authorFilterLabel);
    const auto alive = _alive;
    const auto ui = _services.UIThreadService;
    // The form may raise its events on any thread: they are applied on the
    // UI thread, one after the other.
    auto connection = form->FilterChanged.Subscribe([this, alive, ui](const FilterForm&, const FilterForm::FilterChangedArgs& args) {
        Kestrova::Services::IUIThreadService::Action apply = [this, alive, args] {
            if (*alive)
                OnFilterChanged(args);
        };
        ui->Invoke(std::move(apply), false);
    });
    // Enqueued only after subscribing, so a change raised as soon as the form opens is not missed.
    _services.ModalService->Enqueue(form);
    try {
        auto closed = form->Task();
        co_await std::move(closed);
    } catch (...) {
    }
    // Reached however the form ends, since an exception from its task is swallowed above. Changes
    // already handed to the UI thread may still run after this and test the flag themselves.
    connection.Disconnect();
}

void MarkupHistoryViewModel::OnFilterChanged(const FilterForm::FilterChangedArgs& args)
{
    // The filter is rebuilt from nothing, so every event has to carry all the selections: one with
    // just an author removes the earlier dates and pages.
    _filter = Shared::Document::MarkupHistoryFilters();
    // A range needs both ends; a start without an end counts as no date filter.
    if (args.StartDate && args.EndDate) {
        SetLabel(_dateFilterLabel, CreateDateFilterLabel(*args.StartDate, *args.EndDate), "DateFilterLabel");
        _filter.StartDate = args.StartDate;
        _filter.EndDate = args.EndDate;
    } else {
        SetLabel(_dateFilterLabel, DefaultDateFilter, "DateFilterLabel");
    }
    if (args.Pages.trimmed().isEmpty()) {
        SetLabel(_pageFilterLabel, DefaultPageFilter, "PageFilterLabel");
    } else {
        // The label repeats the text as it was typed, while the filter receives the page numbers
        // extracted from it.
        SetLabel(_pageFilterLabel, args.Pages, "PageFilterLabel");
        // Without a document or an adapter there is no count to ask for, and 0 is passed on
        // instead.
        const std::uint32_t pageCount = _docId && _modelAdapter ? _modelAdapter->PageCount(*_docId) : 0;
        const auto pages = MarkupHistoryFilterText::ExtractPagesFromFilter(args.Pages, pageCount);
        if (!pages.isEmpty())
            _filter.Pages = pages;
    }
    // The default text is an entry in the author list but not an author, so choosing it means no
    // author filter, just as blank text does.
    if (!args.Author.trimmed().isEmpty() && args.Author != DefaultAuthorsFilter) {
        SetLabel(_authorFilterLabel, args.Author, "AuthorFilterLabel");
        _filter.Author = args.Author;
    } else {
        SetLabel(_authorFilterLabel, DefaultAuthorsFilter, "AuthorFilterLabel");
    }
    if (_commandSearch.IsEnabled())
        StartSearch();
}

// Only the date parts are shown, in the short format of the default locale; the times held in the
// filter do not appear in the label.
QString MarkupHistoryViewModel::CreateDateFilterLabel(const QDateTime& start, const QDateTime& end) const
{
    const QLocale locale;
    QString text = MarkupHistoryText("XToYDates");
    // Without its localized text the label still shows both dates.
    if (!text.contains(QStringLiteral("{0}")))
        text = QStringLiteral("{0} - {1}");
    return text
        .replace(QStringLiteral("{0}"), locale.toString(start.date(), QLocale::ShortFormat))
        .replace(QStringLiteral("{1}"), locale.toString(end.date(), QLocale::ShortFormat));
}

SharedTask<void> MarkupHistoryViewModel::OnLoaded()
{
    if (_services.Campaign)
        _services.Campaign->TrackViewMarkupHistory();
    // The adapter, the document and the lock state are all set before the search starts, because
    // OnSearch copies them at once. The load itself is not awaited here.
    _modelAdapter = _services.CreateAdapter();
    _docId = _services.Delegate->TryGetSelectedDocument();
    SetProperty(_isLocked, !_docId.has_value(), "IsLocked");
    if (_commandSearch.IsEnabled())
        StartSearch();
    co_return;
}

SharedTask<void> MarkupHistoryViewModel::OnUnloaded()
{
    // Disposed explicitly because _loadInputs or a running load may hold the adapter too, so
    // giving up this share alone need not end it.
    if (_modelAdapter)
        _modelAdapter->Dispose();
    _modelAdapter.reset();
    co_await ResetHistory();
}

SharedTask<void> MarkupHistoryViewModel::ResetHistory()
{
    // Cancelled before waiting for the lock below, so a load that holds it can stop at its next
    // token test instead of finishing its rows.
    _loadMarkupOperation.Cancel();
    _loadMarkupOperation.Reset();
    _results.Clear();
    NotifyPropertyChanged("Results");
    const auto alive = _alive;
    const auto ui = _services.UIThreadService;
    const auto locker = _locker;
    // The visible list is emptied at once, but the stored rows wait for the lock, since a running
    // load may be about to write them and a running sort may be reading them.
    auto releaser = co_await locker->Lock();
    Kestrova::Services::IUIThreadService::Action reset = [this, alive] {
        if (!*alive)
            return;
        _markupHistory.clear();
        // Off while the authors are cleared, for the same reason as in UpdateUI.
        _commandSearch.SetIsEnabled(false);
        _authors.Clear();
        _commandSearch.SetIsEnabled(true);
    };
    co_await ui->InvokeAsync(std::move(reset), false);
}

SharedTask<void> MarkupHistoryViewModel::OnDispose()
{
    _loadMarkupOperation.Dispose();
    co_return;
}

const Shared::Foundation::Qml::BindingTable<MarkupHistoryViewModel>& MarkupHistoryViewModel::Bindings()
{
    using VM = MarkupHistoryViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    using Color = Shared::Types::Color::ColorComponents;
    // Built on the first call and shared by all instances, so the entries take the view model as
    // an argument and capture nothing.
    static const Table table =
        Table()
            .Property("LoadingState",
                      [](const VM& vm) {
                          // QML receives the state as the enumerator's name, so renaming an
                          // enumerator changes the text its bindings see.
                          return QString::fromLatin1(
                              QMetaEnum::fromType<LoadingState>().valueToKey(static_cast<int>(vm.GetLoadingState())));
                      })
            .Property("IsLocked", &VM::IsLocked)
            .Property("SortOptions", [](const VM&) { return SortOptions(); })
            .Property("SelectedSortOption", &VM::SelectedSortOption, &VM::SetSelectedSortOption)
            .Property("AuthorFilterLabel", &VM::AuthorFilterLabel)
            .Property("PageFilterLabel", &VM::PageFilterLabel)
            .Property("DateFilterLabel", &VM::DateFilterLabel)
            .Property("SelectedIndex", [](const VM&) { return -1; },
                      [](VM& vm, int index) {
                          // SelectedIndex acts as a trigger: it reads as -1 whatever was written,
                          // and writing a valid index jumps to that row's page. With three rows, 0
                          // to 2 are accepted, while -1 and 3 are ignored.
                          if (index >= 0 && index < vm.Results().Count())
                              vm.OnSelectItem(vm.Results().At(index));
                      })
            .Command("CommandSort", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandSort(); })
            .Command("CommandFilterOpen", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandFilterOpen(); })
            .List("Results", [](const VM& vm) -> const Shared::Types::Collections::ObservableCollectionX<Entry>& {
                      return vm.Results();
                  },
                  {{"pageNumber", [](const Entry& e) { return QVariant(e->PageNumber()); }},
                   {"markupCount", [](const Entry& e) { return QVariant(e->MarkupCount()); }},
                   {"author", [](const Entry& e) { return QVariant(e->Author()); }},
                   {"dateLabel", [](const Entry& e) { return QVariant(e->DateLabel()); }},
                   {"toolType", [](const Entry& e) { return QVariant(e->Type() ? static_cast<int>(*e->Type()) : -1); }},
                   {"color", [](const Entry& e) {
                        // A row without a colour becomes fully transparent, so QML gets a colour
                        // value either way, much as a missing tool is passed as -1.
                        const Color c = e->Color().value_or(Color(0, 0, 0, 0));
                        return QVariant(QColor(c.Red(), c.Green(), c.Blue(), c.Alpha()));
                    }}});
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::MarkupHistory

/*
 * Searches the selected document's text, lists the matches as they are found and keeps one of them
 * selected and highlighted. OnSearch stops the previous search, copies the inputs, clears the list
 * and then lets ExecuteSearch walk the document on the thread pool. Clearing and searching take
 * the same lock, so the list is not cleared in the middle of another search's walk. Result changes
 * go through the UI thread service, in callbacks that check the shared _alive flag before they
 * touch the view model. OnLoaded creates the adapter and the subscriptions that searching and
 * highlighting depend on, and OnUnloaded takes them down again.
 */
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"

#include "Kv.App/Services/IUIThreadService.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/Controllers/IDocumentsReadOnly.h"
#include "Kv.DataModel/Services/Campaign/ICampaign.h"

#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "Kv.Shared.Types/Async/ResumeOnThreadPool.h"

#include <QElapsedTimer>
#include <QMetaEnum>

#include <utility>

namespace Kestrova::Views::Parts::MainMenu::Search {

namespace {

using Shared::Diagnostics::ArgumentNullException;
using Shared::Types::Async::SharedTask;
using ChromeVisualState = Enumerations::ChromeItemVisualState;

// Matches sent to the UI thread at most at once, and the most time a batch
// collects before it is sent.
constexpr qsizetype SearchBatchSize = 100;
constexpr qint64 SearchBatchMilliseconds = 16;

bool IsSideMenuVisible(ChromeVisualState state)
{
    switch (state) {
    case ChromeVisualState::Dismissed:
        return false;
    case ChromeVisualState::Docked:
    case ChromeVisualState::Overlayed:
        return true;
    }
    // Reached only by a value outside the cases above. Leaving out a default label lets the
    // compiler warn when an enumerator is added.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("state"), QVariant(static_cast<int>(state)),
                                                           QStringLiteral("Unhandled state"));
}

} // namespace

// The search command starts disabled because the query starts empty; SetQuery enables it.
DocumentSearchViewModel::DocumentSearchViewModel(Services services)
    : _services(std::move(services)),
      _commandSearch([this] { StartSearch(); }, false),
      _commandNext([this] { OnNext(); }),
      _commandPrevious([this] { OnPrevious(); }),
      _commandSelectItem([this](const ItemPtr& item) { OnSelectItem(item); })
{
    if (!_services.Parent)
        throw ArgumentNullException();
    // Either one is enough: the controller is needed only to build the default adapter factory
    // below.
    if (!_services.DocumentsController && !_services.CreateAdapter)
        throw ArgumentNullException(QStringLiteral("documentsController"));
    if (!_services.UIThreadService)
        throw ArgumentNullException(QStringLiteral("uiThreadService"));
    if (!_services.Display || !_services.Chrome)
        throw ArgumentNullException(QStringLiteral("appModelUI"));
    if (!_services.AppSettings)
        throw ArgumentNullException(QStringLiteral("appSettings"));
    // The lambda captures the controller rather than this, so copies of _services stay usable
    // apart from the view model.
    if (!_services.CreateAdapter)
        _services.CreateAdapter = [controller = _services.DocumentsController] {
            return std::make_shared<DocSearchModelAdapter>(controller);
        };
}

DocumentSearchViewModel::~DocumentSearchViewModel()
{
    *_alive = false;
    // Only asks the worker to stop and does not wait for it. A worker still running uses its own
    // copies and finds _alive false in its callbacks.
    CancelOperation();
}

void DocumentSearchViewModel::SetQuery(const QString& value)
{
    // False means the text is unchanged, so setting the same query again neither clears the
    // results nor touches the command.
    if (!SetProperty(_query, value, "Query"))
        return;
    if (_query.isEmpty()) {
        _commandSearch.SetIsEnabled(false);
        CancelOperation();
        Shared::Types::Async::FireAndForget(ClearSearch(), QStringLiteral("Unable to clear the search"));
        return;
    }
    // New text only enables the command; the old results stay until a search is executed.
    _commandSearch.SetIsEnabled(true);
}

int DocumentSearchViewModel::SelectedIndex() const
{
    // The selected item is the state and its index is looked up on demand, so there is no second
    // value to keep in step when batches are appended.
    const auto selected = _selectedResult.Value();
    return selected ? _results.IndexOf(selected) : -1;
}

void DocumentSearchViewModel::SetSelectedIndex(int index)
{
    // A negative index clears the selection, while one past the end is ignored. With 5 results, -1
    // deselects, 4 picks the last match and 5 changes nothing.
    if (index < 0 || index >= _results.Count()) {
        if (index < 0)
            _selectedResult.UpdateValue(nullptr);
        return;
    }
    OnSelectItem(_results.At(index));
}

void DocumentSearchViewModel::SetSelectedDoc(std::optional<QUuid> docId)
{
    _docId = docId;
    NotifyPropertyChanged("IsLocked");
    // An enabled command implies a non-empty query, so a document change repeats the search. With
    // no document, that run just clears the list.
    if (IsLoaded() && _commandSearch.IsEnabled())
        _commandSearch.Execute();
}

void DocumentSearchViewModel::SetLoadingState(LoadingState value)
{
    SetProperty(_loadingState, value, "LoadingState");
}

void DocumentSearchViewModel::CancelOperation()
{
    // This is a request only: the walk looks at it after each match, so a running search may go on
    // for a while after this returns.
    if (_operation)
        _operation->request_stop();
}

void DocumentSearchViewModel::StartSearch()
{
    Shared::Types::Async::FireAndForget(OnSearch(), QStringLiteral("Unable to search the document"));
}

SharedTask<void> DocumentSearchViewModel::OnSearch()
{
    // Stopping the old search first matters because ClearSearch waits for the lock which that
    // search holds until it ends.
    CancelOperation();
    std::stop_source source;
    // Stored before the first suspension, so that a newer search or an unload can cancel this one
    // while it is still clearing.
    _operation = source;
    const std::stop_token token = source.get_token();
    // Taken here, on the UI thread: the worker never reads what the user
    // may be changing meanwhile.
    SearchInputs inputs{_docId, _query, _isCaseSensitive, _isWholeWord};
    // Copied before the await as well, since an unload may reset _model, or the view model may be
    // destroyed, before the search begins.
    const auto model = _model;
    const auto services = _services;
    const auto locker = _locker;
    const auto alive = _alive;
    co_await ClearSearch();
    try {
        // Cancellation counts as a normal end; any other exception passes on to FireAndForget in
        // StartSearch.
        co_await ExecuteSearch(std::move(inputs), model, services, locker, alive, token);
    } catch (const Shared::Types::Async::OperationCanceledException&) {
    }
}

// Everything the worker needs arrives by value. The body uses this only inside UI callbacks, after
// checking *alive, so the view model may be destroyed while the search runs. That check holds only
// if the destructor runs on the UI thread too.
SharedTask<void> DocumentSearchViewModel::ExecuteSearch(SearchInputs inputs, std::shared_ptr<DocSearchModelAdapter> model,
                                                        Services services, std::shared_ptr<Shared::Types::Async::AsyncLock<>> locker,
                                                        std::shared_ptr<bool> alive, std::stop_token token)
{
    // A search replaced while its clearing waited ends here, without taking the lock or changing
    // the loading state.
    if (!inputs.DocId || token.stop_requested())
        co_return;
    const auto ui = services.UIThreadService;
    const auto display = services.Display;
    const auto settings = services.AppSettings;
    co_await Shared::Types::Async::ResumeOnThreadPool();
    // Held until the final state has been handed to the UI thread service, so the loading states
    // and batches of two searches do not mix.
    auto releaser = co_await locker->Lock(token);
    ui->Invoke([this, alive] {
        if (*alive)
            SetLoadingState(LoadingState::Loading);
    });
    bool failed = false;
    bool cancelled = false;
    // Matches go to the UI thread in batches, in order: the first at once,
    // then up to 100 or what 16 ms found; a cancellation seen after a match
    // sends the batch holding it and stops.
    QList<ItemPtr> batch;
    QElapsedTimer sinceFlush;
    bool flushedFirst = false;
    const auto flush = [this, alive, ui](QList<ItemPtr> items) {
        // Named, not a temporary of the co_await: g++ 12 mishandles lambda
        // temporaries inside a co_await expression.
        Kestrova::Services::IUIThreadService::Action append = [this, alive, items = std::move(items)] {
            if (*alive) {
                _results.AddRange(items);
                PublishHits();
            }
        };
        return ui->InvokeAsync(std::move(append));
    };
    try {
        // Thrown inside the try on purpose: a missing adapter, like a document that is no longer
        // open, is logged and ends as LoadFailed.
        if (!model)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("The search is not loaded."));
        const auto sequence = model->SearchText(*inputs.DocId, inputs.Query, inputs.IsCaseSensitive, inputs.IsWholeWord);
        auto walk = sequence.Enumerate();
        sinceFlush.start();
        for (auto it = walk.begin(); it != walk.end(); ++it) {
            batch.append(std::make_shared<Item>(display, *it, true));
            // Read once per match, so the decision to send and the decision to stop below agree.
            cancelled = token.stop_requested();
            // For 250 matches found quickly, the batches are 1, 100 and 100, and the last 49 go
            // out after the loop. The clock is read only when a match arrives, so a partial batch
            // can wait longer than 16 ms if the next match is slow to come.
            if (cancelled || !flushedFirst || batch.size() >= SearchBatchSize || sinceFlush.elapsed() >= SearchBatchMilliseconds) {
                flushedFirst = true;
                // The exchange leaves an empty list behind, so the next match starts a new batch.
                auto sent = flush(std::exchange(batch, {}));
                co_await std::move(sent);
                // The token is checked again because the user may have started another search or
                // cleared the query while this batch was being appended.
                if (cancelled || token.stop_requested()) {
                    cancelled = true;
                    break;
                }
                // The next match is searched off the UI thread again.
                co_await Shared::Types::Async::ResumeOnThreadPool();
                sinceFlush.restart();
            }
        }
    } catch (const Shared::Types::Async::OperationCanceledException&) {
        cancelled = true;
    } catch (...) {
        Shared::Diagnostics::Logging::Logger::Write(std::current_exception(), true,
                                                    QStringLiteral("Unable to search the document"));
        failed = true;
    }
    // What was found before the walk ended or failed is listed too.
    if (!batch.isEmpty() && !token.stop_requested()) {
        // C++ does not allow co_await inside a catch handler, so the rest is sent after the try
        // block. An error in sending it is swallowed so that the final state is still set and the
        // lock released.
        auto sent = flush(std::exchange(batch, {}));
        try {
            co_await std::move(sent);
        } catch (...) {
        }
    }
    // A cancelled search also ends as LoadSuccessful; only a logged failure gives LoadFailed.
    ui->Invoke([this, alive, failed] {
        if (*alive)
            SetLoadingState(failed ? LoadingState::LoadFailed : LoadingState::LoadSuccessful);
    });
    releaser.Dispose();
    // Only searches that ran to the end count as a use, including those that found nothing.
    if (!failed && !cancelled && !token.stop_requested())
        settings->IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType::DocumentSearch);
}

SharedTask<void> DocumentSearchViewModel::ClearSearch()
{
    const auto ui = _services.UIThreadService;
    const auto alive = _alive;
    const auto locker = _locker;
    // Waits without a stop token, so clearing is not skipped. Callers cancel the running search
    // first to keep this wait short.
    auto releaser = co_await locker->Lock();
    // The lock may be handed over on the worker's thread: the list is
    // changed on the UI thread only.
    Kestrova::Services::IUIThreadService::Action clear = [this, alive] {
        if (!*alive)
            return;
        // Deselecting comes before emptying the list, so that while the view model is loaded the
        // change handler removes the highlight of the old match.
        _selectedResult.UpdateValue(nullptr);
        _results.Clear();
        // The list is empty now, so this takes the previous marks off the display.
        PublishHits();
    };
    co_await ui->InvokeAsync(std::move(clear), false);
    releaser.Dispose();
}

void DocumentSearchViewModel::PublishHits()
{
    if (!_services.Display)
        return;
    // Rebuilt from the whole list on each call, not just from the new batch: after batches of 1
    // and 100, the second call passes 101 hits. The cost of each call therefore grows with the
    // number of results.
    Item::Display::SearchHitList hits;
    hits.reserve(static_cast<std::size_t>(_results.Count()));
    for (int i = 0; i < _results.Count(); ++i)
        hits.emplace_back(_results.At(i)->Data().Page, _results.At(i)->Data().Region);
    _services.Display->SetSearchHits(std::move(hits));
}

void DocumentSearchViewModel::OnNext()
{
    // With nothing selected the index is -1, so Next picks the first match. On the last match
    // TrySelect rejects the index, so there is no wrap to the start.
    TrySelect(SelectedIndex() + 1);
}

void DocumentSearchViewModel::OnPrevious()
{
    // Without a selection Previous does nothing, and from the first match it passes -1, which
    // TrySelect ignores.
    const int index = SelectedIndex();
    if (index >= 0)
        TrySelect(index - 1);
}

void DocumentSearchViewModel::TrySelect(int index)
{
    if (index >= 0 && index < _results.Count())
        _selectedResult.UpdateValue(_results.At(index));
}

void DocumentSearchViewModel::OnSelectItem(const ItemPtr& item)
{
    // When the value changes, the Changed handler moves the highlight. False means the same item
    // was picked, which raises no change, so the highlight is redone by hand.
    if (!_selectedResult.UpdateValue(item) && item) {
        // Picking the selected match again brings the viewer back to it.
        item->Unhighlight();
        item->Highlight();
    }
}

void DocumentSearchViewModel::SelectedResultOnChanged(const ItemPtr& oldValue, const ItemPtr& newValue)
{
    // The old match must go first: Unhighlight clears the display's highlight whoever set it, so
    // the reverse order would erase the new one.
    if (oldValue)
        oldValue->Unhighlight();
    if (newValue)
        newValue->Highlight();
}

void DocumentSearchViewModel::OnWindowChromePropertyChanged(const QString& name)
{
    if (name != QStringLiteral("LeftSideMenuState"))
        return;
    const auto& chrome = _services.Chrome;
    // Docked and overlayed menus need nothing; only a dismissed one goes on to stop the running
    // search.
    if (IsSideMenuVisible(chrome->LeftSideMenuState()))
        return;
    SetIsFocused(false);
    CancelOperation();
    if (!IsSideMenuVisible(chrome->LeftSideMenuState()))
        SetIsFocused(true);
}

SharedTask<void> DocumentSearchViewModel::OnLoaded()
{
    if (_services.Campaign)
        _services.Campaign->TrackDocumentSearch();
    // These subscriptions live only between load and unload; outside that time a selection change
    // moves no highlight.
    _selectedChanged = _selectedResult.Changed.Subscribe(
        [this](const auto& e) {
            SelectedResultOnChanged(e.OldValue(), e.NewValue());
            NotifyPropertyChanged("SelectedIndex");
        });
    _chromeChanged = _services.Chrome->PropertyChanged.Subscribe([this](const QString& name) {
        OnWindowChromePropertyChanged(name);
    });
    // The adapter and the document must be set before the command runs, because OnSearch copies
    // both when it starts.
    _model = _services.CreateAdapter();
    _docId = _services.Parent->TryGetSelectedDocument();
    NotifyPropertyChanged("IsLocked");
    // Unloading empties the list but keeps the query, so loading again repeats the search.
    if (_results.IsEmpty() && _commandSearch.IsEnabled())
        _commandSearch.Execute();
    co_return;
}

SharedTask<void> DocumentSearchViewModel::OnUnloaded()
{
    // Dropped before the selection is reset below, which makes that reset silent; SelectedIndex is
    // therefore announced by hand.
    _selectedChanged.reset();
    _chromeChanged.reset();
    // A running search may hold its own copy of the adapter; once disposed, that copy throws if
    // SearchText is called on it.
    if (_model)
        _model->Dispose();
    _model.reset();
    // The handler is gone: the last highlight stays on the page.
    _selectedResult.UpdateValue(nullptr);
    NotifyPropertyChanged("SelectedIndex");
    CancelOperation();
    // Waits for the lock, so unloading completes only after a search that holds it has finished
    // with the list.
    co_await ClearSearch();
}

SharedTask<void> DocumentSearchViewModel::OnDispose()
{
    co_return;
}

const Shared::Foundation::Qml::BindingTable<DocumentSearchViewModel>& DocumentSearchViewModel::Bindings()
{
    using VM = DocumentSearchViewModel;
    using Table = Shared::Foundation::Qml::BindingTable<VM>;
    // Built once, on the first call, and shared by all instances, which is why the accessors
    // receive the view model as an argument instead of capturing one.
    static const Table table =
        Table()
            .Property("Query", &VM::Query, &VM::SetQuery)
            .Property("IsFocused", [](const VM& vm) { return vm.IsFocused(); })
            .Property("IsCaseSensitive", &VM::IsCaseSensitive, &VM::SetIsCaseSensitive)
            .Property("IsWholeWord", &VM::IsWholeWord, &VM::SetIsWholeWord)
            .Property("IsLocked", &VM::IsLocked)
            .Property("LoadingState",
                      [](const VM& vm) {
                          // QML receives the enumerator's name, such as "LoadFailed", instead of
                          // its number, so renaming an enumerator changes what QML sees.
                          return QString::fromLatin1(
                              QMetaEnum::fromType<LoadingState>().valueToKey(static_cast<int>(vm.GetLoadingState())));
                      })
            .Property("SelectedIndex", &VM::SelectedIndex, &VM::SetSelectedIndex)
            .Command("CommandSearch", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandSearch(); })
            .Command("CommandNext", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandNext(); })
            .Command("CommandPrevious", [](VM& vm) -> Shared::Foundation::ICommand& { return vm.CommandPrevious(); })
            .List("Results", [](const VM& vm) -> const Shared::Types::Collections::ObservableCollectionX<ItemPtr>& {
                      return vm.Results();
                  },
                  {{"pageNumber", [](const ItemPtr& item) { return QVariant(item->PageNumber()); }},
                   {"isFirstResultOfPage", [](const ItemPtr& item) { return QVariant(item->IsFirstResultOfPage()); }},
                   {"preResult", [](const ItemPtr& item) { return QVariant(item->PreResult()); }},
                   {"result", [](const ItemPtr& item) { return QVariant(item->Result()); }},
                   {"postResult", [](const ItemPtr& item) { return QVariant(item->PostResult()); }}});
    return table;
}

} // namespace Kestrova::Views::Parts::MainMenu::Search

/*
 * Stands in for the services that the main menu's search and markup history use, so their view
 * models can be tested without a viewer or real documents. The fakes record what they are told in
 * public members, and answer from public functions and values that a test may replace. A search
 * takes its step function when it is asked for and walks it lazily, one call per hit. Records
 * written by the adapters are guarded by a mutex or atomic, as loads may run off the test's
 * thread.
 */
#pragma once

#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/MarkupHistory/MarkupHistoryViewModel.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"
#include "Kv.Shared.Foundation/Observable.h"

#include "Kv.DataModel/AppData/App/Chrome/AppChromeState.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Kestrova::Views::Parts::MainMenu::Testing {

using Shared::Document::DocumentSearchResult;

// The viewer's display: the active page and the highlight, with every call.
class FakeSearchDisplay final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return Page; }
    void SetActivePageNumber(std::uint32_t pageNumber, bool withHistory) override
    {
        Page = pageNumber;
        // The two names let a test tell a move that enters the history from one that does not.
        Calls.push_back(withHistory ? "page+history" : "page");
    }
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return Highlight; }
    void SetSearchHighlight(SearchHighlightValue value) override
    {
        Highlight = value;
        // An empty value means that the highlight is taken away.
        Calls.push_back(value ? "highlight" : "unhighlight");
    }
    void RenderOccurred() override {}

    std::uint32_t Page = 0;
    const SearchHitList& SearchHits() const override { return Hits; }
    // Not entered in Calls, so a test that compares the calls sees page and highlight changes
    // only.
    void SetSearchHits(SearchHitList value) override { Hits = std::move(value); }

    SearchHighlightValue Highlight;
    SearchHitList Hits;
    std::vector<std::string> Calls;
};

class FakeSearchOwner final : public Search::IDocSearchUIDelegate
{
public:
    std::optional<QUuid> TryGetSelectedDocument() override { return Selected; }
    // A random id stands for an open document; resetting it means that none is selected.
    std::optional<QUuid> Selected = QUuid::createUuid();
};

class CountingSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    // Counts document searches only; other kinds of use are ignored.
    void IncrementUseCountByType(Shared::Canvas::Model::Services::Settings::CampaignUseCountType type) override
    {
        if (type == Shared::Canvas::Model::Services::Settings::CampaignUseCountType::DocumentSearch)
            ++Searches;
    }
    std::atomic<int> Searches = 0;
};

// Answers matches made by a function, one per step of the walk; a step may
// wait for the test (Gate) or throw.
class FakeSearchAdapter final : public Search::DocSearchModelAdapter
{
public:
    using Step = std::function<std::optional<DocumentSearchResult>(int index)>;

    // The document id is ignored. The options are added to the recorded query: "dog" with both set
    // becomes "dog|case|word", and with neither it stays "dog".
    Shared::Types::LazySequence<DocumentSearchResult> SearchText(QUuid, const QString& query, bool caseSensitive,
                                                                 bool wholeWord) override
    {
        {
            std::lock_guard lock(Mutex);
            Queries.push_back(query + (caseSensitive ? "|case" : "") + (wholeWord ? "|word" : ""));
        }
        // A copy, so a test may replace Steps while this search is still being walked.
        Step step = Steps;
        return Shared::Types::LazySequence<DocumentSearchResult>([step] { return Walk(step); });
    }

    // The function is taken by value because it then lives in the coroutine's frame; a reference
    // could dangle once the caller has returned. The index starts at 0 for each walk. An empty
    // answer ends it, and an exception from the step passes to whoever reads the sequence.
    static QCoro::Generator<DocumentSearchResult> Walk(Step step)
    {
        for (int i = 0;; ++i) {
            auto next = step(i);
            if (!next)
                co_return;
            co_yield *next;
        }
    }

    // Every hit has the same region, so tests tell hits apart by page and text.
    static DocumentSearchResult Hit(std::uint32_t page, const QString& result, const QString& ambient)
    {
        DocumentSearchResult hit;
        hit.Page = page;
        hit.Result = result;
        hit.AmbientContent = ambient;
        hit.Region = Shared::Types::Geometry::Rectangle2D(10, 20, 110, 40);
        return hit;
    }

    // Finds nothing until a test sets its own steps.
    Step Steps = [](int) { return std::optional<DocumentSearchResult>(); };
    std::mutex Mutex;
    std::vector<QString> Queries;
};

// Keeps the forms it is given; the test raises their events and closes them.
class FakeMarkupModals final : public ::Kestrova::Services::ILegacyModalService
{
public:
    CurrentObservable& Current() override { return _currentView; }
    // Only stores the operation: nothing is shown or completed until the test does it.
    void Enqueue(std::shared_ptr<::Kestrova::Services::IDialogOperation> operation) override
    {
        Queued.push_back(std::move(operation));
    }

    std::vector<std::shared_ptr<::Kestrova::Services::IDialogOperation>> Queued;

private:
    // Stays null, so no form is ever current. It is declared before the view below, which is
    // initialized from it; members are initialized in the order of declaration.
    std::shared_ptr<Shared::Foundation::Observable<ILegacyModalService*,
                                                   std::shared_ptr<::Kestrova::Services::IDialogOperation>>>
        _current;
    CurrentObservable _currentView{this, _current, nullptr};
};

class FakeMarkupOwner final : public MarkupHistory::IMarkupHistoryVMDelegate
{
public:
    std::optional<QUuid> TryGetSelectedDocument() override { return Selected; }
    std::optional<QUuid> Selected = QUuid::createUuid();
};

// Answers a fixed history, made anew by a function of the filter; counts
// the loads and the filters they were given.
class FakeMarkupAdapter final : public MarkupHistory::MarkupHistoryAdapter
{
public:
    using Make = std::function<Shared::Document::MarkupHistoryData(const Shared::Document::MarkupHistoryFilters&)>;

    // The base gets no model; both overrides answer without it.
    FakeMarkupAdapter() : MarkupHistoryAdapter(nullptr) {}

    // A coroutine, so the filters are taken by value and stay valid in its frame. They are
    // recorded before the failure check, which means that failed loads are counted too.
    Shared::Types::Async::SharedTask<std::optional<Shared::Document::MarkupHistoryData>>
    GetMarkupHistory(QUuid, Shared::Document::MarkupHistoryFilters filters, std::stop_token) override
    {
        {
            std::lock_guard lock(Mutex);
            Filters.push_back(filters);
        }
        // Thrown inside the coroutine, so the error goes to the task and not straight to the
        // caller.
        if (Fails)
            throw Shared::Diagnostics::InvalidOperationException(QStringLiteral("closed"));
        co_return MakeHistory(filters);
    }
    // Ten pages for any document id.
    std::uint32_t PageCount(QUuid) override { return 10; }

    // An empty history unless a test sets its own function.
    Make MakeHistory = [](const Shared::Document::MarkupHistoryFilters&) { return Shared::Document::MarkupHistoryData(); };
    std::atomic<bool> Fails = false;
    std::mutex Mutex;
    std::vector<Shared::Document::MarkupHistoryFilters> Filters;
};

} // namespace Kestrova::Views::Parts::MainMenu::Testing

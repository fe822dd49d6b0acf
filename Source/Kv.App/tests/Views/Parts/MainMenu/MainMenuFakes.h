#pragma once

#include "Kv.App/Views/Parts/MainMenu/Navigation/Search/DocumentSearchViewModel.h"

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
        Calls.push_back(withHistory ? "page+history" : "page");
    }
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return Highlight; }
    void SetSearchHighlight(SearchHighlightValue value) override
    {
        Highlight = value;
        Calls.push_back(value ? "highlight" : "unhighlight");
    }
    void RenderOccurred() override {}

    std::uint32_t Page = 0;
    SearchHighlightValue Highlight;
    std::vector<std::string> Calls;
};

class FakeSearchOwner final : public Search::IDocSearchUIDelegate
{
public:
    std::optional<QUuid> TryGetSelectedDocument() override { return Selected; }
    std::optional<QUuid> Selected = QUuid::createUuid();
};

class CountingSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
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

    Shared::Types::LazySequence<DocumentSearchResult> SearchText(QUuid, const QString& query, bool caseSensitive,
                                                                 bool wholeWord) override
    {
        {
            std::lock_guard lock(Mutex);
            Queries.push_back(query + (caseSensitive ? "|case" : "") + (wholeWord ? "|word" : ""));
        }
        Step step = Steps;
        return Shared::Types::LazySequence<DocumentSearchResult>([step] { return Walk(step); });
    }

    static QCoro::Generator<DocumentSearchResult> Walk(Step step)
    {
        for (int i = 0;; ++i) {
            auto next = step(i);
            if (!next)
                co_return;
            co_yield *next;
        }
    }

    static DocumentSearchResult Hit(std::uint32_t page, const QString& result, const QString& ambient)
    {
        DocumentSearchResult hit;
        hit.Page = page;
        hit.Result = result;
        hit.AmbientContent = ambient;
        hit.Region = Shared::Types::Geometry::Rectangle2D(10, 20, 110, 40);
        return hit;
    }

    Step Steps = [](int) { return std::optional<DocumentSearchResult>(); };
    std::mutex Mutex;
    std::vector<QString> Queries;
};

} // namespace Kestrova::Views::Parts::MainMenu::Testing

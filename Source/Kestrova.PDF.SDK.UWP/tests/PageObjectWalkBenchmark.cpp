#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"
#include "Kestrova.PDF.SDK.UWP/PdsPath.h"
#include "Kestrova.PDF.SDK.UWP/PdsText.h"
#include "kestrovapdfsdk.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

namespace page_object_walk_benchmark {

namespace {

using Kestrova::Sdk::PdfDoc;
using Kestrova::Sdk::PdfMatrix;
using Kestrova::Sdk::PdfPage;
using Kestrova::Sdk::PdfPoint;
using Kestrova::Sdk::PdfRect;
using Kestrova::Sdk::PdfSDK;
using Kestrova::Sdk::PdsContent;

constexpr int kObjects = 5000;

// A page of many small filled and stroked paths and text objects, made
// through the engine, walked once through the binding and once through the
// raw exports.
struct Fixture
{
    PdfSDK sdk;
    std::optional<PdfDoc> doc;
    std::optional<PdfPage> page;
    std::optional<PdsContent> content;

    Fixture()
    {
        doc = sdk.CreateDoc();
        page = doc->CreatePage(-1, PdfRect(0, 0, 612, 792));
        content = page->GetContent();
        for (int i = 0; i < kObjects; ++i) {
            const float x = static_cast<float>(i % 100) * 6, y = static_cast<float>(i / 100) * 15;
            if (i % 10 == 0) {
                auto text = content->AddNewText(-1, nullptr, PdfMatrix(1, 0, 0, 1, x, y));
                text->SetText(QStringLiteral("W"));
                continue;
            }
            auto path = content->AddNewPath(-1, PdfMatrix());
            path->MoveTo(PdfPoint(x, y));
            path->LineTo(PdfPoint(x + 5, y));
            path->LineTo(PdfPoint(x + 5, y + 5));
            path->ClosePath();
            path->SetFillType(kFillRuleWinding);
            path->SetStroke(i % 2 == 0);
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

// One walk each, kept out of line so an instruction profile can count them
// per call.
[[gnu::noinline]] float WalkThroughExports(::PdsContent* content)
{
    float sum = 0;
    const int n = PdsContentGetNumObjects(content);
    for (int i = 0; i < n; ++i) {
        auto* object = PdsContentGetObject(content, i);
        sum += static_cast<float>(PdsPageObjectGetObjectType(object));
        ::PdfRect box{};
        PdsPageObjectGetBBox(object, &box);
        ::PdfGraphicState gstate{};
        PdsPageObjectGetGState(object, &gstate);
        sum += box.right + gstate.line_width;
    }
    return sum;
}

[[gnu::noinline]] float WalkThroughBinding(const PdsContent& content)
{
    float sum = 0;
    const int n = content.GetNumObjects();
    for (int i = 0; i < n; ++i) {
        auto object = content.GetObject(i);
        sum += static_cast<float>(object->GetObjectType());
        sum += object->GetBBox().right + object->GetGState().line_width;
    }
    return sum;
}

void BM_PageObjectWalkThroughExports(benchmark::State& state)
{
    auto& f = Shared();
    auto* content = static_cast<::PdsContent*>(f.content->_obj());
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkThroughExports(content));
    state.SetItemsProcessed(state.iterations() * kObjects);
}

void BM_PageObjectWalkThroughBinding(benchmark::State& state)
{
    auto& f = Shared();
    for (auto _ : state)
        benchmark::DoNotOptimize(WalkThroughBinding(*f.content));
    state.SetItemsProcessed(state.iterations() * kObjects);
}

// Both walks back to back in every iteration: on a loaded machine the
// ratio of each adjacent pair is steadier than two separate runs. Reports
// the median pair's ratio (binding over exports).
void BM_PageObjectWalkPaired(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    auto& f = Shared();
    auto* content = static_cast<::PdsContent*>(f.content->_obj());
    std::vector<double> ratios;
    bool bindingFirst = false;
    for (auto _ : state) {
        // Which walk goes first alternates, so neither gains from the other.
        const auto t0 = Clock::now();
        if (bindingFirst)
            benchmark::DoNotOptimize(WalkThroughBinding(*f.content));
        else
            benchmark::DoNotOptimize(WalkThroughExports(content));
        const auto t1 = Clock::now();
        if (bindingFirst)
            benchmark::DoNotOptimize(WalkThroughExports(content));
        else
            benchmark::DoNotOptimize(WalkThroughBinding(*f.content));
        const auto t2 = Clock::now();
        const double first = std::chrono::duration<double>(t1 - t0).count();
        const double second = std::chrono::duration<double>(t2 - t1).count();
        ratios.push_back(bindingFirst ? first / second : second / first);
        bindingFirst = !bindingFirst;
    }
    if (!ratios.empty()) {
        std::nth_element(ratios.begin(), ratios.begin() + static_cast<std::ptrdiff_t>(ratios.size() / 2), ratios.end());
        state.counters["binding_over_exports"] = ratios[ratios.size() / 2];
    }
    state.SetItemsProcessed(state.iterations() * kObjects * 2);
}

BENCHMARK(BM_PageObjectWalkThroughExports);
BENCHMARK(BM_PageObjectWalkThroughBinding);
BENCHMARK(BM_PageObjectWalkPaired);

} // namespace

} // namespace page_object_walk_benchmark

// Two users' whole clients in one process on a document of the reference
// service: A draws 50 pen strokes through the data editor, one after the
// other, and B's page announces each. Measured on the one monotonic clock
// both the service and this process read: from the service storing A's
// command to B's AnnotationsChanged (goal: median under 200 ms on loopback),
// and from A's edit to B's page (reported only: the upload queue samples
// once a second, which bounds it).
#include "Services/CloudClientStack.h"

#include "Kv.Cloud/Services/ApiVersionService.h"
#include "Kv.Shared.Canvas/Services/Geometry/Win2dGeometryService.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Document/Elements/ElementChangeArgs.h"
#include "Kv.Shared.Document/TextStyle.h"

#include <benchmark/benchmark.h>

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <vector>

namespace two_client_latency_bench {

namespace {

using namespace Kestrova;
using Cloud::Testing::Client;
using Cloud::Testing::WaitUntilHolds;

// The verdict at the end also demands exactly this many matched samples, so changing it moves the
// loop and the final check together.
constexpr int Strokes = 50;
// The check uses "at or above", so a median of exactly 200.0 already misses the goal.
constexpr double MedianGoalMs = 200;

// Milliseconds on the monotonic clock; the service's commit times are on it too.
double MonotonicMs()
{
    // Microseconds are counted first and then divided, which keeps the fraction: 1234567
    // microseconds become 1234.567 ms, where a cast straight to milliseconds would give 1234.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return double(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1000.0;
}

// Takes its own copy, because sorting must not reorder the caller's samples. No samples give 0, so
// the caller has to check the count before it trusts a low result.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // For an even count this is the upper of the two middle values: 50 samples give index 25, the
    // 26th smallest, and nothing is averaged.
    return values[values.size() / 2];
}

// When each annotation was first announced as added on a page.
class AddedTimes
{
public:
    // The handler captures this, so the object must stay at the address where it was built for as
    // long as the page may raise the event.
    explicit AddedTimes(const std::shared_ptr<Cloud::Model::OnlinePage>& page)
    {
        _subscription = page->AnnotationsChanged.Subscribe(
            [this](const std::shared_ptr<Shared::Document::IPage>&, const Shared::Document::Elements::ElementChangeArgs& args) {
                if (args.Action() != Shared::Document::Enumerations::PageElementAction::Add)
                    return;
                // The time is taken before the lock, so waiting for a reader does not count as
                // latency. One reading stands for all elements of the same event.
                const double now = MonotonicMs();
                std::lock_guard lock(_mutex);
                // Elements that are not annotations are passed over, and an id already in the map
                // keeps its first time, so a repeated announcement cannot make a stroke look
                // slower.
                for (const auto& element : args.Elements())
                    if (auto annotation = std::dynamic_pointer_cast<Shared::Document::Annotations::IDocumentAnnotation>(element))
                        if (!_at.contains(annotation->Id()))
                            _at.insert(annotation->Id(), now);
            });
    }

    // An empty result means the annotation has not been announced yet. The benchmark uses that as
    // its wait condition and later looks up the same times for the statistics.
    std::optional<double> Of(const QString& id) const
    {
        // The wait loop asks while the page may be announcing on another thread, so reads of the
        // hash take the same lock as the inserts.
        std::lock_guard lock(_mutex);
        const auto found = _at.constFind(id);
        return found == _at.constEnd() ? std::nullopt : std::optional<double>(*found);
    }

private:
    mutable std::mutex _mutex;
    QHash<QString, double> _at;
    // Declared last and so destroyed first, before the hash and the mutex that its handler uses.
    Shared::Types::Framework::EventConnection _subscription;
};

// Setup and warm-up run before the measured loop. The loop notes just an id and an edit time per
// stroke; afterwards these are joined by annotation id with the service's commit list and with the
// times seen on B's page.
void AStrokeReachesTheOtherClient(benchmark::State& state)
{
    // A static local is initialised once in a process, so entering the benchmark again does not
    // register the thread a second time.
    static const bool registered = [] {
        Shared::Diagnostics::UIThreadRegistry::Register();
        return true;
    }();
    (void)registered;
    Shared::Document::TextStyle::SetDefaultTextStyles(QStringLiteral("Kestrova Sans"), QStringLiteral("KestrovaSans"));
    Shared::Canvas::Services::Geometry::Win2dGeometryService::Install();

    Kestrova::Testing::Cloud::ReferenceCloudService server;
    if (!server.Start()) {
        state.SkipWithError(server.Error().toStdString().c_str());
        return;
    }
    // Returns the parsed body alone. A reply that is not JSON parses to a null document, from
    // which the lookups below read empty strings.
    const auto control = [&](const QByteArray& method, const QString& path, const QJsonObject& body = {}) {
        return QJsonDocument::fromJson(server.Send(method, path, QJsonDocument(body).toJson(QJsonDocument::Compact)).Body);
    };
    const auto idOf = [](const QJsonObject& user) { return user.value(QStringLiteral("id")).toString(); };
    const QString ada = idOf(server.AddUser(QStringLiteral("ada@example.test"), QStringLiteral("pw-a"), QStringLiteral("Ada")));
    const QString bob = idOf(server.AddUser(QStringLiteral("bob@example.test"), QStringLiteral("pw-b"), QStringLiteral("Bob")));
    // Ada owns the document and Bob is entered as a collaborator, so both can open it. Its one
    // page starts without annotations, so what B's page adds later comes from A's strokes.
    const QString documentId =
        control("POST", QStringLiteral("/__test__/documents"),
                {{QStringLiteral("ownerId"), ada},
                 {QStringLiteral("users"), QJsonObject{{bob, QStringLiteral("Collaborator")}}},
                 {QStringLiteral("pages"), QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("p1")},
                                                                  {QStringLiteral("annotations"), QJsonArray()}}}}})
            .object()
            .value(QStringLiteral("id"))
            .toString();
    const auto tokenFor = [&](const QString& userId) {
        return control("POST", QStringLiteral("/__test__/tokens"), {{QStringLiteral("userId"), userId}})
            .object()
            .value(QStringLiteral("accessToken"))
            .toString();
    };
    // The deployment is read from the server that was just started, and both clients share this
    // one object.
    const auto api = std::make_shared<Cloud::Services::ApiVersionService>(
        std::make_shared<Cloud::Testing::ProductionEnvironment>(), Cloud::Services::CloudDeployment::Parse(server.DeploymentJson()));

    auto a = std::make_unique<Client>(ada, tokenFor(ada), api);
    auto b = std::make_unique<Client>(bob, tokenFor(bob), api);
    // The second Open is not tried when the first one fails.
    if (!a->Open(documentId, ada) || !b->Open(documentId, bob)) {
        state.SkipWithError("a client did not open the document");
        return;
    }
    // Subscribed before the first stroke is drawn; otherwise its announcement could pass unseen
    // and the warm-up would wait until its limit.
    AddedTimes added(b->Page());

    // A first stroke, unmeasured, so both hubs are connected and listening.
    const QString warmUp = a->Stroke(700);
    // An empty id means there is nothing to wait for and fails at once. The warm-up id is not put
    // into the edits, so the cost of connecting stays out of the figures.
    if (warmUp.isEmpty() || !WaitUntilHolds([&] { return added.Of(warmUp).has_value(); }, 30000)) {
        state.SkipWithError("the first stroke never reached the other client");
        return;
    }

    QList<QPair<QString, double>> edits;
    bool arrived = true;
    for (auto _ : state) {
        // The next stroke is drawn after B has seen the one before, so strokes do not queue up
        // behind each other. The first one that is lost ends the loop, since arrived stays false.
        for (int i = 0; i < Strokes && arrived; ++i) {
            // Read before the edit is made, so the time A itself needs for the stroke is part of
            // the edit-to-page figure.
            const double at = MonotonicMs();
            // The argument runs from 100 to 590 in steps of 10 and so never meets the 700 of the
            // warm-up stroke.
            const QString id = a->Stroke(100 + 10 * i);
            // Noted before the wait, so a lost stroke is in the list too; the statistics then skip
            // it because it has no time on B's page.
            edits.append({id, at});
            arrived = !id.isEmpty() && WaitUntilHolds([&] { return added.Of(id).has_value(); }, 30000);
        }
    }

    QHash<QString, double> committed;
    for (const auto value : control("GET", QStringLiteral("/__test__/commits")).array()) {
        const auto commit = value.toObject();
        const QString id = commit.value(QStringLiteral("annotId")).toString();
        // If the service lists several commits for one annotation, the first in its reply counts.
        if (!committed.contains(id))
            committed.insert(id, commit.value(QStringLiteral("at")).toDouble());
    }
    std::vector<double> fromCommit;
    std::vector<double> fromEdit;
    bool ordered = true;
    for (const auto& [id, editAt] : edits) {
        const auto seen = added.Of(id);
        // A stroke missing on either side is left out here, which makes fromCommit shorter than
        // Strokes and is reported by the size check below.
        if (!seen || !committed.contains(id))
            continue;
        const double commitAt = committed.value(id);
        // The three times come from two sources, and subtracting them has meaning just when they
        // lie on one clock. A single stroke out of order clears the flag for the whole run.
        ordered = ordered && editAt <= commitAt && commitAt <= *seen;
        // With an edit at 1000 ms, a commit at 1400 and the announcement at 1450, this adds 50 and
        // the next line adds 450.
        fromCommit.push_back(*seen - commitAt);
        fromEdit.push_back(*seen - editAt);
    }
    const double median = Median(fromCommit);
    const auto worst = [](const std::vector<double>& values) { return values.empty() ? 0 : *std::max_element(values.begin(), values.end()); };
    state.counters["strokes"] = double(fromCommit.size());
    state.counters["commit_to_change_median_ms"] = median;
    state.counters["commit_to_change_max_ms"] = worst(fromCommit);
    state.counters["edit_to_page_median_ms"] = Median(fromEdit);
    state.counters["edit_to_page_max_ms"] = worst(fromEdit);
    // Printed before the verdicts, so the figures can be read even when one of the checks below
    // turns the run into an error.
    std::fprintf(stderr,
                 "%zu strokes: service commit to the other client's AnnotationsChanged median %.1f ms (goal under %.0f ms), worst %.1f ms; "
                 "edit to the other page median %.1f ms, worst %.1f ms (bounded by the upload queue's one-second sampling)\n",
                 fromCommit.size(), median, MedianGoalMs, worst(fromCommit), Median(fromEdit), worst(fromEdit));

    // The clients go while the server is still running, the watching one first.
    b.reset();
    a.reset();
    // The order runs from cause to effect. A lost stroke also leaves too few samples, so it is
    // named first, and the goal is judged last, on a complete set with times in order.
    if (!arrived)
        state.SkipWithError("a stroke never reached the other client");
    else if (fromCommit.size() != size_t(Strokes))
        state.SkipWithError("the service recorded no commit for some strokes");
    else if (!ordered)
        state.SkipWithError("a commit time lies outside its edit and its announcement: the clocks disagree");
    else if (median >= MedianGoalMs)
        state.SkipWithError("the other client heard of the commits later than the goal");
}

// One iteration already holds all 50 strokes, so the reported time is that of the whole series.
// Wall time is used because the loop spends its time waiting, which CPU time would hardly show.
BENCHMARK(AStrokeReachesTheOtherClient)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

} // namespace two_client_latency_bench

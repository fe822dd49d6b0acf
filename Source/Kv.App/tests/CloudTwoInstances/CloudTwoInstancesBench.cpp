// Two running applications on one cloud document of the reference service:
// A draws 30 pen strokes on page 1, one after the other, and B shows each.
// On the monotonic clock all three processes read: from the service storing
// A's command to B's page announcing it (goal: median under 200 ms) and to
// B's first frame with the ink (goal: median under 300 ms); from A's pen
// release to B's frame, reported against 1.2 s, which the upload queue's
// one-second sampling bounds.
#include "PeerProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <vector>

namespace cloud_two_instances_bench {

namespace {

using namespace cloud_two_instances;
using Kestrova::Testing::Cloud::ReferenceCloudService;

constexpr int Strokes = 30;
// The goals are judged on medians with >=, so a median of exactly 200 or 300 ms already fails the
// run.
constexpr double EventGoalMs = 200;
constexpr double FrameGoalMs = 300;
// Only printed beside the measured release times; no check compares against it.
constexpr double ReleaseToFrameBoundMs = 1200;

// Times B gives for one annotation. A negative Shown means no frame with the ink yet, which is
// what AllShown tests.
struct Arrival
{
    double Added = -1;
    double Shown = -1;
};

// B's answer to "arrivals": "id:added:shown|...".
std::map<QString, Arrival> ParseArrivals(const QString& answer)
{
    // An answer that isn't ok gives the same empty map as a page with no arrivals, so a caller
    // that must tell them apart checks the raw answer first.
    std::map<QString, Arrival> arrivals;
    if (!IsOk(answer))
        return arrivals;
    // Fields are counted from the right, so an id may itself hold colons: "x:y:12.5:20" gives id
    // "x:y", Added 12.5 and Shown 20. A repeated id keeps its last entry.
    for (const auto& entry : Value(answer).split(QLatin1Char('|'), Qt::SkipEmptyParts))
        arrivals[entry.section(QLatin1Char(':'), 0, -3)] = {entry.section(QLatin1Char(':'), -2, -2).toDouble(),
                                                            entry.section(QLatin1Char(':'), -1).toDouble()};
    return arrivals;
}

// The count is a minimum, but every entry must be shown, those beyond the count included.
bool AllShown(const std::map<QString, Arrival>& arrivals, size_t count)
{
    return arrivals.size() >= count &&
           std::all_of(arrivals.begin(), arrivals.end(), [](const auto& entry) { return entry.second.Shown >= 0; });
}

// Takes a copy, so sorting leaves the caller's order alone. An even count gives the upper of the
// two middle values: for 30 strokes, index 15, the sixteenth smallest. Empty input gives 0.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The empty case is answered first because max_element would return end(), which must not be
// dereferenced.
double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// Strokes go one at a time: A answers with its release time, then B is polled until the new ink is
// shown. The service's commit times are fetched only after the last stroke and joined to B's times
// by annotation id.
void AStrokeShowsInTheOtherWindow(benchmark::State& state)
{
    ReferenceCloudService cloud;
    if (!cloud.Start()) {
        state.SkipWithError(cloud.Error().toStdString().c_str());
        return;
    }
    const auto idOf = [](const QJsonObject& user) { return user.value(QStringLiteral("id")).toString(); };
    const QString ada = idOf(cloud.AddUser(QStringLiteral("ada@example.test"), QStringLiteral("engines-one"),
                                           QStringLiteral("Ada"), QStringLiteral("Byron")));
    const QString bob = idOf(cloud.AddUser(QStringLiteral("bob@example.test"), QStringLiteral("engines-two"),
                                           QStringLiteral("Bob"), QStringLiteral("Babbage")));
    const QString shared = SeedDocument(cloud, ada, QStringLiteral("Difference engine notes"), 1);
    const QString deployment = cloud.WriteDeploymentOverride();
    // Declared after the service, so both peers are destroyed before it.
    PeerProcess a(QStringLiteral("a"), deployment);
    PeerProcess b(QStringLiteral("b"), deployment);
    // SkipWithError does not leave the function; during the setup each caller returns right after
    // it.
    const auto fail = [&](const char* why, PeerProcess* peer = nullptr) {
        if (peer)
            std::fprintf(stderr, "%s\n", peer->Log().toStdString().c_str());
        state.SkipWithError(why);
    };
    if (shared.isEmpty() || !a.Start() || !b.Start())
        return fail("the service or a peer did not start");
    if (!IsOk(a.Ask(QStringLiteral("signin ada@example.test engines-one"))) ||
        !IsOk(b.Ask(QStringLiteral("signin bob@example.test engines-two"))))
        return fail("a peer did not sign in");
    const QString link = a.Ask(QStringLiteral("link %1").arg(shared));
    if (!IsOk(link) ||
        !IsOk(b.Ask(QStringLiteral("open kestrovapdf:documents/links/%1/consume").arg(Value(link)))) ||
        !IsOk(a.Ask(QStringLiteral("open kestrovapdf:documents/%1").arg(shared))))
        return fail("the document was not shared");
    for (auto* peer : {&a, &b}) {
        if (!peer->AskUntil(QStringLiteral("tabs"), [&](const QString& answer) { return answer.contains(shared); })
                 .contains(shared) ||
            !IsOk(peer->AskUntil(QStringLiteral("count 1"), IsOk)) || !IsOk(peer->Ask(QStringLiteral("settle"))))
            return fail("a peer does not show the document", peer);
    }

    // Each call asks B afresh, so the result is a snapshot of that moment.
    const auto arrivals = [&] { return ParseArrivals(b.Ask(QStringLiteral("arrivals 1"))); };
    if (!IsOk(b.Ask(QStringLiteral("arrivals 1"))))
        return fail("B cannot watch its page", &b);
    // A first stroke, unmeasured, so both hubs are connected and listening.
    if (!IsOk(a.Ask(QStringLiteral("line 1 690"))) ||
        !AllShown(ParseArrivals(b.AskUntil(QStringLiteral("arrivals 1"),
                                           [](const QString& answer) { return AllShown(ParseArrivals(answer), 1); })),
                  1))
        return fail("the first stroke never showed in the other window", &b);

    std::vector<std::pair<QString, double>> strokes; // B's annotation id, A's release
    // A failed stroke clears this instead of returning, so the loop ends and the figures gathered
    // so far are still printed before the failure is reported.
    bool shown = true;
    for (auto _ : state) {
        for (int i = 0; i < Strokes && shown; ++i) {
            // The baseline holds the unmeasured stroke too: for the first measured one its size is
            // 1, and the wait is for 2.
            const auto before = arrivals();
            // Positions run from 260 to 260 + 14 * 29 = 666, so no stroke repeats another's or the
            // unmeasured one at 690.
            const QString released = a.Ask(QStringLiteral("line 1 %1").arg(260 + 14 * i));
            if (!IsOk(released)) {
                std::fprintf(stderr, "A's line %d: %s\n", i, released.toStdString().c_str());
                shown = false;
                break;
            }
            const auto after = ParseArrivals(b.AskUntil(QStringLiteral("arrivals 1"), [&](const QString& answer) {
                return AllShown(ParseArrivals(answer), before.size() + 1);
            }));
            shown = AllShown(after, before.size() + 1);
            // A's answer carries no annotation id, so the release is tied to whichever id is new
            // since the baseline. This works because the next stroke waits for this one.
            for (const auto& [id, arrival] : after)
                if (!before.contains(id))
                    strokes.emplace_back(id, Value(released).toDouble());
        }
    }

    // emplace keeps the first commit listed for an annotation; later ones with the same id are
    // ignored.
    std::map<QString, double> committed;
    for (const auto value : QJsonDocument::fromJson(cloud.Send("GET", QStringLiteral("/__test__/commits")).Body).array()) {
        const auto commit = value.toObject();
        committed.emplace(commit.value(QStringLiteral("annotId")).toString(), commit.value(QStringLiteral("at")).toDouble());
    }
    const auto seen = arrivals();
    std::vector<double> toEvent;
    std::vector<double> toFrame;
    std::vector<double> releaseToFrame;
    bool ordered = true;
    // A stroke missing on either side is left out of all three lists, which shows later as a count
    // below 30.
    for (const auto& [id, released] : strokes) {
        const auto commit = committed.find(id);
        const auto arrival = seen.find(id);
        if (commit == committed.end() || arrival == seen.end())
            continue;
        ordered = ordered && released <= commit->second && commit->second <= arrival->second.Added &&
                  arrival->second.Added <= arrival->second.Shown;
        // Released at 1000, committed at 1400, announced at 1450 and shown at 1480 gives 50, 80
        // and 480 ms.
        toEvent.push_back(arrival->second.Added - commit->second);
        toFrame.push_back(arrival->second.Shown - commit->second);
        releaseToFrame.push_back(arrival->second.Shown - released);
    }
    state.counters["strokes"] = double(toEvent.size());
    state.counters["commit_to_page_event_median_ms"] = Median(toEvent);
    state.counters["commit_to_frame_median_ms"] = Median(toFrame);
    state.counters["release_to_frame_median_ms"] = Median(releaseToFrame);
    std::fprintf(stderr,
                 "%zu strokes: the service's commit to B's page event median %.1f ms (goal under %.0f), worst %.1f; "
                 "to B's first frame with the ink median %.1f ms (goal under %.0f), worst %.1f; "
                 "A's pen release to B's frame median %.1f ms, worst %.1f (bounded by the upload queue's "
                 "one-second sampling: %.0f ms)\n",
                 toEvent.size(), Median(toEvent), EventGoalMs, Worst(toEvent), Median(toFrame), FrameGoalMs,
                 Worst(toFrame), Median(releaseToFrame), Worst(releaseToFrame), ReleaseToFrameBoundMs);

    // The order matters: Median gives 0 for an empty list, which would meet both goals, so the
    // count and the time order are checked before the medians.
    if (!shown)
        fail("a stroke never showed in the other window", &b);
    else if (toEvent.size() != size_t(Strokes))
        fail("the service recorded no commit for some strokes");
    else if (!ordered)
        fail("a time lies outside its order (release, commit, page event, frame): the clocks disagree");
    else if (Median(toEvent) >= EventGoalMs || Median(toFrame) >= FrameGoalMs)
        fail("the other window heard of or showed the strokes later than the goal");
}

// One iteration, since the body draws its own 30 strokes and a second pass would break the count
// check. Real time is used because the work happens in other processes.
BENCHMARK(AStrokeShowsInTheOtherWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

} // namespace cloud_two_instances_bench

/*
 * Times one integer setting in AppSettings three ways: reading it, changing it, and changing it
 * with a Flush after each change. Each benchmark opens its own two files in a temporary folder,
 * which is declared first so that it is removed after the settings are gone.
 */
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace app_settings_bench {

namespace {

using namespace Kestrova::AppData::Settings;

void TypedReads(benchmark::State& state)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("l.json")), dir.filePath(QStringLiteral("r.json")));
    settings.Set(Keys::GroupInkStrokesTime, 900);
    for (auto _ : state)
        benchmark::DoNotOptimize(settings.Get(Keys::GroupInkStrokesTime));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TypedReads);

void TypedWrites(benchmark::State& state)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("l.json")), dir.filePath(QStringLiteral("r.json")));
    // Counting up makes each write a real change, so no round is spent on an equal value.
    int32_t value = 0;
    for (auto _ : state)
        settings.Set(Keys::GroupInkStrokesTime, ++value);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(TypedWrites);

// One changed setting until both files are replaced on disk.
void WriteToDisk(benchmark::State& state)
{
    QTemporaryDir dir;
    AppSettings settings(dir.filePath(QStringLiteral("l.json")), dir.filePath(QStringLiteral("r.json")));
    // Stores every listed key at its default first, so that both stores hold their whole table,
    // not one value, when timing starts.
    for (const auto& row : AllSettingKeys())
        settings.SetBoxed(QString::fromLatin1(row.Key), row.Default, row.Store, {});
    int32_t value = 0;
    for (auto _ : state) {
        settings.Set(Keys::GroupInkStrokesTime, ++value);
        settings.Flush();
    }
}
BENCHMARK(WriteToDisk)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace app_settings_bench

// The home screen over 10,000 entries with a list model on its shown files:
// one keystroke of search, the model's notifications included (goal: under
// 16 ms of UI-thread time); a change of the sort order (goal: under 100 ms);
// an arriving entry put in its place (goal: under 1 ms); the first load of
// every entry, counts included.
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace home_screen_benchmark {

namespace {

using namespace Kestrova::Testing::DashboardHome;

constexpr int HomeEntries = 10000;

// The data behind the home screen, and its view model if load is true. With false the entries are
// there but viewModel stays null, so that FirstLoad can time the loading itself.
struct Home
{
    explicit Home(bool load = true)
    {
        for (int i = 0; i < HomeEntries; ++i) {
            // Entry 100 is named "Report 3 100.pdf", and every fifth entry has the flag set, 2000
            // in all.
            auto file = std::make_shared<FakeFile>(QStringLiteral("Report %1 %2.pdf").arg(i % 97).arg(i), i % 5 == 0);
            // Steps of 37 seconds that wrap round within one day: entry 2335 is at second 86395
            // and entry 2336 at second 32. The times are therefore all different but not in the
            // order of the list.
            file->Accessed = QDateTime(QDate(2026, 1, 1), QTime(0, 0), Qt::UTC).addSecs(static_cast<qint64>(i) * 37 % 86400);
            file->Modified = file->ModifiedByMe = file->Accessed;
            file->Folder = QStringLiteral("Folder %1").arg(i % 13);
            fixture.Data->List.Add(file);
        }
        if (load)
            viewModel = fixture.MakeLoaded();
    }
    // Declared before the view model, so it outlives the view model made from it.
    HomeFixture fixture;
    std::shared_ptr<DashboardViewModel> viewModel;
};

void SearchKeystroke(benchmark::State& state)
{
    Home home;
    Kestrova::Shared::Foundation::Qml::ObservableListModel model(home.viewModel->Files());
    bool narrow = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // The text alternates so that each keystroke changes the result. "Report " is in every
        // name, while "Report 4" is in those whose first number is 4 or 40 to 49, which are 1134
        // of the 10,000.
        home.viewModel->SetSearchText(narrow ? QStringLiteral("Report 4") : QStringLiteral("Report "));
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        narrow = !narrow;
    }
}

void SortChange(benchmark::State& state)
{
    Home home;
    Kestrova::Shared::Foundation::Qml::ObservableListModel model(home.viewModel->Files());
    bool byName = false;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        // Switches between two orders, beginning with Location, because setting the order already
        // in use would give nothing to sort.
        home.viewModel->SetSelectedSortOption(byName ? SortOptions::Name : SortOptions::Location);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        byName = !byName;
    }
}

void ArrivingEntry(benchmark::State& state)
{
    Home home;
    Kestrova::Shared::Foundation::Qml::ObservableListModel model(home.viewModel->Files());
    int next = 0;
    for (auto _ : state) {
        // The file is made before the timer starts, and the counter gives each one a new name.
        auto file = std::make_shared<FakeFile>(QStringLiteral("Arrival %1.pdf").arg(next++), false);
        QElapsedTimer timer;
        timer.start();
        // The entry is added to the data's list and not to the view model, so the time covers what
        // the list's listeners do before Add returns. The list keeps growing, to 10,100 entries
        // after 100 iterations.
        home.fixture.Data->List.Add(file);
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
}

void FirstLoad(benchmark::State& state)
{
    for (auto _ : state) {
        // Making the 10,000 files is left out of the time; the clock runs for MakeLoaded alone.
        Home home(false);
        QElapsedTimer timer;
        timer.start();
        home.viewModel = home.fixture.MakeLoaded();
        state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
        // Guards the figure: a load that returned before all entries were counted would look fast,
        // so it is reported as an error.
        if (home.viewModel->AllFilesCount() != HomeEntries)
            state.SkipWithError("not every entry was counted");
    }
}

} // namespace

BENCHMARK(FirstLoad)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SearchKeystroke)->Iterations(10)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(SortChange)->Iterations(4)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(ArrivingEntry)->Iterations(100)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace home_screen_benchmark

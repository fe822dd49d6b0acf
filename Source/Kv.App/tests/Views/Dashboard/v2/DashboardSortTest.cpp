/*
 * Checks the order of the home screen's file list, both for small hand-written cases and against
 * two slow reference algorithms on random files. The references use the same FileComparer as a
 * yardstick, so the random tests judge how the list sorts and inserts, while the small cases pin
 * what the order itself should be. Later tests also bind a list model to the files and require its
 * rows to stay in step. Ties matter throughout: files are compared by pointer, so equal files in
 * the wrong order fail.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.DataModel/Enumerations/DashboardDocumentSortOptionsExtensions.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace dashboard_sort_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Enumerations::DashboardDocumentSortOptionsExtensions;

// Inverting works both ways within a pair, and values outside the pairs, such as 10 and -1, come
// back unchanged. Choosing the option that is already selected switches to its partner, while
// choosing another one selects it as it is.
TEST(DashboardSortTest, InvertPairsTheOptions)
{
    const QList<std::pair<int, int>> pairs{{0, 1}, {2, 3}, {4, 5}, {6, 7}, {8, 9}, {10, 10}, {-1, -1}};
    for (const auto& [a, b] : pairs) {
        EXPECT_EQ(static_cast<int>(DashboardDocumentSortOptionsExtensions::Invert(static_cast<SortOptions>(a))), b);
        EXPECT_EQ(static_cast<int>(DashboardDocumentSortOptionsExtensions::Invert(static_cast<SortOptions>(b))), a);
    }
    HomeFixture home;
    auto viewModel = home.MakeLoaded();
    viewModel->SetSelectedSortOption(SortOptions::Name);
    viewModel->DoSortFileWithOption(SortOptions::Name);
    EXPECT_EQ(viewModel->SelectedSortOption(), SortOptions::NameReversed);
    viewModel->DoSortFileWithOption(SortOptions::LastModified);
    // The second choice of the same option flips it, and the partner of LastModified is
    // LastModifiedByMe, not a reversed order.
    viewModel->DoSortFileWithOption(SortOptions::LastModified);
    EXPECT_EQ(viewModel->SelectedSortOption(), SortOptions::LastModifiedByMe);
}

TEST(DashboardSortTest, LocationAuthorAndTheGettingStartedFile)
{
    HomeFixture home;
    auto x = home.AddFile(QStringLiteral("x"), true);
    auto first = home.AddFile(QStringLiteral("Getting Started.pdf"));
    auto m = home.AddFile(QStringLiteral("m"));
    m->Folder = QStringLiteral("Alpha");
    m->AuthorText = QStringLiteral("Zed");
    auto n = home.AddFile(QStringLiteral("n"));
    n->Folder = QStringLiteral("Beta");
    n->AuthorText = QStringLiteral("Amy");
    auto y = home.AddFile(QStringLiteral("y"), true);
    auto viewModel = home.MakeLoaded();
    viewModel->SetSelectedSortOption(SortOptions::Location);
    // The two files added with true lead, then Beta comes before Alpha, and the getting started
    // file is last.
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"x", "y", "n", "m", "Getting Started.pdf"}));
    viewModel->SetSelectedSortOption(SortOptions::Author);
    // Just the first two are compared, because the other files were given no author here.
    EXPECT_EQ(NamesOf(viewModel->Files()).mid(0, 2), (QStringList{"n", "m"}));
    viewModel->SetSelectedSortOption(SortOptions::Name);
    EXPECT_EQ(NamesOf(viewModel->Files()).first(), "Getting Started.pdf");
    viewModel->SetSelectedSortOption(SortOptions::NameReversed);
    EXPECT_EQ(NamesOf(viewModel->Files()).last(), "Getting Started.pdf");
}

// The plain algorithms the list must agree with: adjacent swaps and a
// linear scan.
QList<FileModelPtr> BubbleSorted(QList<FileModelPtr> items, const Kestrova::Comparers::FileComparer& comparer)
{
    // Each outer pass carries the greatest remaining file to position i, so c, a, b becomes a, c,
    // b and then a, b, c. Equal neighbours are not swapped because the test is strictly greater,
    // which makes the sort stable. The list is taken by value, so the caller's order stays as it
    // was.
    for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i)
        for (int j = 1; j <= i; ++j)
            if (comparer.Compare(items[j - 1], items[j]) > 0)
                items.swapItemsAt(j - 1, j);
    return items;
}

// Finds the first place whose file is not less than the new one, so a newcomer goes in front of
// its equals. In a, c, c a new c gets index 1, and a new d gets 3, the size, meaning the end.
int LinearIndex(const QList<FileModelPtr>& items, const FileModelPtr& item, const Kestrova::Comparers::FileComparer& comparer)
{
    for (int i = 0; i < items.size(); ++i)
        if (comparer.Compare(items[i], item) >= 0)
            return i;
    return static_cast<int>(items.size());
}

// For each option, repeats two checks on small random lists: a full sort must equal the stable
// reference, and one file added afterwards must land where the linear scan says.
TEST(DashboardSortTest, AgreesWithAdjacentSwapsAndALinearScan)
{
    // The fixed seed repeats the same cases on each run of a build, so the option and round in a
    // failure message are enough to find the case again.
    std::mt19937 random(20260504);
    const QStringList names{"a", "b", "c", "Getting Started.pdf", "d"};
    const QStringList folders{"", "One", "Two"};
    const QStringList authors{"", "Ann", "Bob"};
    for (int option = 0; option <= 9; ++option) {
        HomeFixture home;
        // Stored before loading, so the view model starts with this option; the comparer below is
        // given the same one.
        home.Settings->Set(Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption, option);
        auto viewModel = home.MakeLoaded();
        Kestrova::Comparers::FileComparer comparer(home.Package);
        comparer.SetOption(static_cast<SortOptions>(option));
        for (int round = 0; round < 1000; ++round) {
            // The view model is kept between rounds and follows the list, so emptying the data
            // must empty the shown files too.
            while (home.Data->List.Count() > 0)
                home.Data->List.RemoveAt(0);
            ASSERT_EQ(viewModel->Files().Count(), 0);
            QList<FileModelPtr> models;
            const int count = 1 + static_cast<int>(random() % 7);
            // The bound is inclusive and makes one file more than count, which becomes the
            // newcomer. With count 3 there are four files: three are listed and sorted, and the
            // fourth is added later.
            for (int i = 0; i <= count; ++i) {
                auto file = std::make_shared<FakeFile>(names[static_cast<int>(random() % names.size())], random() % 3 == 0);
                // Three days and a handful of names, folders and authors make ties frequent, which
                // is where a wrong insertion or an unstable sort shows up.
                const int day = 1 + static_cast<int>(random() % 3);
                file->Modified = file->ModifiedByMe = file->Accessed = QDateTime(QDate(2026, 1, day), QTime(9, 0), Qt::UTC);
                if (!file->IsOnline())
                    file->Folder = folders[static_cast<int>(random() % folders.size())];
                file->AuthorText = authors[static_cast<int>(random() % authors.size())];
                models.append(file);
            }
            // Held back before the others are added, so the view model meets it for the first time
            // after the sort.
            const FileModelPtr last = models.takeLast();
            for (const auto& model : models)
                home.Data->List.Add(model);
            // Shuffled, then one full sort.
            auto& files = viewModel->Files();
            // The moves need not be an even shuffle; they just have to break the order that adding
            // the files produced.
            for (int k = 0; k < files.Count(); ++k)
                files.Move(static_cast<int>(random() % files.Count()), static_cast<int>(random() % files.Count()));
            // Captured after the shuffle and before the sort, because the order of equal files in
            // a stable sort depends on the order it starts from.
            QList<FileModelPtr> before;
            for (const auto& item : files)
                before.append(item->File());
            viewModel->SortFiles();
            QList<FileModelPtr> shown;
            for (const auto& item : files)
                shown.append(item->File());
            const auto expected = BubbleSorted(before, comparer);
            ASSERT_EQ(shown, expected) << "option " << option << " round " << round;
            home.Data->List.Add(last);
            QList<FileModelPtr> after;
            for (const auto& item : viewModel->Files())
                after.append(item->File());
            // The expected index is worked out on the sorted list without the newcomer, the state
            // the list was in when it was added.
            ASSERT_EQ(after.indexOf(last), LinearIndex(expected, last, comparer)) << "option " << option << " round " << round;
        }
    }
}

// A file whose date becomes newer jumps to its place at once. One whose date becomes older keeps
// its place, so that c still leads with a 2025 date although a and b are from 2026.
TEST(DashboardSortTest, ANewerDateMovesForwardAnOlderOneWaits)
{
    HomeFixture home;
    auto a = home.AddFile(QStringLiteral("a"));
    auto b = home.AddFile(QStringLiteral("b"));
    auto c = home.AddFile(QStringLiteral("c"));
    a->Accessed = QDateTime(QDate(2026, 1, 3), QTime(9, 0), Qt::UTC);
    b->Accessed = QDateTime(QDate(2026, 1, 2), QTime(9, 0), Qt::UTC);
    auto viewModel = home.MakeLoaded();
    viewModel->SetSelectedSortOption(SortOptions::LastOpenedByMe);
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"a", "b", "c"}));
    c->Touch(QDateTime(QDate(2026, 1, 9), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"c", "a", "b"}));
    c->Touch(QDateTime(QDate(2025, 1, 9), QTime(9, 0), Qt::UTC));
    EXPECT_EQ(NamesOf(viewModel->Files()), (QStringList{"c", "a", "b"}));
}

// Many rows at once (a whole sort, a search keystroke) reach a bound list
// model as one reset; the order must still be the one-by-one order.
// A bound list keeps its scroll place through removals, insertions and
// moves; a reset sends it back to the top.
TEST(DashboardSortTest, ASortOrFilterOfManyRowsArrivedAsOneResetLosingTheViewsPlace)
{
    HomeFixture home;
    home.Settings->Set(Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption,
                       static_cast<int>(SortOptions::Name));
    // Even numbers become minutes and odd ones report, 20 of each. The two-digit padding makes
    // each name distinct, so that "minutes 00" matches a single file.
    for (int i = 0; i < 40; ++i)
        home.AddFile(QStringLiteral("%1 %2").arg(i % 2 ? "report" : "minutes").arg(i, 2, 10, QLatin1Char('0')));
    auto viewModel = home.MakeLoaded();
    Kestrova::Shared::Foundation::Qml::ObservableListModel model(viewModel->Files());
    int resets = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    // Compares each row of the model with the file item at the same index by pointer, so a row
    // showing the wrong item fails even when the counts agree.
    const auto rowsMatch = [&] {
        if (model.rowCount() != viewModel->Files().Count())
            return false;
        for (int row = 0; row < model.rowCount(); ++row)
            if (model.data(model.index(row)).value<DashboardViewModel::FileItemPtr>() != viewModel->Files()[row])
                return false;
        return true;
    };
    // The steps run in order and each starts from the state the one before left, so they can't be
    // rearranged on their own. Shown is the number of files expected after the change.
    const struct
    {
        const char* Why;
        std::function<void()> Change;
        int Shown;
    } steps[] = {
        {"every row moves", [&] { viewModel->SetSelectedSortOption(SortOptions::NameReversed); }, 40},
        {"half the rows leave", [&] { viewModel->SetSearchText(QStringLiteral("report")); }, 20},
        {"they come back", [&] { viewModel->SetSearchText(QString()); }, 40},
        {"all but one leave", [&] { viewModel->SetSearchText(QStringLiteral("minutes 00")); }, 1},
        {"every row moves back", [&] {
             // The search is lifted first, so the sort that follows moves the full 40 rows and not
             // the single one left by the previous step.
             viewModel->SetSearchText(QString());
             viewModel->SetSelectedSortOption(SortOptions::Name);
         }, 40},
        {"a new sort keeps the search", [&] {
             viewModel->SetSearchText(QStringLiteral("report"));
             viewModel->SetSelectedSortOption(SortOptions::NameReversed);
         }, 20},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Why);
        step.Change();
        EXPECT_EQ(viewModel->Files().Count(), step.Shown);
        EXPECT_EQ(resets, 0);
        EXPECT_TRUE(rowsMatch());
    }
}

// Changes the search text over 80 files and predicts each result by hand: rows that still match
// stay in order, and newcomers are inserted one at a time.
TEST(DashboardSortTest, ManyChangesAtOnceKeepTheOneByOneOrder)
{
    std::mt19937 random(20261230);
    const QStringList names{"alpha", "beta", "gamma", "Getting Started.pdf", "delta", "omega"};
    const QStringList folders{"", "One", "Two"};
    // Going from "e" to "ta" just removes rows, since beta, delta and the getting started file
    // contain both. No name contains "zzz", which covers the empty list.
    const QStringList searches{"l", "", "e", "ta", "", "zzz", ""};
    for (int option = 0; option <= 9; ++option) {
        HomeFixture home;
        home.Settings->Set(Kestrova::AppData::Settings::Keys::PreferredDashboardSortOption, option);
        // With 80 files over six names and three days, many files tie under any option.
        for (int i = 0; i < 80; ++i) {
            auto file = home.AddFile(names[static_cast<int>(random() % names.size())], random() % 4 == 0);
            const int day = 1 + static_cast<int>(random() % 3);
            file->Modified = file->ModifiedByMe = file->Accessed = QDateTime(QDate(2026, 1, day), QTime(9, 0), Qt::UTC);
            if (!file->IsOnline())
                file->Folder = folders[static_cast<int>(random() % folders.size())];
        }
        auto viewModel = home.MakeLoaded();
        auto& files = viewModel->Files();
        Kestrova::Shared::Foundation::Qml::ObservableListModel model(files);
        Kestrova::Comparers::FileComparer comparer(home.Package);
        comparer.SetOption(static_cast<SortOptions>(option));
        const auto shownModels = [&files] {
            QList<FileModelPtr> shown;
            for (const auto& item : files)
                shown.append(item->File());
            return shown;
        };
        const auto rowsMatch = [&files, &model] {
            if (model.rowCount() != files.Count())
                return false;
            for (int row = 0; row < files.Count(); ++row)
                if (model.data(model.index(row)).value<DashboardViewModel::FileItemPtr>() != files[row])
                    return false;
            return true;
        };
        for (int k = 0; k < files.Count(); ++k)
            files.Move(static_cast<int>(random() % files.Count()), static_cast<int>(random() % files.Count()));
        // Worked out from the shuffled order, so it has to be done before SortFiles changes it.
        const auto expected = BubbleSorted(shownModels(), comparer);
        viewModel->SortFiles();
        ASSERT_EQ(shownModels(), expected) << "option " << option;
        ASSERT_TRUE(rowsMatch()) << "option " << option;
        for (const QString& search : searches) {
            // Kept rows stay; each newcomer, in the order of all files, goes
            // where a linear scan puts it.
            QList<FileModelPtr> expectedShown;
            // Reads the rows still shown under the previous search, which is why the whole
            // prediction comes before SetSearchText.
            for (const auto& model : shownModels())
                if (model->Name().contains(search, Qt::CaseInsensitive))
                    expectedShown.append(model);
            // Each insertion changes the list that the next scan sees. Two equal newcomers
            // therefore end up in the reverse of their order here: the first goes to index 0, and
            // the second is then put in front of it. Rows that were kept are skipped by pointer,
            // not by name, since many files share a name.
            for (const auto& item : viewModel->AllFiles()) {
                const FileModelPtr file = item->File();
                if (file->Name().contains(search, Qt::CaseInsensitive) && !expectedShown.contains(file))
                    expectedShown.insert(LinearIndex(expectedShown, file, comparer), file);
            }
            viewModel->SetSearchText(search);
            ASSERT_EQ(shownModels(), expectedShown) << "option " << option << " search " << search.toStdString();
            ASSERT_TRUE(rowsMatch()) << "option " << option << " search " << search.toStdString();
            // Becomes false when nothing matches, as with "zzz".
            EXPECT_EQ(viewModel->IsDisplayingAnyFile(), !expectedShown.isEmpty());
        }
    }
}

} // namespace dashboard_sort_test

/*
 * Checks a model that groups the entries of a flat list into rows of a given number of columns.
 * Changes to an observable collection pass through a list model into the row model, which has to
 * signal them to its views. The tests write the rows out as one string and compare it with the
 * expected grouping, and they record the signalled rows to see that no changed row is left out.
 */
#include "Kv.App/Controls/GridRows.h"

#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QAbstractItemModelTester>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace grid_rows_test {

namespace {

using Kestrova::Shared::Foundation::Qml::ObservableListModel;
using Kestrova::Shared::Types::Collections::ObservableCollectionX;
using Kestrova::Controls::GridRows;

// The rows as "a b c|d e".
QString Shown(const GridRows& rows)
{
    QStringList shown;
    for (int row = 0; row < rows.rowCount(); ++row) {
        QStringList names;
        for (const QVariant& item : rows.data(rows.index(row), GridRows::ItemsRole).toList())
            names << item.toString();
        // FirstRole is the flat index of the row's first entry: with three columns, row 2 starts
        // at 6.
        EXPECT_EQ(rows.data(rows.index(row), GridRows::FirstRole).toInt(), row * rows.Columns());
        shown << names.join(u' ');
    }
    return shown.join(u'|');
}

// The rows a view must read again after a change: those reported changed
// or inserted. A row left out would go on showing the files it showed.
class Reported
{
public:
    explicit Reported(GridRows& rows)
    {
        QObject::connect(&rows, &QAbstractItemModel::dataChanged, [this](const QModelIndex& first, const QModelIndex& last) {
            for (int row = first.row(); row <= last.row(); ++row)
                Rows.insert(row);
        });
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [this](const QModelIndex&, int first, int last) {
            for (int row = first; row <= last; ++row)
                Rows.insert(row);
        });
        QObject::connect(&rows, &QAbstractItemModel::modelReset, [this] { Reset = true; });
    }
    QSet<int> Rows;
    bool Reset = false;
};

} // namespace

TEST(GridRowsTest, EveryChangeOfTheFilesReachesTheRowsThatShowThem)
{
    struct Case
    {
        const char* name;
        std::function<void(ObservableCollectionX<QString>&)> change;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {"added at the end, filling the last row", [](auto& files) { files.Add("h"); }, "a b c|d e f|g h"},
        {"added at the end, opening a row", [](auto& files) { files.AddRange({"h", "i", "j"}); }, "a b c|d e f|g h i|j"},
        {"inserted at the front", [](auto& files) { files.Insert(0, QStringLiteral("z")); }, "z a b|c d e|f g"},
        {"removed from the middle", [](auto& files) { files.RemoveAt(4); }, "a b c|d f g"},
        {"removed, closing a row", [](auto& files) { files.RemoveAt(6); }, "a b c|d e f"},
        {"moved to the front", [](auto& files) { files.Move(5, 0); }, "f a b|c d e|g"},
        {"moved within a row", [](auto& files) { files.Move(3, 4); }, "a b c|e d f|g"},
        {"replaced", [](auto& files) { files.Set(2, QStringLiteral("x")); }, "a b x|d e f|g"},
        {"all gone", [](auto& files) { files.Clear(); }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ObservableCollectionX<QString> files;
        files.AddRange({"a", "b", "c", "d", "e", "f", "g"});
        ObservableListModel source(files);
        GridRows rows;
        rows.SetColumns(3);
        rows.SetSource(&source);
        // The tester listens to the model's signals and aborts the run when they break the rules
        // of an item model, such as a row count that does not match an announced insertion.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        const QStringList before = Shown(rows).split(u'|');
        // Created after the source is set, so that it holds only what the change under test
        // reports.
        Reported reported(rows);

        c.change(files);

        const QString after = Shown(rows);
        EXPECT_EQ(after, QLatin1String(c.shown));
        EXPECT_EQ(rows.EntryCount(), files.Count());
        // A reset makes a view read everything again, so there are no single rows to check.
        if (reported.Reset)
            continue;
        // Splitting an empty string gives one empty entry, which would count as a row that does
        // not exist.
        const QStringList shown = after.isEmpty() ? QStringList() : after.split(u'|');
        for (int row = 0; row < shown.size(); ++row) {
            // Removing e from three rows turns row 1 from "d e f" into "d f g", so row 1 must be
            // reported, while row 0 reads the same and need not be. Reporting an unchanged row is
            // allowed. A row past the old end counts as changed.
            const bool changed = row >= before.size() || before[row] != shown[row];
            EXPECT_TRUE(!changed || reported.Rows.contains(row)) << "row " << row << " now " << shown[row].toStdString();
        }
    }
}

TEST(GridRowsTest, TheColumnsRegroupTheFiles)
{
    ObservableCollectionX<QString> files;
    files.AddRange({"a", "b", "c", "d", "e"});
    ObservableListModel source(files);
    GridRows rows;
    rows.SetSource(&source);
    // Before a column count is set there is one column, so each entry has its own row.
    EXPECT_EQ(Shown(rows), "a|b|c|d|e");
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Reported reported(rows);
    // Five entries in two columns make three rows. Row 0 goes from "a" to "a b" and row 2 from "c"
    // to "e", so both must be reported, and without a reset.
    rows.SetColumns(2);
    EXPECT_EQ(Shown(rows), "a b|c d|e");
    EXPECT_FALSE(reported.Reset) << "a view over the rows keeps its place";
    EXPECT_TRUE(reported.Rows.contains(0) && reported.Rows.contains(2));
    // Zero columns could hold no entry, so the count is raised to 1.
    rows.SetColumns(0);
    EXPECT_EQ(rows.Columns(), 1);
    EXPECT_EQ(Shown(rows), "a|b|c|d|e");
}

TEST(GridRowsTest, ASourceGoneLeavesNoRows)
{
    ObservableCollectionX<QString> files;
    files.AddRange({"a", "b"});
    GridRows rows;
    {
        // The source dies at the end of this block while the row model lives on; the model must
        // then drop its rows and its pointer instead of reading a deleted object.
        ObservableListModel source(files);
        rows.SetSource(&source);
        EXPECT_EQ(rows.rowCount(), 2);
    }
    EXPECT_EQ(rows.rowCount(), 0);
    EXPECT_EQ(rows.Source(), nullptr);
}

} // namespace grid_rows_test

/*
 * Checks a row that follows one position of a list model and keeps the values of the entry there.
 * The tests change the collection under ObservableListModel, or emit dataChanged by hand, and then
 * look at the row's values, its valid state and its entryChanged count. How often the picture role
 * was read tells a needless refresh from a needed one. The last two tests cover a position with no
 * entry, a list reset and a model destroyed before the row.
 */
#include "Kv.App/Controls/ModelRow.h"

#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace model_row_test {

namespace {

using Kestrova::Controls::ModelRow;
using Kestrova::Shared::Foundation::Qml::ListModelRole;
using Kestrova::Shared::Foundation::Qml::ObservableListModel;
using Kestrova::Shared::Types::Collections::ObservableCollectionX;

// Entries "a" to "e"; the "picture" role counts its reads, as a tile's
// picture would be fetched again at each.
struct Entries
{
    Entries()
    {
        names.AddRange({"a", "b", "c", "d", "e"});
        // The picture role holds `this` to count its reads, so an Entries has to stay at the
        // address it was built at.
        model = std::make_unique<ObservableListModel>(
            names, QList<ListModelRole<QString>>{
                       {"key", [](const QString& n) { return QVariant(n); }},
                       {"name", [](const QString& n) { return QVariant(n.toUpper()); }},
                       {"picture", [this](const QString& n) { ++pictureReads; return QVariant(n + QStringLiteral(".png")); }},
                   });
    }
    // Declared before the model, so it is destroyed after the model that was built on it.
    ObservableCollectionX<QString> names;
    std::unique_ptr<ObservableListModel> model;
    int pictureReads = 0;
};

} // namespace

TEST(ModelRowTest, ARowReadsAgainOnlyWhenAnotherEntryComesToItOrItsOwnRoleChanges)
{
    struct Case
    {
        const char* name;
        std::function<void(Entries&)> change;
        // The name role upper-cases, so entry "c" is expected as "C"; inserting "z" in front puts
        // "b" at row 2, hence "B".
        const char* shown;
        int pictureReads;
        // How many times entryChanged fires: 0 when the row still has the same entry, even if one
        // of its roles is read again.
        int entries;
    };
    // The row watched is 2, showing "c".
    const std::vector<Case> cases = {
        {"inserted after it", [](Entries& e) { e.names.Add(QStringLiteral("f")); }, "C", 0, 0},
        {"inserted before it", [](Entries& e) { e.names.Insert(0, QStringLiteral("z")); }, "B", 1, 1},
        {"removed before it", [](Entries& e) { e.names.RemoveAt(0); }, "D", 1, 1},
        {"a move before it that leaves it", [](Entries& e) { e.names.Move(0, 1); }, "C", 0, 0},
        {"moved away", [](Entries& e) { e.names.Move(2, 4); }, "D", 1, 1},
        {"replaced", [](Entries& e) { e.names.Set(2, QStringLiteral("x")); }, "X", 1, 1},
        {"one role reported changed", [](Entries& e) {
             const QModelIndex at = e.model->index(2, 0);
             Q_EMIT e.model->dataChanged(at, at, {Qt::UserRole + 1});
         }, "C", 0, 0},
        {"another row's role reported changed", [](Entries& e) {
             const QModelIndex at = e.model->index(3, 0);
             // The same role as in the next case but on row 3, so the picture of row 2 must not be
             // read.
             Q_EMIT e.model->dataChanged(at, at, {Qt::UserRole + 2});
         }, "C", 0, 0},
        {"its picture reported changed", [](Entries& e) {
             const QModelIndex at = e.model->index(2, 0);
             Q_EMIT e.model->dataChanged(at, at, {Qt::UserRole + 2});
         }, "C", 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Entries entries;
        ModelRow row;
        row.SetKeyRole("key");
        row.SetModel(entries.model.get());
        row.SetRow(2);
        ASSERT_TRUE(row.Valid());
        ASSERT_EQ(row.Values()->value(QStringLiteral("name")).toString(), "C");
        // Filling the row has already read the picture, so counting starts after the setup; the
        // spy is attached this late for the same reason.
        entries.pictureReads = 0;
        QSignalSpy another(&row, &ModelRow::entryChanged);

        c.change(entries);

        EXPECT_EQ(row.Values()->value(QStringLiteral("name")).toString(), QLatin1String(c.shown));
        EXPECT_EQ(entries.pictureReads, c.pictureReads);
        EXPECT_EQ(another.count(), c.entries);
    }
}

TEST(ModelRowTest, ARowOutsideTheModelKeepsItsLastValuesUntilAnEntryComes)
{
    Entries entries;
    ModelRow row;
    row.SetModel(entries.model.get());
    row.SetRow(4);
    QSignalSpy valid(&row, &ModelRow::validChanged);

    // Four entries remain, rows 0 to 3, so row 4 has lost its entry but still shows "e".
    entries.names.RemoveAt(0);
    EXPECT_FALSE(row.Valid());
    EXPECT_EQ(row.Values()->value(QStringLiteral("name")).toString(), "E");

    entries.names.Add(QStringLiteral("f"));
    EXPECT_TRUE(row.Valid());
    EXPECT_EQ(row.Values()->value(QStringLiteral("name")).toString(), "F");
    EXPECT_EQ(valid.count(), 2);

    row.SetRow(-1);
    EXPECT_FALSE(row.Valid()) << "a pooled tile follows no entry";
    entries.names.Set(4, QStringLiteral("g"));
    EXPECT_EQ(row.Values()->value(QStringLiteral("name")).toString(), "F");
}

TEST(ModelRowTest, AModelGoneOrResetIsFollowed)
{
    Entries entries;
    ModelRow row;
    row.SetKeyRole("key");
    row.SetModel(entries.model.get());
    row.SetRow(0);
    // Cleared, the list resets; the same entry back is read again.
    entries.names.Clear();
    EXPECT_FALSE(row.Valid());
    entries.pictureReads = 0;
    entries.names.AddRange({"a", "q"});
    // Two entries came in, but only the one at row 0 is read, and its picture is read although "a"
    // carries the key shown before the reset.
    EXPECT_EQ(entries.pictureReads, 1);
    EXPECT_TRUE(row.Valid());

    entries.model.reset();
    EXPECT_FALSE(row.Valid());
    EXPECT_EQ(row.Model(), nullptr);
}

} // namespace model_row_test

/*
 * Checks that ObservableListModel turns collection changes into Qt model signals while its rows
 * stay equal to the collection. Changes with a position become insert, remove, move or data
 * signals; changes without one, and a cleared list, reset the model. Most tests read the model
 * back through data(), and the signal tests also run Qt's model tester, whose warnings are turned
 * into test failures. The rest covers roles, threads, lifetime and use from QML.
 */
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"

#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Collections/ObservableHashSet.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStringList>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Foundation::Qml {
namespace observable_list_model_test {

namespace {

using Types::Collections::ObservableCollectionX;
using Types::Collections::ObservableHashSet;

// Fails the test on every complaint of the model tester.
class ModelTesterComplaints
{
public:
    // The message handler is global to the process, so the previous one is kept and put back by
    // the destructor. Create this before the model tester: it then covers the tester's first
    // checks and is destroyed after it.
    ModelTesterComplaints() { _previous = qInstallMessageHandler(&Handle); }
    ~ModelTesterComplaints() { qInstallMessageHandler(_previous); }

private:
    // Static because Qt takes a plain function pointer. Debug output and messages of other
    // categories are dropped while this handler is installed.
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type != QtDebugMsg && QByteArray(context.category) == "qt.modeltest")
            ADD_FAILURE() << message.toStdString();
    }
    QtMessageHandler _previous;
};

// Reads through index() and data() as a view would. The default role is Qt::UserRole, the number
// of the model's first role.
QStringList Rows(const QAbstractItemModel& model, int role = Qt::UserRole)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row)
        rows << model.data(model.index(row, 0), role).toString();
    return rows;
}

// Which kind of model signal a change produced.
QString Signals(const std::vector<std::unique_ptr<QSignalSpy>>& spies)
{
    QStringList raised;
    for (const auto& spy : spies) {
        // Spies without a signal are left out, so no change gives an empty text. The signature is
        // cut at its first bracket: one insertion signal reads "rowsInserted 1".
        if (!spy->isEmpty())
            raised << QString::fromLatin1(spy->signal()).section('(', 0, 0) + " " + QString::number(spy->count());
    }
    return raised.join(", ");
}

// The order here fixes the order of the names in the text from Signals.
std::vector<std::unique_ptr<QSignalSpy>> Spies(const QAbstractItemModel& model)
{
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsInserted));
    spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsRemoved));
    spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::rowsMoved));
    spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::dataChanged));
    spies.push_back(std::make_unique<QSignalSpy>(&model, &QAbstractItemModel::modelReset));
    return spies;
}

TEST(ObservableListModelTest, ListChangesBecomeTheMatchingModelSignals)
{
    struct Case
    {
        const char* name;
        std::function<void(ObservableCollectionX<QString>&)> change;
        QString raised;
    };
    // Each case starts from a fresh list of a, b, c. A range of three rows must arrive as one
    // insertion signal, not three, while an empty range and a move onto the same place must raise
    // nothing. Clear is expected as a reset and not as a removal.
    const std::vector<Case> cases = {
        {"Add", [](auto& l) { l.Add("d"); }, "rowsInserted 1"},
        {"Insert", [](auto& l) { l.Insert(0, QString("x")); }, "rowsInserted 1"},
        {"AddRange", [](auto& l) { l.AddRange({"d", "e", "f"}); }, "rowsInserted 1"},
        {"Insert range", [](auto& l) { l.Insert(1, {"x", "y"}); }, "rowsInserted 1"},
        {"RemoveAt", [](auto& l) { l.RemoveAt(1); }, "rowsRemoved 1"},
        {"Set", [](auto& l) { l.Set(2, "z"); }, "dataChanged 1"},
        {"Move down", [](auto& l) { l.Move(0, 2); }, "rowsMoved 1"},
        {"Move up", [](auto& l) { l.Move(2, 0); }, "rowsMoved 1"},
        {"Move in place", [](auto& l) { l.Move(1, 1); }, ""},
        {"Clear", [](auto& l) { l.Clear(); }, "modelReset 1"},
        {"AddRange empty", [](auto& l) { l.AddRange(QStringList()); }, ""},
    };
    for (const auto& c : cases) {
        ModelTesterComplaints complaints;
        ObservableCollectionX<QString> list;
        list.AddRange({"a", "b", "c"});
        ObservableListModel model(list);
        // In Warning mode the tester writes a message for a broken rule and lets the run go on;
        // the handler above turns it into a failure that belongs to this test.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // Attached after the model is built and before the change, so the counts cover the change
        // alone.
        const auto spies = Spies(model);

        c.change(list);

        EXPECT_EQ(Signals(spies), c.raised) << c.name;
        // The right signal is not enough: the rows must also match the list, both by the first
        // role and by the display role.
        EXPECT_EQ(Rows(model), list.ToList()) << c.name;
        EXPECT_EQ(Rows(model, Qt::DisplayRole), list.ToList()) << c.name;
    }
}

// A set's changes carry no position: single ones and bulk replaces alike
// reset the model to the set's content.
TEST(ObservableListModelTest, ChangesWithoutAPositionReset)
{
    ModelTesterComplaints complaints;
    ObservableHashSet<QString> tags({"a", "b"});
    ObservableListModel model(tags);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
    const auto spies = Spies(model);

    tags.Add("c");
    // Removes what both sets share and adds what is new: {a, b, c} with {a, d} gives {b, c, d}.
    // Removing b then leaves {c, d}.
    tags.SymmetricExceptWith({"a", "d"});
    tags.Remove("b");

    // Three calls give three resets, although the middle one changes two elements.
    EXPECT_EQ(Signals(spies), "modelReset 3");
    auto rows = Rows(model);
    // A hash set has no fixed order, so the rows are sorted before the comparison.
    rows.sort();
    EXPECT_EQ(rows, QStringList({"c", "d"}));
}

TEST(ObservableListModelTest, RolesNameWhatEachRowShows)
{
    ObservableCollectionX<QString> list;
    list.AddRange({"alpha", "be"});
    // Roles are numbered from Qt::UserRole in the order given here, so "text" is the first and
    // "length" the one after it. Each has a function that turns an element into the value shown.
    ObservableListModel model(list, {{"text", [](const QString& s) { return QVariant(s); }},
                                     {"length", [](const QString& s) { return QVariant(int(s.size())); }}});

    EXPECT_EQ(model.roleNames().value(Qt::UserRole), "text");
    EXPECT_EQ(model.roleNames().value(Qt::UserRole + 1), "length");
    EXPECT_EQ(model.data(model.index(0), Qt::UserRole + 1).toInt(), 5);
    // Qt::DisplayRole answers with the first role, here "text".
    EXPECT_EQ(model.data(model.index(1), Qt::DisplayRole).toString(), "be");
    // A role past the last one and a row past the last one both give an invalid QVariant instead
    // of failing.
    EXPECT_FALSE(model.data(model.index(1), Qt::UserRole + 2).isValid());
    EXPECT_FALSE(model.data(model.index(2), Qt::UserRole).isValid());
}

TEST(ObservableListModelTest, AChangeFromAnotherThreadIsRefused)
{
    ObservableCollectionX<QString> list;
    ObservableListModel model(list);
    bool refused = false;
    // The model's refusal travels as an exception through the list's Add to the thread that made
    // the change. It is caught inside that thread, since an exception leaving a thread function
    // ends the process. The join lets the test read refused afterwards.
    std::thread([&] {
        try {
            list.Add("a");
        } catch (const Diagnostics::InvalidOperationException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    // The refused change must not have reached the model's rows.
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(ObservableListModelTest, TheSourceMayGoFirst)
{
    auto list = std::make_unique<ObservableCollectionX<QString>>();
    list->AddRange({"a", "b"});
    ObservableListModel model(*list);
    // The model must be able to give its rows, and later be destroyed, without the list it was
    // built from.
    list.reset();
    EXPECT_EQ(Rows(model), QStringList({"a", "b"}));
}

TEST(ObservableListModelTest, QmlReadsTheRolesByName)
{
    ObservableCollectionX<QString> list;
    list.AddRange({"a", "b"});
    // Built without roles, so the model supplies its default one, which the QML delegate below
    // asks for by the name "item".
    ObservableListModel model(list);

    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        QtObject {
            id: root
            required property var source
            property Instantiator rows: Instantiator {
                model: root.source
                delegate: QtObject { required property string item }
            }
            function joined() {
                let texts = [];
                for (let i = 0; i < rows.count; ++i)
                    texts.push(rows.objectAt(i).item);
                return texts.join(",");
            }
        })",
                      QUrl());
    // source is a required property, so it has to be passed at creation; setting it afterwards
    // would be too late. root is declared after the model and the engine and is therefore
    // destroyed before them.
    std::unique_ptr<QObject> root(component.createWithInitialProperties({{"source", QVariant::fromValue(&model)}}));
    ASSERT_TRUE(root) << component.errorString().toStdString();

    // Inserted after the QML objects exist, so "a,x,b" can come out only if the Instantiator
    // follows the model's insertion signal and places the new delegate at row 1.
    list.Insert(1, QString("x"));

    QVariant joined;
    QMetaObject::invokeMethod(root.get(), "joined", Q_RETURN_ARG(QVariant, joined));
    EXPECT_EQ(joined.toString(), "a,x,b");
}

} // namespace

} // namespace observable_list_model_test
} // namespace Kestrova::Shared::Foundation::Qml

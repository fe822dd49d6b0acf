/*
 * Checks QML helpers that tie a view's selection to other data: a bound list of chosen items, a
 * current index that may not be emptied, and a property on a data context. For the bound list,
 * changes are made from both sides and the other side is read back, to catch a lost change or an
 * echo. Objects are found by objectName, so the names in the QML text and in C++ must match.
 */
#include "BehaviorsTestWindow.h"

#include "Kv.App/Behaviors/BindingHelper.h"

#include <QItemSelectionModel>
#include <QQmlError>

#include <set>

namespace selection_behaviors_test {

using behaviors_test_window::BehaviorsWindowTest;
using Kestrova::Behaviors::SelectorSelectedItemsHelper;

// Starts with banana and cherry chosen, rows 1 and 2 of fruits. The two models hold separate
// elements, so an entry has to be matched by its content.
constexpr const char* kSelectionScene = R"(
    Item { width: 300; height: 200
        ListModel { id: fruits; objectName: "fruits"
            ListElement { name: "apple" } ListElement { name: "banana" } ListElement { name: "cherry" }
            ListElement { name: "date" } ListElement { name: "elder" } }
        ListModel { id: chosen; objectName: "chosen"; ListElement { name: "banana" } ListElement { name: "cherry" } }
        ListView { id: list; objectName: "list"; width: 200; height: 200; model: fruits
            property int selectionMode: 1
            property ItemSelectionModel selectionModel: ItemSelectionModel { model: fruits }
            delegate: Text { text: name; height: 30 }
            BindingHelper.selectedItems: chosen } })";

class SelectionBehaviorsTest : public BehaviorsWindowTest
{
protected:
    QItemSelectionModel* Selection() const
    {
        // The selection model has no objectName, so it is reached through the list's property.
        return qobject_cast<QItemSelectionModel*>(Find("list")->property("selectionModel").value<QObject*>());
    }
    // A set, so the order of selection does not matter to the comparisons.
    std::set<int> SelectedRows() const
    {
        std::set<int> rows;
        for (const QModelIndex& index : Selection()->selectedIndexes())
            rows.insert(index.row());
        return rows;
    }
    QStringList Chosen() const
    {
        // Keeps the model's order, so the comparisons also check that a newly selected item goes
        // to the end.
        auto* model = Find<QAbstractItemModel>("chosen");
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << SelectorSelectedItemsHelper::ItemOf(model, row).toString();
        return names;
    }
    void Select(int row, QItemSelectionModel::SelectionFlags how)
    {
        // With Select or Deselect and no Clear flag, the other rows keep their state.
        Selection()->select(Selection()->model()->index(row, 0), how);
        Turns();
    }
};

TEST_F(SelectionBehaviorsTest, BoundItemsAndHandChangesStayInStepWithoutEcho)
{
    Load(kSelectionScene);
    ASSERT_TRUE(root);
    EXPECT_EQ(SelectedRows(), (std::set<int>{1, 2}));
    EXPECT_EQ(Find("list")->property("selectionMode").toInt(), SelectorSelectedItemsHelper::MultipleSelectionMode);
    Select(3, QItemSelectionModel::Select);
    EXPECT_EQ(Chosen(), (QStringList{"banana", "cherry", "date"}));
    Select(1, QItemSelectionModel::Deselect);
    EXPECT_EQ(Chosen(), (QStringList{"cherry", "date"}));
    EXPECT_EQ(SelectedRows(), (std::set<int>{2, 3})) << "no echo back to the list";
    // [cherry, date] becomes [date, cherry]. No turns run before the check, so the selection must
    // be right as soon as the call returns; the same holds for clear and append.
    QMetaObject::invokeMethod(Find<QObject>("chosen"), "move", Q_ARG(int, 0), Q_ARG(int, 1), Q_ARG(int, 1));
    EXPECT_EQ(SelectedRows(), (std::set<int>{2, 3})) << "a move changes nothing";
    QMetaObject::invokeMethod(Find<QObject>("chosen"), "clear");
    EXPECT_TRUE(SelectedRows().empty()) << "clearing the bound list clears the selection";
    // append() takes script arguments, so it is called through the engine and not by
    // invokeMethod(). The new object has just a name, which matches row 4 of fruits.
    QJSValue chosen = engine.newQObject(Find<QObject>("chosen"));
    QJSValue elder = engine.newObject();
    elder.setProperty(QStringLiteral("name"), QStringLiteral("elder"));
    chosen.property(QStringLiteral("append")).callWithInstance(chosen, {elder});
    EXPECT_EQ(SelectedRows(), (std::set<int>{4}));
}

TEST_F(SelectionBehaviorsTest, WrongElementsGiveTheirMessagesAsQmlErrors)
{
    struct Case
    {
        const char* Element;
        const char* Message;
    };
    // The first two put the property on an unsuitable element; the third binds the outer Item,
    // which is no list.
    const Case cases[] = {
        {"ComboBox { model: 3; BindingHelper.selectedItems: chosen }", "Selector must be of type ListBox or ListView."},
        {"Rectangle { BindingHelper.selectedItems: chosen }", "SelectedItems must be attached to a Selector."},
        {"ListView { BindingHelper.selectedItems: root }", "TargetCollection must implement IList."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Element);
        QStringList warnings;
        // The lambda holds a reference to warnings, which dies with this round of the loop, so the
        // connection is cut before that.
        auto connection = QObject::connect(&engine, &QQmlEngine::warnings, [&](const QList<QQmlError>& errors) {
            for (const QQmlError& error : errors)
                warnings << error.description();
        });
        QByteArray body = "Item { id: root; ListModel { id: chosen } ";
        body += c.Element;
        body += " }";
        Load(body);
        QObject::disconnect(connection);
        EXPECT_TRUE(warnings.join('\n').contains(QString::fromLatin1(c.Message))) << warnings.join('\n').toStdString();
    }
}

TEST_F(SelectionBehaviorsTest, DisabledEmptySelectionKeepsTheLastRowSelected)
{
    Load(R"(
        ListView { width: 200; height: 200; model: 5; currentIndex: 4; delegate: Text { text: index; height: 30 }
            Interaction.behaviors: [ DisabledEmptySelection { } ] })");
    ASSERT_TRUE(root);
    // The -1 is undone before setProperty() returns, with no turn needed, and index 4 comes back.
    root->setProperty("currentIndex", -1);
    EXPECT_EQ(root->property("currentIndex").toInt(), 4);
    root->setProperty("currentIndex", 2);
    EXPECT_EQ(root->property("currentIndex").toInt(), 2) << "a real change goes through";
}

TEST_F(SelectionBehaviorsTest, ADataContextChangeLeavesTheOldItemsPropertyAlone)
{
    Load(R"(
        Item {
            QtObject { id: first; objectName: "first"; property var chosen: null }
            QtObject { id: second; objectName: "second"; property var chosen: null }
            ListView { id: selector; objectName: "selector"; width: 200; height: 100
                property var selectedItem: null
                property QtObject dataContext: first
                Interaction.behaviors: [ SyncSelectedItemWithDataContext { path: "chosen" } ] }
            function switchContext() { selector.dataContext = second; selector.selectedItem = null } })");
    ASSERT_TRUE(root);
    QQuickItem* selector = Find("selector");
    auto chosen = [&](const char* name) { return Find<QObject>(name)->property("chosen"); };
    selector->setProperty("selectedItem", QStringLiteral("apple"));
    EXPECT_EQ(chosen("first").toString(), QStringLiteral("apple")) << "a selection is written at once";
    // The context changes and the selection is cleared in one script call. That null belongs to
    // the switch: written to first, it would erase apple.
    QMetaObject::invokeMethod(root.get(), "switchContext");
    Turns();
    EXPECT_EQ(chosen("first").toString(), QStringLiteral("apple"));
    selector->setProperty("selectedItem", QStringLiteral("kiwi"));
    EXPECT_EQ(chosen("second").toString(), QStringLiteral("kiwi"));
    selector->setProperty("selectedItem", QVariant());
    // Undefined and null both count as deselected.
    EXPECT_FALSE(chosen("second").isValid() && !chosen("second").isNull()) << "a real deselection is written";
    EXPECT_EQ(chosen("first").toString(), QStringLiteral("apple"));
}

} // namespace selection_behaviors_test

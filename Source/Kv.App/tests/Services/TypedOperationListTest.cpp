/*
 * Drives operation managers through completion, failure, abort and reset, and checks that a typed
 * list, and the view model that mirrors it, regroup them in the expected order. A list listens to
 * the managers it holds, and the mirror listens to the list it was given, so a test changes a
 * manager and reads the result at the far end. The fixture's managers and lists share one inline
 * UI-thread service; no test pumps an event loop, and assertions read the groups straight after a
 * change.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"
#include "Kv.App/Views/DocumentOperations/TypedDocumentOperationManagerListViewModel.h"

#include <gtest/gtest.h>

namespace typed_operation_list_test {

using namespace Kestrova;
using Services::DocumentOperationManager;
using Services::DocumentOperationType;
using Services::TypedDocumentOperationManagerList;
using ManagerPtr = TypedDocumentOperationManagerList::ManagerPtr;

class TypedOperationListTest : public ::testing::Test
{
protected:
    // The type is fixed to Exporting, even for the tests whose list has another type; what a list
    // or mirror reports as its type therefore comes from the list.
    ManagerPtr Manager(const QString& title)
    {
        return std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Exporting, title);
    }
    // Comparing the titles as one list checks membership and order together, so a duplicate or a
    // misplaced manager fails too.
    QStringList Titles(const QList<ManagerPtr>& managers) const
    {
        QStringList titles;
        for (const auto& m : managers)
            titles << m->Title();
        return titles;
    }
    // Declared before the list, whose initializer uses it: members are built in declaration order.
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    TypedDocumentOperationManagerList list{ui, DocumentOperationType::Exporting};
};

TEST_F(TypedOperationListTest, ManagersMoveToTheEndOfTheGroupTheirStateNames)
{
    const auto done = Manager("Done");
    done->SetOperationCompletedSuccessfully();
    const auto a = Manager("A");
    const auto b = Manager("B");
    // Four adds make three entries. Done is already completed and goes straight to the completed
    // group, and the second add of A is ignored rather than moving it behind B.
    for (const auto& m : {done, a, b, a})
        list.AddItem(m);
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"A", "B"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"Done"}));

    // A failure counts as completed. A is appended behind Done, although both were added in the
    // same loop.
    a->SetOperationCompletedWithFailure(QStringLiteral("Disk full"));
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"B"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"Done", "A"}));
    // A reset sends a completed manager back to the in-progress group, at its end: behind B,
    // giving B, Done.
    done->ResetOperation();
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"B", "Done"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"A"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CompletedCount(), 1);

    list.RemoveItem(b);
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"Done"}));
    // B is no longer listed, so its abort must not bring it into the completed group.
    b->SetOperationAborted();
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"A"}));
}

TEST_F(TypedOperationListTest, ClearingTheCompletedKeepsFollowingThemAndClearForgetsAll)
{
    const auto a = Manager("A");
    list.AddItem(a);
    a->SetOperationCompletedWithFailure(QStringLiteral("No network"));
    list.ClearCompletedOnly();
    EXPECT_EQ(list.Count(), 0);
    // The cleared manager was still being listened to: its reset lists it again although the count
    // had fallen to 0.
    a->ResetOperation();
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"A"}));

    QStringList raised;
    const auto connection = list.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    list.Clear();
    // Clearing may itself raise changes. Emptying the record leaves just what the two state
    // changes below would raise if the list still listened.
    raised.clear();
    a->SetOperationCompletedSuccessfully();
    a->ResetOperation();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(raised.isEmpty());

    list.AddItem(a);
    list.Dispose();
    // A second disposal must do no harm.
    list.Dispose();
    EXPECT_EQ(list.Count(), 0);
    list.AddItem(a);
    EXPECT_EQ(list.Count(), 0) << "a disposed list takes nothing";
}

// The view's mirror: what was listed, in order; later changes at the end of
// their group; no list leaves it empty with the last type.
TEST_F(TypedOperationListTest, TheMirrorOfAFilledListKeepsItsOrderAndAppendsLaterChanges)
{
    auto shared = std::make_shared<TypedDocumentOperationManagerList>(ui, DocumentOperationType::Retrieving);
    const auto a = Manager("A"), b = Manager("B"), c = Manager("C"), d = Manager("D");
    // C is completed before it is listed, so the mirror has to fill both groups from the list's
    // existing contents: A, B and C.
    c->SetOperationCompletedSuccessfully();
    for (const auto& m : {a, b, c})
        shared->AddItem(m);
    Views::DocumentOperations::TypedDocumentOperationManagerListViewModel mirror(ui);
    QStringList raised;
    const auto connection = mirror.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    mirror.SetData(shared);
    EXPECT_EQ(mirror.Type(), DocumentOperationType::Retrieving);
    EXPECT_EQ(Titles(mirror.InProgress().ToList()), (QStringList{"A", "B"}));
    EXPECT_EQ(Titles(mirror.Completed().ToList()), (QStringList{"C"}));
    EXPECT_TRUE(mirror.ShowDivider());

    shared->AddItem(d);
    a->SetOperationCompletedWithFailure(QStringLiteral("Offline"));
    EXPECT_EQ(Titles(mirror.InProgress().ToList()), (QStringList{"B", "D"}));
    EXPECT_EQ(Titles(mirror.Completed().ToList()), (QStringList{"C", "A"}));
    // C was the first row of the completed group but returns behind B and D, since a regrouped row
    // is appended.
    c->ResetOperation();
    EXPECT_EQ(Titles(mirror.InProgress().ToList()), (QStringList{"B", "D", "C"}));
    // A manager's own change replaces its row alone.
    int replaced = -1;
    // Records replacements alone; -1 stands for none seen.
    const auto rows = mirror.InProgress().CollectionChanged.Subscribe([&](const auto& e) {
        if (e.Action() == Shared::Types::Collections::NotifyCollectionChangedAction::Replace)
            replaced = e.NewStartingIndex();
    });
    // The in-progress rows are B, D, C, so B's change must replace row 0.
    b->SetProgress(40);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(Views::DocumentOperations::TypedDocumentOperationManagerListViewModel::RowOf(*mirror.InProgress()[0])
                  .value("progress")
                  .toInt(),
              40);

    shared->RemoveItem(b);
    shared->RemoveItem(d);
    shared->RemoveItem(c);
    EXPECT_FALSE(mirror.ShowDivider()) << "only the completed group is left";
    EXPECT_EQ(Titles(mirror.Completed().ToList()), (QStringList{"A"}));

    mirror.SetData(nullptr);
    EXPECT_TRUE(mirror.InProgress().IsEmpty());
    EXPECT_TRUE(mirror.Completed().IsEmpty());
    EXPECT_TRUE(raised.contains("IsAny"));
    EXPECT_EQ(mirror.Type(), DocumentOperationType::Retrieving);
    a->ResetOperation();
    EXPECT_TRUE(mirror.InProgress().IsEmpty()) << "the old list is no longer heard";
    // The earlier replacement left 0 here, which would hide the difference between an old event
    // and a new one.
    replaced = -1;
    b->SetProgress(50);
    EXPECT_EQ(replaced, -1) << "nor its managers";
}

// A follow-up such as opening the export closes the panel, whose list and
// tab held the manager's last owners: the manager outlives its own action.
TEST_F(TypedOperationListTest, AFollowUpThatTakesItsManagerOffThePanelRunsToItsEnd)
{
    auto shared = std::make_shared<TypedDocumentOperationManagerList>(ui, DocumentOperationType::Exporting);
    Views::DocumentOperations::TypedDocumentOperationManagerListViewModel mirror(ui);
    mirror.SetData(shared);
    auto done = Manager("Done");
    // A weak pointer watches the manager's lifetime without prolonging it.
    const std::weak_ptr<DocumentOperationManager> watched = done;
    bool heldDuringAction = false;
    // The action clears the very list that owns the manager, then notes whether something still
    // keeps the manager alive while its action is running.
    done->SetOperationCompletedSuccessfully(
        [&] {
            shared->Clear();
            heldDuringAction = !watched.expired();
        },
        QStringLiteral("Open Export"));
    shared->AddItem(done);
    // Without this the test's own pointer would keep the manager alive, and the check inside the
    // action would prove nothing.
    done.reset();
    ASSERT_EQ(mirror.Completed().Count(), 1);

    mirror.FurtherActionCommand.Execute(0);
    EXPECT_TRUE(heldDuringAction);
    EXPECT_TRUE(mirror.Completed().IsEmpty());
    EXPECT_TRUE(watched.expired()) << "released once its action ended";
}

TEST_F(TypedOperationListTest, EachTypeHasItsHeaderImage)
{
    using VM = Views::DocumentOperations::TypedDocumentOperationManagerListViewModel;
    const std::pair<DocumentOperationType, const char*> rows[] = {
        {DocumentOperationType::Uploading, "Theme.Symbol.Uploading.25x25"},
        {DocumentOperationType::Exporting, "Theme.Symbol.Exporting.25x25"},
        {DocumentOperationType::Retrieving, "Theme.Symbol.Retrieving.25x25"},
        {DocumentOperationType::SendToDocBuilder, "Theme.Symbol.DocBuilder.15x14"},
    };
    // Each type must give the expected key, and that key must resolve to a valid image address. An
    // unknown key, tried after the loop, gives an empty address.
    for (const auto& [type, key] : rows) {
        EXPECT_EQ(VM::GetImage(type), QLatin1String(key));
        EXPECT_TRUE(VM::ImageSource(VM::GetImage(type)).isValid()) << key;
    }
    EXPECT_TRUE(VM::ImageSource(QStringLiteral("Theme.Symbol.Nothing")).isEmpty());
}

} // namespace typed_operation_list_test

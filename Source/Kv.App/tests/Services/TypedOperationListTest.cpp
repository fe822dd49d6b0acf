#include "Services/DocumentHosts/DocumentHostFakes.h"

#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Services/TypedDocumentOperationManagerList.h"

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
    ManagerPtr Manager(const QString& title)
    {
        return std::make_shared<DocumentOperationManager>(ui, DocumentOperationType::Exporting, title);
    }
    QStringList Titles(const QList<ManagerPtr>& managers) const
    {
        QStringList titles;
        for (const auto& m : managers)
            titles << m->Title();
        return titles;
    }
    std::shared_ptr<Services::InlineUIThreadService> ui = std::make_shared<Services::InlineUIThreadService>();
    TypedDocumentOperationManagerList list{ui, DocumentOperationType::Exporting};
};

TEST_F(TypedOperationListTest, ManagersMoveToTheEndOfTheGroupTheirStateNames)
{
    const auto done = Manager("Done");
    done->SetOperationCompletedSuccessfully();
    const auto a = Manager("A");
    const auto b = Manager("B");
    for (const auto& m : {done, a, b, a})
        list.AddItem(m);
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"A", "B"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"Done"}));

    a->SetOperationCompletedWithFailure(QStringLiteral("Disk full"));
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"B"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"Done", "A"}));
    done->ResetOperation();
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"B", "Done"}));
    EXPECT_EQ(Titles(list.Completed()), (QStringList{"A"}));
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.CompletedCount(), 1);

    list.RemoveItem(b);
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"Done"}));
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
    a->ResetOperation();
    EXPECT_EQ(Titles(list.InProgress()), (QStringList{"A"}));

    QStringList raised;
    const auto connection = list.PropertyChanged.Subscribe([&](const QString& name) { raised << name; });
    list.Clear();
    raised.clear();
    a->SetOperationCompletedSuccessfully();
    a->ResetOperation();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_TRUE(raised.isEmpty());

    list.AddItem(a);
    list.Dispose();
    list.Dispose();
    EXPECT_EQ(list.Count(), 0);
    list.AddItem(a);
    EXPECT_EQ(list.Count(), 0) << "a disposed list takes nothing";
}

} // namespace typed_operation_list_test

// The page-manager part on its own: made once for a ready document with the
// workspace's delegate, dropped when the document leaves the ready state,
// and asking nothing of a workspace that has gone.
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.App/Views/Workspace/WorkspacePageManagerPart.h"

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Testing {
namespace workspace_page_manager_part_test {

namespace {

namespace Pages = Parts::Menus::Pages;
using Shared::Canvas::Model::Data::DocLoadingState;

class WorkspacePageManagerPartTest : public ::testing::Test
{
protected:
    std::shared_ptr<WorkspacePageManagerPart> MakePart()
    {
        WorkspacePageManagerPart::Owner owner;
        owner.Delegate = &delegate;
        owner.ShownDocument = [this] { return shown; };
        owner.Dropped = [this](const auto& pageManager) { dropped << pageManager; };
        auto part = std::make_shared<WorkspacePageManagerPart>(
            WorkspacePageManagerPart::PageManagerServices{ui, w.display}, std::move(owner));
        part->SetFactory([this](Pages::IPageManagerVmDelegate* given) {
            givenDelegates << given;
            return std::make_shared<Pages::PageManagerViewModel>(given, dialogs, modals,
                                                                 std::make_shared<Pages::Testing::NoShortcuts>(), ui,
                                                                 display, registrar);
        });
        return part;
    }

    WorkspaceWindow w;
    Pages::Testing::FakeOwner delegate{2};
    std::shared_ptr<Kestrova::Services::InlineUIThreadService> ui =
        std::make_shared<Kestrova::Services::InlineUIThreadService>();
    std::shared_ptr<Pages::Testing::RecordingDialogs> dialogs = std::make_shared<Pages::Testing::RecordingDialogs>();
    std::shared_ptr<Pages::Testing::InsertingModals> modals = std::make_shared<Pages::Testing::InsertingModals>();
    std::shared_ptr<Pages::Testing::FakeDisplay> display = std::make_shared<Pages::Testing::FakeDisplay>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<ContextDoc> shown;
    QList<Pages::IPageManagerVmDelegate*> givenDelegates;
    QList<WorkspacePageManagerPart::PageManagerPtr> dropped;
};

TEST_F(WorkspacePageManagerPartTest, OneIsMadeForAReadyDocumentAndDroppedWhenTheDocumentLeavesReady)
{
    auto part = MakePart();
    EXPECT_FALSE(part->PageManager()) << "no document";
    shown = w.docs.Make(QStringLiteral("Pages"));
    EXPECT_FALSE(part->PageManager()) << "a document still opening";
    EXPECT_TRUE(givenDelegates.isEmpty());

    shown->SetLoadingState(DocLoadingState::Ready);
    const auto made = part->PageManager();
    ASSERT_TRUE(made);
    EXPECT_EQ(part->PageManager(), made) << "made once";
    EXPECT_EQ(givenDelegates, QList<Pages::IPageManagerVmDelegate*>{&delegate});

    part->Subscribe(shown);
    shown->SetLoadingState(DocLoadingState::PasswordRequired);
    EXPECT_FALSE(part->Current());
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped.front(), made);

    // Unsubscribed, a document's change drops nothing.
    shown->SetLoadingState(DocLoadingState::Ready);
    ASSERT_TRUE(part->PageManager());
    part->Unsubscribe();
    shown->SetLoadingState(DocLoadingState::PasswordRequired);
    EXPECT_TRUE(part->Current());
}

TEST_F(WorkspacePageManagerPartTest, ADetachedPartAsksNothingOfTheWorkspace)
{
    auto part = MakePart();
    shown = w.docs.Make(QStringLiteral("Gone"));
    shown->SetLoadingState(DocLoadingState::Ready);
    ASSERT_TRUE(part->PageManager());
    part->Detach();
    part->Drop();
    EXPECT_FALSE(part->Current());
    EXPECT_TRUE(dropped.isEmpty());
    EXPECT_FALSE(part->PageManager()) << "no shown document without the workspace";
}

} // namespace

} // namespace workspace_page_manager_part_test
} // namespace Kestrova::Views::Workspace::Testing

/*
 * Shows a CollaboratorsView in a window and checks which controls are visible for an owner, a
 * non-owner and an offline user, and that role and theme changes get through. Each test builds a
 * view model with Make, wraps it in a view, shows it and then pushes a record through repository.
 * Rows appear some time after the push, so the tests poll for a row before reading it. The
 * collected warnings are expected to stay empty, which turns a complaint from the view into a
 * failure.
 */
#include "Views/Dashboard/v2/Share/SharingViewFixture.h"

#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsView.h"
#include "Kv.App/Views/Dashboard/v2/Collaborators/CollaboratorsViewModel.h"

namespace collaborators_view_test {

using namespace Kestrova::Testing::Sharing;
using namespace Kestrova::Views::Dashboard::v2::Collaborators;
using Kestrova::Testing::QuickWindow;

class CollaboratorsViewTest : public SharingViewFixture
{
protected:
    std::shared_ptr<CollaboratorsViewModel> Make(const QString& ownerId)
    {
        auto viewModel = std::make_shared<CollaboratorsViewModel>(
            std::make_shared<SharingDocuments>(), std::make_shared<SharingDownloads>(), repository,
            pictures, std::make_shared<SharingModals>(), std::make_shared<SharingUIThread>(),
            cloud, Metadata(ownerId), resources.Thumbnail);
        auto starting = viewModel->Initialize();
        return viewModel;
    }
    QQuickItem* RowItem(QQuickItem* face, int index, const char* part)
    {
        // Looks up the row by its numbered name first, such as UserRow2 for index 2, and then the
        // part inside it, because the part names repeat from row to row. Callers compare the
        // result with nullptr to find out whether a row has been built yet.
        return FindItem(FindItem(face, QStringLiteral("UserRow%1").arg(index)), QString::fromLatin1(part));
    }

    SharingResources resources;
    // Separate from resources above, which only lends its Thumbnail: this object is the one the
    // view model gets as its resource service, with a picture set so that the rows have something
    // to show.
    std::shared_ptr<SharingResources> pictures = [] {
        auto made = std::make_shared<SharingResources>();
        made->Picture = QImage(24, 24, QImage::Format_ARGB32_Premultiplied);
        // A QImage made from a size starts with undefined pixels, so it is filled before use.
        made->Picture.fill(QColor(QStringLiteral("#d08a4a")));
        return made;
    }();
    std::shared_ptr<SharingRepository> repository = std::make_shared<SharingRepository>();
    std::shared_ptr<SharingCloudState> cloud = std::make_shared<SharingCloudState>(QStringLiteral("me"));
};

TEST_F(CollaboratorsViewTest, TheOwnerSeesDropDownsOnOthersAndTextsOnTheirOwnRowAndOffline)
{
    auto viewModel = Make(QStringLiteral("me"));
    CollaboratorsView view(viewModel, themes);
    Show(view.Item());
    EXPECT_FALSE(view.BackNavigationName().isEmpty());
    EXPECT_TRUE(Find(view.Item(), "LoadingRing")->isVisible());
    EXPECT_FALSE(Find(view.Item(), "PeopleList")->isVisible());
    repository->Push(Record({Person("me", UserRole::Owner, "Ada", "Lovelace"), Person("b", UserRole::Collaborator),
                             Person("c", UserRole::Reader, "<i>Carl</i>", "Gauss")}));
    // Waits for the last of the three rows. This is an ASSERT because the checks below dereference
    // what RowItem finds and would crash on a missing row.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RowItem(view.Item(), 2, "NameText") != nullptr; }, 10000)) << warnings.join(u'\n').toStdString();
    EXPECT_FALSE(Find(view.Item(), "LoadingRing")->isVisible());
    EXPECT_TRUE(Find(view.Item(), "InviteButton")->isVisible());
    EXPECT_EQ(RowItem(view.Item(), 0, "NameText")->property("text").toString(), QStringLiteral("Ada Lovelace (You)"));
    EXPECT_FALSE(RowItem(view.Item(), 0, "ProfilePicture")->property("picture").value<QImage>().isNull())
        << "each row shows the person's picture";
    EXPECT_FALSE(RowItem(view.Item(), 0, "RoleDropDown")->isVisible());
    EXPECT_TRUE(RowItem(view.Item(), 0, "RoleText")->isVisible());
    // Rows 1 and 2 are other people, so the owner may change their roles. Row 0 is the signed-in
    // person and shows plain text even to the owner.
    for (int row : {1, 2}) {
        EXPECT_TRUE(RowItem(view.Item(), row, "RoleDropDown")->isVisible()) << row;
        EXPECT_FALSE(RowItem(view.Item(), row, "RoleText")->isVisible()) << row;
    }
    Keep(QStringLiteral("collaborators.png"));
    // Nothing is pushed after this: the cloud state alone has to swap the drop-down for the text
    // in rows that already exist.
    cloud->GoOffline();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(RowItem(view.Item(), 1, "RoleDropDown")->isVisible());
    EXPECT_TRUE(RowItem(view.Item(), 1, "RoleText")->isVisible());
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(CollaboratorsViewTest, ANonOwnerSeesRoleTextsAndNoInviteButton)
{
    auto viewModel = Make(QStringLiteral("someone-else"));
    CollaboratorsView view(viewModel, themes);
    Show(view.Item());
    repository->Push(Record({Person("someone-else", UserRole::Owner), Person("me", UserRole::Reader)}));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RowItem(view.Item(), 1, "RoleText") != nullptr; }, 10000)) << warnings.join(u'\n').toStdString();
    EXPECT_FALSE(Find(view.Item(), "InviteButton")->isVisible());
    // Neither row is editable: row 0 is the document's owner and row 1 is the viewer, who does not
    // own the document.
    for (int row : {0, 1}) {
        EXPECT_FALSE(RowItem(view.Item(), row, "RoleDropDown")->isVisible()) << row;
        EXPECT_TRUE(RowItem(view.Item(), row, "RoleText")->isVisible()) << row;
    }
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

// The dialog follows the cloud cache while open: a role changed elsewhere
// reaches the row's text, not only the owner's drop-down.
TEST_F(CollaboratorsViewTest, ARoleChangedInTheCacheReachesTheRowsText)
{
    using Kestrova::Views::Dashboard::v2::Common::UserRoleViewItem;
    auto viewModel = Make(QStringLiteral("someone-else"));
    CollaboratorsView view(viewModel, themes);
    Show(view.Item());
    repository->Push(Record({Person("someone-else", UserRole::Owner), Person("me", UserRole::Reader)}));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return RowItem(view.Item(), 1, "RoleText") != nullptr; }, 10000));
    // Compares with RoleName rather than a literal, so the check does not depend on the wording of
    // the role.
    EXPECT_EQ(RowItem(view.Item(), 1, "RoleText")->property("text").toString(), UserRoleViewItem::RoleName(UserRole::Reader));

    repository->Push(Record({Person("someone-else", UserRole::Owner), Person("me", UserRole::Collaborator)}));
    EXPECT_TRUE(QuickWindow::WaitUntil(
        [&] {
            // The row is looked up again on every poll and may be null, so the check holds whether
            // the view updates the row's item or replaces it.
            auto* text = RowItem(view.Item(), 1, "RoleText");
            return text && text->property("text").toString() == UserRoleViewItem::RoleName(UserRole::Collaborator);
        },
        10000))
        << "the row still reads " << RowItem(view.Item(), 1, "RoleText")->property("text").toString().toStdString();
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
}

TEST_F(CollaboratorsViewTest, TheHostWasNeverToldOfAThemeChange)
{
    auto viewModel = Make(QStringLiteral("me"));
    int told = 0;
    {
        // The view and the subscription end with this block while themes and the view model live
        // on. The theme change after the block must therefore leave the count at 1.
        CollaboratorsView view(viewModel, themes);
        auto telling = view.NotifyThemeChanged.Subscribe([&] { ++told; });
        themes->ApplyCurrentTheme();
        EXPECT_EQ(told, 1);
    }
    themes->ApplyCurrentTheme();
    EXPECT_EQ(told, 1);
}

} // namespace collaborators_view_test

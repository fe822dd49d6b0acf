/*
 * Checks tag editing on the home screen: which tags are marked for one document or for several,
 * which edits reach the tag service, and when the tag chips appear or go. Each test starts with
 * three known tags, two cloud documents and one local file. The fakes record calls and prompts, so
 * a test sees what was sent as well as what the view model shows.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include <gtest/gtest.h>

namespace dashboard_tag_editing_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::Tags::Tag;

class DashboardTagEditingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        home.Tags->Known = {QStringLiteral("Work"), QStringLiteral("Home"), QStringLiteral("Urgent")};
        // The two documents have Work in common, while Urgent and Home belong to one each; the
        // tests on shared tags rely on that.
        a = home.AddCloud(QStringLiteral("a"), {QStringLiteral("Work"), QStringLiteral("Urgent")});
        b = home.AddCloud(QStringLiteral("b"), {QStringLiteral("Work"), QStringLiteral("Home")});
        local = home.AddFile(QStringLiteral("local.pdf"));
        viewModel = home.MakeLoaded();
    }
    // Names come in the order of the full tag list, not in the order in which a document carries
    // them.
    QStringList SelectedTags()
    {
        QStringList names;
        for (const auto& tag : viewModel->AllTagsList())
            if (tag->IsSelected())
                names.append(tag->Name());
        return names;
    }
    // Selection calls take the list item, not the model, so this finds the item by model identity.
    // It gives null when the model is not listed.
    DashboardViewModel::FileItemPtr ItemOf(const FileModelPtr& model)
    {
        for (const auto& item : viewModel->AllFiles())
            if (item->File() == model)
                return item;
        return nullptr;
    }

    HomeFixture home;
    std::shared_ptr<Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel> a;
    std::shared_ptr<Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel> b;
    std::shared_ptr<FakeFile> local;
    std::shared_ptr<DashboardViewModel> viewModel;
};

TEST_F(DashboardTagEditingTest, OneDocumentsTagsAreMarkedAndANewTagJoinsSelected)
{
    viewModel->ShowFileTagsDetail(a);
    EXPECT_EQ(viewModel->AllTagsList().Count(), 3);
    EXPECT_EQ(SelectedTags(), (QStringList{"Work", "Urgent"}));
    EXPECT_EQ(viewModel->SelectedTagCount(), 2);
    // The count goes from 2 to 3, because a new tag is marked for the document as soon as it is
    // added.
    viewModel->AddFileTagCommand.Execute(QStringLiteral("  Travel "));
    EXPECT_EQ(home.Tags->Calls, QStringList{"add Travel a"}) << "sent trimmed";
    EXPECT_EQ(viewModel->SelectedTagCount(), 3);
    EXPECT_FALSE(viewModel->IsAddingTag());
    viewModel->AddFileTagCommand.Execute(QStringLiteral("   "));
    // One name is blank after trimming and the other has 51 characters; neither reaches the
    // service, so the call count stays at 1.
    viewModel->AddFileTagCommand.Execute(QString(51, u'x'));
    EXPECT_EQ(home.Tags->Calls.size(), 1) << "blank and overlong names are refused";
    viewModel->DeleteFileTagCommand.Execute(QStringLiteral("Work"));
    EXPECT_EQ(viewModel->SelectedTagCount(), 2);
    // From here on the fake service refuses, and the tag must stay marked.
    home.Tags->Answer = false;
    viewModel->DeleteFileTagCommand.Execute(QStringLiteral("Urgent"));
    EXPECT_EQ(viewModel->SelectedTagCount(), 2) << "a refusal changes nothing";
}

TEST_F(DashboardTagEditingTest, TheMultiSelectionShowsOnlySharedTagsAndSkipsLocalFiles)
{
    viewModel->StartMultiSelect(ItemOf(a));
    viewModel->StartMultiSelect(ItemOf(b));
    // The marked tags are those shared by the whole selection. A local file without tags therefore
    // leaves none, and taking it out again with a second call leaves Work.
    viewModel->StartMultiSelect(ItemOf(local));
    viewModel->ShowFileTagsDetail(a);
    EXPECT_EQ(SelectedTags(), QStringList{}) << "the local file has none";
    viewModel->StartMultiSelect(ItemOf(local));
    viewModel->ShowFileTagsDetail(a);
    EXPECT_EQ(SelectedTags(), QStringList{"Work"});
    viewModel->StartMultiSelect(ItemOf(local));
    viewModel->AddFileTagCommand.Execute(QStringLiteral("Home"));
    // One call goes out for three selected files: b already carries Home and the local file is
    // skipped.
    EXPECT_EQ(home.Tags->Calls, QStringList{"add Home a"});
    viewModel->DoShowPreAddingTagsPrompt();
    // The prompt names the file that can't take tags.
    EXPECT_EQ(home.Modals->Log, QStringList{"add tag local.pdf"});
}

TEST_F(DashboardTagEditingTest, ChipsFollowTheTagService)
{
    auto work = std::make_shared<Tag>(QStringLiteral("Work"));
    work->SetCount(2);
    // The events are raised by hand, so the fake's overview and counts have to be set before each
    // one for the view model to read.
    home.Tags->Overview = {work};
    home.Tags->TagAdded.Raise(*home.Tags, QList<QString>{QStringLiteral("Work")});
    ASSERT_EQ(viewModel->CustomTagsHeaderList().Count(), 1);
    // One document still uses the tag after this removal, so its chip stays; it goes once the
    // count is 0.
    home.Tags->Counts[QStringLiteral("Work")] = 1;
    home.Tags->TagRemoved.Raise(*home.Tags, QList<QString>{QStringLiteral("Work")});
    EXPECT_EQ(viewModel->CustomTagsHeaderList().Count(), 1);
    home.Tags->Counts[QStringLiteral("Work")] = 0;
    home.Tags->TagRemoved.Raise(*home.Tags, QList<QString>{QStringLiteral("Work")});
    EXPECT_EQ(viewModel->CustomTagsHeaderList().Count(), 0);
}

} // namespace dashboard_tag_editing_test

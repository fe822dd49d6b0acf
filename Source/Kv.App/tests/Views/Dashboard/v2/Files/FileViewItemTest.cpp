/*
 * Exercises single FileViewItem objects made by the Create factory, over either a FakeFile or a
 * cloud model added to the fixture. Every case works on its own HomeFixture, so the logs it reads
 * hold only its own entries. Commands are executed directly and judged by what lands in
 * home.Modals->Log and home.SessionLog. Local and cloud items are compared because Tags() is null
 * for a local item and a set, possibly empty, for a cloud one.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

namespace file_view_item_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::Files::DashboardOnlineFileModel;

// Sorting makes the result independent of the order in which the chips are kept. A null Tags() and
// an empty set both give an empty list, so a test that cares about the difference has to check
// Tags() itself.
QStringList ChipNames(const FileViewItem& item)
{
    QStringList names;
    if (item.Tags())
        for (const auto& tag : *item.Tags())
            names.append(tag->Name());
    names.sort();
    return names;
}

TEST(FileViewItemTest, HoverShowsTheCheckBoxUnlessTicked)
{
    HomeFixture home;
    auto item = FileViewItem::Create(home.ItemServices(), std::make_shared<FakeFile>(QStringLiteral("a"), false));
    item->SetIsHovered(true);
    EXPECT_TRUE(item->IsShowMultiSelectCheckBox());
    // The tick is set before the hover ends, so at the next check the tick alone keeps the box
    // showing.
    item->SetIsMultiSelected(true);
    item->SetIsHovered(false);
    EXPECT_TRUE(item->IsShowMultiSelectCheckBox());
    item->SetIsMultiSelected(false);
    EXPECT_FALSE(item->IsShowMultiSelectCheckBox());
    EXPECT_EQ(item->Tags(), nullptr) << "a local file has no chips";
    EXPECT_FALSE(item->HasTag());
    // The auto variable is a copy, so clearing one service here leaves the fixture's own set as it
    // was.
    auto services = home.ItemServices();
    services.sessionExpiredService = nullptr;
    try {
        FileViewItem::Create(services, std::make_shared<FakeFile>(QStringLiteral("a"), false));
        // Reached only if Create returns without throwing for the missing service.
        ADD_FAILURE();
    } catch (const Kestrova::Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "sessionExpiredService");
    }
}

TEST(FileViewItemTest, ChipsFollowTheCloudRecord)
{
    struct Case
    {
        QSet<QString> first;
        QSet<QString> next;
        QStringList expected;
    };
    // Row one starts with B and C and receives A and B: C goes, A comes, B stays. The last row
    // shows that tags differing only in case are two chips; the sort puts "A" (65) before "a"
    // (97), hence the order expected.
    const QList<Case> cases{
        {{"B", "C"}, {"A", "B"}, {"A", "B"}},
        {{}, {"A"}, {"A"}},
        {{"A"}, {}, {}},
        {{"a"}, {"a", "A"}, {"A", "a"}},
    };
    for (const auto& c : cases) {
        HomeFixture home;
        auto model = home.AddCloud(QStringLiteral("d"), c.first);
        auto item = FileViewItem::Create(home.ItemServices(), model);
        ASSERT_NE(item->Tags(), nullptr) << "every cloud document has a chip set";
        // This is a copy of the record: changing its Tags reaches the item only once
        // SetMetadataDto hands it back to the model.
        auto record = model->MetadataDto();
        record.Tags = c.next;
        model->SetMetadataDto(record);
        EXPECT_EQ(ChipNames(*item), c.expected);
        EXPECT_EQ(item->HasTag(), !c.expected.isEmpty());
    }
}

TEST(FileViewItemTest, CloudCommandsAskForAValidSignInAndLocalFilesIgnoreThem)
{
    HomeFixture home;
    auto cloud = FileViewItem::Create(home.ItemServices(), home.AddCloud(QStringLiteral("d")));
    auto local = FileViewItem::Create(home.ItemServices(), std::make_shared<FakeFile>(QStringLiteral("a"), false));
    for (auto* command : {&local->RenameCommand, &local->ShareFileCommand, &local->CollaboratorsCommand})
        command->Execute(QVariant());
    // The local commands run before any cloud command, so an empty log here speaks for them alone.
    EXPECT_TRUE(home.Modals->Log.isEmpty());
    cloud->ShareFileCommand.Execute(QVariant());
    cloud->RenameCommand.Execute(QVariant());
    cloud->CollaboratorsCommand.Execute(QVariant());
    EXPECT_EQ(home.Modals->Log, (QStringList{"share d", "rename d", "collaborators d"}));
    home.Session->Valid = false;
    cloud->ShareFileCommand.Execute(QVariant());
    EXPECT_EQ(home.Modals->Log.size(), 3) << "an expired sign-in not renewed ends the command";
    // Three commands that went through and the refused one make four entries, which leaves none
    // for the three local commands.
    EXPECT_EQ(home.SessionLog.size(), 4);
}

TEST(FileViewItemTest, TheTagCommandSelectsTheCloudDocumentThenShowsItsPanel)
{
    HomeFixture home;
    auto model = home.AddCloud(QStringLiteral("d"), {QStringLiteral("Work")});
    auto viewModel = home.MakeLoaded();
    auto item = viewModel->AllFiles()[0];
    item->ShowTagPanelCommand.Execute(QVariant());
    EXPECT_EQ(viewModel->SelectedFile(), item);
    EXPECT_EQ(viewModel->SelectedFileTagsDetail(), model);
    auto local = FileViewItem::Create(home.ItemServices(), std::make_shared<FakeFile>(QStringLiteral("a"), false));
    // Called directly rather than through the command, to get the running operation that WaitFor
    // needs; the log is read only after it has ended.
    auto running = local->DoShowTagPanel(nullptr);
    Kestrova::Testing::WaitFor(running);
    EXPECT_EQ(home.Modals->Log, QStringList{"add tag a"}) << "local files are offered the upload first";
}

} // namespace file_view_item_test

/*
 * Renames a seeded document through the rename view model and checks that the home screen's own
 * entry changes. The view model is given the fixture's document service and the metadata of the
 * listed entry, so nothing in the test passes the new title to the home screen directly. A second
 * document guards against a rename that touches too much.
 */
#include "Views/Dashboard/v2/AccountFakes.h"
#include "Views/Dashboard/v2/DashboardServerFixture.h"

#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"

#include <gtest/gtest.h>

// A rename in the dialog reaches the home screen's entry through the cache.
namespace dashboard_rename_server_test {

using namespace Kestrova;
using Views::Dashboard::v2::RenameDocument::RenameDocumentViewModel;

class DashboardRenameServerTest : public Testing::Dashboard::DashboardServerFixture
{
};

TEST_F(DashboardRenameServerTest, TheEntryTakesTheNewTitle)
{
    const QString id = SeedDocument({{QStringLiteral("title"), QStringLiteral("Quarterly report")}});
    const QString untouched = SeedDocument({{QStringLiteral("title"), QStringLiteral("Minutes")}});
    StartHome();
    // This has to hold before the rename, because the view model is built from the listed entry's
    // metadata.
    ASSERT_TRUE(EntryHolds(id, [](const Entry& entry) { return entry->Name() == QStringLiteral("Quarterly report"); }));

    auto screen = std::make_shared<AppData::UI::ActiveScreenState>();
    auto rename = std::make_shared<RenameDocumentViewModel>(Documents, std::make_shared<Testing::Account::Pictures>(),
                                                            std::make_shared<Testing::Account::InlineUIThread>(), screen,
                                                            Listed(id)->MetadataDto());
    rename->SetTitle(QStringLiteral("Quarterly report (final)"));
    Wait(rename->DoUpdate());
    ASSERT_FALSE(rename->IsActionError());

    EXPECT_TRUE(EntryHolds(id, [](const Entry& entry) { return entry->Name() == QStringLiteral("Quarterly report (final)"); }))
        << Listed(id)->Name().toStdString();
    EXPECT_EQ(Listed(untouched)->Name(), QStringLiteral("Minutes"));
    int entries = 0;
    // Counting by id catches both wrong outcomes: 2 if the renamed document were added again, 0 if
    // its entry were dropped.
    for (const auto& entry : Home->AllFiles())
        entries += entry->Id() == id ? 1 : 0;
    EXPECT_EQ(entries, 1) << "renamed in place, not listed again";
}

} // namespace dashboard_rename_server_test

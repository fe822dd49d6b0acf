/*
 * Checks which files the dashboard shows under its search text, cloud switch, default tags and
 * custom tags. Each test starts from two local files and two tagged cloud files, drives a loaded
 * view model through its setters and compares the names left in the list. Filter state stays in
 * the view model between steps, so the order of calls within a test matters.
 */
#include "Views/Dashboard/v2/DashboardHomeFakes.h"

#include <gtest/gtest.h>

namespace dashboard_filter_test {

using namespace Kestrova::Testing::DashboardHome;
using Kestrova::Views::Dashboard::v2::Tags::Tag;

class DashboardFilterTest : public ::testing::Test
{
protected:
    // The files go in before MakeLoaded, so the list is already filled when the dashboard becomes
    // active.
    void SetUp() override
    {
        home.AddFile(QStringLiteral("budget report.pdf"));
        home.AddFile(QStringLiteral("Holiday.pdf"));
        home.AddCloud(QStringLiteral("a"), {QStringLiteral("Work")});
        home.AddCloud(QStringLiteral("b"), {QStringLiteral("Home")});
        viewModel = home.MakeLoaded();
    }
    QStringList Shown() const
    {
        QStringList names = NamesOf(viewModel->Files());
        // Sorting takes the view's own order out of the comparison. It is case-sensitive, so
        // "Holiday.pdf" comes before "budget report.pdf" in the expected lists.
        names.sort();
        return names;
    }

    // Declared before viewModel and so destroyed after it; the view model's clock reads from the
    // fixture.
    HomeFixture home;
    std::shared_ptr<DashboardViewModel> viewModel;
};

TEST_F(DashboardFilterTest, SearchAndTheCloudSwitch)
{
    struct Case
    {
        QString search;
        bool cloudOnly;
        QStringList expected;
    };
    // File names match in any case, tags only as written: "BUDGET" finds the budget report, "Work"
    // finds Cloud a by its tag and "work" finds nothing. The last row needs both filters to hold.
    const QList<Case> cases{
        {"", false, {"Cloud a", "Cloud b", "Holiday.pdf", "budget report.pdf"}},
        {"BUDGET", false, {"budget report.pdf"}},
        {"Work", false, {"Cloud a"}},
        {"work", false, {}},
        {"", true, {"Cloud a", "Cloud b"}},
        {"Holiday", true, {}},
    };
    for (const auto& c : cases) {
        viewModel->SetSearchText(c.search);
        viewModel->SetIsCloudFilesSelected(c.cloudOnly);
        EXPECT_EQ(Shown(), c.expected) << c.search.toStdString() << ' ' << c.cloudOnly;
        EXPECT_EQ(viewModel->IsFilterBySearchText(), !c.search.isEmpty());
    }
}

TEST_F(DashboardFilterTest, DefaultTagsPickTheirKindAndCustomOnesRefused)
{
    auto& tags = viewModel->DefaultTagsHeaderList();
    viewModel->DoFilterFilesByDefaultTag(tags[1]);
    EXPECT_EQ(Shown(), (QStringList{"Holiday.pdf", "budget report.pdf"}));
    viewModel->DoFilterFilesByDefaultTag(tags[2]);
    EXPECT_EQ(Shown(), (QStringList{"Cloud a", "Cloud b"}));
    viewModel->DoFilterFilesByDefaultTag(std::make_shared<Tag>(QStringLiteral("Work")));
    EXPECT_EQ(viewModel->SelectedFilterTag(), tags[2]) << "a custom tag changes nothing";
    EXPECT_EQ(Shown(), (QStringList{"Cloud a", "Cloud b"}));
    viewModel->DoFilterFilesByDefaultTag(tags[0]);
    EXPECT_EQ(Shown().size(), 4);
}

TEST_F(DashboardFilterTest, CustomTagsKeepAnyCarrierAndStillHonourTheSearch)
{
    auto work = std::make_shared<Tag>(QStringLiteral("Work"));
    auto homeTag = std::make_shared<Tag>(QStringLiteral("Home"));
    // Selection is set before the call, since the same call both adds and drops a tag.
    work->SetIsSelected(true);
    viewModel->DoFilterFilesByCustomTag(work);
    EXPECT_EQ(Shown(), QStringList{"Cloud a"});
    EXPECT_FALSE(viewModel->DefaultTagsHeaderList()[0]->IsSelected());
    homeTag->SetIsSelected(true);
    viewModel->DoFilterFilesByCustomTag(homeTag);
    EXPECT_EQ(Shown(), (QStringList{"Cloud a", "Cloud b"}));

    viewModel->SetSearchText(QStringLiteral("Holiday"));
    work->SetIsSelected(false);
    viewModel->DoFilterFilesByCustomTag(work);
    EXPECT_EQ(Shown(), QStringList{}) << "the search holds under custom tags";
    homeTag->SetIsSelected(false);
    viewModel->DoFilterFilesByCustomTag(homeTag);
    EXPECT_TRUE(viewModel->DefaultTagsHeaderList()[0]->IsSelected());
    EXPECT_EQ(Shown(), QStringList{"Holiday.pdf"}) << "emptying the tags keeps the search";
}

} // namespace dashboard_filter_test

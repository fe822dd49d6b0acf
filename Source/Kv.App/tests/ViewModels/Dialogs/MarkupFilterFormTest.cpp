// The markup history's filter form: the range it opens with, the coupling
// of its two dates, which changes are announced and with which dates, and
// its view in a real window as the legacy modal region shows it.
#include "AppStrings.h"

#include "Kv.App/ViewModels/Dialogs/MarkupFilterFormViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/MarkupFilterForm.h"
#include "KvTesting/QuickWindow.h"

#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::ViewModels::Dialogs {
namespace markup_filter_form_test {

namespace {

using Args = MarkupFilterFormViewModel::FilterChangedArgs;
using Kestrova::Testing::QuickWindow;

// The form under test and a log of what it announces, shared by the tests that need no settings of
// their own. The handler writes to `raised` through `this`, and `connection` is declared last, so
// it is destroyed before the list and the form it ties together.
class MarkupFilterFormTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        Testing::UseAppStrings();
        connection = form.FilterChanged.Subscribe([this](const MarkupFilterFormViewModel&, const Args& args) { raised.push_back(args); });
    }

    // Noon in local time, so comparisons cover the time of day as well as the date and no test
    // date sits on midnight.
    static QDateTime Day(int year, int month, int day) { return QDateTime(QDate(year, month, day), QTime(12, 0), Qt::LocalTime); }

    MarkupFilterFormViewModel form{{QStringLiteral("All authors"), QStringLiteral("Amy"), QStringLiteral("Bo")},
                                   QStringLiteral("All authors")};
    std::vector<Args> raised;
    Shared::Types::Framework::EventConnection connection;
};

TEST_F(MarkupFilterFormTest, ItOpensFromTheFirstDayOf1990ToNow)
{
    // The end date comes from the clock, so it is bracketed by readings taken just before and just
    // after construction. Both bounds are inclusive because the clock may not advance between
    // them.
    const QDateTime before = QDateTime::currentDateTime();
    MarkupFilterFormViewModel fresh({QStringLiteral("Amy")}, QStringLiteral("Amy"));
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(fresh.Id(), 30);
    EXPECT_EQ(MarkupFilterFormViewModel::MinDate(), QDateTime(QDate(1990, 1, 1), QTime(0, 0), Qt::LocalTime));
    EXPECT_EQ(fresh.SelectedStartDateFilter(), MarkupFilterFormViewModel::MinDate());
    EXPECT_GE(fresh.SelectedEndDateFilter(), before);
    EXPECT_LE(fresh.SelectedEndDateFilter(), after);
    EXPECT_FALSE(fresh.IsDateFilterEnabled());
    // A null string, not merely an empty one: isNull is false for a QString made from "".
    EXPECT_TRUE(fresh.SelectedPagesFilter().isNull());
    EXPECT_EQ(fresh.Title(), QStringLiteral("Filter markup history"));
    EXPECT_EQ(fresh.SubmitLabel(), QStringLiteral("Done"));
}

TEST_F(MarkupFilterFormTest, AMovedDateTakesTheOtherAlongAndIsAnnouncedTwiceWhileOn)
{
    struct Case
    {
        const char* name;
        bool moveStart;
    };
    for (const Case c : {Case{"a later start", true}, Case{"an earlier end", false}}) {
        SCOPED_TRACE(c.name);
        // Each case gets its own form, so the dates moved by one don't carry into the next.
        MarkupFilterFormViewModel f({}, QString());
        std::vector<Args> seen;
        auto subscription = f.FilterChanged.Subscribe([&](const MarkupFilterFormViewModel&, const Args& a) { seen.push_back(a); });
        f.SetSelectedStartDateFilter(Day(2024, 3, 1));
        f.SetSelectedEndDateFilter(Day(2024, 3, 9));
        f.SetIsDateFilterEnabled(true);
        // Drops what turning the filter on announced, so the two entries counted below come from
        // the move alone.
        seen.clear();
        // Each move crosses the other bound of 1 to 9 March: 1 May lies past the end, 1 January
        // lies before the start. The range then shrinks to the single moved date.
        const QDateTime moved = c.moveStart ? Day(2024, 5, 1) : Day(2024, 1, 1);
        if (c.moveStart)
            f.SetSelectedStartDateFilter(moved);
        else
            f.SetSelectedEndDateFilter(moved);
        EXPECT_EQ(f.SelectedStartDateFilter(), moved);
        EXPECT_EQ(f.SelectedEndDateFilter(), moved);
        // One announcement for each changed date. Both must carry the moved date at both ends, so
        // a listener never sees a start later than its end, not even in the first of the two.
        ASSERT_EQ(seen.size(), 2u);
        for (const Args& a : seen) {
            EXPECT_EQ(a.StartDate, std::optional<QDateTime>(moved));
            EXPECT_EQ(a.EndDate, std::optional<QDateTime>(moved));
        }
    }
}

TEST_F(MarkupFilterFormTest, DatesAreAnnouncedOnlyWhileTheirFilterIsOn)
{
    form.SetSelectedStartDateFilter(Day(2024, 3, 1));
    // The end goes before the start of 1 March, which pulls the start back to 1 February. The
    // coupling works while the filter is off; only the announcement is held back.
    form.SetSelectedEndDateFilter(Day(2024, 2, 1));
    EXPECT_TRUE(raised.empty()) << "dates changed while off";
    EXPECT_EQ(form.SelectedStartDateFilter(), Day(2024, 2, 1));

    form.SetIsDateFilterEnabled(true);
    // Switching on announces once, with the dates that were set silently before.
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised.back().StartDate, std::optional<QDateTime>(Day(2024, 2, 1)));
    EXPECT_EQ(raised.back().EndDate, std::optional<QDateTime>(Day(2024, 2, 1)));

    form.SetIsDateFilterEnabled(false);
    ASSERT_EQ(raised.size(), 2u);
    // Switching off is announced too, with both dates absent, although the form still holds them.
    EXPECT_FALSE(raised.back().StartDate.has_value());
    EXPECT_FALSE(raised.back().EndDate.has_value());

    // The same value again is no change; author and pages are always told.
    form.SetIsDateFilterEnabled(false);
    form.SetSelectedAuthorFilter(QStringLiteral("Amy"));
    form.SetSelectedPagesFilter(QStringLiteral("2-4"));
    form.SetSelectedPagesFilter(QStringLiteral("2-4"));
    // Two from before, none for the repeated switch-off, one for the author and one for the pages;
    // the second "2-4" adds nothing.
    ASSERT_EQ(raised.size(), 4u);
    EXPECT_EQ(raised.back().Author, QStringLiteral("Amy"));
    EXPECT_EQ(raised.back().Pages, QStringLiteral("2-4"));
    EXPECT_FALSE(raised.back().StartDate.has_value());
}

TEST_F(MarkupFilterFormTest, TheViewFiltersAndDoneClosesTheForm)
{
    auto shown = std::make_shared<MarkupFilterFormViewModel>(QList<QString>{QStringLiteral("All authors"), QStringLiteral("Amy")},
                                                             QStringLiteral("All authors"));
    std::vector<Args> seen;
    auto subscription = shown->FilterChanged.Subscribe([&](const MarkupFilterFormViewModel&, const Args& a) { seen.push_back(a); });
    QuickWindow window(400, 360);
    QQuickItem* view = Views::Parts::Dialogs::CreateMarkupFilterFormView(window.Engine, shown, window.Root());
    ASSERT_NE(view, nullptr);
    QuickWindow::ProcessEvents();
    // Looks items up by objectName and gives null when nothing matches.
    const auto find = [&](const char* name) { return view->findChild<QQuickItem*>(QString::fromLatin1(name)); };
    EXPECT_EQ(find("FormTitle")->property("text").toString(), QStringLiteral("Filter markup history"));
    EXPECT_EQ(find("StartDate")->property("text").toString(), QStringLiteral("1990-01-01"));

    QMetaObject::invokeMethod(find("AuthorChoice"), "activated", Q_ARG(int, 1));
    // Emitting `activated` by hand doesn't move the selection, so the index is set and the signal
    // sent again. Only the last announcement is checked, so the outcome of the first signal
    // doesn't matter.
    find("AuthorChoice")->setProperty("currentIndex", 1);
    QMetaObject::invokeMethod(find("AuthorChoice"), "activated", Q_ARG(int, 1));
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.back().Author, QStringLiteral("Amy"));

    auto* toggle = find("DateFilterSwitch");
    // The click goes through the window at the switch's centre, mapped to scene coordinates, so
    // layout and mouse handling are exercised as well as the binding.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      toggle->mapToScene(QPointF(toggle->width() / 2, toggle->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(shown->IsDateFilterEnabled());
    EXPECT_TRUE(seen.back().StartDate.has_value());

    auto* done = find("DoneButton");
    EXPECT_EQ(done->property("text").toString(), QStringLiteral("Done"));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                      done->mapToScene(QPointF(done->width() / 2, done->height() / 2)).toPoint());
    QuickWindow::ProcessEvents();
    // Done completes the task that a caller of the form waits on and disables the closing command,
    // so the form can't be closed twice.
    EXPECT_TRUE(shown->Task().IsCompletedSuccessfully());
    EXPECT_FALSE(shown->CommandFilterClosed.IsEnabled());
    // Deleted while the window, its engine and the form are still alive.
    delete view;
}

} // namespace

} // namespace markup_filter_form_test
} // namespace Kestrova::ViewModels::Dialogs

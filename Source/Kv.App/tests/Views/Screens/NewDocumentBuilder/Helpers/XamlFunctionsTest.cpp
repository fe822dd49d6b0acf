/*
 * Checks the small functions that turn page counts, rotations and selection flags into the texts,
 * numbers and visibilities shown on screen. Results of the first test are brought to strings so
 * that one table can hold them all, and the second test runs the two-flag functions through their
 * full truth tables. Only the tick cases need a build: the fixture makes a collapsed group for
 * them and keeps its view alive in a member.
 */
#include "Views/Screens/NewDocumentBuilder/PagesViewFixture.h"

#include "AppStrings.h"

#include "Kv.App/Views/Screens/NewDocumentBuilder/Helpers/XamlFunctions.h"

#include <QLocale>

#include <functional>

namespace Kestrova::Services::FileRoad::DocBuilderTesting {
namespace xaml_functions_test {

namespace {

using Kestrova::Views::Screens::NewDocumentBuilder::Helpers::XamlFunctions;
using Visibility = XamlFunctions::Visibility;
// Short names so that the truth tables further down stay readable.
constexpr auto Visible = Visibility::Visible;
constexpr auto Collapsed = Visibility::Collapsed;

class XamlFunctionsTest : public PagesViewFixture
{
public:
    void SetUp() override
    {
        // The base fixture is set up first, then the strings that the expected texts are compared
        // with.
        PagesViewFixture::SetUp();
        Testing::UseAppStrings();
    }

    // A collapsed group of five pages with the first count selected.
    std::shared_ptr<PagesViewDocument> CollapsedGroup(int selected)
    {
        // Each call makes a new build and replaces the view of the call before, so cases don't
        // inherit one another's selection.
        auto build = std::make_shared<DocBuilderBuildModel>();
        build->AddDocument(CachedRun(MemorySource(5), "five", 1, 5));
        view = MakeView(build);
        const auto group = view->Documents().first();
        // The group is expanded while pages are marked, so that each mark stays with its page, and
        // collapsed again only afterwards. The count must be between 0 and 5, as there is no sixth
        // page to fetch.
        group->SetIsGroupCollapsed(false);
        for (int i = 0; i < selected; ++i)
            group->Pages().at(i)->SetIsSelected(true);
        group->SetIsGroupCollapsed(true);
        return group;
    }

    std::shared_ptr<PagesViewBuild> view;
};

TEST_F(XamlFunctionsTest, TextsCountsTurnsAndVisibilities)
{
    // The percentage is written with the locale's own decimal sign, so the expected text is built
    // from it and also holds where 12.5 reads as 12,5.
    const QString decimal = QLocale().decimalPoint();
    struct Case
    {
        const char* name;
        std::function<QString()> actual;
        QString expected;
    };
    // Gives all lambdas one type and puts off the call until the loop at the end runs it, next to
    // its case name.
    const auto text = [](auto f) { return std::function<QString()>(f); };
    // Twelve significant digits make a quotient comparable as text: 800 / 600 becomes
    // 1.33333333333 on both sides.
    const auto number = [](double v) { return QString::number(v, 'g', 12); };
    const auto visibility = [](Visibility v) { return QString(v == Visible ? "Visible" : "Collapsed"); };
    // Gives four words in a fixed order: checked, partly, unchecked, selected. The first page's
    // own state is passed along with the group. With two of five selected that page is selected,
    // yet the answer is partly, so the functions have to look at the whole group.
    const auto ticks = [this, visibility](int selected) {
        const auto group = CollapsedGroup(selected);
        // The raw pointer is good only while the shared pointer above it lives, which covers the
        // calls in the return statement.
        const auto* g = group.get();
        const bool head = group->Pages().first()->IsSelected();
        return visibility(XamlFunctions::IsCheckmarkCheckedVisible(head, true, g)) + u' ' +
               visibility(XamlFunctions::IsCheckmarkIntermediateVisible(head, true, g)) + u' ' +
               visibility(XamlFunctions::IsCheckmarkUncheckedVisible(head, true, g)) + u' ' +
               visibility(XamlFunctions::IsSelectedStateVisible(head, true, g));
    };
    // A quarter turn scales by height / width, here 800 / 600, while a half turn keeps 1. A width
    // of 0 also gives 1, and a division by 0 hands back its numerator, 7, so neither can send an
    // infinite number to the layout.
    const Case cases[] = {
        {"one page", text([] { return XamlFunctions::PageText(1); }), "(1 page)"},
        {"no pages", text([] { return XamlFunctions::PageText(0); }), "(0 pages)"},
        {"two pages", text([] { return XamlFunctions::PageText(2); }), "(2 pages)"},
        {"range of one", text([] { return XamlFunctions::PageRange(4, 4); }), "Page 4"},
        {"range of four", text([] { return XamlFunctions::PageRange(1, 4); }), "Pages 1 - 4"},
        {"percentage", text([] { return XamlFunctions::PercentageString(12.5); }), "12" + decimal + "5% complete"},
        {"title", text([] { return XamlFunctions::GetTitleText(3); }), "Extract 3 pages"},
        {"title of one", text([] { return XamlFunctions::GetTitleText(1); }), "Extract 1 page"},
        {"quarter turn of 600 x 800",
         text([&] { return number(XamlFunctions::GetScaleAdjustment(XamlFunctions::PageRotation::Clockwise90, 600, 800)); }),
         number(800.0 / 600.0)},
        {"half turn of 600 x 800",
         text([&] { return number(XamlFunctions::GetScaleAdjustment(XamlFunctions::PageRotation::Clockwise180, 600, 800)); }),
         "1"},
        {"quarter turn of a page without extent",
         text([&] { return number(XamlFunctions::GetScaleAdjustment(XamlFunctions::PageRotation::Clockwise270, 0, 800)); }),
         "1"},
        {"degrees", text([&] { return number(XamlFunctions::GetRotationInDegrees(XamlFunctions::PageRotation::Clockwise270)); }),
         "270"},
        {"division by 0", text([&] { return number(XamlFunctions::Division(7, 0)); }), "7"},
        {"division", text([&] { return number(XamlFunctions::Division(7, 2)); }), "3.5"},
        {"two of five collapsed: checked partly unchecked selected", text([&] { return ticks(2); }),
         "Collapsed Visible Collapsed Visible"},
        {"five of five collapsed", text([&] { return ticks(5); }), "Visible Collapsed Collapsed Visible"},
        {"none of five collapsed", text([&] { return ticks(0); }), "Collapsed Collapsed Visible Collapsed"},
        {"swim lane while a build runs", text([&] { return visibility(XamlFunctions::SwimLaneVisibility(30, true)); }),
         "Collapsed"},
        {"swim lane with pages", text([&] { return visibility(XamlFunctions::SwimLaneVisibility(30, false)); }),
         "Visible"},
        {"swim lane without pages", text([&] { return visibility(XamlFunctions::SwimLaneVisibility(0, false)); }),
         "Collapsed"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual(), c.expected) << c.name;
}

TEST_F(XamlFunctionsTest, TheCombinatorsOverEveryPairOfFlags)
{
    using F = Visibility (*)(bool, bool);
    struct Case
    {
        const char* name;
        F f;
        // The four results are listed in counting order with a as the high bit, the same order in
        // which the loop checks them.
        Visibility ff, ft, tf, tt; // (a, b)
    };
    // YesOrNo is a or not b, so only (false, true) collapses it. YesAndNo is a and not b, so only
    // (true, false) shows it. GroupArrow shows when exactly one flag is set.
    const Case cases[] = {
        {"And", XamlFunctions::AndBool, Collapsed, Collapsed, Collapsed, Visible},
        {"InverseAnd", XamlFunctions::InverseAndBool, Visible, Visible, Visible, Collapsed},
        {"Or", XamlFunctions::OrBool, Collapsed, Visible, Visible, Visible},
        {"InverseOr", XamlFunctions::InverseOrBool, Visible, Collapsed, Collapsed, Collapsed},
        {"YesOrNo", XamlFunctions::YesOrNoBool, Visible, Collapsed, Visible, Visible},
        {"YesAndNo", XamlFunctions::YesAndNoBool, Collapsed, Collapsed, Visible, Collapsed},
        {"GroupArrow", XamlFunctions::GroupArrowContainerVisibility, Collapsed, Visible, Visible, Collapsed},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.f(false, false), c.ff) << c.name;
        EXPECT_EQ(c.f(false, true), c.ft) << c.name;
        EXPECT_EQ(c.f(true, false), c.tf) << c.name;
        EXPECT_EQ(c.f(true, true), c.tt) << c.name;
    }
    // Takes a single flag, so it doesn't fit the table's function type.
    EXPECT_EQ(XamlFunctions::InverseBool(false), Visible);
    EXPECT_EQ(XamlFunctions::InverseBool(true), Collapsed);
}

} // namespace

} // namespace xaml_functions_test
} // namespace Kestrova::Services::FileRoad::DocBuilderTesting

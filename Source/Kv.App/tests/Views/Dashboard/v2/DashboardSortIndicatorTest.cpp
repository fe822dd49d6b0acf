#include "Kv.App/Views/Dashboard/v2/DashboardRules.h"
#include "Kv.App/Views/Dashboard/v2/DashboardSortIndicatorState.h"

#include <gtest/gtest.h>

namespace dashboard_sort_indicator_test {

using Kestrova::Enumerations::DashboardDocumentSortOptions;
using Kestrova::Views::Dashboard::v2::DashboardSortIndicatorState;
using O = DashboardDocumentSortOptions;

TEST(DashboardSortIndicatorTest, ArrowsColourAndMarginFollowTheSelectedOption)
{
    struct Case
    {
        std::optional<O> own;
        std::optional<O> selected;
        bool up, down, active;
        QMarginsF margin;
    };
    const Case cases[] = {
        // Sorted by this column, its own way: only the down arrow.
        {O::Name, O::Name, false, true, true, {3, 0, 0, 4}},
        // Reversed: only the up arrow.
        {O::Name, O::NameReversed, true, false, true, {3, 8, 0, 4}},
        {O::NameReversed, O::Name, true, false, true, {3, 8, 0, 4}},
        {O::Author, O::AuthorReversed, true, false, true, {3, 8, 0, 4}},
        {O::Location, O::Location, false, true, true, {3, 0, 0, 4}},
        // Another column: both arrows, inactive.
        {O::Name, O::LastModified, true, true, false, {3, 4, 0, 4}},
        {O::Author, O::LocationReversed, true, true, false, {3, 4, 0, 4}},
        // The pair of last modified and last modified by me.
        {O::LastModified, O::LastModifiedByMe, true, false, true, {3, 8, 0, 4}},
        // Without an option of its own, or nothing selected: inactive.
        {std::nullopt, O::Name, true, true, false, {3, 4, 0, 4}},
        {O::Name, std::nullopt, true, true, false, {3, 4, 0, 4}},
    };
    for (const auto& c : cases) {
        const auto state = DashboardSortIndicatorState::For(c.own, c.selected);
        SCOPED_TRACE(testing::Message() << (c.own ? static_cast<int>(*c.own) : -1) << " by "
                                        << (c.selected ? static_cast<int>(*c.selected) : -1));
        EXPECT_EQ(state.IsUpVisible, c.up);
        EXPECT_EQ(state.IsDownVisible, c.down);
        EXPECT_EQ(state.IsActive, c.active);
        EXPECT_EQ(state.Margin, c.margin);
    }
}

TEST(DashboardSortIndicatorTest, TheViewsReadTheSameStateAndIgnoreAMissingOption)
{
    Kestrova::Views::Dashboard::v2::DashboardRules rules;
    const auto own = rules.sortIndicator(static_cast<int>(O::Name), static_cast<int>(O::NameReversed));
    EXPECT_TRUE(own.value("up").toBool());
    EXPECT_FALSE(own.value("down").toBool());
    EXPECT_TRUE(own.value("active").toBool());
    EXPECT_EQ(own.value("margin").toList(), (QVariantList{3.0, 8.0, 0.0, 4.0}));
    for (const QVariant& missing : {QVariant(-1), QVariant(), QVariant(42)}) {
        const auto none = rules.sortIndicator(missing, static_cast<int>(O::Name));
        EXPECT_TRUE(none.value("up").toBool());
        EXPECT_TRUE(none.value("down").toBool());
        EXPECT_FALSE(none.value("active").toBool());
    }
}

} // namespace dashboard_sort_indicator_test

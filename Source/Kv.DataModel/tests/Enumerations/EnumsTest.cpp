/*
 * Pins the numeric values of selected enumerators and the names that EnumName gives them, so that
 * a reordering or an insertion ahead of a pinned value fails here.
 */
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/EnumName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

namespace Kestrova::Enumerations {
namespace enums_test {

namespace {

using Shared::Types::EnumName;

// Settings and analytics carry these numbers: a renumbering loses data.
TEST(EnumsTest, NumbersAreFixed)
{
    // Checked at compile time: a change of the underlying type stops the build instead of failing
    // a test.
    static_assert(std::is_same_v<std::underlying_type_t<PageOrientation>, std::uint8_t>);
    EXPECT_EQ(static_cast<int>(PageOrientation::Landscape), 1);
    EXPECT_EQ(static_cast<int>(BeforeOrAfter::After), 1);
    EXPECT_EQ(static_cast<int>(BeforeOrAfter::Before), 2);
    EXPECT_EQ(static_cast<int>(SourceDocumentFormatType::PPTX), 4);
    EXPECT_EQ(static_cast<int>(CommandType::ZoomOut), 53);
    EXPECT_EQ(static_cast<int>(CommandType::Unpin), 46);
    EXPECT_EQ(static_cast<int>(DashboardDocumentSortOptions::AuthorReversed), 9);
    EXPECT_EQ(static_cast<int>(WindowCloseAction::KeepDocumentHosts), 2);
    EXPECT_EQ(static_cast<int>(AnalyticsCategory::InAppRating), 5);
    EXPECT_EQ(static_cast<int>(AnalyticsDimension::AnonymousId), 17);
    EXPECT_EQ(static_cast<int>(CampaignSaveEvent::Export), 6);
    EXPECT_EQ(static_cast<int>(CampaignLocation::ImageOutsideApp), 11);
    EXPECT_EQ(static_cast<int>(MarketingScreen::Students), 3);
}

TEST(EnumsTest, NamesComeFromTheMetaObject)
{
    EXPECT_EQ(EnumName(WindowCloseAction::PromptUser), QStringLiteral("PromptUser"));
    // BeforeOrAfter starts at 1 with After, so 0 belongs to no enumerator and the expected name is
    // the number itself as text.
    EXPECT_EQ(EnumName(static_cast<BeforeOrAfter>(0)), QStringLiteral("0"));
    EXPECT_EQ(EnumName(PageOrientation::Landscape), QStringLiteral("Landscape"));
}

} // namespace

} // namespace enums_test
} // namespace Kestrova::Enumerations

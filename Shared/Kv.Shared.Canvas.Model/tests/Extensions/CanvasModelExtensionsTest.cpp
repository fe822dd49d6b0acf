/*
 * Checks small helpers that have little to do with one another: number ranges, version text,
 * viewport creation, counter names, typed angles and clipboard lists. Most are plain calls with a
 * fixed result. The viewport test differs, because the viewport is added to the page some time
 * after the call returns and the test has to wait for it.
 */
#include "Kv.Shared.Canvas.Model/Extensions/FrameworkExtensions.h"
#include "Kv.Shared.Canvas.Model/Extensions/IPageExtensions.h"
#include "Kv.Shared.Canvas.Model/Selection/IMeasurementInputFrameworkElement.h"
#include "Kv.Shared.Canvas.Model/Services/Clipboard/ClipboardLists.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/CampaignUseCountExtensions.h"

#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Document/IPage.h"

#include "KvTesting/Document/MemoryDocument.h"

#include <gtest/gtest.h>

#include <QThread>

#include <cmath>
#include <numbers>

#include <chrono>
#include <thread>
#include <vector>

namespace Kestrova::Shared::Canvas::Model::Extensions {
namespace canvas_model_extensions_test {

namespace {

using Kestrova::Testing::Document::MemoryDocument;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

TEST(FrameworkExtensionsTest, RangesAndVersions)
{
    std::vector<uint32_t> values;
    // The bounds are given high to low, yet the values come out ascending with both ends included:
    // 5 and 2 give 2, 3, 4, 5. Equal bounds give one value, not none.
    for (const uint32_t value : FrameworkExtensions::Enumerate(Types::Numerics::Range<uint32_t>(5, 2)))
        values.push_back(value);
    EXPECT_EQ(values, (std::vector<uint32_t>{2, 3, 4, 5}));
    values.clear();
    for (const uint32_t value : FrameworkExtensions::Enumerate(Types::Numerics::Range<uint32_t>(3, 3)))
        values.push_back(value);
    EXPECT_EQ(values, std::vector<uint32_t>{3});
    EXPECT_EQ(FrameworkExtensions::ToReadableString(QVersionNumber(6, 48, 2)), QStringLiteral("6.48.2"));
    EXPECT_EQ(FrameworkExtensions::ToReadableString(QVersionNumber({6, 48, 2, 1})), QStringLiteral("6.48.2.1"));
    // The text has as many parts as the version has segments; a missing third part is not filled
    // up with 0.
    EXPECT_EQ(FrameworkExtensions::ToReadableString(QVersionNumber(6, 48)), QStringLiteral("6.48"));
}

TEST(IPageExtensionsTest, QuickCallsShareOnePendingViewport)
{
    const auto document = MemoryDocument::Create(QList<Rectangle2D>(1, Rectangle2D(0, 0, 612, 792)));
    const auto page = document->GetPage(1);
    EXPECT_EQ(IPageExtensions::GetDataMeasure(*page), std::nullopt);
    const auto first = IPageExtensions::CreateOrGetViewport(page, Point2D(100, 100), true);
    // The second call finds the pending record or, once it has been added,
    // the viewport made from it: either way the same viewport.
    const auto second = IPageExtensions::CreateOrGetViewport(page, Point2D(100, 100), true);
    EXPECT_EQ(first->Id(), second->Id());
    // Stops as soon as the viewport shows up on the page. The limit of 1000 rounds of 2 ms, about
    // two seconds, keeps a viewport that is not added from hanging the test.
    for (int i = 0; i < 1000 && page->SearchViewports().isEmpty(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // By now the page itself holds the viewport, so this call covers the lookup on the page. The
    // size check then shows that three calls added one viewport.
    const auto third = IPageExtensions::CreateOrGetViewport(page, Point2D(100, 100), true);
    EXPECT_EQ(third->Id(), first->Id());
    EXPECT_EQ(page->SearchViewports().size(), 1);
}

TEST(CampaignUseCountExtensionsTest, KeysAreTheNamesWithUseCount)
{
    using Services::Settings::CampaignUseCountType;
    EXPECT_EQ(Services::Settings::CampaignUseCountExtensions::ToCampaignString(CampaignUseCountType::ToolMeasure),
              QStringLiteral("ToolMeasureUseCount"));
    // A value without a name falls back to its number, so the key still has the usual ending.
    EXPECT_EQ(Services::Settings::CampaignUseCountExtensions::ToCampaignString(static_cast<CampaignUseCountType>(999)),
              QStringLiteral("999UseCount"));
}

TEST(MeasurementInputTest, TypedAnglesTurnLinesByTheDifference)
{
    // A line at -30 degrees shows 30; typing 45 turns it by -15, to -45.
    const double radians = -30.0 * std::numbers::pi / 180.0;
    EXPECT_NEAR(Selection::LineRotationForTypedAngle(0, 0, std::cos(radians), std::sin(radians), 45), -15, 1e-9);
    // The line through (0, 0) and (1, 1) shows 45, so typing 60 turns it by 60 - 45 = 15. Here the
    // turn is positive, while the line with a negative angle above turns the other way.
    EXPECT_NEAR(Selection::LineRotationForTypedAngle(0, 0, 1, 1, 60), 15, 1e-9);
}

TEST(ClipboardListsTest, ClearingTheCutKeepsTheCopies)
{
    using Services::Clipboard::ClipboardElementList;
    ClipboardElementList list({std::make_shared<Shared::Document::Data::DataRectangle>()}, {}, nullptr);
    // The two lists are held apart: emptying one must leave the rectangle in the other.
    list.ClearCutElements();
    EXPECT_EQ(list.CopyElements().size(), 1);
    EXPECT_TRUE(list.CutElements().isEmpty());
}

} // namespace

} // namespace canvas_model_extensions_test
} // namespace Kestrova::Shared::Canvas::Model::Extensions

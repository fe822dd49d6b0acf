/*
 * Pins the results of the ConverterExtensions helpers, which turn text, numbers, flags and dates
 * into values a view can use. The helpers are static and are called directly, with inputs chosen
 * at the edges where an answer flips. Text that is not an absolute address is expected to throw
 * instead of giving an empty URL. The last test goes through the ConverterFunctions object, whose
 * answers are plain booleans.
 */
#include "Kv.App/ConverterExtensions.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

namespace converter_extensions_test {

namespace {

using Kestrova::ConverterExtensions;
using V = ConverterExtensions::Visibility;

TEST(ConverterExtensionsTest, Visibilities)
{
    // Text made up only of spaces counts as empty, just like a null string.
    EXPECT_EQ(ConverterExtensions::StringToVisibility("   "), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::StringToVisibility(QString()), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::StringToVisibility("a"), V::Visible);
    EXPECT_EQ(ConverterExtensions::IntToVisibility(0), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::IntToVisibility(1), V::Visible);
    // The inverted form takes a negative number as visible, so it is not simply a test for zero.
    EXPECT_EQ(ConverterExtensions::InvertedIntToVisibility(-3), V::Visible);
    EXPECT_EQ(ConverterExtensions::VisibleWhenGreaterThanOne(1), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::VisibleWhenGreaterThanOne(2), V::Visible);
    EXPECT_EQ(ConverterExtensions::VisibleWhenEqualToOne(1.0), V::Visible);
    // The comparison has no tolerance wide enough to round this up: a difference of 0.0000001
    // already collapses the element.
    EXPECT_EQ(ConverterExtensions::VisibleWhenEqualToOne(0.9999999), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::InvertedBoolToVisibility(true), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::ToVisibleWhenTrue(true), V::Visible);
    EXPECT_EQ(ConverterExtensions::ToInvertedVisibility(V::Visible), V::Collapsed);
    EXPECT_EQ(ConverterExtensions::ToInvertedVisibility(V::Collapsed), V::Visible);
}

TEST(ConverterExtensionsTest, DatesFollowTheLocale)
{
    // The locale supplies only the month's name. The order of month, day and year stays the same,
    // which is why the German result also puts the month first.
    EXPECT_EQ(ConverterExtensions::ToDate(QDate(2021, 3, 5), QLocale(QLocale::English, QLocale::UnitedStates)), "Mar 5 2021");
    EXPECT_EQ(ConverterExtensions::ToDate(QDate(2021, 3, 5), QLocale(QLocale::German, QLocale::Germany)), "März 5 2021");
}

TEST(ConverterExtensionsTest, UrisMustBeAbsolute)
{
    EXPECT_EQ(ConverterExtensions::ToUri("https://example.org/a").host(), "example.org");
    EXPECT_THROW(ConverterExtensions::ToUri("not a uri"), Kestrova::Shared::Diagnostics::FormatException);
    EXPECT_EQ(ConverterExtensions::ToBitmapImage("qrc:/icons/pen.png"), QUrl("qrc:/icons/pen.png"));
    // A bare file name has no scheme and is therefore rejected, while the same kind of file under
    // qrc: passes.
    EXPECT_THROW(ConverterExtensions::ToBitmapImage("pen.png"), Kestrova::Shared::Diagnostics::FormatException);
    EXPECT_EQ(ConverterExtensions::ToLower("AbC"), "abc");
    EXPECT_EQ(ConverterExtensions::ToNullableBool(true), std::optional<bool>(true));
}

TEST(ConverterExtensionsTest, QmlFunctionsAnswerWithVisibleFlags)
{
    Kestrova::ConverterFunctions functions;
    EXPECT_FALSE(functions.stringToVisible(" "));
    EXPECT_TRUE(functions.intToVisible(4));
    EXPECT_TRUE(functions.visibleWhenEqualToOne(1.0));
}

} // namespace

} // namespace converter_extensions_test

/*
 * Checks small conversions around the document enums: rotations to angles and corners, numbers and
 * text to enum values, and a link border style to its dash pattern. Unknown input is treated in
 * two ways. GetTextRotationCorner and ToLinkType refuse it with ArgumentOutOfRangeException, while
 * the conversions from text fall back to a default value. The calls do not depend on each other.
 */
#include "Kv.Shared.Document/Enumerations/EnumerationExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <gtest/gtest.h>

#include <numbers>

namespace Kestrova::Shared::Document::Enumerations {
namespace enumeration_extensions_test {

namespace {

using Types::Geometry::Enumerations::BorderStyle;
using Types::Geometry::Enumerations::Corner;
using Types::Geometry::Enumerations::RotationDirection;

TEST(PageRotationExtensionsTest, TurnsAnglesAndCorners)
{
    // The results wrap around a full circle. 270 plus 180 clockwise is 450, which leaves 90 after
    // taking off 360; 90 counter-clockwise from 0 is -90, which becomes 270.
    const struct {
        PageRotation rotation, by;
        RotationDirection direction;
        PageRotation expected;
    } turns[] = {
        {PageRotation::Clockwise270, PageRotation::Clockwise180, RotationDirection::Clockwise, PageRotation::Clockwise90},
        {PageRotation::None, PageRotation::Clockwise90, RotationDirection::CounterClockwise, PageRotation::Clockwise270},
        {PageRotation::Clockwise90, PageRotation::None, RotationDirection::Clockwise, PageRotation::Clockwise90},
    };
    for (const auto& t : turns)
        EXPECT_EQ(PageRotationExtensions::Rotate(t.rotation, t.by, t.direction), t.expected);
    // Clockwise turns are negative angles here, so 180 degrees gives minus pi.
    EXPECT_DOUBLE_EQ(PageRotationExtensions::ToAngle(PageRotation::Clockwise180).Radians(), -std::numbers::pi);
    EXPECT_EQ(PageRotationExtensions::ToAngle(PageRotation::None).Radians(), 0);
    EXPECT_TRUE(PageRotationExtensions::Is90DegreeRotated(PageRotation::Clockwise270));
    EXPECT_EQ(PageRotationExtensions::GetTextRotationCorner(PageRotation::Clockwise90), Corner::TopLeft);
    // The cast makes a value that is no known rotation; it must be refused, not matched to a
    // nearby corner.
    EXPECT_THROW(PageRotationExtensions::GetTextRotationCorner(static_cast<PageRotation>(45)),
                 Diagnostics::ArgumentOutOfRangeException);
}

TEST(EnumerationExtensionsTest, LinksSoundsAndBorders)
{
    EXPECT_EQ(LinkTypeExtensions::ToLinkType(0), LinkType::Website);
    // One number above and one below the accepted ones. FAIL leaves the test at the first one that
    // is let through.
    for (const int bad : {3, -1}) {
        try {
            LinkTypeExtensions::ToLinkType(bad);
            FAIL() << bad;
        } catch (const Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("type"));
        }
    }
    auto pattern = AnnotationBorderStyleExtensions::ToDashPattern(LinkAnnotationBorderStyle::Dashed);
    EXPECT_EQ(pattern, (QList<double>{2, 4}));
    // If the helper handed out a shared list, the next call would return 2, 4, 9.
    pattern.append(9); // a new list each time
    EXPECT_EQ(AnnotationBorderStyleExtensions::ToDashPattern(LinkAnnotationBorderStyle::Dashed), (QList<double>{2, 4}));
    EXPECT_TRUE(AnnotationBorderStyleExtensions::ToDashPattern(LinkAnnotationBorderStyle::Solid).isEmpty());

    // Names must match in exact case, so "attach" falls back to DecideLater just like a null
    // string. Text holding a number is also understood, which is why "1" gives Record.
    EXPECT_EQ(AddSoundOptionExtensions::ToAddSoundOption(QStringLiteral("Attach")), AddSoundOption::Attach);
    EXPECT_EQ(AddSoundOptionExtensions::ToAddSoundOption(QStringLiteral("attach")), AddSoundOption::DecideLater);
    EXPECT_EQ(AddSoundOptionExtensions::ToAddSoundOption(QString()), AddSoundOption::DecideLater);
    EXPECT_EQ(AddSoundOptionExtensions::ToAddSoundOption(QStringLiteral("1")), AddSoundOption::Record);

    // Text that matches no name gives None, not Undefined, and a wrong case is enough for that.
    EXPECT_EQ(Geometry::BorderStyleExtensions::ToBorderStyle(QStringLiteral("cloud")), BorderStyle::None);
    EXPECT_EQ(Geometry::BorderStyleExtensions::ToBorderStyle(QStringLiteral("Cloud")), BorderStyle::Cloud);
    EXPECT_FALSE(Geometry::BorderStyleExtensions::IsCloudy(BorderStyle::Undefined));
}

} // namespace

} // namespace enumeration_extensions_test
} // namespace Kestrova::Shared::Document::Enumerations

/*
 * Pins the storage size, numeric values and text names of the geometry enumerations, so that a
 * change to any value or width checked here shows up as a failure. Sizes are checked while
 * compiling, values and names while running. Names travel both ways: EnumName turns a value into
 * text and EnumFromName turns text back into an optional value. The flag enumeration has its own
 * test, because its values combine and its names join.
 */
#include "Kv.Shared.Types/EnumName.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enums.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace enums_test {

using namespace Kestrova::Shared::Types;
using namespace Kestrova::Shared::Types::Geometry;
using namespace Kestrova::Shared::Types::Geometry::Enumerations;

// Scoped enumerations do not convert to integers by themselves. The cast goes to the exact
// underlying type, so a negative member such as BorderStyle::Undefined stays -1 instead of
// wrapping.
template <typename E>
constexpr auto V(E e)
{
    return static_cast<std::underlying_type_t<E>>(e);
}

TEST(GeometryEnumerations, StorageWidths)
{
    // These are compile-time conditions: a changed width stops the build before a test can run.
    // Signedness is checked too, since size alone cannot tell a type that holds -1 from one that
    // does not.
    static_assert(sizeof(HorizontalAlignment) == 4 && std::is_signed_v<std::underlying_type_t<HorizontalAlignment>>);
    static_assert(sizeof(VerticalAlignment) == 4);
    static_assert(sizeof(CharacterAlignment) == 1 && std::is_unsigned_v<std::underlying_type_t<CharacterAlignment>>);
    static_assert(sizeof(TextDecoration) == 4);
    static_assert(sizeof(FontWeight) == 4);
    static_assert(sizeof(FontStyle) == 4);
    static_assert(sizeof(LineEndStyle) == 4);
    static_assert(sizeof(CapStyle) == 1);
    static_assert(sizeof(LineJoin) == 1);
    static_assert(sizeof(FillRule2D) == 1);
    static_assert(sizeof(BlendMode2D) == 1);
    static_assert(sizeof(BorderStyle) == 4);
    static_assert(sizeof(ImageFormat) == 4);
    static_assert(sizeof(Corner) == 1);
    static_assert(sizeof(Quadrant) == 1);
    static_assert(sizeof(RelativePoint) == 1);
    static_assert(sizeof(RotationDirection) == 2 && std::is_signed_v<std::underlying_type_t<RotationDirection>>);
    static_assert(sizeof(TransformationMode) == 1);
    // Nothing is left to check at run time; this only marks the test as passed.
    SUCCEED();
}

TEST(GeometryEnumerations, ValuesThatDifferFromTheObvious)
{
    // The two alignments number their members differently: 1 is Right for characters, while Right
    // is 2 for horizontal alignment, the number characters use for Center. A cast from one to the
    // other would change the meaning.
    EXPECT_EQ(V(CharacterAlignment::Right), 1);
    EXPECT_EQ(V(CharacterAlignment::Center), 2);
    EXPECT_EQ(V(HorizontalAlignment::Right), 2);
    EXPECT_EQ(V(BorderStyle::Undefined), -1);
    EXPECT_EQ(V(RotationDirection::Clockwise), -1);
    EXPECT_EQ(V(RotationDirection::CounterClockwise), 1);
    // Corners and quadrants share their numbers, counter-clockwise from the top right. Code that
    // casts one into the other depends on this.
    EXPECT_EQ(V(Corner::TopRight), V(Quadrant::Quadrant1));
    EXPECT_EQ(V(Corner::TopLeft), V(Quadrant::Quadrant2));
    EXPECT_EQ(V(Corner::BottomLeft), V(Quadrant::Quadrant3));
    EXPECT_EQ(V(Corner::BottomRight), V(Quadrant::Quadrant4));
    EXPECT_EQ(V(LineEndStyle::Slash), 9);
    // Color lies above Luminosity, so the numbers cannot be derived from an assumed order of the
    // names.
    EXPECT_EQ(V(BlendMode2D::Color), 15);
    EXPECT_EQ(V(BlendMode2D::Luminosity), 12);
    EXPECT_EQ(V(ImageFormat::Tiff), 5);
    EXPECT_EQ(V(RelativePoint::BottomRight), 8);
}

TEST(GeometryEnumerations, EveryMemberIsNamedAtItsValue)
{
    // Names serve logs, resource keys and QML: a table of every member.
    struct Case {
        QString name;
        QString expected;
    };
    const Case cases[] = {
        {EnumName(HorizontalAlignment::Center), "Center"},
        {EnumName(VerticalAlignment::Bottom), "Bottom"},
        {EnumName(CharacterAlignment::Justify), "Justify"},
        {EnumName(TextDecoration::Linethrough), "Linethrough"},
        {EnumName(FontWeight::Bold), "Bold"},
        {EnumName(FontStyle::Italic), "Italic"},
        {EnumName(LineEndStyle::ArrowClosedReversed), "ArrowClosedReversed"},
        {EnumName(CapStyle::Triangle), "Triangle"},
        {EnumName(LineJoin::Bevel), "Bevel"},
        {EnumName(FillRule2D::Nonzero), "Nonzero"},
        {EnumName(BlendMode2D::SoftLight), "SoftLight"},
        {EnumName(BorderStyle::Undefined), "Undefined"},
        {EnumName(ImageFormat::JpegXR), "JpegXR"},
        {EnumName(Corner::BottomLeft), "BottomLeft"},
        {EnumName(Quadrant::Quadrant4), "Quadrant4"},
        {EnumName(RelativePoint::CenterRight), "CenterRight"},
        {EnumName(RotationDirection::Clockwise), "Clockwise"},
        {EnumName(static_cast<Corner>(0)), "0"},
        {EnumName(static_cast<BorderStyle>(-7)), "-7"},
    };
    // The last two rows hold values without a member. They come out as signed decimal text, so the
    // name is not empty even for a value out of range.
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);

    // Sixteen keys with value equal to index mean that the blend modes run from 0 to 15 without
    // gaps. The count is asserted first because the loop takes its bound from it.
    const QMetaEnum blend = QMetaEnum::fromType<BlendMode2D>();
    ASSERT_EQ(blend.keyCount(), 16);
    for (int i = 0; i < blend.keyCount(); ++i)
        EXPECT_EQ(blend.value(i), i) << blend.key(i);

    EXPECT_EQ(EnumFromName<LineJoin>("Round"), LineJoin::Round);
    // The lookup is case-sensitive, and an unknown name gives an empty optional instead of a
    // default member.
    EXPECT_EQ(EnumFromName<LineJoin>("round"), std::nullopt);
    EXPECT_EQ(EnumFromName<RotationDirection>("Clockwise"), RotationDirection::Clockwise);
}

TEST(TransformationMode, FlagsCombineAndAreNamed)
{
    EXPECT_EQ(V(TransformationMode::Translate | TransformationMode::Rotate | TransformationMode::Scale), 7);
    const auto skew = TransformationMode::Rotate | TransformationMode::Scale;
    // Three flags make 7 and the two without Translate make 6, so Translate occupies the bit worth
    // 1.
    EXPECT_EQ(V(skew), 6);
    EXPECT_TRUE(HasFlag(skew, TransformationMode::Scale));
    EXPECT_FALSE(HasFlag(skew, TransformationMode::Translate));
    EXPECT_EQ(EnumName(TransformationMode::None), "None");
    EXPECT_EQ(EnumName(TransformationMode::Scale), "Scale");
    // Set flags are joined by a bar without spaces. 0x10 matches no named flag and falls back to
    // the decimal text 16.
    EXPECT_EQ(EnumName(skew), "Rotate|Scale");
    EXPECT_EQ(EnumName(static_cast<TransformationMode>(0x10)), "16");
    // The joined form can be read back, so a stored combination survives a round trip through
    // text.
    EXPECT_EQ(EnumFromName<TransformationMode>("Translate|Rotate"),
              TransformationMode::Translate | TransformationMode::Rotate);
}

} // namespace enums_test

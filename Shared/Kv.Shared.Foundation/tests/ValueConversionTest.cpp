/*
 * Pins down the conversions of ValueConversion and the errors they raise. ChangeType converts
 * between texts, booleans and numbers for a type known at run time, and tells bad text, values out
 * of range and unsupported pairs of types apart by exception type. ConvertType<T> also accepts
 * absent values and numbers for enums. CastParameter<T> converts nothing: it takes the exact type
 * or an absent value, which becomes the default.
 */
#include "Kv.Shared.Foundation/ValueConversion.h"

#include "Kv.Shared.Diagnostics/FormatException.h"
#include "Kv.Shared.Diagnostics/NumberFormatter.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"

#include <gtest/gtest.h>

#include <QVariantList>

#include <limits>

namespace Kestrova::Shared::Foundation {
namespace value_conversion_test {

namespace {

using Diagnostics::FormatException;
using Diagnostics::InvalidCastException;
using Diagnostics::NumberFormatter;
using Diagnostics::OverflowException;

enum class Mode { First = 0, Second = 1, Third = 2 };

// Selects the check for a row: compare the result, or expect one of the three exception types.
enum class Outcome { Value, Format, Overflow, InvalidCast };

struct Case
{
    const char* Name;
    QVariant Input;
    QMetaType Target;
    QVariant Expected;
    // The default lets rows that succeed leave it out. Rows that fail carry an empty Expected,
    // which is never read.
    Outcome Result = Outcome::Value;
};

// Numbers in texts follow the current locale; the tests also run in German.
QString Local(double value)
{
    // With this, 1.5 is expected as "1.5" or "1,5" according to the locale.
    return NumberFormatter::Format(value);
}

TEST(ValueConversionTest, ChangeTypeConvertsTextsBooleansAndNumbers)
{
    const QMetaType text = QMetaType::fromType<QString>();
    const QMetaType int32 = QMetaType::fromType<int>();
    // Numbers and texts follow different rules. The double 2.5 becomes the int 2 and 3.5 becomes
    // 4, as halves go to the even neighbour, but the text of 1.5 is a format error for an int.
    // Well-formed digits that do not fit are an overflow: "-5" for an unsigned, 300 for a byte
    // that ends at 255, or 1 << 40 for an int. NaN counts as overflow too. The float 0.1f must
    // give the text of 0.1, not the longer digits of its value as a double.
    const Case cases[] = {
        {"int to text", 5, text, QString("5")},
        {"large int to text has no group separator", 1234567, text, QString("1234567")},
        {"negative int to text", -5, text, NumberFormatter::Format(-5)},
        {"double to text in the locale", 1.5, text, Local(1.5)},
        {"float to text is its shortest form", 0.1f, text, Local(0.1)},
        {"bool to text", true, text, QString("True")},
        {"text to int", QString("12"), int32, 12},
        {"text with spaces to int", QString(" 12 "), int32, 12},
        {"negative text to int", NumberFormatter::Format(-12), int32, -12},
        {"word to int", QString("abc"), int32, {}, Outcome::Format},
        {"decimal text to int", Local(1.5), int32, {}, Outcome::Format},
        {"too large text to int", QString("99999999999"), int32, {}, Outcome::Overflow},
        {"negative text to unsigned", QString("-5"), QMetaType::fromType<uint>(), {}, Outcome::Overflow},
        {"text to double in the locale", Local(1.5), QMetaType::fromType<double>(), 1.5},
        {"word to double", QString("abc"), QMetaType::fromType<double>(), {}, Outcome::Format},
        {"text to bool", QString(" true "), QMetaType::fromType<bool>(), true},
        {"capitalised text to bool", QString("False"), QMetaType::fromType<bool>(), false},
        {"word to bool", QString("yes"), QMetaType::fromType<bool>(), {}, Outcome::Format},
        {"half rounds to even down", 2.5, int32, 2},
        {"half rounds to even up", 3.5, int32, 4},
        {"negative half rounds to even", -2.5, int32, -2},
        {"double too large for int", 3e10, int32, {}, Outcome::Overflow},
        {"NaN to int", std::numeric_limits<double>::quiet_NaN(), int32, {}, Outcome::Overflow},
        {"long too large for int", qlonglong(1) << 40, int32, {}, Outcome::Overflow},
        {"int too large for a byte", 300, QMetaType::fromType<uchar>(), {}, Outcome::Overflow},
        {"zero to bool", 0, QMetaType::fromType<bool>(), false},
        {"two to bool", 2, QMetaType::fromType<bool>(), true},
        {"bool to int", true, int32, 1},
        {"int to double", 7, QMetaType::fromType<double>(), 7.0},
        {"list to int", QVariantList{1}, int32, {}, Outcome::InvalidCast},
        {"int to list", 1, QMetaType::fromType<QVariantList>(), {}, Outcome::InvalidCast},
    };
    for (const Case& c : cases) {
        // The rows share the same checks, so a failure needs the row's name to be found.
        SCOPED_TRACE(c.Name);
        switch (c.Result) {
        case Outcome::Value: {
            const QVariant result = ValueConversion::ChangeType(c.Input, c.Target);
            // QVariant compares numbers of different types by value, so a double 2.0 would pass
            // for the int 2 if the type were not checked on its own.
            EXPECT_EQ(result.metaType(), c.Target);
            EXPECT_EQ(result, c.Expected) << result.toString().toStdString();
            break;
        }
        case Outcome::Format:
            EXPECT_THROW(ValueConversion::ChangeType(c.Input, c.Target), FormatException);
            break;
        case Outcome::Overflow:
            EXPECT_THROW(ValueConversion::ChangeType(c.Input, c.Target), OverflowException);
            break;
        case Outcome::InvalidCast:
            EXPECT_THROW(ValueConversion::ChangeType(c.Input, c.Target), InvalidCastException);
            break;
        }
    }
}

TEST(ValueConversionTest, ErrorsCarryTheirFixedMessages)
{
    // Gives an empty string when nothing was thrown, which matches none of the expected messages.
    const auto message = [](auto&& convert) {
        try {
            convert();
        } catch (const Diagnostics::Exception& e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(message([] { ValueConversion::ChangeType(QString("abc"), QMetaType::fromType<int>()); }),
              "Input string was not in a correct format.");
    // The text says Int32 although the target is a C++ int, whereas the cast error below uses Qt's
    // names for the types.
    EXPECT_EQ(message([] { ValueConversion::ChangeType(3e10, QMetaType::fromType<int>()); }),
              "Value was either too large or too small for an Int32.");
    EXPECT_EQ(message([] { ValueConversion::ChangeType(QString("yes"), QMetaType::fromType<bool>()); }),
              "String 'yes' was not recognized as a valid Boolean.");
    EXPECT_EQ(message([] { ValueConversion::CastParameter<QString>(5); }), "Invalid cast from 'int' to 'QString'.");
}

TEST(ValueConversionTest, ConvertTypeTakesTheTypeAbsentValuesAndEnumNumbersFirst)
{
    // Absent comes in two forms, an invalid QVariant and one that holds nullptr; both give the
    // default value of the type.
    EXPECT_EQ(ValueConversion::ConvertType<int>(QVariant()), 0);
    EXPECT_EQ(ValueConversion::ConvertType<int>(QVariant::fromValue(nullptr)), 0);
    EXPECT_EQ(ValueConversion::ConvertType<QString>(QVariant()), QString());
    EXPECT_EQ(ValueConversion::ConvertType<QString>(QString("x")), "x");
    EXPECT_EQ(ValueConversion::ConvertType<Mode>(2), Mode::Third);
    // A number is not checked against the enumerators, so 7 passes through although Mode ends at
    // 2. Code that switches over the result must expect such values.
    EXPECT_EQ(static_cast<int>(ValueConversion::ConvertType<Mode>(7)), 7);
    EXPECT_EQ(ValueConversion::ConvertType<Mode>(QVariant::fromValue(Mode::Second)), Mode::Second);
    // Text is not parsed for an enum, not even "2", whose number would be accepted.
    EXPECT_THROW(ValueConversion::ConvertType<Mode>(QString("2")), InvalidCastException);
    EXPECT_EQ(ValueConversion::ConvertType<QVariant>(QVariant(3)), QVariant(3));
}

TEST(ValueConversionTest, CastParameterTakesOnlyTheTypeOrAnAbsentValue)
{
    EXPECT_EQ(ValueConversion::CastParameter<int>(QVariant()), 0);
    EXPECT_EQ(ValueConversion::CastParameter<int>(4), 4);
    EXPECT_THROW(ValueConversion::CastParameter<int>(QString("4")), InvalidCastException);
    // Even int to double is refused here, a step that ChangeType makes without complaint (7
    // becomes 7.0).
    EXPECT_THROW(ValueConversion::CastParameter<double>(4), InvalidCastException);
}

} // namespace

} // namespace value_conversion_test
} // namespace Kestrova::Shared::Foundation

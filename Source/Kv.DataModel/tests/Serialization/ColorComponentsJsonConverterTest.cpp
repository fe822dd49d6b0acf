/*
 * Checks how JSON becomes a packed 32-bit colour and back. An object of components, a whole number
 * and a hex string are read, other kinds of value give zero, and values that do not fit raise a
 * FormatException.
 */
#include "Kv.DataModel/Serialization/ColorComponentsJsonConverter.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

namespace Kestrova {
namespace color_components_json_converter_test {

namespace {

using json = nlohmann::json;
using Converter = ColorComponentsJsonConverter;

TEST(ColorComponentsJsonConverterTest, TheThreeFormsAndEverythingElse)
{
    // Bytes are packed as alpha, red, green, blue: 255, 128, 0 with alpha 255 give FF FF 80 00.
    // Missing components count as zero, alpha included, names match in any case, and unknown
    // members are ignored.
    const struct {
        const char* text;
        uint32_t expected;
    } cases[] = {
        {R"({"Red": 255, "green": 128, "blue": 0, "alpha": 255})", 0xFFFF8000},
        {R"({"red": 255})", 0x00FF0000},
        {R"({"red": 1, "other": "x", "BLUE": 2.0})", 0x00010002},
        {"4278190335", 0xFF0000FF},
        {"4278190335.0", 0xFF0000FF},
        {R"("#FF00FF00")", 0xFF00FF00},
        {"true", 0},
        {"null", 0},
        {"[1, 2]", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Converter::ReadJson(json::parse(c.text)).Value(), c.expected) << c.text;
    EXPECT_EQ(Converter::WriteJson(Converter::Color(0xFF0000FFu)), json(4278190335u));
    // JSON numbers compare equal across integer and floating types, so the text is checked as
    // well.
    EXPECT_EQ(Converter::WriteJson(Converter::Color(0xFF0000FFu)).dump(), "4278190335");
}

TEST(ColorComponentsJsonConverterTest, ValuesThatDoNotFitNameWhatIsWrong)
{
    try {
        Converter::ReadJson(json::parse(R"({"green": 256})"));
        FAIL();
    } catch (const Shared::Diagnostics::FormatException& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("\"green\""))) << e.Message().toStdString();
    }
    // This is 2^32, one more than 32 bits can hold.
    EXPECT_THROW(Converter::ReadJson(json::parse("4294967296")), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Converter::ReadJson(json::parse("-1")), Shared::Diagnostics::FormatException);
    EXPECT_THROW(Converter::ReadJson(json::parse(R"({"red": "high"})")), Shared::Diagnostics::FormatException);
}

} // namespace

} // namespace color_components_json_converter_test
} // namespace Kestrova

// The colour option's file form: six members in order, the colour as eight
// upper-case hex digits, read back leniently and always as a plain colour.
#include "Kv.Shared.Document/ColorOption.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

#include <gtest/gtest.h>

namespace color_option_test {

using Kestrova::Data::ColorOption;
using Kestrova::Data::ColorOptionFromJson;
using Kestrova::Shared::Diagnostics::FormatException;
using Kestrova::Shared::Types::Color::ColorComponents;

TEST(ColorOptionJson, IsWrittenWithItsSixMembersInOrder)
{
    const ColorOption custom(QStringLiteral("Mine"), ColorComponents(0x0A0b0c0du), ColorOption::Type::CustomColor);
    // The whole text is compared, so member order matters; ordered_json keeps the order of
    // insertion, where plain json would sort the names. The colour 0x0A0b0c0d shows that the
    // leading zero is kept and the digits become upper case.
    EXPECT_EQ(nlohmann::ordered_json(custom).dump(),
              R"({"Color":"0A0B0C0D","Name":"Mine","IsColor":false,"IsCustomColor":true,"IsCamera":false,"IsPattern":false})");
    // A null name is written as JSON null, not as an empty string.
    const ColorOption pattern(QString(), ColorComponents(0xFFADD8E6u), ColorOption::Type::Pattern);
    EXPECT_EQ(nlohmann::ordered_json(pattern).dump(),
              R"({"Color":"FFADD8E6","Name":null,"IsColor":false,"IsCustomColor":false,"IsCamera":false,"IsPattern":true})");
}

TEST(ColorOptionJson, ReadsColourAndNameWhateverTheirCaseAndAlwaysAsAColour)
{
    struct Case
    {
        const char* json;
        std::uint32_t color;
        QString name;
    };
    // Member names match in either case. A missing name stays null, an empty colour reads as 0,
    // and the IsCustomColor and IsPattern flags do not affect the kind.
    const Case cases[] = {
        {R"({"Color":"FF00FF00"})", 0xFF00FF00u, QString()},
        {R"({"color":"ff112233","NAME":"Sea","IsCustomColor":true})", 0xFF112233u, QStringLiteral("Sea")},
        {R"({"Name":"Empty","Color":""})", 0u, QStringLiteral("Empty")},
        {R"({"Color":"FFFFFFFF","Name":"Wei\u00df","IsPattern":true})", 0xFFFFFFFFu, QStringLiteral("Weiß")},
    };
    for (const auto& c : cases) {
        const ColorOption option = ColorOptionFromJson(nlohmann::ordered_json::parse(c.json));
        EXPECT_EQ(option.Color().Value(), c.color) << c.json;
        EXPECT_EQ(option.Name(), c.name) << c.json;
        // QString treats null and empty as equal, so the comparison above cannot tell a missing
        // name from an empty one.
        EXPECT_EQ(option.Name().isNull(), c.name.isNull()) << c.json;
        EXPECT_TRUE(option.IsColor()) << c.json;
    }
}

TEST(ColorOptionJson, AWrittenOptionReadsBackAsTheSameColour)
{
    const ColorOption written(QStringLiteral("Sky"), ColorComponents(0x80578EFFu), ColorOption::Type::CustomColor);
    const ColorOption read = ColorOptionFromJson(nlohmann::ordered_json(written));
    EXPECT_EQ(read.Color(), written.Color());
    EXPECT_EQ(read.Name(), written.Name());
    // The one thing lost on the way: a custom colour was written, but a plain colour comes back.
    EXPECT_EQ(read.Kind(), ColorOption::Type::Color);
}

TEST(ColorOptionJson, RefusesWhatIsNoOption)
{
    // Each text is valid JSON, so the exception has to come from the conversion and not from the
    // parser. Refused are an array, a bare string, a number as colour, text that is not hex, ten
    // hex digits where eight fill 32 bits, and an array as name.
    for (const char* json : {R"([])", R"("FFFFFFFF")", R"({"Color":42})", R"({"Color":"not a colour"})",
                             R"({"Color":"1FFFFFFFFF"})", R"({"Name":["a"]})"})
        EXPECT_THROW(ColorOptionFromJson(nlohmann::ordered_json::parse(json)), FormatException) << json;
}

TEST(ColorOptionJson, TheStableKeyTakesPartInEquality)
{
    const ColorOption table(QStringLiteral("Weiß"), ColorComponents(0xFFFFFFFFu), ColorOption::Type::Color,
                            QStringLiteral("White"));
    const ColorOption mine(QStringLiteral("Weiß"), ColorComponents(0xFFFFFFFFu), ColorOption::Type::Color);
    EXPECT_EQ(table.Key(), QStringLiteral("White"));
    EXPECT_TRUE(mine.Key().isEmpty());
    // Name, colour and kind are the same; only the key differs.
    EXPECT_FALSE(table == mine);
    // Two options without a key are equal when the rest agrees.
    EXPECT_TRUE(mine == ColorOption(QStringLiteral("Weiß"), ColorComponents(0xFFFFFFFFu), ColorOption::Type::Color));
}

} // namespace color_option_test

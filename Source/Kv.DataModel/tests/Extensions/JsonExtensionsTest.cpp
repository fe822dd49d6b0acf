/*
 * Checks the JSON helpers at their edges: malformed, empty or null text gives an empty optional
 * instead of an exception, and a value that is missing or of the wrong shape gives the caller's
 * fallback.
 */
#include "Kv.DataModel/Extensions/JsonExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace Kestrova {
namespace json_extensions_test {

namespace {

using nlohmann::json;

TEST(JsonExtensionsTest, ParseAsJObjectAnswersOnlyForObjects)
{
    struct Case { const char* text; bool isObject; };
    // "null" parses as JSON but is refused here because it is no object. The trailing row shows
    // that the whole text has to be JSON, not just its beginning.
    const Case cases[] = {
        {R"({"a":1})", true},
        {"{}", true},
        {"[1,2]", false},
        {"\"abc\"", false},
        {"12", false},
        {"null", false},
        {"{", false},
        {"", false},
        {"{\"a\":1} trailing", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JsonExtensions::ParseAsJObject(QString::fromUtf8(c.text)).has_value(), c.isObject) << c.text;
    EXPECT_FALSE(JsonExtensions::ParseAsJObject(QString()).has_value());
}

TEST(JsonExtensionsTest, ParseAsJTokenAnswersAnyKindOfValue)
{
    EXPECT_EQ(JsonExtensions::ParseAsJToken("[1,2]"), json::parse("[1,2]"));
    EXPECT_EQ(JsonExtensions::ParseAsJToken("\"x\""), json("x"));
    EXPECT_EQ(JsonExtensions::ParseAsJToken("true"), json(true));
    // A JSON null is a value that was found, so the optional is filled; text that does not parse
    // leaves it empty.
    EXPECT_EQ(JsonExtensions::ParseAsJToken("null"), json(nullptr));
    EXPECT_EQ(JsonExtensions::ParseAsJToken(QString::fromUtf8("{\"n\":\"Grüße\"}"))->at("n"), json("Grüße"));
    EXPECT_FALSE(JsonExtensions::ParseAsJToken("{").has_value());
    EXPECT_FALSE(JsonExtensions::ParseAsJToken("").has_value());
    EXPECT_FALSE(JsonExtensions::ParseAsJToken(QString()).has_value());
}

TEST(JsonExtensionsTest, ToObjectOrDefaultFallsBackOnMissingOrWrongShape)
{
    EXPECT_EQ(JsonExtensions::ToObjectOrDefault<int32_t>(json("abc"), 7), 7);
    EXPECT_EQ(JsonExtensions::ToObjectOrDefault<int32_t>(std::nullopt, 7), 7);
    EXPECT_EQ(JsonExtensions::ToObjectOrDefault<int32_t>(json(12), 7), 12);
    EXPECT_EQ(JsonExtensions::ToObjectOrDefault<std::string>(json::parse("[1]"), "d"), "d");
    // The expected vector needs its outer parentheses, because the preprocessor would split the
    // macro's arguments at the comma inside the braces.
    EXPECT_EQ((JsonExtensions::ToObjectOrDefault<std::vector<int>>(json::parse("[1,2]"), {})),
              (std::vector<int>{1, 2}));
}

} // namespace

} // namespace json_extensions_test
} // namespace Kestrova

/*
 * Checks how PDF date strings are read into pc_date and written back. A table of strings drives
 * pc_parse_date, with no value expected where the text is not a date; the format tests then
 * compare exact output and feed it to the parser again. Offsets are signed minutes from UTC, and
 * at() builds the expected dates.
 */
#include "pc_date.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace pc_date_test {

namespace {

// Splits the optional offset into a flag and a number of minutes. Without an offset the flag is
// false and the minutes are 0, so an unknown zone stays distinct from UTC.
pc_date at(int y, int mo, int d, int h, int mi, int s, std::optional<int> offset)
{
    pc_date date{y, mo, d, h, mi, s, offset.has_value(), offset.value_or(0)};
    return date;
}

struct DateCase {
    const char* text;
    std::optional<pc_date> expected;
};

class PcDateParseTest : public testing::TestWithParam<DateCase> {};

TEST_P(PcDateParseTest, ReadsTheGrammar)
{
    const DateCase& c = GetParam();
    SCOPED_TRACE(c.text);
    EXPECT_EQ(pc_parse_date(c.text), c.expected);
}

// The sign covers hours and minutes together: -03'30' is -(3 * 60 + 30) = -210. Missing months and
// days become 1 and missing times 0. Offsets reach 14 hours either way, so +14'00' is read and
// +14'30' is not. Days are checked against the calendar, which accepts 29 February in 2024 but not
// in 2023.
INSTANTIATE_TEST_SUITE_P(Grammar, PcDateParseTest, testing::Values(
    DateCase{"D:20240131235959+10'30'", at(2024, 1, 31, 23, 59, 59, 630)},
    DateCase{"D:20240131235959+10'30", at(2024, 1, 31, 23, 59, 59, 630)},
    DateCase{"D:20240131235959+1030", at(2024, 1, 31, 23, 59, 59, 630)},
    DateCase{"D:20240131174500-05'00'", at(2024, 1, 31, 17, 45, 0, -300)},
    DateCase{"D:20240131174500-03'30'", at(2024, 1, 31, 17, 45, 0, -210)},
    DateCase{"D:20240131174500+05'", at(2024, 1, 31, 17, 45, 0, 300)},
    DateCase{"D:20240131174500+05", at(2024, 1, 31, 17, 45, 0, 300)},
    DateCase{"D:20240131174500Z", at(2024, 1, 31, 17, 45, 0, 0)},
    DateCase{"D:20240131174500Z00'00'", at(2024, 1, 31, 17, 45, 0, 0)},
    DateCase{"20240131174500Z", at(2024, 1, 31, 17, 45, 0, 0)},
    DateCase{"D:2024", at(2024, 1, 1, 0, 0, 0, std::nullopt)},
    DateCase{"D:202402", at(2024, 2, 1, 0, 0, 0, std::nullopt)},
    DateCase{"D:20240229", at(2024, 2, 29, 0, 0, 0, std::nullopt)},
    DateCase{"D:2024022913", at(2024, 2, 29, 13, 0, 0, std::nullopt)},
    DateCase{"D:202402291307", at(2024, 2, 29, 13, 7, 0, std::nullopt)},
    DateCase{"D:20240131174500", at(2024, 1, 31, 17, 45, 0, std::nullopt)},
    DateCase{"D:20240131174500+14'00'", at(2024, 1, 31, 17, 45, 0, 840)},
    DateCase{"D:20240131174500-14", at(2024, 1, 31, 17, 45, 0, -840)},
    // Not dates.
    DateCase{"", std::nullopt},
    DateCase{"D:", std::nullopt},
    DateCase{"D:202", std::nullopt},
    DateCase{"D:20241", std::nullopt},
    DateCase{"D:20241301", std::nullopt},
    DateCase{"D:20240001", std::nullopt},
    DateCase{"D:20230229", std::nullopt},
    DateCase{"D:20240431", std::nullopt},
    DateCase{"D:2024013124", std::nullopt},
    DateCase{"D:202401312360", std::nullopt},
    DateCase{"D:20240131235960", std::nullopt},
    DateCase{"D:20240131174500+15'00'", std::nullopt},
    DateCase{"D:20240131174500+14'30'", std::nullopt},
    DateCase{"D:20240131174500+10'60'", std::nullopt},
    DateCase{"D:20240131174500+1", std::nullopt},
    DateCase{"D:20240131174500X", std::nullopt},
    DateCase{"D:20240131174500+10'30'junk", std::nullopt},
    DateCase{"2024-01-31T17:45:00+10:30", std::nullopt},
    DateCase{"d:2024", std::nullopt}));

TEST(PcDateFormatTest, WritesTheCreationDateForm)
{
    EXPECT_EQ(pc_format_creation_date(at(2024, 1, 31, 17, 45, 0, 630)), "D:20240131174500+10'30'");
    EXPECT_EQ(pc_format_creation_date(at(2024, 1, 31, 17, 45, 0, -300)), "D:20240131174500-05'00'");
    EXPECT_EQ(pc_format_creation_date(at(2024, 1, 31, 17, 45, 0, 0)), "D:20240131174500+00'00'");
    // The year is padded to four digits, and an offset under an hour keeps its sign although its
    // hours are 00.
    EXPECT_EQ(pc_format_creation_date(at(987, 12, 1, 1, 2, 3, -30)), "D:09871201010203-00'30'");
    // A date without an offset is written like UTC, so that difference is lost once it is
    // formatted.
    EXPECT_EQ(pc_format_creation_date(at(2024, 1, 31, 17, 45, 0, std::nullopt)), "D:20240131174500+00'00'");
    // The open form leaves out the closing apostrophe and nothing else.
    EXPECT_EQ(pc_format_creation_date(at(2024, 1, 31, 17, 45, 0, -300), pc_date_form::open), "D:20240131174500-05'00");
}

TEST(PcDateFormatTest, WrittenDatesReadBack)
{
    // Covers both limits, a negative offset with minutes, zero, and 59, which has no full hour. A
    // date without an offset is left out because it would read back with one.
    for (int offset : {-840, -210, 0, 59, 630, 840}) {
        const pc_date date = at(2024, 2, 29, 23, 59, 59, offset);
        EXPECT_EQ(pc_parse_date(pc_format_creation_date(date)), date) << offset;
        EXPECT_EQ(pc_parse_date(pc_format_creation_date(date, pc_date_form::open)), date) << offset << " open";
    }
}

} // namespace

} // namespace pc_date_test

// Regular expressions: case-insensitive search from a start, groups, the
// results a failed search leaves, and the limits that end a long or
// catastrophic search.
#include "PdfEngineTestSupport.h"

#include "api/pdf_interfaces.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using kv_test::error_code;

// Ties one engine regex to a scope, so it is destroyed even when a failed ASSERT returns early
// from the test body.
struct Regex {
    PsRegex* regex = PdfSDKCreateRegex(GetPdfSDK());
    ~Regex() { PsRegexDestroy(regex); }
};

// Asks twice: a null buffer of size 0 gives the length, then a string of that length is filled.
// The length counts UTF-16 units without a terminator, or the comparison with u"ABC" would fail.
// After a failed search it is 0 and the result is empty.
std::u16string text_of(PsRegex* regex)
{
    std::u16string text(static_cast<std::size_t>(PsRegexGetText(regex, nullptr, 0)), u'\0');
    PsRegexGetText(regex, text.data(), static_cast<int>(text.size()));
    return text;
}

// The same two calls for one group. An index out of range also gives length 0, so the empty string
// alone does not tell it from a group that took no part; the error code does.
std::u16string group_of(PsRegex* regex, int index)
{
    std::u16string text(static_cast<std::size_t>(PsRegexGetMatchText(regex, index, nullptr, 0)), u'\0');
    PsRegexGetMatchText(regex, index, text.data(), static_cast<int>(text.size()));
    return text;
}

TEST(PsRegexTest, SearchesFindTheFirstMatchFromTheStart)
{
    // The expected position counts from the start, not from the beginning of the text: u"b" in
    // u"abcabc" from 3 sits at index 4 and is reported as 1. The match is spelled as in the text,
    // not as in the pattern.
    const struct {
        const char16_t* pattern;
        const char16_t* text;
        int start;
        bool found;
        int position;
        int length;
        const char16_t* match;
    } cases[] = {
        {u"abc", u"xxABC", 0, true, 2, 3, u"ABC"},
        {u"b", u"abcabc", 3, true, 1, 1, u"b"},
        {u"^a", u"abcabc", 3, true, 0, 1, u"a"}, // the start is the beginning of the input
        {u"z", u"abcabc", 0, false, -1, 0, u""},
        {u"\u00e9t\u00e9", u"L'\u00c9T\u00c9", 0, true, 2, 3, u"\u00c9T\u00c9"},
    };
    Regex r;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)).size());
        ASSERT_TRUE(PsRegexSetPattern(r.regex, c.pattern));
        EXPECT_EQ(PsRegexSearch(r.regex, c.text, c.start), c.found);
        // Finding nothing is a normal outcome, so the row for u"z" expects no error code either.
        EXPECT_EQ(error_code(), kPdfErrorNone);
        // All rows share one regex, and the miss follows rows that matched. Its -1, 0 and empty
        // text therefore also show that an earlier match does not linger.
        EXPECT_EQ(PsRegexGetPosition(r.regex), c.position);
        EXPECT_EQ(PsRegexGetLength(r.regex), c.length);
        EXPECT_EQ(text_of(r.regex), c.match);
        EXPECT_EQ(PsRegexGetNumMatches(r.regex), c.found ? 1 : 0);
    }
}

TEST(PsRegexTest, GroupsThatTookNoPartAreEmpty)
{
    Regex r;
    ASSERT_TRUE(PsRegexSetPattern(r.regex, u"(a)|(b)"));
    ASSERT_TRUE(PsRegexSearch(r.regex, u"b", 0));
    // The count is the whole match as group 0 plus the two groups of the pattern, although the
    // first alternative was not taken.
    ASSERT_EQ(PsRegexGetNumMatches(r.regex), 3);
    EXPECT_EQ(group_of(r.regex, 0), u"b");
    EXPECT_EQ(group_of(r.regex, 1), u"");
    EXPECT_EQ(group_of(r.regex, 2), u"b");
    // Valid indexes are 0 to 2 here, so the checks sit just outside both ends.
    EXPECT_EQ(PsRegexGetMatchText(r.regex, -1, nullptr, 0), 0);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PsRegexGetMatchText(r.regex, 3, nullptr, 0), 0);
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
}

TEST(PsRegexTest, RefusalsAndTheirCodes)
{
    Regex r;
    EXPECT_FALSE(PsRegexSearch(r.regex, u"abc", 0)); // no pattern yet
    EXPECT_EQ(error_code(), kPdfErrorNone);
    ASSERT_TRUE(PsRegexSetPattern(r.regex, u"b"));
    EXPECT_FALSE(PsRegexSetPattern(r.regex, u"("));
    EXPECT_EQ(error_code(), kPdfErrorUnknown);
    EXPECT_TRUE(PsRegexSearch(r.regex, u"ab", 0)); // the pattern before stays
    // A start equal to the length of a non-empty text is out of range. The search before it
    // matched, so the position of -1 shows that a refusal clears the old result.
    EXPECT_FALSE(PsRegexSearch(r.regex, u"ab", 2));
    EXPECT_EQ(error_code(), kPdfErrorIndexOutOfBounds);
    EXPECT_EQ(PsRegexGetPosition(r.regex), -1);
    // Here the start also equals the length, yet an empty text is searched and simply holds no
    // match, without an error.
    EXPECT_FALSE(PsRegexSearch(r.regex, u"", 0));
    EXPECT_EQ(error_code(), kPdfErrorNone);
    EXPECT_FALSE(PsRegexSearch(r.regex, nullptr, 0));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
    EXPECT_FALSE(PsRegexSetPattern(r.regex, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorMalformedInput);
}

TEST(PsRegexTest, TenMegabytesOfTextFindTheirMatch)
{
    // Half of 10 MiB in units, since a char16_t takes two bytes: 5242880 letters before the
    // needle.
    std::u16string text(10u * 1024 * 1024 / 2, u'a');
    text += u"needle";
    Regex r;
    ASSERT_TRUE(PsRegexSetPattern(r.regex, u"NE+DLE$"));
    ASSERT_TRUE(PsRegexSearch(r.regex, text.c_str(), 0));
    EXPECT_EQ(PsRegexGetPosition(r.regex), static_cast<int>(text.size()) - 6);
    EXPECT_EQ(PsRegexGetLength(r.regex), 6);
    // Starting 7 units later brings the reported position down by 7, because it counts from the
    // start.
    ASSERT_TRUE(PsRegexSearch(r.regex, text.c_str(), 7));
    EXPECT_EQ(PsRegexGetPosition(r.regex), static_cast<int>(text.size()) - 6 - 7);
}

TEST(PsRegexTest, ACatastrophicPatternEndsAsAFailedSearch)
{
    // The 40 letters can be split into runs for the nested + in 2^39 ways, and the final '!' makes
    // $ fail for each of them. The search has to be cut off, and its own error code tells that
    // from an ordinary miss.
    std::u16string text(40, u'a');
    text += u'!';
    Regex r;
    ASSERT_TRUE(PsRegexSetPattern(r.regex, u"^(a+)+$"));
    EXPECT_FALSE(PsRegexSearch(r.regex, text.c_str(), 0));
    EXPECT_EQ(error_code(), kPdfErrorRegexSearch);
    EXPECT_EQ(PsRegexGetNumMatches(r.regex), 0);
}

// The ECMAScript grammar where ICU's reads the pattern otherwise.
TEST(PsRegexTest, PatternsFollowTheEcmaScriptGrammar)
{
    struct Case {
        const char* name;
        const char16_t* pattern;
        std::u16string text;
        bool found;
        std::u16string match;
    };
    // ICU by itself lets $ match before a final line end, takes \d and \w over Unicode, opens a
    // nested set at [ inside a class and reads && as an intersection. Those rows fail if a pattern
    // reaches it untranslated.
    const Case cases[] = {
        {"$ is the end of the text only", u"a$", u"a\n", false, u""},
        {"$ at the end", u"a$", u"ba", true, u"a"},
        {"\\d is ASCII", u"\\d", u"\u0663", false, u""},
        {"\\d finds an ASCII digit", u"\\d+", u"x\u0663 42", true, u"42"},
        {"\\w is ASCII", u"\\w", u"\u00e9", false, u""},
        {"[^] is any character", u"a[^]b", u"a\nb", true, u"a\nb"},
        {"[] is none", u"a[]", u"a", false, u""},
        {". takes a vertical tab", u"a.b", u"a\u000bb", true, u"a\u000bb"},
        {". leaves out a line end", u"a.b", u"a\nb", false, u""},
        {"[ in a class is a character", u"[[x]+", u"ab[x[", true, u"[x["},
        {"&& in a class are characters", u"[a&&b]+", u"x&&", true, u"&&"},
        {"case-insensitive classes", u"[a-c]+", u"ABC", true, u"ABC"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Regex r;
        ASSERT_TRUE(PsRegexSetPattern(r.regex, c.pattern));
        EXPECT_EQ(PsRegexSearch(r.regex, c.text.c_str(), 0), c.found);
        EXPECT_EQ(error_code(), kPdfErrorNone);
        EXPECT_EQ(text_of(r.regex), c.match);
    }
    // Left to the matcher: a back-reference to a group that took no part
    // fails, where ECMAScript would match "b".
    Regex r;
    ASSERT_TRUE(PsRegexSetPattern(r.regex, u"(a)?\\1b"));
    EXPECT_FALSE(PsRegexSearch(r.regex, u"b", 0));
}

} // namespace

/*
 * Checks the order of names at three levels: single pairs, a whole list put through a stable sort,
 * and the group reader that splits a name into text, number and spacing. How a number is read
 * depends on the default QLocale, so each test sets that through a scope object before it compares
 * or reads. Pairs are checked by sign only, so a comparer may answer with a value of any size.
 */
#include "Kv.App/Comparers/NaturalLanguageComparer.h"

#include <QLocale>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace natural_language_comparer_test {

namespace {

using Kestrova::Comparers::NaturalLanguageComparer;

// Runs under one locale and puts the test's own back afterwards.
class LocaleScope
{
public:
    // Members are initialised before the body runs, so _previous holds the old default by the time
    // setDefault replaces it.
    explicit LocaleScope(const char* name) : _previous(QLocale()) { QLocale::setDefault(QLocale(QString::fromLatin1(name))); }
    ~LocaleScope() { QLocale::setDefault(_previous); }

private:
    QLocale _previous;
};

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

TEST(NaturalLanguageComparerTest, OrdersNamesAsTheyAreRead)
{
    struct Case
    {
        const char* locale;
        const char* x;
        const char* y;
        int expected;
    };
    const Case cases[] = {
        {"en_US", "file2", "file10", -1},
        {"en_US", "file2.pdf", "file10.pdf", -1},
        {"en_US", "File2", "file2", 0},
        {"en_US", "file02", "file2", 0},
        // Decimals by value, with the locale's separator.
        {"en_US", "v1.25", "v1.5", -1},
        {"de_DE", "v1,25", "v1,5", -1},
        // Under de_DE the dot groups digits: 1.5 is 15, 1.25 is 125.
        {"de_DE", "v1.5", "v1.25", -1},
        {"en_US", "v1.5", "v1", 1},
        // Text before the number decides first; a bare number before text.
        {"en_US", "a10", "b2", -1},
        {"en_US", "10", "a", -1},
        {"en_US", "a", "a1", -1},
        {"en_US", "ab", "a b", 1},
        // Spaces between groups: fewer first.
        {"en_US", "a 1", "a  1", -1},
        {"en_US", "report 2", "report 10", -1},
        // Blank names come first instead of failing.
        {"en_US", "   ", "a", -1},
        {"en_US", "", "  ", 0},
        {"en_US", "a", "\t", 1},
        // Whole numbers past 32 bits by their digits.
        {"en_US", "file9999999999", "file10", 1},
        {"en_US", "file4294967296", "file4294967297", -1},
        {"en_US", "file12345678901", "file9999999999", 1},
        {"en_US", "file0000000000001", "file1", 0},
    };
    // One comparer serves the rows of both locales and is built before the first of them is set.
    // It therefore has to take the separators when it compares: a comparer that kept the en_US
    // ones would read "1,25" as 125 and "1,5" as 15, and fail the de_DE row.
    const NaturalLanguageComparer comparer;
    for (const Case& c : cases) {
        const LocaleScope locale(c.locale);
        const QString x = QString::fromUtf8(c.x);
        const QString y = QString::fromUtf8(c.y);
        EXPECT_EQ(Sign(comparer.Compare(x, y)), c.expected) << c.locale << " '" << c.x << "' '" << c.y << "'";
        // The swapped pair must give the opposite sign, which sorting relies on; for a row
        // expecting 0 both directions must be 0.
        EXPECT_EQ(Sign(comparer.Compare(y, x)), -c.expected) << c.locale << " '" << c.y << "' '" << c.x << "'";
    }
}

TEST(NaturalLanguageComparerTest, SortsNamesWithBlankOnesFirst)
{
    const LocaleScope locale("en_US");
    QStringList names{"file10", " ", "file2", "file1.5", "File1", "", "a file"};
    // " " and "" compare equal, so only a stable sort fixes their order: they keep the one they
    // had in the input.
    std::stable_sort(names.begin(), names.end(), NaturalLanguageComparer());
    EXPECT_EQ(names, (QStringList{" ", "", "a file", "File1", "file1.5", "file2", "file10"}));
}

TEST(NaturalLanguageComparerTest, ReadsGroupsWithTheirDebugForm)
{
    const LocaleScope locale("en_US");
    NaturalLanguageComparer::GroupProcessor groups(QStringLiteral("file  12,345.5x"));
    groups.Read();
    // The first group ends after the two spaces (sc=2), so the number starts a group of its own
    // with an empty p.
    EXPECT_EQ(groups.ToString(), "p='file' n='' s='' w=0 d='' sc=2 isl=False");
    groups.Read();
    // The whole part loses its group separator, 12,345 to 12345, while d keeps the decimal one.
    // The last group has sc=-1 rather than 0.
    EXPECT_EQ(groups.ToString(), "p='' n='12,345.5' s='x' w=12345 d='.5' sc=-1 isl=True");
    EXPECT_TRUE(groups.IsWholeNumberPartProvided);
    EXPECT_TRUE(groups.IsDecimalNumberPartProvided());

    NaturalLanguageComparer::GroupProcessor big(QStringLiteral("99999999999"));
    big.Read();
    // 99999999999 doesn't fit in 32 bits, so WholeNumber stays 0 and only WholeDigits tells it
    // from a real zero.
    EXPECT_EQ(big.WholeNumber, 0);
    EXPECT_EQ(big.WholeDigits, "99999999999");
}

} // namespace
} // namespace natural_language_comparer_test

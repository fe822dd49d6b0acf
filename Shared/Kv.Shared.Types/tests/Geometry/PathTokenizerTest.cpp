/*
 * Covers the two steps that take path text apart. Next yields command letters and the text between
 * them, one piece per call, until it returns nothing; SplitArguments then cuts such a text into
 * single arguments.
 */
#include "Kv.Shared.Types/Geometry/PathTokenizer.h"

#include <QString>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace path_tokenizer_test {

using Kestrova::Shared::Types::Geometry::PathTokenizer;

namespace {

// Copies each piece into an owned string so that whole lists can be compared.
std::vector<QString> Pieces(QStringView text)
{
    std::vector<QString> pieces;
    PathTokenizer tokenizer(text);
    while (auto piece = tokenizer.Next())
        pieces.push_back(piece->toString());
    return pieces;
}

} // namespace

TEST(PathTokenizer, SplitsAtEveryCommandLetter)
{
    // Only command letters split the text. In "NaN,1" the a is one but N is not, which leaves "N"
    // and "N,1" around it; the e of "1e5" stays inside its number. Pieces are trimmed at both
    // ends.
    const struct {
        const char16_t* text;
        std::vector<QString> pieces;
    } cases[] = {
        {u"", {}},
        {u" \t\n ", {}},
        {u"M 1,2 L3 4", {"M", "1,2", "L", "3 4"}},
        {u"M1,1ZM2,2", {"M", "1,1", "Z", "M", "2,2"}},
        {u"M0,0 L10,10z", {"M", "0,0", "L", "10,10", "z"}},
        {u"M NaN,1", {"M", "N", "a", "N,1"}},
        {u"X M 1,1", {"X", "M", "1,1"}},
        {u"  M\t1 , 2\n", {"M", "1 , 2"}},
        {u"1e5 Hh", {"1e5", "H", "h"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pieces(QStringView(c.text)), c.pieces) << QString::fromUtf16(c.text).toStdString();
}

TEST(PathTokenizer, SplitsArgumentsAtSpacesAndCommas)
{
    // Runs of spaces and commas count as one separator. A tab does not separate, yet it is
    // trimmed: "1 \t 2" gives an empty middle argument, while "1\t2" stays whole.
    const struct {
        const char16_t* text;
        qsizetype count;
        std::vector<QString> first;
    } cases[] = {
        {u"1,2", 2, {"1", "2"}},
        {u"1 ,, 2", 2, {"1", "2"}},
        {u",1  2,", 2, {"1", "2"}},
        {u"1.00,2.00 3.00,4.00, 5.00,6.00", 6, {"1.00", "2.00", "3.00"}},
        {u"1\t2", 1, {"1\t2"}},
        {u"1 \t 2", 3, {"1", "", "2"}},
        {u"", 0, {}},
    };
    for (const auto& c : cases) {
        // The output has room for three views, but the returned count covers all arguments, as the
        // case with six shows. A caller must compare the count with its array size before reading.
        std::array<QStringView, 3> out;
        EXPECT_EQ(PathTokenizer::SplitArguments(QStringView(c.text), out), c.count);
        // Reads only the listed entries, since a short text fills fewer than three slots.
        for (size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(out[i].toString(), c.first[i]) << QString::fromUtf16(c.text).toStdString();
    }
}

} // namespace path_tokenizer_test

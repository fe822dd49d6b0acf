// ToUnicode CMaps as written: blocks of at most 100 entries, codes as wide
// as the font's code space.
#include "content/pdf_to_unicode_cmap.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace pdf_to_unicode_c_map_test {

namespace {

// Finds the bfchar blocks in the CMap text and returns the entry count each one states, in file
// order. On the way it checks that count against the entry lines really present. A CMap without
// such a block gives an empty vector.
std::vector<int> block_counts(const std::string& cmap)
{
    std::vector<int> counts;
    const std::regex block(R"((\d+) beginbfchar\r\n((?:<[0-9A-F]+> <[0-9A-F]*>\r\n)*)endbfchar)");
    for (auto it = std::sregex_iterator(cmap.begin(), cmap.end(), block); it != std::sregex_iterator(); ++it) {
        const int stated = std::stoi((*it)[1].str());
        const std::string lines = (*it)[2].str();
        int actual = 0;
        // Counts line ends, since each entry line closes with CR LF; p + 2 steps over the pair
        // just found.
        for (std::size_t p = lines.find("\r\n"); p != std::string::npos; p = lines.find("\r\n", p + 2))
            ++actual;
        EXPECT_EQ(stated, actual);
        counts.push_back(stated);
    }
    return counts;
}

TEST(PdfToUnicodeCMapTest, EntriesGoInBlocksOfAHundredInCodeOrder)
{
    std::map<unsigned, std::u16string> entries;
    // Codes run from 250 down to 1, and std::map sorts them. The 250 entries must split as 100,
    // 100 and 50. Code 250 is 0x00FA and its text is 0x0100 + 0x00FA = 0x01FA.
    for (unsigned code = 250; code > 0; --code)
        entries[code] = std::u16string(1, static_cast<char16_t>(0x100 + code));
    const std::string cmap = make_to_unicode_cmap(entries, 2);
    EXPECT_EQ(block_counts(cmap), (std::vector<int>{100, 100, 50}));
    EXPECT_LT(cmap.find("<0001> <0101>"), cmap.find("<00FA> <01FA>"));
    // The last occurrence must start exactly its own length before the end, so nothing may follow
    // the closing operators.
    EXPECT_EQ(cmap.rfind("endcmap CMapName currentdict /CMap defineresource pop end end\r\n"),
              cmap.size() - std::string("endcmap CMapName currentdict /CMap defineresource pop end end\r\n").size());
}

TEST(PdfToUnicodeCMapTest, CodesArePaddedToTheCodeSpace)
{
    struct Case {
        int code_bytes;
        const char* space;
        const char* entry;
    };
    const Case cases[] = {
        {1, "<00> <FF>", "<05> <0041>"},
        {2, "<0000> <FFFF>", "<0005> <0041>"},
    };
    for (const Case& c : cases) {
        // One entry, code 5, is written as <05> with one code byte and as <0005> with two; the
        // text side stays four hex digits.
        const std::string cmap = make_to_unicode_cmap({{5, u"A"}}, c.code_bytes);
        EXPECT_NE(cmap.find(std::string("1 begincodespacerange\r\n") + c.space + "\r\nendcodespacerange"),
                  std::string::npos)
            << c.code_bytes;
        EXPECT_NE(cmap.find(std::string("1 beginbfchar\r\n") + c.entry + "\r\nendbfchar"), std::string::npos)
            << c.code_bytes;
    }
}

TEST(PdfToUnicodeCMapTest, LongTextsEmptyTextsAndEmptyMaps)
{
    const std::string cmap = make_to_unicode_cmap({{0x1F, u"ffi"}, {0x20, u""}}, 1);
    // Three UTF-16 units for one code: 0066, 0066, 0069.
    EXPECT_NE(cmap.find("<1F> <006600660069>\r\n"), std::string::npos);
    // An empty text is still written as 0020, not as an empty hex string.
    EXPECT_NE(cmap.find("<20> <0020>\r\n"), std::string::npos);
    const std::string empty = make_to_unicode_cmap({}, 1);
    // No entries means no bfchar block, yet the code space range is still written.
    EXPECT_EQ(empty.find("beginbfchar"), std::string::npos);
    EXPECT_NE(empty.find("/CMapType 2 def\r\n1 begincodespacerange"), std::string::npos);
    // A code wider than the code space is no code of the font.
    EXPECT_EQ(make_to_unicode_cmap({{0x141, u"A"}}, 1).find("beginbfchar"), std::string::npos);
}

} // namespace

} // namespace pdf_to_unicode_c_map_test

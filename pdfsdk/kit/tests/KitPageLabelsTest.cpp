/*
 * Checks how page labels are found and worded: page_label_range picks the /PageLabels range
 * covering a page index counted from 0, or nothing, and page_label_text turns range and index into
 * the label. Most documents come from labelled_pdf, which places a given entry in the catalog; the
 * last test reads a corpus file and is skipped without it.
 */
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_page_labels.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kit_page_labels_test {

namespace {

// Pages under a catalog holding the given /PageLabels entry.
std::string labelled_pdf(const std::string& labels, int pages = 8)
{
    // The catalog and the page node are objects 1 and 2, so page i is object 3 + i.
    std::vector<std::string> objects;
    objects.push_back("<< /Type /Catalog /Pages 2 0 R " + labels + " >>");
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>");
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] >>");
    return kit_test::pdf_of_objects(objects);
}

std::string label(const kit::Document& doc, int index)
{
    auto range = kit::page_label_range(doc, index);
    return range ? kit::page_label_text(*range, index) : std::string("<none>");
}

// style is the letter in /S, or 0 without one. start is the range's /St, 1 when absent, not the
// number of the page itself.
struct LabelCase {
    int index;
    const char* text;
    char style;
    const char* prefix;
    int start;
};

TEST(KitPageLabelsTest, EachStylePrefixAndStart)
{
    const std::string tree = "/PageLabels << /Kids [<< /Limits [0 2] /Nums [0 << /S /r >> 2 << /S /D /P (A-) >>] >> "
                             "<< /Limits [3 7] /Nums [3 << /S /a /St 25 >> 6 << /P (Cover) >> 7 << /S /R /St 1999 >>] >>] >>";
    kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(labelled_pdf(tree)));
    // A page's number is start plus its distance from the range's first page. The range at 3
    // starts at 25, so page 4 is 26, z, and page 5 is 27, aa. Page 6 has a prefix but no style, so
    // its label is the prefix alone.
    const LabelCase cases[] = {
        {0, "i", 'r', "", 1},      {1, "ii", 'r', "", 1},     {2, "A-1", 'D', "A-", 1}, {3, "y", 'a', "", 25},
        {4, "z", 'a', "", 25},     {5, "aa", 'a', "", 25},    {6, "Cover", 0, "Cover", 1},
        {7, "MCMXCIX", 'R', "", 1999},
    };
    for (const LabelCase& c : cases) {
        SCOPED_TRACE(c.index);
        auto range = kit::page_label_range(doc, c.index);
        // Asserted because the range is dereferenced next.
        ASSERT_TRUE(range);
        EXPECT_EQ(kit::page_label_text(*range, c.index), c.text);
        EXPECT_EQ(range->style, c.style);
        EXPECT_EQ(range->prefix, c.prefix);
        EXPECT_EQ(range->start, c.start);
    }
}

// 26 is Z, 27 AA and 28 BB: the letter is repeated, not counted on to AB.
TEST(KitPageLabelsTest, AlphabeticPastZDoublesTheLetter)
{
    kit::Document doc = kit::Document::open_bytes(
        kit_test::to_bytes(labelled_pdf("/PageLabels << /Nums [0 << /S /A /St 26 >>] >>", 3)));
    EXPECT_EQ(label(doc, 0), "Z");
    EXPECT_EQ(label(doc, 1), "AA");
    EXPECT_EQ(label(doc, 2), "BB");
}

TEST(KitPageLabelsTest, MissingOrHostileTreesGiveNoLabel)
{
    const char* trees[] = {
        "",
        "/PageLabels << /Nums [2 << /S /D >>] >>",            // first range starts after page 0
        "/PageLabels 1 0 R",                                   // the catalog itself, no Nums
        "/PageLabels << /Kids [1 0 R] >>",                     // a kid that loops to the catalog
        "/PageLabels << /Nums [(x) << /S /D >> 0] >>",         // keys of the wrong type
    };
    for (const char* tree : trees) {
        SCOPED_TRACE(tree);
        kit::Document doc = kit::Document::open_bytes(kit_test::to_bytes(labelled_pdf(tree, 2)));
        EXPECT_EQ(label(doc, 0), "<none>");
    }
}

TEST(KitPageLabelsTest, CorpusLabelledFile)
{
    const auto corpus = kit_test::corpus_dir();
    const auto file = corpus / "outlines-links/qpdf__page-labels-and-outlines.pdf";
    // The empty check comes first: with an empty corpus, file would be a relative path, looked up
    // in the working directory.
    if (corpus.empty() || !std::filesystem::exists(file))
        GTEST_SKIP() << "no corpus";
    // As qpdf reads the file's ranges: empty labels, lower roman, decimal
    // restarting at 2 and at 6.
    const char* expected[] = {"", "", "i", "ii", "iii", "iv", "v", "", "", "vi", "vii", "", "2", "3", "4", "6"};
    kit::Document doc = kit::Document::open(file.string());
    // 16 is the length of expected; the two must change together.
    for (int index = 0; index < 16; ++index)
        EXPECT_EQ(label(doc, index), expected[index]) << index;
}

} // namespace

} // namespace kit_page_labels_test

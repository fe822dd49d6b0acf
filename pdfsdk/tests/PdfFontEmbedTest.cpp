// Embedding the fonts a document's text uses, and repairing missing
// Unicode, checked from outside: poppler's tools, qpdf and MuPDF's drawing.
#include "PdfContentTestFiles.h"
#include "PdfEngineTestSupport.h"
#include "PdfFontTestFiles.h"
#include "PdfToolRender.h"

#include "content/pdf_font.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_font_embed_test {

namespace {

using namespace kv_test;

// Runs command through the shell and returns what it writes to standard output. The exit status is
// dropped: a command that fails gives whatever it had written, perhaps nothing, so callers judge
// by the text. The pointer's deleter closes the pipe on every way out.
std::string run(const std::string& command)
{
    std::string out;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe)
        return out;
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe.get())) > 0;)
        out.append(buffer, n);
    return out;
}

bool have_tools()
{
    return std::system("command -v pdffonts >/dev/null && command -v pdftotext >/dev/null") == 0 &&
           std::filesystem::exists("/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf");
}

struct FontRow {
    std::string name;
    bool embedded = false;
    bool subset = false;
    bool unicode = false;
};

std::vector<FontRow> pdffonts(const std::string& path)
{
    std::vector<FontRow> rows;
    std::istringstream in(run("pdffonts '" + path + "' 2>/dev/null"));
    std::string line;
    for (int n = 0; std::getline(in, line); ++n) {
        // The first two lines are the column heads and a rule.
        if (n < 2)
            continue;
        std::istringstream fields(line);
        std::vector<std::string> f;
        for (std::string word; fields >> word;)
            f.push_back(word);
        // The type may be one word or more, so fields are counted from the end, where the object
        // number and generation take the last two. In "ABCDEF+DejaVuSans CID TrueType Identity-H
        // yes yes yes 8 0", k is 9 and indices 4, 5 and 6 are emb, sub and uni. With fewer than
        // six fields, f[k - 5] would be the name or out of range.
        if (f.size() < 6)
            continue;
        const std::size_t k = f.size();
        rows.push_back({f[0], f[k - 5] == "yes", f[k - 4] == "yes", f[k - 3] == "yes"});
    }
    return rows;
}

std::string pdftotext(const std::string& path)
{
    return run("pdftotext -layout '" + path + "' - 2>/dev/null");
}

PdfDoc* open_file(const std::string& path)
{
    // The string from wide is a temporary that lives until the call returns, so its c_str stays
    // valid for the open.
    return PdfSDKOpenDoc(GetPdfSDK(), wide(path).c_str(), nullptr);
}

TEST(PdfFontEmbedTest, EmbedsSubsetsThatDrawAndExtractAsBefore)
{
    if (!have_tools())
        GTEST_SKIP() << "poppler-utils and fonts-urw-base35 are needed";
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    write_file(source, four_fonts_pdf(3));
    const std::string subset = dir.file("subset.pdf");
    const std::string whole = dir.file("whole.pdf");
    // Each output starts from the source opened anew, so the whole embedding isn't affected by the
    // subsetting before it.
    for (const auto& [target, sub] : {std::pair{subset, true}, std::pair{whole, false}}) {
        PdfDoc* doc = open_file(source);
        ASSERT_NE(doc, nullptr);
        ASSERT_TRUE(PdfDocEmbedFonts(doc, sub, nullptr, nullptr));
        ASSERT_TRUE(PdfDocSave(doc, wide(target).c_str(), kSaveFull));
        PdfDocClose(doc);
    }
    const auto rows = pdffonts(subset);
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> tags;
    for (const FontRow& row : rows) {
        EXPECT_TRUE(row.embedded) << row.name;
        EXPECT_TRUE(row.subset) << row.name;
        // Six letters of tag, a plus and at least one letter of the name; this has to hold before
        // index 6 and the six-letter prefix are read.
        ASSERT_GT(row.name.size(), 7u);
        EXPECT_EQ(row.name[6], '+') << row.name;
        tags.push_back(row.name.substr(0, 6));
    }
    // unique only finds equal neighbours, so the tags are sorted first; if it returns the end, no
    // two were the same.
    std::sort(tags.begin(), tags.end());
    EXPECT_EQ(std::unique(tags.begin(), tags.end()), tags.end()) << "every subset its own tag";
    for (const FontRow& row : pdffonts(whole)) {
        EXPECT_TRUE(row.embedded) << row.name;
        EXPECT_FALSE(row.subset) << row.name;
    }
    EXPECT_EQ(pdftotext(subset), pdftotext(source));
    // Two empty extracts would also be equal, so the source has to yield real text, here with
    // accented letters as UTF-8.
    EXPECT_NE(pdftotext(source).find("courier \xc3\xa9t\xc3\xa9"), std::string::npos);
    EXPECT_LT(std::filesystem::file_size(subset), std::filesystem::file_size(whole));
    EXPECT_TRUE(qpdf_check(subset));
    EXPECT_TRUE(qpdf_check(whole));

    // Both calls write the same mutool.png in dir, but each returns decoded pixels, so the second
    // doesn't disturb the first. Without mutool the comparison is skipped. Zero means equal sizes
    // and no channel more than one step apart.
    const auto before = mutool_draw(dir, source, 96);
    const auto after = mutool_draw(dir, subset, 96);
    if (before && after) {
        EXPECT_EQ(differing_channels(before->rgb, after->rgb), 0);
    }
}

// The fonts an embedding collected stay with the document: a second call
// subsets them again under tags of its own, and the text reads and draws
// as the first call left it.
TEST(PdfFontEmbedTest, ASecondEmbeddingSubsetsTheFontsAgainUnderNewTags)
{
    if (!have_tools())
        GTEST_SKIP() << "poppler-utils and fonts-urw-base35 are needed";
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    write_file(source, four_fonts_pdf(3));
    const std::string once = dir.file("once.pdf");
    const std::string twice = dir.file("twice.pdf");
    // One open document is embedded and saved twice; reopening it in between would test something
    // else, fonts already embedded in a file.
    PdfDoc* doc = open_file(source);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(PdfDocEmbedFonts(doc, true, nullptr, nullptr));
    ASSERT_TRUE(PdfDocSave(doc, wide(once).c_str(), kSaveFull));
    ASSERT_TRUE(PdfDocEmbedFonts(doc, true, nullptr, nullptr));
    ASSERT_TRUE(PdfDocSave(doc, wide(twice).c_str(), kSaveFull));
    PdfDocClose(doc);
    auto tags_of = [](const std::string& path) {
        std::vector<std::string> tags;
        for (const FontRow& row : pdffonts(path)) {
            EXPECT_TRUE(row.embedded && row.subset) << row.name;
            tags.push_back(row.name.substr(0, 6));
        }
        std::sort(tags.begin(), tags.end());
        return tags;
    };
    const std::vector<std::string> first = tags_of(once);
    const std::vector<std::string> second = tags_of(twice);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 4u);
    std::vector<std::string> shared;
    // set_intersection needs both ranges sorted, which tags_of has done.
    std::set_intersection(first.begin(), first.end(), second.begin(), second.end(), std::back_inserter(shared));
    EXPECT_TRUE(shared.empty()) << "the second call takes the next tags";
    EXPECT_EQ(pdftotext(twice), pdftotext(source));
    EXPECT_TRUE(qpdf_check(twice));
    const auto before = mutool_draw(dir, source, 96);
    const auto after = mutool_draw(dir, twice, 96);
    if (before && after) {
        EXPECT_EQ(differing_channels(before->rgb, after->rgb), 0);
    }
}

// A composite font with CIDs 1-4 for "Helo", not embedded; unmapped is a
// CID the ToUnicode map leaves out.
std::string composite_font_pdf(const std::string& base_font, bool with_unmapped)
{
    // Under Identity-H the two-byte codes are the CIDs themselves. The map gives 1 H, 2 e, 3 l and
    // 4 o, so the text 1 2 3 3 4 reads "Hello"; the other text adds 9, which has no entry. The
    // objects passed on are numbered from 5: font, descendant, descriptor, map.
    const std::string cmap = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /U def "
                             "1 begincodespacerange <0000> <FFFF> endcodespacerange "
                             "4 beginbfchar <0001> <0048> <0002> <0065> <0003> <006C> <0004> <006F> endbfchar "
                             "endcmap CMapName currentdict /CMap defineresource pop end end";
    const std::string text = with_unmapped ? "<000100020003000300040009>" : "<00010002000300030004>";
    return content_pdf("BT /F1 36 Tf 20 100 Td " + text + " Tj ET", "/Font << /F1 5 0 R >>",
                       {"<< /Type /Font /Subtype /Type0 /BaseFont /" + base_font +
                            " /Encoding /Identity-H /DescendantFonts [6 0 R] /ToUnicode 8 0 R >>",
                        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /" + base_font +
                            " /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >> "
                            "/FontDescriptor 7 0 R /DW 600 >>",
                        "<< /Type /FontDescriptor /FontName /" + base_font +
                            " /Flags 32 /FontBBox [-200 -250 1200 950] /ItalicAngle 0 /Ascent 900 /Descent -250 "
                            "/CapHeight 700 /StemV 80 >>",
                        stream_object("", cmap)},
                       "/MediaBox [0 0 300 200]");
}

// Counts pixels with all three channels below 128. The bound on i + 2 keeps a cut-off last pixel
// from being read past the end.
int dark_pixels(const Pixels& pixels)
{
    int n = 0;
    for (std::size_t i = 0; i + 2 < pixels.rgb.size(); i += 3)
        n += pixels.rgb[i] < 128 && pixels.rgb[i + 1] < 128 && pixels.rgb[i + 2] < 128;
    return n;
}

TEST(PdfFontEmbedTest, CompositeFontsGetTheirGlyphsThroughACidMap)
{
    if (!have_tools() || !std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
        GTEST_SKIP() << "poppler-utils, fonts-urw-base35 and fonts-dejavu-core are needed";
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    write_file(source, composite_font_pdf("DejaVuSans", false));
    std::vector<std::string> tags;
    // A second embedding subsets the font again under the next tag.
    for (const int calls : {1, 2}) {
        SCOPED_TRACE(calls);
        PdfDoc* doc = open_file(source);
        ASSERT_NE(doc, nullptr);
        // One pass embeds once and the other twice, each on the source opened anew, so the two
        // saved tags are those of the first and the second call.
        for (int call = 0; call < calls; ++call)
            ASSERT_TRUE(PdfDocEmbedFonts(doc, true, nullptr, nullptr));
        const std::string target = dir.file("embedded" + std::to_string(calls) + ".pdf");
        ASSERT_TRUE(PdfDocSave(doc, wide(target).c_str(), kSaveFull));
        PdfDocClose(doc);

        const auto rows = pdffonts(target);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_TRUE(rows[0].embedded);
        EXPECT_TRUE(rows[0].subset);
        // From index 6 the name is the plus and the font's own name, so the tag is exactly six
        // letters and a second embedding doesn't put one tag before another.
        EXPECT_EQ(rows[0].name.substr(6), "+DejaVuSans");
        tags.push_back(rows[0].name.substr(0, 6));
        EXPECT_NE(run("pdftotext '" + target + "' - 2>/dev/null").find("Hello"), std::string::npos);
        EXPECT_TRUE(qpdf_check(target));
        // Both readers draw the text from the embedded program.
        for (const auto& pixels : {poppler_render(target, dir), mutool_render(target, dir)})
            if (pixels) {
                // The page holds only this text, so dark pixels can come from nothing but its
                // glyphs; a font that embeds but draws nothing fails here.
                EXPECT_GT(dark_pixels(*pixels), 300);
            }
    }
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_NE(tags[0], tags[1]);
}

TEST(PdfFontEmbedTest, ACompositeFontWithACodeTheSubstituteCannotDrawStaysAsItWas)
{
    OpenedPdf pdf(composite_font_pdf("DejaVuSans", true));
    ASSERT_NE(pdf.doc(), nullptr);
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(pdf.object(0)), &state);
    auto* font = static_cast<CPdfFont*>(state.font);
    // subset_now is called directly, so the codes that the text uses are added by hand. 9 is the
    // one missing from the ToUnicode map.
    for (const int cid : {1, 2, 3, 4, 9})
        font->add_used_code(cid);
    EXPECT_FALSE(font->subset_now("AAAAAA"));
    PdsDictionary* descendant = PdsArrayGetDictionary(PdsDictionaryGetArray(PdfFontGetObject(state.font), u"DescendantFonts"), 0);
    ASSERT_NE(descendant, nullptr);
    // Refusing must leave no trace: a map written before the refusal would change how the font's
    // CIDs pick glyphs.
    EXPECT_FALSE(PdsDictionaryKnown(descendant, u"CIDToGIDMap"));
}

TEST(PdfFontEmbedTest, TypeThreeAndEmbeddedFontsAreLeftAlone)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (a) Tj ET", "/Font << /F1 5 0 R >>",
                              {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 "
                               "0.001 0 0] /CharProcs << /a 6 0 R >> /Encoding << /Differences [97 /a] >> "
                               "/FirstChar 97 /LastChar 97 /Widths [1000] >>",
                               stream_object("", "1000 0 0 0 1000 1000 d1 0 0 1000 1000 re f")}));
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(pdf.object(0)), &state);
    auto* font = static_cast<CPdfFont*>(state.font);
    font->add_used_code('a');
    EXPECT_FALSE(font->subset_now("AAAAAA"));
    EXPECT_TRUE(PdfDocEmbedFonts(pdf.doc(), true, nullptr, nullptr));
    // The nine keys written above, from /Type to /Widths; another count would mean that the font
    // was changed. The call before still succeeds: leaving a font alone isn't an error.
    EXPECT_EQ(PdsDictionaryGetNumKeys(PdfFontGetObject(state.font)), 9);
    EXPECT_FALSE(PdsDictionaryKnown(PdfFontGetObject(state.font), u"FontDescriptor"));
}

TEST(PdfFontEmbedTest, CancelStopsBeforeAnyPage)
{
    OpenedPdf pdf(content_pdf("BT /F1 10 Tf (a) Tj ET", "/Font << /F1 5 0 R >>",
                              {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"}));
    // Returning nonzero at the first call asks to stop. Both calls then report failure with
    // kPdfErrorCancelled, rather than success for part of the document.
    auto cancel = [](void*) -> int { return 1; };
    EXPECT_FALSE(PdfDocEmbedFonts(pdf.doc(), true, cancel, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
    EXPECT_FALSE(PdfDocAddFontMissingUnicode(pdf.doc(), cancel, nullptr));
    EXPECT_EQ(error_code(), kPdfErrorCancelled);
}

TEST(PdfFontEmbedTest, MissingUnicodeGetsAToUnicodeMap)
{
    if (!have_tools())
        GTEST_SKIP() << "poppler-utils and fonts-urw-base35 are needed";
    TempDir dir;
    const std::string source = dir.file("source.pdf");
    // /g42 names no character: code 0x42 has no Unicode value.
    write_file(source, content_pdf("BT /F1 24 Tf 20 100 Td (ABA) Tj ET", "/Font << /F1 5 0 R >>",
                                   {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Differences "
                                    "[65 /A /g42] >> >>"}));
    // Starts from a font without a map, so the yes found at the end comes from the repair.
    // /Differences starts at 65, so 0x41 is /A and 0x42 is /g42.
    ASSERT_FALSE(pdffonts(source).at(0).unicode);
    PdfDoc* doc = open_file(source);
    ASSERT_NE(doc, nullptr);
    ASSERT_TRUE(PdfDocAddFontMissingUnicode(doc, nullptr, nullptr));
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    PdfTextState state{};
    PdsTextGetTextState(reinterpret_cast<PdsText*>(PdsContentGetObject(PdfPageGetContent(page), 0)), &state);
    char16_t unit[4]{};
    // The result is the number of units written. The code without a character becomes a space, and
    // 0x41 keeps its A.
    EXPECT_EQ(PdfFontGetUnicodeFromCharcode(state.font, 0x42, unit, 4), 1);
    EXPECT_EQ(unit[0], u' ');
    EXPECT_EQ(PdfFontGetUnicodeFromCharcode(state.font, 0x41, unit, 4), 1);
    EXPECT_EQ(unit[0], u'A');
    // state.font was reached through this page, so it isn't used once the page is released.
    PdfPageRelease(page);
    const std::string target = dir.file("repaired.pdf");
    ASSERT_TRUE(PdfDocSave(doc, wide(target).c_str(), kSaveFull));
    PdfDocClose(doc);
    const auto rows = pdffonts(target);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].unicode);
    const std::string text = run("pdftotext '" + target + "' - 2>/dev/null");
    // The unnamed glyph reads as a space, which poppler keeps only as a gap.
    EXPECT_EQ(text.substr(0, 2), "AA");
    EXPECT_TRUE(qpdf_check(target));
}

} // namespace

} // namespace pdf_font_embed_test

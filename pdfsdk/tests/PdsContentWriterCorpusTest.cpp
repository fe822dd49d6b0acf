// The first pages of every corpus file are written back unchanged: MuPDF
// and poppler then draw them as they drew the original, qpdf accepts the
// saved file, and a page the writer cannot express fails without being
// touched. Skipped when the corpus is absent.
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"
#include "PdfToolRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pds_content_writer_corpus_test {

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

// The corpus files MuPDF draws at all, without a password, not too large.
std::vector<fs::path> drawable_files(const fs::path& corpus)
{
    std::vector<fs::path> files;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // The length is tested first because columns 10 and 14 are read in the same condition; a
        // shorter row is passed over instead of being indexed past its end.
        if (f.size() < 15 || !f[0].ends_with(".pdf") || !f[14].starts_with("ok") || !f[10].empty())
            continue;
        // The limit is 8 MiB, and a file of exactly that size is still used. This form of
        // file_size throws if a listed file does not exist.
        if (fs::file_size(corpus / f[0]) > 8 * 1024 * 1024)
            continue;
        files.push_back(corpus / f[0]);
    }
    return files;
}

// Hands the outcome back through saved instead of checking it, because a control that cannot be
// saved is a reason to pass over a file and not a failure. The path is returned either way, so
// look at saved before reading the file.
std::string save_full(PdfDoc* doc, const TempDir& dir, const std::string& name, bool& saved)
{
    const std::string path = dir.file(name);
    const std::u16string wide_path = wide(path);
    saved = PdfDocSave(doc, wide_path.c_str(), kSaveFull);
    return path;
}

// Both renderers draw page of written as they draw it in control: no
// channel more than 16 apart.
void expect_same_drawing(const std::string& control, const std::string& written, int page, const TempDir& dir)
{
    SCOPED_TRACE("page " + std::to_string(page + 1));
    // A control that the tool cannot draw gives no reference and is passed over. Once the control
    // draws, the written file has to draw too.
    const auto mutool_before = mutool_render(control, dir, page);
    if (mutool_before) {
        const auto mutool_after = mutool_render(written, dir, page);
        ASSERT_TRUE(mutool_after.has_value());
        EXPECT_LE(largest_difference(*mutool_before, *mutool_after), 16) << "mutool draw";
        // A negative result stands for pictures of different sizes. It would slip through the
        // upper limit of 16, so the lower limit is needed as well.
        EXPECT_GE(largest_difference(*mutool_before, *mutool_after), 0) << "mutool draw: another size";
    }
    // Reached only if the written file could be drawn above, since a failed ASSERT returns from
    // this helper.
    const auto poppler_before = poppler_render(control, dir, page);
    if (poppler_before) {
        const auto poppler_after = poppler_render(written, dir, page);
        ASSERT_TRUE(poppler_after.has_value());
        EXPECT_LE(largest_difference(*poppler_before, *poppler_after), 16) << "pdftoppm";
        EXPECT_GE(largest_difference(*poppler_before, *poppler_after), 0) << "pdftoppm: another size";
    }
}

TEST(PdsContentWriterCorpusTest, PagesOneToThreeWrittenBackDrawTheSameInMuPdfAndPoppler)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    TempDir dir;
    for (const fs::path& file : drawable_files(corpus)) {
        SCOPED_TRACE(file.filename().string());
        PdfDoc* doc = open_bytes(read_file(file.string()));
        if (!doc)
            continue;
        bool control_saved = false;
        // Saved before any page is acquired or written, so it differs from the later file only by
        // what the write-backs do.
        const std::string control = save_full(doc, dir, "control.pdf", control_saved);
        std::vector<int> written_pages;
        for (int index = 0; index < std::min(3, PdfDocGetNumPages(doc)); ++index) {
            PdfPage* page = PdfDocAcquirePage(doc, index);
            if (!page)
                continue;
            PdsDictionary* dict = PdfPageGetObject(page);
            // Fetched before the attempt, so that a refusal can be shown to have left the same
            // object in place.
            PdsObject* contents_before = PdsDictionaryGet(dict, u"Contents");
            if (PdfPageSetContent(page)) {
                written_pages.push_back(index);
            } else {
                // Refused: the page keeps what it had.
                const int code = error_code();
                // These two codes are the accepted ways to refuse; any other code fails the test.
                EXPECT_TRUE(code == 4 || code == 151) << code;
                EXPECT_EQ(PdsDictionaryGet(dict, u"Contents"), contents_before);
            }
            PdfPageRelease(page);
        }
        bool saved = false;
        const std::string written = save_full(doc, dir, "written.pdf", saved);
        // The save has to succeed even when some of the pages were refused.
        EXPECT_TRUE(saved) << error_code();
        PdfDocClose(doc);
        if (!control_saved || !saved)
            continue;
        // Some corpus files do not satisfy qpdf to begin with. The written file is held to the
        // check only where its control passes.
        if (qpdf_check(control)) {
            EXPECT_TRUE(qpdf_check(written));
        }
        // Refused pages were never rewritten, so only the indexes collected above are drawn and
        // compared.
        for (const int index : written_pages)
            expect_same_drawing(control, written, index, dir);
    }
}

TEST(PdsContentWriterCorpusTest, ARectangleAppendedToTheFirstPageChangesOnlyItsBox)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    TempDir dir;
    const PdfMatrix identity{1, 0, 0, 1, 0, 0};
    for (const fs::path& file : drawable_files(corpus)) {
        SCOPED_TRACE(file.filename().string());
        PdfDoc* doc = open_bytes(read_file(file.string()));
        if (!doc)
            continue;
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        PdfRect crop{};
        PdfRect media{};
        // The pixel arithmetic below assumes an upright page, so rotated pages are left out.
        if (!page || PdfPageGetRotate(page) != 0) {
            PdfDocClose(doc);
            continue;
        }
        PdfPageGetCropBox(page, &crop);
        PdfPageGetMediaBox(page, &media);
        bool control_saved = false;
        // The control has to be saved before the path is added, or the rectangle would be in both
        // files.
        const std::string control = save_full(doc, dir, "control.pdf", control_saved);
        // A box in the middle of the crop box, on whole pixels.
        const float left = std::floor((crop.left + crop.right) / 2 - 20);
        // Rounding down puts the edges on whole units, which are whole pixels at 72 dpi. For a
        // crop box of 0 0 612 792, left is 306 - 20 = 286 and bottom is 396 - 15 = 381.
        const float bottom = std::floor((crop.bottom + crop.top) / 2 - 15);
        PdsPath* path = PdsContentAddNewPath(PdfPageGetContent(page), -1, &identity);
        ASSERT_NE(path, nullptr);
        const PdfPoint corners[] = {{left, bottom}, {left + 40, bottom}, {left + 40, bottom + 30}, {left, bottom + 30}};
        PdsPathMoveTo(path, &corners[0]);
        for (int i = 1; i < 4; ++i)
            PdsPathLineTo(path, &corners[i]);
        PdsPathClosePath(path);
        PdsPathSetFillType(path, kFillRuleWinding);
        const bool written = PdfPageSetContent(page);
        if (!written) {
            // A page that cannot be written is acceptable with one of these codes, and there is
            // then no picture to compare.
            EXPECT_TRUE(error_code() == 4 || error_code() == 151) << error_code();
            PdfDocClose(doc);
            continue;
        }
        bool saved = false;
        const std::string result = save_full(doc, dir, "rectangle.pdf", saved);
        EXPECT_TRUE(saved) << error_code();
        PdfDocClose(doc);
        if (!control_saved || !saved)
            continue;
        // Pixels of the box (with a pixel of antialiasing around it) at 72 dpi.
        const float view_left = std::max(crop.left, media.left);
        // The visible area is where the crop box and the media box overlap, so its left edge is
        // the larger of the two and its top the smaller.
        const float view_top = std::min(crop.top, media.top);
        const int x0 = static_cast<int>(left - view_left) - 1;
        // Rows count downwards, so the top of the box comes first. With the 612 x 792 example the
        // box starts at x = 286 - 1 = 285 and y = 792 - 411 - 1 = 380.
        const int y0 = static_cast<int>(view_top - (bottom + 30)) - 1;
        // The 40 x 30 box plus one pixel on each side gives 42 x 32; x1 and y1 are already
        // outside.
        const int x1 = x0 + 42;
        const int y1 = y0 + 32;
        for (const bool poppler : {false, true}) {
            SCOPED_TRACE(poppler ? "pdftoppm" : "mutool draw");
            const auto before = poppler ? poppler_render(control, dir) : mutool_render(control, dir);
            const auto after = poppler ? poppler_render(result, dir) : mutool_render(result, dir);
            // A renderer that is absent or cannot draw the control is left out, and the other one
            // still runs.
            if (!before)
                continue;
            ASSERT_TRUE(after.has_value());
            // Changed pixels (more than 16 apart in a channel) only inside the box.
            int outside = 0;
            int inside = 0;
            for (int y = 0; y < std::min(before->h, after->h); ++y) {
                for (int x = 0; x < std::min(before->w, after->w); ++x) {
                    const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(before->w) +
                                           static_cast<std::size_t>(x)) * 3;
                    bool differs = false;
                    // One channel over the limit is enough to count the pixel as changed.
                    for (std::size_t c = 0; c < 3; ++c)
                        differs = differs || std::abs(before->rgb[i + c] - after->rgb[i + c]) > 16;
                    // The conditional yields one of the two counters itself, not a copy, so the
                    // increment lands on the one chosen.
                    if (differs)
                        ++(x >= x0 && x < x1 && y >= y0 && y < y1 ? inside : outside);
                }
            }
            EXPECT_EQ(before->w, after->w);
            // A single changed pixel beyond the margin means that the write-back altered the
            // page's own drawing.
            EXPECT_EQ(outside, 0);
        }
    }
}

TEST(PdsContentWriterCorpusTest, FirstPagesWrittenBackDrawTheSame)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    TempDir dir;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // What MuPDF draws at all, without a password, and not too large.
        if (f.size() < 15 || !f[0].ends_with(".pdf") || !f[14].starts_with("ok") || !f[10].empty())
            continue;
        if (fs::file_size(corpus / f[0]) > 8 * 1024 * 1024)
            continue;
        SCOPED_TRACE(f[0]);
        PdfDoc* doc = open_bytes(read_file((corpus / f[0]).string()));
        if (!doc)
            continue;
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        if (!page) {
            PdfDocClose(doc);
            continue;
        }
        // The control: the same save without the write-back.
        const std::string control_path = dir.file("control.pdf");
        const std::u16string control_wide = wide(control_path);
        // Saved while the page is open but still unchanged, so the two files differ by the
        // write-back alone.
        const bool control_saved = PdfDocSave(doc, control_wide.c_str(), kSaveFull);
        PdsDictionary* dict = PdfPageGetObject(page);
        PdsObject* contents_before = PdsDictionaryGet(dict, u"Contents");
        if (!PdfPageSetContent(page)) {
            const int code = error_code();
            EXPECT_TRUE(code == 4 || code == 151) << code;
            // A refusal must leave the page with the very object it had, not an equal copy.
            EXPECT_EQ(PdsDictionaryGet(dict, u"Contents"), contents_before);
            PdfDocClose(doc);
            continue;
        }
        const std::string path = dir.file("written.pdf");
        const std::u16string wide_path = wide(path);
        EXPECT_TRUE(PdfDocSave(doc, wide_path.c_str(), kSaveFull));
        PdfDocClose(doc);
        if (!control_saved)
            continue;
        // As in the test of three pages, a file whose control already fails qpdf is not held to
        // it.
        if (qpdf_check(control_path)) {
            EXPECT_TRUE(qpdf_check(path));
        }
        const auto before = mupdf_render(read_file(control_path));
        const auto after = mupdf_render(read_file(path));
        if (!before)
            continue;
        ASSERT_TRUE(after.has_value());
        const int differing = differing_channels(*before, *after);
        // Stricter than the tests above, which allow a difference of 16: both pictures come from
        // the same MuPDF rendering call, and not one channel may differ.
        EXPECT_EQ(differing, 0) << "of " << before->rgb.size();
    }
}

} // namespace

} // namespace pds_content_writer_corpus_test

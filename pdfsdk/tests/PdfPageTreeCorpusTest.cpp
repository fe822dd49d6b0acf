// Pages of every file of the outside corpus copied into a new document:
// the copy never fails on a file that opened, a clean file's copy passes
// qpdf's check, and page edits of the copy undo to the same objects.
// Skipped when the corpus is absent.
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"
#include "PdfTestDump.h"

#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_page_tree_corpus_test {

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

TEST(PdfPageTreeCorpusTest, EveryFilesPagesCopyIntoANewDocumentAndTheirEditsUndo)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    TempDir dir;
    int copied = 0;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        if (f.size() < 17 || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        PdfDoc* source = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), f[10].empty() ? nullptr : password.c_str());
        if (!source)
            continue;
        const int pages = PdfDocGetNumPages(source);
        PdfDoc* doc = PdfSDKCreateDoc(GetPdfSDK());
        const bool clean = f[16] == "clean";
        if (pages > 0) {
            if (PdfDocInsertPages(doc, -1, source, 0, pages - 1, kPageInsertAll, nullptr, nullptr)) {
                EXPECT_EQ(PdfDocGetNumPages(doc), pages);
                ++copied;
            } else {
                // A page the tree claims but does not lead to: nothing is inserted.
                EXPECT_FALSE(clean);
                EXPECT_EQ(error_code(), kPdfErrorInvalidPageObject);
                EXPECT_EQ(PdfDocGetNumPages(doc), 0);
            }
        }
        // Closing the source first: the copy holds nothing of it.
        PdfDocClose(source);
        if (clean) {
            EXPECT_TRUE(saves_clean(doc, dir, "copy.pdf"));
        }

        if (PdfDocGetNumPages(doc) >= 2) {
            const std::string before = dump(doc);
            PdfDocUndo* step = PdfDocCreateUndo(doc, u"Edit", nullptr);
            PdfDocUndoBeginOperation(step);
            EXPECT_TRUE(PdfDocMovePage(doc, 0, PdfDocGetNumPages(doc) - 1));
            EXPECT_TRUE(PdfDocDeletePages(doc, 1, 1, nullptr, nullptr));
            PdfDocUndoEndOperation(step);
            const std::string after = dump(doc);
            EXPECT_TRUE(PdfDocUndoExecute(step));
            EXPECT_EQ(dump(doc), before);
            EXPECT_TRUE(PdfDocUndoExecute(step));
            EXPECT_EQ(dump(doc), after);
            if (clean) {
                EXPECT_TRUE(saves_clean(doc, dir, "edited.pdf"));
            }
        }
        PdfDocClose(doc);
    }
    EXPECT_GT(copied, 0);
}

} // namespace

} // namespace pdf_page_tree_corpus_test

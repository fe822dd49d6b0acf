// Every PDF of the outside corpus opens without a crash, or fails with a
// kit::Error; page counts agree with qpdf's wherever qpdf read the file
// cleanly. Skipped without the corpus.
#include "KvTesting/Pdf/PdfTestFiles.h"

#include "kit_document.h"
#include "kit_error.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace kit_corpus_test {

namespace {

TEST(KitCorpusTest, EveryFileOpensWithQpdfsPageCount)
{
    const std::filesystem::path corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int opened = 0;
    for (const std::vector<std::string>& f : kit_test::fact_rows(corpus)) {
        // Columns up to index 10 are read below, so shorter rows are left out before any of them
        // is touched.
        if (f.size() < 11 || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        try {
            kit::Document doc = kit::Document::open((corpus / f[0]).string());
            // The conditions run from left to right: the empty password is tried first, and the
            // listed one is required to work only if the empty one failed and the corpus gives
            // one.
            if (doc.needs_password() && !doc.authenticate("") && !f[10].empty()) {
                EXPECT_TRUE(doc.authenticate(f[10])) << "the corpus password was refused";
            }
            // A document that is still locked is no failure, but its pages are not asked for.
            if (!doc.is_unlocked())
                continue;
            const int pages = doc.page_count();
            ++opened;
            // The digits are checked first because std::stoi throws a standard exception on other
            // text, which the handler for kit::Error would not catch.
            if (f[6] == "ok" && !f[5].empty() && f[5].find_first_not_of("0123456789") == std::string::npos) {
                EXPECT_EQ(pages, std::stoi(f[5]));
            }
            // The results are not compared; these calls only have to return or throw a kit::Error.
            // Five pages at most keep large files quick.
            for (int i = 0; i < pages && i < 5; ++i) {
                kit::Page page = doc.page(i);
                page.box(kit::Box::Crop);
                page.default_matrix();
            }
            doc.info_text("Title");
        } catch (const kit::Error&) {
            // A refusal is fine; a crash is not.
        }
    }
    // Refusals are accepted above, so without this a kit that refused every file would pass.
    EXPECT_GT(opened, 0);
}

TEST(KitCorpusTest, EncryptedFilesNeedTheirPassword)
{
    const std::filesystem::path corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int checked = 0;
    for (const std::vector<std::string>& f : kit_test::fact_rows(corpus)) {
        if (f.size() < 11 || f[8] != "yes" || f[10].empty() || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        try {
            kit::Document doc = kit::Document::open((corpus / f[0]).string());
            if (doc.authenticate(""))
                continue; // an empty user password
            // The wrong password comes first, while the document is still locked, so the success
            // after it can only come from the right one.
            EXPECT_FALSE(doc.authenticate(f[10] + "-wrong"));
            EXPECT_TRUE(doc.authenticate(f[10]));
            ++checked;
        } catch (const kit::Error&) {
        }
    }
    // If no file got as far as the password checks, the test is skipped, not shown as passed.
    if (checked == 0)
        GTEST_SKIP() << "no encrypted file with a password";
}

} // namespace

} // namespace kit_corpus_test

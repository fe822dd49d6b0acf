// Every PDF of the outside corpus opens or fails with a clear code, and the
// page count agrees with qpdf's wherever qpdf read the file. Skipped when
// the corpus is absent.
#include "MuPdfObjects.h"
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_doc_corpus_test {

namespace {

using kv_test::corpus_dir;
using kv_test::fact_rows;

namespace fs = std::filesystem;

TEST(PdfDocCorpusTest, EveryFileOpensOrFailsClearly)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int files = 0;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // Column 10 is the highest one read below, so a shorter row is passed over before any
        // indexing. The columns used are 0 for the path, 5 for the page count, 6 for the check
        // result, 8 for encryption and 10 for the password.
        if (f.size() < 11 || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        ++files;
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        const bool encrypted = f[8] == "yes";
        // A password is given only when the row says the file is encrypted and also names one. An
        // encrypted file without a known password is opened with null and may then fail.
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), encrypted && !f[10].empty() ? password.c_str() : nullptr);
        if (!doc) {
            const int error = PdfSDKGetErrorType(GetPdfSDK());
            // A failed open must leave one of these four codes. The next check narrows that: 34 is
            // not accepted when the row supplied a password.
            EXPECT_TRUE(error == 30 || error == 31 || error == 34 || error == 35) << "code " << error;
            EXPECT_FALSE(encrypted && !f[10].empty() && error == 34) << "the corpus password was refused";
            continue;
        }
        const int pages = PdfDocGetNumPages(doc);
        // Only a column made wholly of digits is compared, which also keeps std::stoi from
        // throwing. For example "12" must equal the page count, while an empty or worded entry
        // skips the comparison.
        if (!f[5].empty() && f[5].find_first_not_of("0123456789") == std::string::npos) {
            EXPECT_EQ(pages, std::stoi(f[5]));
        }
        // At most 20 pages of a file are visited, which bounds the time spent on long documents,
        // and a count of zero or less visits none. The boxes and matrices are not compared with
        // anything: the calls only have to return. A page that cannot be acquired is passed over,
        // since the file as a whole did open.
        for (int i = 0; i < pages && i < 20; ++i) {
            PdfPage* page = PdfDocAcquirePage(doc, i);
            if (!page)
                continue;
            PdfRect box{};
            PdfPageGetCropBox(page, &box);
            PdfMatrix matrix{};
            PdfPageGetDefaultMatrix(page, &matrix);
            PdfPageRelease(page);
        }
        PdfDocClose(doc);
    }
    // Without this check a fact table with no usable PDF row would let the test pass without
    // opening anything.
    EXPECT_GT(files, 0);
}

// A full save of every file that opens reopens with the same page count
// and the same objects under the same numbers, and passes qpdf's check
// wherever the original did.
TEST(PdfDocCorpusTest, EveryFileThatOpensSavesFullAndReopens)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    kv_test::TempDir dir;
    int saved = 0;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        if (f.size() < 11 || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        // This points into password, which therefore has to live until the saved file has been
        // opened with it as well.
        const char16_t* given = f[8] == "yes" && !f[10].empty() ? password.c_str() : nullptr;
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), given);
        if (!doc)
            continue;
        const int pages = PdfDocGetNumPages(doc);
        const std::string target = dir.file("saved.pdf");
        const std::u16string wtarget = utf8_to_utf16(target);
        const bool written = PdfDocSave(doc, wtarget.c_str(), kSaveFull);
        // The error code is read before the document is closed, so that it still speaks of the
        // save.
        const int error = PdfSDKGetErrorType(GetPdfSDK());
        PdfDocClose(doc);
        if (!written) {
            EXPECT_TRUE(error == 30 || error == 33) << "code " << error;
            // A save may fail only for a file that has no pages or that the corpus does not mark
            // "ok". A file with pages and that mark has to be written.
            EXPECT_TRUE(pages <= 0 || f[6] != "ok") << "a sound file failed to save";
            continue;
        }
        ++saved;
        // The saved file must open with the password of its source. A failure in the assertion
        // below ends the whole test, so the rest of the corpus is not tried after it.
        doc = PdfSDKOpenDoc(GetPdfSDK(), wtarget.c_str(), given);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetNumPages(doc), pages);
        PdfDocClose(doc);
        if (f[6] == "ok") {
            // A damaged file is repaired on opening, so only sound ones read
            // the same in MuPDF before and after.
            const char* mupdf_password = given ? f[10].c_str() : nullptr;
            // The comparison runs from the saved file back to the source: each saved object needs
            // the same number and text in the source, but a source object that is gone from the
            // saved file is not reported. With objects 1, 2 and 5 before, a result of 1 and 2
            // passes, while a result of 1, 2 and 6 fails on 6.
            const std::map<int, std::string> before = kv_test::mupdf_objects((corpus / f[0]).string(), mupdf_password);
            for (const auto& [num, text] : kv_test::mupdf_objects(target, mupdf_password)) {
                const auto found = before.find(num);
                EXPECT_TRUE(found != before.end() && found->second == text) << "object " << num;
            }
            EXPECT_TRUE(kv_test::qpdf_check(target, given ? f[10] : ""));
        }
    }
    EXPECT_GT(saved, 0);
}

// An incremental save of every file that opens, after one change: the
// source stays the prefix where an update can be appended, and the result
// reopens with the same page count and passes qpdf's check wherever the
// original did.
TEST(PdfDocCorpusTest, EveryFileThatOpensSavesIncrementallyAndReopens)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    kv_test::TempDir dir;
    int appended = 0;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        if (f.size() < 11 || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        const std::string source = (corpus / f[0]).string();
        const std::u16string path = utf8_to_utf16(source);
        const std::u16string password = utf8_to_utf16(f[10]);
        const char16_t* given = f[8] == "yes" && !f[10].empty() ? password.c_str() : nullptr;
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), given);
        if (!doc)
            continue;
        const int pages = PdfDocGetNumPages(doc);
        // The flag has to be read before the save, because an incremental save sets it on the open
        // document and would make each file look unable to take an update.
        const bool can_append = (PdfDocGetFlags(doc) & kDocNeedsFullSave) == 0;
        // An unchanged document is saved as an exact copy, so this change is what makes the file
        // grow, as the prefix check below demands.
        PdfDocSetLang(doc, u"en");
        const std::string target = dir.file("saved.pdf");
        const std::u16string wtarget = utf8_to_utf16(target);
        const bool written = PdfDocSave(doc, wtarget.c_str(), kSaveIncremental);
        const int error = PdfSDKGetErrorType(GetPdfSDK());
        PdfDocClose(doc);
        if (!written) {
            EXPECT_TRUE(error == 30 || error == 33) << "code " << error;
            EXPECT_TRUE(pages <= 0 || f[6] != "ok") << "a sound file failed to save";
            continue;
        }
        // A file that needs a full save is still written and reopened, but its bytes are laid out
        // anew, so the prefix rule is applied only to the others.
        if (can_append) {
            ++appended;
            const std::string original = kv_test::read_file(source);
            const std::string saved = kv_test::read_file(target);
            // The size must be strictly larger, since an equal size would mean that the language
            // entry was not appended. The comparison then covers exactly the length of the source.
            EXPECT_TRUE(saved.size() > original.size() && saved.compare(0, original.size(), original) == 0)
                << "the source is not the prefix";
        }
        doc = PdfSDKOpenDoc(GetPdfSDK(), wtarget.c_str(), given);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(PdfDocGetNumPages(doc), pages);
        PdfDocClose(doc);
        if (f[6] == "ok") {
            // The quotes keep spaces and dollar signs in the password and path from being read by
            // the shell.
            const std::string option = given ? " --password='" + f[10] + "'" : "";
            // Only exit status 0 passes. qpdf also ends with a nonzero status when it has nothing
            // but warnings, so a warning on the saved file fails the test too.
            EXPECT_EQ(std::system(("qpdf --check" + option + " '" + target + "' >/dev/null 2>&1").c_str()), 0);
        }
    }
    // At least one file has to take the append path, otherwise the prefix rule would never have
    // been tested.
    EXPECT_GT(appended, 0);
}

} // namespace

} // namespace pdf_doc_corpus_test

// Real files: page counts as qpdf reports them, passwords, and files saved
// again that qpdf reads cleanly.
#include "SdkTestSupport.h"

namespace sdk_corpus_test {

namespace {

using namespace SdkTest;

// An empty text is refused first, because find_first_not_of also returns npos when there is
// nothing to search. "12" passes, while "", "-1" and "1.5" fail. The tests call this before
// std::stoul and std::stoull, which throw on text that holds no number.
bool IsCount(const std::string& text) { return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos; }

class SdkCorpusTest : public SdkFileTest
{
};

TEST_F(SdkCorpusTest, PageCountsMatchAndSavedFilesCheckClean)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int checked = 0;
    // A row needs 17 fields because f[16] is read below, and the size test stands first so that no
    // shorter row is indexed past its end.
    for (const auto& f : kit_test::fact_rows(corpus)) {
        // file, category, bytes, sha, type, npages, check, message, encrypted
        if (f.size() < 17 || !f[0].ends_with(".pdf") || f[8] != "no" || !IsCount(f[5]) || f[5] == "0")
            continue;
        // A size of 8000000 is still taken, 8000001 is passed over. The digit test has to come
        // before std::stoull.
        if (!IsCount(f[2]) || std::stoull(f[2]) > 8'000'000)
            continue;
        SCOPED_TRACE(f[0]);
        auto document = OpenFile(QString::fromStdString((corpus / f[0]).string()), true, false);
        ASSERT_TRUE(document);
        // Only a row marked clean must open undamaged. Other rows may turn out corrupt, and they
        // then leave the loop before being counted.
        if (f[16] == "clean") {
            EXPECT_FALSE(document->IsCorrupt());
        }
        if (document->IsCorrupt())
            continue;
        EXPECT_EQ(document->PageCount(), static_cast<std::uint32_t>(std::stoul(f[5])));
        if (f[16] == "clean") {
            const QString saved = PathOf("saved.pdf");
            Wait(document->SaveAs(FileAt(saved)));
            std::string output;
            // Without qpdf the result counts as 0, so the check passes. qpdf exits with 3 when it
            // has warnings but no errors, which is accepted too.
            const int check = kit_test::have_qpdf() ? kit_test::run_qpdf("--check '" + saved.toStdString() + "'", &output) : 0;
            EXPECT_TRUE(check == 0 || check == 3) << output;
            EXPECT_EQ(QpdfPageCount(saved), static_cast<int>(document->PageCount()));
        }
        document->Dispose();
        ++checked;
    }
    // If the filters let no row through, the test reports a skip instead of a pass that checked
    // nothing.
    if (checked == 0)
        GTEST_SKIP() << "no usable corpus file";
}

TEST_F(SdkCorpusTest, EncryptedFilesOpenWithTheirPasswordOnly)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    int checked = 0;
    for (const auto& f : kit_test::fact_rows(corpus)) {
        if (f.size() < 11 || f[8] != "yes" || f[10].empty() || !f[0].ends_with(".pdf"))
            continue;
        SCOPED_TRACE(f[0]);
        auto document = OpenFile(QString::fromStdString((corpus / f[0]).string()), true, false);
        ASSERT_TRUE(document);
        // A row marked as encrypted may still open without asking for a password. Such a file has
        // no lock to test and is not counted.
        if (document->IsCorrupt() || !document->IsPasswordProtected())
            continue;
        // A locked document reports one page whatever its real count, so the true number is
        // compared only after the right password.
        EXPECT_EQ(document->PageCount(), 1u);
        // The wrong password goes first, while the document is still locked, which also shows that
        // a refused attempt does not block the right one.
        EXPECT_FALSE(document->SetPassword(QString::fromStdString(f[10] + "x")));
        EXPECT_TRUE(document->SetPassword(QString::fromStdString(f[10])));
        if (IsCount(f[5])) {
            EXPECT_EQ(document->PageCount(), static_cast<std::uint32_t>(std::stoul(f[5])));
        }
        ++checked;
    }
    if (checked == 0)
        GTEST_SKIP() << "no corpus file locked by a password";
}

} // namespace

} // namespace sdk_corpus_test

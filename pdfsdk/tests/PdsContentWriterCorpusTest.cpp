// The first page of every corpus file is written back unchanged: MuPDF
// then draws it as it drew the original, qpdf accepts the saved file, and a
// page the writer cannot express fails without being touched. Skipped when
// the corpus is absent.
#include "PdfCorpus.h"
#include "PdfDocTestSupport.h"
#include "PdfMuPdfRender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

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
        const bool control_saved = PdfDocSave(doc, control_wide.c_str(), kSaveFull);
        PdsDictionary* dict = PdfPageGetObject(page);
        PdsObject* contents_before = PdsDictionaryGet(dict, u"Contents");
        if (!PdfPageSetContent(page)) {
            const int code = error_code();
            EXPECT_TRUE(code == 4 || code == 151) << code;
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
        if (qpdf_check(control_path)) {
            EXPECT_TRUE(qpdf_check(path));
        }
        const auto before = mupdf_render(read_file(control_path));
        const auto after = mupdf_render(read_file(path));
        if (!before)
            continue;
        ASSERT_TRUE(after.has_value());
        const int differing = differing_channels(*before, *after);
        EXPECT_EQ(differing, 0) << "of " << before->rgb.size();
    }
}

} // namespace

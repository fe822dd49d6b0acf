// The first page of every corpus file MuPDF's own tool renders is drawn by
// the engine too, and mostly to the same pixels. Skipped when the corpus is
// absent.
#include "PdfCorpus.h"
#include "PdfEngineTestSupport.h"
#include "PdfTestFiles.h"
#include "PsImageDecoders.h"

#include "sdk/pdf_pdfsdk.h"
#include "sdk/pdf_text.h"
#include "render/ps_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace pdf_page_draw_corpus_test {

namespace {

namespace fs = std::filesystem;
using namespace kv_test;

// Share of pixels that agree with mutool's; -1 when mutool gave nothing
// or another size (a page of fractional size: the view fits it to whole
// pixels, where mutool rounds its edges outwards).
double agreement(const TempDir& dir, const fs::path& file, const std::string& password, PsImage* image)
{
    const auto mupdf = mutool_draw(dir, file.string(), 72, kRotate0, password);
    auto* engine = static_cast<CPsImage*>(image);
    if (!mupdf || mupdf->width != engine->width() || mupdf->height != engine->height())
        return -1;
    long same = 0;
    const std::uint8_t* e = engine->get_buffer();
    for (int i = 0; i < mupdf->width * mupdf->height; ++i, e += 4)
        same += bgra_agrees_with_rgb(e, mupdf->rgb.data() + static_cast<std::size_t>(i) * 3);
    return static_cast<double>(same) / (static_cast<double>(mupdf->width) * mupdf->height);
}

TEST(PdfPageDrawCorpusTest, FirstPagesDrawLikeMuPdf)
{
    const fs::path corpus = corpus_dir();
    if (corpus.empty())
        GTEST_SKIP() << "no corpus";
    TempDir dir;
    for (const std::vector<std::string>& f : fact_rows(corpus)) {
        // Only what mutool renders at all (a Type 3 font cycle keeps
        // MuPDF's renderer busy for minutes).
        if (f.size() < 15 || !f[0].ends_with(".pdf") || !f[14].starts_with("ok"))
            continue;
        SCOPED_TRACE(f[0]);
        const std::u16string path = utf8_to_utf16((corpus / f[0]).string());
        const std::u16string password = utf8_to_utf16(f[10]);
        PdfDoc* doc = PdfSDKOpenDoc(GetPdfSDK(), path.c_str(), f[10].empty() ? nullptr : password.c_str());
        if (!doc)
            continue; // opening is the document tests' business
        PdfPage* page = PdfDocAcquirePage(doc, 0);
        PdfPageView* view = page ? PdfPageAcquirePageView(page, 1, kRotate0) : nullptr;
        if (view) {
            PdfPageRenderParams params{};
            params.image = PdfSDKCreateImage(GetPdfSDK(), PdfPageViewGetDeviceWidth(view),
                                             PdfPageViewGetDeviceHeight(view), kImageDIBFormatArgb);
            ASSERT_NE(params.image, nullptr);
            PdfPageViewGetDeviceMatrix(view, &params.matrix);
            params.render_flags = kRenderAnnot;
            EXPECT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr))
                << PdfSDKGetErrorType(GetPdfSDK());
            const double same = agreement(dir, corpus / f[0], f[10], params.image);
            if (same >= 0) {
                // Annotations without an appearance are drawn by MuPDF's
                // tool (it makes one) and not by the engine.
                EXPECT_GT(same, f[0].starts_with("annots/") || f[0].starts_with("forms/") ? 0.99 : 0.999);
            }
            PsImageDestroy(params.image);
            PdfPageViewRelease(view);
        }
        PdfDocClose(doc);
    }
}

} // namespace

} // namespace pdf_page_draw_corpus_test

// Inputs the fuzz targets found, each named after its fault, each the
// smallest file that shows it.
#include "PdfDocTestSupport.h"

#include "sdk/pdf_pdfsdk.h"

#include <gtest/gtest.h>

#include <string>

namespace pdf_fuzz_regression_test {

namespace {

using namespace kv_test;

std::string from_hex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// A 399 x 400 image whose JBIG2 data asks for an 896 MB region: MuPDF used
// to allocate it and spend minutes decoding into it.
TEST(PdfFuzzRegressionTest, Jbig2RegionAskingForGigabytesIsRefusedAtTheAllocation)
{
    const std::string jbig2 = from_hex(
        "00000000300001000000130000018f0000019000000000000000000100000000000100010300000114000003fffdff02fefefe00"
        "00a000070000000727835e30a550903049ee92193d3400c56134b4e98efe5b5e6cf481ccbf7f2d122ea73582a61b6c04bad860"
        "e4142deb96ef85313450734d656d6f725eeca4a27cbd1d70dd63b5b31272189925635b7f907a15e7a9ef40df5390a38e3926c0"
        "b6e54f09d39686870afecfa4479c25cabc5a51324567aaf20c2b70f889bd4dd5b8f0178527b7caa45277603c6d0aed642586d7"
        "e8dd769322dea9987958863eb105875686beb88e8c0a8ea351c07b9ab3bec937635dc71f20175997fb0efa84f73f082422bfef"
        "37b063938079ea075104444f38faff3cfd77a9aa645f63d94090d354ff4f76aef2685ab75576ed4e756d73759f9ca805a6b2c0"
        "d27894607072655a7fffac00000002f9e701010000002b0000018f000001900000000000000000000c180000000788fad8d496"
        "085875b4d113f6a0db75012cf8ffac0a");
    const std::string content = "399 0 0 400 0 0 cm /Im Do";
    PdfDoc* doc = open_bytes(make_pdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 399 400] /Contents 4 0 R /Resources << /XObject << /Im 5 0 R >> >> >>",
        "<< /Length " + number_text(static_cast<long long>(content.size())) + " >>\nstream\n" + content + "\nendstream",
        "<< /Type /XObject /Subtype /Image /Width 399 /Height 400 /ColorSpace /DeviceGray /BitsPerComponent 1 "
        "/Filter /JBIG2Decode /Length " + number_text(static_cast<long long>(jbig2.size())) + " >>\nstream\n" + jbig2 +
            "\nendstream",
    }));
    ASSERT_NE(doc, nullptr);
    PdfPage* page = PdfDocAcquirePage(doc, 0);
    ASSERT_NE(page, nullptr);
    PsImage* image = PdfSDKCreateImage(GetPdfSDK(), 100, 100, kImageDIBFormatArgb);
    ASSERT_NE(image, nullptr);
    PdfPageRenderParams params{};
    params.image = image;
    params.matrix = {0.25f, 0, 0, -0.25f, 0, 100};
    // The page draws, without the image MuPDF may not decode.
    EXPECT_TRUE(PdfPageDrawContent(page, &params, nullptr, nullptr));
    PsImageDestroy(image);
    PdfPageRelease(page);
    PdfDocClose(doc);
}

} // namespace

} // namespace pdf_fuzz_regression_test

// Images of page content: size, opacity, the PNG held in memory and the
// soft mask as an image of its own.
#include "../PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronImage.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

#include <QImage>

#include <gtest/gtest.h>

namespace pdf_tron_image_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::PdfTron::PdfTronImage;

// A page drawing a 2 x 3 RGB image (object 5) at half opacity; its soft
// mask (object 6) is 4 x 5.
std::string ImagePdf()
{
    // The place in the list is the object number the references use: the catalog is 1, the page 3,
    // the image 5, the mask 6. The hex data must fill the stated sizes: 2 x 3 pixels of three
    // bytes give 18 pairs, 4 x 5 grey pixels give 20, and ">" ends the data.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
        "/Resources << /XObject << /Im1 5 0 R >> /ExtGState << /Half << /ca 0.5 >> >> >> >>",
        kit_test::stream_object("", "q /Half gs 100 0 0 100 0 0 cm /Im1 Do Q"),
        kit_test::stream_object("/Type /XObject /Subtype /Image /Width 2 /Height 3 /ColorSpace /DeviceRGB "
                                "/BitsPerComponent 8 /SMask 6 0 R /Filter /ASCIIHexDecode",
                                "ff0000 00ff00 0000ff ffff00 00ffff ff00ff>"),
        kit_test::stream_object("/Type /XObject /Subtype /Image /Width 4 /Height 5 /ColorSpace /DeviceGray "
                                "/BitsPerComponent 8 /Filter /ASCIIHexDecode",
                                "00 11 22 33 44 55 66 77 88 99 aa bb cc dd ee ff 00 11 22 33>"),
    });
}

TEST(PdfTronImageTest, AnImageElementGivesItsPixelsOpacityAndSoftMask)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(ImagePdf())));
    // Taken before the kit document is touched and held to the end of the test, because tron, page
    // and the found element are all used under it.
    auto scope = document->GetReadLock();
    kit::Document& tron = *document->TronDocument();
    const kit::Obj page = tron.page(0).object();
    std::vector<kit::ContentElement> elements;
    kit::ContentReader::read(page.get("Contents"), page.get("Resources"), elements);
    const auto found = std::find_if(elements.begin(), elements.end(),
                                    [](const kit::ContentElement& e) { return e.kind == kit::ContentKind::Image; });
    ASSERT_NE(found, elements.end());

    const PdfTronImage image(tron, *found, page.get("Resources"));
    // The size is the picture's own pixel count, not the 100 x 100 points that the cm operator
    // scales it to on the page. The opacity comes from /ca 0.5 of the graphics state /Half.
    EXPECT_DOUBLE_EQ(static_cast<double>(image.Size().Width()), 2);
    EXPECT_DOUBLE_EQ(static_cast<double>(image.Size().Height()), 3);
    EXPECT_DOUBLE_EQ(static_cast<double>(image.Opacity()), 0.5);
    const QImage png = QImage::fromData(image.Stream(), "PNG");
    ASSERT_FALSE(png.isNull());
    EXPECT_EQ(png.size(), QSize(2, 3));
    // The first sample is ff0000, so pure red here shows that the colour channels keep their order
    // on the way into the PNG.
    EXPECT_EQ(QColor(png.pixel(0, 0)), QColor(255, 0, 0));

    // The mask measures 4 x 5 against the image's 2 x 3, so a mask scaled to its image would be
    // noticed. Object 6 has no /SMask of its own, so the chain ends with null.
    const auto mask = image.SoftMask();
    ASSERT_NE(mask, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<double>(mask->Size().Width()), 4);
    EXPECT_DOUBLE_EQ(static_cast<double>(mask->Size().Height()), 5);
    EXPECT_EQ(QImage::fromData(mask->Stream(), "PNG").size(), QSize(4, 5));
    EXPECT_EQ(mask->SoftMask(), nullptr);
}

TEST(PdfTronImageTest, AnOpacityOutsideZeroToOneFails)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(ImagePdf())));
    auto scope = document->GetReadLock();
    kit::Document& tron = *document->TronDocument();
    // Built by hand instead of read from the page. The name still leads to the real image in the
    // page's resources, which leaves the alpha of 1.5 as the value to be refused.
    kit::ContentElement element;
    element.kind = kit::ContentKind::Image;
    element.name = "Im1";
    element.state.fill_alpha = 1.5;
    EXPECT_THROW(PdfTronImage(tron, element, tron.page(0).object().get("Resources")),
                 Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
}

} // namespace

} // namespace pdf_tron_image_test

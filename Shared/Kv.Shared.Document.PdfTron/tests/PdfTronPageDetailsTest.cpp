// A page's background colour and ruled lines as the pattern lookup reads them.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPageDetails.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <clocale>

namespace pdf_tron_page_details_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Document::DocumentPageDetails;
using Kestrova::Shared::Document::PdfTron::GetPathMiniLanguage;
using Kestrova::Shared::Types::Color::ColorComponents;

// Feeds short content streams to a one-page PDF and checks the background colour and the ruled
// lines that the page details report. The contents are wrapped into a document, opened from memory
// and read through GetPageDetails, which takes page numbers from 1. The table covers which
// elements count as background, which as lines and where reading stops; the other tests cover the
// element limit, number formatting, whole documents and the path text by itself.
std::string PagePdf(const std::string& contents)
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >> "
        "/Contents 4 0 R >>",
        kit_test::stream_object("", contents),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    });
}

DocumentPageDetails DetailsOf(const std::string& contents)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(PagePdf(contents))));
    return document->GetPageDetails(1);
}

const ColorComponents White(255, 255, 255, 255);

// The lines are compared as exact text, so spacing, commas and the two decimals are part of what
// is tested.
struct DetailsCase {
    const char* name;
    std::string contents;
    ColorComponents colour;
    QStringList lines;
};

class PdfTronPageDetailsTest : public ::testing::TestWithParam<DetailsCase> {};

TEST_P(PdfTronPageDetailsTest, ReportsTheBackgroundAndTheRuledLines)
{
    const DocumentPageDetails details = DetailsOf(GetParam().contents);
    EXPECT_EQ(details.PageNumber, 1);
    EXPECT_EQ(details.PageColour, GetParam().colour);
    EXPECT_EQ(details.PageRuledLinesAsMiniLanguage, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTronPageDetailsTest,
    ::testing::Values(
        DetailsCase{"RgbBackgroundThenLines", "1 0.5 0 rg 0 0 612 792 re f 0 G 36 700 m 576 700 l S",
                    ColorComponents(255, 128, 0, 255), {}},
        DetailsCase{"ClosedFourCornerBackground", "0 0 1 rg 0 0 m 612 0 l 612 792 l 0 792 l h f",
                    ColorComponents(0, 0, 255, 255), {}},
        DetailsCase{"GrayBackground", "0.5 g 0 0 612 792 re f 36 700 m 576 700 l S", White, {}},
        DetailsCase{"WhiteLinedPage", "0 0 1 RG 36 700 m 576 700 l S 36 680 m 576 680 l S", White,
                    {"M36.00,700.00 L576.00,700.00", "M36.00,680.00 L576.00,680.00"}},
        DetailsCase{"TextFirst", "BT /F1 12 Tf 10 10 Td (x) Tj ET 36 700 m 576 700 l S", White, {}},
        DetailsCase{"LinesUntilText", "36 700 m 576 700 l S BT /F1 12 Tf 10 10 Td (x) Tj ET 36 680 m 576 680 l S",
                    White, {"M36.00,700.00 L576.00,700.00"}},
        DetailsCase{"TriangleAndMove", "0 0 m 10 0 l 5 8.66 l h 20 0 m S", White,
                    {"M0.00,0.00 L10.00,0.00 L5.00,8.66 ZM20.00,0.00"}},
        DetailsCase{"StrokedRectangleIsALine", "10 20 30 40 re S", White,
                    {"M10.00,20.00,L40.00,20.00,L40.00,60.00,L10.00,60.00 Z"}},
        DetailsCase{"Empty", "", White, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines start at 10 and are 5 apart, so the hundredth, with i = 99, lies at 10 + 99 * 5 = 505.
TEST(PdfTronPageDetailsTest, ReadsAtMostAHundredElements)
{
    std::string contents;
    for (int i = 0; i < 150; ++i)
        contents += "36 " + std::to_string(10 + i * 5) + " m 576 " + std::to_string(10 + i * 5) + " l S\n";
    const DocumentPageDetails details = DetailsOf(contents);
    ASSERT_EQ(details.PageRuledLinesAsMiniLanguage.size(), 100);
    EXPECT_EQ(details.PageRuledLinesAsMiniLanguage.last(), "M36.00,505.00 L576.00,505.00");
}

TEST(PdfTronPageDetailsTest, TextsDoNotFollowTheLocale)
{
    // Both the Qt default and the C locale are switched, because either could put a decimal comma
    // into the text and break its comma-separated pairs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const char* old = std::setlocale(LC_ALL, nullptr);
    // Copied at once, since the next setlocale call may overwrite the string behind the pointer.
    const std::string previous = old ? old : "C";
    // Where this locale is not installed the call changes nothing, and only the Qt half is put to
    // the test.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    const DocumentPageDetails details = DetailsOf("0.125 -0.125 m 576.5 700 l S");
    // Both locales go back before the check, so later tests are not affected by its outcome.
    std::setlocale(LC_ALL, previous.c_str());
    QLocale::setDefault(saved);
    // Halves round away from zero in both directions: 0.125 gives 0.13 and -0.125 gives -0.13.
    EXPECT_EQ(details.PageRuledLinesAsMiniLanguage, QStringList{"M0.13,-0.13 L576.50,700.00"});
}

TEST(PdfTronPageDetailsTest, EveryPageOrNoneForACorruptDocument)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(3))));
    const QList<DocumentPageDetails> all = document->GetPageDetails();
    ASSERT_EQ(all.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(all[i].PageNumber, i + 1);
        EXPECT_EQ(all[i].PageColour, White);
    }
    // The mark alone empties the result, although the three pages were readable a moment ago.
    document->SetIsCorrupt();
    EXPECT_TRUE(document->GetPageDetails().isEmpty());
}

TEST(PdfTronPageDetailsTest, MiniLanguageOfAnElement)
{
    kit::ContentElement line;
    // Codes and coordinates are separate lists. These two codes use up two coordinates each, while
    // the rectangle's single code below uses four: corner, width and height.
    line.ops = {1, 2};
    line.coords = {36, 700, 576, 700};
    EXPECT_EQ(GetPathMiniLanguage(line), "M36.00,700.00 L576.00,700.00");
    kit::ContentElement rect;
    rect.ops = {5};
    rect.coords = {10, 20, 30, 40};
    EXPECT_EQ(GetPathMiniLanguage(rect), "M10.00,20.00,L40.00,20.00,L40.00,60.00,L10.00,60.00 Z");
}

} // namespace

} // namespace pdf_tron_page_details_test

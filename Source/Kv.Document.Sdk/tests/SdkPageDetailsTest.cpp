// Page details of engine pages, snapshots, and content deleted by redaction.
#include "SdkAnnotationFixtures.h"

#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Document/Data/DataRedactionAppearance.h"
#include "Kv.Shared.Document/Elements/ITextElement.h"

#include "KvTesting/Pdf/PdfTestFiles.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>

namespace sdk_page_details_test {

namespace {

using namespace SdkTest;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// One 612 x 792 page drawing the content, with Helvetica as /F1.
std::string PageDrawing(const std::string& content)
{
    // The references 2 0 R, 3 0 R and 4 0 R count on the order of this list: catalog, page tree,
    // page, content stream. Inserting an object ahead of another means renumbering them.
    return kit_test::pdf_of_objects(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 << /Type /Font "
         "/Subtype /Type1 /BaseFont /Helvetica >> >> >> >>",
         kit_test::stream_object("", content)});
}

class SdkPageDetails : public SdkAnnotationTest
{
};

// The page colour comes from the first rectangle that covers the whole page and is filled in
// DeviceRGB; without one it is white. Ruled lines are reported as empty even where the content
// draws some.
TEST_F(SdkPageDetails, TheBackgroundIsAFullPageRectangleInDeviceRgbAndNoRuledLinesAreRead)
{
    struct Case
    {
        std::string content;
        ColorComponents colour;
    };
    const ColorComponents white(0xFFFFFFFFu);
    // The content writes this colour as 1 1 0.8, and 0.8 x 255 = 204.
    const ColorComponents yellow(255, 255, 204, 255);
    // The second case fills the full page too, but with the grey operator g, so it does not count
    // and white is expected. An empty content stream also gives white.
    const std::vector<Case> cases = {
        {"1 1 0.8 rg 0 0 612 792 re f 0 0 0 RG 36 700 m 576 700 l S", yellow},
        {"0.5 g 0 0 612 792 re f", white},
        {"", white},
        // Six points are no plain rectangle.
        {"1 0 0 rg 0 0 m 612 0 l 612 792 l 0 792 l 0 0 l 0 0 l f", white},
        {"0 0 0 RG 36 700 m 576 700 l S 36 680 m 576 680 l S", white},
        // Whatever comes first is passed over: text, lines, a smaller
        // rectangle, a full-page one in DeviceGray.
        {"BT /F1 12 Tf 72 720 Td (Title) Tj ET 0 0 0 RG 36 700 m 576 700 l S 1 0 0 rg 10 10 100 100 re f "
         "0.5 g 0 0 612 792 re f 1 1 0.8 rg 0 0 612 792 re f",
         yellow},
        // The first one in DeviceRGB wins.
        {"1 1 0.8 rg 0 0 612 792 re f 1 0 0 rg 0 0 612 792 re f", yellow},
    };
    for (const Case& c : cases) {
        // Names the content in a failure message, as the cases have no other label.
        SCOPED_TRACE(c.content);
        auto document = Open(PageDrawing(c.content));
        const auto details = document->GetPageDetails(1);
        EXPECT_EQ(details.PageNumber, 1);
        EXPECT_EQ(details.PageColour, c.colour);
        EXPECT_TRUE(details.PageRuledLinesAsMiniLanguage.isEmpty())
            << details.PageRuledLinesAsMiniLanguage.join(QStringLiteral("|")).toStdString();
        // Without a page number the call returns a list with one entry per page, here a single
        // one.
        EXPECT_EQ(document->GetPageDetails().size(), 1);
        document->Dispose();
    }
}

TEST_F(SdkPageDetails, AnEmptyPageLogsNoElements)
{
    auto document = Open(PageDrawing(""));
    // Drops what was logged while opening, so the loop sees just the messages of the call below.
    sink->Entries.clear();
    document->GetPageDetails(1);
    // Without this flag the test would pass when the message is missing altogether, since the
    // check inside the loop would not run.
    bool found = false;
    for (const auto& entry : sink->Entries)
        if (entry.Message == QStringLiteral("Get core page details finished") && entry.Properties) {
            found = true;
            EXPECT_EQ(entry.Properties->Value(QStringLiteral("ElementCount")), QStringLiteral("0"));
        }
    EXPECT_TRUE(found);
}

// Both calls are refused by exception type. The empty and null arguments merely fill the
// signatures.
TEST_F(SdkPageDetails, SnapshotsAreNotAvailable)
{
    auto document = Open(PageDrawing(""));
    EXPECT_THROW(document->ExtractSnapshot(document->GetPage(1), {}), Kestrova::Shared::Diagnostics::NotImplementedException);
    EXPECT_THROW(document->CopySnapshot(nullptr), Kestrova::Shared::Diagnostics::NotImplementedException);
}

// The words pdftotext finds, with their boxes in page space (y up).
std::vector<std::pair<QString, Rectangle2D>> Words(const QString& path)
{
    // The last argument, a dash, sends the result to standard output, so there is no second file
    // to read.
    QProcess run;
    run.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A program that is missing, runs past 30 seconds or fails gives an empty list. The caller
    // cannot tell these apart from a page without words.
    if (!run.waitForFinished(30000) || run.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(run.readAllStandardOutput());
    std::vector<std::pair<QString, Rectangle2D>> words;
    // The pattern takes coordinates without a sign, and text up to the next tag.
    static const QRegularExpression word(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // pdftotext measures y downwards from the top, so both values are taken from the page
        // height of 792 and trade places: a word from 70 to 95 becomes 697 to 722. Pages of
        // another height would need another number here.
        words.emplace_back(m.captured(5), Rectangle2D(m.captured(1).toDouble(), 792 - m.captured(4).toDouble(),
                                                      m.captured(3).toDouble(), 792 - m.captured(2).toDouble()));
    }
    return words;
}

// Deletes the area around one of two words, then checks the document in memory, the words in the
// saved file and a drawn pixel. It runs once without an appearance, which fills with white, and
// once with a red one.
TEST_F(SdkPageDetails, DeletedContentIsGoneFilledAndTheTextExtractedAgain)
{
    struct Case
    {
        bool withAppearance;
        QColor fill;
    };
    for (const Case& c : {Case{false, QColor(255, 255, 255)}, Case{true, QColor(255, 0, 0)}}) {
        SCOPED_TRACE(c.withAppearance);
        // Both words stand on the baseline 700, Hello from x 100 and World from x 300. The area
        // deleted below reaches from x 90 to 200, so it covers Hello and leaves World alone.
        auto document = Open(PageDrawing("0 0 0 rg BT /F1 24 Tf 100 700 Td (Hello) Tj ET BT /F1 24 Tf 300 700 Td (World) Tj ET"));
        const auto page = FirstPage(*document);
        // Extracted before the deletion, so that a page which handed its old text out again would
        // fail the comparison further down.
        const auto before = page->ExtractText();
        ASSERT_TRUE(before);
        std::shared_ptr<Kestrova::Shared::Document::Data::DataRedactionAppearance> appearance;
        if (c.withAppearance) {
            appearance = std::make_shared<Kestrova::Shared::Document::Data::DataRedactionAppearance>();
            appearance->SetColour(ColorComponents(255, 0, 0, 255));
        }
        int changes = 0;
        const auto connection = document->AnnotationsChanged.Subscribe(
            [&](const Kestrova::Shared::Document::DocumentAnnotationsChangedByPageArgs&) { ++changes; });
        const Rectangle2D area(90, 690, 200, 730);
        document->DeleteContent(page, area, appearance);
        // The deletion involves a redaction mark that is gone again afterwards, yet listeners are
        // told a single time.
        EXPECT_EQ(changes, 1);
        EXPECT_FALSE(document->IsFullSavePeriod());
        EXPECT_NE(page->ExtractText(), before);
        // The redaction mark itself is gone.
        EXPECT_EQ(page->EnginePage()->GetNumAnnots(), 0);
        const QString path = PathOf(c.withAppearance ? "red.pdf" : "white.pdf");
        Wait(document->SaveAs(FileAt(path)));
        ExpectQpdfClean(path);
        const auto words = Words(path);
        // World has to survive, so an empty list points to the tool and not to the page. The skip
        // leaves the whole test, including the second case.
        if (words.empty())
            GTEST_SKIP() << "pdftotext is not available";
        bool world = false;
        for (const auto& [text, box] : words) {
            // The text and the place must both match to fail, so words outside the area do not
            // matter.
            EXPECT_FALSE(area.IntersectsWith(box, 0) && text == QStringLiteral("Hello")) << text.toStdString();
            world = world || text == QStringLiteral("World");
        }
        EXPECT_TRUE(world);
        const QString image = PathOf("drawn.png");
        QProcess draw;
        // At 72 dots per inch one pixel is one point, so page coordinates can be used on the image
        // without scaling.
        draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"),
                                              QStringLiteral("72"), QStringLiteral("-o"), image, path, QStringLiteral("1")});
        if (!draw.waitForFinished(30000) || draw.exitCode() != 0)
            GTEST_SKIP() << "mutool is not available";
        // Image rows count from the top, so page y 710 is row 82. The point (145, 710) lies inside
        // the deleted area, and a difference of 2 per channel is allowed.
        const QColor pixel = QImage(image).pixelColor(145, 792 - 710);
        EXPECT_NEAR(pixel.red(), c.fill.red(), 2);
        EXPECT_NEAR(pixel.green(), c.fill.green(), 2);
        EXPECT_NEAR(pixel.blue(), c.fill.blue(), 2);
        document->Dispose();
    }
}

} // namespace

} // namespace sdk_page_details_test

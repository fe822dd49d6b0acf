// Printing an engine document: the page transform and render flags by the
// options, the option changes and page ranges, pagination and preview
// images, and whole jobs printed into PDF files through QPrinter.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkEngine.h"
#include "Kv.Document.Sdk/SdkPrintDocument.h"
#include "Kv.Document.Sdk/SdkPrintRender.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QImage>
#include <QPageRanges>
#include <QPrinter>

#include <cstdio>
#include <regex>

namespace sdk_print_test {

namespace {

using namespace SdkTest;
using Kestrova::Sdk::SdkDocument;
using Kestrova::Sdk::SdkPageRange;
using Kestrova::Sdk::SdkPrintDocument;
using Kestrova::Sdk::SdkPrintPreviewRender;
using Kestrova::Sdk::SdkRenderBase;
using Kestrova::Shared::Types::Geometry::Rectangle2D;

// Letter pages, each with a black square in its top left corner; a red
// square annotation with its own appearance on the first.
std::string PrintablePdf(int pages)
{
    // The page tree, object 2, stays empty until the page numbers are known, but its slot must
    // exist now so that the later objects keep their numbers.
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    for (int i = 0; i < pages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    // The objects after the pages are the shared content, the annotation and its appearance. With
    // 5 pages the pages are 3 to 7 and these are 8, 9 and 10.
    const int content = 3 + pages;
    for (int i = 0; i < pages; ++i)
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(content) +
                          " 0 R" + (i == 0 ? " /Annots [" + std::to_string(content + 1) + " 0 R]" : "") + " >>");
    // PDF coordinates grow upwards, so a square from y 692 to 792 touches the top edge of the
    // page.
    objects.push_back(kit_test::stream_object("", "0 g 0 692 100 100 re f"));
    // Flag 4 is the print flag of the PDF standard. The rectangle is 100 points a side like the
    // form's bounding box, so the appearance is drawn unscaled.
    objects.push_back("<< /Type /Annot /Subtype /Square /Rect [400 600 500 700] /F 4 /AP << /N " +
                      std::to_string(content + 2) + " 0 R >> >>");
    objects.push_back(
        kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "1 0 0 rg 0 0 100 100 re f"));
    return kit_test::pdf_of_objects(objects);
}

// Returns what the command wrote to standard output, or an empty string if the pipe could not be
// opened. The exit status is dropped, so callers judge a command by its output alone.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // A read stops at a newline or after 511 characters, so a longer line arrives in pieces
        // that the append joins again.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// Asks the shell whether it can find the tool, so that a test can skip itself instead of failing
// where the tool is not installed.
bool Have(const char* tool)
{
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Picks one value out of the pdfinfo listing: a line "Pages:   3" gives "3" for the field "Pages".
// The field becomes part of a regular expression, so special characters in it would act as a
// pattern. A missing field or a failed command gives an empty string.
std::string InfoField(const QString& path, const std::string& field)
{
    const std::string info = Shell("pdfinfo '" + path.toStdString() + "' 2>/dev/null");
    const std::regex line(field + ":\\s*([^\\n]*)");
    std::smatch match;
    return std::regex_search(info, match, line) ? match[1].str() : std::string();
}

// The gaps between the limits leave room for smoothing and resampling. Pure red has a gray value
// of 87, so it counts as neither dark nor white.
bool Dark(QRgb pixel) { return qGray(pixel) < 80; }
bool White(QRgb pixel) { return qGray(pixel) > 240; }
bool Red(QRgb pixel) { return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80; }

// Supplies the two ways the tests reach a document: a full engine document for whole jobs, and a
// bare engine copy for tests that drive the print document directly.
class SdkPrintTest : public SdkAnnotationTest
{
protected:
    std::shared_ptr<SdkDocument> Printable(int pages = 5, const std::string& name = "print.pdf")
    {
        // The path is kept in the fixture so that a test can check the same file again after
        // saving into it.
        path = Write(name, PrintablePdf(pages));
        auto document = OpenFile(path);
        document->Initialize();
        return document;
    }

    // An engine document for a print document, closed before its stream.
    struct Copy
    {
        // Members are destroyed in reverse order of declaration, so the stream has to stay
        // declared before the document that reads from it.
        std::shared_ptr<Kestrova::Sdk::PsMemoryStream> stream;
        std::optional<Kestrova::Sdk::PdfDoc> doc;
    };
    // The tests hand the address of the opened document to a print document, so the copy lives on
    // the heap and must outlive that print document. A failed open leaves the optional empty,
    // which is why each caller asserts it first.
    static std::unique_ptr<Copy> CopyOf(const std::string& pdf)
    {
        auto copy = std::make_unique<Copy>();
        copy->stream = SdkDocument::ToMemoryStream(QByteArray::fromStdString(pdf));
        copy->doc = Kestrova::Sdk::SdkEngine::Instance().OpenDocFromStream(&*copy->stream, QStringLiteral(""));
        return copy;
    }

    // Sends the printer to a PDF file on A4 paper, 595 by 842 points, without margins, so that
    // positions on the paper follow from the page transform alone. Tests that need another
    // orientation or resolution set it after this call, which would otherwise overwrite the
    // resolution.
    void PrintInto(QPrinter& printer, const QString& output)
    {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(output);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        printer.setResolution(150);
    }

    QString path;
};

// Maps one page point in each case and compares where it lands on the target. Page points have y
// growing upwards, target points downwards, so even an unscaled portrait page is flipped.
TEST_F(SdkPrintTest, ThePageTransformFollowsRotationAndScale)
{
    auto copy = CopyOf(PrintablePdf(1));
    ASSERT_TRUE(copy->doc);
    SdkPrintDocument document(&*copy->doc, 96);
    struct Case
    {
        const char* name;
        bool landscape;
        bool autoRotation;
        const char* scale;
        // The crop box is given as left, bottom, right and top in page points.
        Rectangle2D crop;
        QSizeF target;
        QPointF from, to;
    };
    const Rectangle2D letter(0, 0, 612, 792);
    // Upright, (x, y) goes to (x, 792 - y); turned, to (y, x), so (612, 0) becomes (0, 612). Fit
    // takes the smaller of the two ratios: on 842 by 595 paper the turned letter page is 792 by
    // 612, giving 1.063 and 0.972, and 612 times 0.972 is 595. Reduce uses the same ratio but
    // never enlarges: 306 stays 306, while 1224 is halved to 612.
    const Case cases[] = {
        {"portrait keeps the top left at the origin", false, true, "off", letter, {612, 792}, {0, 792}, {0, 0}},
        {"portrait flips", false, true, "off", letter, {612, 792}, {612, 0}, {612, 792}},
        {"landscape turns by -270 without a translation", true, true, "off", letter, {792, 612}, {612, 0}, {0, 612}},
        {"landscape turns the top left to the top right", true, true, "off", letter, {792, 612}, {0, 792}, {792, 0}},
        {"landscape without rotation only flips", true, false, "off", letter, {792, 612}, {612, 0}, {612, 792}},
        {"fit enlarges a small page", false, true, "fit", Rectangle2D(0, 0, 306, 396), {612, 792}, {306, 0}, {612, 792}},
        {"reduce leaves a page that fits", false, true, "reduce", Rectangle2D(0, 0, 306, 396), {612, 792}, {306, 0},
         {306, 396}},
        {"reduce shrinks a larger page", false, true, "reduce", Rectangle2D(0, 0, 1224, 1584), {612, 792}, {1224, 0},
         {612, 792}},
        {"fit on landscape paper", true, true, "fit", letter, {842, 595}, {612, 0}, {0, 595}},
        {"the crop box's corner is the origin", false, true, "off", Rectangle2D(50, 50, 150, 150), {612, 792},
         {50, 150}, {0, 0}},
    };
    for (const Case& c : cases) {
        // One print document serves all the cases, so each sets all three options again and
        // inherits nothing from the case before.
        document.OnOptionChanged(SdkPrintDocument::OrientationOptionId,
                                 c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        document.OnOptionChanged(SdkPrintDocument::AutoRotationOptionId, c.autoRotation);
        document.OnOptionChanged(SdkPrintDocument::ScaleOptionId, QString::fromLatin1(c.scale));
        const QPointF mapped =
            SdkRenderBase::PageTransform(c.crop, c.target.width(), c.target.height(), document).map(c.from);
        EXPECT_NEAR(mapped.x(), c.to.x(), 0.01) << c.name;
        EXPECT_NEAR(mapped.y(), c.to.y(), 0.01) << c.name;
    }
}

// Runs a chain of option changes and checks after each one both the render flags and how often the
// preview was invalidated.
TEST_F(SdkPrintTest, OptionsChangeByIdAndDecideTheRenderFlags)
{
    auto copy = CopyOf(PrintablePdf(1));
    ASSERT_TRUE(copy->doc);
    SdkPrintDocument document(&*copy->doc, 96);
    // The callback captures this counter by reference, and each case compares it with its value
    // just before the change.
    int invalidated = 0;
    document.SetPreviewInvalidated([&] { ++invalidated; });
    EXPECT_FALSE(document.BorderOption()); // as the dialog's toggle starts
    EXPECT_TRUE(document.AutoRotationOption());
    EXPECT_EQ(document.ScaleOption(), SdkPrintDocument::Scale::Fit);
    EXPECT_EQ(SdkRenderBase::RenderFlags(document), kRenderAnnot);

    struct Case
    {
        // The flags are those expected after the change, with the effects of all earlier cases
        // still in force.
        QString id;
        QVariant value;
        std::int32_t flags;
        int invalidations;
    };
    // The order matters, because the state carries over. The border turned on in the fourth case
    // stays in the flags until the last one. Changing "annotandcomment" to "annotations" leaves
    // the flags alike but still invalidates once, while a null value, an empty id and an unknown
    // id change nothing and invalidate nothing.
    const Case cases[] = {
        {QStringLiteral("Annotations"), QStringLiteral("document"), 0, 1},
        {QStringLiteral("Annotations"), QString(), 0, 0},
        {QStringLiteral("Annotations"), QStringLiteral("annotandcomment"), kRenderAnnot, 1},
        {QStringLiteral("PageBorder"), true, kRenderAnnot | kRenderBorder, 1},
        {QStringLiteral("Annotations"), QStringLiteral("annotations"), kRenderAnnot | kRenderBorder, 1},
        {QString(), QStringLiteral("document"), kRenderAnnot | kRenderBorder, 0},
        {QStringLiteral("Unknown"), true, kRenderAnnot | kRenderBorder, 0},
        {QStringLiteral("PageBorder"), false, kRenderAnnot, 1},
    };
    for (const Case& c : cases) {
        const int before = invalidated;
        // Even a change that is ignored is reported as valid.
        EXPECT_TRUE(document.OnOptionChanged(c.id, c.value).valid);
        EXPECT_EQ(SdkRenderBase::RenderFlags(document), c.flags) << c.id.toStdString();
        EXPECT_EQ(invalidated - before, c.invalidations) << c.id.toStdString();
    }
}

// Checks ranges against a document of 5 pages, first directly and then through the option that
// takes them as text.
TEST_F(SdkPrintTest, PageRangesAreCheckedAgainstTheDocument)
{
    auto copy = CopyOf(PrintablePdf(5));
    ASSERT_TRUE(copy->doc);
    SdkPrintDocument document(&*copy->doc, 96);
    struct Case
    {
        const char* name;
        QList<SdkPageRange> ranges;
        bool valid, warning, error;
    };
    // Each case has exactly one outcome. Ranges that reach the document only in part, such as 4 to
    // 7, give a warning and are still not valid; only ranges wholly beyond the last page give an
    // error.
    const Case cases[] = {
        {"none", {}, true, false, false},
        {"inside", {{2, 3}, {5, 5}}, true, false, false},
        {"a mix", {{2, 3}, {6, 8}}, false, true, false},
        {"past the end", {{4, 7}}, false, true, false},
        {"wholly beyond", {{7, 9}}, false, false, true},
    };
    for (const Case& c : cases) {
        const auto check = document.ValidatePageRanges(c.ranges);
        EXPECT_EQ(check.valid, c.valid) << c.name;
        EXPECT_EQ(!check.warning.isEmpty(), c.warning) << c.name;
        EXPECT_EQ(!check.error.isEmpty(), c.error) << c.name;
    }
    // An invalid change keeps the ranges before it.
    EXPECT_TRUE(document.OnOptionChanged(SdkPrintDocument::CustomPageRangesOptionId, QStringLiteral("2-3,5")).valid);
    // Page 7 lies past the fifth and last page, so the change is refused and the ranges 2-3 and 5
    // must still be there.
    EXPECT_FALSE(document.OnOptionChanged(SdkPrintDocument::CustomPageRangesOptionId, QStringLiteral("7-9")).valid);
    EXPECT_EQ(document.PageRanges(), (QList<SdkPageRange>{{2, 3}, {5, 5}}));
}

// Follows the preview's cycle: an option change invalidates, the next pagination counts the pages,
// and a repeated one gives 0.
TEST_F(SdkPrintTest, PaginationCountsTheRangesAndThePreviewShowsTheirPages)
{
    auto copy = CopyOf(PrintablePdf(5));
    ASSERT_TRUE(copy->doc);
    SdkPrintDocument document(&*copy->doc, 144);
    EXPECT_EQ(document.Paginate(), 5u);
    EXPECT_EQ(document.Paginate(), 0u); // once per invalidation
    // This change makes pagination count again. The ranges hold pages 2, 3 and 5, hence 3.
    document.OnOptionChanged(SdkPrintDocument::CustomPageRangesOptionId, QStringLiteral("2-3,5"));
    EXPECT_EQ(document.Paginate(), 3u);

    const QImage preview = document.MakePage(0xFFFFFFFFu, 400, 300);
    // Preview sizes are given in units of 1/96 inch, so at 144 dpi they grow by 1.5: 400 by 300
    // becomes 600 by 450. The largest 32-bit page number is accepted here rather than refused.
    EXPECT_EQ(preview.size(), QSize(600, 450));
    EXPECT_THROW(document.MakePage(1, 0, 300), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    // A preview is one image: one that would take gigabytes is refused.
    EXPECT_THROW(document.MakePage(1, 100000, 100000), Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException);
    // The refused sizes above must not keep a later, ordinary preview from being drawn.
    EXPECT_EQ(document.MakePage(1, 400, 300).size(), QSize(600, 450));

    SdkPrintPreviewRender render(96);
    render.SetPageRange({{2, 3}, {5, 5}});
    // Ranges include both ends and are spread out into single page numbers in order.
    EXPECT_EQ(render.PageNumbers(), (QList<std::int32_t>{2, 3, 5}));
}

TEST_F(SdkPrintTest, PreviewsDrawTheAnnotationsAndTheBorderByTheOptions)
{
    auto copy = CopyOf(PrintablePdf(1));
    ASSERT_TRUE(copy->doc);
    SdkPrintDocument document(&*copy->doc, 96);
    // 1:1 at 96 dpi: the page's point (x, y) is the pixel (x, 792 - y).
    QImage page = document.MakePage(1, 612, 792);
    ASSERT_EQ(page.size(), QSize(612, 792));
    page.save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("sdk-print-preview.png"));
    // These pixels are the page points (50, 742) in the black square, (450, 650) in the middle of
    // the red annotation, and (0, 392) on the bare left edge, where a border would show.
    EXPECT_TRUE(Dark(page.pixel(50, 50)));
    EXPECT_TRUE(Red(page.pixel(450, 142)));
    EXPECT_TRUE(White(page.pixel(0, 400)));

    document.OnOptionChanged(SdkPrintDocument::AnnotationsOptionId, QStringLiteral("document"));
    document.OnOptionChanged(SdkPrintDocument::PageBorderOptionId, true);
    // The options take effect when a page is drawn, so the preview is made anew and the same three
    // pixels are read. The page's own content must stay while the annotation goes and the border
    // appears.
    page = document.MakePage(1, 612, 792);
    EXPECT_TRUE(Dark(page.pixel(50, 50)));
    EXPECT_TRUE(White(page.pixel(450, 142)));
    EXPECT_FALSE(White(page.pixel(0, 400)));
}

// Prints a selection into a file, reads the result back with pdfinfo, and then edits and saves the
// source document to show that printing left it usable.
TEST_F(SdkPrintTest, PrintingRangesIntoAFileNamesTheJobAndLeavesTheDocumentEditable)
{
    if (!Have("pdfinfo"))
        GTEST_SKIP() << "pdfinfo missing";
    auto document = Printable();
    const QString output = PathOf("printed.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PrintInto(printer, output);
    QPageRanges ranges;
    // The pages are chosen on the printer itself here, not through the print document's range
    // option. Pages 2, 3 and 5 make the three that are expected.
    ranges.addRange(2, 3);
    ranges.addPage(5);
    printer.setPageRanges(ranges);
    printer.setPrintRange(QPrinter::PageRange);
    int called = 0;
    // The result is the number of pages printed, and the callback has to run exactly once for the
    // job.
    const std::int32_t printed = Wait(document->Print(printer, nullptr, [&] { ++called; }));
    EXPECT_EQ(printed, 3);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(InfoField(output, "Pages"), "3");
    EXPECT_EQ(InfoField(output, "Title"), "Untitled Document");

    // The printed document is untouched and still takes edits and saves.
    auto ink = std::make_shared<Kestrova::Shared::Document::Data::DataPath>();
    ink->SetPage(document->GetPage(1));
    ink->SetId(QStringLiteral("after-print"));
    ink->SetBounds(Rectangle2D(100, 100, 200, 200));
    ink->SetInkPaths(std::make_shared<Kestrova::Shared::Types::Geometry::PathGeometry2D>(QStringLiteral("M 100 100 L 200 200")));
    document->AddElements({ink});
    // The document saves over the file it was opened from, which is the path checked next.
    Wait(document->Save(SdkDocument::SaveOptions::None, false, {}));
    ExpectQpdfClean(path);
    // Page 1 now has the red square from the file and the ink added above.
    EXPECT_EQ(document->GetPage(1)->GetAllAnnotations().size(), 2);
}

// Prints the same page on upright and turned paper, draws each result with mutool and looks at
// single pixels to find where the page and its annotation ended up.
TEST_F(SdkPrintTest, LandscapePagesTurnAndAnnotationsFollowTheOptionOnPaper)
{
    if (!Have("mutool") || !Have("pdfinfo"))
        GTEST_SKIP() << "mutool or pdfinfo missing";
    auto document = Printable(1);
    struct Case
    {
        const char* name;
        bool landscape;
        const char* annotations;
        bool red;
    };
    const Case cases[] = {
        {"portrait with annotations", false, "annotations", true},
        {"landscape without annotations", true, "document", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        const QString output = PathOf("paper" + std::to_string(n) + ".pdf");
        // The number is raised only here, after both names have used it, so the two files of a
        // case share it.
        const QString png = PathOf("paper" + std::to_string(n++) + ".png");
        QPrinter printer(QPrinter::HighResolution);
        PrintInto(printer, output);
        // Orientation is set after the common setup, on a printer made anew for each case, so
        // nothing carries over.
        printer.setPageOrientation(c.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
        const QString annotations = QString::fromLatin1(c.annotations);
        Wait(document->Print(
            printer,
            [annotations](SdkPrintDocument& print) {
                // The callback receives the job's own print document, which is how a caller
                // changes options without the dialog.
                print.OnOptionChanged(SdkPrintDocument::AnnotationsOptionId, annotations);
            },
            nullptr));
        // pdfinfo gives the paper size in points, so turned A4 reads 842 x 595.
        EXPECT_NE(InfoField(output, "Page size").find(c.landscape ? "842 x 595" : "595 x 842"),
                  std::string::npos)
            << c.name << ": " << InfoField(output, "Page size");
        // A point is 1/72 inch, so at 36 dpi it takes half a pixel, the 0.5 in the scale below.
        Shell("mutool draw -q -r 36 -o '" + png.toStdString() + "' '" + output.toStdString() + "' 1 2>/dev/null");
        const QImage image(png);
        ASSERT_FALSE(image.isNull()) << c.name;
        image.save(QString::fromStdString(::testing::TempDir()) + QStringLiteral("sdk-print-") + QString::number(n) +
                   QStringLiteral(".png"));
        // Fitted: s = 595 / 612 on either paper, drawn at half a pixel per
        // point. Portrait maps (x, y) to (x, 792 - y) s; turned, to (y, x) s.
        const double s = 595.0 / 612.0 * 0.5;
        // Turns a page point into a pixel of the drawn image. With s about 0.486, the point (50,
        // 742) is pixel (24, 24) on upright paper and (360, 24) on turned paper.
        const auto at = [&](double x, double y) {
            return c.landscape ? QPoint(static_cast<int>(y * s), static_cast<int>(x * s))
                               : QPoint(static_cast<int>(x * s), static_cast<int>((792 - y) * s));
        };
        // The black square in the page's top left corner, white beside it.
        EXPECT_TRUE(Dark(image.pixel(at(50, 742)))) << c.name;
        EXPECT_TRUE(White(image.pixel(at(300, 742)))) << c.name;
        if (c.landscape) {
            // Here the turned page has its blank lower left corner; an unturned page starting at
            // the origin would show the black square.
            EXPECT_TRUE(White(image.pixel(10, 10))) << c.name; // the turned page starts at the right
        }
        // The centre of the annotation's rectangle, pixel (218, 69) upright and (315, 218) turned.
        // It must be red only where the case keeps annotations.
        const QPoint centre = at(450, 650);
        EXPECT_EQ(Red(image.pixel(centre)), c.red) << c.name;
    }
}

// Prints at a far higher printer resolution and reads from pdfimages how finely the embedded
// bitmaps were really drawn.
TEST_F(SdkPrintTest, PrintedBitmapsStayAtMostThreeHundredDpi)
{
    if (!Have("pdfimages"))
        GTEST_SKIP() << "pdfimages missing";
    auto document = Printable(1);
    const QString output = PathOf("fine.pdf");
    QPrinter printer(QPrinter::HighResolution);
    PrintInto(printer, output);
    // Replaces the 150 dpi of the common setup, which lies below the limit and would never reach
    // it.
    printer.setResolution(1200);
    Wait(document->Print(printer, nullptr, nullptr));
    const std::string list = Shell("pdfimages -list '" + output.toStdString() + "' 2>/dev/null");
    // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
    const std::regex row("\\n\\s*1\\s+\\d+\\s+image\\s+(\\d+)\\s+(\\d+)(?:\\s+\\S+){7}\\s+(\\d+)\\s+(\\d+)");
    int images = 0;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), row); it != std::sregex_iterator(); ++it) {
        ++images;
        // One above 300 allows for rounding in the listed resolution.
        EXPECT_LE(std::stoi((*it)[3].str()), 301) << list;
        EXPECT_LE(std::stoi((*it)[4].str()), 301) << list;
    }
    // Without this check an empty listing would pass, since the loop would have compared nothing.
    EXPECT_GT(images, 0) << list;
}

// Covers two jobs that must not print: one that would need the dialog without a widget
// application, and one for a document already disposed.
TEST_F(SdkPrintTest, TheDialogNeedsWidgetsAndADisposedDocumentPrintsNothing)
{
    auto document = Printable(1);
    try {
        Wait(document->Print(std::function<void()>()));
        // Reached only if the call above did not throw; it records the failure and lets the test
        // go on.
        ADD_FAILURE() << "the dialog was shown without a QApplication";
    } catch (const Kestrova::Shared::Diagnostics::InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Printing needs a QApplication.");
    }
    document->Dispose();
    QPrinter printer(QPrinter::HighResolution);
    PrintInto(printer, PathOf("nothing.pdf"));
    int called = 0;
    // After disposal the job ends quietly: it reports 0 pages, throws nothing and does not run the
    // callback.
    EXPECT_EQ(Wait(document->Print(printer, nullptr, [&] { ++called; })), 0);
    EXPECT_EQ(called, 0);
}

} // namespace

} // namespace sdk_print_test

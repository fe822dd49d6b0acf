// Printing to a PDF file through QPrinter, without the dialog.
#include "PdfTronAnnotationFixtures.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPrinting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QPrinter>
#include <QTemporaryDir>

#include <cstdio>
#include <mupdf/pdf.h>

namespace pdf_tron_print_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Document::PdfTron::FinishPrint;
using Kestrova::Shared::Document::PdfTron::PdfTronPrintCompletion;
using Kestrova::Shared::Document::PdfTron::PdfTronPrintOptions;
using Kestrova::Shared::Document::PdfTron::PrintPageRanges;
using Kestrova::Shared::Document::PdfTron::PrintPages;
using Kestrova::Shared::Document::PdfTron::RunPrint;

// Two letter pages: a blue square and a line of black text in the content
// of each, a red square annotation with its own appearance on the first.
std::string PrintablePdf()
{
    // Both pages refer to this one stream, so the annotation is all that tells a printed page 1
    // from a printed page 2.
    const std::string content =
        kit_test::stream_object("", "0 0 1 rg 100 100 100 100 re f 0 g BT /F1 36 Tf 100 400 Td (HHHHHHHH) Tj ET");
    const std::string resources = " /Resources << /Font << /F1 8 0 R >> >>";
    // Objects are numbered by position: 5 is the content, 6 the annotation, 7 its appearance and 8
    // the font. /F 4 is the Print flag, without which a PDF annotation is not meant for paper. The
    // appearance box has the size of /Rect, so it is drawn unscaled.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R /Annots [6 0 R]" + resources + " >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 5 0 R" + resources + " >>",
        content,
        "<< /Type /Annot /Subtype /Square /Rect [400 600 500 700] /F 4 /AP << /N 7 0 R >> >>",
        kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "1 0 0 rg 0 0 100 100 re f"),
        "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
    });
}

// Returns what the command writes to standard output; error text is included only if the command
// redirects it. If the pipe cannot be opened the result is empty, so callers judge by the output
// or by the files produced.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[512];
        // Reads at most 511 characters at a time; longer lines arrive in pieces and are joined
        // again by appending.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        pclose(pipe);
    }
    return output;
}

// Returns the last page count reported as progress, as text: "2" after two pages, "0" if the
// callback never ran. The outcome goes into completion, which must not be null.
QString PrintToFile(PdfTronDocument& document, const QString& path, const PdfTronPrintOptions& options,
                    PdfTronPrintCompletion* completion)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    // Puts the origin at the paper's edge instead of the margin, so positions on the PDF page can
    // be looked up at the same place on the printed one.
    printer.setFullPage(true);
    printer.setResolution(150);
    int progressed = 0;
    *completion = PrintPages(document, printer, options, [&](int done) { progressed = done; });
    return QString::number(progressed);
}

TEST(PdfTronPrint, PagesContentAndAnnotationsReachThePrinter)
{
    QTemporaryDir dir;
    const auto document = DocumentOf(PrintablePdf());
    // With annotations off, the spot under the annotation must show the white page.
    struct {
        bool annotations;
        QRgb annotationPixel;
    } cases[] = {{true, qRgb(255, 0, 0)}, {false, qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.annotations);
        const QString path = dir.filePath(c.annotations ? "with.pdf" : "without.pdf");
        PdfTronPrintOptions options;
        options.annotations = c.annotations;
        PdfTronPrintCompletion completion{};
        EXPECT_EQ(PrintToFile(*document, path, options, &completion), "2");
        EXPECT_EQ(completion, PdfTronPrintCompletion::Submitted);

        // Error output is merged in, so that a failing tool explains itself in the assertion
        // message.
        const std::string info = Shell("pdfinfo '" + path.toStdString() + "' 2>&1");
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(info.find("612 x 792 pts"), std::string::npos) << info;

        const QString prefix = dir.filePath("page");
        // 72 dpi makes one pixel one point, hence the 612 x 792 image. Only page 1 is rendered,
        // and the tool appends "-1.png" to the prefix.
        Shell("pdftoppm -r 72 -f 1 -l 1 -png '" + path.toStdString() + "' '" + prefix.toStdString() + "'");
        QImage image(prefix + "-1.png");
        ASSERT_FALSE(image.isNull());
        ASSERT_EQ(image.size(), QSize(612, 792));
        // Allows each channel to be less than 40 off, since the colours have passed through the
        // printer and a rasteriser.
        const auto near = [](QRgb a, QRgb b) {
            return std::abs(qRed(a) - qRed(b)) < 40 && std::abs(qGreen(a) - qGreen(b)) < 40 &&
                   std::abs(qBlue(a) - qBlue(b)) < 40;
        };
        // PDF measures y from the bottom and the image from the top, hence 792 - y. (150, 150) is
        // the middle of the blue square, and (450, 650) below is the middle of the annotation.
        EXPECT_TRUE(near(image.pixel(150, 792 - 150), qRgb(0, 0, 255))) << std::hex << image.pixel(150, 642);
        EXPECT_TRUE(near(image.pixel(450, 792 - 650), c.annotationPixel)) << std::hex << image.pixel(450, 142);
        EXPECT_TRUE(near(image.pixel(300, 500), qRgb(255, 255, 255)));
        // The text line, 36 pt capitals from (100, 400) in user space.
        int dark = 0;
        // The band covers 25 rows and 200 columns, 5000 pixels in all, of which more than 800 must
        // be dark. Blank paper or text set much too small would miss that.
        for (int y = 792 - 425; y < 792 - 400; ++y)
            for (int x = 100; x < 300; ++x)
                dark += qGray(image.pixel(x, y)) < 96;
        EXPECT_GT(dark, 800);
        // and nothing dark beside it, where the line has ended.
        int beside = 0;
        // Eight Helvetica capitals H at 36 pt are about 8 * 26 = 208 wide, so the line ends near x
        // = 308. Dark pixels from 330 on would mean the text was stretched or shifted.
        for (int x = 330; x < 600; ++x)
            beside += qGray(image.pixel(x, 792 - 410)) < 96;
        EXPECT_EQ(beside, 0);
    }
}

// The dialog's page range: only those pages reach the file, in order.
TEST(PdfTronPrint, TheChosenPageRangeAloneIsPrinted)
{
    QTemporaryDir dir;
    const auto document = DocumentOf(PrintablePdf());
    // The range 2-9 runs past the end and is cut to the one page that exists. Page 1 carries the
    // annotation, so the colour shows which page was printed first.
    const struct {
        int from;
        int to;
        int pages;
        QRgb annotationPixel; // of the first printed page
    } cases[] = {{1, 2, 2, qRgb(255, 0, 0)}, {2, 2, 1, qRgb(255, 255, 255)}, {1, 1, 1, qRgb(255, 0, 0)}, {2, 9, 1, qRgb(255, 255, 255)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << "-" << c.to);
        const QString path = dir.filePath(QStringLiteral("range-%1-%2.pdf").arg(c.from).arg(c.to));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        printer.setResolution(72);
        // Sets on the printer what the dialog would set when the user picks a range.
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(c.from, c.to);
        // Default options print annotations, as the red cases need, and the progress callback may
        // be null.
        EXPECT_EQ(PrintPages(*document, printer, {}, nullptr), PdfTronPrintCompletion::Submitted);
        const std::string info = Shell("pdfinfo '" + path.toStdString() + "' 2>&1");
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages)), std::string::npos) << info;
        const QString prefix = dir.filePath(QStringLiteral("range-%1-%2").arg(c.from).arg(c.to));
        Shell("pdftoppm -r 72 -f 1 -l 1 -png '" + path.toStdString() + "' '" + prefix.toStdString() + "'");
        const QImage image(prefix + "-1.png");
        ASSERT_FALSE(image.isNull());
        const QRgb seen = image.pixel(450, 792 - 650);
        // Adds up the differences of the three channels. White and red are 510 apart, so a limit
        // of 60 cannot mix them up.
        EXPECT_LT(std::abs(qRed(seen) - qRed(c.annotationPixel)) + std::abs(qGreen(seen) - qGreen(c.annotationPixel)) +
                      std::abs(qBlue(seen) - qBlue(c.annotationPixel)),
                  60)
            << std::hex << seen;
    }
}

// The pages a user types: numbers and ranges, how they stand against the
// document, and nothing else taken for them.
TEST(PdfTronPrint, TypedPagesAreNumbersAndRangesInTheOrderTyped)
{
    using Fit = PrintPageRanges::Fit;
    // Empty text is valid and means no pages were typed. Blanks around numbers are ignored, and "3
    // , 1-2" keeps its order as 3, 1, 2. Against three pages "2-5" is partly outside, because 2
    // and 3 exist, while "4-6, 9" has no page inside. Page 0, a falling range and an empty item
    // are refused, and so is 99999999, though it is a plain number.
    const struct {
        const char* text;
        bool parses;
        std::vector<int> pages;
        Fit inThree;
    } cases[] = {
        {"", true, {}, Fit::Whole},
        {"1,3", true, {1, 3}, Fit::Whole},
        {" 3 , 1-2 ", true, {3, 1, 2}, Fit::Whole},
        {"2-5", true, {2, 3, 4, 5}, Fit::PartlyOutside},
        {"1, 7", true, {1, 7}, Fit::PartlyOutside},
        {"4-6, 9", true, {4, 5, 6, 9}, Fit::Outside},
        {"0", false, {}, Fit::Whole},
        {"3-1", false, {}, Fit::Whole},
        {"1,,3", false, {}, Fit::Whole},
        {"a", false, {}, Fit::Whole},
        {"-2", false, {}, Fit::Whole},
        {"1;3", false, {}, Fit::Whole},
        {"99999999", false, {}, Fit::Whole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = PrintPageRanges::Parse(QString::fromLatin1(c.text));
        ASSERT_EQ(parsed.has_value(), c.parses);
        // For text that does not parse there is nothing to compare; the last two columns of those
        // rows are only filler.
        if (!parsed)
            continue;
        EXPECT_EQ(parsed->Pages(), c.pages);
        EXPECT_EQ(parsed->FitIn(3), c.inThree);
    }
}

// Regression: only the dialog's "from ... to" could choose pages. Pages
// typed on the options tab are printed, in their order, whatever the
// dialog's own range; a range leaving the document prints nothing.
TEST(PdfTronPrint, TypedPagesArePrintedInTheirOrder)
{
    QTemporaryDir dir;
    const auto document = DocumentOf(PrintablePdf());
    // The typed text must be valid here, since the parse result is dereferenced without a check.
    const auto print = [&](const char* typed, const QString& name) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(name));
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setFullPage(true);
        printer.setResolution(72);
        printer.setPrintRange(QPrinter::PageRange);
        // A dialog range of page 1 alone would give one page, so two pages in the file prove that
        // the typed ones took precedence.
        printer.setFromTo(1, 1);
        PdfTronPrintOptions options;
        options.pages = *PrintPageRanges::Parse(QString::fromLatin1(typed));
        return PrintPages(*document, printer, options, nullptr);
    };
    ASSERT_EQ(print("2,1", QStringLiteral("typed.pdf")), PdfTronPrintCompletion::Submitted);
    const std::string info = Shell("pdfinfo '" + dir.filePath(QStringLiteral("typed.pdf")).toStdString() + "' 2>&1");
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    const QString prefix = dir.filePath(QStringLiteral("typed"));
    // Without a page limit the tool writes one image per page, ending in -1 and -2 in printed
    // order.
    Shell("pdftoppm -r 72 -png '" + dir.filePath(QStringLiteral("typed.pdf")).toStdString() + "' '" +
          prefix.toStdString() + "'");
    // Page 1 carries the red annotation: it is printed second here.
    const QImage first(prefix + "-1.png"), second(prefix + "-2.png");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());
    // Red is 255 on white paper and on the annotation alike, so the green channel decides: high on
    // white, low on red.
    EXPECT_EQ(qRed(first.pixel(450, 792 - 650)), 255);
    EXPECT_GT(qGreen(first.pixel(450, 792 - 650)), 200) << "page 2 first: no annotation there";
    EXPECT_LT(qGreen(second.pixel(450, 792 - 650)), 60) << "page 1 second, with its annotation";
    // Pages 2 to 5 overlap the document, yet the whole job fails. This differs from the dialog's
    // range, where 2-9 is cut to page 2.
    EXPECT_EQ(print("2-5", QStringLiteral("outside.pdf")), PdfTronPrintCompletion::Failed);
}

TEST(PdfTronPrint, EachCompletionIsLoggedAndCallsBack)
{
    const auto document = DocumentOf(PrintablePdf());
    // A cancelled print is logged with the same level and message as a submitted one; only the
    // status number, 1 or 3, tells them apart in the log.
    const struct {
        PdfTronPrintCompletion completion;
        SeverityLevel level;
        const char* message;
        const char* status;
    } cases[] = {
        {PdfTronPrintCompletion::Abandoned, SeverityLevel::Warning, "Print Abandoned", "0"},
        {PdfTronPrintCompletion::Cancelled, SeverityLevel::Information, "Print completed", "1"},
        {PdfTronPrintCompletion::Failed, SeverityLevel::Error, "Print Failed", "2"},
        {PdfTronPrintCompletion::Submitted, SeverityLevel::Information, "Print completed", "3"},
    };
    int called = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A fresh log for each case keeps earlier entries out of the count below.
        ScopedLog log;
        FinishPrint(*document, c.completion, [&] { ++called; });
        const auto entries = log->Entries();
        // Has to stop the test on failure, because the lines below read the first entry.
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].level, c.level);
        EXPECT_EQ(entries[0].message, c.message);
        ASSERT_TRUE(entries[0].properties);
        EXPECT_EQ(entries[0].properties->Value("CompletionStatus"), c.status);
        EXPECT_EQ(entries[0].properties->Value("PageCount"), "2");
        EXPECT_TRUE(entries[0].properties->Contains("Title"));
    }
    EXPECT_EQ(called, 4);
    // A null callback is allowed and must simply be skipped.
    FinishPrint(*document, PdfTronPrintCompletion::Submitted, nullptr);
}

TEST(PdfTronPrint, TheFlowAfterTheDialogLogsEachStepAndCallsBackOnce)
{
    QTemporaryDir dir;
    const auto document = DocumentOf(PrintablePdf());
    using Steps = std::vector<std::string>;
    // A dismissed dialog logs its completion alone, without a request. In the last case the target
    // directory does not exist, so printing fails before any page is reported as progress.
    const struct {
        const char* name;
        bool accepted;
        QString output;
        PdfTronPrintCompletion completion;
        Steps steps;
    } cases[] = {
        {"dismissed", false, dir.filePath("none.pdf"), PdfTronPrintCompletion::Cancelled, {"Print completed 1"}},
        {"printed", true, dir.filePath("printed.pdf"), PdfTronPrintCompletion::Submitted,
         {"Print Requested", "Print submitting", "Print progressing p1", "Print progressing p2", "Print completed 3"}},
        {"printer fails", true, dir.filePath("missing/dir/out.pdf"), PdfTronPrintCompletion::Failed,
         {"Print Requested", "Print submitting", "Print Failed 2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(c.output);
        printer.setResolution(72);
        int called = 0;
        ScopedLog log;
        // The accepted flag takes the place of the dialog's answer, so the whole flow runs without
        // a window.
        EXPECT_EQ(RunPrint(*document, printer, {}, c.accepted, [&] { ++called; }), c.completion);
        EXPECT_EQ(called, 1);
        Steps steps;
        // Folds each entry into one string so that the order can be compared as a whole: "Print
        // progressing" with a progress count of 1 becomes "Print progressing p1", and a completion
        // gets its status number appended.
        for (const auto& entry : log->Entries()) {
            ASSERT_TRUE(entry.properties);
            EXPECT_EQ(entry.properties->Value("PageCount"), "2");
            std::string step = entry.message.toStdString();
            if (entry.properties->Contains("CompletionStatus"))
                step += " " + entry.properties->Value("CompletionStatus").toStdString();
            if (entry.properties->Contains("ProgressPageCount")) {
                EXPECT_EQ(entry.level, SeverityLevel::Verbose);
                step += " p" + entry.properties->Value("ProgressPageCount").toStdString();
            }
            steps.push_back(step);
        }
        EXPECT_EQ(steps, c.steps);
        // A file may exist only after a submitted print; a dismissed dialog must leave nothing
        // behind.
        EXPECT_EQ(QFile::exists(c.output), c.completion == PdfTronPrintCompletion::Submitted);
    }
}

TEST(PdfTronPrint, ALockedDocumentLogsOnePage)
{
    const auto locked = std::make_shared<PdfTronDocument>(
        kit::Document::open_bytes(kit_test::encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner")));
    ScopedLog log;
    // Logging the outcome has to work without the password. The count is then 1, the number a
    // locked document reports, whatever the file really holds.
    FinishPrint(*locked, PdfTronPrintCompletion::Cancelled, nullptr);
    ASSERT_EQ(log->Entries().size(), 1u);
    EXPECT_EQ(log->Entries()[0].properties->Value("PageCount"), "1");
}

TEST(PdfTronPrint, ADisposedDocumentAbandonsThePrint)
{
    QTemporaryDir dir;
    const auto document = DocumentOf(PrintablePdf());
    document->Dispose();
    PdfTronPrintCompletion completion{};
    // The progress text is ignored here; what matters is that printing a disposed document returns
    // an outcome instead of throwing.
    PrintToFile(*document, dir.filePath("gone.pdf"), {}, &completion);
    EXPECT_NE(completion, PdfTronPrintCompletion::Submitted);
}

} // namespace

} // namespace pdf_tron_print_test

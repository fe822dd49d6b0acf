// New files made by the engine file service.
#include "SdkAnnotationFixtures.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkExtensions.h"
#include "Kv.Document.Sdk/SdkServices/SdkFileService.h"
#include "Kv.Document.Sdk/SdkServices/SdkRasterizerService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/NotImplementedException.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "KvTesting/Document/MemoryDocument.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include <thread>

namespace sdk_file_service_test {

namespace {

using namespace SdkTest;
using Kestrova::Services::Sdk::SdkFileService;
using namespace Kestrova::Shared::Document;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Numerics::UDouble;

// Shares one service and a page size among the tests. The size is in points, 72 to the inch, so
// 612 by 792 is 8.5 by 11 inches.
class SdkFileServiceTest : public SdkFileTest
{
protected:
    SdkFileService service;
    const PaperSize letter{UDouble(612), UDouble(792)};

    // Opens the finished file again, so the value comes from what was written and not from memory.
    // The marker text keeps a file that fails to open apart from an entry that is merely empty.
    std::string Info(const QString& path, const char* key)
    {
        auto document = OpenFile(path, true);
        return document ? document->Doc()->GetInfo(QString::fromLatin1(key)).toStdString() : std::string("<none>");
    }
};

TEST_F(SdkFileServiceTest, ABlankPdfHasItsPagesAndTheProducer)
{
    // The other tests use the service without this call, so creating files does not depend on it.
    service.Initialize(QStringLiteral("unused"));
    const QString path = PathOf("blank.pdf");
    Wait(service.CreatePdf(FileAt(path), QStringLiteral("Notes"), QStringLiteral("Ada"), 3, letter,
                           ColorComponents(0x8000FF00u)));
    ExpectQpdfClean(path);
    EXPECT_EQ(QpdfPageCount(path), 3);
    EXPECT_EQ(Info(path, "Producer"), "Kestrova PDF");
    EXPECT_EQ(Info(path, "Creator"), "Kestrova PDF");
    EXPECT_EQ(Info(path, "Title"), "Notes");
    const QString grid = PathOf("grid.pdf");
    // The overload with an overlay mode is a separate entry point, so it gets its own structure
    // and page count checks.
    Wait(service.CreatePdf(FileAt(grid), QStringLiteral("Grid"), QStringLiteral("Ada"), 2, letter,
                           Enumerations::PageOverlayMode::None, ColorComponents(0xFFFFFFFFu)));
    ExpectQpdfClean(grid);
    EXPECT_EQ(QpdfPageCount(grid), 2);
}

TEST_F(SdkFileServiceTest, ABackgroundIsDrawnAlikeByTheEngineAndTheReferenceRenderer)
{
    const QString path = PathOf("background.pdf");
    // At 72 dpi one point is one pixel, so the image is 100 by 50 and the pixel at (50, 25) lies
    // in the middle, away from any edge smoothing.
    const PaperSize small(UDouble(100), UDouble(50));
    Wait(service.CreatePdf(FileAt(path), "t", "a", 1, small, ColorComponents(255, 200, 40, 255)));
    const QString reference = PathOf("background.png");
    QProcess draw;
    draw.start(QStringLiteral("mutool"), {QStringLiteral("draw"), QStringLiteral("-q"), QStringLiteral("-r"), QStringLiteral("72"),
                                          QStringLiteral("-o"), reference, path, QStringLiteral("1")});
    // A tool that cannot start, runs longer than 30 seconds or returns an error skips the test,
    // because there is then no reference to compare with.
    if (!draw.waitForFinished(30000) || draw.exitCode() != 0)
        GTEST_SKIP() << "mutool is not available";
    const QColor expected = QImage(reference).pixelColor(50, 25);
    EXPECT_NEAR(expected.red(), 255, 1);
    EXPECT_NEAR(expected.green(), 200, 1);
    EXPECT_NEAR(expected.blue(), 40, 1);
    auto document = OpenFile(path, true);
    auto page = document->GetPage(1);
    // Uses a rasterizer of its own and not the one behind the static locator, drawing the whole
    // page at scale 1 so that the pixel positions match the reference image.
    auto tile = Wait(Kestrova::Services::Sdk::SdkRasterizerService(1, 1).Rasterize(page, page->Bounds(), 1, true, false, {}));
    ASSERT_TRUE(tile);
    // Rows are stepped by the stride, which may be larger than the width times 4. The bytes of a
    // pixel run blue, green, red, alpha, hence index 2 for red below.
    const auto* pixel = reinterpret_cast<const unsigned char*>(tile->Data().constData()) + 25 * tile->Stride() + 50 * 4;
    EXPECT_NEAR(pixel[2], expected.red(), 1);
    EXPECT_NEAR(pixel[1], expected.green(), 1);
    EXPECT_NEAR(pixel[0], expected.blue(), 1);
    EXPECT_EQ(pixel[3], 255);
}

TEST_F(SdkFileServiceTest, AnImageBecomesOnePageOfItsSize)
{
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    // Both a lossy and a lossless format go through the same steps; only the page count and size
    // are compared, so the changes JPEG makes to colours do not matter.
    for (const char* format : {"JPEG", "PNG"}) {
        SCOPED_TRACE(format);
        QByteArray encoded;
        QBuffer buffer(&encoded);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(picture.save(&buffer, format));
        const QString source = Write(std::string("picture.") + format, encoded.toStdString());
        const QString target = PathOf(std::string("picture-") + format + ".pdf");
        // Caught by hand because the message is checked too. Zero must be refused, and reaching
        // ADD_FAILURE means that the call returned normally.
        try {
            Wait(service.CreatePdfFromImage(FileAt(source), "t", "a", 0, FileAt(target)));
            ADD_FAILURE();
        } catch (const Kestrova::Shared::Diagnostics::ArgumentException& error) {
            EXPECT_TRUE(error.Message().startsWith(QStringLiteral("Must be greater than zero."))) << error.Message().toStdString();
        }
        // The refused call must leave nothing behind; this also shows that the file examined next
        // comes from the second call.
        EXPECT_FALSE(QFileInfo::exists(target));
        // The 3 neither repeats nor scales the picture: the result is one page, with one point for
        // each pixel, 30 by 20.
        Wait(service.CreatePdfFromImage(FileAt(source), "t", "a", 3, FileAt(target)));
        ExpectQpdfClean(target);
        EXPECT_EQ(QpdfPageCount(target), 1);
        auto document = OpenFile(target, true);
        EXPECT_EQ(document->GetPage(1)->Bounds(), Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 30, 20));
    }
}

TEST_F(SdkFileServiceTest, ATemporaryDocumentTakesItsPagesFromTheCropBoundsAndIsBlank)
{
    using Kestrova::Sdk::SdkDocument;
    using Kestrova::Shared::Types::Geometry::Rectangle2D;
    // The crop bounds give the size, not their place; the paper size is not used.
    Kestrova::Sdk::PdfDoc doc = SdkDocument::CreateTemp(QStringLiteral("Kestrova PDF"), QStringLiteral("Ada"),
                                                        QStringLiteral("Scratch"), 2, letter,
                                                        Rectangle2D(10, 20, 110, 220));
    ASSERT_EQ(doc.GetNumPages(), 2);
    for (int i = 0; i < 2; ++i) {
        // Engine pages are counted from 0, while GetPage on a document counts from 1. Each
        // acquired page is released at the end of its turn, before the document is closed.
        auto page = doc.AcquirePage(i);
        ASSERT_TRUE(page);
        // The width is 110 - 10 = 100 and the height 220 - 20 = 200, moved to start at the origin.
        // The 612 by 792 paper passed in leaves no trace.
        EXPECT_EQ(Kestrova::Sdk::SdkExtensions::ToPortable(page->GetMediaBox()), Rectangle2D(0, 0, 100, 200));
        auto content = page->GetContent();
        ASSERT_TRUE(content);
        EXPECT_EQ(content->GetNumObjects(), 0);
        page->Release();
    }
    EXPECT_EQ(doc.GetInfo(QStringLiteral("Producer")), QStringLiteral("Kestrova PDF"));
    EXPECT_EQ(doc.GetInfo(QStringLiteral("Title")), QStringLiteral("Scratch"));
    doc.Close();

    // Zero pages with an empty rectangle is accepted and gives an empty document, not an error.
    Kestrova::Sdk::PdfDoc none = SdkDocument::CreateTemp(QStringLiteral("p"), QStringLiteral("a"), QStringLiteral("t"), 0,
                                                         letter, Rectangle2D());
    EXPECT_EQ(none.GetNumPages(), 0);
    none.Close();
}

TEST_F(SdkFileServiceTest, BuildingTurnsTheCopiesAndLeavesTheSourcesAlone)
{
    auto source = OpenFile(Write("source.pdf", NumberedPdf(3)));
    source->Initialize();
    BuildDocumentsData data;
    // The run takes page 3 before page 1 and leaves out page 2, so order, selection and rotation
    // are all tested by one build.
    data.Runs().append(BuildRun(source, {BuildPageData(3, PageRotation::Clockwise90), BuildPageData(1, PageRotation::None)}));
    std::vector<double> progress;
    const QString target = PathOf("built.pdf");
    Wait(service.BuildDocument(FileAt(target), "t", "a", data, {}, [&](double percent) { progress.push_back(percent); }));
    // The page numbers are read in file order, so 31 means page 3 came first and page 2 was not
    // copied.
    EXPECT_EQ(PageNumbersOf(target), "31");
    EXPECT_EQ(progress.back(), 100);
    ExpectQpdfClean(target);
    auto built = OpenFile(target, true);
    // The quarter turn belongs to the copy. The source page must still report no rotation, since
    // the same document can be used in further runs.
    EXPECT_EQ(built->GetPage(1)->Rotation(), PageRotation::Clockwise90);
    EXPECT_EQ(source->GetPage(3)->Rotation(), PageRotation::None);

    std::stop_source stop;
    const QString cancelled = PathOf("cancelled.pdf");
    // The stop is requested from inside the first progress report. The build has two pages, so it
    // must notice the request before it reports again, which keeps the count at 1, and no file may
    // remain.
    int reported = 0;
    EXPECT_THROW(Wait(service.BuildDocument(FileAt(cancelled), "t", "a", data, stop.get_token(),
                                            [&](double) {
                                                ++reported;
                                                stop.request_stop();
                                            })),
                 Kestrova::Shared::Types::Async::OperationCanceledException);
    EXPECT_EQ(reported, 1);
    EXPECT_FALSE(QFileInfo::exists(cancelled));
}

// A run of another engine's document fails the build, and the pages are
// copied off the calling thread.
TEST_F(SdkFileServiceTest, BuildingRefusesAForeignRunAndCopiesOffTheCallersThread)
{
    auto source = OpenFile(Write("source.pdf", NumberedPdf(2)));
    source->Initialize();
    BuildDocumentsData foreign;
    // The valid run comes first, so the build has to fail on the second one and may not return a
    // document with only the first run's page.
    foreign.Runs().append(BuildRun(source, {BuildPageData(1, PageRotation::None)}));
    foreign.Runs().append(BuildRun(Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}}),
                                   {BuildPageData(1, PageRotation::None)}));
    EXPECT_THROW(Wait(SdkDocument::BuildDocument("p", "a", "t", foreign, {}, {})),
                 Kestrova::Shared::Diagnostics::ArgumentException);

    BuildDocumentsData own;
    own.Runs().append(BuildRun(source, {BuildPageData(2, PageRotation::None), BuildPageData(1, PageRotation::None)}));
    // Filled from the progress callback and read only after Wait has returned, so the two threads
    // do not use the list at the same time.
    QList<std::thread::id> threads;
    auto built = Wait(SdkDocument::BuildDocument("p", "a", "t", own, {},
                                                 [&](double) { threads.append(std::this_thread::get_id()); }));
    ASSERT_TRUE(built);
    // Without this check an empty list would let the loop below pass without comparing anything.
    ASSERT_FALSE(threads.isEmpty());
    for (const auto id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
}

// The colour poppler draws at a point of page 1 (72 dpi, y down), with or
// without the annotations; none when pdftoppm is missing.
std::optional<QColor> PopplerPixel(const QString& path, int x, int y, bool hideAnnotations)
{
    QStringList arguments{QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-singlefile")};
    if (hideAnnotations)
        arguments << QStringLiteral("-hide-annotations");
    // Each variant gets its own output name, so the second drawing of a file does not overwrite
    // the first. With -singlefile pdftoppm adds only .png to this name, without a page number.
    const QString png = path + (hideAnnotations ? QStringLiteral("-bare") : QStringLiteral("-all"));
    arguments << path << png;
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"), arguments);
    // A missing program, a timeout and a failed drawing all give the same empty result, which the
    // caller turns into a skip.
    if (!draw.waitForFinished(30000) || draw.exitCode() != 0)
        return std::nullopt;
    return QImage(png + QStringLiteral(".png")).pixelColor(x, y);
}

TEST_F(SdkFileServiceTest, ATemplateFlattensItsAnnotationsAndFormsIntoThePageWhenAsked)
{
    // A red square, a blue text field and a note, each with its appearance.
    const std::string pdf = PageWithAnnotations(
        {"<< /Type /Annot /Subtype /Square /Rect [100 100 200 200] /C [1 0 0] /AP << /N 7 0 R >> >>",
         "<< /Type /Annot /Subtype /Text /Rect [10 10 30 30] /NM (note) >>",
         "<< /Type /Annot /Subtype /Widget /FT /Tx /T (f) /Rect [300 300 400 400] /AP << /N 8 0 R >> >>"},
        {kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "1 0 0 rg 0 0 100 100 re f"),
         kit_test::stream_object("/Type /XObject /Subtype /Form /BBox [0 0 100 100]", "0 0 1 rg 0 0 100 100 re f")});
    auto source = OpenFile(Write("source.pdf", pdf));
    source->Initialize();
    struct Case
    {
        bool flatten;
        int annotationsLeft;
    };
    // Flattening takes away the square and the field but keeps the note, so one annotation is
    // left; without it all three are carried over.
    for (const Case c : {Case{true, 1}, Case{false, 3}}) {
        SCOPED_TRACE(c.flatten);
        const QString target = PathOf(c.flatten ? "flat.pdf" : "kept.pdf");
        Wait(service.CreateTemplatePdf(FileAt(target), "t", "a", letter, source->GetPage(1), c.flatten));
        ExpectQpdfClean(target);
        EXPECT_EQ(QpdfPageCount(target), 1);
        auto made = OpenFile(target, true);
        ASSERT_TRUE(made);
        EXPECT_EQ(std::dynamic_pointer_cast<Kestrova::Sdk::SdkPage>(made->GetPage(1))->EnginePage()->GetNumAnnots(),
                  c.annotationsLeft);
        // The page itself shows the square and the field only once flattened.
        const auto square = PopplerPixel(target, 150, 792 - 150, true);
        // PDF heights run upwards and image rows downwards, so the centre of the field at height
        // 350 is row 792 - 350 = 442, and the square's at 150 is row 642. Annotations are hidden
        // here, so only colour in the page content can show.
        const auto field = PopplerPixel(target, 350, 792 - 350, true);
        if (!square || !field)
            GTEST_SKIP() << "pdftoppm is not available";
        EXPECT_EQ(square->name(), c.flatten ? QStringLiteral("#ff0000") : QStringLiteral("#ffffff"));
        EXPECT_EQ(field->name(), c.flatten ? QStringLiteral("#0000ff") : QStringLiteral("#ffffff"));
        // With annotations drawn the square is red in both cases, either from the page or from its
        // annotation, so flattening does not change what a reader sees.
        EXPECT_EQ(PopplerPixel(target, 150, 792 - 150, false)->name(), QStringLiteral("#ff0000"));
    }
    // The source keeps its annotations.
    EXPECT_EQ(source->GetPage(1)->GetAllAnnotations().size(), 3);
}

TEST_F(SdkFileServiceTest, ATemplateOfAPageFromAnotherBackEndWritesNothing)
{
    const QString target = PathOf("none.pdf");
    // A null page ends the task normally, without an exception, and the target is never created.
    Wait(service.CreateTemplatePdf(FileAt(target), "t", "a", letter, nullptr, true));
    EXPECT_FALSE(QFileInfo::exists(target));
}

TEST_F(SdkFileServiceTest, TheMembersThisBackEndLacksFailAtOnce)
{
    auto file = FileAt(PathOf("x.pdf"));
    // Both the call and the wait are inside the check, so the exception counts whether it is
    // thrown directly or carried by the task.
    EXPECT_THROW(Wait(service.CreatePdfFromOfficeDocument(file, "t", "a", file)),
                 Kestrova::Shared::Diagnostics::NotImplementedException);
    EXPECT_THROW(Wait(service.OpenAsSnapshot(file)), Kestrova::Shared::Diagnostics::NotImplementedException);
    EXPECT_THROW(Wait(service.SaveSnapshotAsDocument(file, nullptr)), Kestrova::Shared::Diagnostics::NotImplementedException);
    EXPECT_THROW(Wait(service.CreateSnapshotImage(nullptr, 1)), Kestrova::Shared::Diagnostics::NotImplementedException);
}

TEST_F(SdkFileServiceTest, ThumbnailsOfAnEncryptedFileWriteNothing)
{
    const auto bytes = kit_test::encrypted_pdf(4, "user", "owner");
    // Counts the requests for an output file. It must stay at zero, since no password is given for
    // the locked file, and the task still has to finish without throwing.
    int asked = 0;
    Wait(service.CreateThumbnails(FileAt(Write("locked.pdf", std::string(bytes.begin(), bytes.end()))), 1,
                                  {Kestrova::Shared::Types::Geometry::Dimensions(UDouble(10), UDouble(10))},
                                  [&](Kestrova::Shared::Types::Geometry::Dimensions) {
                                      ++asked;
                                      return Kestrova::Shared::Types::Async::SharedTask<std::shared_ptr<
                                          Kestrova::Shared::Services::Storage::IFile>>();
                                  }));
    EXPECT_EQ(asked, 0);
}

} // namespace

} // namespace sdk_file_service_test

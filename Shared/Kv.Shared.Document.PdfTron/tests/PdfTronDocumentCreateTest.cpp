// New kit documents: blank, template, image, Office and built ones, saved
// through the file service and read back with qpdf and poppler.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/PdfTronOfficeConversion.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/Exception.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Types/Async/OperationCanceledException.h"
#include "KvTesting/Document/MemoryDocument.h"

#include "kit_error.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cctype>
#include <cstdio>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

namespace pdf_tron_document_create_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Services::PdfTron::PdfFileService;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::Exception;
using Kestrova::Shared::Document::BuildDocumentsData;
using Kestrova::Shared::Document::BuildPageData;
using Kestrova::Shared::Document::BuildRun;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Document::PaperSize;
using Kestrova::Shared::Document::PdfTron::PdfTronOfficeConversion;
using Kestrova::Shared::Document::PdfTron::PdfTronPage;
using Kestrova::Shared::Services::Storage::IFile;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Numerics::UDouble;

// Collects standard output alone. The exit status is dropped and a pipe that cannot be opened
// gives an empty string, so callers have to judge a command by its text.
std::string Shell(const std::string& command)
{
    std::string output;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            output.append(buffer, n);
        ::pclose(pipe);
    }
    return output;
}

bool HaveTools()
{
    return std::system("command -v pdfinfo >/dev/null 2>&1 && command -v pdftoppm >/dev/null 2>&1") == 0 &&
           kit_test::have_qpdf();
}

// The pixel at (x, y) of page 1 drawn at 72 dpi, as "r g b".
std::string PixelAt(const QString& pdf, int x, int y)
{
    QTemporaryDir dir;
    const QString base = dir.filePath("page");
    // At 72 dpi one pixel is one point, so x and y can be read as page points from the top left
    // corner. With -singlefile the tool adds no page number to the name and the picture is
    // base.png.
    Shell("pdftoppm -r 72 -f 1 -l 1 -singlefile -png '" + pdf.toStdString() + "' '" + base.toStdString() + "'");
    const QImage image(base + ".png");
    // A failed drawing or a point outside the page gives "none", which can match no "r g b" text.
    if (image.isNull() || x >= image.width() || y >= image.height())
        return "none";
    const QColor c = image.pixelColor(x, y);
    return std::to_string(c.red()) + " " + std::to_string(c.green()) + " " + std::to_string(c.blue());
}

QByteArray Png(int width, int height, QColor color)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

PaperSize Size(double width, double height) { return PaperSize(UDouble(width), UDouble(height)); }

TEST(PdfTronDocumentCreateTest, NewDocumentsCarryTheirInfoSizeAndBackground)
{
    if (!HaveTools())
        GTEST_SKIP() << "poppler or qpdf missing";
    struct Case {
        const char* name;
        std::uint32_t color;
        bool vector;
        const char* pixel;
    };
    // Colours are 0xAARRGGBB: 0xFFFF0000 is opaque red, 0x00FF0000 the same red with zero alpha,
    // 0xFF00FF00 opaque green. The plain variant leaves out a background that would not show,
    // while the vector variant paints white too.
    const Case cases[] = {
        {"red", 0xFFFF0000u, false, "255 0 0"},
        {"opaque white paints nothing", 0xFFFFFFFFu, false, "255 255 255"},
        {"transparent paints nothing", 0x00FF0000u, false, "255 255 255"},
        {"vector variant paints white", 0xFFFFFFFFu, true, "255 255 255"},
        {"vector variant red", 0xFF00FF00u, true, "0 255 0"},
    };
    PdfFileService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath("new.pdf");
        WriteFile(path, "");
        auto target = std::static_pointer_cast<IFile>(FileAt(path));
        // The overload that takes a PageOverlayMode is the vector variant; the other one has no
        // such argument.
        if (c.vector)
            Wait(service.CreatePdf(target, "Title", "Author", 2, Size(300, 200),
                                   Kestrova::Shared::Document::Enumerations::PageOverlayMode{}, ColorComponents(c.color)));
        else
            Wait(service.CreatePdf(target, "Title", "Author", 2, Size(300, 200), ColorComponents(c.color)));
        std::string check;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &check), 0) << check;
        const std::string info = Shell("pdfinfo -box '" + path.toStdString() + "'");
        EXPECT_NE(info.find("Creator:         Kestrova PDF"), std::string::npos) << info;
        EXPECT_NE(info.find("Producer:        Kestrova PDF"), std::string::npos) << info;
        EXPECT_NE(info.find("Author:          Author"), std::string::npos) << info;
        EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
        EXPECT_NE(info.find("MediaBox:            0.00     0.00   300.00   200.00"), std::string::npos) << info;
        EXPECT_NE(info.find("CropBox:             0.00     0.00   300.00   200.00"), std::string::npos) << info;
        // The middle of the 300 x 200 page, which a full background has to cover.
        EXPECT_EQ(PixelAt(path, 150, 100), c.pixel);
        auto reopened = OpenFile(path, true, false);
        EXPECT_EQ(reopened->DateCreated(), reopened->DateModified());
        const auto page = reopened->TronDocument()->page(0);
        // White paper and a painted white background give the same pixel, so the page's resources
        // are asked whether a KvBg object is there. In the plain variant 0x00FF0000 >> 24 is 0 and
        // nothing is expected; 0xFFFF0000 >> 24 is 255 and a background is.
        const bool painted = !page.object().get("Resources").get("XObject").get("KvBg").is_null();
        EXPECT_EQ(painted, c.vector || (c.color >> 24 != 0 && c.color != 0xFFFFFFFFu));
        reopened->Dispose();
    }
}

TEST(PdfTronDocumentCreateTest, ZeroPagesGiveAnEmptyDocument)
{
    // A new document may have no pages at all, unlike one made from an image, where a page count
    // of 0 is refused.
    auto document = PdfTronDocument::CreateNew("Kestrova PDF", "a", "t", 0, Size(100, 100), ColorComponents(0xFFFF0000u));
    EXPECT_EQ(document->PageCount(), 0u);
    document->Dispose();
}

TEST(PdfTronDocumentCreateTest, ImagesBecomePagesAndBadPicturesFailFirst)
{
    const QByteArray png = Png(40, 20, QColor(0, 0, 255));
    auto document = PdfTronDocument::CreateFromImage(png, "Kestrova PDF", "a", "t", 3);
    ASSERT_EQ(document->PageCount(), 3u);
    // One pixel becomes one point, so the 40 x 20 picture gives a 40 x 20 page. Kit pages count
    // from zero: page(2) is the last of the three copies.
    const kit::Rect box = document->TronDocument()->page(2).box(kit::Box::Media);
    EXPECT_EQ(box, (kit::Rect{0, 0, 40, 20}));
    document->Dispose();

    // Caught by hand because the parameter name and the text are checked as well as the type.
    try {
        PdfTronDocument::CreateFromImage(png, "p", "a", "t", 0);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "pageCount");
        EXPECT_TRUE(QString::fromUtf8(error.what()).contains("Must be greater than zero."));
    }
    EXPECT_THROW(PdfTronDocument::CreateFromImage(QByteArray("not a picture"), "p", "a", "t", 1), kit::Error);
    // A header claiming far more pixels than the limit.
    QByteArray huge = Png(1, 1, Qt::red);
    // In a PNG the width is at bytes 16 to 19 and the height at 20 to 23, highest byte first, so
    // 00 01 00 00 is 65536. The product is 2^32 pixels, a number that would wrap to 0 in 32 bits.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x00, huge[19] = 0x00; // width 65536
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x00, huge[23] = 0x00; // height 65536
    EXPECT_THROW(PdfTronDocument::CreateFromImage(huge, "p", "a", "t", 1), kit::Error);
}

// An uncompressed grey TIFF with one page per size given.
QByteArray MultiPageTiff(const std::vector<std::pair<int, int>>& sizes)
{
    // "II" stands for lowest byte first, which put16 and put32 follow. The length 4 is given
    // because the header ends with a zero byte. The next field, 8, is the offset of the first
    // directory, directly after the header.
    QByteArray out("II*\0", 4);
    auto put16 = [&out](int v) { out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    auto put32 = [&out](qint64 v) {
        for (int shift = 0; shift < 32; shift += 8)
            out.append(char((v >> shift) & 0xFF));
    };
    put32(8);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto [width, height] = sizes[i];
        const int entries = 9;
        const qint64 ifd = out.size();
        // Each page is its directory followed by its pixels. The directory takes 2 bytes for the
        // count, 9 x 12 for the entries and 4 for the next offset, 114 in all. A first page of 30
        // x 20 has its directory at 8, its pixels at 122 and the next directory at 122 + 600 =
        // 722. The last page stores 0 to end the chain.
        const qint64 pixels = ifd + 2 + entries * 12 + 4;
        const qint64 next = i + 1 < sizes.size() ? pixels + width * height : 0;
        // An entry is 12 bytes: tag, type, a count of one and a four-byte value field. A short
        // value (type 3) fills the first two bytes and needs two zero bytes after it, or the
        // following entries would shift.
        auto entry = [&](int tag, int type, qint64 value) {
            put16(tag), put16(type), put32(1);
            if (type == 3)
                put16(int(value)), put16(0);
            else
                put32(value);
        };
        put16(entries);
        // TIFF wants the tags in rising order, and their number must equal entries, from which the
        // pixel offset is worked out. Compression 1 means none, and rows per strip equals the
        // height, so each page is a single strip whose offset and length are stored in 273 and
        // 279.
        entry(256, 3, width);
        entry(257, 3, height);
        entry(258, 3, 8);
        entry(259, 3, 1);
        entry(262, 3, 1);
        entry(273, 4, pixels);
        entry(277, 3, 1);
        entry(278, 3, height);
        entry(279, 4, qint64(width) * height);
        put32(next);
        // Each page gets a grey of its own: 0x40, then 0x80, then 0xC0.
        out.append(QByteArray(width * height, char(0x40 * int(i + 1))));
    }
    return out;
}

TEST(PdfTronDocumentCreateTest, EveryPageOfATiffBecomesAPage)
{
    const std::vector<std::pair<int, int>> sizes{{30, 20}, {10, 40}, {25, 25}};
    // The page count asked for is 1, yet the result has three pages: here the file's own pages
    // decide. The three sizes differ, so the loop also shows that their order is kept.
    auto document = PdfTronDocument::CreateFromImage(MultiPageTiff(sizes), "Kestrova PDF", "a", "t", 1);
    ASSERT_EQ(document->PageCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(document->TronDocument()->page(i).box(kit::Box::Media),
                  (kit::Rect{0, 0, double(sizes[i].first), double(sizes[i].second)}));
    }
    document->Dispose();

    // A hostile file whose last page names the first as the next: refused.
    QByteArray looped = MultiPageTiff({{4, 4}, {4, 4}});
    // The first page ends at 8 + 114 + 16 = 138, where the second directory starts; its next field
    // follows the count and the entries, at 138 + 110 = 248. Writing 8 there leads back to the
    // first directory, and a reader that just follows the offsets would never finish.
    const int next = int(8 + 2 + 9 * 12 + 4 + 16 + 2 + 9 * 12); // the second directory's next-page field
    looped[next] = 8, looped[next + 1] = 0, looped[next + 2] = 0, looped[next + 3] = 0;
    EXPECT_THROW(PdfTronDocument::CreateFromImage(looped, "Kestrova PDF", "a", "t", 1), kit::Error);
}

TEST(PdfTronDocumentCreateTest, ATemplateLeavesItsSourcePageAsItWas)
{
    auto source = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::text_pdf(2))));
    source->Initialize();
    // The kit counts pages from zero and GetPage from one, so page(1) here and GetPage(2) below
    // are the same page.
    const kit::Rect before = source->TronDocument()->page(1).box(kit::Box::Crop);
    auto made = PdfTronDocument::CreateNewTemplate("Kestrova PDF", "a", "t", Size(300, 400), source->GetPage(2));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->PageCount(), 1u);
    EXPECT_EQ(made->TronDocument()->page(0).box(kit::Box::Crop), (kit::Rect{0, 0, 300, 400}));
    // The new page gets the asked size of 300 x 400, so resizing the source page itself instead of
    // a copy would show in these boxes.
    EXPECT_EQ(source->TronDocument()->page(1).box(kit::Box::Crop), before);
    EXPECT_EQ(source->TronDocument()->page(1).box(kit::Box::Media), before);
    // Without a source page the answer is a null document, not an exception.
    EXPECT_FALSE(PdfTronDocument::CreateNewTemplate("p", "a", "t", Size(1, 1), nullptr));
    made->Dispose();
    source->Dispose();
}

// Gives an initialised document held in memory. The tests that use it dispose it themselves.
std::shared_ptr<PdfTronDocument> Source(int pages)
{
    auto document = std::make_shared<PdfTronDocument>(kit::Document::open_bytes(kit_test::to_bytes(kit_test::simple_pdf(pages))));
    document->Initialize();
    return document;
}

TEST(PdfTronDocumentCreateTest, BuildingGraftsEachRunsPagesTurnedAndReportsProgress)
{
    auto first = Source(3);
    auto second = Source(2);
    auto other = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}});
    BuildDocumentsData data;
    data.Runs().append(BuildRun(first, {BuildPageData(3, PageRotation::Clockwise90), BuildPageData(1, PageRotation::None)}));
    // A document from another engine, but with no pages asked of it: the build accepts the run and
    // still counts it in the progress.
    data.Runs().append(BuildRun(other, {}));
    data.Runs().append(BuildRun(second, {BuildPageData(2, PageRotation::Clockwise270)}));
    // Turned after the runs were put together. A run holds the document and page numbers, so the
    // build sees the new rotation and adds its own: 180 + 90 = 270 for the first built page.
    first->TronDocument()->page(2).set_rotation(180);
    QList<double> progress;
    auto built = Wait(PdfTronDocument::BuildDocument("Kestrova PDF", "a", "t", data, {},
                                                     [&](double p) { progress.append(p); }));
    ASSERT_EQ(built->PageCount(), 3u);
    // Progress is a percentage by run, not by page: 1/3, 2/3 and 3/3 of the runs give 33.33, 66.67
    // and 100, and a closing call reports 100 once more.
    ASSERT_EQ(progress.size(), 4);
    EXPECT_NEAR(progress[0], 33.33, 0.01);
    EXPECT_NEAR(progress[1], 66.67, 0.01);
    EXPECT_DOUBLE_EQ(progress[2], 100.0);
    EXPECT_DOUBLE_EQ(progress[3], 100.0);
    EXPECT_EQ(built->TronDocument()->page(0).rotation(), 270);
    EXPECT_EQ(built->TronDocument()->page(1).rotation(), 0);
    EXPECT_EQ(built->TronDocument()->page(2).rotation(), 270);
    EXPECT_EQ(first->TronDocument()->page(2).rotation(), 180) << "the source page stays";
    EXPECT_EQ(built->TronDocument()->info_text("Producer"), "Kestrova PDF");
    built->Dispose();

    // Stop is requested before the build begins, so it must fail with the cancel exception and
    // give no document.
    std::stop_source stop;
    stop.request_stop();
    EXPECT_THROW(Wait(PdfTronDocument::BuildDocument("p", "a", "t", data, stop.get_token(), {})),
                 Kestrova::Shared::Types::Async::OperationCanceledException);
    first->Dispose();
    second->Dispose();
}

// A run whose pages cannot be read fails the build: a file missing them
// would look complete.
TEST(PdfTronDocumentCreateTest, BuildingRefusesARunItCannotReadInsteadOfLeavingItsPagesOut)
{
    auto foreign = Kestrova::Testing::Document::MemoryDocument::Create({{0, 0, 100, 100}});
    auto closed = Source(2);
    // Closed before it is put in a run, so the build meets a kit document that has nothing left to
    // read.
    closed->Dispose();
    const struct
    {
        const char* name;
        std::shared_ptr<Kestrova::Shared::Document::IDocument> document;
        bool foreign;
    } cases[] = {{"another engine's document", foreign, true}, {"a closed document", closed, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew in each round because it is disposed at the end. Its run is valid and comes
        // first, so the failure has to come from the second run, even with a page ready to be
        // copied.
        auto first = Source(2);
        BuildDocumentsData data;
        data.Runs().append(BuildRun(first, {BuildPageData(1, PageRotation::None)}));
        data.Runs().append(BuildRun(c.document, {BuildPageData(1, PageRotation::None)}));
        // The two causes have different exceptions: a document of another kind is a wrong
        // argument, a closed one is in the wrong state.
        if (c.foreign)
            EXPECT_THROW(Wait(PdfTronDocument::BuildDocument("p", "a", "t", data, {}, {})),
                         Kestrova::Shared::Diagnostics::ArgumentException);
        else
            EXPECT_THROW(Wait(PdfTronDocument::BuildDocument("p", "a", "t", data, {}, {})),
                         Kestrova::Shared::Diagnostics::InvalidOperationException);
        first->Dispose();
    }
}

TEST(PdfTronDocumentCreateTest, BuildingCopiesThePagesOffTheCallersThread)
{
    auto first = Source(2);
    BuildDocumentsData data;
    data.Runs().append(BuildRun(first, {BuildPageData(2, PageRotation::None), BuildPageData(1, PageRotation::None)}));
    // Filled by the progress callback on another thread and read only after Wait has returned, so
    // it needs no lock.
    QList<std::thread::id> threads;
    auto built = Wait(PdfTronDocument::BuildDocument("p", "a", "t", data, {},
                                                     [&](double) { threads.append(std::this_thread::get_id()); }));
    ASSERT_FALSE(threads.isEmpty());
    for (const auto id : threads)
        EXPECT_NE(id, std::this_thread::get_id());
    EXPECT_EQ(built->PageCount(), 2u);
    built->Dispose();
    first->Dispose();
}

TEST(PdfTronDocumentCreateTest, BuildingStopsAfterTheRunItIsCancelledIn)
{
    auto first = Source(3);
    auto second = Source(2);
    BuildDocumentsData data;
    data.Runs().append(BuildRun(first, {BuildPageData(1, PageRotation::None), BuildPageData(2, PageRotation::None)}));
    data.Runs().append(BuildRun(second, {BuildPageData(1, PageRotation::None)}));
    std::stop_source stop;
    int calls = 0;
    // The stop is requested from inside the first progress call. The count of 1 shows that the
    // second run was not reported any more, and the exception that no half-built document is
    // handed out.
    EXPECT_THROW(Wait(PdfTronDocument::BuildDocument("p", "a", "t", data, stop.get_token(),
                                                     [&](double) {
                                                         ++calls;
                                                         stop.request_stop();
                                                     })),
                 Kestrova::Shared::Types::Async::OperationCanceledException);
    EXPECT_EQ(calls, 1);
    first->Dispose();
    second->Dispose();
}

TEST(PdfTronDocumentCreateTest, BuildingThroughTheServiceWritesACheckedFile)
{
    if (!HaveTools())
        GTEST_SKIP() << "poppler or qpdf missing";
    auto first = Source(3);
    BuildDocumentsData data;
    data.Runs().append(BuildRun(first, {BuildPageData(2, PageRotation::None), BuildPageData(1, PageRotation::None)}));
    QTemporaryDir dir;
    const QString path = dir.filePath("built.pdf");
    WriteFile(path, "");
    PdfFileService service;
    // The service writes to the existing empty file. The checks then use qpdf and pdfinfo on that
    // file, so they do not depend on the kit reading back its own output.
    Wait(service.BuildDocument(std::static_pointer_cast<IFile>(FileAt(path)), "t", "a", data, {}, {}));
    std::string check;
    EXPECT_EQ(kit_test::run_qpdf("--check '" + path.toStdString() + "'", &check), 0) << check;
    EXPECT_NE(Shell("pdfinfo '" + path.toStdString() + "'").find("Pages:           2"), std::string::npos);
    first->Dispose();
}

// Restores the conversion settings a test changed.
struct ConversionScope
{
    // The settings are shared by the whole process. The scope therefore has to be created before
    // the first SetCurrent, so that it saves the values found and not the test's own.
    PdfTronOfficeConversion saved = PdfTronOfficeConversion::Current();
    ~ConversionScope() { PdfTronOfficeConversion::SetCurrent(saved); }
};

// Returns the message of the library's own exceptions. An exception of another type passes through
// and fails the test.
QString ThrownMessage(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Exception& error) {
        return error.Message();
    }
    return QStringLiteral("<no error>");
}

// The suite runs in a child process; ThreadSanitizer ends a process whose
// forked child starts threads, so the suite is not run under it.
bool CanRunOfficeSuite()
{
#if defined(__SANITIZE_THREAD__)
    return false;
#else
    return std::system("command -v soffice >/dev/null 2>&1") == 0;
#endif
}

TEST(PdfTronDocumentCreateTest, OfficeFilesThatCannotBeConvertedFailClearly)
{
    ConversionScope scope;
    const QByteArray junk("this is no office file");
    // The file name decides here: a name ending in .exe and one without an extension are both
    // refused with the same message. The cases after it use .docx to get as far as starting the
    // suite.
    EXPECT_TRUE(ThrownMessage([&] { PdfTronDocument::CreatePdfFromOfficeDocument(junk, "x.exe", "p", "a", "t"); })
                    .startsWith("Files of this type cannot be converted to PDF"));
    EXPECT_TRUE(ThrownMessage([&] { PdfTronDocument::CreatePdfFromOfficeDocument(junk, "noextension", "p", "a", "t"); })
                    .startsWith("Files of this type cannot be converted to PDF"));

    PdfTronOfficeConversion missing;
    missing.program = QStringLiteral("kv-no-such-office-suite");
    PdfTronOfficeConversion::SetCurrent(missing);
    EXPECT_TRUE(ThrownMessage([&] { PdfTronDocument::CreatePdfFromOfficeDocument(junk, "x.docx", "p", "a", "t"); })
                    .contains("is not installed"));

    // A stand-in suite that never finishes.
    QTemporaryDir dir;
    // The script sleeps for 30 s against a limit of 300 ms, so the conversion has to give up by
    // itself; the message states the limit as 0.3 s.
    const QString script = dir.filePath("slow-suite");
    WriteFile(script, "#!/bin/sh\nsleep 30\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    PdfTronOfficeConversion slow;
    slow.program = script;
    slow.timeLimit = std::chrono::milliseconds(300);
    PdfTronOfficeConversion::SetCurrent(slow);
    // A temporary folder of this test's own shows what the conversion leaves.
    QTemporaryDir privateTemp;
    // Put back as found: an empty TMPDIR left behind fails every later
    // temporary path of this process.
    struct RestoreTemp
    {
        // Kept apart from the value because qgetenv gives an empty array both for a variable that
        // is not set and for one that is empty.
        bool wasSet = qEnvironmentVariableIsSet("TMPDIR");
        QByteArray old = qgetenv("TMPDIR");
        ~RestoreTemp()
        {
            if (wasSet)
                qputenv("TMPDIR", old);
            else
                qunsetenv("TMPDIR");
        }
    } restoreTemp;
    // On Unix Qt takes its temporary path from TMPDIR. It is set after privateTemp was created, so
    // that folder itself lies in the usual place and then receives what the conversion writes.
    qputenv("TMPDIR", privateTemp.path().toLocal8Bit());
    EXPECT_TRUE(ThrownMessage([&] { PdfTronDocument::CreatePdfFromOfficeDocument(junk, "x.docx", "p", "a", "t"); })
                    .startsWith("The Office document was not converted within 0.3 s."));
    // pgrep -f compares whole command lines. The shell that runs this command also has the
    // script's path in its line, and the ^ keeps it out, as it does not start with /bin/sh
    // followed by the script.
    EXPECT_EQ(Shell("pgrep -f '^/bin/sh " + script.toStdString() + "' || true"), "") << "the suite was killed";
    // Hidden entries count too, so a profile or a copied input left after the timeout would be
    // found.
    EXPECT_TRUE(QDir(privateTemp.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// A stand-in suite that fails the first `failures` runs as `failure` says,
// then writes the given PDF; each run logs its profile folder and how many
// entries it held when the run began.
QString CrashingSuite(const QTemporaryDir& dir, int failures, const std::string& failure, const QString& pdf)
{
    // The script reads its arguments as the conversion passes them: the word after --outdir is the
    // output folder, the UserInstallation address gives the profile folder, and the last argument
    // is the input. For letter.docx it copies the PDF to letter.pdf in the output folder.
    const QString script = dir.filePath("crashing-suite");
    // Earlier runs are counted before this run adds its line: with one failure the first run reads
    // 0 and fails, the second reads 1 and writes the PDF. The profile's entries are also counted
    // before the script leaves a file there, so a profile used twice would log at least 1 the
    // second time. "ulimit -c 0" keeps the wanted crashes from writing core files.
    WriteFile(script, "#!/bin/sh\n"
                      "ulimit -c 0\n"
                      "log='" + dir.filePath("runs").toStdString() + "'\n"
                      "for a in \"$@\"; do\n"
                      "  [ \"$prev\" = --outdir ] && out=\"$a\"\n"
                      "  case \"$a\" in -env:UserInstallation=file://*) profile=\"${a#-env:UserInstallation=file://}\" ;; esac\n"
                      "  prev=\"$a\"; input=\"$a\"\n"
                      "done\n"
                      "runs=$(cat \"$log\" 2>/dev/null | wc -l)\n"
                      "echo \"$profile $(ls -A \"$profile\" | wc -l)\" >> \"$log\"\n"
                      "touch \"$profile/registrymodifications.xcu\"\n"
                      "if [ \"$runs\" -lt " + std::to_string(failures) + " ]; then\n" +
                      failure + "\n"
                      "fi\n"
                      "name=$(basename \"$input\"); cp '" + pdf.toStdString() + "' \"$out/${name%.*}.pdf\"\n");
    QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return script;
}

// Each run the stand-in logged: its profile folder and the entries it held.
std::vector<std::pair<std::string, int>> SuiteRuns(const QTemporaryDir& dir)
{
    std::vector<std::pair<std::string, int>> runs;
    QFile log(dir.filePath("runs"));
    // No log means that the suite was never started, which callers see as zero runs.
    if (!log.open(QIODevice::ReadOnly))
        return runs;
    for (const QByteArray& line : log.readAll().split('\n')) {
        const QList<QByteArray> fields = line.trimmed().split(' ');
        // The log ends with a line break, so split gives an empty last piece; it has one field,
        // not two, and is passed over.
        if (fields.size() == 2)
            runs.emplace_back(fields[0].toStdString(), fields[1].toInt());
    }
    return runs;
}

TEST(PdfTronDocumentCreateTest, ASuiteThatCrashesRunsOnceMoreOnAFreshProfile)
{
    struct Case {
        const char* name;
        int failures;
        std::string failure;
        std::size_t runs;
        const char* message; // nullptr: converted
    };
    // Three ways a crash can show: the process itself ends by a signal, it exits with 1 after
    // printing a fatal exception, or a launcher turns the signal into an exit code, here 128 + 6 =
    // 134.
    const std::string bySignal = "kill -SEGV $$";
    const std::string reported = "echo 'Unspecified Application Error'; echo; echo 'Fatal exception: Signal 11'; exit 1";
    const std::string throughTheLauncher = "echo 'Fatal exception: Signal 6' >&2; exit 134";
    // Two failures are enough to prove the limit: a third run would succeed and give a PDF, so the
    // error message together with two logged runs means one repeat and no more. With five failures
    // the count stays at two as well.
    const Case cases[] = {
        {"a signal once", 1, bySignal, 2, nullptr},
        {"its own crash report once", 1, reported, 2, nullptr},
        {"the launcher's 128 + signal once", 1, throughTheLauncher, 2, nullptr},
        {"a signal every time", 2, bySignal, 2, "The office suite crashed while converting this file."},
        {"a report every time", 5, reported, 2, "The office suite crashed while converting this file."},
        // A file the suite cannot read is no crash: it is not tried again.
        {"no output, no crash", 5, "echo 'Error: source file could not be loaded'; exit 0", 1,
         "The Office document could not be converted."},
    };
    ConversionScope scope;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString pdf = dir.filePath("made.pdf");
        WriteFile(pdf, kit_test::simple_pdf(2));
        PdfTronOfficeConversion crashing;
        crashing.program = CrashingSuite(dir, c.failures, c.failure, pdf);
        PdfTronOfficeConversion::SetCurrent(crashing);
        std::shared_ptr<PdfTronDocument> document;
        const QString message = ThrownMessage([&] {
            document = PdfTronDocument::CreatePdfFromOfficeDocument("any bytes", "letter.docx", "p", "a", "t");
        });
        const auto runs = SuiteRuns(dir);
        ASSERT_EQ(runs.size(), c.runs);
        // Zero entries at the start of each run shows that the suite never begins on a profile
        // that a crashed run has written to.
        for (const auto& [profile, entries] : runs)
            EXPECT_EQ(entries, 0) << "a used profile: " << profile;
        if (runs.size() == 2) {
            EXPECT_NE(runs[0].first, runs[1].first) << "the second run had the first one's profile";
        }
        if (c.message) {
            EXPECT_TRUE(message.startsWith(c.message)) << message.toStdString();
            EXPECT_EQ(document, nullptr);
        } else {
            EXPECT_EQ(message, "<no error>");
            ASSERT_NE(document, nullptr);
            EXPECT_EQ(document->PageCount(), 2u);
        }
        // Checked after success and failure alike: the profile folders must be gone in both.
        for (const auto& [profile, entries] : runs)
            EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(profile))) << "left behind: " << profile;
    }
}

TEST(PdfTronDocumentCreateTest, TheSuiteRefusesAFileItCannotRead)
{
    ConversionScope scope;
    if (!CanRunOfficeSuite())
        GTEST_SKIP() << "no office suite, or under ThreadSanitizer";
    // A zip header and nothing of a document: the suite loads nothing.
    const QByteArray broken = QByteArray("PK\x03\x04") + QByteArray(200, 'x');
    const QString message = ThrownMessage(
        [&] { PdfTronDocument::CreatePdfFromOfficeDocument(broken, "broken.docx", "p", "a", "t"); });
    EXPECT_TRUE(message.startsWith("The Office document could not be converted.")) << message.toStdString();
}

TEST(PdfTronDocumentCreateTest, CorpusOfficeFilesConvertWithTheirText)
{
    const auto corpus = kit_test::corpus_dir();
    if (corpus.empty() || !CanRunOfficeSuite() || std::system("command -v pdftotext >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "no corpus or office suite, or under ThreadSanitizer";
    struct Case {
        const char* file;
        std::vector<std::string> strings;
    };
    const Case cases[] = {
        {"office-and-images/markitdown__test.docx",
         {"314b0a30-5b04-470b-b9f7-eed2c2bec74a", "Abstract",
          "AutoGen: Enabling Next-Gen LLM Applications via Multi-Agent Conversation"}},
        {"office-and-images/markitdown__test.pptx", {"2cdda5c8-e50e-4db4-b5f0-9722a649f455"}},
    };
    PdfFileService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const auto input = corpus / c.file;
        // A corpus may lack single files; those are passed over and the others still checked.
        if (!std::filesystem::exists(input))
            continue;
        QTemporaryDir dir;
        const QString path = dir.filePath("office.pdf");
        WriteFile(path, "");
        Wait(service.CreatePdfFromOfficeDocument(std::static_pointer_cast<IFile>(FileAt(QString::fromStdString(input.string()))),
                                                 "Title", "Author", std::static_pointer_cast<IFile>(FileAt(path))));
        // pdftotext joins words hyphenated at a line end and breaks lines:
        // compare without hyphens and white space.
        auto squeeze = [](std::string text) {
            // Applied to the wanted text as well as to the page text, so a wanted string with
            // hyphens or spaces still matches. The cast is needed because isspace is undefined for
            // negative char values, which bytes above 127 can be.
            std::erase_if(text, [](char ch) { return ch == '-' || std::isspace(static_cast<unsigned char>(ch)); });
            return text;
        };
        const std::string text = squeeze(Shell("pdftotext '" + path.toStdString() + "' -"));
        for (const std::string& wanted : c.strings)
            EXPECT_NE(text.find(squeeze(wanted)), std::string::npos) << wanted;
        // The finished file must name Kestrova PDF as its producer, although an office suite did
        // the conversion.
        EXPECT_NE(Shell("pdfinfo '" + path.toStdString() + "'").find("Producer:        Kestrova PDF"), std::string::npos);
    }
}

} // namespace

} // namespace pdf_tron_document_create_test

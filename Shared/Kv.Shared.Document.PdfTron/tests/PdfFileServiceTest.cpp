// The kit file service and the disk document thumbnail renderer.
#include "PdfTronTestSupport.h"

#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagement/Disk/DiskPdfDocumentRenderer.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfTronTestingScenarios.h"

#include "Kv.Shared.Document.PdfTron/Objects/PdfTronReferenceContent.h"
#include "Kv.Shared.Document/Data/DataAppearance.h"
#include "Kv.Shared.Document/Data/DataSnapshot.h"
#include "Kv.Shared.Document/IPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services/Storage/ByteStream.h"

#include <gtest/gtest.h>

#include <QImage>

#include <mupdf/pdf.h>

namespace pdf_file_service_test {

namespace {

using namespace PdfTronTest;
using Kestrova::Services::PdfTron::PdfFileService;
using Kestrova::Shared::Diagnostics::ArgumentException;
using Kestrova::Shared::Diagnostics::ArgumentOutOfRangeException;
using Kestrova::Shared::Diagnostics::NotSupportedException;
using Kestrova::Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer;
using Kestrova::Shared::Services::Storage::ByteStream;
using Kestrova::Shared::Services::Storage::IFile;
using Kestrova::Shared::Types::Async::SharedTask;
using Kestrova::Shared::Types::Geometry::Dimensions;
using Kestrova::Shared::Types::Numerics::UDouble;
using IPdfFileServiceTarget = Kestrova::Services::IPdfFileService::ThumbnailTarget;

// The length is passed on explicitly, because PDF data may hold zero bytes and a plain C string
// would end at the first one.
QByteArray Bytes(const std::string& text)
{
    return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

QByteArray Bytes(const std::vector<unsigned char>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

Dimensions Size(double width, double height)
{
    return Dimensions(UDouble(width), UDouble(height));
}

// Data that is no PNG gives the invalid QSize(), -1 x -1, so a comparison with a real size fails
// instead of the helper having to report an error.
QSize ImageSize(const QByteArray& png)
{
    QImage image;
    return image.loadFromData(png, "PNG") ? image.size() : QSize();
}

TEST(PdfFileServiceTest, OpensBytesAndFiles)
{
    PdfFileService service;
    // Must exist before Initialize, whose colour management line it is to catch.
    ScopedLog log;
    service.Initialize(QStringLiteral("Resources"));
    EXPECT_TRUE(log->Has("PDF kit colour management: not applicable (no ICC support)"));
    auto fromBytes = service.Open(Bytes(kit_test::simple_pdf(3)));
    EXPECT_EQ(fromBytes->PageCount(), 3u);

    QTemporaryDir dir;
    const QString path = dir.filePath("two.pdf");
    WriteFile(path, kit_test::simple_pdf(2));
    auto fromFile = Wait(service.Open(std::static_pointer_cast<IFile>(FileAt(path)), true));
    ASSERT_TRUE(fromFile);
    EXPECT_EQ(fromFile->PageCount(), 2u);
    // GetPage counts from one, so 2 is the last page of this file.
    EXPECT_EQ(fromFile->GetPage(2)->PageNumber(), 2u);
    fromFile->Dispose();
}

TEST(PdfFileServiceTest, AReadOnlyFileIsNeverRepaired)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("damaged.pdf");
    WriteFile(path, kit_test::damaged_pdf(2));
    // Takes the write permission away before FileAt looks at the file. Where the file object still
    // does not report read-only the test has nothing to show and is skipped.
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
    const std::string before = ReadFile(path);
    auto file = FileAt(path);
    if (!file->IsReadOnly())
        GTEST_SKIP() << "the file system does not report read-only";
    PdfFileService service;
    auto document = Wait(service.Open(std::static_pointer_cast<IFile>(file), true));
    EXPECT_EQ(document->PageCount(), 2u);
    // The two pages can be read although the file is damaged, yet the bytes on disk are the same
    // as before opening.
    EXPECT_EQ(ReadFile(path), before);
    document->Dispose();
}

TEST(PdfFileServiceTest, ThumbnailsGoToTheTargetsInOrder)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("marked.pdf");
    WriteFile(source, kit_test::marked_pdf());
    PdfFileService service;
    QList<Dimensions> asked;
    // The target is a coroutine that works on asked and dir by reference, so both must live until
    // Wait returns. The size is appended before the name is made: the first call writes
    // thumb-1.png, the second thumb-2.png, and the numbers therefore record the order of the
    // calls.
    auto target = [&](Dimensions size) -> SharedTask<std::shared_ptr<IFile>> {
        asked.append(size);
        const QString path = dir.filePath(QStringLiteral("thumb-%1.png").arg(asked.size()));
        WriteFile(path, "");
        co_return FileAt(path);
    };
    Wait(service.CreateThumbnails(FileAt(source), 1, {Size(100, 100), Size(40, 80)}, target));
    ASSERT_EQ(asked.size(), 2);
    // One size is 1:1 and the other 1:2, so at least one differs from the page's own proportions.
    // The picture has to measure exactly what was asked for, not the largest fit inside it.
    EXPECT_EQ(ImageSize(Bytes(ReadFile(dir.filePath("thumb-1.png")))), QSize(100, 100));
    EXPECT_EQ(ImageSize(Bytes(ReadFile(dir.filePath("thumb-2.png")))), QSize(40, 80));
}

TEST(PdfFileServiceTest, ThumbnailsOfAProtectedFileAskForNoTarget)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("locked.pdf");
    // Opening needs a password and none is given. CreateThumbnails then ends without an exception
    // and without calling the target, so a caller that creates its files in the target is not left
    // with empty ones.
    const auto locked = kit_test::encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner");
    WriteFile(source, std::string(locked.begin(), locked.end()));
    PdfFileService service;
    int asked = 0;
    auto target = [&](Dimensions) -> SharedTask<std::shared_ptr<IFile>> {
        ++asked;
        co_return nullptr;
    };
    Wait(service.CreateThumbnails(FileAt(source), 1, {Size(10, 10)}, target));
    EXPECT_EQ(asked, 0);
}

TEST(PdfFileServiceTest, ThumbnailArgumentsAndPagesPastTheEnd)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("two.pdf");
    WriteFile(source, kit_test::simple_pdf(2));
    PdfFileService service;
    auto target = [&](Dimensions) -> SharedTask<std::shared_ptr<IFile>> { co_return nullptr; };
    // Gives back the name of the refused parameter, so one comparison checks both that the call
    // failed and which argument was blamed. A call that succeeds gives "<no error>", which matches
    // no parameter name.
    auto error = [&](int pageNumber, IPdfFileServiceTarget given) {
        try {
            Wait(service.CreateThumbnails(FileAt(source), pageNumber, {Size(10, 10)}, given));
        } catch (const ArgumentException& failure) {
            return failure.ParamName();
        }
        return QStringLiteral("<no error>");
    };
    // Page numbers count from one, so 0 is refused. Page 3 is a valid number in itself and fails
    // because the file has two pages, but the error carries the same parameter name.
    EXPECT_EQ(error(0, target), "pageNumber");
    EXPECT_EQ(error(1, nullptr), "streamDelegate");
    EXPECT_EQ(error(3, target), "pageNumber") << "the page request fails";
}

TEST(PdfFileServiceTest, SnapshotDocumentsOpenSaveAndDraw)
{
    PdfFileService service;
    QTemporaryDir dir;
    const QString source = dir.filePath("snapshot.pdf");
    WriteFile(source, kit_test::marked_pdf());
    auto content = Wait(service.OpenAsSnapshot(std::static_pointer_cast<IFile>(FileAt(source))));
    // The content comes back as a general type. The cast shows that it is the kit's own reference
    // and gives access to the document behind it, which is closed at the end.
    auto reference = std::dynamic_pointer_cast<Kestrova::Shared::Document::PdfTron::PdfTronReferenceContent>(content);
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->IsValid());

    auto snapshot = Kestrova::Shared::Document::Data::DataSnapshot::CreateNew(
        nullptr, Kestrova::Shared::Types::Geometry::Rectangle2D(0, 0, 200, 100), "a", content);
    ASSERT_TRUE(snapshot->Appearance());
    const QString saved = dir.filePath("saved.pdf");
    // The target file is created empty first, since the service is handed a file object to write
    // to and not a path.
    WriteFile(saved, "");
    Wait(service.SaveSnapshotAsDocument(std::static_pointer_cast<IFile>(FileAt(saved)), snapshot));
    if (kit_test::have_qpdf()) {
        std::string output;
        EXPECT_EQ(kit_test::run_qpdf("--check '" + saved.toStdString() + "'", &output), 0) << output;
    }
    auto image = Wait(service.CreateSnapshotImage(snapshot, 1.0));
    EXPECT_TRUE(image);

    // Without kit content nothing is written or drawn.
    auto plain = std::make_shared<Kestrova::Shared::Document::Data::DataSnapshot>();
    // A snapshot made this way has no kit content, so the save ends before it needs a target and
    // can be given a null file. The image request answers with an empty result, not an exception.
    Wait(service.SaveSnapshotAsDocument(nullptr, plain));
    EXPECT_FALSE(Wait(service.CreateSnapshotImage(plain, 1.0)));
    // Closed last, because saving and drawing the snapshot above both work from the pages of this
    // document.
    reference->Document()->Dispose();
}

TEST(PdfFileServiceTest, TestingScenariosAnnounceTheirFlag)
{
    Kestrova::Shared::Document::PdfTron::Services::PdfTronTestingScenarios scenarios;
    QStringList changed;
    auto connection = scenarios.PropertyChanged.Subscribe([&](const QString& name) { changed.append(name); });
    EXPECT_FALSE(scenarios.IgnoreDebuggerBreakCorruptDocument());
    scenarios.SetIgnoreDebuggerBreakCorruptDocument(true);
    // Sets the value it already has. One entry in the list of changes, not two, shows that a
    // change is announced when the value differs and not on each call.
    scenarios.SetIgnoreDebuggerBreakCorruptDocument(true);
    EXPECT_TRUE(scenarios.IgnoreDebuggerBreakCorruptDocument());
    EXPECT_EQ(changed, QStringList{"IgnoreDebuggerBreakCorruptDocument"});
}

TEST(DiskPdfDocumentRendererTest, OneItemPerSizeInOrder)
{
    DiskPdfDocumentRenderer renderer;
    // The size 50.7 x 50.7 is drawn as 50 x 50 pixels: the fraction is dropped, not rounded up to
    // 51. The item still carries 50.7 in its Dimensions, so a caller can match items to the sizes
    // it asked for.
    auto items = Wait(renderer.RenderThumbnails(ByteStream::FromBytes(Bytes(kit_test::marked_pdf())),
                                                {Size(100, 100), Size(50.7, 50.7), Size(20, 200)}));
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(ImageSize(items[0].Stream), QSize(100, 100));
    EXPECT_EQ(ImageSize(items[1].Stream), QSize(50, 50)) << "sizes cut to whole numbers";
    EXPECT_EQ(ImageSize(items[2].Stream), QSize(20, 200));
    EXPECT_EQ(items[1].Dimensions, Size(50.7, 50.7));
}

TEST(DiskPdfDocumentRendererTest, ProtectedUnreadableAndFailingFiles)
{
    DiskPdfDocumentRenderer renderer;
    ScopedLog log;
    // A file that needs a password and bytes that are no PDF both give an empty list. The caller
    // sees no exception in either case.
    EXPECT_TRUE(Wait(renderer.RenderThumbnails(
                         ByteStream::FromBytes(Bytes(kit_test::encrypted_pdf(PDF_ENCRYPT_AES_128, "user", "owner"))),
                         {Size(10, 10)}))
                    .isEmpty());
    EXPECT_TRUE(Wait(renderer.RenderThumbnails(ByteStream::FromBytes(Bytes(std::string("not a pdf"))), {Size(10, 10)}))
                    .isEmpty());
    // The second size cannot be drawn: the first item is kept, the error logged.
    auto items = Wait(renderer.RenderThumbnails(ByteStream::FromBytes(Bytes(kit_test::marked_pdf())),
                                                {Size(10, 10), Size(0, 10), Size(10, 10)}));
    // The third size could be drawn, yet just one item comes back: rendering stops at the first
    // size that fails and does not skip over it.
    EXPECT_EQ(items.size(), 1);
    EXPECT_TRUE(log->Has("RenderThumbnails"));
}

} // namespace

} // namespace pdf_file_service_test

/*
 * Exercises the disk PDF document model, its page records and the start menu tiles drawn from it.
 * The model tests build a context document, either from file facts alone or opened through a fake
 * PDF service, bind it with SetContextDoc and read back the name, availability and pages. The
 * rendering tests write files to a work folder, fetch the document from the store by token, and
 * check the images and launcher entries that result. The page record tests need no store at all.
 */
#include "Kv.App/Concepts/FileManagement/Disk/Documents/DiskPdfDocument.h"
#include "Kv.App/Services/Tiles/StartMenuTileOperations.h"

#include "Concepts/FileManagement/Disk/Services/DiskStoreFixture.h"

#include "Kv.App/Concepts/FileManagement/Disk/Services/DiskFileDetail.h"
#include "Kv.App/Concepts/FileManagement/Disk/Services/TemporaryFileDetail.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas.Model/Services/IOnlineDocumentFactory.h"
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryPage.h"

#include "Data/FakePdfFileService.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Document.PdfTron/Concepts/DocumentManagement/Disk/DiskPdfDocumentRenderer.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QImage>

namespace Kestrova::FileManagement {
namespace disk_pdf_document_test {

namespace {

using Kestrova::Testing::WaitFor;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using ContextDocStub = Shared::Canvas::Model::Data::ContextDoc::ContextDocStub;
using Availability = DocumentManagement::DocumentAvailabilityStatus;
using DocumentManagement::DocumentPage;

// Fills the factory argument a context document requires. It throws when used, so a disk test that
// strays into creating an online document fails loudly.
class NoCloud final : public Kestrova::Services::IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument>, QString) override
    {
        throw std::runtime_error("no cloud here");
    }
};

// Supplies the settings the data editor needs, with a fixed author so that nothing depends on the
// machine's user.
class Author final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return QStringLiteral("Ada"); }
};

class DiskPdfDocumentTest : public Testing::DiskStoreFixture
{
protected:
    // Takes the route a tile takes in use: the store turns the token into a document, the document
    // makes a render function for the sizes, and the store runs that function against its local
    // tiles folder.
    std::optional<StartMenuTileDetails> RenderTile(const QString& token, QList<QSize> sizes)
    {
        const std::shared_ptr<IDiskDocument> document = Store->GetFileAsDiskPdfDocument(token);
        EXPECT_TRUE(document);
        EXPECT_EQ(document->SourceFileAccessToken(), token);
        // The second argument turns an image's file name into the address stored in the tile. The
        // tests use a recognisable prefix, so they can check that the address came through this
        // function.
        auto render = document->ThumbnailRenderer(
            std::move(sizes), [](const QString& name) { return QUrl(QStringLiteral("file:///tiles/") + name); },
            QStringLiteral("Report.pdf"));
        return WaitFor(Store->GenerateThumbnailsForStartMenuTilesInLocal(token, render, QStringLiteral("v2/Tiles")));
    }

    // Records which tokens were added and which were moved. The tests hand it to the tile
    // operations and then read both lists.
    std::shared_ptr<Testing::RecordingRecentFiles> Recent = std::make_shared<Testing::RecordingRecentFiles>();
};

// The model over context documents that are never opened: their file facts only.
class DiskPdfDocumentModelTest : public Testing::DiskStoreFixture
{
protected:
    // Builds a context document that carries file facts without opening a PDF. An empty path gives
    // it no source file, and the scratch factory returns null because nothing here reads pages.
    // The data editor factory captures the fixture for its settings, so it must not run after the
    // fixture is gone.
    std::shared_ptr<ContextDoc> Context(const QString& token, const QString& sourcePath, bool temporary = false)
    {
        const QDateTime at(QDate(2024, 3, 5), QTime(10, 20, 30));
        auto source = sourcePath.isEmpty()
                          ? nullptr
                          : Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
                                std::make_shared<Shared::Services::Storage::FileWrapper>(
                                    sourcePath, Shared::Services::Storage::StorageType::External),
                                token);
        return std::make_shared<ContextDoc>(
            ContextDocStub(temporary, false, token, QUuid::createUuid(), {}, QStringLiteral("user-1"),
                           QStringLiteral("Report"), at, at),
            source, std::make_shared<NoCloud>(), [](auto) { return nullptr; },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             settings);
            });
    }
    // A context document opened from a fake PDF through its scratch copy.
    std::shared_ptr<ContextDoc> Opened(const QString& name, const Shared::Canvas::Model::Testing::FakePdf& pdf)
    {
        using Shared::Services::Storage::StorageType;
        // The file is really written, even for a fake PDF, because its token has to come from an
        // existing path.
        const QString path = MakeFile(WorkPath("docs/" + name), pdf.Bytes());
        const QString token = TokenOf(path);
        const QDateTime at(QDate(2024, 3, 5), QTime(10, 20, 30));
        // The scratch factory captures this copy of the shared pointer, which keeps the service
        // alive for as long as the context document holds the factory.
        auto service = pdfService;
        auto context = std::make_shared<ContextDoc>(
            ContextDocStub(false, false, token, QUuid::createUuid(), {}, QStringLiteral("user-1"), name, at, at),
            Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
                std::make_shared<Shared::Services::Storage::FileWrapper>(path, StorageType::External), token),
            std::make_shared<NoCloud>(),
            [service](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, service);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             settings);
            });
        // Succeeds when the folder is already there, as it is from the second document that one
        // test opens.
        QDir().mkpath(WorkPath("scratch"));
        // The scratch directory comes first: the PDF is read from a copy inside it, so making the
        // document ready before this would have nowhere to work.
        WaitFor(context->InitializeScratchDirectoryAsync(
            std::make_shared<Shared::Services::Storage::DirectoryWrapper>(WorkPath("scratch"), StorageType::LocalState)));
        // Corrupt and password-protected files pass through here without an exception. Their state
        // shows up later, in the model's availability.
        WaitFor(context->EnsurePdfDocIsReady());
        return context;
    }
    // Each model gets a renderer of its own. The token needs to be non-blank but is not looked up
    // here, so tests can pass a made-up one.
    std::shared_ptr<DiskPdfDocument> Model(const QString& token)
    {
        return std::make_shared<DiskPdfDocument>(
            Store, token, std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer>());
    }
    Author settings;
    std::shared_ptr<Shared::Canvas::Model::Testing::FakePdfFileService> pdfService =
        std::make_shared<Shared::Canvas::Model::Testing::FakePdfFileService>();
};

TEST_F(DiskPdfDocumentModelTest, ReadsItsPagesAndAvailabilityFromTheContextDocument)
{
    using Shared::Canvas::Model::Testing::FakePdf;
    FakePdf three;
    three.pages = 3;
    FakePdf corrupt;
    corrupt.corrupt = true;
    FakePdf locked;
    locked.password = QStringLiteral("secret");
    // The files that cannot be read expect zero pages: the model must offer no page records for
    // them rather than stale or partial ones.
    const std::tuple<const char*, FakePdf, Availability, int> cases[] = {
        {"Three.pdf", three, Availability::Available, 3},
        {"Corrupt.pdf", corrupt, Availability::Corrupt, 0},
        {"Locked.pdf", locked, Availability::LockedByPassword, 0},
    };
    for (const auto& [name, pdf, availability, pages] : cases) {
        const auto context = Opened(QString::fromLatin1(name), pdf);
        if (pages > 0) {
            // The second page is an A4 sheet turned a quarter.
            auto& inner = std::dynamic_pointer_cast<Shared::Canvas::Model::Testing::FileDocument>(context->Document())->Inner();
            // Engine pages count from 1 while the model's list counts from 0, so page 2 here is
            // records[1] below.
            auto second = std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(inner.GetPage(2));
            second->SetBounds(Shared::Types::Geometry::Rectangle2D(0, 0, 595, 842));
            second->SetRotation(Shared::Document::PageRotation::Clockwise90);
        }
        // The model's own token is a dummy. The name, availability and pages checked below
        // therefore have to come from the bound context document.
        const auto model = Model(QStringLiteral("{T}"));
        // Binding follows the page changes above, so the records can be read from pages already in
        // their final state.
        WaitFor(model->SetContextDoc(context));

        EXPECT_EQ(model->Availability(), availability) << name;
        EXPECT_EQ(model->IsAvailable(), availability == Availability::Available) << name;
        EXPECT_EQ(model->DisplayName(), QString::fromLatin1(name)) << name;
        const auto& records = model->Pages();
        // Stops the test on a wrong count, since the checks after it index into the list.
        ASSERT_EQ(records.size(), pages) << name;
        for (int i = 0; i < pages; ++i)
            EXPECT_EQ(records[i]->PageNumber(), i + 1) << name;
        if (pages > 0) {
            // Size and rotation are kept apart: the turned sheet is still A4, and the quarter turn
            // shows in its rotation alone.
            EXPECT_EQ(records[1]->Size().Type(), Shared::Document::PageType::A4);
            EXPECT_EQ(records[1]->Rotation(), Shared::Document::PageRotation::Clockwise90);
            EXPECT_EQ(records[0]->Rotation(), Shared::Document::PageRotation::None);
        }
    }
}

TEST_F(DiskPdfDocumentModelTest, IsNamedAfterItsFileOnceItHasAContextDocument)
{
    const QString path = MakeFile(WorkPath("docs/Quarterly report.pdf"), QByteArray::fromStdString(kit_test::marked_pdf()));
    const QString token = TokenOf(path);
    const auto model = Model(token);
    // Before binding, the model has a placeholder name and no engine behind it, and asking it to
    // synchronise file properties is an error, not a silent no-op.
    EXPECT_EQ(model->DisplayName(), QStringLiteral("Disk Document"));
    EXPECT_EQ(model->Availability(), Availability::EngineUnavailable);
    EXPECT_THROW(WaitFor(model->SynchroniseFileProperties()), Shared::Diagnostics::InvalidOperationException);
    QStringList names;
    // Subscribed before binding, so the notices raised by SetContextDoc itself are caught.
    const auto connection = model->PropertyChanged.Subscribe([&names](const QString& name) { names.append(name); });

    const auto context = Context(token, path);
    WaitFor(model->SetContextDoc(context));

    EXPECT_EQ(model->DisplayName(), QStringLiteral("Quarterly report.pdf"));
    // The token leads to an existing file, so the details are of the disk kind. Compare the orphan
    // test, where the lookup fails and temporary details take their place.
    EXPECT_TRUE(std::dynamic_pointer_cast<DiskFileDetail>(model->SourceFileDetails()));
    EXPECT_FALSE(model->IsFileTemporary());
    EXPECT_EQ(model->SourceFileAccessToken(), token);
    // The context document was never opened, yet the model counts as available: access to the file
    // is enough at this stage.
    EXPECT_TRUE(model->IsAvailable());
    // The checks look for names within the list, so the order of the notices and any further ones
    // are left open.
    EXPECT_TRUE(names.contains(QStringLiteral("SourceFileDetails")));
    EXPECT_TRUE(names.contains(QStringLiteral("DisplayName")));
    EXPECT_TRUE(names.contains(QStringLiteral("IsAvailable")));
    EXPECT_FALSE(LoggedContaining(QStringLiteral("Unable to load file details")));

    // The context document's unsaved changes and access are followed.
    context->SetHasUnsavedChanges(true);
    EXPECT_TRUE(model->IsUnsavedChanges());
    context->SetHasUnsavedChanges(false);
    EXPECT_FALSE(model->IsUnsavedChanges());
    context->SetHasAccess(false);
    // Lost access gives this status on a disk document as well, whatever its name suggests.
    EXPECT_EQ(model->Availability(), Availability::DeletedFromKestrovaCloud);
    EXPECT_FALSE(model->IsAvailable());

    // Unbound, it is the disk document again and follows nothing.
    WaitFor(model->SetContextDoc(nullptr));
    EXPECT_EQ(model->DisplayName(), QStringLiteral("Disk Document"));
    EXPECT_EQ(model->Availability(), Availability::EngineUnavailable);
    // The old context document is still alive and still changing. If the model had kept its
    // subscription, this change would show up in it.
    context->SetHasUnsavedChanges(true);
    EXPECT_FALSE(model->IsUnsavedChanges());
}

TEST_F(DiskPdfDocumentModelTest, AFileWhoseDetailsCannotBeReadIsAnOrphan)
{
    // No file is created at this path and the token is unknown to the store, so the lookup of the
    // details has to fail.
    const QString gone = WorkPath("docs/Lost.pdf");
    const auto model = Model(QStringLiteral("{T}"));
    WaitFor(model->SetContextDoc(Context(QStringLiteral("{no-such-token}"), gone)));

    // Binding still succeeds. The name falls back to the file name from the path, marked as an
    // orphan so that the user can tell it apart.
    EXPECT_EQ(model->DisplayName(), QStringLiteral("(orphan) Lost.pdf"));
    EXPECT_TRUE(std::dynamic_pointer_cast<TemporaryFileDetail>(model->SourceFileDetails()));
    // The context document was not created as temporary; the model reports it so because the
    // details it fell back to are.
    EXPECT_TRUE(model->IsFileTemporary());
    // The token is the context document's, not the one the model was built with, and it survives
    // the failed lookup.
    EXPECT_EQ(model->SourceFileAccessToken(), QStringLiteral("{no-such-token}"));
    ASSERT_TRUE(LoggedContaining(QStringLiteral("Unable to load file details")));
    bool named = false;
    for (const auto& entry : Sink->Entries) {
        // Entries may carry no properties, hence the check before reading them. Both values must
        // sit in one entry: the file name finds it and the token is then compared, so a log line
        // that names the file without its token does not pass.
        if (entry.Properties && entry.Properties->Value(QStringLiteral("SourceName")) == QStringLiteral("Lost.pdf"))
            named = entry.Properties->Value(QStringLiteral("SourceFileAccessToken")) == QStringLiteral("{no-such-token}");
    }
    EXPECT_TRUE(named);
}

TEST_F(DiskPdfDocumentModelTest, ATemporaryDocumentIsNotLookedUpOnDisk)
{
    const auto model = Model(QStringLiteral("{T}"));
    // An empty token and path with the temporary flag set: this context document has no source
    // file at all.
    const auto context = Context(QString(), QString(), true);
    WaitFor(model->SetContextDoc(context));

    EXPECT_TRUE(std::dynamic_pointer_cast<TemporaryFileDetail>(model->SourceFileDetails()));
    EXPECT_TRUE(model->IsFileTemporary());
    // Not read yet, it has no title: a new document's name.
    EXPECT_EQ(model->DisplayName(), QStringLiteral("New Document"));
    // The details are of the same kind as an orphan's. The missing log entry is what shows that no
    // lookup was tried.
    EXPECT_FALSE(LoggedContaining(QStringLiteral("Unable to load file details")));
}

// Regression: a picture and a sheet of one name, each made into a new
// document, both took their shared base name as the tab title.
TEST_F(DiskPdfDocumentModelTest, ADocumentMadeFromAnotherFileIsNamedAfterThatFileWithItsExtension)
{
    // The extension decides. Plan.jpg and Plan.xlsx are taken whole and so stay distinct, while a
    // PDF name or a blank one falls through to the name of a new document.
    const struct
    {
        const char* madeFrom;
        const char* name;
    } cases[] = {
        {"Plan.jpg", "Plan.jpg"},
        {"Plan.xlsx", "Plan.xlsx"},
        // A PDF's own name is its title's (none here).
        {"Plan.pdf", "New Document"},
        {"  ", "New Document"},
    };
    for (const auto& c : cases) {
        const auto model = Model(QStringLiteral("{T}"));
        const auto context = Context(QString(), QString(), true);
        // Set before binding, so the model meets the name when it first works out its own.
        context->SetDisplayName(QString::fromUtf8(c.madeFrom));
        WaitFor(model->SetContextDoc(context));
        EXPECT_EQ(model->DisplayName(), QString::fromUtf8(c.name)) << c.madeFrom;
    }
}

TEST_F(DiskPdfDocumentModelTest, IsADiskPdf)
{
    const auto model = Model(QStringLiteral("{T}"));
    EXPECT_EQ(model->StorageMedia(), DocumentManagement::StorageMediaType::Disk);
    EXPECT_EQ(model->DocumentFormat(), DocumentManagement::DocumentFormatType::Pdf);
    // The counterpart of the cloud model, where the same call throws NotSupportedException.
    EXPECT_NO_THROW(model->ThrowWhenNotDiskPdf());
    EXPECT_EQ(DocumentManagement::StorageMediaTypeName(DocumentManagement::StorageMediaType::KestrovaCloud),
              QStringLiteral("KestrovaCloud"));
    // Sets the number alone and creates no page records. PageCount can therefore be 3 while Pages
    // is empty, and it is no valid bound for indexing that list.
    model->SetPageCount(3);
    EXPECT_EQ(model->PageCount(), 3);
    EXPECT_TRUE(model->Pages().isEmpty());
}

TEST(DocumentPage, TurnsWithinOneTurn)
{
    using Rotation = DocumentPage::PageRotation;
    using Direction = DocumentPage::RotationDirection;
    struct Case
    {
        Rotation From;
        std::int16_t Degrees;
        Direction Towards;
        Rotation To;
    };
    // Turns add up and are brought back into 0 to 270 degrees. 180 + 450 = 630, less one full
    // turn, is 270. Counterclockwise, 0 - 450 = -450, plus two full turns, is 270 as well. A full
    // 360 changes nothing.
    const Case cases[] = {
        {Rotation::None, 90, Direction::CounterClockwise, Rotation::Clockwise270},
        {Rotation::Clockwise270, 90, Direction::Clockwise, Rotation::None},
        {Rotation::Clockwise90, 360, Direction::Clockwise, Rotation::Clockwise90},
        {Rotation::Clockwise180, 450, Direction::Clockwise, Rotation::Clockwise270},
        {Rotation::None, 450, Direction::CounterClockwise, Rotation::Clockwise270},
    };
    for (const auto& c : cases) {
        DocumentPage page(1, {}, c.From, std::nullopt, std::nullopt, QString());
        page.Rotate(c.Degrees, c.Towards);
        EXPECT_EQ(page.Rotation(), c.To) << static_cast<int>(c.From) << " " << c.Degrees;
    }
}

TEST(DocumentPage, NumbersStartAtOneAndDetailsComeFromTheEnginePage)
{
    // Page numbers are counted from 1, so both zero and a negative number are refused on
    // construction.
    for (const std::int32_t number : {0, -1})
        EXPECT_THROW(DocumentPage{number}, Shared::Diagnostics::ArgumentException) << number;
    DocumentPage page(1);
    EXPECT_THROW(page.SetPageNumber(0), Shared::Diagnostics::ArgumentException);
    // The refused number has not been stored: the check comes before the assignment.
    EXPECT_EQ(page.PageNumber(), 1);

    // Two sheets of different size, 612 x 792 and 595 x 842, so that details taken from the wrong
    // page would be noticed.
    const auto document = Kestrova::Testing::Document::MemoryDocument::Create(
        {Shared::Types::Geometry::Rectangle2D(0, 0, 612, 792), Shared::Types::Geometry::Rectangle2D(0, 0, 595, 842)});
    QStringList names;
    const auto connection = page.PropertyChanged.Subscribe([&names](const QString& name) { names.append(name); });
    // The record is number 1 and the engine page is number 2, on purpose: it shows which values
    // are copied and which are not.
    page.UpdateDetailsFrom(*document->GetPage(2));
    // Details only: the record keeps its own number.
    EXPECT_EQ(page.PageNumber(), 1);
    EXPECT_EQ(page.Size(), document->GetPage(2)->PaperSize());
    EXPECT_EQ(page.CropSize(), document->GetPage(2)->CropPaperSize());
    EXPECT_EQ(page.Size().Type(), Shared::Document::PageType::A4);
    // Width and height are each padded to five characters, so 595 is written with two spaces in
    // front.
    EXPECT_EQ(page.ToString(), QStringLiteral("DocumentPage: P1 [  595,  842]"));
    EXPECT_TRUE(names.contains(QStringLiteral("Size")));

    // Without a crop size the page's size is its crop size.
    const DocumentPage sized(4, Shared::Document::PaperSize::USLetter(), DocumentPage::PageRotation::None, std::nullopt,
                             std::nullopt, QString());
    EXPECT_EQ(sized.CropSize(), Shared::Document::PaperSize::USLetter());
}

TEST_F(DiskPdfDocumentTest, RendersTheFirstPageAtEachSizeIntoTheTiles)
{
    const std::string pdf = kit_test::marked_pdf();
    const QString token = TokenOf(MakeFile(WorkPath("docs/Report.pdf"), QByteArray::fromStdString(pdf)));

    // One square and one wide size. The page itself is upright, so neither matches its
    // proportions.
    const auto tile = RenderTile(token, {QSize(150, 150), QSize(310, 150)});

    ASSERT_TRUE(tile.has_value());
    EXPECT_EQ(tile->Id, token);
    EXPECT_EQ(tile->Title, u"Report.pdf");
    EXPECT_EQ(tile->UriByDimensionsMap.size(), 2u);
    for (const QSize size : {QSize(150, 150), QSize(310, 150)}) {
        // The file name joins the token and the size, for example the token followed by
        // .310x150.png, which keeps the images of one document apart in a shared folder.
        const QString name = QStringLiteral("%1.%2x%3.png").arg(token).arg(size.width()).arg(size.height());
        // The image has to fill the requested size exactly. A missing or unreadable file loads as
        // a null image of size 0 x 0, so this check covers that case too.
        EXPECT_EQ(QImage(LocalPath("v2/Tiles/" + name), "PNG").size(), size) << name.toStdString();
        EXPECT_EQ(tile->UriByDimensionsMap.at(size), QUrl(QStringLiteral("file:///tiles/") + name));
    }
}

TEST_F(DiskPdfDocumentTest, AFileThatDoesNotRenderGivesNoThumbnails)
{
    // The file exists and gets a real token, so the failure happens in rendering and not in the
    // lookup.
    const QString token = TokenOf(MakeFile(WorkPath("docs/Broken.pdf"), "not a pdf"));

    const auto tile = RenderTile(token, {QSize(150, 150)});

    // A failed rendering still gives a tile, with its map of images left empty. Callers must look
    // into the map and not take the tile's presence as proof of an image.
    ASSERT_TRUE(tile.has_value());
    EXPECT_TRUE(tile->UriByDimensionsMap.empty());
    // The failure must not leave an image behind either, since a later look in the folder could
    // take it for a finished one.
    EXPECT_FALSE(QFileInfo::exists(LocalPath("v2/Tiles/" + token + ".150x150.png")));
}

TEST_F(DiskPdfDocumentTest, RefusesBlankTokensAndMissingParts)
{
    // A null, an empty and a whitespace-only token are refused alike, before the store looks for
    // any file.
    for (const QString& token : {QString(), QString(""), QStringLiteral("  ")})
        EXPECT_THROW(Store->GetFileAsDiskPdfDocument(token), Shared::Diagnostics::ArgumentException);
    const auto renderer = std::make_shared<Shared::Document::PdfTron::Concepts::DocumentManagement::Disk::DiskPdfDocumentRenderer>();
    // A missing store or renderer is reported as a null argument. A blank token is not null, so it
    // raises the general argument error instead.
    EXPECT_THROW(DiskPdfDocument(nullptr, QStringLiteral("{T}"), renderer), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(DiskPdfDocument(Store, QStringLiteral("{T}"), nullptr), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(DiskPdfDocument(Store, QStringLiteral(" "), renderer), Shared::Diagnostics::ArgumentException);
}

TEST_F(DiskPdfDocumentTest, APinDrawsTheLaunchersIconFromTheFile)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/Report.pdf"), QByteArray::fromStdString(kit_test::marked_pdf())));
    // The tile operations write launcher entries to the first folder and images below the given
    // tiles folder, which has to be the one the paths below are built from.
    Services::StartMenuTileOperations tiles(WorkPath("applications"), WorkPath("bin/kestrova"), Store, Recent,
                                            QStringLiteral("v2/Tiles"));

    EXPECT_TRUE(WaitFor(tiles.PinFileToStartMenu(token, QStringLiteral("Report"))));

    // Of the tile sizes, the 150 x 150 image serves as the launcher's icon.
    EXPECT_EQ(tiles.ThumbnailPath(token), LocalPath("v2/Tiles/" + token + ".150x150.png"));
    EXPECT_EQ(QImage(tiles.ThumbnailPath(token), "PNG").size(), QSize(150, 150));
    QFile entry(tiles.EntryPath(token));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The line break on either side makes this match a whole line, so a longer path or another key
    // ending in the same letters would not pass.
    EXPECT_TRUE(QString::fromUtf8(entry.readAll()).contains(QStringLiteral("\nIcon=") + tiles.ThumbnailPath(token) + '\n'));
}

// A pinned file never reached the recent files, so the list a user opens
// from did not hold the file the user had just pinned.
TEST_F(DiskPdfDocumentTest, APinnedFileIsAddedToTheRecentFilesWithoutMovingThem)
{
    const QString token = TokenOf(MakeFile(WorkPath("docs/Report.pdf"), QByteArray::fromStdString(kit_test::marked_pdf())));
    Services::StartMenuTileOperations tiles(WorkPath("applications"), WorkPath("bin/kestrova"), Store, Recent,
                                            QStringLiteral("v2/Tiles"));

    EXPECT_TRUE(WaitFor(tiles.PinFileToStartMenu(token, QStringLiteral("Report"))));

    // Compares the whole list: pinning adds the token exactly once.
    EXPECT_EQ(Recent->Added, QStringList{token});
    // Pinning is not opening, so the order of the files already in the list stays as it was.
    EXPECT_TRUE(Recent->Moved.isEmpty());
}

TEST_F(DiskPdfDocumentTest, AFileTheStoresCannotReadIsNotPinned)
{
    Services::StartMenuTileOperations tiles(WorkPath("applications"), WorkPath("bin/kestrova"), Store, Recent,
                                            QStringLiteral("v2/Tiles"));

    // A token the store does not know makes pinning return false; the caller gets no exception to
    // handle.
    EXPECT_FALSE(WaitFor(tiles.PinFileToStartMenu(QStringLiteral("{unknown}"), QStringLiteral("Gone"))));

    // The failed pin leaves no trace: no launcher entry that would open nothing, and no recent
    // file that cannot be read.
    EXPECT_FALSE(QFileInfo::exists(tiles.EntryPath(QStringLiteral("{unknown}"))));
    EXPECT_TRUE(Recent->Added.isEmpty());
}

} // namespace

} // namespace disk_pdf_document_test
} // namespace Kestrova::FileManagement

/*
 * Runs ClipboardService against the process-wide Qt clipboard and checks both sides after each
 * step: what the service says it holds and what another program would find on the desktop. A
 * fixture gives a test its own service, temporary folder and picture callback, and clears the
 * shared clipboard before and after. The usual path is to start a copy, let WaitFor finish it,
 * call Settle so that queued change notices are delivered, and then assert. Two facades wrap the
 * real one and alter just the change notices, delaying or swallowing them, to stand for other
 * desktops. The last tests need no clipboard and check how page numbers and file names are
 * written.
 */
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Document/Data/DataLink.h"
#include "Kv.Shared.Document/Data/DataViewport.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/WaitFor.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <utility>

namespace Kestrova::Services {
namespace clipboard_service_test {

namespace {

using Kestrova::Testing::WaitFor;
using ItemType = ClipboardService::ClipboardItemType;
using Shared::Document::Data::DataLink;
using Shared::Document::Data::DataViewport;
using Shared::Types::Geometry::Enumerations::ImageFormat;

// Encodes in memory, so the result can serve both as the rendered picture and as the content of a
// file. The size is part of the encoded data, so Png(4, 3) and Png(8, 8) differ and a test can
// tell which one was written.
QByteArray Png(int width, int height)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Lets the clipboard's queued notifications arrive.
void Settle()
{
    // Handles what is already queued and returns without blocking. A notice that hangs on a timer
    // is not covered by this and needs QTest::qWaitFor instead.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

class ClipboardServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body but still run TearDown, where
        // Service is then null and its reset does nothing.
        ASSERT_TRUE(_root.isValid());
        // The clear and its notices must be over before the service is built; otherwise it could
        // take them for an outside change that belongs to the test.
        QGuiApplication::clipboard()->clear();
        Settle();
        // Folder() just names a path and does not create it, which lets a test prove that nothing
        // was written by finding no folder. The callback captures this and reads Picture when it
        // is called, so a test can assign a new Picture between two copies.
        Service = std::make_unique<ClipboardService>(
            Folder(), WindowActivated,
            [this](const auto& markups, const auto&, double scale) {
                // Adds up markups, not calls: a call with an empty list leaves the sum unchanged.
                // RenderScale keeps the value of the latest call.
                Rendered += static_cast<int>(markups.size());
                RenderScale = scale;
                return Picture;
            },
            std::make_shared<ClipboardFacade>());
    }
    void TearDown() override
    {
        // The service goes first, so the clear below no longer reaches it, and it ends while the
        // temporary folder and the fields its callback uses still exist.
        Service.reset();
        QGuiApplication::clipboard()->clear();
        Settle();
    }

    QString Folder() const { return _root.filePath(QStringLiteral("ClipboardFiles")); }
    // Returns a value, so it checks with EXPECT_TRUE; the ASSERT macros compile only in functions
    // that return void. The file is closed when the function returns, so the bytes are on disk
    // before a test uses the path.
    QString File(const QString& name, const QByteArray& bytes) const
    {
        const QString path = _root.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Another program putting files on the clipboard.
    static void ExternalFiles(const QStringList& paths)
    {
        // The clipboard takes ownership in setMimeData, so this object must not be deleted or kept
        // here.
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.push_back(QUrl::fromLocalFile(path));
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
        // Settles before returning, so the service has had the chance to hear of the change when
        // the caller makes its next check.
        Settle();
    }
    static void ExternalText(const QString& text)
    {
        QGuiApplication::clipboard()->setText(text);
        Settle();
    }

    Shared::Types::Framework::Event<> WindowActivated;
    // Compared byte for byte with the file that the service writes.
    QByteArray Picture = Png(4, 3);
    int Rendered = 0;
    double RenderScale = 0;
    std::unique_ptr<ClipboardService> Service;

private:
    QTemporaryDir _root;
};

TEST_F(ClipboardServiceTest, CopiedAnnotationsStayElementsAndGoOutAsOnePngFile)
{
    int changes = 0;
    // Subscribed before the copy starts, so a notice for the clear and another for the new content
    // would be counted separately. The test expects exactly one for the whole copy.
    const auto connection = Service->ClipboardContentsChanged.Subscribe([&](ClipboardService*) { ++changes; });
    const auto link = std::make_shared<DataLink>();

    WaitFor(Service->ClearAndSetElementsToCutAsync({link}, {}, nullptr));
    Settle();

    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Element);
    ASSERT_TRUE(Service->GetElementList().has_value());
    EXPECT_EQ(Service->GetElementList()->CopyElements().size(), 1);
    EXPECT_TRUE(Service->GetIsPasteableElements());
    EXPECT_EQ(Rendered, 1);
    EXPECT_EQ(RenderScale, 2.0);
    EXPECT_EQ(changes, 1);

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const QString picture = QDir(Folder()).filePath(QStringLiteral("Kestrova-PDF-Annotation-Copy.png"));
    ASSERT_EQ(data->urls().size(), 1);
    EXPECT_EQ(data->urls()[0].toLocalFile(), picture);
    // File managers on GNOME read this format: the action on the first line, then the encoded
    // URLs. It must say "copy", since "cut" would make a paste move the picture away.
    EXPECT_EQ(data->data(QStringLiteral("x-special/gnome-copied-files")),
              "copy\n" + QUrl::fromLocalFile(picture).toEncoded());
    QFile written(picture);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), Picture);

    // A second copy replaces the picture.
    Picture = Png(8, 8);
    WaitFor(Service->ClearAndSetElementsToCutAsync({link}, {}, nullptr));
    // The first readAll left this handle at the end of the file. Closing and opening again starts
    // from the beginning and reads what the second copy wrote under the same name.
    written.close();
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), Picture);
    EXPECT_EQ(QDir(Folder()).entryList(QDir::Files).size(), 1);
}

// A viewport is held as an element but gives the callback no markup. With no picture there is
// nothing to put on the desktop clipboard, yet the copy has to finish and the element has to stay
// pasteable.
TEST_F(ClipboardServiceTest, WithoutMarkupNoPictureIsWrittenAndTheCopyStillEnds)
{
    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataViewport>()}, {}, nullptr));

    EXPECT_EQ(Rendered, 0);
    EXPECT_FALSE(QDir(Folder()).exists());
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Element);
    EXPECT_TRUE(Service->GetIsPasteableElements());
}

// The type alone does not say whether a paste is possible. After the clear it is ExternalElement
// with nothing to paste; after the text it is still ExternalElement, but now the desktop clipboard
// has content and pasting is allowed.
TEST_F(ClipboardServiceTest, ClearAndTextEndAsExternalContent)
{
    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    WaitFor(Service->Clear());
    Settle();
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
    EXPECT_FALSE(Service->GetElementList().has_value());
    EXPECT_FALSE(Service->GetIsPasteableElements());

    WaitFor(Service->ClearAndSetTextAsync(QStringLiteral("copied words")));
    Settle();
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "copied words");
    EXPECT_TRUE(Service->GetIsPasteableElements());
}

// Dropping the elements is immediate; their picture then leaves the
// desktop clipboard, so nothing reads as pastable. With nothing held it
// tells nobody.
TEST_F(ClipboardServiceTest, ClearingTheElementsDropsThemAndTheirPicture)
{
    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    Settle();
    int changes = 0;
    // Subscribed after Settle, so the copy's own notice is already past and the count starts at 0
    // for the clearing.
    const auto connection = Service->ClipboardContentsChanged.Subscribe([&](ClipboardService*) { ++changes; });

    Service->ClearElements();
    EXPECT_FALSE(Service->GetElementList().has_value());
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::None);
    // The first change is raised inside ClearElements itself. The second follows once the picture
    // has left the desktop clipboard, which happens later and therefore needs the wait below.
    EXPECT_EQ(changes, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }, 5000));
    Settle();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_TRUE(!data || data->urls().isEmpty()) << "the picture left the desktop clipboard";
    EXPECT_FALSE(Service->GetIsPasteableElements());

    // Nothing is held any more, so the count must stay at the 2 reached above.
    Service->ClearElements();
    EXPECT_EQ(changes, 2);
    // Text someone copied is not the service's to drop.
    ExternalText(QStringLiteral("from elsewhere"));
    Service->ClearElements();
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "from elsewhere");
}

// A paste of cut elements drops them and copies the pasted ones at once:
// the picture's clear must not take the fresh copy with it.
TEST_F(ClipboardServiceTest, ACopyRightAfterClearingTheElementsStays)
{
    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    Settle();
    const auto fresh = std::make_shared<DataLink>();

    // There is deliberately no Settle between these two calls: the clear of the old picture is
    // still under way when the new copy begins, and that overlap is what the test is about.
    Service->ClearElements();
    WaitFor(Service->ClearAndSetElementsToCutAsync({fresh}, {}, nullptr));
    Settle();

    const auto list = Service->GetElementList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->CopyElements().size(), 1);
    // Compares shared pointers, so it passes only for the very object of the second copy and not
    // for another DataLink with equal content.
    EXPECT_EQ(list->CopyElements().front(), fresh);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls().size(), 1) << "the fresh copy's picture is on the desktop clipboard";
}

// Copies made in quick succession (a key held down, two windows) end in
// their order: the last one is what the clipboard holds.
TEST_F(ClipboardServiceTest, OverlappingCopiesEndWithTheLastOne)
{
    const auto first = std::make_shared<DataLink>();
    const auto second = std::make_shared<DataLink>();
    // The three operations are started before the first is waited for, so they overlap. If the
    // text finished last, the elements would be gone; if the first copy did, the list would hold
    // the wrong link.
    auto copyingFirst = Service->ClearAndSetElementsToCutAsync({first}, {}, nullptr);
    auto copyingText = Service->ClearAndSetTextAsync(QStringLiteral("between"));
    auto copyingSecond = Service->ClearAndSetElementsToCutAsync({second}, {}, nullptr);
    WaitFor(std::move(copyingFirst));
    WaitFor(std::move(copyingText));
    WaitFor(std::move(copyingSecond));
    Settle();

    const auto list = Service->GetElementList();
    ASSERT_TRUE(list.has_value());
    ASSERT_EQ(list->CopyElements().size(), 1);
    EXPECT_EQ(list->CopyElements().front(), second);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Element);
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->urls().size(), 1) << "the last copy's picture is on the desktop clipboard";
}

// Differs from a plain clear in the last check: the other program's text is on the clipboard, so
// pasting stays possible although the service's own elements are dropped.
TEST_F(ClipboardServiceTest, AnOutsideChangeDropsTheCopiedAnnotations)
{
    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    ExternalText(QStringLiteral("from elsewhere"));

    EXPECT_FALSE(Service->GetElementList().has_value());
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
    EXPECT_TRUE(Service->GetIsPasteableElements());
}

// The desktop clipboard of a busy session: each change notice comes only
// after the service has stopped waiting for it.
class LateNoticeFacade : public IClipboardFacade
{
public:
    LateNoticeFacade()
    {
        // Calls go straight through to the real facade; only the notice on the way back is held
        // up. The service listens to this object's own event and so hears nothing until the timer
        // fires.
        _forward = _real.ClipboardChangedExternally.Subscribe([this] {
            ++Pending;
            // The delay is counted from ChangeWaitLimit, so it stays too late if that limit is
            // changed. The timer captures a bare this, so a test has to wait for Pending to reach
            // 0 before it lets go of the facade.
            QTimer::singleShot(ClipboardService::ChangeWaitLimit + std::chrono::milliseconds(300), [this] {
                --Pending;
                ClipboardChangedExternally.Raise();
            });
        });
    }
    void Clear() override { _real.Clear(); }
    const QMimeData* GetContent() const override { return _real.GetContent(); }
    void SetContent(const QString& text) override { _real.SetContent(text); }
    bool SetContent(const std::shared_ptr<Shared::Services::Storage::IFile>& file) override
    {
        return _real.SetContent(file);
    }

    // Notices heard from the real clipboard but not yet passed on. It drops in the same callback
    // that raises the event, so a waiter that sees 0 knows the last notice was delivered.
    int Pending = 0;

private:
    ClipboardFacade _real;
    // Declared after _real and therefore destroyed before it, while the event it is connected to
    // still exists.
    Shared::Types::Framework::EventConnection _forward;
};

// A desktop that tells of changes only: clearing a clipboard that holds
// nothing sends no notice.
class QuietEmptyClearFacade : public IClipboardFacade
{
public:
    QuietEmptyClearFacade()
    {
        _forward = _real.ClipboardChangedExternally.Subscribe([this] {
            // Swallows one notice and resets the flag in the same step, so a second notice would
            // get through.
            if (std::exchange(_quiet, false))
                return;
            ClipboardChangedExternally.Raise();
        });
    }
    void Clear() override
    {
        const QMimeData* data = _real.GetContent();
        // Decided before the clear, because afterwards the clipboard is empty in either case. A
        // null content and a content without formats both count as holding nothing.
        _quiet = !data || data->formats().isEmpty();
        _real.Clear();
        // The notice to be swallowed is queued, so it has to arrive while _quiet is still set. The
        // flag is then reset by hand for platforms that send no notice here; left set, it would
        // eat the notice of the content that follows.
        Settle();
        _quiet = false;
    }
    const QMimeData* GetContent() const override { return _real.GetContent(); }
    void SetContent(const QString& text) override { _real.SetContent(text); }
    bool SetContent(const std::shared_ptr<Shared::Services::Storage::IFile>& file) override
    {
        return _real.SetContent(file);
    }

private:
    ClipboardFacade _real;
    bool _quiet = false;
    Shared::Types::Framework::EventConnection _forward;
};

TEST_F(ClipboardServiceTest, ACopyOnAnEmptyClipboardWaitsForNoNoticeOfItsClear)
{
    // A copy that waited for the clear's notice would be held up, and a
    // paste right after it would find nothing yet.
    using Shared::Diagnostics::Logging::Logger;
    // The fixture's own Service stays alive beside this one and watches the same clipboard, but
    // the copy is asked of the local one alone.
    ClipboardService service(Folder(), WindowActivated, [this](const auto&, const auto&, double) { return Picture; },
                             std::make_shared<QuietEmptyClearFacade>());
    auto sink = std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    // Attached just around the copy, so the recorded entries come from that time span.
    Logger::Attach(sink);
    WaitFor(service.ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    Logger::Detach(sink);
    // The message is matched word for word. It has to be kept equal to the text the service logs,
    // or the check passes without testing anything.
    for (const auto& entry : sink->Entries)
        EXPECT_NE(entry.Message, QStringLiteral("The clipboard reported no change after a clear"));
    ASSERT_TRUE(service.GetElementList().has_value());
    EXPECT_EQ(service.GetLatestClipboardItemType(), ItemType::Element);
}

TEST_F(ClipboardServiceTest, ALateClipboardNoticeKeepsTheCopiedAnnotations)
{
    auto facade = std::make_shared<LateNoticeFacade>();
    ClipboardService service(Folder(), WindowActivated, [this](const auto&, const auto&, double) { return Picture; },
                             facade);
    const auto link = std::make_shared<DataLink>();
    WaitFor(service.ClearAndSetElementsToCutAsync({link}, {}, nullptr));
    // WaitFor returns while the copy's notices may still be on their timers. The checks below mean
    // something only once those have come in; 20 seconds is the upper bound, not the usual wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return facade->Pending == 0; }, 20000));
    Settle();

    ASSERT_TRUE(service.GetElementList().has_value()) << "the copy's own late notice wiped it";
    EXPECT_EQ(service.GetElementList()->CopyElements().front(), link);
    EXPECT_EQ(service.GetLatestClipboardItemType(), ItemType::Element);

    // A real copy from elsewhere still takes the clipboard over.
    ExternalText(QStringLiteral("from elsewhere"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return facade->Pending == 0; }, 20000));
    EXPECT_FALSE(service.GetElementList().has_value());
    EXPECT_EQ(service.GetLatestClipboardItemType(), ItemType::ExternalElement);
}

TEST_F(ClipboardServiceTest, ActivationCountsThePdfFilesAnotherProgramCopied)
{
    // The three files separate the two ways to count as a PDF: "scan" has no extension but starts
    // with %PDF, "REPORT.PDF" has just the name, in capitals, and the photo has neither. Two are
    // expected, in clipboard order.
    const QString byContent = File(QStringLiteral("scan"), "%PDF-1.7\n%%EOF\n");
    const QString byName = File(QStringLiteral("REPORT.PDF"), "not really");
    const QString picture = File(QStringLiteral("photo.png"), Png(2, 2));

    ExternalFiles({byContent, picture, byName});
    EXPECT_EQ(Service->GetPdfStorageFileFromClipboard(), QStringList({byContent, byName}));
    // The count and the item type are refreshed when the window is activated, so this has to
    // follow the outside change.
    WindowActivated.Raise();
    EXPECT_EQ(Service->GetPastableDocumentsCount(), 2);
    EXPECT_TRUE(Service->GetIsPasteableDocuments());
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Document);

    ExternalFiles({picture});
    WindowActivated.Raise();
    EXPECT_EQ(Service->GetPastableDocumentsCount(), 0);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
}

TEST_F(ClipboardServiceTest, ActivationWithoutAnOutsideChangeLooksAtNothing)
{
    ExternalFiles({File(QStringLiteral("a.pdf"), "%PDF-1.4\n")});
    WindowActivated.Raise();
    ASSERT_EQ(Service->GetPastableDocumentsCount(), 1);

    // Used as a marker: the PDF is still on the clipboard, so a fresh look on activation would
    // turn the type back to Document. That it stays ExternalElement shows that no look was taken.
    Service->SynchroniseClipboardState(ItemType::ExternalElement);
    WindowActivated.Raise();
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::ExternalElement);
}

// Unlike the PDF check, this one minds upper and lower case: "c.JPG" is left out. The content
// plays no part, as "b.tif" with its three bytes is accepted. The order of the clipboard is kept.
TEST_F(ClipboardServiceTest, ImagesAreTakenByTheirExactExtension)
{
    const QString png = File(QStringLiteral("a.png"), Png(1, 1));
    const QString tif = File(QStringLiteral("b.tif"), "II*");
    const QString upper = File(QStringLiteral("c.JPG"), "jpeg");
    const QString pdf = File(QStringLiteral("d.pdf"), "%PDF");
    ExternalFiles({png, upper, tif, pdf});

    const auto images = Service->TryGetImages();

    ASSERT_EQ(images.size(), 2);
    EXPECT_EQ(images[0]->Path(), png);
    EXPECT_EQ(images[1]->Path(), tif);
}

TEST_F(ClipboardServiceTest, TextIsNeverNoneAndKeepsItsBlanks)
{
    // An empty clipboard and text made of blanks both give an empty string. Text with words in it
    // is returned untrimmed.
    EXPECT_EQ(Service->TryGetText(), "");
    ExternalText(QStringLiteral(" \t\n "));
    EXPECT_EQ(Service->TryGetText(), "");
    ExternalText(QStringLiteral("  two words "));
    EXPECT_EQ(Service->TryGetText(), "  two words ");
    auto* files = new QMimeData;
    files->setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/picture.png"))});
    QGuiApplication::clipboard()->setMimeData(files);
    Settle();
    // QMimeData offers a URL list as plain text when no text was set, so reading text() without a
    // further check would return the file's address here.
    EXPECT_EQ(Service->TryGetText(), "") << "copied files are no text";
}

TEST_F(ClipboardServiceTest, BitmapsAreEncodedWhereAWriterExists)
{
    // An empty clipboard is not a failure: the result has a value, with no bytes and a width of 0.
    // A missing value is kept for a format that cannot be encoded.
    const auto none = Service->TryGetBitmap(ImageFormat::Png);
    ASSERT_TRUE(none.has_value());
    EXPECT_TRUE(none->Bytes.isEmpty());
    EXPECT_EQ(none->PixelWidth, 0u);

    QImage image(5, 7, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QGuiApplication::clipboard()->setImage(image);
    Settle();

    for (const auto format : {ImageFormat::Png, ImageFormat::Bmp, ImageFormat::Jpeg}) {
        const auto bitmap = Service->TryGetBitmap(format);
        ASSERT_TRUE(bitmap.has_value()) << static_cast<int>(format);
        EXPECT_EQ(bitmap->PixelWidth, 5u);
        EXPECT_EQ(bitmap->PixelHeight, 7u);
        // Compares the decoded size and not the pixels, because JPEG does not keep colours
        // exactly.
        EXPECT_EQ(QImage::fromData(bitmap->Bytes).size(), QSize(5, 7));
    }
    // No writer for these: a logged failure.
    EXPECT_FALSE(Service->TryGetBitmap(ImageFormat::Gif).has_value());
    EXPECT_FALSE(Service->TryGetBitmap(ImageFormat::JpegXR).has_value());
    EXPECT_FALSE(Service->TryGetBitmap(static_cast<ImageFormat>(42)).has_value());
}

TEST_F(ClipboardServiceTest, TiffNeedsTheImageFormatsPlugin)
{
    // Qt finds image writers as plugins at run time, so the answer depends on the machine; without
    // one the test is skipped and does not fail.
    if (!QImageWriter::supportedImageFormats().contains("tiff"))
        GTEST_SKIP() << "no TIFF writer installed";
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    QGuiApplication::clipboard()->setImage(image);
    Settle();
    const auto bitmap = Service->TryGetBitmap(ImageFormat::Tiff);
    ASSERT_TRUE(bitmap.has_value());
    EXPECT_EQ(QImage::fromData(bitmap->Bytes, "TIFF").size(), QSize(3, 2));
}

TEST_F(ClipboardServiceTest, SynchronisingTheStateFollowsWhatIsHeld)
{
    // The requested type is a wish that must match what is held. With nothing held, Page becomes
    // None; with elements held it becomes Element; with a page list set it is accepted.
    Service->SynchroniseClipboardState(ItemType::Page);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::None);

    WaitFor(Service->ClearAndSetElementsToCutAsync({std::make_shared<DataLink>()}, {}, nullptr));
    Service->SynchroniseClipboardState(ItemType::Page);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Element);

    // A single null page is enough, because the checks look at the number of pages and not at
    // their content.
    Service->SetPageList(ClipboardService::ClipboardPageList({nullptr}, nullptr));
    Service->SynchroniseClipboardState(ItemType::Page);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Page);
    EXPECT_EQ(Service->GetPastablePagesCount(), 1);
    EXPECT_TRUE(Service->GetIsPasteablePages());

    // Moving on to Document also drops the page list, so the page count falls from 1 to 0.
    Service->SynchroniseClipboardState(ItemType::Document);
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Document);
    EXPECT_FALSE(Service->PageList().has_value());
    EXPECT_EQ(Service->GetPastablePagesCount(), 0);
}

TEST_F(ClipboardServiceTest, AHardCopyPutsItsOwnFileOnTheClipboard)
{
    const auto source = std::make_shared<Shared::Services::Storage::FileWrapper>(
        File(QStringLiteral("Report.pdf"), "%PDF-1.7 body"), Shared::Services::Storage::StorageType::External);

    WaitFor(Service->CopyFileToClipboard(source, QStringLiteral("Report copy.pdf"), true));

    // The clipboard has to point at the copy inside the service's folder, under the requested
    // name, and not at Report.pdf itself.
    const QString copy = QDir(Folder()).filePath(QStringLiteral("Report copy.pdf"));
    ASSERT_EQ(QGuiApplication::clipboard()->mimeData()->urls().size(), 1);
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->urls()[0].toLocalFile(), copy);
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "%PDF-1.7 body");

    // A name that leads out of the folder must fail before a file is made. The exception comes out
    // through WaitFor, and the next check looks at the place one level up where the file would
    // have landed.
    EXPECT_THROW(WaitFor(Service->CopyFileToClipboard(source, QStringLiteral("../escape.pdf"), true)),
                 std::exception);
    EXPECT_FALSE(QFile::exists(QDir(Folder()).filePath(QStringLiteral("../escape.pdf"))));
}

TEST(ClipboardPageNames, PageNumbersAreWrittenAsRuns)
{
    struct Case
    {
        // Not const, because PageNumberText sorts the list it is given in place.
        QList<uint32_t> pages;
        const char* text;
    };
    // The first case is sorted to 1, 2, 3, 7, 9, 10; neighbours that differ by one join, giving
    // "1-3", "7" and "9-10". A repeated page does not continue a run: in 2, 2, 3 the first 2
    // stands alone and the second starts "2-3".
    const Case cases[] = {
        {{3, 1, 2, 7, 9, 10}, "1-3,7,9-10"},
        {{5, 1, 2, 3}, "1-3,5"},
        {{3, 1}, "1,3"},
        {{4}, "4"},
        {{2, 2, 3}, "2,2-3"},
        {{5, 5}, "5,5"},
    };
    // Takes a copy of each case, since the array is const and the call reorders the pages. The
    // sorted order is checked on that same copy.
    for (auto c : cases) {
        EXPECT_EQ(ClipboardService::PageNumberText(c.pages), c.text);
        EXPECT_TRUE(std::is_sorted(c.pages.begin(), c.pages.end()));
    }
    QList<uint32_t> none;
    EXPECT_THROW(ClipboardService::PageNumberText(none), Shared::Diagnostics::ArgumentException);
}

TEST(ClipboardPageNames, TheFileNameComesFromTheDisplayNameAndStaysInItsFolder)
{
    // The name shows the sorted pages, so {3, 1} reads "1,3". One ending .pdf is removed whatever
    // its case, which turns "Report.pdf.PDF" into "Report.pdf" before the new ending is added.
    EXPECT_EQ(ClipboardService::PagesFileName(QStringLiteral("Report"), {3, 1}), "Report copy (pages 1,3).pdf");
    EXPECT_EQ(ClipboardService::PagesFileName(QStringLiteral("Report.pdf.PDF"), {1, 2, 3, 5}),
              "Report.pdf copy (pages 1-3,5).pdf");
    // Slashes, backslashes and line breaks each become one underscore, while dots stay. With no
    // separator left, the result is a single file name and cannot lead to another folder.
    EXPECT_EQ(ClipboardService::PagesFileName(QStringLiteral("../../etc/passwd"), {1}),
              ".._.._etc_passwd copy (pages 1).pdf");
    EXPECT_EQ(ClipboardService::PagesFileName(QStringLiteral("a\\b\nc"), {2}), "a_b_c copy (pages 2).pdf");
}

} // namespace

} // namespace clipboard_service_test
} // namespace Kestrova::Services

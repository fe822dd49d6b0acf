// Pages through the clipboard over the PDF kit and the documents controller:
// what lands on the desktop clipboard is a real PDF of the copied pages, and
// PDF files another program copied paste as one document.
#include "Services/FileRoadFixture.h"

#include "Kv.App/Services/Clipboard/ClipboardDocuments.h"
#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.App/Views/Parts/Document/ApplicationDocumentClipboard.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.Shared.Document/IDocument.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

namespace Kestrova::Services::FileRoad {
namespace clipboard_documents_kit_test {

namespace {

using Controllers::DocumentsController;
using ClipboardError = ClipboardService::ClipboardError;

// Handling one event can post another, so the queue is run three times. processEvents() doesn't
// wait for events that have yet to arrive.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Joins a real documents controller and PDF kit to the desktop clipboard. The clipboard is shared
// by the whole process and beyond, so it is emptied before and after each test.
class ClipboardDocumentsKitTest : public FileRoadFixture
{
public:
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        QGuiApplication::clipboard()->clear();
        // Lets notices of the clearing go out before the clipboard service exists, so they can't
        // be taken for a copy made by the test.
        Settle();
        // The context callback captures this, so the controller must not be used after the fixture
        // is gone.
        controller = std::make_shared<DocumentsController>(
            hosts, std::make_shared<DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
            std::make_shared<CountingTabPersistence>(), files, kit, std::make_shared<AuthorSettings>(),
            [this](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> file, const ContextDocStub& stub) {
                return MakeContext(std::move(file), stub);
            });
        documents = std::make_shared<ClipboardDocuments>(controller);
        clipboard = std::make_shared<ClipboardService>(WorkPath("clipboard"), activated, nullptr,
                                                       std::make_shared<ClipboardFacade>());
    }
    void TearDown() override
    {
        // The fixture's hold on the service is dropped before the clipboard is cleared, so the
        // clearing isn't handled by a service still in use here.
        clipboard.reset();
        QGuiApplication::clipboard()->clear();
        Settle();
        FileRoadFixture::TearDown();
    }

    // Counts pages by opening the file through the kit, independently of the clipboard code. A
    // file that won't open records a failure and counts as 0 pages.
    std::uint32_t PagesIn(const QString& path)
    {
        auto document = WaitFor(kit->Open(std::make_shared<FileWrapper>(path, StorageType::External), false));
        EXPECT_TRUE(document);
        const auto pages = document ? document->PageCount() : 0;
        // The count is read first, since the document is disposed here.
        if (document)
            document->Dispose();
        return pages;
    }
    // Plays another program copying files: writes them to disk, puts only their URLs on the
    // clipboard, then raises the activation event the service was built with.
    void OutsideFiles(const QList<std::pair<QString, QByteArray>>& files)
    {
        QList<QUrl> urls;
        QDir().mkpath(WorkPath("outside"));
        for (const auto& [name, bytes] : files) {
            Put(WorkPath("outside/" + name), bytes);
            urls.push_back(QUrl::fromLocalFile(WorkPath("outside/" + name)));
        }
        // The clipboard takes ownership of the mime data in setMimeData(), so it is not deleted
        // here.
        auto* data = new QMimeData;
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
        // The clipboard change is delivered before the activation is raised, so the new content is
        // in place when the service hears of it.
        Settle();
        activated.Raise();
    }
    static QByteArray Pdf(int pages)
    {
        const std::string bytes = kit_test::simple_pdf(pages);
        // The length is passed explicitly because PDF bytes may include zeros, which would end a
        // plain C string early.
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    }

    std::shared_ptr<DocumentsController> controller;
    std::shared_ptr<ClipboardDocuments> documents;
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<ClipboardService> clipboard;
};

TEST_F(ClipboardDocumentsKitTest, CopiedPagesGoOutAsASoundPdfOfThosePages)
{
    const auto host = Open(QStringLiteral("Report"), false);

    // The pages are given as 3, 1 but the file name checked below lists them as 1,3, so the name
    // doesn't follow the order of the request.
    WaitFor(clipboard->ClearAndSetPages(documents, {3, 1}, host->Doc()));
    Settle();

    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // Both pages travel in a single file, hence one URL.
    ASSERT_EQ(data->urls().size(), 1);
    const QString file = data->urls()[0].toLocalFile();
    EXPECT_TRUE(file.endsWith(QStringLiteral(" copy (pages 1,3).pdf"))) << file.toStdString();
    EXPECT_EQ(PagesIn(file), 2u);
    ExpectSoundPdf(file);
    EXPECT_EQ(clipboard->GetPastablePagesCount(), 2);
    EXPECT_EQ(clipboard->GetLatestClipboardItemType(), ClipboardService::ClipboardItemType::Page);
}

TEST_F(ClipboardDocumentsKitTest, OutsidePdfFilesPasteAsOneDocumentAndABrokenOneIsRefused)
{
    OutsideFiles({{QStringLiteral("one.pdf"), Pdf(1)}, {QStringLiteral("two.pdf"), Pdf(2)}});
    const auto pasted = WaitFor(clipboard->GetPageListAsync(documents));
    EXPECT_EQ(pasted.Error, ClipboardError::None);
    ASSERT_NE(pasted.Pages, nullptr);
    // One page from the first file and two from the second make 3.
    EXPECT_EQ(pasted.Pages->CopiedPages().size(), 3);

    // The readable file comes first, so this also shows that its page isn't taken on its own: the
    // list keeps the 3 pages of the earlier paste.
    OutsideFiles({{QStringLiteral("three.pdf"), Pdf(1)}, {QStringLiteral("broken.pdf"), "not a PDF at all"}});
    const auto refused = WaitFor(clipboard->GetPageListAsync(documents));
    EXPECT_EQ(refused.Error, ClipboardError::CorruptedDocument);
    // The list is present even when an error is reported, so callers must check Error and not rely
    // on a null list.
    ASSERT_NE(refused.Pages, nullptr);
    EXPECT_EQ(refused.Pages->CopiedPages().size(), 3) << "the list stays as it was";
}

TEST_F(ClipboardDocumentsKitTest, TheDocumentViewCopiesAndPastesPagesThroughTheCombinedDocument)
{
    Views::Parts::Document::ApplicationDocumentClipboard view(clipboard, documents);
    // Has to run before the first copy, as it depends on the clipboard that SetUp emptied.
    EXPECT_EQ(WaitFor(view.GetPageListAsync()).Error, ClipboardError::Unknown) << "nothing copied yet";
    const auto host = Open(QStringLiteral("Report"), false);

    // The view takes the document first and the pages second, the reverse of the service's own
    // order.
    WaitFor(view.ClearAndSetPages(host->Doc(), {2, 3}));
    const auto pasted = WaitFor(view.GetPageListAsync());

    EXPECT_EQ(pasted.Error, ClipboardError::None);
    ASSERT_NE(pasted.Pages, nullptr);
    EXPECT_EQ(pasted.Pages->CopiedPages().size(), 2);
    // The pasted pages belong to a separate document, not to the one they were copied from.
    EXPECT_NE(pasted.Pages->PagesContextDoc(), host->Doc());
    EXPECT_TRUE(view.GetIsPasteablePages());
    // An empty page list is an error. The call and the wait are both inside the macro, so it
    // passes whether the exception comes at once or through the task.
    EXPECT_THROW(WaitFor(view.ClearAndSetPages(host->Doc(), {})), std::exception);
}

} // namespace

} // namespace clipboard_documents_kit_test
} // namespace Kestrova::Services::FileRoad

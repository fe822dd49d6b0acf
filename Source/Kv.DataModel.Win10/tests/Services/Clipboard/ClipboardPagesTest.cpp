// Pages and whole documents through the clipboard: the combined document the
// copies go into, the PDF put on the desktop clipboard, and PDF files other
// programs copied, merged into one document when pages are pasted.
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Data/ContextDocFixture.h"

#include "Kv.Shared.Canvas.Model/Data/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Document/OnlineDocument.h"
#include "KvTesting/SharedTaskWait.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace Kestrova::Services {
namespace clipboard_pages_test {

namespace {

using Kestrova::Testing::WaitFor;
using Shared::Canvas::Model::Data::DocLoadingState;
using Shared::Canvas::Model::Testing::FakePdf;
using Shared::Canvas::Model::Testing::FileDocument;
using ClipboardError = ClipboardService::ClipboardError;
using ItemType = ClipboardService::ClipboardItemType;
using ContextDoc = ClipboardService::ContextDoc;

// Runs the event loop a few rounds so that clipboard notices still queued reach their listeners
// before the test goes on.
void Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

FakePdf Pages(int pages)
{
    FakePdf pdf;
    pdf.pages = pages;
    return pdf;
}

// Every page of the document as wide as width, so a page shows where it came from.
void MarkPages(const std::shared_ptr<ContextDoc>& context, double width)
{
    // Inner belongs to the document the context holds, so the reference outlasts the temporary
    // pointer it came through. Pages are counted from 1.
    auto& inner = std::dynamic_pointer_cast<FileDocument>(context->Document())->Inner();
    for (std::uint32_t page = 1; page <= inner.PageCount(); ++page)
        std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(inner.GetPage(page))
            ->SetBounds(Shared::Types::Geometry::Rectangle2D(0, 0, width, 792));
}

// Makes every opened cloud document online over the file it was read from.
class WrappingOnlineDocuments final : public IOnlineDocumentFactory
{
public:
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::IDocument>>
    CreateOnlineDocument(QString, std::shared_ptr<Shared::Document::IDocument> pdf, QString) override
    {
        // Neither string is used: the online document is a wrapper around the PDF it is given.
        co_return Kestrova::Testing::Document::OnlineDocument::Wrap(std::move(pdf));
    }
};

// Gives the widths in list order, which tells both where a page came from and where it landed. A
// null list gives no widths, so a missing list fails a comparison instead of crashing the test.
QList<double> PageWidths(const ClipboardService::ClipboardPageList* list)
{
    QList<double> widths;
    if (list) {
        for (const auto& page : list->CopiedPages())
            widths.push_back(static_cast<double>(page->Bounds().Width()));
    }
    return widths;
}

// Plays the documents controller for the service under test and records what it is asked for. The
// service gets the document that collects copied pages from CreateCombinedDocument, and the files
// it has to read from OpenTemporaryDocument. Each finished document lands in Combined or Opened,
// so a test can check later how many there were and whether they were closed. The clipboard is the
// application's own and outlives a test, which is why it is emptied on both sides of each one.
class ClipboardPagesTest : public Shared::Canvas::Model::Testing::ContextDocFixture,
                           public IClipboardDocuments
{
protected:
    using ContextDoc = ClipboardService::ContextDoc;
    using IFile = IClipboardDocuments::IFile;
    template <typename T>
    using SharedTask = Shared::Types::Async::SharedTask<T>;

    void SetUp() override
    {
        ContextDocFixture::SetUp();
        // Whatever an earlier test left is cleared, and the notice delivered, before the service
        // exists, so the service starts with an empty clipboard.
        QGuiApplication::clipboard()->clear();
        Settle();
        Service = std::make_unique<ClipboardService>(WorkPath("temp/ClipboardFiles"), WindowActivated, nullptr,
                                                     std::make_shared<ClipboardFacade>());
    }
    void TearDown() override
    {
        // The service goes first so that it does not react to the clearing. The base goes last,
        // since the service works in a folder that comes from it.
        Service.reset();
        QGuiApplication::clipboard()->clear();
        Settle();
        ContextDocFixture::TearDown();
    }

    // IClipboardDocuments, as the documents controller answers: the combined
    // document starts with one blank page.
    SharedTask<std::shared_ptr<ContextDoc>> CreateCombinedDocument() override
    {
        // The number of earlier documents keeps the names apart: combined-0.pdf, then
        // combined-1.pdf. The older one may still be open when the next is made.
        auto context = Make(Stub(true), PutUserFile(QStringLiteral("combined-%1.pdf").arg(Combined.size()),
                                                    Pages(1).Bytes()));
        co_await context->InitializeScratchDirectoryAsync(scratchRoot);
        co_await context->EnsurePdfDocIsReady();
        // Recorded only once the scratch folder and the PDF are ready, so Combined holds finished
        // documents.
        Combined.push_back(context);
        co_return context;
    }
    SharedTask<std::shared_ptr<ContextDoc>> OpenTemporaryDocument(std::shared_ptr<IFile> file, QString name) override
    {
        auto source = std::dynamic_pointer_cast<FileWrapper>(file);
        // Null is the answer for a file that cannot be opened. Nothing is recorded then.
        if (FailOpening)
            co_return nullptr;
        // Opens the very file the service passed in, so tests can compare its path and bytes with
        // the source.
        auto context = Make(Stub(true), std::make_shared<FileWrapper>(source->Path(), StorageType::TempState));
        co_await context->InitializeScratchDirectoryAsync(scratchRoot);
        co_await context->EnsurePdfDocIsReady();
        context->SetDisplayName(name);
        // Looks the width up by bare file name and gets 0 for names not listed, whose pages keep
        // their size. The corrupt and locked files in these tests are not listed, so their pages
        // are never asked for.
        if (const auto width = WidthOf.value(QFileInfo(source->Path()).fileName()); width > 0)
            MarkPages(context, width);
        // Corrupt and locked files are recorded too, which is how the tests can check that they
        // get closed.
        Opened.push_back(context);
        OpenedFiles.push_back(source->Path());
        co_return context;
    }

    std::shared_ptr<ContextDoc> OpenUsers(const QString& displayName, int pages, double width)
    {
        auto context = Make(Stub(), PutUserFile(displayName + QStringLiteral(".pdf"), Pages(pages).Bytes()));
        Prepare(context);
        context->SetDisplayName(displayName);
        MarkPages(context, width);
        return context;
    }
    // A cloud document: its content read from its scratch file, as the cloud cache leaves it.
    std::shared_ptr<ContextDoc> OpenCloud(const QString& displayName, int pages, double width)
    {
        // The counter gives each cloud document a file of its own, whatever its display name.
        auto source = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            PutUserFile(QStringLiteral("cloud-%1.pdf").arg(++CloudFiles), Pages(pages).Bytes()), QStringLiteral("token-1"));
        auto service = pdfService;
        // Put together here and not through Make, because this context needs a factory that turns
        // its PDF into an online document.
        auto context = std::make_shared<ContextDoc>(
            Stub(false, false, QStringLiteral("cloud-id")), source, std::make_shared<WrappingOnlineDocuments>(),
            [service](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, service);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                              settings);
            });
        Prepare(context);
        context->SetDisplayName(displayName);
        // There is one layer more than MarkPages unwraps: context, online document, file document,
        // then the pages in memory. So the pages are marked here.
        auto online = std::dynamic_pointer_cast<Kestrova::Testing::Document::OnlineDocument>(context->Document());
        auto& inner = std::dynamic_pointer_cast<FileDocument>(online->InnerDocument())->Inner();
        for (std::uint32_t page = 1; page <= inner.PageCount(); ++page)
            std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(inner.GetPage(page))
                ->SetBounds(Shared::Types::Geometry::Rectangle2D(0, 0, width, 792));
        return context;
    }
    static QStringList DisplayNames(const QList<std::shared_ptr<ContextDoc>>& contexts)
    {
        QStringList names;
        for (const auto& context : contexts)
            names.push_back(context->DisplayName());
        return names;
    }

    std::shared_ptr<IClipboardDocuments> Documents()
    {
        // Shares no ownership: the pointer aims at the fixture but has an empty owner, so
        // releasing it deletes nothing. It must not be used once the test is over.
        return std::shared_ptr<IClipboardDocuments>(std::shared_ptr<void>(), this);
    }
    // Another program copying files.
    void ExternalFiles(const QList<std::pair<QString, FakePdf>>& files)
    {
        QList<QUrl> urls;
        for (const auto& [name, pdf] : files) {
            const QString path = WorkPath("outside/" + name);
            QDir().mkpath(WorkPath("outside"));
            // A corrupt file gets plain text as its content, so it has the name of a PDF and
            // nothing else of one.
            Put(path, pdf.corrupt ? QByteArray("not a pdf") : pdf.Bytes());
            urls.push_back(QUrl::fromLocalFile(path));
        }
        auto* data = new QMimeData;
        data->setUrls(urls);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(data);
        Settle();
        // Imitates the user coming back from the other program. By then the files are on the
        // clipboard and the notice has been delivered.
        WindowActivated.Raise();
    }
    // Local paths in clipboard order. Without mime data the list is empty.
    static QStringList ClipboardFiles()
    {
        QStringList files;
        if (const QMimeData* data = QGuiApplication::clipboard()->mimeData()) {
            for (const auto& url : data->urls())
                files.push_back(url.toLocalFile());
        }
        return files;
    }
    // True for an empty list as well, so the tests also check which or how many documents there
    // are.
    static bool AllClosed(const QList<std::shared_ptr<ContextDoc>>& contexts)
    {
        return std::all_of(contexts.begin(), contexts.end(), [](const auto& context) {
            return context->LoadingState().Value() == DocLoadingState::Closed;
        });
    }

    // Handed to the service at construction, and declared before it so that it is destroyed after
    // it.
    Shared::Types::Framework::Event<> WindowActivated;
    std::unique_ptr<ClipboardService> Service;
    // In the order they were made, so the last one is the current one.
    QList<std::shared_ptr<ContextDoc>> Combined;
    QList<std::shared_ptr<ContextDoc>> Opened;
    // The files they were opened from.
    QStringList OpenedFiles;
    // Page width by file name without folder. The lookup is case-sensitive.
    QHash<QString, double> WidthOf;
    // Makes OpenTemporaryDocument answer null.
    bool FailOpening = false;
    int CloudFiles = 0;
};

TEST_F(ClipboardPagesTest, CopiedPagesGoOutAsOnePdfNamedAfterTheDocumentAndPages)
{
    const auto report = OpenUsers(QStringLiteral("Report"), 3, 0);
    // Pages 1 to 3 get the widths 101, 102 and 103, so pages of one document can be told apart.
    for (std::uint32_t page = 1; page <= 3; ++page)
        std::dynamic_pointer_cast<Kestrova::Testing::Document::MemoryPage>(
            std::dynamic_pointer_cast<FileDocument>(report->Document())->Inner().GetPage(page))
            ->SetBounds(Shared::Types::Geometry::Rectangle2D(0, 0, 100 + page, 792));
    int changes = 0;
    const auto connection = Service->ClipboardPagesChanged.Subscribe([&](ClipboardService*) { ++changes; });

    WaitFor(Service->ClearAndSetPages(Documents(), {3, 1}, report));
    Settle();

    // The name lists the pages in ascending order, although 3 was asked for before 1.
    const QString file = WorkPath("temp/ClipboardFiles/Report copy (pages 1,3).pdf");
    EXPECT_EQ(ClipboardFiles(), QStringList{file});
    const auto written = FakePdf::Parse(Content(file));
    ASSERT_TRUE(written);
    // The blank page the combined document began with is gone, or this would be 3.
    EXPECT_EQ(written->pages, 2);
    // Pages come in the order asked for.
    EXPECT_EQ(PageWidths(Service->PageList() ? &*Service->PageList() : nullptr), (QList<double>{103, 101}));
    // The list belongs to the newest combined document and not to the report its pages came from.
    EXPECT_EQ(Service->PageList()->PagesContextDoc(), Combined.back());
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Page);
    EXPECT_EQ(Service->GetPastablePagesCount(), 2);
    // One notice for the whole copy, not one for each page.
    EXPECT_EQ(changes, 1);

    // The next copy replaces the combined document and closes the last one.
    WaitFor(Service->ClearAndSetPages(Documents(), {2}, report));
    ASSERT_EQ(Combined.size(), 2);
    EXPECT_EQ(Combined.front()->LoadingState().Value(), DocLoadingState::Closed);
    EXPECT_EQ(PageWidths(Service->PageList() ? &*Service->PageList() : nullptr), (QList<double>{102}));
    EXPECT_EQ(ClipboardFiles(), QStringList{WorkPath("temp/ClipboardFiles/Report copy (pages 2).pdf")});
    // Only the service's own document was closed. The one the user has open stays ready through
    // both copies.
    EXPECT_EQ(report->LoadingState().Value(), DocLoadingState::Ready);
}

TEST_F(ClipboardPagesTest, NoPagesOrNoContextAreRefusedBeforeAnythingIsMade)
{
    const auto report = OpenUsers(QStringLiteral("Report"), 2, 100);

    // The refusals differ in kind: no pages is a bad argument, no context an invalid operation. In
    // the last call the null comes second, so a usable document is met before it.
    EXPECT_THROW(WaitFor(Service->ClearAndSetPages(Documents(), {}, report)), Shared::Diagnostics::ArgumentException);
    EXPECT_THROW(WaitFor(Service->ClearAndSetPages(Documents(), {1}, nullptr)),
                 Shared::Diagnostics::InvalidOperationException);
    EXPECT_THROW(WaitFor(Service->ClearAndSetDocuments(Documents(), {report, nullptr})),
                 Shared::Diagnostics::InvalidOperationException);

    EXPECT_TRUE(Combined.size() <= 1); // only the documents copy got so far
    EXPECT_FALSE(Service->PageList().has_value());
    EXPECT_TRUE(ClipboardFiles().isEmpty());
    // Not even the folder has appeared, so no PDF was written for any of the three calls.
    EXPECT_FALSE(QDir(WorkPath("temp/ClipboardFiles")).exists());
}

TEST_F(ClipboardPagesTest, CopiedDocumentsPutTheLastOnesPagesFirstAndLeaveTheDesktopClipboard)
{
    const auto a = OpenUsers(QStringLiteral("A"), 2, 100);
    const auto b = OpenUsers(QStringLiteral("B"), 3, 200);
    // Text the copy has to leave alone. It is settled first, so the item type read next already
    // reflects it.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    Settle();
    const auto typeBefore = Service->GetLatestClipboardItemType();
    int changes = 0;
    const auto connection = Service->ClipboardPagesChanged.Subscribe([&](ClipboardService*) { ++changes; });

    WaitFor(Service->ClearAndSetDocuments(Documents(), {a, b}));
    Settle();

    // From {a, b} the three pages of b, 200 wide, come ahead of the two of a, 100 wide.
    EXPECT_EQ(PageWidths(Service->PageList() ? &*Service->PageList() : nullptr), (QList<double>{200, 200, 200, 100, 100}));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
    EXPECT_EQ(Service->GetLatestClipboardItemType(), typeBefore);
}

TEST_F(ClipboardPagesTest, FilesOtherProgramsCopiedBecomeOneDocumentInFrontOrder)
{
    // Each file has as many pages as its place in the list and ten times that as width, so a
    // mix-up shows at once. The upper-case extension has to count as a PDF too.
    WidthOf = {{QStringLiteral("one.pdf"), 10}, {QStringLiteral("two.pdf"), 20}, {QStringLiteral("three.PDF"), 30}};
    ExternalFiles({{QStringLiteral("one.pdf"), Pages(1)},
                   {QStringLiteral("two.pdf"), Pages(2)},
                   {QStringLiteral("three.PDF"), Pages(3)}});
    ASSERT_EQ(Service->GetPastableDocumentsCount(), 3);

    const auto result = WaitFor(Service->GetPageListAsync(Documents()));

    EXPECT_EQ(result.Error, ClipboardError::None);
    // The last file comes out in front: three pages of 30, two of 20, one of 10.
    EXPECT_EQ(PageWidths(result.Pages.get()), (QList<double>{30, 30, 30, 20, 20, 10}));
    // After the import the clipboard counts as holding pages, and the files are no longer offered
    // as documents.
    EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Page);
    EXPECT_EQ(Service->GetPastableDocumentsCount(), 0);
    ASSERT_EQ(Opened.size(), 3);
    // The first document opened takes in the pages of the others and stays open behind the list.
    // The others are closed once merged.
    EXPECT_EQ(result.Pages->PagesContextDoc(), Opened[0]);
    EXPECT_TRUE(AllClosed({Opened[1], Opened[2]}));
    EXPECT_EQ(Opened[0]->LoadingState().Value(), DocLoadingState::Ready);

    // The next import releases the first one's document.
    ExternalFiles({{QStringLiteral("four.pdf"), Pages(4)}});
    const auto next = WaitFor(Service->GetPageListAsync(Documents()));
    ASSERT_NE(next.Pages, nullptr);
    EXPECT_EQ(next.Pages->CopiedPages().size(), 4);
    EXPECT_TRUE(AllClosed({Opened[0]}));
}

// Two files of one name overwrote one copy under "ClipboardFiles" while the
// document opened from it was still open.
TEST_F(ClipboardPagesTest, TwoPastedPdfsOfOneNameEachKeepTheirOwnCopy)
{
    // Writes one file name into different folders. The page counts 1, 2 and 3 make the contents
    // differ, so an overwritten copy would show.
    const auto put = [&](const QString& folder, int pages) {
        const QString path = WorkPath("outside/" + folder + "/same.pdf");
        QDir().mkpath(QFileInfo(path).absolutePath());
        Put(path, Pages(pages).Bytes());
        return path;
    };
    const auto copy = [](const QStringList& paths) {
        QList<QUrl> urls;
        for (const auto& path : paths)
            urls.push_back(QUrl::fromLocalFile(path));
        auto* data = new QMimeData;
        data->setUrls(urls);
        QGuiApplication::clipboard()->setMimeData(data);
    };
    const auto bytes = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QString first = put("a", 1), second = put("b", 2), third = put("c", 3);
    copy({first, second});
    Settle();
    WindowActivated.Raise();

    const auto result = WaitFor(Service->GetPageListAsync(Documents()));
    ASSERT_EQ(result.Error, ClipboardError::None);
    ASSERT_NE(result.Pages, nullptr);
    EXPECT_EQ(result.Pages->CopiedPages().size(), 3);
    ASSERT_EQ(OpenedFiles.size(), 2);
    EXPECT_NE(OpenedFiles[0], OpenedFiles[1]);
    EXPECT_EQ(bytes(OpenedFiles[0]), bytes(first));
    EXPECT_EQ(bytes(OpenedFiles[1]), bytes(second));
    // The paths differ, yet both documents are shown under the plain name.
    EXPECT_EQ(DisplayNames(Opened), (QStringList{"same.pdf", "same.pdf"}));

    // The first paste's document is still open: a later one leaves its file be.
    copy({third});
    Settle();
    WindowActivated.Raise();
    const auto next = WaitFor(Service->GetPageListAsync(Documents()));
    ASSERT_NE(next.Pages, nullptr);
    EXPECT_EQ(next.Pages->CopiedPages().size(), 3);
    ASSERT_EQ(OpenedFiles.size(), 3);
    // A set drops repeats, so 3 means that no path was used twice over both pastes.
    EXPECT_EQ(QSet<QString>(OpenedFiles.begin(), OpenedFiles.end()).size(), 3);
    EXPECT_EQ(bytes(OpenedFiles[0]), bytes(first));
    EXPECT_EQ(bytes(OpenedFiles[2]), bytes(third));
}

TEST_F(ClipboardPagesTest, AnUnusableFileKeepsTheListAndReleasesEveryDocumentItOpened)
{
    FakePdf corrupt = Pages(1);
    corrupt.corrupt = true;
    FakePdf locked = Pages(1);
    locked.password = QStringLiteral("secret");
    struct Case
    {
        QList<std::pair<QString, FakePdf>> files;
        ClipboardError error;
    };
    // The unusable file comes last, then first, then there are two of them. A good file beside it
    // must be closed as well, since a failed import gives back no list at all.
    const Case cases[] = {
        {{{QStringLiteral("good.pdf"), Pages(2)}, {QStringLiteral("bad.pdf"), corrupt}}, ClipboardError::CorruptedDocument},
        {{{QStringLiteral("locked.pdf"), locked}, {QStringLiteral("good.pdf"), Pages(2)}},
         ClipboardError::PasswordProtectedDocument},
        // Corruption is told before a password.
        {{{QStringLiteral("locked.pdf"), locked}, {QStringLiteral("bad.pdf"), corrupt}}, ClipboardError::CorruptedDocument},
    };
    for (const auto& c : cases) {
        // The fixture keeps adding to this list, so it is emptied to count from 0: 2 documents
        // after the first paste, 4 after the second.
        Opened.clear();
        ExternalFiles(c.files);

        const auto result = WaitFor(Service->GetPageListAsync(Documents()));

        EXPECT_EQ(result.Error, c.error);
        EXPECT_EQ(result.Pages, nullptr);
        // Two in each case, so a bad first file does not keep the second from being opened.
        // Without that, corruption behind a locked file would go unnoticed.
        EXPECT_EQ(Opened.size(), 2);
        EXPECT_TRUE(AllClosed(Opened));
        // Still files on the clipboard: the next paste tries them again.
        EXPECT_EQ(Service->GetLatestClipboardItemType(), ItemType::Document);
        WaitFor(Service->GetPageListAsync(Documents()));
        EXPECT_EQ(Opened.size(), 4);
        EXPECT_TRUE(AllClosed(Opened));
    }
}

// A cloud document's pages are taken from a local copy of its file, which is
// closed once the pages are copied; the cloud document is not touched.
TEST_F(ClipboardPagesTest, ACloudDocumentsPagesComeFromALocalCopyClosedAfterwards)
{
    // 999 marks the cloud document's own pages. Seeing 50 or 60 later shows that pages came from a
    // local copy, and from which of the two.
    const auto plan = OpenCloud(QStringLiteral("Plan"), 3, 999);
    ASSERT_TRUE(plan->IsOnline());
    WidthOf = {{QStringLiteral("Plan.pdf"), 50}, {QStringLiteral("Plan (2).pdf"), 60}};

    WaitFor(Service->ClearAndSetPages(Documents(), {3, 1}, plan));
    Settle();

    EXPECT_EQ(ClipboardFiles(), QStringList{WorkPath("temp/ClipboardFiles/Plan copy (pages 1,3).pdf")});
    EXPECT_EQ(PageWidths(Service->PageList() ? &*Service->PageList() : nullptr), (QList<double>{50, 50}));
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0]->DisplayName(), QStringLiteral("Plan.pdf"));
    // The local copy lies in the temporary folder itself.
    EXPECT_EQ(OpenedFiles[0], WorkPath("temp/Plan.pdf"));
    EXPECT_TRUE(AllClosed(Opened));
    EXPECT_EQ(plan->LoadingState().Value(), DocLoadingState::Ready);
    EXPECT_EQ(plan->Document()->PageCount(), 3u);

    // A local copy still in the folder keeps its name: the next one gets
    // another file name and opens under the plain name.
    WaitFor(Service->ClearAndSetDocuments(Documents(), {plan}));
    ASSERT_EQ(Opened.size(), 2);
    EXPECT_EQ(OpenedFiles[1], WorkPath("temp/Plan (2).pdf"));
    EXPECT_EQ(Opened[1]->DisplayName(), QStringLiteral("Plan.pdf"));
    // All three pages this time, and 60 shows that they were read from the second file and not
    // from the copy left by the first.
    EXPECT_EQ(PageWidths(Service->PageList() ? &*Service->PageList() : nullptr), (QList<double>{60, 60, 60}));
    EXPECT_TRUE(AllClosed(Opened));
    EXPECT_EQ(plan->LoadingState().Value(), DocLoadingState::Ready);
}

TEST_F(ClipboardPagesTest, ALocalCopysFileNameIsAPlainNameFromTheDisplayName)
{
    struct Case
    {
        QString DisplayName;
        QString FileName;
        QString OpenedAs;
    };
    // An upper-case extension is replaced and not doubled, and a name without one gets .pdf. Both
    // names with slashes fall back to Document: the first takes Document.pdf, so the second lands
    // in Document (2).pdf but still opens under the plain name. The order of the cases matters for
    // that.
    const Case cases[] = {
        {QStringLiteral("Budget.PDF"), QStringLiteral("Budget.pdf"), QStringLiteral("Budget.pdf")},
        {QStringLiteral("Q3 notes"), QStringLiteral("Q3 notes.pdf"), QStringLiteral("Q3 notes.pdf")},
        // Names that would leave the folder or are no file names.
        {QStringLiteral("../../outside"), QStringLiteral("Document.pdf"), QStringLiteral("Document.pdf")},
        {QStringLiteral("a/b"), QStringLiteral("Document (2).pdf"), QStringLiteral("Document.pdf")},
    };
    QStringList openedAs;
    QStringList files;
    for (const auto& c : cases) {
        const auto cloud = OpenCloud(c.DisplayName, 1, 100);
        WaitFor(Service->ClearAndSetDocuments(Documents(), {cloud}));
        openedAs.push_back(c.OpenedAs);
        files.push_back(WorkPath("temp/" + c.FileName));
    }
    // Compared after the loop, so the lists also show that each copy opened exactly one document.
    EXPECT_EQ(DisplayNames(Opened), openedAs);
    EXPECT_EQ(OpenedFiles, files);
    // Closing a document leaves its file in place, which is why a repeated name needs a number.
    for (const auto& file : files)
        EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    // This is where ../../outside.pdf would lead from temp/ClipboardFiles.
    EXPECT_FALSE(QFileInfo::exists(WorkPath("outside.pdf")));
    EXPECT_TRUE(AllClosed(Opened));
}

TEST_F(ClipboardPagesTest, ALocalCopyThatDoesNotOpenCopiesNothing)
{
    const auto plan = OpenCloud(QStringLiteral("Plan"), 2, 100);
    FailOpening = true;

    EXPECT_THROW(WaitFor(Service->ClearAndSetPages(Documents(), {1}, plan)), Shared::Diagnostics::IOException);

    // The local copy is opened before a combined document is asked for, so a failure leaves
    // nothing half made.
    EXPECT_TRUE(Combined.isEmpty());
    EXPECT_FALSE(Service->PageList().has_value());
    EXPECT_TRUE(ClipboardFiles().isEmpty());
    EXPECT_EQ(plan->LoadingState().Value(), DocLoadingState::Ready);
}

} // namespace

} // namespace clipboard_pages_test
} // namespace Kestrova::Services

/*
 * Runs the bookmark adapters against a real PDF document instead of a fake one. The fixture writes
 * an outlined PDF to a temporary folder, opens it as a ContextDoc with its own scratch directory,
 * and hands it to the adapter through a document list that knows one id. Edits go through the
 * adapter into the document, and the reports they cause are posted to the UI thread, so a test has
 * to process events before it looks at what the client saw. The last test also undoes and redoes
 * edits, saves the document and reads the outline back with the qpdf tool.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Views/Parts/MainMenu/Bookmarks/BookmarkFakes.h"
#include "Views/Parts/MainMenu/Bookmarks/OutlinedPdf.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Views/Parts/MainMenu/Navigation/Bookmarks/BookmarksModelAdapter.h"

#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace bookmarks_model_adapter_test {

using namespace Kestrova;
using namespace Kestrova::Views::Parts::MainMenu::Bookmarks;
using Kestrova::Testing::WaitFor;
using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;

// Stands in for the list of open documents. Any id other than Id gives null, which is how the
// tests make a closed document.
class Documents final : public Kestrova::Services::IDocumentsReadOnly
{
public:
    std::shared_ptr<ContextDoc> GetDocById(QUuid docId) const override { return docId == Id ? Doc : nullptr; }
    QUuid Id = QUuid::createUuid();
    std::shared_ptr<ContextDoc> Doc;
};

// Writes each report down as text in order of arrival, so a test can compare the whole sequence. A
// removal is recorded without a title.
class Reports final : public IBookmarksModelAdapterClient
{
public:
    void BookmarkAdded(const BookmarkPtr& b) override { Seen << QStringLiteral("added ") + (b ? b->Title() : QString()); }
    void BookmarkRemoved(const BookmarkPtr&) override { Seen << QStringLiteral("removed"); }
    void BookmarkModified(const BookmarkPtr& b) override
    {
        Seen << QStringLiteral("modified ") + (b ? b->Title() : QString());
    }
    void DocumentModified() override { Seen << QStringLiteral("document"); }
    QStringList Seen;
};

class BookmarksModelAdapterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        const QString root = folder.path();
        QDir().mkpath(root + QStringLiteral("/user"));
        QDir().mkpath(root + QStringLiteral("/scratch"));
        const QString path = root + QStringLiteral("/user/Outlined.pdf");
        kit_test::write_file(path.toStdString(), ::Kestrova::Views::Parts::MainMenu::Bookmarks::Testing::OutlinedPdf());
        auto stub = Kestrova::Services::ContextDocs::Stub(QStringLiteral("Outlined"));
        // The user file and the ContextDoc are built from the same stub, so both carry the same
        // access token.
        auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(path, StorageType::External), stub.SourceFileAccessToken);
        auto pdf = std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
        docs->Doc = std::make_shared<ContextDoc>(
            stub, userFile, std::make_shared<Kestrova::Services::NoOnlineDocuments>(),
            [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The factory reads author through the captured fixture. author is declared ahead
                // of docs, so it is destroyed after the fixture has let go of the document.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        // The scratch directory has to be set up before the PDF is asked for. Both steps are
        // asynchronous and are waited for here, so the tests start with a document that is loaded.
        WaitFor(docs->Doc->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            root + QStringLiteral("/scratch"), StorageType::LocalState)));
        WaitFor(docs->Doc->EnsurePdfDocIsReady());
        ASSERT_NE(docs->Doc->Document(), nullptr);
        ui = std::make_shared<Kestrova::Services::UIThreadService>(&context);
        adapter = std::make_shared<BookmarksModelAdapter>(&reports, ui, docs);
    }
    void TearDown() override
    {
        // The adapter goes first so that it stops reporting. The saves still under way are then
        // waited for, because the temporary folder is deleted along with the fixture. Both
        // pointers can be null here: a test may have reset the adapter, and SetUp may have stopped
        // at a failed assertion.
        if (adapter)
            adapter->Dispose();
        if (docs->Doc)
            WaitFor(docs->Doc->WaitForOutstandingSaves());
    }
    void Settle()
    {
        // Handling one posted event can post another, so a few rounds are run instead of one.
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
    }
    QStringList Titles(const std::shared_ptr<Shared::Document::Objects::IDocumentBookmark>& parent = nullptr)
    {
        QStringList titles;
        // Reads one level of the outline, the top one when parent is null. A row looks like
        // "Chapter One p1", and a bookmark without a target page shows p0.
        for (const auto& b : adapter->SearchBookmarks(docs->Id, parent))
            titles << QStringLiteral("%1 p%2").arg(b->Title()).arg(b->TargetPage() ? b->TargetPage()->PageNumber() : 0);
        return titles;
    }
    // An index of -1 places the bookmark last under its parent, and a null parent means the top
    // level.
    Shared::Document::Data::DataBookmark Data(const QString& title, int page, int index,
                                              std::shared_ptr<Shared::Document::Objects::IDocumentBookmark> parent)
    {
        Shared::Document::Data::DataBookmark data;
        data.SetTitle(title);
        data.SetTargetPage(adapter->GetPage(docs->Id, page));
        data.SetIndex(index);
        data.SetParent(std::move(parent));
        return data;
    }

    // Declared first and so destroyed last, after the members that work with files inside it.
    QTemporaryDir folder;
    Kestrova::Services::AuthorSettings author;
    std::shared_ptr<Documents> docs = std::make_shared<Documents>();
    QObject context;
    std::shared_ptr<Kestrova::Services::UIThreadService> ui;
    Reports reports;
    std::shared_ptr<BookmarksModelAdapter> adapter;
};

TEST_F(BookmarksModelAdapterTest, ReadsAndAClosedDocumentReadsAsEmpty)
{
    EXPECT_EQ(Titles(), (QStringList{"Chapter One p1", "Chapter Two p3"}));
    EXPECT_EQ(adapter->GetPageCount(docs->Id), 4);
    // The document has four pages, so page 5 throws. The same call for a closed document gives
    // null instead, since there is no page count to exceed.
    EXPECT_THROW(adapter->GetPage(docs->Id, 5), std::exception);
    const QUuid closed = QUuid::createUuid();
    EXPECT_TRUE(adapter->SearchBookmarks(closed, nullptr).isEmpty());
    EXPECT_EQ(adapter->GetPageCount(closed), 0);
    EXPECT_EQ(adapter->GetPage(closed, 1), nullptr);
    EXPECT_EQ(adapter->AddBookmark(closed, Shared::Document::Data::DataBookmark(), nullptr), nullptr);
}

TEST_F(BookmarksModelAdapterTest, ReportsArePostedOncePerEventAndDroppedAfterDispose)
{
    struct Case
    {
        const char* what;
        int listens;
        bool dispose;
        QStringList seen;
    };
    // The disposing case has to stay last, because the adapter is gone after it.
    for (const auto& c : {Case{"listened twice", 2, false, {"added Appendix"}},
                          Case{"disposed before the post runs", 1, true, {}}}) {
        reports.Seen.clear();
        // Listening twice to the same document must not double the reports: one add gives one
        // line.
        for (int i = 0; i < c.listens; ++i)
            adapter->ListenTo(docs->Id);
        const auto added = adapter->AddBookmark(docs->Id, Data("Appendix", 4, -1, nullptr), nullptr);
        ASSERT_NE(added, nullptr);
        // Posted even on the UI thread: nothing yet.
        EXPECT_TRUE(reports.Seen.isEmpty()) << c.what;
        // The report is already posted but hasn't run yet, so this checks that a pending report is
        // dropped as well.
        if (c.dispose)
            adapter->Dispose();
        Settle();
        EXPECT_EQ(reports.Seen, c.seen) << c.what;
        // The reset makes TearDown pass over the disposed adapter. In the other case the bookmark
        // is deleted again, so the next case starts from the same outline.
        if (c.dispose)
            adapter.reset();
        else
            adapter->DeleteBookmark(docs->Id, added);
        Settle();
    }
}

// The adapter handed the document itself: the same reads and edits, and
// reports only while it listens to a document.
TEST_F(BookmarksModelAdapterTest, TheAdapterByDocumentReadsEditsAndReportsWhileItListens)
{
    // A client and a UI thread service are both required, and the constructor throws if either is
    // null.
    EXPECT_THROW(BookmarksModelAdapterV2(nullptr, ui), std::exception);
    EXPECT_THROW(BookmarksModelAdapterV2(&reports, nullptr), std::exception);
    auto byDoc = std::make_shared<BookmarksModelAdapterV2>(&reports, ui);
    const auto doc = docs->Doc;
    QStringList titles;
    for (const auto& b : byDoc->SearchBookmarks(doc, nullptr))
        titles << b->Title();
    EXPECT_EQ(titles, (QStringList{"Chapter One", "Chapter Two"}));
    EXPECT_EQ(byDoc->GetPageCount(doc), 4);
    EXPECT_TRUE(byDoc->SearchBookmarks(nullptr, nullptr).isEmpty()) << "no document";
    EXPECT_EQ(byDoc->GetPageCount(nullptr), 0);

    struct Case
    {
        const char* what;
        bool listen;
        QStringList seen;
    };
    for (const auto& c : {Case{"listening twice", true, {"added Appendix"}}, Case{"pointed at none", false, {}}}) {
        reports.Seen.clear();
        // The second call in each case decides the result. Repeating the document still gives one
        // report per edit, while null ends the listening, so the add below reaches the PDF but not
        // the client.
        byDoc->ListenTo(doc);
        if (c.listen)
            byDoc->ListenTo(doc);
        else
            byDoc->ListenTo(nullptr);
        Shared::Document::Data::DataBookmark data;
        data.SetTitle(QStringLiteral("Appendix"));
        data.SetTargetPage(byDoc->GetPage(doc, 4));
        data.SetIndex(-1);
        const auto added = byDoc->AddBookmark(doc, data, nullptr);
        ASSERT_NE(added, nullptr) << c.what;
        Settle();
        EXPECT_EQ(reports.Seen, c.seen) << c.what;
        byDoc->DeleteBookmark(doc, added);
        Settle();
    }
    byDoc->Dispose();
}

TEST_F(BookmarksModelAdapterTest, EditsAreSavedInThePdf)
{
    adapter->ListenTo(docs->Id);
    const auto top = adapter->SearchBookmarks(docs->Id, nullptr);
    ASSERT_EQ(top.size(), 2);
    // Index 0 under Chapter One makes this its first child. It doesn't show in the plain Titles()
    // below, which reads the top level alone.
    ASSERT_NE(adapter->AddBookmark(docs->Id, Data("Section 1.1", 2, 0, top[0]), top[0]), nullptr);
    // The update passes the bookmark's present index, so the title and the page change but not the
    // place.
    auto renamed = Data("Chapter 2", 4, top[1]->Index(), nullptr);
    adapter->UpdateBookmark(docs->Id, top[1], renamed);
    const auto appendix = adapter->AddBookmark(docs->Id, Data("Appendix", 4, -1, nullptr), nullptr);
    ASSERT_NE(appendix, nullptr);
    adapter->DeleteBookmark(docs->Id, appendix);
    Settle();
    EXPECT_EQ(Titles(), (QStringList{"Chapter One p1", "Chapter 2 p4"}));
    // Undoing the delete puts it back at the bottom.
    ASSERT_TRUE(docs->Doc->DataEditor().CanUndo());
    docs->Doc->DataEditor().Undo();
    Settle();
    EXPECT_EQ(Titles(), (QStringList{"Chapter One p1", "Chapter 2 p4", "Appendix p4"}));
    EXPECT_EQ(Titles(adapter->SearchBookmarks(docs->Id, nullptr).first()), QStringList{"Section 1.1 p2"});

    // An item deleted with a child comes back with it, in its place; redo
    // deletes the item made again.
    adapter->DeleteBookmark(docs->Id, adapter->SearchBookmarks(docs->Id, nullptr).first());
    // Read without Settle: the outline itself changes at once, and just the reports wait for the
    // event loop.
    EXPECT_EQ(Titles(), (QStringList{"Chapter 2 p4", "Appendix p4"}));
    docs->Doc->DataEditor().Undo();
    EXPECT_EQ(Titles(), (QStringList{"Chapter One p1", "Chapter 2 p4", "Appendix p4"}));
    EXPECT_EQ(Titles(adapter->SearchBookmarks(docs->Id, nullptr).first()), QStringList{"Section 1.1 p2"});
    docs->Doc->DataEditor().Redo();
    EXPECT_EQ(Titles(), (QStringList{"Chapter 2 p4", "Appendix p4"}));
    // Brings Chapter One and its child back once more, since the saved file is expected to hold
    // Section 1.1.
    docs->Doc->DataEditor().Undo();
    Settle();
    // Nine edits, undos and redos have run by now. The check is a lower bound and doesn't fix the
    // exact number of reports.
    EXPECT_GE(reports.Seen.size(), 5) << reports.Seen.join(", ").toStdString();

    // Saved in the test's own folder: the locale run saves its copy at the
    // same time, and one run's save must not be read by the other's check.
    const QString out = folder.filePath(QStringLiteral("bookmarks-edited.pdf"));
    WaitFor(docs->Doc->SaveScratchAndCopyTo(std::make_shared<FileWrapper>(out, StorageType::External)));
    QProcess qpdf;
    // An independent reader checks the saved file, so the test doesn't rely on the library that
    // wrote it. qpdf has to be on the path: if it can't be started, the wait returns false and the
    // test fails there.
    qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--json"), QStringLiteral("--json-key=outlines"), out});
    ASSERT_TRUE(qpdf.waitForFinished(30000));
    const QString json = QString::fromUtf8(qpdf.readAllStandardOutput());
    EXPECT_TRUE(json.contains(QStringLiteral("\"title\": \"Section 1.1\""))) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"title\": \"Chapter 2\""))) << json.toStdString();
    EXPECT_TRUE(json.contains(QStringLiteral("\"title\": \"Appendix\""))) << json.toStdString();
    // The old title must be gone, which shows that the rename replaced the entry and didn't add a
    // second one.
    EXPECT_FALSE(json.contains(QStringLiteral("Chapter Two"))) << json.toStdString();
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(out, QStringLiteral(KV_TEST_ARTIFACTS), QStringLiteral("bookmarks-edited.pdf")));
}

} // namespace bookmarks_model_adapter_test

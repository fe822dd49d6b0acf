/*
 * Runs the insert, rotate and delete page menus against a real four-page PDF on disk. One owner
 * object serves the three menus and hands them the document, its editor and the active page, so an
 * edit made through one menu is what the next one starts from. The active page is a plain number
 * that the test sets before it resets a menu. Page sizes and rotations are read from the open
 * document after the edits, and the saved copy is then checked with external PDF tools.
 */
#include "Services/DocumentHosts/DocumentHostFakes.h"
#include "Views/Parts/MainMenu/Options/InsertPageFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/DeletePageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"
#include "Kv.App/Views/Parts/MainMenu/Options/RotatePageOptionsProxy.h"

#include "Kv.Shared.Canvas.Model/Data/ContextDoc/ContextDoc.h"
#include "Kv.Shared.Canvas.Model/Data/ContextDoc/DataEditor.h"
#include "Kv.Shared.Canvas.Model/Data/Scratch/DocumentScratch.h"
#include "Kv.Shared.Canvas.Model/Data/Storage/UserPdfFile.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/DocumentViewerServices.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/PagesDeleteArgs.h"
#include "Kv.Shared.Services.UI/Storage/DirectoryWrapper.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/Pdf/PdfTestFiles.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace Kestrova::Views::Parts::MainMenu::Options {
namespace insert_page_options_document_test {

namespace {

using ContextDoc = Shared::Canvas::Model::Data::ContextDoc::ContextDoc;
using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Services::Storage::FileWrapper;
using Shared::Services::Storage::StorageType;

// Stands in for the canvas: it holds the active page number and ignores search and rendering. The
// owner, the rotate menu and the delete menu share one instance, so setting Active moves them
// together.
class ActivePage final : public Shared::Canvas::KestrovaCanvas::ICanvasDocumentHostDisplay
{
public:
    std::uint32_t ActivePageNumber() const override { return Active; }
    void SetActivePageNumber(std::uint32_t pageNumber, bool) override { Active = pageNumber; }
    bool IsDisplaying(const Shared::Canvas::Model::Data::ContextDoc::IContextDocForView*) const override { return true; }
    SearchHighlightValue SearchHighlight() const override { return std::nullopt; }
    void SetSearchHighlight(SearchHighlightValue) override {}
    // Returned by reference, which is why Hits is a member and not a temporary made here.
    const SearchHitList& SearchHits() const override { return Hits; }
    void SetSearchHits(SearchHitList) override {}
    SearchHitList Hits;
    void RenderOccurred() override {}
    std::uint32_t Active = 1;
};

// The three page menus' owner over an opened PDF and its real editor.
class DocumentOwner final : public IInsertPageOptionsDelegate,
                            public IRotatePageOptionsDelegate,
                            public IDeletePageOptionsDelegate
{
public:
    std::uint32_t GetPageCount() override { return Doc->Document()->PageCount(); }
    std::shared_ptr<Shared::Document::IPage> GetActivePageObject() override
    {
        // Page numbers start at 1, so Active has to lie between 1 and the current page count.
        // After an insert or delete the same number may mean another page.
        return Doc->Document()->GetPage(Display->Active);
    }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        // The aliasing constructor gives a pointer to the editor that shares ownership of Doc.
        // Whoever holds the editor therefore keeps the whole document alive, and the editor is
        // never deleted on its own.
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(Doc, &Doc->DataEditor());
    }
    std::optional<QList<Data::ColorOption>> GetColorOptions() override { return Data::PageOptionsStatics::ColorOptions(); }
    std::optional<QList<PaperSize>> GetPaperSizes() override { return Data::PageOptionsStatics::PageSizes(); }
    void DeletePages(QList<std::uint32_t> pageNumbers) override
    {
        // The arguments live on the stack and are passed by address, so they exist only until
        // DeletePages returns.
        const Shared::Document::PagesDeleteArgs args(pageNumbers);
        Doc->DataEditor().DeletePages(&args);
    }
    // Answers yes at once, so a delete goes ahead without anybody to press a button.
    Shared::Types::Async::SharedTask<bool> NotificationsConfirm(QString, QString) override { co_return true; }

    // Null until SetUp has built the document, and the methods above dereference it unchecked.
    // They can be called only after a successful SetUp.
    std::shared_ptr<ContextDoc> Doc;
    std::shared_ptr<ActivePage> Display = std::make_shared<ActivePage>();
};

class InsertPageOptionsDocument : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        // A fatal failure here ends SetUp early and the test body is skipped, but TearDown still
        // runs. That is why TearDown checks Doc for null.
        ASSERT_TRUE(folder.isValid());
        const QString root = folder.path();
        QDir().mkpath(root + QStringLiteral("/user"));
        QDir().mkpath(root + QStringLiteral("/scratch"));
        const QString path = root + QStringLiteral("/user/Pages.pdf");
        // Four portrait Letter pages, 612 by 792 points, carrying the texts "Page 1" to "Page 4".
        // Those texts let the test tell the original pages apart after they have moved.
        kit_test::write_file(path.toStdString(), kit_test::text_pdf(4));
        auto stub = Services::ContextDocs::Stub(QStringLiteral("Pages"));
        auto userFile = Shared::Canvas::Model::Data::Storage::UserPdfFile::Create(
            std::make_shared<FileWrapper>(path, StorageType::External), stub.SourceFileAccessToken);
        // The scratch factory captures this pointer by value, so the PDF service outlives SetUp
        // for as long as the document keeps the factory.
        auto pdf = std::make_shared<Services::PdfTron::PdfFileService>();
        owner.Doc = std::make_shared<ContextDoc>(
            stub, userFile, std::make_shared<Services::NoOnlineDocuments>(),
            [pdf](std::shared_ptr<Shared::Services::Storage::IDirectory> directory) {
                return std::make_shared<Shared::Canvas::Model::Data::Scratch::DocumentScratch>(directory, pdf);
            },
            [this](Shared::Canvas::Model::Data::ContextDoc::IDataEditorDelegate& editorDelegate, bool unsaved) {
                // The author settings are reached through the captured fixture, so the fixture
                // must still exist whenever the document calls this factory.
                return std::make_unique<Shared::Canvas::Model::Data::ContextDoc::DataEditor>(editorDelegate, unsaved,
                                                                                             author);
            });
        // The scratch directory is set before the document is made ready. The null check that
        // closes SetUp matters because Pages() uses Document() without one.
        Wait(owner.Doc->InitializeScratchDirectoryAsync(std::make_shared<Shared::Services::Storage::DirectoryWrapper>(
            root + QStringLiteral("/scratch"), StorageType::LocalState)));
        Wait(owner.Doc->EnsurePdfDocIsReady());
        ASSERT_NE(owner.Doc->Document(), nullptr);
    }
    void TearDown() override
    {
        // Saves still running would write into the temporary folder, which goes away with the
        // fixture, so they are waited for here.
        if (owner.Doc)
            Wait(owner.Doc->WaitForOutstandingSaves());
        AsyncTest::TearDown();
    }

    // Each page's width x height and rotation.
    QStringList Pages()
    {
        QStringList pages;
        const auto document = owner.Doc->Document();
        for (std::uint32_t number = 1; number <= document->PageCount(); ++number) {
            const auto page = document->GetPage(number);
            const auto size = page->PaperSize().Dimensions();
            // An upright Letter page gives "612x792@0". The size is the unrotated one: the same
            // page turned counter-clockwise gives "612x792@270", not a swapped width and height.
            pages << QStringLiteral("%1x%2@%3").arg(size.Width()).arg(size.Height()).arg(static_cast<int>(page->Rotation()));
        }
        return pages;
    }

    static QString PageText(const QString& pdf, int page)
    {
        QProcess text;
        // The same number as first and last page limits the output to one page, and the final dash
        // sends the text to standard output.
        text.start(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                    QStringLiteral("-")});
        // A tool that does not start or finish in 30 seconds also gives an empty string. An
        // expectation of no text therefore proves something only beside others that do find text
        // in the same file.
        return text.waitForFinished(30000) ? QString::fromUtf8(text.readAllStandardOutput()) : QString();
    }

    // The share of a page's pixels that are not white, from a small rendering.
    double InkOf(const QString& pdf, int page)
    {
        const QString prefix = folder.filePath(QStringLiteral("page-%1").arg(page));
        QProcess render;
        // At 36 dots per inch a 612 by 792 point page becomes about 306 by 396 pixels, few enough
        // to read one by one. The singlefile switch leaves the page number out of the output name,
        // so the image is found at the prefix plus ".png".
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                  QString::number(page), QStringLiteral("-r"), QStringLiteral("36"),
                                                  QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, prefix});
        // Minus one marks a failed rendering. It lies below any real share, so a "greater than"
        // check fails instead of taking the page for a blank one.
        if (!render.waitForFinished(30000))
            return -1;
        const QImage image(prefix + QStringLiteral(".png"));
        if (image.isNull())
            return -1;
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += image.pixelColor(x, y) != QColor(Qt::white) ? 1 : 0;
        return static_cast<double>(inked) / (image.width() * image.height());
    }

    // Members are destroyed in reverse order: the owner lets go of the document first, then the
    // author settings go, and the folder is removed last.
    QTemporaryDir folder;
    Services::AuthorSettings author;
    DocumentOwner owner;
};

// Follows the four pages through the edits. Two pages go in after page 1, so old pages 2, 3 and 4
// become 4, 5 and 6; page 4 is then turned and page 6 deleted.
TEST_F(InsertPageOptionsDocument, GridPagesAfterPageOneUndoRedoThenRotateAndDeleteThroughTheOtherMenus)
{
    const QString letter = QStringLiteral("612x792@0");
    auto insert = std::make_shared<InsertPageOptionsProxy>(&owner);
    // The active page is set before the reset because the reset copies it into the insert position
    // and picks the size that matches it.
    owner.Display->Active = 1;
    insert->OnCommandReset();
    EXPECT_EQ(insert->InsertPagePosition(), 1u);
    EXPECT_EQ(insert->SelectedPageSize(), PaperSize::USLetter());
    insert->SetSelectedPageSize(PaperSize::A4());
    insert->SetSelectedOrientation(InsertPageOptionsProxy::PageOrientation::Landscape);
    insert->SetPagesToAdd(2);
    for (const auto& option : insert->ColorOptions().ToList())
        if (option.Key() == QLatin1String("GridPaper"))
            insert->SetSelectedColor(option);
    insert->SetSelectedBackgroundPattern(PageOverlayMode::GridEngineering);
    Wait(insert->OnCommandInsert());
    // Upright A4 is 595 by 842. Landscape swaps the two numbers and leaves the rotation at 0, so
    // the new pages are really wide and not turned.
    const QStringList inserted = {letter, QStringLiteral("842x595@0"), QStringLiteral("842x595@0"), letter, letter, letter};
    EXPECT_EQ(Pages(), inserted);
    // The document has six pages by now, but the menu keeps the count it read at its last reset.
    EXPECT_EQ(insert->PageCount(), 4u);

    auto& editor = owner.Doc->DataEditor();
    ASSERT_TRUE(editor.CanUndo());
    editor.Undo();
    EXPECT_EQ(Pages(), QStringList(4, letter)) << "one step removes exactly the new pages";
    editor.Redo();
    EXPECT_EQ(Pages(), inserted);

    auto rotate = std::make_shared<RotatePageOptionsProxy>(owner.Display, &owner);
    // Page 4 is the old page 2, moved on by the two new pages.
    owner.Display->Active = 4;
    rotate->OnCommandReset();
    rotate->SetSelectedRotation(RotatePageOptionsProxy::RotationDirection::CounterClockwise);
    Wait(rotate->OnCommandRotate());
    auto remove = std::make_shared<DeletePageOptionsProxy>(owner.Display, &owner);
    // Page 6 is the old page 4, the last one, so its removal leaves five pages and shifts none of
    // the others.
    owner.Display->Active = 6;
    remove->OnCommandReset();
    Wait(remove->OnCommandDelete());
    EXPECT_EQ(Pages(), (QStringList{letter, QStringLiteral("842x595@0"), QStringLiteral("842x595@0"),
                                    QStringLiteral("612x792@270"), letter}));

    const QString artifacts = QStringLiteral(KV_TEST_ARTIFACTS);
    const QString written = folder.filePath(QStringLiteral("page-menus-edited.pdf"));
    // The checks that follow read this written copy through other programs, so they cover what was
    // saved and not only the model in memory.
    Wait(owner.Doc->SaveScratchAndCopyTo(std::make_shared<FileWrapper>(written, StorageType::External)));
    std::string report;
    EXPECT_EQ(kit_test::run_qpdf("--check " + written.toStdString(), &report), 0) << report;
    EXPECT_TRUE(PageText(written, 1).contains(QStringLiteral("Page 1")));
    EXPECT_TRUE(PageText(written, 4).contains(QStringLiteral("Page 2"))) << "turned, and still the second page";
    EXPECT_TRUE(PageText(written, 5).contains(QStringLiteral("Page 3")));
    // Together with the line above, this shows that the delete took the old page 4 and left the
    // old page 3.
    EXPECT_FALSE(PageText(written, 5).contains(QStringLiteral("Page 4")));
    EXPECT_TRUE(PageText(written, 2).trimmed().isEmpty());
    EXPECT_GT(InkOf(written, 2), 0.05) << "the engineering grid is drawn";
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(written, artifacts, QStringLiteral("page-menus-edited.pdf")));
}

} // namespace
} // namespace insert_page_options_document_test
} // namespace Kestrova::Views::Parts::MainMenu::Options

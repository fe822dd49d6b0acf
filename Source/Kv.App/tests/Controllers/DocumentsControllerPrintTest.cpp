// The documents controller's printing and sharing over real documents: the
// pages printed to a PDF-format printer, checked with pdfinfo and qpdf.
#include "Services/FileRoadFixture.h"
#include "Views/Workspace/WorkspaceFakes.h"

#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Document.PdfTron/PdfTronPrinting.h"

#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>

namespace Kestrova::Services::FileRoad {
namespace {

using Views::Workspace::Testing::WorkspaceWindow;

// Three pages; only the second carries an annotation.
std::string SecondPageAnnotated()
{
    // The list position is the object number, counted from 1: the catalog points at object 2, and
    // that one at the pages 3, 4 and 5. The square is object 6, and its /P leads back to page
    // object 4, so a new object inserted in the middle would shift every reference after it.
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Annot /Subtype /Square /Rect [20 20 80 80] /C [0 0 1] /P 4 0 R >>",
    });
}

// Stands in for the printing service. Both parameters are taken by value so that the coroutine's
// frame owns them for as long as it runs; a reference could outlive what the caller passed.
SharedTask<void> PrintToPdf(std::shared_ptr<Shared::Document::IDocument> document, QString path)
{
    // Printing needs the kit's own document type, not the interface, so the cast decides whether
    // this document can be printed here. A null or foreign document gives a null pointer and ends
    // in the exception below.
    auto kitDocument = std::dynamic_pointer_cast<Shared::Document::PdfTron::PdfTronDocument>(document);
    if (!kitDocument)
        throw std::runtime_error("not a kit document");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    // PDF measures in points, 72 to the inch, so at this resolution one printer dot is one point
    // and the 200 by 200 page keeps its numbers.
    printer.setResolution(72);
    const auto completion = Shared::Document::PdfTron::PrintPages(*kitDocument, printer, {}, {});
    // An ending other than Submitted becomes an exception, so a print that did not happen cannot
    // pass for one that did.
    if (completion != Shared::Document::PdfTron::PdfTronPrintCompletion::Submitted)
        throw std::runtime_error("not printed");
    co_return;
}

// Reads the page count with pdfinfo, a tool independent of the kit that wrote the file. It answers
// -1 when the tool does not finish within 30 seconds or prints no page line, a value that no row
// of the print table expects.
int PdfInfoPages(const QString& path)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    if (!info.waitForFinished(30000))
        return -1;
    const auto match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromUtf8(info.readAllStandardOutput()));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

class DocumentsControllerPrintTest : public FileRoadFixture
{
protected:
    void SetUp() override
    {
        // The base runs first because the controller built next takes the fixture's files and kit.
        FileRoadFixture::SetUp();
        controller = std::make_shared<Controllers::DocumentsController>(
            w.hosts, w.query, w.closed, files, kit, std::make_shared<AuthorSettings>(),
            [](auto, const auto&) { return std::shared_ptr<ContextDoc>(); });
        Controllers::DocumentsController::PrintAndShareServices services;
        // Keeps the four texts of each question in a fixed order and reads confirmAnswer only when
        // asked, so a test can change the answer between two prints without wiring the services
        // again.
        services.Confirm = [this](QString title, QString message, QString confirm, QString cancel) {
            asked << QStringList{title, message, confirm, cancel};
            return Answer(confirmAnswer);
        };
        services.PrintDocument = [this](std::shared_ptr<Shared::Document::IDocument> document) {
            // Counted before the printing starts, so even a print that throws shows up in the
            // count.
            ++prints;
            return PrintToPdf(std::move(document), OutputPath());
        };
        services.ShareFile = [this](std::shared_ptr<IFile> file) {
            shared << file->Name();
            // Looked up during the call itself: what matters is that the file exists at the moment
            // it is offered, whatever becomes of it later.
            sharedExisted = QFile::exists(file->Path());
            return Done();
        };
        controller->SetPrintAndShareServices(std::move(services));
    }

    static SharedTask<bool> Answer(bool value) { co_return value; }
    static SharedTask<void> Done() { co_return; }
    QString OutputPath() const { return WorkPath("printed.pdf"); }
    // Opens the content as a document and puts it in a host of its own. Tests then address it by
    // the host's DocId, which is what Print and Share take.
    std::shared_ptr<IDocumentHost> Tab(const QString& name, const std::string& content)
    {
        auto opened = Open(name, false, false, content);
        opened->Doc()->SetDisplayName(name);
        return w.hosts->CreateWithDocument(opened->Doc());
    }
    QStringList TempPdfs() const { return QDir(WorkPath("app")).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    WorkspaceWindow w;
    std::shared_ptr<Controllers::DocumentsController> controller;
    bool confirmAnswer = true;
    QList<QStringList> asked;
    int prints = 0;
    QStringList shared;
    bool sharedExisted = false;
};

TEST_F(DocumentsControllerPrintTest, PrintsAllPagesOrOnlyTheAnnotatedOnes)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "qpdf not installed";
    // Each row pairs a document and a request with the outcome. With annotatedOnly, the annotated
    // file prints 1 of its 3 pages without a question; a file with no annotations asks once, and
    // then prints all 3 or nothing.
    const struct
    {
        const char* name;
        bool annotated;
        bool annotatedOnly;
        bool confirm;
        bool printed;
        int pages;
        int asked;
    } cases[] = {
        {"every page", true, false, true, true, 3, 0},
        {"annotated pages only", true, true, true, true, 1, 0},
        {"none annotated, all printed after asking", false, true, true, true, 3, 1},
        {"none annotated, declined", false, true, false, false, 0, 1},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one output path, so a file left by the row before would make a declined
        // print look printed.
        QFile::remove(OutputPath());
        asked.clear();
        confirmAnswer = row.confirm;
        // The row name becomes a file name: "none annotated, declined" turns into
        // "none-annotated-declined".
        auto host = Tab(QString::fromLatin1(row.name).replace(u' ', u'-').remove(u','),
                        row.annotated ? SecondPageAnnotated() : kit_test::simple_pdf(3));
        EXPECT_EQ(Kestrova::Testing::WaitFor(controller->Print(host->DocId(), row.annotatedOnly)), row.printed);
        EXPECT_EQ(asked.size(), row.asked);
        // The size check above does not stop the test, so the question is read only in rows that
        // expect one.
        if (row.asked) {
            EXPECT_EQ(asked[0], (QStringList{"NoAnnotationsFound",
                                             "RemovingNonAnnotatedPagesWouldRemoveAllPages\n"
                                             "WouldYouLikeToContinueWithPrintAnnotatedPagesDisabled",
                                             "Continue", "Cancel"}));
        }
        if (!row.printed) {
            EXPECT_FALSE(QFile::exists(OutputPath()));
            continue;
        }
        EXPECT_EQ(PdfInfoPages(OutputPath()), row.pages);
        ExpectSoundPdf(OutputPath());
        // The open document keeps its pages; the copy is gone.
        EXPECT_EQ(host->Doc()->Document()->PageCount(), 3u);
        EXPECT_TRUE(TempPdfs().isEmpty()) << TempPdfs().join(u',').toStdString();
    }
}

TEST_F(DocumentsControllerPrintTest, AnUnknownDocumentIsNotPrintedAndAnUnknownOrCorruptOneNotSharedWithoutThrowing)
{
    // A freshly made id belongs to no tab. Both ways of printing are tried, since choosing
    // annotated pages needs the document earlier than printing does.
    EXPECT_FALSE(Kestrova::Testing::WaitFor(controller->Print(QUuid::createUuid(), false)));
    EXPECT_FALSE(Kestrova::Testing::WaitFor(controller->Print(QUuid::createUuid(), true)));
    Kestrova::Testing::WaitFor(controller->Share(QUuid::createUuid()));

    auto corrupt = Tab(QStringLiteral("Broken"), std::string("not a pdf at all"));
    ASSERT_TRUE(corrupt->Doc()->IsCorrupt());
    Kestrova::Testing::WaitFor(controller->Share(corrupt->DocId()));

    EXPECT_EQ(prints, 0);
    EXPECT_TRUE(shared.isEmpty());
}

// Regression: the annotated pages of a damaged file were asked for through a
// page its page tree never reaches (it loops), and the app crashed.
TEST_F(DocumentsControllerPrintTest, ADamagedFilesAnnotatedPagesAreAskedForWithoutAPageItCannotReach)
{
    // Object 4 sits where the second page should be, but it is a page tree node whose only child
    // is object 2, its own ancestor. Walking down from it leads round in a circle and ends at no
    // second page.
    auto host = Tab(QStringLiteral("Looped"), kit_test::pdf_of_objects({
                                                  "<< /Type /Catalog /Pages 2 0 R >>",
                                                  "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
                                                  "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
                                                  "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>",
                                              }));
    ASSERT_FALSE(host->Doc()->IsCorrupt());
    const auto document = host->Doc()->Document();
    // The count says 2 while page 2 comes back null, so a loop from 1 to PageCount must check each
    // page it gets. These two checks prove that the fixture really has that gap.
    ASSERT_EQ(document->PageCount(), 2u);
    ASSERT_EQ(document->GetPage(2), nullptr) << "the fixture's second page is out of reach";
    confirmAnswer = false;
    EXPECT_FALSE(Kestrova::Testing::WaitFor(controller->Print(host->DocId(), true)));
    EXPECT_EQ(asked.size(), 1) << "no page shows an annotation: the user decides";
    EXPECT_EQ(prints, 0);
}

TEST_F(DocumentsControllerPrintTest, ShareOffersACopyNamedAfterTheDocument)
{
    auto host = Tab(QStringLiteral("Minutes"), kit_test::simple_pdf(2));
    // The tab was opened as "Minutes" and is renamed here, so the shared name below can only come
    // from the display name and not from the file.
    host->Doc()->SetDisplayName(QStringLiteral("Board minutes"));
    Kestrova::Testing::WaitFor(controller->Share(host->DocId()));
    EXPECT_EQ(shared, QStringList{"Board minutes.pdf"});
    EXPECT_TRUE(sharedExisted);
}

} // namespace
} // namespace Kestrova::Services::FileRoad

// New documents made by the documents controller over the PDF kit: blank
// pages and copies of a template's page, each opened as a new tab's context.
#include "Services/FileRoadFixture.h"

#include "Kv.App/Services/DocumentHostQueryService.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"
#include "Kv.DataModel/Controllers/DocumentsController.h"
#include "Kv.DataModel/Services/Analytics/IAnalytics.h"
#include "Kv.Shared.Document.PdfTron/PdfTronOfficeConversion.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Document/IPage.h"

#include <QDir>
#include <QStandardPaths>

namespace Kestrova::Services::FileRoad {
namespace documents_controller_kit_test {

namespace {

using Controllers::ContextResponseType;
using Controllers::DocumentsController;
using Shared::Document::PaperSize;
using Shared::Document::Enumerations::PageOverlayMode;
using Shared::Types::Color::ColorComponents;

// Stands in for analytics and records events as text, "category action label", with a dash when
// there is no label. The other calls do nothing, so tests can compare the whole list exactly.
class Events final : public IAnalytics
{
public:
    SharedTask<void> Suspend() override { co_return; }
    void TrackToolMenuState() override {}
    void TrackToolMenuStateChange(bool) override {}
    void TrackEvent(::Kestrova::Enumerations::AnalyticsCategory category, const QString& action,
                    const std::optional<QString>& label) override
    {
        // The last two texts are filled in by a single arg call, so a percent sign and digit
        // within the action would not be taken for the label's place.
        Tracked.append(QStringLiteral("%1 %2 %3")
                           .arg(static_cast<int>(category))
                           .arg(action, label ? *label : QStringLiteral("-")));
    }
    QStringList Tracked;
};

class DocumentsControllerKitTest : public FileRoadFixture
{
public:
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        // The controller gets the fixture's own file service and kit, so tests can look at the
        // tokens and files it leaves behind. The last argument is the factory for contexts; it
        // captures the fixture, which must therefore outlive any call to it.
        controller = std::make_shared<DocumentsController>(
            hosts, std::make_shared<DocumentHostQueryService>(std::make_shared<AppData::Window::AppModelWindows>()),
            std::make_shared<CountingTabPersistence>(), files, kit, std::make_shared<AuthorSettings>(),
            [this](std::shared_ptr<Shared::Canvas::Model::Data::Storage::UserPdfFile> file, const ContextDocStub& stub) {
                return MakeContext(std::move(file), stub);
            });
        controller->SetAnalytics(events);
    }

    // Every page as large as the first, the temporary file and its token gone.
    void ExpectNewDocument(const std::shared_ptr<ContextDoc>& doc, const QString& title, std::uint32_t pages)
    {
        // A fatal check leaves only this helper, not the test that called it; it is here to keep
        // the lines below from using a null document.
        ASSERT_TRUE(doc);
        EXPECT_EQ(doc->PageCount().Value(), pages) << title.toStdString();
        EXPECT_EQ(doc->DisplayName(), title + QStringLiteral(".pdf"));
        EXPECT_TRUE(doc->IsTemporary());
        const auto pdf = doc->Document();
        ASSERT_TRUE(pdf);
        EXPECT_EQ(pdf->Author(), QStringLiteral("Ada"));
        EXPECT_EQ(pdf->Title(), title);
        // Pages are numbered from 1. The first is the measure for the rest, so the loop starts at
        // 2 and does nothing for a one-page document.
        const auto first = pdf->GetPage(1)->PaperSize();
        for (std::uint32_t page = 2; page <= pages; ++page)
            EXPECT_EQ(pdf->GetPage(page)->PaperSize(), first) << page;
        EXPECT_TRUE(QDir(WorkPath("app/NewFiles")).entryList(QDir::Files).isEmpty());
        EXPECT_TRUE(files->Tokens.empty());
    }

    std::shared_ptr<DocumentsController> controller;
    std::shared_ptr<Events> events = std::make_shared<Events>();
    const PaperSize a4 = PaperSize::A4();
};

TEST_F(DocumentsControllerKitTest, ATemplatesPageIsRepeatedToThePageCount)
{
    const QString path = WorkPath("user/Lined.pdf");
    const std::string bytes = kit_test::simple_pdf(1);
    // The length is passed explicitly because a PDF is binary: a zero byte inside it would
    // otherwise end the copy early.
    Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    struct Case
    {
        // The page count asked for, then the one expected. Asking for 0 still gives one page, as a
        // document cannot be left without any.
        std::uint32_t pageCount, pages;
    };
    for (const Case c : {Case{0, 1}, Case{1, 1}, Case{3, 3}}) {
        const auto response = WaitFor(controller->CreateNewPdfAndContextDoc(
            std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("Lined"), c.pageCount, a4,
            PageOverlayMode::Notebook));
        ASSERT_EQ(response.Status(), ContextResponseType::Successful) << c.pageCount;
        ExpectNewDocument(response.Result(), QStringLiteral("Lined"), c.pages);
        // Each document is disposed before the next round makes another with the same title.
        response.Result()->Dispose();
    }
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll().toStdString(), bytes) << "the template is only read";
    // The label joins the requested count, the paper and the overlay. The first entry therefore
    // says 0, although that document got one page.
    EXPECT_EQ(events->Tracked, (QStringList{"3 Create.Blank 0.A4.Notebook", "3 Create.Blank 1.A4.Notebook",
                                            "3 Create.Blank 3.A4.Notebook"}));
}

TEST_F(DocumentsControllerKitTest, BlankDocumentsHaveTheirPagesPlainOrPatterned)
{
    auto plain = WaitFor(controller->CreateNewPdfAndContextDoc(QStringLiteral("Blank"), 2, a4,
                                                               ColorComponents(255, 250, 230)));
    ASSERT_EQ(plain.Status(), ContextResponseType::Successful);
    ExpectNewDocument(plain.Result(), QStringLiteral("Blank"), 2);
    // Looks at the second page, to show that the paper asked for reaches beyond the first.
    const auto size = plain.Result()->Document()->GetPage(2)->PaperSize();
    EXPECT_EQ(size.Type(), a4.Type());
    plain.Result()->Dispose();

    auto ruled = WaitFor(controller->CreateNewPdfAndContextDoc(QStringLiteral("Ruled"), 4, a4,
                                                               PageOverlayMode::GridEngineering,
                                                               ColorComponents(255, 255, 255)));
    ASSERT_EQ(ruled.Status(), ContextResponseType::Successful);
    ExpectNewDocument(ruled.Result(), QStringLiteral("Ruled"), 4);
    ruled.Result()->Dispose();
    // A plain document is labelled with its colour in hexadecimal: 255, 250 and 230 give FF, FA
    // and E6. With an overlay the pattern's name takes that place, and the colour is not recorded.
    EXPECT_EQ(events->Tracked,
              (QStringList{"3 Create.Blank 2.A4.#FFFAE6", "3 Create.Blank 4.A4.GridEngineering"}));
}

TEST_F(DocumentsControllerKitTest, ACopiedPdfIsRecordedWithoutLabel)
{
    const QString path = WorkPath("user/Report.pdf");
    const std::string bytes = kit_test::simple_pdf(2);
    Put(path, QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // The count of 1 passed here does not shorten the copy: the source has two pages and so does
    // the result.
    const auto response = WaitFor(controller->CreateNewPdfAndContextDoc(
        QStringLiteral("Report"), 1, std::make_shared<FileWrapper>(path, StorageType::External)));
    ASSERT_EQ(response.Status(), ContextResponseType::Successful);
    EXPECT_EQ(response.Result()->PageCount().Value(), 2u);
    response.Result()->Dispose();
    EXPECT_EQ(events->Tracked, QStringList{"3 Create.FromPdf -"});
}

TEST_F(DocumentsControllerKitTest, ATemplateThatIsNoPdfFailsAndMakesNoContext)
{
    const QString path = WorkPath("user/Broken.pdf");
    Put(path, "not a PDF at all");
    // A source that cannot be read as a PDF comes back as an exception and not as a response with
    // another status, so callers must be ready for both. The token list must be empty even on this
    // path.
    EXPECT_ANY_THROW((void)WaitFor(controller->CreateNewPdfAndContextDoc(
        std::make_shared<FileWrapper>(path, StorageType::External), QStringLiteral("Broken"), 2, a4,
        PageOverlayMode::None)));
    EXPECT_TRUE(files->Tokens.empty());
}

TEST_F(DocumentsControllerKitTest, AnOfficeFileIsConvertedIntoANewDocumentUnderItsOwnName)
{
    // Conversion runs an external program, so the test is skipped, not failed, on a machine where
    // that program is not on the search path.
    if (QStandardPaths::findExecutable(Shared::Document::PdfTron::PdfTronOfficeConversion::Current().program).isEmpty())
        GTEST_SKIP() << "no office suite to convert with";
    // The file service must know these extensions before the call. They include .doc, the type of
    // the source below.
    files->OfficeTypes = {QStringLiteral(".doc"), QStringLiteral(".docx"), QStringLiteral(".xlsx"),
                          QStringLiteral(".pptx")};
    const QString path = WorkPath("user/Letter.doc");
    // The content is rich text under a .doc name, a form office programs open by looking at the
    // content.
    Put(path, "{\\rtf1\\ansi Dear reader, this letter has one page.\\par}");
    const auto response = WaitFor(controller->CreateNewPdfAndContextDoc(
        QStringLiteral("Letter"), 1, std::make_shared<FileWrapper>(path, StorageType::External)));
    ASSERT_EQ(response.Status(), ContextResponseType::Successful);
    const auto doc = response.Result();
    // The source's own name and extension are kept here, unlike the title plus .pdf that
    // ExpectNewDocument demands, so the checks are written out instead of using that helper.
    EXPECT_EQ(doc->DisplayName(), QStringLiteral("Letter.doc"));
    EXPECT_EQ(doc->PageCount().Value(), 1u);
    EXPECT_TRUE(doc->IsTemporary());
    EXPECT_TRUE(QDir(WorkPath("app/NewFiles")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(path)) << "the source stays the user's";
    doc->Dispose();
    // For an office source the label is the file's extension, where a copied PDF has none.
    EXPECT_EQ(events->Tracked, QStringList{"3 Create.FromOffice .doc"});
}

} // namespace

} // namespace documents_controller_kit_test
} // namespace Kestrova::Services::FileRoad

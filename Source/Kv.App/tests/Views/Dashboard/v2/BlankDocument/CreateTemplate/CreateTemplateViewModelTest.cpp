// The creation dialog: default names, preview sizes, a picked or dropped
// PDF (also a corrupt and a protected one, written with qpdf), the page
// kept within the document, creation with its retry prompt, and the dialog
// in a window after a real drop.
#include "AppStrings.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplateFakes.h"
#include "Views/Dashboard/v2/BlankDocument/PageTemplatePicker/CustomTemplatePages.h"

#include "Kv.App/Services/ThumbnailDumpService.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/CreateTemplateViews.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Document.PdfTron/Services/PdfFileService.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/SharedTaskWait.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace create_template_view_model_test {

using namespace Kestrova::Testing::CustomTemplates;
using Kestrova::Shared::Services::Localization::Localizer;
using Kestrova::Shared::Services::Storage::FileWrapper;
using Kestrova::Shared::Services::Storage::StorageType;
using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Dashboard::v2::BlankDocument::CreateTemplate::CreateTemplateView;

// Global because the handler below is a plain function that Qt calls without any test object.
QStringList g_creationWarnings;
void CollectCreationWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Everything above the informational level is kept, whether or not it mentions QML, so any
    // stray warning during the real drop fails that test.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_creationWarnings.append(message);
}

class CreateTemplateViewModelTest : public ::testing::Test, public CustomTemplatePages
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        ASSERT_TRUE(folder.isValid());
    }

    // Takes the inherited user as it is at the time of the call, so a test that wants a signed-out
    // user must replace it first.
    std::shared_ptr<CreateTemplateViewModel> Dialog()
    {
        return std::make_shared<CreateTemplateViewModel>(themes, dialogs, files, pdf, thumbnails, login, modals, ui, user,
                                                         service, nullptr);
    }
    // Gives the file as a wrapper, the form in which both the picker and the drop hand files to
    // the dialog. The bytes are written as given, so the name may promise a type that the content
    // does not have.
    std::shared_ptr<FileWrapper> Write(const QString& name, const std::string& bytes)
    {
        const QString path = folder.filePath(name);
        kit_test::write_file(path.toStdString(), bytes);
        return std::make_shared<FileWrapper>(path, StorageType::External);
    }
    std::shared_ptr<FileWrapper> Pdf(const QString& name, int pages = 3) { return Write(name, kit_test::simple_pdf(pages)); }
    // Loads the file as the picker would give it.
    void Load(CreateTemplateViewModel& dialog, std::shared_ptr<FileWrapper> file)
    {
        // Returns only when the loading task has finished, so the document's name and page count
        // can be checked right after it.
        Kestrova::Testing::WaitFor(dialog.DoAddFile(std::move(file)));
    }
    // Looks up a text the way the app does, so expected messages follow the string table instead
    // of being written out here.
    static QString Text(const char* key) { return Localizer::LocalizeByKeyOrDefault(QString::fromLatin1(key)); }

    QTemporaryDir folder;
    std::shared_ptr<PickingFiles> files = std::make_shared<PickingFiles>();
    std::shared_ptr<Kestrova::Services::PdfTron::PdfFileService> pdf = std::make_shared<Kestrova::Services::PdfTron::PdfFileService>();
    std::shared_ptr<SizedThumbnails> thumbnails = std::make_shared<SizedThumbnails>();
};

// Checks the two static helpers with plain values first, then the state of a dialog that has no
// file yet.
TEST_F(CreateTemplateViewModelTest, NamesTheTemplateAfterItsSourceAndFitsThePreview)
{
    struct NameCase
    {
        QString source;
        QString name;
    };
    // The extension is replaced wherever it occurs and only in lower case: INVOICE.PDF stays
    // whole, while Notes.pdf.pdf gets the suffix twice. The name of 200 letters shows that nothing
    // is shortened at this stage.
    const NameCase names[] = {
        {"Invoice.pdf", "Invoice-template"},
        {"INVOICE.PDF", "INVOICE.PDF"},
        {"Notes.pdf.pdf", "Notes-template-template"},
        {QString(200, QLatin1Char('x')) + ".pdf", QString(200, QLatin1Char('x')) + "-template"},
    };
    for (const auto& c : names)
        EXPECT_EQ(CreateTemplateViewModel::DefaultTemplateName(c.source), c.name) << c.source.toStdString();

    struct SizeCase
    {
        QSize pixels;
        QSize shown;
    };
    // Wide pictures are led by a width of 240, the others by a height of 260, and fractions are
    // cut: 1294 by 1000 gives 240 * 1000 / 1294 = 185, and 1000 by 1294 gives 260 * 1000 / 1294 =
    // 200. A square counts as tall and so becomes 260 wide. An empty size gives the placeholder of
    // 168 by 215.
    const SizeCase sizes[] = {
        {{1000, 1294}, {200, 260}}, {{1294, 1000}, {240, 185}}, {{1000, 1000}, {260, 260}},
        {{1344, 1720}, {203, 260}}, {{0, 0}, {168, 215}},
    };
    for (const auto& c : sizes)
        EXPECT_EQ(CreateTemplateViewModel::FitPreview(c.pixels), c.shown) << c.pixels.width() << "x" << c.pixels.height();

    // With no file the dialog shows the same 168 by 215 as the empty size above.
    const auto dialog = Dialog();
    EXPECT_EQ(dialog->PreviewPageWidth(), 168);
    EXPECT_EQ(dialog->PreviewPageHeight(), 215);
    EXPECT_TRUE(dialog->ShowFilePicker());
    EXPECT_FALSE(dialog->CanCreateTemplate());
    // The null stands in the place of the modal service, and the constructor has to refuse it at
    // once instead of failing when the dialog wants to go back.
    EXPECT_THROW(std::make_shared<CreateTemplateViewModel>(themes, dialogs, files, pdf, thumbnails, login, nullptr, ui,
                                                           user, service, nullptr),
                 Kestrova::Shared::Diagnostics::ArgumentNullException);
}

// Follows one dialog through picking, paging, a cancelled second pick and the removal of the file.
// The steps build on each other, so their order matters.
TEST_F(CreateTemplateViewModelTest, APickedPdfGivesItsNamePagesPaperSizeAndPreview)
{
    const auto dialog = Dialog();
    // Only one file is queued, so the second DoAddFile further down finds nothing to pick and acts
    // as a cancelled picker.
    files->Picked.push_back(Pdf(QStringLiteral("Invoice.pdf")));
    Kestrova::Testing::WaitFor(dialog->DoAddFile());
    EXPECT_EQ(files->Picks, 1);
    EXPECT_TRUE(dialog->IsCreateWithFilePicker());
    EXPECT_FALSE(dialog->ShowFilePicker());
    EXPECT_EQ(dialog->DocumentName(), QStringLiteral("Invoice.pdf"));
    EXPECT_EQ(dialog->TemplateName(), QStringLiteral("Invoice-template"));
    // Invoice has 7 letters and -template has 9, which makes 16.
    EXPECT_EQ(dialog->TemplateNameLength(), 16);
    EXPECT_EQ(dialog->PageCount(), 3);
    EXPECT_EQ(dialog->SelectedPageNumber(), 1);
    EXPECT_EQ(dialog->SelectedPagePaperSize().Type(), Kestrova::Shared::Document::PageType::USLetter);
    // Entries read as page, then the requested size. Loading asks for the first page once.
    EXPECT_EQ(thumbnails->Asked, QStringList{QStringLiteral("1:1344x1720")});
    EXPECT_FALSE(dialog->PreviewPage().isEmpty());
    // The shown size comes from the picture that was returned, not from the size asked for: 1344
    // by 1720 would have given a width of 203.
    EXPECT_EQ(QSize(dialog->PreviewPageWidth(), dialog->PreviewPageHeight()), QSize(200, 260));
    EXPECT_TRUE(dialog->CanCreateTemplate());

    // The page stays within the document before one is read.
    struct PageCase
    {
        int asked;
        int kept;
    };
    // The document has 3 pages, so 7 ends at 3, and both 0 and -4 end at 1.
    const PageCase pages[] = {{2, 2}, {7, 3}, {0, 1}, {-4, 1}};
    for (const auto& c : pages) {
        dialog->SetSelectedPageNumber(c.asked);
        EXPECT_EQ(dialog->SelectedPageNumber(), c.kept) << c.asked;
    }
    // Loading asked once, and the pages 2, 3 and 1 once each, which makes four. The final -4
    // leaves the page at 1, where it already was, and so adds no request.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return thumbnails->Asked.size() == 4; }, 20000));
    EXPECT_EQ(thumbnails->Asked.mid(1), (QStringList{"2:1344x1720", "3:1344x1720", "1:1344x1720"}));

    // A cancelled picker changes nothing.
    Kestrova::Testing::WaitFor(dialog->DoAddFile());
    EXPECT_EQ(dialog->DocumentName(), QStringLiteral("Invoice.pdf"));

    // Removing the file brings the drop zone and the placeholder back.
    dialog->DeleteSelectedFileCommand().Execute(QVariant());
    EXPECT_TRUE(dialog->ShowFilePicker());
    EXPECT_TRUE(dialog->PreviewPage().isEmpty());
    EXPECT_EQ(QSize(dialog->PreviewPageWidth(), dialog->PreviewPageHeight()), QSize(168, 215));
    EXPECT_FALSE(dialog->CanCreateTemplate());
    EXPECT_EQ(dialog->TemplateName(), QStringLiteral("Invoice-template")) << "the name stays";
    // The page count of the removed file stays too; it is CanCreateTemplate that tells whether
    // there is a document.
    EXPECT_EQ(dialog->PageCount(), 3);
}

// Covers the whole way from a loaded file through the returned thumbnail to the shown size, where
// the earlier test called FitPreview directly.
TEST_F(CreateTemplateViewModelTest, PreviewsFitTheirBox)
{
    struct Case
    {
        QSize thumbnail;
        QSize shown;
    };
    const Case cases[] = {{{1000, 1294}, {200, 260}}, {{1294, 1000}, {240, 185}}, {{900, 900}, {260, 260}}};
    for (const auto& c : cases) {
        // Set before the file is loaded, because loading is what asks for the thumbnail.
        thumbnails->Size = c.thumbnail;
        const auto dialog = Dialog();
        Load(*dialog, Pdf(QStringLiteral("Page.pdf"), 1));
        EXPECT_EQ(QSize(dialog->PreviewPageWidth(), dialog->PreviewPageHeight()), c.shown);
    }
}

// Both files fail to open but for different reasons, and the user must be told which. Neither may
// ask for a preview or reach the template service.
TEST_F(CreateTemplateViewModelTest, ACorruptOrProtectedPdfSaysSoAndAllowsNoTemplate)
{
    if (!kit_test::have_qpdf())
        GTEST_SKIP() << "qpdf not installed";
    const QString plain = folder.filePath(QStringLiteral("plain.pdf"));
    kit_test::write_file(plain.toStdString(), kit_test::simple_pdf(2));
    const QString locked = folder.filePath(QStringLiteral("Locked.pdf"));
    // The arguments are the user password, the owner password and the key length, so this file
    // cannot be opened without a password. The paths are quoted because they may contain spaces.
    ASSERT_EQ(kit_test::run_qpdf("--encrypt user owner 256 -- \"" + plain.toStdString() + "\" \"" + locked.toStdString() + "\""), 0);
    const QString rewritten = folder.filePath(QStringLiteral("rewritten.pdf"));
    // Packs objects into compressed object streams, so there are few plain objects left that a
    // reader could find by scanning the file.
    ASSERT_EQ(kit_test::run_qpdf("--object-streams=generate \"" + plain.toStdString() + "\" \"" + rewritten.toStdString() + "\""), 0);
    // qpdf's file with every object's keyword worn away: nothing left to read.
    std::string worn = kit_test::read_file(rewritten.toStdString());
    // Each keyword is overwritten with as many # signs, so the file keeps its length and the other
    // bytes stay in place. Longer words are hit as well: endobj becomes end### and startxref
    // becomes start####.
    for (const std::string keyword : {"obj", "xref", "trailer", "Page"}) {
        for (auto at = worn.find(keyword); at != std::string::npos; at = worn.find(keyword, at + 1))
            worn.replace(at, keyword.size(), std::string(keyword.size(), '#'));
    }
    const QString broken = folder.filePath(QStringLiteral("Broken.pdf"));
    kit_test::write_file(broken.toStdString(), worn);

    struct Case
    {
        QString path;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {broken, "TemplateCorruptedPdfTitle", "TemplateCorruptedPdfMessage"},
        {locked, "TemplatePasswordProtectedPdfTitle", "TemplatePasswordProtectedPdfMessage"},
    };
    for (const auto& c : cases) {
        // The fakes are shared by both rounds, so the first file's message would otherwise be
        // counted for the second.
        dialogs->Messages.clear();
        thumbnails->Asked.clear();
        const auto dialog = Dialog();
        Load(*dialog, std::make_shared<FileWrapper>(c.path, StorageType::External));
        // Comparing the whole list also proves that there was exactly one message.
        EXPECT_EQ(dialogs->Messages, QStringList{Text(c.title) + QStringLiteral(" / ") + Text(c.message)}) << c.title;
        EXPECT_FALSE(dialog->CanCreateTemplate()) << c.title;
        EXPECT_TRUE(dialog->PreviewPage().isEmpty());
        EXPECT_TRUE(thumbnails->Asked.isEmpty()) << "no preview is made";
        EXPECT_TRUE(dialog->ShowFilePicker()) << "the rest of the dialog stays";
        // Runs the command although the dialog does not allow it, so the refusal is checked behind
        // the button as well.
        dialog->CreateTemplateCommand().Execute(QVariant());
        EXPECT_TRUE(service->Added.isEmpty()) << c.title;
    }
    // Both sides of the message check use the same lookup, so it would also hold if the text were
    // absent and the key came back. This line rules that out for the corrupt title.
    EXPECT_NE(Text("TemplateCorruptedPdfTitle"), QStringLiteral("TemplateCorruptedPdfTitle")) << "the texts exist";
}

// A drop may carry nothing, no PDF, or several files. The first two leave the drop zone as it was.
TEST_F(CreateTemplateViewModelTest, OnlyTheFirstDroppedPdfIsLoaded)
{
    const auto dialog = Dialog();
    Kestrova::Testing::WaitFor(dialog->AddDragNDropPdfFiles({}));
    EXPECT_TRUE(dialog->ShowFilePicker());
    Kestrova::Testing::WaitFor(dialog->AddDragNDropPdfFiles({Write(QStringLiteral("notes.txt"), "plain words")}));
    EXPECT_TRUE(dialog->ShowFilePicker());
    // The text file is passed over, REPORT.PDF is taken in spite of its capital letters, and
    // other.pdf is ignored because one PDF has already been found.
    Kestrova::Testing::WaitFor(dialog->AddDragNDropPdfFiles(
        {Write(QStringLiteral("notes.txt"), "plain words"), Pdf(QStringLiteral("REPORT.PDF")), Pdf(QStringLiteral("other.pdf"))}));
    EXPECT_EQ(dialog->DocumentName(), QStringLiteral("REPORT.PDF"));
    EXPECT_EQ(dialog->TemplateName(), QStringLiteral("REPORT.PDF")) << "the replacement keeps the letter case";
}

// Covers the retry loop first and then a success in the same dialog, which shows that giving up
// leaves everything in place for another attempt.
TEST_F(CreateTemplateViewModelTest, CreatesFromTheFileAndGoesBackOrAsksToRetry)
{
    const auto dialog = Dialog();
    Load(*dialog, Pdf(QStringLiteral("Invoice.pdf")));
    dialog->SetSelectedPageNumber(2);
    // Changing the page asks for a second thumbnail. The wait makes sure that the picture of page
    // 2 is in hand, since the calls below are compared with it.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return thumbnails->Asked.size() == 2 && !dialog->Thumbnail().isEmpty(); }, 20000));
    dialog->SetIsFlattenAnnotations(true);

    // Refused, then an error, then refused again and cancelled.
    service->AddAnswers = {false, std::nullopt, false};
    // Two retries and a cancel: three attempts, three questions, and then the loop ends.
    dialogs->Answers = {true, true, false};
    Kestrova::Testing::WaitFor(dialog->DoCreateTemplateAsync());
    ASSERT_EQ(service->Added.size(), 3);
    // A retry must send the same page, name, size and flags as the first attempt, so nothing may
    // be used up or reset between them.
    for (const auto& call : service->Added) {
        EXPECT_TRUE(call.FromFile);
        EXPECT_EQ(call.PageNo, 2);
        EXPECT_EQ(call.Name, QStringLiteral("Invoice-template"));
        EXPECT_EQ(call.PaperSize.Type(), Kestrova::Shared::Document::PageType::USLetter);
        EXPECT_TRUE(call.Flatten);
        EXPECT_TRUE(call.HasDocument);
        EXPECT_EQ(call.Thumbnail, dialog->Thumbnail());
        EXPECT_FALSE(call.Thumbnail.isEmpty());
    }
    EXPECT_EQ(dialogs->Questions.size(), 3);
    // Questions are recorded as title, message and then the buttons in brackets. The message in
    // the middle is left open here.
    EXPECT_TRUE(dialogs->Questions[0].startsWith(Text("ErrorSavingTemplate") + QStringLiteral(" / ")));
    EXPECT_TRUE(dialogs->Questions[0].endsWith(QStringLiteral("[") + Text("Retry") + QStringLiteral("|") + Text("Cancel") + QStringLiteral("]")));
    EXPECT_FALSE(dialog->IsUploading()) << "the busy overlay goes";
    EXPECT_TRUE(modals->Steps.isEmpty()) << "the dialog stays open";

    // The name goes on as typed, spaces alone too.
    dialog->SetTemplateName(QStringLiteral("   "));
    EXPECT_TRUE(dialog->CanCreateTemplate());
    dialog->SetTemplateName(QStringLiteral("Invoice"));
    Kestrova::Testing::WaitFor(dialog->DoCreateTemplateAsync());
    // The three prepared answers are used up, so the fourth attempt gets the fake's ordinary
    // answer and goes through.
    EXPECT_EQ(service->Added.size(), 4);
    EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("back")}) << "back to the custom templates page";
    EXPECT_FALSE(dialog->IsUploading());
}

// The thumbnail is checked right after loading, so its being empty later can only come from
// Dispose and not from a picture that never arrived.
TEST_F(CreateTemplateViewModelTest, AThumbnailReleasedWithTheViewIsMadeAgain)
{
    const auto dialog = Dialog();
    Load(*dialog, Pdf(QStringLiteral("Invoice.pdf")));
    const QByteArray first = dialog->Thumbnail();
    ASSERT_FALSE(first.isEmpty());
    dialog->Dispose();
    EXPECT_TRUE(dialog->Thumbnail().isEmpty());
    // Disposing releases the file too: nothing is left to make a template of.
    EXPECT_FALSE(dialog->CanCreateTemplate());
}

TEST_F(CreateTemplateViewModelTest, ASignedOutUserCannotCreateAndSignsInAfterTheModalCloses)
{
    // Replaced before Dialog runs, since the view model receives the user when it is constructed.
    user = TemplateUser(false);
    const auto dialog = Dialog();
    // With a valid file loaded, the missing login is what keeps creation off.
    Load(*dialog, Pdf(QStringLiteral("Invoice.pdf")));
    EXPECT_FALSE(dialog->IsLoggedIn());
    EXPECT_FALSE(dialog->CanCreateTemplate());
    dialog->LoginCommand().Execute(QVariant());
    // The list holds nothing but the close, so the dialog does not go back to the templates page
    // on its way to the login.
    EXPECT_EQ(modals->Steps, QStringList{QStringLiteral("close")});
    EXPECT_EQ(login->Logins, 1);
}

// Sends real drag events to the window, so the drop zone's own QML decides what is accepted.
// Loading, rendering and the controls bound to the result then run as they would in the app.
TEST_F(CreateTemplateViewModelTest, TheDialogTakesARealDropAndShowsThePage)
{
    g_creationWarnings.clear();
    // Restores the former handler in its destructor, so it is put back even when an ASSERT leaves
    // the test early.
    struct Collecting
    {
        QtMessageHandler previous = qInstallMessageHandler(CollectCreationWarnings);
        ~Collecting() { qInstallMessageHandler(previous); }
    } collecting;
    const auto file = Write(QStringLiteral("Meeting notes.pdf"), kit_test::text_pdf(2));
    {
        QuickWindow window(760, 480);
        // The page drawn by the PDF kit.
        QDir().mkpath(folder.filePath(QStringLiteral("app")));
        // The real thumbnail service takes the place of the fixture's fake here, so the preview is
        // an actual rendering of the dropped file. Its folder is created just before.
        const auto rendered = std::make_shared<Kestrova::Services::ThumbnailDumpService>(
            std::make_shared<Kestrova::Testing::PageTemplates::TemplateFileSystem>(folder.filePath(QStringLiteral("app"))), pdf);
        const auto dialog = std::make_shared<CreateTemplateViewModel>(themes, dialogs, files, pdf, rendered, login, modals,
                                                                      ui, user, service, nullptr);
        auto view = std::make_unique<CreateTemplateView>(dialog);
        ASSERT_NE(view->Item(), nullptr);
        EXPECT_TRUE(themes->Registered.contains(view->Item()));
        view->Item()->setParentItem(window.Root());
        view->Item()->setSize(QSizeF(760, 480));
        window.ProcessEvents();
        // The zone has to be laid out before its centre is computed, which is why the events are
        // processed first.
        auto* zone = ItemNamed(view->Item(), QStringLiteral("dropZone"));
        ASSERT_NE(zone, nullptr);
        ASSERT_TRUE(zone->isVisible());
        const QPoint at = zone->mapToScene(QPointF(zone->width() / 2, zone->height() / 2)).toPoint();

        // Behaves like the platform: a drop follows only when the enter event was accepted,
        // otherwise the drag leaves again. The result tells whether the file was welcome.
        const auto drag = [&](const QList<QUrl>& urls) {
            // The drag events keep only a pointer to this data, so it has to live until the last
            // of them has been delivered.
            QMimeData data;
            data.setUrls(urls);
            // Copy and link are both offered, so the check for a copy below proves that the zone
            // chose one itself.
            QDragEnterEvent enter(at, Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
            QCoreApplication::sendEvent(window.Window.get(), &enter);
            const bool accepted = enter.isAccepted();
            if (accepted) {
                QDropEvent drop(QPointF(at), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, {});
                QCoreApplication::sendEvent(window.Window.get(), &drop);
                EXPECT_TRUE(drop.isAccepted());
                EXPECT_EQ(drop.dropAction(), Qt::CopyAction);
            } else {
                QDragLeaveEvent leave;
                QCoreApplication::sendEvent(window.Window.get(), &leave);
            }
            window.ProcessEvents();
            return accepted;
        };
        // A text file is already turned away on entering, before anything could be dropped.
        EXPECT_FALSE(drag({QUrl::fromLocalFile(Write(QStringLiteral("notes.txt"), "words")->Path())}));
        EXPECT_TRUE(dialog->ShowFilePicker());
        EXPECT_TRUE(drag({QUrl::fromLocalFile(file->Path())}));
        // The drop event returns before the page is rendered, so the preview is waited for.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !dialog->PreviewPage().isEmpty(); }, 20000));
        auto* preview = ItemNamed(view->Item(), QStringLiteral("preview"));
        ASSERT_NE(preview, nullptr);
        // The view model having picture data does not mean that the QML image has loaded it;
        // status 1 is Ready.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return preview->property("status").toInt() == 1; }, 20000)) << "the picture is ready";
        EXPECT_FALSE(zone->isVisible());
        auto* name = ItemNamed(view->Item(), QStringLiteral("templateName"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->property("text").toString(), QStringLiteral("Meeting notes-template"));
        auto* counter = ItemNamed(view->Item(), QStringLiteral("nameCounter"));
        ASSERT_NE(counter, nullptr);
        // Meeting notes has 13 characters and -template has 9, which makes 22 of the 150 shown as
        // the limit.
        EXPECT_EQ(counter->property("text").toString(), QStringLiteral("22 / 150"));
        auto* create = ItemNamed(view->Item(), QStringLiteral("create"));
        ASSERT_NE(create, nullptr);
        EXPECT_TRUE(create->isEnabled());

        QTemporaryDir shots;
        ASSERT_TRUE(shots.isValid());
        const QString path = shots.filePath(QStringLiteral("create-template.png"));
        // Saving a null image fails, so the loop goes on until a grab has worked and the file is
        // written.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return window.Window->grabWindow().save(path); }, 20000));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                    QStringLiteral("create-template.png")));

        // Leaving the window releases what the dialog opened.
        view->Item()->setParentItem(nullptr);
        window.ProcessEvents();
        // The view still exists here, so it is leaving the window that releases the file, not the
        // view's destruction.
        EXPECT_FALSE(dialog->CanCreateTemplate());
        // Destroyed ahead of the dialog and the window, while both are still there for its
        // cleanup.
        view.reset();
    }
    // Checked after the inner scope, with the handler still in place, so warnings from tearing
    // down the window count too.
    EXPECT_TRUE(g_creationWarnings.isEmpty()) << g_creationWarnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace create_template_view_model_test

#include "AppStrings.h"
#include "Services/FileRoadFixture.h"

#include "Kv.App/Services/DocumentSaveService.h"
#include "Kv.Shared.Document/IDocument.h"
#include "Kv.Shared.Types/Async/EditsInFlight.h"

#include <optional>

namespace Kestrova::Services::FileRoad {
namespace document_save_service_test {

namespace {

using SaveResult = DocumentSaveService::SaveResult;

SharedTask<void> Done()
{
    co_return;
}

// What a form field still holds, written when the document asks.
SharedTask<void> WriteHeldEdit(std::shared_ptr<ContextDoc> document)
{
    document->SetHasUnsavedChanges(true);
    co_return;
}

// Whether nothing holds the document for a save now: a free lock is granted at once.
bool IsFreeToSave(const std::shared_ptr<ContextDoc>& document)
{
    const auto locking = [](std::shared_ptr<ContextDoc> held) -> SharedTask<void> {
        auto lock = co_await held->LockSave();
    };
    return locking(document).IsCompleted();
}

class DocumentSaveServiceTest : public FileRoadFixture
{
public:
    void SetUp() override
    {
        FileRoadFixture::SetUp();
        service = std::make_shared<DocumentSaveService>(hosts, files, recent, dialogs, banners, settings, kit);
    }

    // Prompts in the words a user reads, whatever texts an earlier test of
    // the process left behind.
    Kestrova::Testing::ScopedAppStrings strings;
    std::shared_ptr<DocumentSaveService> service;
};

TEST_F(DocumentSaveServiceTest, APlainSaveReplacesTheUsersFileWithTheEditedDocument)
{
    auto host = Open(QStringLiteral("Report"));
    const QByteArray before = Content(UserPath(QStringLiteral("Report")));
    ASSERT_TRUE(host->Doc()->HasUnsavedChanges());

    EXPECT_TRUE(WaitFor(service->SaveDocument(host)));
    EXPECT_NE(Content(UserPath(QStringLiteral("Report"))), before);
    ExpectSoundPdf(UserPath(QStringLiteral("Report")));
    EXPECT_FALSE(host->Doc()->HasUnsavedChanges());
    EXPECT_EQ(host->Doc()->SavingState().Value(), LoadingState::LoadSuccessful);
    EXPECT_EQ(hosts->Persisted, 1);
    EXPECT_TRUE(dialogs->Titles.isEmpty());

    // Nothing left to save: no write, no state change, no tab write.
    EXPECT_TRUE(WaitFor(service->SaveDocument(host)));
    EXPECT_EQ(hosts->Persisted, 1);
}

// An edit a control still holds is written before the prompt asks whether
// there is anything to save, and before a save decides there is nothing.
TEST_F(DocumentSaveServiceTest, EditsControlsStillHoldAreWrittenBeforeThePromptOrTheSaveAsks)
{
    auto host = Open(QStringLiteral("Form"), false);
    ASSERT_FALSE(host->Doc()->HasUnsavedChanges());
    int asked = 0;
    auto held = host->Doc()->CommittingPendingEdits.Subscribe([&](QList<SharedTask<>>& edits) {
        ++asked;
        edits << WriteHeldEdit(host->Doc());
    });

    // "Ignore" closes without saving, but the question came.
    dialogs->Answers = {Second};
    EXPECT_TRUE(WaitFor(service->SaveDocumentWithDiscardPrompt(host)));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("Save your changes?")});

    host->Doc()->SetHasUnsavedChanges(false);
    EXPECT_TRUE(WaitFor(service->SaveDocument(host)));
    EXPECT_EQ(hosts->Persisted, 1) << "the held edit was saved";
    EXPECT_EQ(asked, 2);
}

// A shape a tool has just drawn is on screen before a worker adds it to the
// document: a save in that moment waits for it instead of writing nothing.
TEST_F(DocumentSaveServiceTest, ASaveWaitsForAnEditAToolHasHandedToAWorker)
{
    auto host = Open(QStringLiteral("Drawn"), false);
    auto drawing = Shared::Types::Async::EditsInFlight::Instance().Begin();
    auto saving = service->SaveDocument(host);
    EXPECT_FALSE(saving.IsCompleted());

    host->Doc()->SetHasUnsavedChanges(true);
    drawing.End();
    EXPECT_TRUE(WaitFor(saving));
    EXPECT_EQ(hosts->Persisted, 1) << "the drawn edit was saved";
    EXPECT_FALSE(host->Doc()->HasUnsavedChanges());
}

TEST_F(DocumentSaveServiceTest, AFailedSaveLeavesTheFileAsItWasAndOffersSaveAs)
{
    struct Case
    {
        const char* name;
        std::function<std::shared_ptr<Host>(DocumentSaveServiceTest&)> open;
        SaveResult expected;
    };
    const std::vector<Case> cases = {
        {"read-only",
         [](DocumentSaveServiceTest& t) {
             auto host = t.Open(QStringLiteral("read-only"));
             t.MakeReadOnly(t.UserPath(QStringLiteral("read-only")));
             return host;
         },
         SaveResult::AccessDenied},
        // A damaged file opens with no pages; saving it would write nothing
        // and lose the changes.
        {"corrupt",
         [](DocumentSaveServiceTest& t) {
             auto host = t.Open(QStringLiteral("corrupt"), false, false, "not a pdf at all");
             host->Doc()->SetHasUnsavedChanges(true);
             return host;
         },
         SaveResult::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto host = c.open(*this);
        const QByteArray before = Content(UserPath(QString::fromLatin1(c.name)));
        banners->Removed.clear();
        dialogs->Titles.clear();

        EXPECT_EQ(WaitFor(service->SaveDocumentWorker(host)), c.expected);
        EXPECT_EQ(banners->Removed, QStringList{QStringLiteral("DocumentSave")});
        // The retry prompt, cancelled.
        EXPECT_FALSE(WaitFor(service->HandleSaveResult(host, c.expected)));
        EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("Unable to save %1").arg(QString::fromLatin1(c.name))});
        EXPECT_EQ(host->Doc()->SavingState().Value(), LoadingState::LoadFailed);
        EXPECT_EQ(Content(UserPath(QString::fromLatin1(c.name))), before);
        EXPECT_TRUE(host->Doc()->HasUnsavedChanges());
    }
}

// Three pages whose form holds a signed field, and whose last section's
// offset points nowhere: MuPDF rebuilds it, so it can only be written whole.
std::string SignedDamagedPdf()
{
    std::string pdf = kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R /AcroForm << /Fields [6 0 R] /SigFlags 3 >> >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Annots [6 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>",
        "<< /Type /Annot /Subtype /Widget /FT /Sig /T (Approval) /Rect [0 0 0 0] /P 3 0 R /V 7 0 R >>",
        "<< /Type /Sig /Filter /Adobe.PPKLite /SubFilter /adbe.pkcs7.detached /ByteRange [0 10 20 10] /Contents <00> >>",
    });
    const std::size_t at = pdf.rfind("startxref\n") + 10;
    pdf.replace(at, pdf.find('\n', at) - at, "17");
    return pdf;
}

// A signed file the kit can only write whole: neither the scratch copy nor
// the user's file is rewritten; the save asks first, and Cancel writes
// nothing.
TEST_F(DocumentSaveServiceTest, ASaveThatWouldBreakASignatureAsksForACopyFirst)
{
    const std::string signedBytes = SignedDamagedPdf();
    auto host = Open(QStringLiteral("Signed"), true, false, signedBytes);
    ASSERT_TRUE(host->Doc()->HasUnsavedChanges());
    const QString scratch = host->Doc()->Scratch()->ScratchFile()->Path();
    EXPECT_EQ(Content(scratch), QByteArray::fromStdString(signedBytes)) << "the scratch copy was rewritten";

    EXPECT_EQ(WaitFor(service->SaveDocumentWorker(host)), SaveResult::SignatureAtStake);
    dialogs->Answers = {Second};
    EXPECT_FALSE(WaitFor(service->SaveDocument(host)));
    EXPECT_EQ(dialogs->Titles,
              QStringList{QStringLiteral("Saving will invalidate the signature of \u201cApproval\u201d: save a copy "
                                         "instead?")});
    EXPECT_EQ(Content(UserPath(QStringLiteral("Signed"))), QByteArray::fromStdString(signedBytes));
    EXPECT_EQ(Content(scratch), QByteArray::fromStdString(signedBytes));
    EXPECT_TRUE(host->Doc()->HasUnsavedChanges());
}

TEST_F(DocumentSaveServiceTest, TemporaryDocumentsAndForcedSaveAsOpenThePickerInsteadOfWriting)
{
    auto temporary = Open(QStringLiteral("Imported"), true, true);
    const QByteArray before = Content(UserPath(QStringLiteral("Imported")));
    EXPECT_FALSE(WaitFor(service->SaveDocument(temporary)));  // picker cancelled
    EXPECT_EQ(files->Suggested.size(), 1);
    ASSERT_EQ(files->LastChoices.size(), 1);
    EXPECT_EQ(files->LastChoices.front().second, QStringList{QStringLiteral(".pdf")});
    EXPECT_EQ(Content(UserPath(QStringLiteral("Imported"))), before);

    settings->Set(AppData::Settings::Keys::IsForceSaveAs, true);
    auto plain = Open(QStringLiteral("Plain"));
    EXPECT_EQ(WaitFor(service->SaveDocumentWorker(plain)), SaveResult::ForceSaveAs);
}

TEST_F(DocumentSaveServiceTest, SaveAllSavesSilentlyFirstThenAsksAboutTheFailures)
{
    auto a = Open(QStringLiteral("A"));
    auto b = Open(QStringLiteral("B"));
    auto c = Open(QStringLiteral("C"));
    auto untouched = Open(QStringLiteral("Untouched"), false);
    MakeReadOnly(UserPath(QStringLiteral("B")));
    QStringList passed;
    const auto action = [&passed](std::shared_ptr<IDocumentHost> host) {
        passed.append(host->DisplayName());
        return Done();
    };
    // "Save all", then "Cancel" on B's retry prompt.
    dialogs->Answers = {First, Second};
    EXPECT_FALSE(WaitFor(service->SaveDocumentsWithPrompt({a, b, untouched, c}, action)));
    EXPECT_EQ(passed, (QStringList{"Untouched", "A", "C"}));
    EXPECT_EQ(dialogs->Titles, (QStringList{"Unsaved changes", "Unable to save B"}));
    EXPECT_FALSE(a->Doc()->HasUnsavedChanges());
    EXPECT_TRUE(b->Doc()->HasUnsavedChanges());
    EXPECT_FALSE(c->Doc()->HasUnsavedChanges());

    // "Ignore": nothing saved, every document passed on.
    passed.clear();
    dialogs->Answers = {Second};
    EXPECT_TRUE(WaitFor(service->SaveDocumentsWithPrompt({b, untouched}, action)));
    EXPECT_EQ(passed, (QStringList{"Untouched", "B"}));
    EXPECT_TRUE(b->Doc()->HasUnsavedChanges());
}

TEST_F(DocumentSaveServiceTest, SaveAsOntoAnotherTabsFileAsksAndWritesThePickedFile)
{
    auto report = Open(QStringLiteral("Report"));
    auto other = Open(QStringLiteral("Other"));
    const QByteArray otherBefore = Content(UserPath(QStringLiteral("Other")));
    int completed = 0;
    auto connection = service->SaveAsCompleted().Subscribe([&completed] { ++completed; });
    const QString third = WorkPath("user/Third.pdf");
    // Other's file first: "Rename this file", then a file no tab has open.
    files->Picks = {UserPath(QStringLiteral("Other")), third};
    dialogs->Answers = {First};

    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, SaveAsOptions{})));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("This file is open in another tab")});
    EXPECT_EQ(files->Suggested, (QStringList{"Report.pdf", "Report.pdf"}));
    EXPECT_EQ(Content(UserPath(QStringLiteral("Other"))), otherBefore);
    ExpectSoundPdf(third);
    EXPECT_EQ(report->Doc()->SourcePath().Value(), third);
    EXPECT_FALSE(report->Doc()->IsTemporary());
    EXPECT_EQ(recent->Tokens, QStringList{"token:" + third});
    EXPECT_EQ(report->Doc()->SavingState().Value(), LoadingState::LoadSuccessful);
    EXPECT_EQ(completed, 1);

    // Picking the document's own file asks nothing.
    dialogs->Titles.clear();
    files->Picks = {third};
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, SaveAsOptions{})));
    EXPECT_TRUE(dialogs->Titles.isEmpty());
}

TEST_F(DocumentSaveServiceTest, AnnotatedPagesOnlyWithoutAnyAnnotationAsksAndKeepsEveryPage)
{
    auto report = Open(QStringLiteral("Report"));
    const QString target = WorkPath("user/All.pdf");
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;
    dialogs->Answers = {First};  // "Continue"
    // Asked while nothing holds the document: a quit meanwhile does not wait on the answer.
    std::optional<bool> freeWhileAsked;
    dialogs->WhileShown = [&] { freeWhileAsked = IsFreeToSave(report->Doc()); };
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("No annotations found")});
    EXPECT_EQ(freeWhileAsked, std::optional<bool>(true));
    EXPECT_EQ(report->Doc()->PageCount().Value(), 3u);
    ExpectSoundPdf(target);
}

// Two pages, a square annotation on the first only.
std::string MarkedFirstPage()
{
    return kit_test::pdf_of_objects({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Annots [5 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] >>",
        "<< /Type /Annot /Subtype /Square /Rect [10 10 50 50] /C [1 0 0] >>",
    });
}

TEST_F(DocumentSaveServiceTest, AnnotatedPagesOnlyWritesThePagesWithAnnotations)
{
    auto report = Open(QStringLiteral("Report"), false, false, MarkedFirstPage());
    const QString target = WorkPath("user/Annotated.pdf");
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;
    // The rating prompt waits for a finished save-as.
    int saveAsCompleted = 0;
    auto completion = service->SaveAsCompleted().Subscribe([&] { ++saveAsCompleted; });
    EXPECT_TRUE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_EQ(saveAsCompleted, 1);
    EXPECT_TRUE(dialogs->Titles.isEmpty());
    WaitFor(report->Doc()->WaitForScratchWrites());
    EXPECT_EQ(report->Doc()->PageCount().Value(), 1u);
    ExpectSoundPdf(target);
    if (kit_test::have_qpdf()) {
        std::string pages;
        kit_test::run_qpdf("--show-npages \"" + target.toStdString() + "\"", &pages);
        EXPECT_EQ(pages, "1\n");
    }
}

TEST_F(DocumentSaveServiceTest, AFailedSaveAsCopyTellsTheUserAndKeepsEveryPage)
{
    const std::string marked = MarkedFirstPage();
    auto report = Open(QStringLiteral("Report"), false, false, marked);
    report->Doc()->SetHasUnsavedChanges(true);
    const QString target = WorkPath("user/Locked.pdf");
    Put(target, "old");
    MakeReadOnly(target);
    files->Picks = {target};
    SaveAsOptions options;
    options.IsAnnotatedPagesOnly = true;
    int saveAsCompleted = 0;
    auto completion = service->SaveAsCompleted().Subscribe([&] { ++saveAsCompleted; });

    EXPECT_FALSE(WaitFor(service->SaveDocumentAs(report, options)));
    EXPECT_EQ(saveAsCompleted, 0) << "a failed save-as is no reason to ask for a rating";
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("Unable to save Report")});
    EXPECT_EQ(Content(target), QByteArray("old"));
    // The open document keeps the page without annotations.
    WaitFor(report->Doc()->WaitForScratchWrites());
    EXPECT_EQ(report->Doc()->Document()->PageCount(), 2u);
    EXPECT_EQ(report->Doc()->PageCount().Value(), 2u);
    EXPECT_EQ(report->Doc()->SavingState().Value(), LoadingState::LoadFailed);
    EXPECT_EQ(banners->Removed, QStringList{QStringLiteral("DocumentSave")});
    EXPECT_EQ(report->Doc()->SourcePath().Value(), UserPath(QStringLiteral("Report")));
}

// The user reads why a save as failed at leisure: the document is not held
// for the save meanwhile, or a quit waiting to write it would never end.
TEST_F(DocumentSaveServiceTest, AFailedSaveAsLetsTheDocumentGoWhileItsMessageShows)
{
    auto report = Open(QStringLiteral("Report"));
    const QString target = WorkPath("user/Locked.pdf");
    Put(target, "old");
    MakeReadOnly(target);
    files->Picks = {target};
    std::optional<bool> freeWhileShown;
    dialogs->WhileShown = [&] { freeWhileShown = IsFreeToSave(report->Doc()); };

    EXPECT_FALSE(WaitFor(service->SaveDocumentAs(report, {})));
    EXPECT_EQ(dialogs->Titles, QStringList{QStringLiteral("Unable to save Report")});
    EXPECT_EQ(freeWhileShown, std::optional<bool>(true));
    EXPECT_EQ(Content(target), QByteArray("old"));
}

} // namespace

} // namespace document_save_service_test
} // namespace Kestrova::Services::FileRoad

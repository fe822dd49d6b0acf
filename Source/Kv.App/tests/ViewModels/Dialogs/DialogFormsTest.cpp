/*
 * Presses the dialog forms through their public methods, with no view, and checks how the task
 * each one hands out ends. The text, bookmark, merge and password forms settle inside the call, so
 * their tests read the task and the flags straight after a press. The encrypted-file test puts a
 * real PDF on disk, so unlocking also shows in the document's page count. The fixture at the end
 * works differently: its form awaits a callback's task, so the tests finish that task by hand and
 * pump events until the modal shown on the screen state has closed.
 */
#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/ViewModels/Dialogs/BookmarkFormV2ViewModel.h"
#include "Kv.App/Framework/Dialogs/BookmarkFormViewModel.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/Framework/Dialogs/TextEntryViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"
#include "Kv.Shared.Services.UI/Storage/FileWrapper.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "AppStrings.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Pdf/PdfTestFiles.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace Kestrova::ViewModels::Dialogs {
namespace dialog_forms_test {

namespace {

using Framework::Views::ViewType;

// One table row. Succeeds holds for the task after the first press and again after the second,
// because the second must change nothing.
struct Presses
{
    const char* Name;
    // A factory and not a ready form: a form completes once, so each row needs its own.
    std::function<std::shared_ptr<DialogOperationBase>()> Make;
    std::function<void(DialogOperationBase&)> First;
    std::function<void(DialogOperationBase&)> Second;
    bool Succeeds;
};

TEST(DialogFormsTest, EveryFormCompletesOnceWhateverIsPressedAfter)
{
    // Comes before the forms are made, since default titles and labels are compared with fixed
    // texts in some of these tests.
    Kestrova::Testing::UseAppStrings();
    // The text is set because a blank entry refuses Submit, and CanDelete is on so that the later
    // Delete can only be stopped by the form having completed.
    const auto text = [] {
        auto form = std::make_shared<TextEntryViewModel>(TextEntryViewModel::Options{.CanDelete = true});
        form->SetText(QStringLiteral("A"));
        return form;
    };
    // The cast is unchecked, so a row may use asText only when its Make returns a
    // TextEntryViewModel. The same goes for asMerge and the casts written inside the rows.
    const auto asText = [](DialogOperationBase& f) -> TextEntryViewModel& { return static_cast<TextEntryViewModel&>(f); };
    const auto asMerge = [](DialogOperationBase& f) -> MergePromptFormViewModel& {
        return static_cast<MergePromptFormViewModel&>(f);
    };
    // Several rows capture asText and asMerge by reference, so the table must stay within this
    // function.
    const Presses rows[] = {
        {"text submit then delete", text, [&](auto& f) { asText(f).Submit(); }, [&](auto& f) { asText(f).Delete(); }, true},
        {"text cancel then submit", text, [](auto& f) { f.Cancel(); }, [&](auto& f) { asText(f).Submit(); }, false},
        {"bookmark submit then cancel",
         [] {
             auto form = std::make_shared<BookmarkFormViewModel>(BookmarkFormViewModel::Options{});
             form->SetBookmarkTitle(QStringLiteral("Summary"));
             return form;
         },
         [](auto& f) { static_cast<BookmarkFormViewModel&>(f).Submit(); }, [](auto& f) { f.Cancel(); }, true},
        {"bookmark delete then submit",
         [] {
             // CanDelete is what lets the first press complete the task. Without it Delete is
             // ignored, as the plain form further down shows, and the row would stop at the
             // completion check.
             auto form = std::make_shared<BookmarkFormViewModel>(BookmarkFormViewModel::Options{.CanDelete = true});
             form->SetBookmarkTitle(QStringLiteral("Summary"));
             return form;
         },
         [](auto& f) { static_cast<BookmarkFormViewModel&>(f).Delete(); },
         [](auto& f) { static_cast<BookmarkFormViewModel&>(f).Submit(); }, true},
        {"merge submit then cancel", [] { return std::make_shared<MergePromptFormViewModel>(); },
         [&](auto& f) { asMerge(f).OnSubmit(); }, [&](auto& f) { asMerge(f).OnCancel(); }, true},
        {"merge cancel then submit", [] { return std::make_shared<MergePromptFormViewModel>(); },
         [&](auto& f) { asMerge(f).OnCancel(); }, [&](auto& f) { asMerge(f).OnSubmit(); }, false},
        {"password cancel then unlock", [] { return std::make_shared<PasswordPromptFormViewModel>(); },
         [](auto& f) { static_cast<PasswordPromptFormViewModel&>(f).OnCancel(); },
         [](auto& f) {
             auto& p = static_cast<PasswordPromptFormViewModel&>(f);
             // A password is entered first, so that an empty one cannot be the reason the late
             // unlock has no effect.
             p.SetPassword(QStringLiteral("user"));
             p.OnUnlock();
         },
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.Name);
        auto form = row.Make();
        // Taken before the press: the handle shares its state with the form and so sees the
        // completion that follows.
        auto task = form->Task();
        row.First(*form);
        // An ASSERT leaves the whole test, so the rows after a form that did not complete are not
        // run. SCOPED_TRACE puts the row's name in the message.
        ASSERT_TRUE(task.IsCompleted());
        // A cancel also completes the task, only not successfully. For "text cancel then submit"
        // IsCompleted is true and IsCompletedSuccessfully is false.
        EXPECT_EQ(task.IsCompletedSuccessfully(), row.Succeeds);
        row.Second(*form);
        // Catches a late press that overturns the result, such as a Submit turning a cancelled
        // form into a successful one.
        EXPECT_EQ(task.IsCompletedSuccessfully(), row.Succeeds);
    }
    // A delete after a submit is no delete.
    auto form = text();
    form->Submit();
    form->Delete();
    // The task alone could not show this, since a delete can end a form successfully too, as the
    // bookmark row has it. The flag is what tells the two apart.
    EXPECT_FALSE(form->IsDeleted());
    // The bookmark form deletes only where it offers a delete, and says so.
    BookmarkFormViewModel offered(BookmarkFormViewModel::Options{.CanDelete = true});
    offered.Delete();
    EXPECT_TRUE(offered.IsDeleted());
    BookmarkFormViewModel plain(BookmarkFormViewModel::Options{});
    auto plainTask = plain.Task();
    plain.Delete();
    EXPECT_FALSE(plain.IsDeleted());
    // A delete that is not offered is ignored altogether: neither the flag nor the task moves, and
    // the form stays open.
    EXPECT_FALSE(plainTask.IsCompleted());
    auto merged = std::make_shared<MergePromptFormViewModel>();
    merged->OnCancel();
    merged->OnSubmit();
    // The confirmation flag must follow the first press as the task does, so a submit after the
    // cancel leaves it false.
    EXPECT_FALSE(merged->IsConfirmed());
}

TEST(DialogFormsTest, ThePasswordPromptUnlocksOnlyWithAPasswordAndSkipsAnOpenDocument)
{
    Kestrova::Testing::UseAppStrings();
    PasswordPromptFormViewModel prompt;
    EXPECT_EQ(prompt.Id(), static_cast<int>(ViewType::PasswordPromptModal));
    EXPECT_FALSE(prompt.CanUnlock());
    prompt.SetPassword(QStringLiteral("x"));
    EXPECT_TRUE(prompt.CanUnlock());
    // No document to unlock: the password is wrong, the form stays open.
    prompt.OnUnlock();
    EXPECT_TRUE(prompt.IsInvalidPassword());
    // The password is still "x", so CanUnlock needs more than some text: it is also false while
    // the last attempt is marked invalid.
    EXPECT_FALSE(prompt.CanUnlock());
    EXPECT_FALSE(prompt.Task().IsCompleted());
    // Editing the password clears the invalid mark by itself, with no new attempt, and that makes
    // CanUnlock true again.
    prompt.SetPassword(QStringLiteral("xy"));
    EXPECT_FALSE(prompt.IsInvalidPassword());
    EXPECT_TRUE(prompt.CanUnlock());
    prompt.SetPassword(QString());
    EXPECT_FALSE(prompt.CanUnlock());

    // This document asks for no password, so the form is already unlocked when its constructor
    // returns and OnUnlock is not needed.
    auto open = Kestrova::Testing::Document::MemoryDocument::Create({});
    PasswordPromptFormViewModel skipped(open);
    EXPECT_TRUE(skipped.IsUnlocked());

    // The same Id check for the other forms: each reports the ViewType of its own modal as an int.
    const std::pair<std::shared_ptr<DialogOperationBase>, ViewType> kinds[] = {
        {std::make_shared<TextEntryViewModel>(TextEntryViewModel::Options{}), ViewType::TextEntryModal},
        {std::make_shared<BookmarkFormViewModel>(BookmarkFormViewModel::Options{}), ViewType::BookmarkModal},
        {std::make_shared<MergePromptFormViewModel>(), ViewType::MergePromptModal},
    };
    for (const auto& [form, kind] : kinds)
        EXPECT_EQ(form->Id(), static_cast<int>(kind));
}


TEST(DialogFormsTest, AnUnsetTextEntryReadsAsAPlainEntryAndTakesNoBlankText)
{
    Kestrova::Testing::UseAppStrings();
    TextEntryViewModel form;
    const auto& options = form.FormOptions();
    EXPECT_EQ(options.Title, QStringLiteral("Text entry"));
    EXPECT_EQ(options.SubmitLabel, QStringLiteral("Submit"));
    EXPECT_EQ(options.DeleteLabel, QStringLiteral("Delete"));
    EXPECT_EQ(options.CancelLabel, QStringLiteral("Cancel"));
    EXPECT_TRUE(options.AutoSelect);
    EXPECT_FALSE(options.CanDelete);
    // Null, empty and whitespace-only text count alike as blank. Submit is called even though
    // CanSubmit is false, to show that the method itself refuses and does not rely on a disabled
    // button. One form serves the whole loop because a refused submit leaves it open.
    for (const QString& blank : {QString(), QStringLiteral(""), QStringLiteral("  \t\n")}) {
        form.SetText(blank);
        EXPECT_FALSE(form.CanSubmit()) << blank.toStdString();
        form.Submit();
        EXPECT_FALSE(form.Task().IsCompleted());
    }
    form.Delete();
    EXPECT_FALSE(form.Task().IsCompleted()) << "no delete offered";
    // One visible character is enough; the spaces around it do not make the text blank.
    form.SetText(QStringLiteral(" a "));
    EXPECT_TRUE(form.CanSubmit());
    form.Submit();
    EXPECT_TRUE(form.Task().IsCompletedSuccessfully());
    // The text is still " a ", so it is the completed task that now turns CanSubmit off.
    EXPECT_FALSE(form.CanSubmit());
}

TEST(DialogFormsTest, AnUnsetBookmarkFormReadsAsANewBookmarkOnPageOneAndTakesNoBlankTitle)
{
    Kestrova::Testing::UseAppStrings();
    BookmarkFormViewModel form(BookmarkFormViewModel::Options{});
    EXPECT_EQ(form.FormOptions().Title, QStringLiteral("New bookmark"));
    EXPECT_EQ(form.FormOptions().SubmitLabel, QStringLiteral("Submit"));
    EXPECT_EQ(form.FormOptions().DeleteLabel, QStringLiteral("Delete"));
    EXPECT_FALSE(form.FormOptions().CanDelete);
    // With options that name no page the bookmark's page starts at 0, meaning not chosen yet.
    // OnSetCurrentPage then copies the current page, which reads as 1 here.
    EXPECT_EQ(form.BookmarkPageNumber(), 0u);
    form.OnSetCurrentPage();
    EXPECT_EQ(form.BookmarkPageNumber(), 1u);
    for (const QString& blank : {QString(), QStringLiteral("   ")}) {
        form.SetBookmarkTitle(blank);
        form.Submit();
        EXPECT_FALSE(form.Task().IsCompleted()) << blank.toStdString();
    }
    form.SetBookmarkTitle(QStringLiteral("Summary"));
    form.Submit();
    EXPECT_TRUE(form.Task().IsCompletedSuccessfully());
}

TEST(DialogFormsTest, AWrongPasswordKeepsTheEncryptedFileLockedAndTheRightOneUnlocksItOnce)
{
    Kestrova::Testing::UseAppStrings();
    // Declared first and so destroyed last, after the prompt and the document opened from this
    // directory.
    kit_test::ScratchDir scratch;
    const auto bytes = kit_test::encrypted_pdf(4 /* AES 128 */, "user", "owner");
    const auto path = scratch.file("locked.pdf");
    // Built from the iterator pair, which carries the length, so zero bytes in the PDF do not cut
    // the content short.
    kit_test::write_file(path, std::string(bytes.begin(), bytes.end()));
    auto file = std::make_shared<Shared::Services::Storage::FileWrapper>(QString::fromStdString(path.string()),
                                                                         Shared::Services::Storage::StorageType::LocalState);
    auto document = Kestrova::Testing::WaitFor(Shared::Document::PdfTron::PdfTronDocument::Open(file, false, false));
    // Opening succeeds even though the file is locked. The caller gets a document that reports its
    // protection, and the prompt works on that same object.
    ASSERT_TRUE(document);
    ASSERT_TRUE(document->IsPasswordProtected());

    PasswordPromptFormViewModel prompt(document);
    EXPECT_FALSE(prompt.IsUnlocked());
    // Wrong, then edited, then right.
    prompt.SetPassword(QStringLiteral("wrong"));
    prompt.OnUnlock();
    EXPECT_TRUE(prompt.IsInvalidPassword());
    EXPECT_FALSE(prompt.IsUnlocked());
    EXPECT_FALSE(prompt.CanUnlock()) << "until the password is edited";
    EXPECT_FALSE(prompt.Task().IsCompleted());
    // The count is 1 while locked and 2 after the right password, so it shows the state of the
    // document itself and not just the form's flags.
    EXPECT_EQ(document->PageCount(), 1u) << "still locked";
    // Still a wrong password, yet the mark goes: an edit clears it without testing the new text.
    prompt.SetPassword(QStringLiteral("use"));
    EXPECT_FALSE(prompt.IsInvalidPassword());
    prompt.SetPassword(QStringLiteral("user"));
    EXPECT_TRUE(prompt.CanUnlock());
    prompt.OnUnlock();
    EXPECT_TRUE(prompt.IsUnlocked());
    EXPECT_TRUE(prompt.Task().IsCompletedSuccessfully());
    EXPECT_EQ(document->PageCount(), 2u);
    // A press on the completed form changes nothing.
    prompt.SetPassword(QStringLiteral("other"));
    prompt.OnUnlock();
    prompt.OnCancel();
    EXPECT_TRUE(prompt.IsUnlocked());
    EXPECT_TRUE(prompt.Task().IsCompletedSuccessfully());
}

// The second bookmark form over a screen showing a modal.
class BookmarkFormV2Test : public ::testing::Test
{
protected:
    // The modal goes up first, and the task kept in shown completes when that modal closes, which
    // is how the tests see the form close it. The form then starts with the title "Results",
    // current page 3 of 7 and the button text "Update".
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        shown = screen->SetActiveModalView(std::make_shared<OpenModal>());
        form->Initilize(
            [this](QString title, std::uint32_t page) {
                // Each call is logged as title@page, for example "Summary@3", so the tests can
                // check both the arguments and the number of calls.
                Calls << QStringLiteral("%1@%2").arg(title).arg(page);
                // Looks up the last source at call time, so a test can append a new one before a
                // retry.
                return pending.back().Task();
            },
            QStringLiteral("Results"), 3, 7, QStringLiteral("Update"));
    }

    // A modal with no view behind it; the screen state only needs something to hold and later
    // drop.
    class OpenModal final : public AppData::UI::IModalView
    {
    public:
        bool HasKeyboardShortcuts() const override { return true; }
        AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
    };

    // Members are initialised in the order they are declared, and form's initialiser uses both
    // window and screen, so these must stay above it.
    Kestrova::Testing::QuickWindow window{100, 100};
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<BookmarkFormV2ViewModel> form = std::make_shared<BookmarkFormV2ViewModel>(
        std::make_shared<Services::UIThreadService>(window.Window.get()), screen);
    Shared::Types::Async::SharedTask<void> shown;
    // Starts with one unfinished source, because the callback calls back(), which is undefined on
    // an empty vector.
    std::vector<Shared::Types::Async::TaskCompletionSource<void>> pending{1};
    QStringList Calls;
};

TEST_F(BookmarkFormV2Test, ItOpensAtTheCurrentPageAndOnePressMakesOneBookmarkThenCloses)
{
    EXPECT_EQ(form->BookmarkTitle(), QStringLiteral("Results"));
    EXPECT_EQ(form->CurrentPageNumber(), 3u);
    EXPECT_EQ(form->BookmarkPageNumber(), 3u);
    EXPECT_EQ(form->MaxDocumentPageNumber(), 7);
    EXPECT_EQ(form->SaveButtonText(), QStringLiteral("Update"));
    form->SetBookmarkTitle(QString());
    EXPECT_FALSE(form->CanSubmit());
    form->OnSubmit();
    EXPECT_TRUE(Calls.isEmpty()) << "no title, no bookmark";
    // Looser than BookmarkFormViewModel, which refuses a title of spaces; here only an empty title
    // blocks the submit.
    form->SetBookmarkTitle(QStringLiteral(" "));
    EXPECT_TRUE(form->CanSubmit()) << "any title that is not empty";
    form->SetBookmarkTitle(QStringLiteral("Summary"));
    // Moves the page off 3 first, so that OnSetCurrentPage has something to put back.
    form->SetBookmarkPageNumber(5);
    form->OnSetCurrentPage();
    EXPECT_EQ(form->BookmarkPageNumber(), 3u);

    form->OnSubmit();
    // The callback's task is still pending here, so this press meets a form that is busy and not
    // one that is closed.
    form->OnSubmit();
    EXPECT_EQ(Calls, QStringList{QStringLiteral("Summary@3")}) << "a second press while the first runs makes none";
    EXPECT_FALSE(form->CanSubmit());
    pending.back().TrySetResult();
    // The close follows the callback's task by way of the event loop, so it has to be waited for
    // and cannot be checked straight after TrySetResult.
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }));
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
}

TEST_F(BookmarkFormV2Test, AFailingCallbackLeavesTheFormOpenForAnotherTry)
{
    form->OnSubmit();
    pending.back().TrySetException(std::make_exception_ptr(std::runtime_error("disk full")));
    // CanSubmit was off while the callback ran; its return to true is the sign that the failure
    // has been handled.
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return form->CanSubmit(); }));
    // One more round of events gives a wrongly queued close the chance to run before the next
    // check says there was none.
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_FALSE(shown.IsCompleted());
    // The first source has already ended with the exception and a source ends only once, so the
    // retry needs a new one.
    pending.emplace_back();
    form->OnSubmit();
    EXPECT_EQ(Calls.size(), 2);
    pending.back().TrySetResult();
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }));
}

} // namespace

} // namespace dialog_forms_test
} // namespace Kestrova::ViewModels::Dialogs

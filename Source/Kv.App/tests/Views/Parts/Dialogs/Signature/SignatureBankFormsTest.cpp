// The bank's legacy forms: the selection form's commands by mode and
// choice, deleting through the bank, and the simple form inside it whose
// Save adds the drawing to the bank and whose Cancel adds nothing.
#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/ILegacyModalService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/FormSignatureChooser.h"
#include "Kv.App/Views/Toolbar/Edit/ToolChoiceEditorViews.h"
#include "Kv.App/Views/Parts/Dialogs/CreateSignatureViewModel.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureSelectionViewModel.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/IOException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/RecordingLoggingService.h"
#include "KvTesting/SharedTaskWait.h"
#include "Services/RecordingDialogs.h"

#include <gtest/gtest.h>

#include <memory>

namespace signature_bank_forms_test {

using namespace Kestrova;
using Services::Signatures::Signature;
using Shared::Types::Async::SharedTask;
using Views::Parts::Dialogs::CreateSignatureViewModel;
using Views::Parts::Dialogs::SignatureSelectionViewModel;
namespace Geo = Shared::Types::Geometry;

// A bank held in memory. Log gets each attempt to add or remove, also one that then fails, and
// List holds what is really stored, so a test can tell an attempt from its result.
class Bank final : public Services::Signatures::ISignatureService
{
public:
    SignaturePtr DefaultSignature() const override { return nullptr; }
    // The list is returned by value, so later changes to List do not reach one that was handed out
    // before.
    QList<SignaturePtr> Signatures() const override { return List; }
    SharedTask<void> InitializationTask() const override { co_return; }
    void SetDefault(const QString&) override {}
    SharedTask<void> Add(SignaturePtr signature) override
    {
        Log.append(QStringLiteral("add ") + signature->Name);
        // Thrown after the log entry and before the append: a failed add is seen in Log but leaves
        // List as it was.
        if (Fails)
            throw Shared::Diagnostics::IOException(QStringLiteral("The disk is full."));
        List.append(signature);
        co_return;
    }
    // The id is a parameter by value and so lives in the coroutine's own frame. An id that is not
    // in the list removes nothing, but is still logged.
    SharedTask<void> Remove(QString id) override
    {
        Log.append(QStringLiteral("remove ") + id);
        if (Fails)
            throw Shared::Diagnostics::IOException(QStringLiteral("The disk is full."));
        List.removeIf([&id](const SignaturePtr& s) { return s->Id == id; });
        co_return;
    }
    SharedTask<void> StartListenForWebSignature() override { co_return; }
    void StopListenForWebSignature() override {}

    // Tests write this directly to set the stage, which leaves no entry in Log.
    QList<SignaturePtr> List;
    QStringList Log;
    bool Fails = false;
};

// Keeps the title of each message.
class Dialogs final : public ::Kestrova::Testing::RecordingDialogs
{
public:
    SharedTask<void> ShowMessageOkOnly(QString title, QString) override
    {
        Shown.append(title);
        co_return;
    }
};

// One figure, which is enough to count as a drawing. Each call makes a new geometry, so no two
// signatures share one.
std::shared_ptr<Geo::PathGeometry2D> Stroke()
{
    return std::make_shared<Geo::PathGeometry2D>(Geo::PathFigure2D::CreateLine(Geo::Line2D(10, 10, 90, 30)));
}

// Fills the signature while it is still mutable and hands it out as const: "s1" gives the name
// "Signer s1" and a path with one line. The company is not set.
std::shared_ptr<const Signature> Banked(const char* id)
{
    auto signature = std::make_shared<Signature>();
    signature->Id = QString::fromLatin1(id);
    signature->Name = QStringLiteral("Signer ") + QString::fromLatin1(id);
    signature->Path = std::make_shared<Shared::Document::Geometry::Elements::Path2D>();
    signature->Path->SetData(Stroke());
    return signature;
}

// The forms of one test share this bank and these dialogs, so what one form saves is there when
// the next one opens. The recording logger is attached before each test and the same object is
// detached after it.
class SignatureBankFormsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Diagnostics::Logging::Logger::Attach(Logging);
        bank->List = {Banked("s1"), Banked("s2")};
    }
    void TearDown() override { Shared::Diagnostics::Logging::Logger::Detach(Logging); }

    // Waits for OnInitialize to finish before the form is handed out, so tests may read rows and
    // set an index straight away.
    std::shared_ptr<SignatureSelectionViewModel> Open(bool insertMode)
    {
        auto form = std::make_shared<SignatureSelectionViewModel>(bank, dialogs, insertMode);
        Testing::WaitFor(form->OnInitialize());
        return form;
    }
    // Ids in the order of the rows, so a comparison checks the order as well as the content.
    QStringList Rows(const SignatureSelectionViewModel& form) const
    {
        QStringList ids;
        for (const auto& item : form.Signatures)
            ids.append(item->Data()->Id);
        return ids;
    }

    std::shared_ptr<Shared::Diagnostics::Logging::Testing::RecordingLoggingService> Logging =
        std::make_shared<Shared::Diagnostics::Logging::Testing::RecordingLoggingService>();
    std::shared_ptr<Bank> bank = std::make_shared<Bank>();
    std::shared_ptr<Dialogs> dialogs = std::make_shared<Dialogs>();
};

TEST_F(SignatureBankFormsTest, InsertNeedsInsertModeAndAChoice)
{
    // Delete follows the choice alone, Insert needs the choice and insert mode together. Outside
    // insert mode with row 1 chosen, only Delete is offered; in insert mode with index -1, neither
    // is.
    const struct { bool insertMode; int selected; bool insert; bool remove; } rows[] = {
        {false, -1, false, false}, {false, 1, false, true}, {true, -1, false, false}, {true, 0, true, true},
    };
    for (const auto& row : rows) {
        auto form = Open(row.insertMode);
        EXPECT_EQ(Rows(*form), (QStringList{QStringLiteral("s1"), QStringLiteral("s2")}));
        EXPECT_TRUE(form->CommandCancel.IsEnabled());
        EXPECT_TRUE(form->CommandCreate.IsEnabled());
        form->SetSelectedIndex(row.selected);
        EXPECT_EQ(form->CommandInsert.IsEnabled(), row.insert) << row.insertMode << row.selected;
        EXPECT_EQ(form->CommandDelete.IsEnabled(), row.remove) << row.insertMode << row.selected;
        // Executed in the disabled rows too, where it must do nothing: the form is answered only
        // where Insert was enabled.
        form->CommandInsert.Execute();
        EXPECT_EQ(form->IsAnswered(), row.insert);
        if (row.insert) {
            // The answer is true for Insert and false for Cancel. The signature is not part of it
            // and is read from the form's selection.
            EXPECT_TRUE(Testing::WaitFor(form->Answer()));
            EXPECT_EQ(form->SelectedSignature()->Data()->Id, QStringLiteral("s1"));
        }
    }
    auto cancelled = Open(true);
    cancelled->CommandCancel.Execute();
    EXPECT_FALSE(Testing::WaitFor(cancelled->Answer()));
    // An answered form takes no second answer through Cancel.
    EXPECT_FALSE(cancelled->CommandCancel.IsEnabled());
}

// A form ended from outside (its window closing) offers no insert or
// delete any more.
TEST_F(SignatureBankFormsTest, AFormEndedFromOutsideOffersNoInsertOrDelete)
{
    auto form = Open(true);
    form->SetSelectedIndex(0);
    // Both are asserted first, so that the false values after Cancel() come from the form's end
    // and not from a missing choice.
    ASSERT_TRUE(form->CommandInsert.IsEnabled());
    ASSERT_TRUE(form->CommandDelete.IsEnabled());
    form->Cancel();
    EXPECT_TRUE(form->IsAnswered());
    EXPECT_FALSE(form->CommandInsert.IsEnabled());
    EXPECT_FALSE(form->CommandDelete.IsEnabled());
}

TEST_F(SignatureBankFormsTest, TheSimpleFormSavesOnlyANamedDrawingWithACompany)
{
    // One valid row, and each of the others spoils a single condition. The company of blanks shows
    // that a test for an empty string is not enough.
    const struct { const char* name; const char* company; bool ink; bool emptyInk; bool save; } rows[] = {
        {"Ada", "Quill Ltd", true, false, true},
        {"Ada", "", true, false, false},     // no company
        {"Ada", "   ", true, false, false},  // a blank company
        {"", "Quill Ltd", true, false, false},
        {"Ada", "Quill Ltd", false, false, false},
        {"Ada", "Quill Ltd", false, true, false}, // a drawing without figures
    };
    for (const auto& row : rows) {
        CreateSignatureViewModel form;
        EXPECT_FALSE(form.CanSave());
        form.SetName(QString::fromLatin1(row.name));
        form.SetCompany(QString::fromLatin1(row.company));
        // With neither flag set, no path is ever given to the form; with emptyInk it gets a
        // geometry that exists but has no figures. Both must refuse to save.
        if (row.ink || row.emptyInk)
            form.SetPathData(row.ink ? Stroke() : std::make_shared<Geo::PathGeometry2D>());
        EXPECT_EQ(form.CanSave(), row.save) << row.name << "/" << row.company;
        if (row.save) {
            form.OnReset();
            EXPECT_TRUE(form.Name().isEmpty());
            EXPECT_TRUE(form.Company().isEmpty());
            // After a reset the path is not null, so CanSave() cannot rest on the pointer alone
            // and has to look for figures.
            ASSERT_TRUE(form.PathData());
            EXPECT_FALSE(form.CanSave()) << "reset leaves a blank drawing that does not count";
        }
    }
}

TEST_F(SignatureBankFormsTest, SaveAppendsAndSelectsCancelAddsNothing)
{
    // Cancel runs first because the rounds share the bank: it must still find the two signatures
    // there, and the save after it makes them three.
    for (const bool save : {false, true}) {
        auto form = Open(true);
        form->SetSelectedIndex(0);
        // The task stays open until the simple form is saved or cancelled, so it is kept here and
        // awaited only after that. Waiting for it at once would not return.
        auto creating = form->OnCreate();
        ASSERT_TRUE(form->CreateSignatureVM());
        // While the simple form is open the outer one can be neither cancelled, created from nor
        // inserted from, although row 0 is chosen.
        EXPECT_FALSE(form->CommandCancel.IsEnabled());
        EXPECT_FALSE(form->CommandCreate.IsEnabled());
        EXPECT_FALSE(form->CommandInsert.IsEnabled());
        auto simple = form->CreateSignatureVM();
        if (save) {
            simple->SetName(QStringLiteral("Ada Quill"));
            simple->SetCompany(QStringLiteral("Quill Ltd"));
            simple->SetPathData(Stroke());
            simple->CommandSave.Execute(QVariant());
        } else {
            simple->CommandCancel.Execute(QVariant());
        }
        Testing::WaitFor(creating);
        EXPECT_FALSE(form->CreateSignatureVM());
        EXPECT_TRUE(form->CommandCancel.IsEnabled());
        EXPECT_TRUE(form->CommandCreate.IsEnabled());
        // Insert comes back because a row is chosen either way: s1 after Cancel, the new signature
        // after Save.
        EXPECT_TRUE(form->CommandInsert.IsEnabled());
        if (!save) {
            EXPECT_EQ(Rows(*form).size(), 2);
            EXPECT_EQ(form->SelectedSignature()->Data()->Id, QStringLiteral("s1")) << "the choice stays";
            EXPECT_TRUE(bank->Log.isEmpty());
            continue;
        }
        ASSERT_EQ(form->Signatures.Count(), 3);
        // The new row goes to the end, index 2, and takes the selection over from s1.
        EXPECT_EQ(form->SelectedSignature(), form->Signatures[2]);
        EXPECT_EQ(form->SelectedSignature()->Name(), QStringLiteral("Ada Quill"));
        EXPECT_EQ(form->SelectedSignature()->Company(), QStringLiteral("Quill Ltd"));
        EXPECT_EQ(bank->Log, QStringList{QStringLiteral("add Ada Quill")});
        // The simple form asks for no id, so saving has to supply one; it has 32 characters.
        EXPECT_EQ(bank->List.last()->Id.size(), 32);
    }

    // A bank that cannot store it takes the row back and says so.
    bank->Fails = true;
    bank->Log.clear();
    auto form = Open(true);
    auto creating = form->OnCreate();
    auto simple = form->CreateSignatureVM();
    simple->SetName(QStringLiteral("Bo"));
    simple->SetCompany(QStringLiteral("Co"));
    simple->SetPathData(Stroke());
    simple->OnSave();
    // The bank's exception does not come out of this wait: the form handles it, drops the row and
    // shows one message.
    Testing::WaitFor(creating);
    EXPECT_EQ(Rows(*form).size(), 3) << "the two banked and the one saved before, not the failed one";
    // Nothing was chosen in this form before, and the row that was taken back does not stay
    // selected.
    EXPECT_FALSE(form->SelectedSignature());
    EXPECT_EQ(dialogs->Shown.size(), 1);
}

TEST_F(SignatureBankFormsTest, DeleteWaitsForTheBankAndKeepsTheRowWhenItFails)
{
    for (const bool fails : {false, true}) {
        // Bank, log and messages are set anew in each round, so the failing round does not start
        // from the deletion before it.
        bank->List = {Banked("s1"), Banked("s2")};
        bank->Fails = fails;
        bank->Log.clear();
        dialogs->Shown.clear();
        auto form = Open(false);
        form->SetSelectedIndex(1);
        Testing::WaitFor(form->OnDelete());
        // The same in both rounds: the bank is asked either way, and only its result decides about
        // the row.
        EXPECT_EQ(bank->Log, QStringList{QStringLiteral("remove s2")});
        if (fails) {
            EXPECT_EQ(Rows(*form), (QStringList{QStringLiteral("s1"), QStringLiteral("s2")}));
            // A failed delete keeps the row and the choice on it, which is why the command remains
            // enabled.
            EXPECT_EQ(form->SelectedSignature()->Data()->Id, QStringLiteral("s2"));
            EXPECT_TRUE(form->CommandDelete.IsEnabled()) << "it may be tried again";
            EXPECT_EQ(dialogs->Shown.size(), 1);
        } else {
            EXPECT_EQ(Rows(*form), QStringList{QStringLiteral("s1")});
            // The choice goes with the row and does not move on to s1, so a second delete needs a
            // new choice.
            EXPECT_FALSE(form->SelectedSignature());
            EXPECT_FALSE(form->CommandDelete.IsEnabled());
            EXPECT_TRUE(dialogs->Shown.isEmpty());
        }
        EXPECT_FALSE(form->IsAnswered()) << "the form stays open";
    }
}

// Keeps the forms it is handed; the test answers them.
class QueuedForms final : public Services::ILegacyModalService
{
public:
    // Throws so that any use of the current form fails the test; only Enqueue is expected to be
    // called.
    CurrentObservable& Current() override { throw std::logic_error("not used here"); }
    void Enqueue(std::shared_ptr<Services::IDialogOperation> operation) override { Enqueued << operation; }
    QList<std::shared_ptr<Services::IDialogOperation>> Enqueued;
};

// A signature field's click once opened nothing: now it queues the bank's
// form in insert mode and shows the signature picked.
TEST_F(SignatureBankFormsTest, AFormFieldsChooserShowsTheSignaturePickedInTheBanksForm)
{
    using Views::Parts::Dialogs::FormSignatureChooser;
    auto forms = std::make_shared<QueuedForms>();
    // The chooser gets the queue and a maker of forms, so each Choose() can queue a new form over
    // the same bank and dialogs.
    const FormSignatureChooser chooser(forms, FormSignatureChooser::FormsOf(bank, dialogs));
    enum class Ending { Insert, CancelButton, WindowGone };
    for (const Ending ending : {Ending::Insert, Ending::CancelButton, Ending::WindowGone}) {
        SCOPED_TRACE(static_cast<int>(ending));
        forms->Enqueued.clear();
        // The form is already queued when Choose() returns, but the task ends only when that form
        // is answered. It is therefore kept and awaited after the switch.
        auto chosen = chooser.Choose();
        ASSERT_EQ(forms->Enqueued.size(), 1);
        auto form = std::dynamic_pointer_cast<SignatureSelectionViewModel>(forms->Enqueued.front());
        ASSERT_TRUE(form);
        EXPECT_TRUE(form->IsInsertMode());
        // Nothing runs the queue here, so the test initializes the form itself before it picks a
        // row.
        Testing::WaitFor(form->OnInitialize());
        switch (ending) {
        case Ending::Insert:
            form->SetSelectedIndex(1);
            form->CommandInsert.Execute();
            break;
        case Ending::CancelButton:
            form->CommandCancel.Execute();
            break;
        case Ending::WindowGone:
            form->Cancel();
            break;
        }
        // The task gives a bare pointer, and the unique_ptr deletes the item at the end of the
        // round, also when the round leaves by continue.
        std::unique_ptr<QQuickItem> picture(Testing::WaitFor(chosen));
        if (ending != Ending::Insert) {
            // The Cancel button and a vanished window look the same to the caller: no picture.
            EXPECT_EQ(picture, nullptr);
            continue;
        }
        auto* drawing = dynamic_cast<Views::Toolbar::Edit::SignatureDrawing*>(picture.get());
        ASSERT_NE(drawing, nullptr);
        const auto shown = drawing->Signature().value<std::shared_ptr<Views::Parts::Dialogs::SignatureViewModel>>();
        ASSERT_TRUE(shown);
        // Row 1 was picked, so the drawing must carry s2. This ties the picture to the choice and
        // not just to the first signature in the bank.
        EXPECT_EQ(shown->Data()->Id, QStringLiteral("s2"));
    }
    // A missing queue or a missing maker of forms is refused in the constructor, before any
    // Choose() could run into it.
    EXPECT_THROW(FormSignatureChooser(nullptr, FormSignatureChooser::FormsOf(bank, dialogs)),
                 Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(FormSignatureChooser(forms, nullptr), Shared::Diagnostics::ArgumentNullException);
}

} // namespace signature_bank_forms_test

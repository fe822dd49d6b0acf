/*
 * Drives a ModalDialog inside a QuickWindow and checks that the view on show follows the task
 * behind the data context. One fixture maps a view type to a bare text field, so that keeping or
 * replacing a view can be seen through its typed text; the other maps two prompt types to the real
 * prompt forms and works them with keys and clicks. A test sets a data context, reads the view
 * back, acts on it, then asks the view model how its task ended. The view has to be read again
 * after a context for another task, because the dialog then builds a new one.
 */
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Framework/Dialogs/DialogOperationBase.h"
#include "Kv.App/ViewModels/Dialogs/PasswordPromptFormViewModel.h"
#include "Kv.App/Views/Modals/ModalDialog.h"
#include "Kv.App/Views/Parts/Dialogs/PromptForms.h"

#include "AppStrings.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace Kestrova::Views::Modals {
namespace modal_dialog_presenter_test {

namespace {

using Kestrova::Testing::QuickWindow;
using ViewModels::Dialogs::DialogOperationBase;

// The smallest operation a dialog can show. Its id picks the entry in the dialog's view table, so
// a test chooses a known or an unknown view by number.
class Form final : public DialogOperationBase
{
public:
    explicit Form(int id) : _id(id) {}
    // Shares the task of the given form instead of starting one, so two separate objects can stand
    // for the same question and closing either completes both.
    Form(int id, const Form& sameTask) : DialogOperationBase(SameTaskAs{sameTask}), _id(id) {}
    int Id() const override { return _id; }
    void Submit() { Close(); }

private:
    int _id;
};

// Returns null when the QML fails to load, since the cast of a null object is null; the tests
// assert on the view before they type into it.
QQuickItem* TextFieldView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>&, QQuickItem* parent)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nTextField { objectName: \"TypedText\"; width: 200 }",
                      QUrl(QStringLiteral("qrc:/modal-dialog-test.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (item) {
        // Both parents are needed: the QObject parent owns the item and deletes it, while the
        // parent item places it in the scene, without which it is neither drawn nor given keys.
        item->setParent(parent);
        item->setParentItem(parent);
    }
    return item;
}

class ModalDialogPresenterTest : public ::testing::Test
{
protected:
    // Declared before the dialog because the dialog is built from its root and engine; members are
    // destroyed in reverse, so the dialog also goes first.
    QuickWindow window{400, 200};
    ModalDialog dialog{window.Root(),
                       window.Engine,
                       {{static_cast<int>(Framework::Views::ViewType::TextEntryModal), TextFieldView}}};
    static constexpr int TextEntry = static_cast<int>(Framework::Views::ViewType::TextEntryModal);
};

TEST_F(ModalDialogPresenterTest, ANewContextWithTheSameTaskKeepsTheTypedText)
{
    auto first = std::make_shared<Form>(TextEntry);
    dialog.SetDataContext(first);
    QQuickItem* view = dialog.View();
    ASSERT_NE(view, nullptr);
    // Key events go to the item with active focus, so without this the typed letters would not
    // reach the field.
    view->forceActiveFocus();
    for (const char key : std::string("Margin note"))
        QTest::keyClick(window.Window.get(), key);
    ASSERT_EQ(view->property("text").toString(), "Margin note");

    auto again = std::make_shared<Form>(TextEntry, *first);
    dialog.SetDataContext(again);
    // The pointer comparison proves the view was kept; equal text alone could also come from a new
    // view with the text copied over.
    EXPECT_EQ(dialog.View(), view);
    EXPECT_EQ(dialog.View()->property("text").toString(), "Margin note");
    EXPECT_EQ(dialog.CurrentViewModel(), again);

    // Either answers the one task.
    again->Submit();
    EXPECT_TRUE(first->Task().IsCompletedSuccessfully());
}

TEST_F(ModalDialogPresenterTest, AnotherTaskGetsAFreshViewAndAnUnknownIdOrNoneShowsNothing)
{
    dialog.SetDataContext(std::make_shared<Form>(TextEntry));
    // A QPointer turns null when its item is deleted, so the old view can still be asked about
    // after the dialog has dropped it.
    QPointer<QQuickItem> view = dialog.View();
    view->setProperty("text", QStringLiteral("old"));
    dialog.SetDataContext(std::make_shared<Form>(TextEntry));
    ASSERT_NE(dialog.View(), nullptr);
    // The old form may be what answered: it leaves at once, goes after the event.
    EXPECT_TRUE(view.isNull() || !view->parentItem());
    // Pending deleteLater calls are delivered here by hand, because no event loop runs between
    // these lines to do it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(dialog.View()->property("text").toString(), "");

    // SignatureModal has no entry in this fixture's table, so the dialog ends up with no view.
    dialog.SetDataContext(std::make_shared<Form>(static_cast<int>(Framework::Views::ViewType::SignatureModal)));
    EXPECT_EQ(dialog.View(), nullptr);
    // A form is shown again first, so that the null context has a view to remove.
    dialog.SetDataContext(std::make_shared<Form>(TextEntry));
    dialog.SetDataContext(nullptr);
    EXPECT_EQ(dialog.View(), nullptr);
    EXPECT_EQ(dialog.CurrentViewModel(), nullptr);
}

QQuickItem* Child(QQuickItem* view, const char* name)
{
    return view ? view->findChild<QQuickItem*>(QString::fromLatin1(name)) : nullptr;
}

void Click(QuickWindow& window, QQuickItem* item)
{
    // A fatal assertion returns from this helper only; the calling test carries on with its own
    // checks.
    ASSERT_NE(item, nullptr);
    // Mouse events take window coordinates, so the item's middle is mapped to the scene: an 80 by
    // 30 item at (100, 200) is clicked at (140, 215).
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QuickWindow::ProcessEvents();
}

class PromptFormViewTest : public ::testing::Test
{
protected:
    PromptFormViewTest() { Kestrova::Testing::UseAppStrings(); }
    QuickWindow window{420, 300};
    ModalDialog dialog{window.Root(),
                       window.Engine,
                       {{static_cast<int>(Framework::Views::ViewType::PasswordPromptModal), &Parts::Dialogs::CreatePromptFormView},
                        {static_cast<int>(Framework::Views::ViewType::MergePromptModal), &Parts::Dialogs::CreatePromptFormView}}};
};

TEST_F(PromptFormViewTest, ThePasswordFaceShowsAWrongPasswordUntilItIsEditedAndCancelEndsTheTask)
{
    // No document behind it: every password is wrong.
    auto prompt = std::make_shared<ViewModels::Dialogs::PasswordPromptFormViewModel>();
    dialog.SetDataContext(prompt);
    QQuickItem* view = dialog.View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Child(view, "FormTitle")->property("text").toString(), prompt->Title());
    QQuickItem* unlock = Child(view, "UnlockButton");
    QQuickItem* invalid = Child(view, "InvalidPasswordText");
    ASSERT_NE(invalid, nullptr);
    EXPECT_FALSE(unlock->isEnabled()) << "nothing typed";
    // Focus arrives some time after the view is shown, and keys sent before that would miss the
    // password box.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Child(view, "PasswordBox")->hasActiveFocus(); }, 15000));
    for (const char key : std::string("abc"))
        QTest::keyClick(window.Window.get(), key);
    QuickWindow::ProcessEvents();
    EXPECT_NE(Child(view, "PasswordBox")->property("displayText").toString(), "abc") << "the box hides what is typed";
    EXPECT_TRUE(unlock->isEnabled());
    Click(window, unlock);
    EXPECT_TRUE(invalid->isVisible());
    EXPECT_FALSE(unlock->isEnabled());
    // A wrong password is no answer: the task stays open so that the user can try again.
    EXPECT_FALSE(prompt->Task().IsCompleted());
    QTemporaryDir scratch;
    const QString shot = scratch.filePath(QStringLiteral("password.png"));
    ASSERT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(shot, QStringLiteral(KV_TEST_ARTIFACTS),
                                                QStringLiteral("legacy-form-password-prompt.png")));
    // One more key is an edit, which must hide the message and make the button usable again.
    QTest::keyClick(window.Window.get(), 'd');
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(invalid->isVisible());
    EXPECT_TRUE(unlock->isEnabled());
    Click(window, Child(view, "CancelButton"));
    EXPECT_TRUE(prompt->Task().IsCompleted());
    EXPECT_FALSE(prompt->IsUnlocked());
    EXPECT_FALSE(Child(view, "CancelButton")->isEnabled());
}

TEST_F(PromptFormViewTest, TheMergeFaceAnswersOnceAndAnyOtherFormHasNoFace)
{
    struct Row { const char* button; bool confirmed; };
    // Each round needs a new form, because a task is answered only once; its new task also makes
    // the dialog replace the view left from the round before.
    for (const Row row : {Row{"SubmitButton", true}, Row{"CancelButton", false}}) {
        auto merge = std::make_shared<ViewModels::Dialogs::MergePromptFormViewModel>();
        dialog.SetDataContext(merge);
        QQuickItem* view = dialog.View();
        ASSERT_NE(view, nullptr) << row.button;
        Click(window, Child(view, row.button));
        EXPECT_TRUE(merge->Task().IsCompleted()) << row.button;
        EXPECT_EQ(merge->IsConfirmed(), row.confirmed) << row.button;
        EXPECT_FALSE(Child(view, "SubmitButton")->isEnabled()) << row.button;
        EXPECT_FALSE(Child(view, "CancelButton")->isEnabled()) << row.button;
    }
    // The factory is called directly with a form that is neither prompt, and it answers with null
    // instead of an empty view.
    EXPECT_EQ(Parts::Dialogs::CreatePromptFormView(window.Engine, std::make_shared<Form>(0), window.Root()), nullptr);
}

} // namespace

} // namespace modal_dialog_presenter_test
} // namespace Kestrova::Views::Modals

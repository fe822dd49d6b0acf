#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/ViewModels/Dialogs/DialogOperationBase.h"
#include "Kv.App/Views/Modals/ModalDialog.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace Kestrova::Views::Modals {
namespace modal_dialog_presenter_test {

namespace {

using Kestrova::Testing::QuickWindow;
using ViewModels::Dialogs::DialogOperationBase;

class Form final : public DialogOperationBase
{
public:
    explicit Form(int id) : _id(id) {}
    Form(int id, const Form& sameTask) : DialogOperationBase(SameTaskAs{sameTask}), _id(id) {}
    int Id() const override { return _id; }
    void Submit() { Close(); }

private:
    int _id;
};

QQuickItem* TextFieldView(QQmlEngine& engine, const std::shared_ptr<Services::IDialogOperation>&, QQuickItem* parent)
{
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport QtQuick.Controls\nTextField { objectName: \"TypedText\"; width: 200 }",
                      QUrl(QStringLiteral("qrc:/modal-dialog-test.qml")));
    auto* item = qobject_cast<QQuickItem*>(component.create());
    if (item) {
        item->setParent(parent);
        item->setParentItem(parent);
    }
    return item;
}

class ModalDialogPresenterTest : public ::testing::Test
{
protected:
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
    view->forceActiveFocus();
    for (const char key : std::string("Margin note"))
        QTest::keyClick(window.Window.get(), key);
    ASSERT_EQ(view->property("text").toString(), "Margin note");

    auto again = std::make_shared<Form>(TextEntry, *first);
    dialog.SetDataContext(again);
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
    QPointer<QQuickItem> view = dialog.View();
    view->setProperty("text", QStringLiteral("old"));
    dialog.SetDataContext(std::make_shared<Form>(TextEntry));
    ASSERT_NE(dialog.View(), nullptr);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(dialog.View()->property("text").toString(), "");

    dialog.SetDataContext(std::make_shared<Form>(static_cast<int>(Framework::Views::ViewType::SignatureModal)));
    EXPECT_EQ(dialog.View(), nullptr);
    dialog.SetDataContext(std::make_shared<Form>(TextEntry));
    dialog.SetDataContext(nullptr);
    EXPECT_EQ(dialog.View(), nullptr);
    EXPECT_EQ(dialog.CurrentViewModel(), nullptr);
}

} // namespace

} // namespace modal_dialog_presenter_test
} // namespace Kestrova::Views::Modals

/*
 * Checks the upload email view as drawn, using real mouse and key input on a view model backed by
 * the recording document service. Each test shows the view with a chosen service state, finds
 * items by name, acts on them, and compares both what is drawn and the requests recorded. Qt
 * messages are collected from set-up until the view is gone, and any collected warning fails the
 * test.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/AccountFakes.h"
#include "Views/Dashboard/v2/AccountViewTesting.h"

#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailView.h"
#include "Kv.App/Views/Dashboard/v2/Email/EmailViewModel.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"
#include "KvTesting/SharedTaskWait.h"

#include <gtest/gtest.h>

namespace email_view_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::Email::EmailView;
using Views::Dashboard::v2::Email::EmailViewModel;

class EmailViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        Themes::RegisterThemeTypes();
        // The collected list outlives a single test, so it is emptied before the handler starts to
        // fill it.
        Warnings().clear();
        _previous = qInstallMessageHandler(CollectWarnings);
        cloud->SignIn(QStringLiteral("Ann"), QStringLiteral("Lee"), QStringLiteral("ann@example.com"));
    }
    void TearDown() override
    {
        // The view is destroyed while messages are still being collected, so warnings raised
        // during its destruction count too. The earlier handler is back in place before the result
        // is checked.
        view.reset();
        qInstallMessageHandler(_previous);
        EXPECT_TRUE(Warnings().isEmpty()) << Warnings().join(QLatin1Char('\n')).toStdString();
    }

    // Builds the view before the view model loads, so the loaded state has to reach the view
    // through change notifications. Returns null if the view has no item, which tests must check
    // before using it.
    QQuickItem* Show(const QString& uploadEmail, const QStringList& senders = {})
    {
        documents->Info.UploadEmail = uploadEmail;
        documents->Info.UploadWhitelist = senders;
        vm = std::make_shared<EmailViewModel>(cloud, documents, clipboard);
        view = std::make_unique<EmailView>(vm, themes);
        Testing::WaitFor(vm->Initialize());
        // Drops the requests made by loading, so that tests see just those caused by their own
        // input.
        documents->Calls.clear();
        auto* face = view->Item();
        if (face) {
            face->setParentItem(window.Root());
            face->setSize(QSizeF(520, 460));
            QuickWindow::ProcessEvents();
        }
        return face;
    }
    // Reads the texts from the drawn chips and not from the view model's list, so it shows what
    // the control really displays.
    QStringList Chips() const
    {
        QStringList texts;
        for (QObject* chip : view->AllowList()->Chips())
            texts << chip->property("data").toString();
        return texts;
    }

    QtMessageHandler _previous = nullptr;
    QuickWindow window{520, 460};
    std::shared_ptr<RecordingDocuments> documents = std::make_shared<RecordingDocuments>();
    std::shared_ptr<AccountCloud> cloud = std::make_shared<AccountCloud>();
    std::shared_ptr<CountingThemes> themes = std::make_shared<CountingThemes>();
    QTemporaryDir folder;
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        folder.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
    std::shared_ptr<EmailViewModel> vm;
    std::unique_ptr<EmailView> view;
};

TEST_F(EmailViewTest, WithoutAnAddressTheSwitchIsOffAndThePanelCovered)
{
    auto* face = Show(QString());
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(themes->Registered, 1);
    auto* toggle = Named(face, QStringLiteral("FeatureSwitch"));
    ASSERT_NE(toggle, nullptr);
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_TRUE(Shows(face, "FeatureOffNote"));
    EXPECT_TRUE(Shows(face, "PanelCover"));
    EXPECT_FALSE(Shows(face, "BusyRing"));
}

TEST_F(EmailViewTest, SendersAreCommittedWhenTheyAreAddressesAndEachChangeIsSent)
{
    auto* face = Show(QStringLiteral("box-9@upload.example.test"), {QStringLiteral("a@example.com"), QStringLiteral("b@example.com")});
    ASSERT_NE(face, nullptr);
    ASSERT_NE(view->AllowList(), nullptr);
    EXPECT_FALSE(Shows(face, "PanelCover"));
    EXPECT_FALSE(Shows(face, "FeatureOffNote"));
    EXPECT_TRUE(Named(face, QStringLiteral("FeatureSwitch"))->property("checked").toBool());
    auto* address = Named(face, QStringLiteral("UploadEmailText"));
    EXPECT_EQ(address->property("text").toString(), QStringLiteral("box-9@upload.example.test"));
    EXPECT_EQ(address->property("textFormat").toInt(), static_cast<int>(Qt::PlainText));
    EXPECT_EQ(Chips(), (QStringList{QStringLiteral("a@example.com"), QStringLiteral("b@example.com")}));

    ASSERT_NE(view->AllowList()->TextBox(), nullptr);
    // Keys sent to the window go to the item with active focus, so the text box needs it before
    // any typing.
    view->AllowList()->TextBox()->forceActiveFocus();
    TypeText(window, QStringLiteral("nope"));
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(Chips().size(), 2) << "not an address";
    EXPECT_TRUE(documents->Calls.isEmpty());
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(window.Window.get(), Qt::Key_Backspace);
    TypeText(window, QStringLiteral("c@example.com"));
    QTest::keyClick(window.Window.get(), Qt::Key_Return);
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("update +c@example.com -")});
    KeepPicture(window, QStringLiteral("upload-email.png"));

    // The box is empty again after the commit, so Backspace takes away the last chip, c, and the
    // three senders become two.
    QTest::keyClick(window.Window.get(), Qt::Key_Backspace);
    EXPECT_EQ(documents->Calls.last(), QStringLiteral("update + -c@example.com"));
    EXPECT_EQ(vm->EmailList()->Count(), 2);
}

TEST_F(EmailViewTest, ARefusedSwitchReturnsToOffAndTheSendersAreLockedWhileItRuns)
{
    auto* face = Show(QString());
    ASSERT_NE(face, nullptr);
    documents->FailEnable = true;
    // Holding the refusal back keeps the switch running long enough to see the ring and the locked
    // sender list.
    documents->Hold = Testing::Account::Gate();
    auto* toggle = Named(face, QStringLiteral("FeatureSwitch"));
    Click(window, toggle);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(face, "BusyRing"); }, 15000));
    EXPECT_FALSE(Shows(face, "FeatureSwitch"));
    EXPECT_FALSE(view->AllowList()->isEnabled());
    documents->Hold->TrySetResult();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows(face, "FeatureSwitch"); }, 15000));
    // The click had turned the switch on, so reading off here shows that the refusal was carried
    // back to the control.
    EXPECT_FALSE(toggle->property("checked").toBool());
    EXPECT_TRUE(Shows(face, "PanelCover"));
    // After the refused enable the state is read again, and no disable request is sent for the
    // switch's return.
    EXPECT_EQ(documents->Calls, (QStringList{QStringLiteral("enable"), QStringLiteral("info")}));
}

} // namespace email_view_test

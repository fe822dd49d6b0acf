/*
 * Shows the real rename view in a window and works it with key presses, checking both the items on
 * screen and the view model behind them. Show builds the view model, loads it, places the view and
 * waits for focus; keys sent earlier might not reach the title box. Items are found by object
 * name. A message handler collects Qt warnings during each test, and any that remain at the end
 * fail it.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/AccountFakes.h"
#include "Views/Dashboard/v2/AccountViewTesting.h"

#include "Kv.App/Themes/ThemeTypes.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentView.h"
#include "Kv.App/Views/Dashboard/v2/RenameDocument/RenameDocumentViewModel.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace rename_document_view_test {

using namespace Kestrova;
using namespace Kestrova::Testing::Account;
using Kestrova::Testing::QuickWindow;
using Views::Dashboard::v2::RenameDocument::RenameDocumentView;
using Views::Dashboard::v2::RenameDocument::RenameDocumentViewModel;

// Global because Qt's message handler is a plain function pointer and cannot carry a reference to
// the fixture.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Everything apart from debug and info output is kept, so critical messages count as well as
    // warnings.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

// Searches the visual children depth first and returns the first match, the starting item
// included. A null start gives null, so a missing view needs no check of its own.
QQuickItem* Named(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems())
        if (auto* found = Named(child, name))
            return found;
    return nullptr;
}

class ShownDialog final : public AppData::UI::IModalView
{
public:
    bool HasKeyboardShortcuts() const override { return false; }
    AppData::UI::ModalViewProperties ViewProperties() const override { return {}; }
};

class RenameDocumentViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        Themes::RegisterThemeTypes();
        // The list outlives a single test, so it is emptied before the handler goes in. Messages
        // from the string and theme set-up above are not collected.
        g_warnings.clear();
        _previous = qInstallMessageHandler(CollectWarnings);
        auto showing = screen->SetActiveModalView(std::make_shared<ShownDialog>());
        (void)showing;
    }
    void TearDown() override
    {
        // The view is destroyed while the handler is still installed, so warnings raised during
        // its destruction count too. The previous handler is restored before the result is
        // reported.
        view.reset();
        qInstallMessageHandler(_previous);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }

    // Shows the dialog over a document of that title and waits for the
    // title box to take the focus.
    QQuickItem* Show(const QString& title)
    {
        Cloud::Data::DocumentMetaDataDto record;
        record.Id = QStringLiteral("doc-7");
        record.Title = title;
        vm = std::make_shared<RenameDocumentViewModel>(documents, pictures, std::make_shared<InlineUIThread>(), screen,
                                                       record);
        Testing::WaitFor(vm->Initialize());
        view = std::make_unique<RenameDocumentView>(vm);
        auto* face = view->Item();
        if (!face)
            return nullptr;
        // An item takes part in a window's rendering and focus only once it is parented into its
        // scene. The size matches the fixture's window.
        face->setParentItem(window.Root());
        face->setSize(QSizeF(440, 460));
        auto* box = Item("TitleTextBox");
        // A null result covers both a missing box and one that does not get focus in time, so
        // callers assert on it before sending keys.
        if (!box || !QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 15000))
            return nullptr;
        return box;
    }
    QQuickItem* Item(const char* name) const { return Named(view->Item(), QLatin1String(name)); }
    bool Shows(const char* name) const
    {
        auto* item = Item(name);
        // isVisible is false as well when a parent is hidden, so this tells whether the item is
        // effectively shown. A name that is not found counts as not shown.
        return item && item->isVisible();
    }
    void Key(Qt::Key key) { QTest::keyClick(window.Window.get(), key); }
    bool IsOpen() const { return screen->ActiveModalView() != nullptr; }

    QtMessageHandler _previous = nullptr;
    QuickWindow window{440, 460};
    std::shared_ptr<RecordingDocuments> documents = std::make_shared<RecordingDocuments>();
    std::shared_ptr<Pictures> pictures = std::make_shared<Pictures>();
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<RenameDocumentViewModel> vm;
    std::unique_ptr<RenameDocumentView> view;
};

TEST_F(RenameDocumentViewTest, OpensWithTheWholeTitleSelectedAndEnterRenames)
{
    auto* box = Show(QStringLiteral("Quarterly report"));
    ASSERT_NE(box, nullptr) << "the title box takes the focus";
    EXPECT_EQ(box->property("selectedText").toString(), QStringLiteral("Quarterly report"));
    EXPECT_EQ(Item("TitleLimitText")->property("text").toString(), QStringLiteral("16 / 150"));
    EXPECT_FALSE(Shows("FormErrorPanel"));
    EXPECT_FALSE(Shows("ActionErrorPanel"));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Item("Thumbnail")->property("status").toInt() == 1; }, 15000));

    QImage shot;
    // A grab can come back empty before the window has rendered, so it is repeated until there is
    // an image to save.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { shot = window.Window->grabWindow(); return !shot.isNull(); }, 15000));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("rename-document.png"));
    ASSERT_TRUE(shot.save(path));
    EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS),
                                                QStringLiteral("rename-document.png")));

    TypeText(window, QStringLiteral("Budget"));
    EXPECT_EQ(vm->Title(), QStringLiteral("Budget")) << "typing replaces the selected title";
    // The key press returns no task, so the test waits for the modal to go away before it reads
    // the recorded calls.
    Key(Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !IsOpen(); }, 15000));
    EXPECT_EQ(documents->Calls, QStringList{QStringLiteral("rename doc-7|Budget")});
}

TEST_F(RenameDocumentViewTest, EscapeClosesWithoutARequestAndEnterOnABlankTitleSendsNothing)
{
    ASSERT_NE(Show(QStringLiteral("Quarterly report")), nullptr);
    // The whole title is selected on opening, so one blank replaces it all and leaves a title that
    // may not be sent. Enter then has to leave the dialog open for Escape to close.
    Key(Qt::Key_Space);
    EXPECT_EQ(vm->Title(), QStringLiteral(" "));
    Key(Qt::Key_Return);
    EXPECT_TRUE(IsOpen());
    Key(Qt::Key_Escape);
    EXPECT_FALSE(IsOpen());
    EXPECT_TRUE(documents->Calls.isEmpty());
}

TEST_F(RenameDocumentViewTest, AKeyAtTheLimitShowsTheLengthErrorAndADeletedCharacterClearsIt)
{
    auto* box = Show(QString(149, QLatin1Char('a')));
    ASSERT_NE(box, nullptr);
    // End drops the initial selection and puts the cursor behind the last character. Otherwise the
    // next key would replace all 149 characters instead of making 150.
    Key(Qt::Key_End);
    Key(Qt::Key_B);
    EXPECT_EQ(vm->Title().size(), 150);
    EXPECT_EQ(Item("TitleLimitText")->property("text").toString(), QStringLiteral("150 / 150"));
    EXPECT_FALSE(Shows("FormErrorPanel"));
    // The refused key leaves the title at 150, yet the error must appear. It therefore reports the
    // attempt to go past the limit, not a title that is too long, and the command stays enabled.
    Key(Qt::Key_C);
    EXPECT_EQ(vm->Title().size(), 150) << "the box takes no more";
    EXPECT_TRUE(Shows("FormErrorPanel"));
    EXPECT_TRUE(vm->UpdateCommand().CanExecute({})) << "the title is still accepted";
    // Removes one of the 150 accepted characters, so the counter reads 149 and the error goes.
    Key(Qt::Key_Backspace);
    EXPECT_FALSE(Shows("FormErrorPanel"));
    EXPECT_EQ(Item("TitleLimitText")->property("text").toString(), QStringLiteral("149 / 150"));
}

TEST_F(RenameDocumentViewTest, AFailedRequestShowsTheRequestErrorAndKeepsTheDialog)
{
    ASSERT_NE(Show(QStringLiteral("Quarterly report")), nullptr);
    documents->FailRename = true;
    Key(Qt::Key_Return);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Shows("ActionErrorPanel"); }, 15000));
    EXPECT_TRUE(IsOpen());
    // The button must be usable again after the failure, so the same title can be sent once more.
    EXPECT_TRUE(Item("RenameButton")->isEnabled());
}

} // namespace rename_document_view_test

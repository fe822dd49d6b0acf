/*
 * Shows the blank document dialog and the insert dialog in a real Quick window and checks what is
 * drawn and what the controls do. Keep puts a view into the window, waits until the preview is
 * ready, saves a picture and leaves it in Shot for pixel checks. A message handler gathers QML
 * warnings for the whole test, and each test ends by requiring that none came, after its window
 * and view are gone.
 */
#include "AppStrings.h"
#include "Views/Dashboard/v2/NewDocument/NewDocumentFakes.h"

#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/BlankDocumentViews.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/CreateTemplate/InsertTemplateViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageColorPickerViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageCustomColorViewModel.h"
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageColorPicker/PageStandardColorViewModel.h"
#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace Kestrova::Views::Dashboard::v2::BlankDocument {
namespace blank_document_views_test {

namespace {

using namespace Kestrova::Testing::NewDocuments;
using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using Shared::Document::PaperSize;

// A Qt message handler is a plain function without a context of its own, so the list it fills has
// to be global.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Only messages that mention qml in any letter case are kept, so other warnings do not fail
    // these tests.
    if (type != QtDebugMsg && type != QtInfoMsg && message.contains(QStringLiteral("qml"), Qt::CaseInsensitive))
        g_warnings.append(message);
}

// Checks the item itself and then goes depth first through its visual children, so the first match
// in that order wins when a name occurs twice. Popups are reached through their contentItem
// instead, as the insert test does.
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

class BlankDocumentViewsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Testing::UseAppStrings();
        g_warnings.clear();
        // The former handler is kept so that TearDown can put it back. Otherwise later tests in
        // the process would go on writing to this list.
        _previous = qInstallMessageHandler(CollectWarnings);
    }
    void TearDown() override { qInstallMessageHandler(_previous); }

    // Shows the page in the window and keeps its picture once the preview
    // page has been drawn.
    void Keep(QQuickItem* item, const QString& name, QuickWindow& window)
    {
        ASSERT_NE(item, nullptr);
        // An item is rendered only as part of a window's scene, so it gets a parent before
        // anything is waited for.
        item->setParentItem(window.Root());
        item->setSize(QSizeF(760, 560));
        window.ProcessEvents();
        auto* preview = Named(item, QStringLiteral("PreviewPage"));
        ASSERT_NE(preview, nullptr);
        // Status 1 is Ready for a QML Image. The picture may load after the item is created, and a
        // grab taken earlier could miss the page.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return preview->property("status").toInt() == 1; }, 15000))
            << "the preview page is drawn";
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(name);
        QImage shot;
        // A grab may be null at first, so it is repeated, and the successful one is kept in shot
        // by the lambda.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { shot = window.Window->grabWindow(); return !shot.isNull(); }, 15000));
        ASSERT_TRUE(shot.save(path));
        EXPECT_TRUE(Kestrova::Testing::KeepArtifact(path, QString::fromLatin1(KV_TEST_ARTIFACTS), name));
        // Set at the end, so a test that reads pixels must first make sure Keep ran through
        // without a fatal failure.
        Shot = shot;
    }
    // The factory returns the same picker on each call, so the test can steer the very one that
    // the opened page shows. The lambda's shared pointer keeps it alive as long as the pages are.
    static PickerPages Pickers(std::shared_ptr<PageColorPickerViewModel> picker)
    {
        PickerPages pages;
        pages.ColorPickers = [picker] { return picker; };
        pages.ColorPickerView = [](std::shared_ptr<PageColorPickerViewModel> vm) -> std::shared_ptr<Services::Modal::IModalContent> {
            return std::make_shared<PageColorPickerView>(std::move(vm));
        };
        return pages;
    }
    // Looks the colour up by key so that its place in the list does not matter. Without such a key
    // it returns the first option, which requires a list that is not empty.
    ColorOption Beige() const
    {
        for (const auto& option : templates->Standard)
            if (option.Key() == u"Beige")
                return option;
        return templates->Standard.first();
    }

    // Starts as null, which would select Qt's default handler if it were ever restored before
    // SetUp stored one.
    QtMessageHandler _previous = nullptr;
    QTemporaryDir folder;
    QStringList steps;
    Shared::Types::Framework::EventConnection closing;
    QImage Shot;
    std::shared_ptr<AppData::Settings::AppSettings> settings = std::make_shared<AppData::Settings::AppSettings>(
        folder.filePath(QStringLiteral("local.json")), folder.filePath(QStringLiteral("roaming.json")));
    std::shared_ptr<PageTemplates> templates = std::make_shared<PageTemplates>();
    std::shared_ptr<Testing::CustomTemplates::TemplateThemes> themes = std::make_shared<Testing::CustomTemplates::TemplateThemes>();
    std::shared_ptr<Testing::CustomTemplates::RecordingModals> modals = std::make_shared<Testing::CustomTemplates::RecordingModals>();
    std::shared_ptr<Testing::CustomTemplates::AnsweringDialogs> dialogs = std::make_shared<Testing::CustomTemplates::AnsweringDialogs>();
};

// Goes from the view model's state to the pixels: orientation, page colour and ruled lines are
// read from the grabbed picture. Then the colour picker is opened through its command and switched
// to its second section.
TEST_F(BlankDocumentViewsTest, TheBlankDialogShowsANotebookPageOnBeigeTurnedForLandscape)
{
    BlankDocumentViewModel::Services s;
    s.DocumentHostService = std::make_shared<Hosts>(steps);
    s.DocumentController = std::make_shared<Documents>(steps);
    s.ParentWindowService = std::make_shared<Tabs>(steps);
    s.ThemeApplicatorService = themes;
    s.DocumentTemplateService = templates;
    s.ModalService = modals;
    s.UIThreadService = std::make_shared<Testing::CustomTemplates::InlineTemplateThread>();
    s.Analytics = std::make_shared<Analytics>(steps);
    s.Campaign = std::make_shared<Campaign>(steps);
    s.AppSettings = settings;
    s.CanvasSettings = std::make_shared<Counters>(steps);
    s.Screen = ScreenWithModal(steps, closing);
    s.Dialogs = dialogs;
    auto picker = std::make_shared<PageColorPickerViewModel>(themes, std::make_shared<PageStandardColorViewModel>(themes, templates, modals),
                                                             std::make_shared<PageCustomColorViewModel>(themes, templates, modals));
    s.Pickers = Pickers(picker);
    auto vm = BlankDocumentViewModel::Create(std::move(s));
    WaitFor(vm->Initialization());
    vm->SetSelectedPageSize(PaperSize::A4());
    vm->SetIsLandscape(true);
    vm->SetPageCount(3);
    vm->SetSelectedColorOption(Beige());
    {
        // The inner scope ends the window and the view before the warnings are checked, so
        // messages printed while they are torn down count as well. The view is declared later and
        // therefore goes first.
        QuickWindow window(760, 560);
        auto view = std::make_unique<BlankDocumentView>(vm);
        EXPECT_TRUE(themes->Registered.contains(view->Item()));
        // An ASSERT inside Keep leaves only Keep, so the test has to stop itself before it uses
        // the preview or Shot.
        ASSERT_NO_FATAL_FAILURE(Keep(view->Item(), QStringLiteral("blank-document.png"), window));
        auto* preview = Named(view->Item(), QStringLiteral("PreviewPage"));
        EXPECT_GT(preview->width(), preview->height()) << "the Landscape state";
        // The page in the picture is beige with the notebook's blue rules.
        const QPointF centre = preview->mapToScene(QPointF(preview->width() / 2, preview->height() / 2));
        int beige = 0;
        int ruled = 0;
        // Samples a column of 80 pixels, 30 to the right of the centre. Scene coordinates serve
        // directly as image pixels, which holds at a device pixel ratio of 1.
        for (int y = static_cast<int>(centre.y()) - 40; y < static_cast<int>(centre.y()) + 40; ++y) {
            const QColor c = Shot.pixelColor(static_cast<int>(centre.x()) + 30, y);
            // Beige is F5F5DC, so red must be near 245 and blue near 220, with 3 of tolerance for
            // rendering.
            beige += std::abs(c.red() - 0xF5) <= 3 && std::abs(c.blue() - 0xDC) <= 3 ? 1 : 0;
            // Beige has more red than blue, so a pixel counted as beige is not counted as a rule
            // too.
            ruled += c.blue() > c.red() ? 1 : 0;
        }
        // More than half of the 80 samples must be plain page, and at least one must hit a rule.
        EXPECT_GT(beige, 40);
        EXPECT_GT(ruled, 0);

        // The colour button opens the picker page; the template lock
        // keeps the template button from working.
        vm->SelectBackgroundColorCommand().Execute({});
        ASSERT_EQ(modals->Shown.size(), 1u);
        // The modal service only records the page, so the test takes it from there and puts it
        // into the window itself.
        auto page = std::dynamic_pointer_cast<PageColorPickerView>(modals->Shown.front());
        ASSERT_TRUE(page);
        page->Item()->setParentItem(window.Root());
        window.ProcessEvents();
        ASSERT_NE(page->SectionItem(), nullptr) << "Standard shows when the picker loads";
        // Index 1 is the custom section, and the change has to replace the section view while the
        // page is on show.
        picker->SetSelectedMenuIndex(1);
        ASSERT_EQ(picker->SelectedTemplate(), PageColorSectionType::Custom);
        ASSERT_NE(page->SectionItem(), nullptr) << "a custom section view";
        // The tile can turn up after the section view exists, so the name is looked up again on
        // each try.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Named(page->SectionItem(), QStringLiteral("AddColourTile")) != nullptr; }, 10000))
            << g_warnings.join(QLatin1Char('\n')).toStdString();
        // The recorded page is still held by modals, which outlives this window, so its item is
        // taken out before the window goes.
        page->Item()->setParentItem(nullptr);
        vm->SetLockSelectedTemplate(true);
        EXPECT_FALSE(vm->SelectPageTemplateCommand().CanExecute({}));
    }
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

// The insert callback writes down its arguments instead of changing a document, so the last check
// sees exactly what the dialog would have passed on.
TEST_F(BlankDocumentViewsTest, TheInsertDialogListsThePagesByDocumentAndClosesTheListOnAChoice)
{
    QList<CreateTemplate::InsertPageTargetItem> pages;
    for (int i = 1; i <= 3; ++i)
        pages.append(CreateTemplate::InsertPageTargetItem(QStringLiteral("Report.pdf"), QStringLiteral("Report.pdf"), i));
    QStringList calls;
    // The starting target is pages.at(2), which is page 3 because the loop numbers pages from 1.
    // That is why the button's text must contain a 3 at first.
    auto vm = std::make_shared<CreateTemplate::InsertTemplateViewModel>(
        themes, settings, templates, modals, std::make_shared<Testing::CustomTemplates::InlineTemplateThread>(),
        [&](auto, auto, auto, auto, auto) -> Shared::Types::Async::SharedTask<void> { co_return; },
        [&](CreateTemplate::InsertPageTargetItem target, bool before, std::int32_t count, PaperSize, auto, auto)
            -> Shared::Types::Async::SharedTask<void> {
            // A bool is written as 0 or 1, so "1 0 2" reads as page 1, not before it, two pages.
            calls.append(QStringLiteral("%1 %2 %3").arg(target.PageNumber()).arg(before).arg(count));
            co_return;
        },
        pages, pages.at(2), PickerPages{}, dialogs);
    vm->SetSelectedBackgroundPattern(OverlayHolder::Standard(PageOverlayMode::GridLightBlueOneCentimeter));
    vm->SetPageCount(2);
    {
        QuickWindow window(760, 560);
        auto view = std::make_unique<InsertTemplateView>(vm);
        ASSERT_NO_FATAL_FAILURE(Keep(view->Item(), QStringLiteral("insert-template.png"), window));
        auto* target = Named(view->Item(), QStringLiteral("TargetPageButton"));
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->property("text").toString().contains(QStringLiteral("3")));
        // Emits the signal by name, so no pointer position is involved.
        QMetaObject::invokeMethod(target, "clicked");
        // A popup belongs to the button as a QObject and is not one of its visual children, so
        // findChild is used here instead of Named.
        auto* flyout = target->findChild<QObject*>(QStringLiteral("PageFlyout"));
        ASSERT_NE(flyout, nullptr);
        // A popup reports opened only once its opening transition has finished.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return flyout->property("opened").toBool(); }, 10000));
        QQuickItem* one = nullptr;
        // The list's entries may be created after the popup opens, so the search is repeated until
        // page 1 appears.
        ASSERT_TRUE(QuickWindow::WaitUntil([&] {
            one = Named(qvariant_cast<QQuickItem*>(flyout->property("contentItem")), QStringLiteral("TargetPage1"));
            return one != nullptr;
        }, 10000));
        QMetaObject::invokeMethod(one, "clicked");
        // Visible turns false after the closing transition, so this too needs waiting.
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !flyout->property("visible").toBool(); }, 10000)) << "a choice closes the list";
        EXPECT_EQ(vm->SelectedPage().PageNumber(), 1);
        auto* insert = Named(view->Item(), QStringLiteral("InsertButton"));
        ASSERT_NE(insert, nullptr);
        QMetaObject::invokeMethod(insert, "clicked");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !calls.isEmpty(); }, 10000));
        EXPECT_EQ(calls, QStringList{QStringLiteral("1 0 2")});
    }
    EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace blank_document_views_test
} // namespace Kestrova::Views::Dashboard::v2::BlankDocument

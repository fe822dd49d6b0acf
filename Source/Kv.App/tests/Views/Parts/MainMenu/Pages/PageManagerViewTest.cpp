/*
 * Tests the page manager's view in a window, over a document of twelve pages in memory. The
 * fixture loads the view model first, and each test then builds a PageManager on it under the
 * window's root item. Keys go through a recording shortcut manager to the owner's commands, and
 * drags are imitated by moving an item in Pages and raising the grid's report. Taking the view's
 * item off its parent unloads it, and both tests check that keys or drags no longer have an effect
 * then.
 */
#include "Views/Parts/MainMenu/Pages/PageManagerFakes.h"

#include "Controls/ThumbView/ThumbTiles.h"

#include "Kv.App/Controls/ThumbView/ThumbView.h"
#include "Kv.App/Views/Parts/MainMenu/Pages/PageManager.h"
#include "KvTesting/ImageArtifacts.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QBuffer>
#include <QPainter>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::Menus::Pages {
namespace page_manager_view_test {

namespace {

using ::Kestrova::Services::Keyboard::ShortcutKeyCommand;
using ::Kestrova::Services::Keyboard::ShortcutKeyContext;
using ::Kestrova::Testing::QuickWindow;
using namespace Testing;

// Keeps the context set last and the contexts removed.
class RecordingShortcuts final : public PageManagerViewModel::ShortcutManager
{
public:
    using Set = Shared::Services::Keyboard::ShortcutCommandActionSet<ShortcutKeyContext, ShortcutKeyCommand>;
    void SetDefaultFocusControl(QObject*) override {}
    // Replaces the earlier set; there is no stack. Fallback starts out true, so a false seen by a
    // test was passed in here.
    void SetCurrentContext(const Set& set, bool allowFallback) override
    {
        Current = set;
        Fallback = allowFallback;
    }
    void RemoveContext(ShortcutKeyContext context) override
    {
        // A default Set has no actions and stands for no context, so that is checked before
        // Context() is read. Removing a context other than the current one changes nothing.
        if (Current.ShortcutCommandActions() && Current.Context() == context)
            Current = Set();
    }
    void Disable() override {}
    void Enable() override {}
    void ShowDebugMessages() override {}
    void HideDebugMessages() override {}

    // Plays a key press. True says that a handler was found and called, not that its command did
    // anything: with settings not allowed the result is true and the owner's Ran stays empty.
    bool Press(ShortcutKeyCommand command) const
    {
        if (!Current.ShortcutCommandActions() || Current.Context() != ShortcutKeyContext::PageManager)
            return false;
        const auto found = Current.ShortcutCommandActions()->find(command);
        if (found == Current.ShortcutCommandActions()->end())
            return false;
        found->second();
        return true;
    }

    Set Current;
    bool Fallback = true;
};

// Twelve pages of a document in memory, each thumbnail a picture of its number.
class PagesOwner final : public IPageManagerVmDelegate
{
public:
    // Context has to be declared before Editor, which is given the address of its data editor.
    PagesOwner() : Context(FakeOwner::Rects(12)), Editor(&Context.DataEditor()) {}

    Shared::Foundation::ICommand& GetCommandShowPageManager() override { return Show; }
    Shared::Foundation::ICommand& GetCommandExitPageManager() override { return Exit; }
    Shared::Foundation::ICommand& GetCommandShowHelp() override { return Help; }
    Shared::Foundation::ICommand& GetCommandOpenFilesBrowser() override { return Open; }
    Shared::Foundation::ICommand& GetCommandShowSettings() override { return Settings; }
    std::uint32_t GetPageCount() override { return Context.Memory->PageCount(); }
    std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor> GetDataEditor() override
    {
        // Aliases an empty shared_ptr, so the result points at Editor without owning it and does
        // not delete it. The owner therefore has to outlive whoever holds the pointer.
        return std::shared_ptr<Shared::Canvas::Model::Data::ContextDoc::IDataEditor>(std::shared_ptr<void>(), &Editor);
    }
    QString GetCurrentDocumentName() override { return QStringLiteral("Twelve.pdf"); }
    SharedTask<std::shared_ptr<QIODevice>> GetThumb(std::uint32_t pageNumber, std::uint32_t width, std::uint32_t height,
                                                    std::stop_token) override
    {
        // Small or zero sizes are raised to 40 by 52, so the painter does not start on a null
        // image.
        QImage image(static_cast<int>(std::max(width, 40u)), static_cast<int>(std::max(height, 52u)), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        QFont font = painter.font();
        // A quarter of the height, which is 13 pixels at the smallest size of 52.
        font.setPixelSize(image.height() / 4);
        painter.setFont(font);
        painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Page %1").arg(pageNumber));
        // Painting is finished before the image is read for saving.
        painter.end();
        auto buffer = std::make_shared<QBuffer>();
        buffer->open(QIODevice::ReadWrite);
        image.save(buffer.get(), "PNG");
        // Saving leaves the position at the end, where a reader would get nothing.
        buffer->seek(0);
        co_return buffer;
    }
    Shared::Document::PaperSize GetPaperSize(std::uint32_t) override { return {}; }
    bool GetIsLocked() override { return false; }
    bool GetIsOnline() override { return false; }

    Parts::Document::Testing::MemoryContext Context;
    PageEditor Editor;
    // Names of the owner's commands that ran, in order; Show adds none.
    QStringList Ran;
    Shared::Foundation::RelayCommand<> Show{[] {}};
    Shared::Foundation::RelayCommand<> Exit{[this] { Ran << QStringLiteral("Exit"); }};
    Shared::Foundation::RelayCommand<> Help{[this] { Ran << QStringLiteral("Help"); }};
    Shared::Foundation::RelayCommand<> Open{[this] { Ran << QStringLiteral("Open"); }};
    bool SettingsAllowed = true;
    // The second function reads SettingsAllowed when it is asked, so a test can flip it with the
    // view already built.
    Shared::Foundation::RelayCommand<> Settings{[this] { Ran << QStringLiteral("Settings"); },
                                                [this] { return SettingsAllowed; }};
};

class PageManagerViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ui = std::make_shared<::Kestrova::Services::UIThreadService>(window.Window.get());
        // The campaign getter is left out here, unlike in the view model's own tests.
        vm = std::make_shared<PageManagerViewModel>(&owner, std::make_shared<RecordingDialogs>(),
                                                    std::make_shared<InsertingModals>(), shortcuts, ui, display, registrar);
        ::Kestrova::Testing::WaitFor(vm->Load());
    }
    // Disposed while the owner and the window still exist; the view, a local of the test, is
    // already gone by then.
    void TearDown() override { ::Kestrova::Testing::WaitFor(vm->DisposeAsync()); }

    QList<std::uint32_t> Order() const
    {
        QList<std::uint32_t> numbers;
        for (const auto& item : vm->Pages()->ToList())
            numbers.append(item->PageNumber());
        return numbers;
    }
    static QList<std::uint32_t> OneTo(std::uint32_t n)
    {
        QList<std::uint32_t> numbers;
        for (std::uint32_t i = 1; i <= n; ++i)
            numbers.append(i);
        return numbers;
    }
    // What the grid does at a drop: the item moved in Pages, then the report.
    void Drop(PageManager& view, int from, int to)
    {
        // Copied before the move, or the payload's two orders would be equal and there would be no
        // drag to report.
        const auto before = vm->Pages()->ToList();
        vm->Pages()->Move(from, to);
        view.Grid()->PageOrderChanged.Raise(view.Grid(), Controls::ThumbView::Payload(before, vm->Pages()->ToList()));
    }

    QuickWindow window{900, 700};
    std::shared_ptr<::Kestrova::Services::UIThreadService> ui;
    PagesOwner owner;
    std::shared_ptr<RecordingShortcuts> shortcuts = std::make_shared<RecordingShortcuts>();
    std::shared_ptr<FakeDisplay> display = std::make_shared<FakeDisplay>();
    std::shared_ptr<AppData::Window::AppModelWindowRegistrar> registrar =
        std::make_shared<AppData::Window::AppModelWindowRegistrar>();
    std::shared_ptr<PageManagerViewModel> vm;
};

TEST_F(PageManagerViewTest, TheKeysRunTheOwnersCommandsOnlyWhileShownAndAllowed)
{
    // Under the window's root the view counts as loaded at once and has set its key context,
    // without fallback.
    auto view = std::make_unique<PageManager>(window.Engine, vm, window.Root());
    ASSERT_TRUE(view->IsLoaded());
    EXPECT_FALSE(shortcuts->Fallback);

    // Ran is the full list expected after one press; when it is empty, the key is still handled
    // but its command declines.
    struct Case
    {
        ShortcutKeyCommand Key;
        bool Allowed;
        QStringList Ran;
    };
    const Case cases[] = {
        {ShortcutKeyCommand::Exit, true, {QStringLiteral("Exit")}},
        {ShortcutKeyCommand::ShowHelp, true, {QStringLiteral("Help")}},
        {ShortcutKeyCommand::ShowOpenFileDialog, true, {QStringLiteral("Open")}},
        {ShortcutKeyCommand::ShowSettings, true, {QStringLiteral("Settings")}},
        {ShortcutKeyCommand::ShowSettings, false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Key));
        owner.Ran.clear();
        owner.SettingsAllowed = c.Allowed;
        EXPECT_TRUE(shortcuts->Press(c.Key));
        EXPECT_EQ(owner.Ran, c.Ran);
    }

    // Without a parent the view unloads and its key context is removed, so Press finds nothing to
    // call.
    view->Item()->setParentItem(nullptr);
    EXPECT_FALSE(view->IsLoaded());
    EXPECT_FALSE(shortcuts->Press(ShortcutKeyCommand::Exit));
}

TEST_F(PageManagerViewTest, FollowsTheViewModelAndPutsADragItCannotTakeBackInTheDocumentsOrder)
{
    auto view = std::make_unique<PageManager>(window.Engine, vm, window.Root());
    view->Item()->setSize(QSizeF(900, 700));
    auto* grid = view->Grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return vm->Pages()->Count() == 12; }, 20000));
    // The grid shares the view model's collection and commands instead of copying them, which is
    // why the move in Drop shows in both.
    EXPECT_EQ(grid->Pages(), vm->Pages());
    EXPECT_EQ(grid->CommandThumbTapped, vm->CommandNavigateToPageAndExit);
    EXPECT_EQ(grid->CommandDeletePages, vm->CommandDeletePages);

    // Online documents cannot be edited in the grid.
    EXPECT_TRUE(grid->CanToggleEditMode());
    // Changed after the view is built, so this checks that the grid follows the view model and
    // does not just take its first value.
    vm->SetIsOnline(true);
    EXPECT_FALSE(grid->CanToggleEditMode());
    vm->SetIsOnline(false);
    EXPECT_TRUE(grid->CanToggleEditMode());

    // While a reorder runs the drop is refused and the grid goes back.
    vm->CommandPageReorder->SetIsEnabled(false);
    // Index 4 to 1 makes the order 1, 5, 2, 3, 4, 6 and so on. The disabled command cannot take
    // it, so the view has to restore 1 to 12.
    Drop(*view, 4, 1);
    EXPECT_EQ(Order(), OneTo(12));
    vm->CommandPageReorder->SetIsEnabled(true);

    // The picture, with the thumbnails drawn.
    auto* tiles = grid->GetTemplateChild<QQuickItem>(Controls::ThumbView::PART_PagesListView);
    // Tiles fade in, and a picture grabbed sooner would show them half drawn.
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return Controls::Testing::EveryTileFadedIn(tiles); }, 20000));
    for (int i = 0; i < 5; ++i)
        QuickWindow::ProcessEvents();
    EXPECT_TRUE(::Kestrova::Testing::KeepImage(window.Window->grabWindow(), QString::fromLatin1(KV_TEST_ARTIFACTS),
                                               QStringLiteral("page-manager.png")));

    vm->SetSelectedPageIndex(7);
    EXPECT_EQ(grid->SelectedPageIndex(), 7);

    // Unloaded, drags reach nothing: the grid's order stays.
    view->Item()->setParentItem(nullptr);
    // The command is disabled as in the refused drop above, so the unload is what makes the
    // difference: no one restores the order, and page 5 stays second.
    vm->CommandPageReorder->SetIsEnabled(false);
    Drop(*view, 4, 1);
    EXPECT_NE(Order(), OneTo(12));
}

} // namespace

} // namespace page_manager_view_test
} // namespace Kestrova::Views::Parts::Menus::Pages

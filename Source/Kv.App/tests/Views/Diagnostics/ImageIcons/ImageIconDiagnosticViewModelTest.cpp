/*
 * Checks the page that lists image files of a folder or symbols from the theme, filters them by
 * key and copies the selected key. Two clocks are at work: the folder scan runs in real time and
 * is awaited by polling, while the passes that fill the list pause on a virtual clock which the
 * fixture moves by hand. Each change of source or filter starts a pass, and LastPass gives the
 * newest one. Tests therefore wait for the scan first, then let the passes settle before they
 * compare keys.
 */
#include "Kv.App/Views/Diagnostics/DiagnosticPageView.h"
#include "Kv.App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticViewModel.h"

#include "DiagnosticsThemeFakes.h"

#include "Kv.App/Services/UIThreadService.h"
#include "Kv.App/Themes/KvTheme.h"

#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardFacade.h"
#include "Kv.DataModel.Win10/Services/Clipboard/ClipboardService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

namespace image_icon_diagnostic_view_model_test {

using namespace Kestrova;
using namespace std::chrono_literals;
using Kestrova::Testing::QuickWindow;
using Views::Diagnostics::ImageIcons::ImageIconDiagnosticViewModel;
using Views::Diagnostics::ImageIcons::ImageIconViewItem;
using Views::Diagnostics::ImageIcons::ImageSource;
using ItemPtr = ImageIconDiagnosticViewModel::ItemPtr;

// Numbers are padded to three digits, so the keys run Shape000, Shape001 and so on, and a filter
// such as "Shape00" matches the first ten. The image address need not lead to a file; being
// non-empty, it tells symbols from folder files, whose address is empty.
QList<ItemPtr> Symbols(int count)
{
    QList<ItemPtr> items;
    for (int i = 0; i < count; ++i)
        items.append(std::make_shared<ImageIconViewItem>(QStringLiteral("Theme.Symbol.Shape%1.16x16.Dark").arg(i, 3, 10, QLatin1Char('0')),
                                                         QUrl(QStringLiteral("qrc:/none.svg"))));
    return items;
}

class ImageIconDiagnosticViewModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Diagnostics::UIThreadRegistry::Register();
        // The virtual clock goes in before any model is made, and the one it replaces is kept so
        // that TearDown can put it back.
        previous = Shared::Types::Async::TimeSource::SetCurrent(time);
        // Five of the nine names are meant to be listed. The others differ by upper-case endings,
        // by another type, or by an ending that merely begins with svg.
        for (const char* path : {"b/z.svg", "b/inner/y.png", "a/x.svg", "top.svg", "top.png", "UPPER.SVG", "upper.PNG",
                                 "notes.txt", "c/w.svgz"}) {
            const QString file = assets.filePath(QString::fromLatin1(path));
            // Creates the assets folder itself as well, since the temporary directory makes only
            // its root.
            QDir().mkpath(QFileInfo(file).path());
            QFile out(file);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write("<svg/>");
        }
    }
    void TearDown() override
    {
        Shared::Types::Async::TimeSource::SetCurrent(previous);
        Shared::Diagnostics::UIThreadRegistry::Unregister();
    }
    std::shared_ptr<ImageIconDiagnosticViewModel> Make(QList<ItemPtr> symbols, QString folder = {})
    {
        // A null folder stands for the fixture's own assets, so a test names a folder only when it
        // wants another one.
        auto model = std::make_shared<ImageIconDiagnosticViewModel>(clipboard, ui, std::move(symbols),
                                                                    folder.isNull() ? assets.path() : folder);
        model->Start();
        return model;
    }
    void Advance(std::chrono::milliseconds by)
    {
        // Time moves first, then the event loop turns, so that work released by the clock has run
        // by the time this returns.
        time->Advance(by);
        QuickWindow::ProcessEvents();
    }
    // Runs every batch there is.
    void Settle(const ImageIconDiagnosticViewModel& model)
    {
        // The bound keeps a pass that never ends from hanging the test: 500 steps are 50 virtual
        // seconds, which at 20 items per 100 ms is room for some 10,000 items. LastPass is read
        // anew each round.
        for (int i = 0; i < 500 && !model.LastPass().IsCompleted(); ++i)
            Advance(100ms);
    }

    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
    std::shared_ptr<Shared::Types::Async::ITimeSource> previous;
    QTemporaryDir root;
    // Kept apart from the clipboard's folder, which lies beside it under root, so that files
    // written there do not show up in the scan. It needs root to be built first.
    QDir assets{root.filePath(QStringLiteral("Kv.Assets"))};
    QObject context;
    std::shared_ptr<Services::IUIThreadService> ui = std::make_shared<Services::UIThreadService>(&context);
    Shared::Types::Framework::Event<> activated;
    std::shared_ptr<Services::ClipboardService> clipboard = std::make_shared<Services::ClipboardService>(
        root.filePath(QStringLiteral("clipboard")), activated, nullptr, std::make_shared<Services::ClipboardFacade>());
};

TEST_F(ImageIconDiagnosticViewModelTest, TheFolderListsExactSvgAndPngFilesSubFoldersFirst)
{
    const auto model = Make({});
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->IsScanDone(); }, 20000));
    Settle(*model);
    QStringList names;
    for (const QString& key : model->Keys())
        names << QDir(assets.path()).relativeFilePath(key);
    // At each level the subfolders come before the folder's own files: b/inner/y.png precedes
    // b/z.svg, and the top files come last, png before svg by name.
    EXPECT_EQ(names, (QStringList{"a/x.svg", "b/inner/y.png", "b/z.svg", "top.png", "top.svg"}));
    EXPECT_TRUE(QFileInfo(model->Keys().first()).isAbsolute()) << "a file's key is its full path";
}

TEST_F(ImageIconDiagnosticViewModelTest, AMissingFolderEndsTheScanQuietly)
{
    // The folder is never created, yet the scan must still report that it is done.
    const auto model = Make(Symbols(3), root.filePath(QStringLiteral("nowhere")));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->IsScanDone(); }, 20000));
    Settle(*model);
    EXPECT_TRUE(model->Keys().isEmpty());
    model->SetSelectedImageSource(ImageSource::ResourceDictionary);
    Settle(*model);
    // The failed scan leaves the other source usable.
    EXPECT_EQ(model->Keys().size(), 3);
}

TEST_F(ImageIconDiagnosticViewModelTest, NewItemsArriveTwentyAtATimeEveryHundredMilliseconds)
{
    const auto model = Make(Symbols(45));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->IsScanDone(); }, 20000));
    // The five folder files are fully listed first, so the switch below starts from a finished
    // pass.
    Settle(*model);
    model->SetSelectedImageSource(ImageSource::ResourceDictionary);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(model->Images().Count(), 20) << "the folder's files went, the first batch came";
    // One millisecond short of the pause, so nothing may arrive yet; the next millisecond brings
    // the second batch.
    Advance(99ms);
    EXPECT_EQ(model->Images().Count(), 20);
    Advance(1ms);
    EXPECT_EQ(model->Images().Count(), 40);
    Advance(100ms);
    // The last batch holds the remaining 5 of the 45.
    EXPECT_EQ(model->Images().Count(), 45);
    Settle(*model);
    EXPECT_EQ(model->Keys(), [] {
        QStringList keys;
        for (const auto& item : Symbols(45))
            keys << item->Key();
        return keys;
    }()) << "an empty filter shows every item, in order";
}

TEST_F(ImageIconDiagnosticViewModelTest, EachKeystrokeStartsAPassAndOvertakenOnesStop)
{
    // Sixty symbols are enough for several batches, so the first pass is still in a pause when the
    // typing starts. The two added keys differ in the case of one letter.
    auto symbols = Symbols(60);
    symbols.append(std::make_shared<ImageIconViewItem>(QStringLiteral("Theme.Symbol.Tick.14x15.White"), QUrl()));
    symbols.append(std::make_shared<ImageIconViewItem>(QStringLiteral("Theme.Symbol.tick.14x15.Black"), QUrl()));
    const auto model = Make(symbols);
    model->SetSelectedImageSource(ImageSource::ResourceDictionary);
    QuickWindow::ProcessEvents();
    ASSERT_EQ(model->Images().Count(), 20) << "a first batch, then a pause";
    // Kept here because LastPass moves on to a newer pass with each filter.
    const auto first = model->LastPass();

    QList<Shared::Types::Async::SharedTask<void>> passes;
    for (const char* typed : {"T", "Ti", "Tic", "Tick"}) {
        model->SetFilter(QString::fromLatin1(typed));
        passes << model->LastPass();
        QuickWindow::ProcessEvents();
    }
    EXPECT_EQ(passes.size(), 4);
    EXPECT_EQ(model->Images().Count(), 20) << "each new pass waits for the one in its pause";
    // A single pause is enough to end the first pass and the three overtaken ones; the fourth, for
    // "Tick", goes on.
    Advance(100ms);
    EXPECT_TRUE(first.IsCompleted()) << "stopped at its next test";
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(passes[i].IsCompleted()) << i;
    Settle(*model);
    EXPECT_EQ(model->Keys(), QStringList{"Theme.Symbol.Tick.14x15.White"}) << "case-sensitive";

    model->SetFilter(QStringLiteral("tick"));
    Settle(*model);
    EXPECT_EQ(model->Keys(), QStringList{"Theme.Symbol.tick.14x15.Black"});
}

TEST_F(ImageIconDiagnosticViewModelTest, ASourceSwitchReplacesTheOtherSourcesItemsAndStillMatchingOnesStay)
{
    // Five symbols against five files: the counts are equal on purpose, so the image address has
    // to show which source is listed.
    const auto model = Make(Symbols(5));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return model->IsScanDone(); }, 20000));
    Settle(*model);
    ASSERT_EQ(model->Images().Count(), 5);
    model->SetSelectedImageSource(ImageSource::ResourceDictionary);
    Settle(*model);
    ASSERT_EQ(model->Images().Count(), 5);
    for (const auto& item : model->Images())
        EXPECT_FALSE(item->Image().isEmpty());
    // Shape003. Comparing this pointer later shows whether the item itself stayed or was made
    // again.
    const auto kept = model->Images()[3];
    // Matches all five keys, Shape000 to Shape004, so the new pass should leave the list as it is.
    model->SetFilter(QStringLiteral("Shape00"));
    Settle(*model);
    EXPECT_EQ(model->Images().Count(), 5);
    EXPECT_EQ(model->Images()[3], kept) << "changed in place";
    model->SetFilter(QStringLiteral("Shape003"));
    Settle(*model);
    ASSERT_EQ(model->Images().Count(), 1);
    // The same object, now at index 0 because the items before it were removed.
    EXPECT_EQ(model->Images()[0], kept);
    // The filter survives the switch of source, and no file's path contains "Shape003".
    model->SetSelectedImageSource(ImageSource::InstallFolder);
    Settle(*model);
    EXPECT_TRUE(model->Images().IsEmpty()) << "no file holds the filter";
    model->SetFilter(QString());
    Settle(*model);
    EXPECT_EQ(model->Images().Count(), 5);
    for (const auto& item : model->Images())
        EXPECT_TRUE(item->Image().isEmpty());
}

TEST_F(ImageIconDiagnosticViewModelTest, SelectingCopiesTheKeyAndClearingLeavesTheClipboard)
{
    const auto model = Make(Symbols(2));
    model->SetSelectedImageSource(ImageSource::ResourceDictionary);
    Settle(*model);
    model->SetSelectedImageIndex(1);
    // Copying finishes after the selection call has returned, so the clipboard is polled.
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [] { return QGuiApplication::clipboard()->text() == "Theme.Symbol.Shape001.16x16.Dark"; }, 15000));
    // Clearing the selection copies nothing, and the earlier key stays on the clipboard.
    model->SetSelectedImage(nullptr);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Theme.Symbol.Shape001.16x16.Dark");
}

TEST_F(ImageIconDiagnosticViewModelTest, TheLightGalleryOfThePackagedSymbols)
{
    Themes::RegisterThemeTypes();
    const auto symbols = ImageIconDiagnosticViewModel::PackagedSymbols();
    ASSERT_FALSE(symbols.isEmpty());
    for (const auto& item : symbols)
        EXPECT_TRUE(item->Key().contains(QLatin1String("Symbols"))) << qPrintable(item->Key());
    QuickWindow window(760, 560);
    Themes::KvTheme::For(window.Root())->SetRequestedTheme(Themes::Rebrand::ThemeSystem::Services::UI::ElementTheme::Light);
    auto view = std::make_unique<Views::Diagnostics::DiagnosticPage<ImageIconDiagnosticViewModel>>(
        window.Engine, QStringLiteral("qrc:/Kestrova/App/Views/Diagnostics/ImageIcons/ImageIconDiagnosticView.qml"),
        Make(symbols));
    view->Item()->setParentItem(window.Root());
    view->Item()->setSize(QSizeF(760, 560));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));
    // The page is already on screen, so the items arrive while it is showing them.
    view->ViewModel()->SetSelectedImageSource(ImageSource::ResourceDictionary);
    Settle(*view->ViewModel());
    EXPECT_EQ(view->ViewModel()->Images().Count(), symbols.size());
    view->ViewModel()->SetSelectedImageIndex(0);
    QuickWindow::ProcessEvents();
    // Looks the item up by its object name at any depth, and gives null when there is none.
    auto* key = view->Item()->findChild<QQuickItem*>(QStringLiteral("SelectedKey"));
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->property("text").toString(), symbols.first()->Key());
    // Keeps the event loop turning for 300 ms so that the page can finish drawing before the
    // picture is taken.
    QuickWindow::WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(Testing::Diagnostics::KeepShot(window.Window->grabWindow(), QStringLiteral("diagnostics-icons-light.png")));
    view.reset();
}

TEST_F(ImageIconDiagnosticViewModelTest, TheServicesAreRequired)
{
    // The symbols and the folder are left empty in both calls, so the null service is what the
    // exception is about.
    EXPECT_THROW(ImageIconDiagnosticViewModel(nullptr, ui, {}, {}), Shared::Diagnostics::ArgumentNullException);
    EXPECT_THROW(ImageIconDiagnosticViewModel(clipboard, nullptr, {}, {}), Shared::Diagnostics::ArgumentNullException);
}

} // namespace image_icon_diagnostic_view_model_test

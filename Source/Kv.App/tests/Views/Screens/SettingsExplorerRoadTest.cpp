// The whole application over a small PDF: the settings key opens the
// settings screen, a search finds a setting by its description and opens
// its section; a folder pinned through the picker lists its PDFs, shows one
// copied in later with its first page beside the list once selected, and
// opening one adds a tab.
#include "Views/Workspace/WholeAppRoad.h"

#include "Kv.App/Converters/IconConverters.h"
#include "Kv.App/Services/ManagedDialogManager.h"
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalViewManager.h"
#include "Kv.App/Themes/Symbols/SymbolGlyphs.h"
#include "Kv.App/Views/Screens/Settings.h"
#include "Kv.App/Views/Screens/SettingsViewModel.h"

#include "Kv.DataModel.Win10/Controls/ImageAsync.h"
#include "Kv.DataModel.Win10/Services/FileSystemService/IFilePickerFacade.h"
#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "KvTesting/FileDialogs.h"

#include <cstdlib>

namespace Kestrova::App::whole_app_road {
namespace settings_explorer_road_test {

namespace {

using Views::Screens::SectionType;

class SettingsExplorerRoad : public WholeAppRoad
{
protected:
    void SetUp() override
    {
        Services::Modal::ModalViewManager::SetDefaultFadeDuration(0);
        Services::ManagedDialogManager::SetDefaultFadeDuration(0);
        WholeAppRoad::SetUp();
    }

    std::shared_ptr<Views::Screens::Settings> ShownSettings() const
    {
        const auto& modal = app->MainWindowScope()->Resolve<AppData::UI::ActiveScreenState>()->ActiveModalView();
        const auto frame = std::dynamic_pointer_cast<Services::Modal::ClosableModalView>(modal);
        return frame ? std::dynamic_pointer_cast<Views::Screens::Settings>(frame->ViewModel()->ActiveControl()) : nullptr;
    }

    static QFileDialog* FolderPicker() { return ::Kestrova::Testing::ShownFileDialog(); }

    // The shown row of the explorer's folder browser that lists that name.
    static QQuickItem* BrowserRow(QQuickItem* under, const QString& name)
    {
        if (!under || !under->isVisible())
            return nullptr;
        if (under->objectName().startsWith(QStringLiteral("DirectoryEntry_")) &&
            under->property("entryName").toString() == name)
            return under;
        for (auto* child : under->childItems()) {
            if (auto* found = BrowserRow(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* ExplorerRow(const QString& name) const
    {
        return BrowserRow(Shown(Content(), QStringLiteral("DirectoryBrowserView")), name);
    }

    // Some picture under the item has drawn what its handler gave, faded in.
    static bool PictureDrawn(QQuickItem* under)
    {
        for (auto* child : under ? under->childItems() : QList<QQuickItem*>()) {
            if (auto* image = qobject_cast<Controls::ImageAsync*>(child); image && image->State() == u"LoadSuccessful") {
                auto* part = FindItem(image, Controls::ImageAsync::PART_Image);
                return part && part->opacity() >= 1.0;
            }
            if (PictureDrawn(child))
                return true;
        }
        return false;
    }

    void DoubleTap(QQuickItem* item) const
    {
        ASSERT_NE(item, nullptr);
        QTest::mouseDClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier,
                           item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

TEST_F(SettingsExplorerRoad, TheSettingsKeySearchAndAPinnedFolderThatFollowsTheDisk)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());

    // The settings key opens the screen at About.
    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    std::shared_ptr<Views::Screens::Settings> settings;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        settings = ShownSettings();
        return settings && settings->Item() && Shown(Content(), QStringLiteral("SettingsMenuListView"));
    }, 15000));
    EXPECT_EQ(settings->ViewModel()->SelectedSetting()->SettingType(), SectionType::About);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return settings->PageItem() && settings->PageItem()->isVisible(); }, 10000));

    // Words only in a setting's description find it; choosing it opens its section.
    auto* box = Shown(Content(), QStringLiteral("SettingsSearchAutoSuggestBox"));
    ASSERT_NE(box, nullptr);
    Click(box);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 10000));
    Type(QStringLiteral("original"));
    QQuickItem* suggestion = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        suggestion = Shown(Content(), QStringLiteral("SettingsSuggestion_0"));
        return suggestion != nullptr;
    }, 10000));
    EXPECT_EQ(settings->ViewModel()->Suggestions().size(), 1);
    // The suggestion shows its section's symbol beside the title.
    auto* icon = Shown(suggestion, QStringLiteral("SuggestionIcon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->property("source").toUrl(),
              Themes::Symbols::SymbolGlyphs::SourceOfResource(
                  Converters::SettingsTypeToImageSourceConverter::ResourceKey(static_cast<int>(SectionType::Misc), false)));
    EXPECT_FALSE(icon->property("source").toUrl().isEmpty());
    EXPECT_EQ(icon->property("status").toInt(), 1) << "the drawing loads";
    {
        // Drawn: the symbol's place holds pixels unlike the row behind it.
        const QImage shot = app->MainWindow()->grabWindow().convertToFormat(QImage::Format_RGB32);
        const qreal ratio = app->MainWindow()->devicePixelRatio();
        const QRectF place = icon->mapRectToScene(icon->boundingRect());
        const QRect area = QRectF(place.topLeft() * ratio, place.size() * ratio).toAlignedRect().intersected(shot.rect());
        const QRgb behind = shot.pixel(area.left() - 1 >= 0 ? area.left() - 1 : area.left(), area.top());
        int inked = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                inked += std::abs(qGray(shot.pixel(x, y)) - qGray(behind)) > 48 ? 1 : 0;
        EXPECT_GT(inked, 10) << "the symbol is drawn beside the title";
    }
    Click(suggestion);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return settings->ViewModel()->SelectedSetting()->SettingType() == SectionType::Misc; }, 10000));
    // Escape in the search box hands the keys to the section menu.
    Click(box);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return box->hasActiveFocus(); }, 10000));
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    auto* menu = Shown(Content(), QStringLiteral("SettingsMenuListView"));
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return menu->hasActiveFocus(); }, 10000));
    EXPECT_TRUE(ShownSettings()) << "Escape in the box leaves the screen open";
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("settings-shell.png"));
    app->MainWindowScope()->Resolve<Services::Modal::IModalService>()->Close();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000));
    settings.reset();

    // A folder pinned through the picker lists its PDFs, not its other files.
    const QString pinned = root.filePath(QStringLiteral("Pinned"));
    ASSERT_TRUE(QDir().mkpath(pinned));
    Write(QDir(pinned).filePath(QStringLiteral("First.pdf")), kit_test::text_pdf(1));
    Write(QDir(pinned).filePath(QStringLiteral("notes.txt")), QByteArray("not a document"));
    Workspace().CommandShowPinnedFolders.Execute(QVariant());
    QQuickItem* add = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        add = Shown(Content(), QStringLiteral("ExplorerAddFolderButton"));
        return add != nullptr;
    }, 10000));
    Click(add);
    QFileDialog* picker = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (picker = FolderPicker()) != nullptr; }, 10000));
    ASSERT_TRUE(::Kestrova::Testing::TypeAndAccept(*picker, pinned, QString()));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return ExplorerRow(QStringLiteral("First.pdf")); }, 15000));
    EXPECT_EQ(ExplorerRow(QStringLiteral("notes.txt")), nullptr);
    EXPECT_NE(Shown(Content(), QStringLiteral("PinnedFolderEntry_0")), nullptr);

    // A PDF copied in later appears by itself.
    ASSERT_TRUE(QFile::copy(DocumentPath(), QDir(pinned).filePath(QStringLiteral("Second.pdf"))));
    QQuickItem* second = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        second = ExplorerRow(QStringLiteral("Second.pdf"));
        return second != nullptr;
    }, 20000));
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("explorer.png"));

    // A tap shows its details; once it can be opened, a double tap opens it
    // in a new tab.
    Click(second);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* details = Shown(Content(), QStringLiteral("DirectoryBrowserFileItemView"));
        auto* open = Shown(details, QStringLiteral("OpenButton"));
        return open && open->isEnabled();
    }, 20000));
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        auto* details = Shown(Content(), QStringLiteral("DirectoryBrowserFileItemView"));
        return PictureDrawn(Shown(details, QStringLiteral("FileThumbnail")));
    }, 20000)) << "the selected file's first page";
    QuickWindow::ProcessEvents();
    Shot(QStringLiteral("explorer-selected.png"));
    second = ExplorerRow(QStringLiteral("Second.pdf"));
    const auto tabsBefore = Workspace().TabNames().size();
    DoubleTap(second);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return Workspace().TabNames().size() == tabsBefore + 1; }, 20000));
    EXPECT_TRUE(Workspace().TabNames().contains(QStringLiteral("Second.pdf")) ||
                Workspace().TabNames().contains(QStringLiteral("Second")));
}

// The explorer's keys in the window: Ctrl+K opens the settings over it, Esc
// closes them and leaves the explorer showing, a second Esc leaves the
// explorer for the document.
TEST_F(SettingsExplorerRoad, TheExplorersKeysOpenTheSettingsAndEscapeLeavesOneLayerAtATime)
{
    ASSERT_NO_FATAL_FAILURE(StartWithTheDocument());
    const auto explorerShown = [&] { return Shown(Content(), QStringLiteral("ExplorerAddFolderButton")) != nullptr; };
    Workspace().CommandShowPinnedFolders.Execute(QVariant());
    ASSERT_TRUE(QuickWindow::WaitUntil(explorerShown, 10000));

    QTest::keyClick(app->MainWindow(), Qt::Key_K, Qt::ControlModifier);
    std::shared_ptr<Views::Screens::Settings> settings;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        settings = ShownSettings();
        return settings && Shown(Content(), QStringLiteral("SettingsMenuListView"));
    }, 15000));
    EXPECT_EQ(settings->ViewModel()->SelectedSetting()->SettingType(), SectionType::About);
    settings.reset();
    // The menu, not the search box, has the keys.
    Shown(Content(), QStringLiteral("SettingsMenuListView"))->forceActiveFocus();
    QuickWindow::ProcessEvents();

    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !ShownSettings(); }, 10000)) << "Esc closes the settings";
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(explorerShown()) << "and only the settings";

    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    EXPECT_TRUE(QuickWindow::WaitUntil([&] { return !explorerShown(); }, 10000)) << "a second Esc leaves the explorer";
}

} // namespace

} // namespace settings_explorer_road_test
} // namespace Kestrova::App::whole_app_road

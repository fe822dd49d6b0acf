/*
 * Loads one scene holding the themed controls, brings several of them into a particular state and
 * saves a picture of the window, once in the light theme and once in the dark. Both tests run the
 * same helper, which sets the shared theme state, loads the scene, fills the address box, selects
 * one row and hovers another, opens the tool tip and then grabs the window. Besides the picture,
 * it checks the selected row, the visible tip and the brightness of the background.
 */
#include "Kv.App/Themes/Behaviours/FauxToolTipBehaviour.h"
#include "Kv.App/Themes/Controls/ItemsTextBox.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTest>

namespace themed_controls_gallery_test {

using namespace Kestrova;
using Kestrova::Testing::QuickWindow;

// Every themed control in one window, as a person would look them over.
constexpr char GalleryQml[] = R"qml(
import QtQuick
import QtQuick.Controls
import Kestrova.Themes
import Kestrova.Behaviors
Rectangle {
    width: 640; height: 360
    color: KvTheme.colour("Theme.Colour.Background")
    Row {
        x: 12; y: 12; spacing: 8
        ButtonEx { content: "Normal" }
        ButtonEx { content: "Busy"; isBusy: true }
        ButtonEx { content: "Disabled"; enabled: false }
        ButtonEx { objectName: "tipped"; content: "Tool tip"
            Interaction.behaviors: [ FauxToolTipBehaviour { objectName: "tip"; popup: tipPopup; offsetY: 40 } ] }
    }
    Popup {
        id: tipPopup; closePolicy: Popup.NoAutoClose; padding: 6
        background: Rectangle { color: KvTheme.colour("Theme.Colour.Surface"); border.color: KvTheme.colour("Theme.Colour.Border"); radius: 3 }
        Text { text: "Share this document"; color: KvTheme.colour("Theme.Colour.Foreground") }
    }
    Balloon { x: 12; y: 100; width: 170; height: 56; arrowPlacement: Balloon.Top; content: "Balloon, arrow on top" }
    OverflowListView {
        x: 200; y: 110; items: ["AB", "CD", "EF", "GH", "IJ"]; itemsCount: 5
        itemsDataTemplate: Component { Rectangle { property var dataContext; width: 28; height: 28; radius: 14
            color: KvTheme.colour("Theme.Colour.Accent")
            Text { anchors.centerIn: parent; text: dataContext; color: KvTheme.colour("Theme.Colour.AccentForeground") } } }
        overflowDataTemplate: Component { Rectangle { property var dataContext; width: 28; height: 28; radius: 14
            color: KvTheme.colour("Theme.Colour.Chrome"); border.color: KvTheme.colour("Theme.Colour.Border")
            Text { anchors.centerIn: parent; text: dataContext; color: KvTheme.colour("Theme.Colour.Foreground") } } }
    }
    RadialProgressBarEx { x: 330; y: 106; width: 40; height: 40; value: 65 }
    ItemsTextBox { objectName: "chips"; x: 12; y: 180; width: 380; height: 36; placeholderText: "Add an address" }
    ListViewEx {
        objectName: "list"; x: 400; y: 100; width: 220; height: 120
        model: ["Viewer", "Editor", "Owner"]
        itemDelegate: Text { objectName: "row" + index; width: 220; height: 30; leftPadding: 8
            verticalAlignment: Text.AlignVCenter; text: modelData; color: KvTheme.colour("Theme.Colour.Foreground") }
    }
}
)qml";

class ThemedControlsGalleryTest : public ::testing::Test
{
protected:
    void SetUp() override { Themes::RegisterThemeTypes(); }
    // The theme state is a single shared instance, so a dark setting would otherwise carry over
    // into later tests. TearDown also runs when an assertion has ended the test early.
    void TearDown() override { Themes::KvThemeState::Instance().SetDesktopDark(false); }

    static QQuickItem* Named(QQuickItem* item, const QString& name)
    {
        // Walks the visual children, because list delegates are reached through childItems and not
        // through findChild. The first match in depth-first order wins; null means there is none.
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QQuickItem* found = Named(child, name))
                return found;
        return nullptr;
    }

    void ShowEveryControl(bool dark);
};

// Returns void because the fatal ASSERT macros need that. A failed one leaves only this helper,
// not the calling test, so code added to a test after the call would still run.
void ThemedControlsGalleryTest::ShowEveryControl(bool dark)
{
    // Set before the scene is loaded, so the colours it asks for are those of the wanted theme
    // from the start.
    Themes::KvThemeState::Instance().SetDesktopDark(dark);
    QuickWindow window(640, 360);
    auto* root = qobject_cast<QQuickItem*>(window.Load(GalleryQml));
    ASSERT_NE(root, nullptr);
    QuickWindow::ProcessEvents();
    // The clicks and the grab below need the window to be on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.Window.get()));

    auto* chips = root->findChild<Themes::Controls::ItemsTextBox*>(QStringLiteral("chips"));
    ASSERT_NE(chips, nullptr);
    auto addresses = std::make_shared<Themes::Controls::ItemsTextBox::Texts>();
    addresses->Add(QStringLiteral("ann@example.com"));
    addresses->Add(QStringLiteral("bob@example.com"));
    // Handed over after loading, so the box is filled while it is already on display.
    chips->SetItems(addresses);

    // One row selected by a click, another hovered.
    auto* list = Named(root, QStringLiteral("list"));
    ASSERT_NE(list, nullptr);
    auto* row1 = Named(list, QStringLiteral("row1"));
    auto* row2 = Named(list, QStringLiteral("row2"));
    // Both rows are needed: row1 is clicked and row2 hovered, and a null one would be dereferenced
    // below.
    ASSERT_TRUE(row1 && row2);
    // Offset 15 is the middle of a 30-high row. The click makes row 1 current, and the move that
    // follows must leave it so, which the check on currentIndex confirms.
    QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, row1->mapToScene(QPointF(20, 15)).toPoint());
    QTest::mouseMove(window.Window.get(), row2->mapToScene(QPointF(20, 15)).toPoint());
    EXPECT_EQ(list->property("currentIndex").toInt(), 1);

    // The tool tip, opened as a pen tap opens it.
    auto* tip = root->findChild<Themes::Behaviours::FauxToolTipBehaviour*>(QStringLiteral("tip"));
    ASSERT_NE(tip, nullptr);
    // Called directly, without a synthetic tap. It comes after the mouse steps, so the open popup
    // cannot get in the way of the click on the list.
    tip->OnTapped(false);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(tip->Popup()->property("visible").toBool());
    // Lightness runs from 0 to 255, so 128 splits it in the middle. A dark background below 128
    // must go with dark being true, and one at 128 or above with false.
    EXPECT_EQ(root->property("color").value<QColor>().lightness() < 128, dark);

    // Asks for a fresh frame and lets it be processed, so that the grab has the selection, the
    // hover and the open tip in it.
    window.Window->update();
    QuickWindow::ProcessEvents();
    const QString folder = QString::fromLatin1(KV_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    const QImage shot = window.Window->grabWindow();
    // A failed grab gives a null image, which would have nothing to save.
    ASSERT_FALSE(shot.isNull());
    // The file name depends on the theme, so the second test does not overwrite the picture of the
    // first.
    EXPECT_TRUE(shot.save(folder + (dark ? QStringLiteral("/themed-controls-dark.png") : QStringLiteral("/themed-controls-light.png"))));
}

TEST_F(ThemedControlsGalleryTest, LightShowsEveryControlInItsStates) { ShowEveryControl(false); }

TEST_F(ThemedControlsGalleryTest, DarkShowsEveryControlInItsStates) { ShowEveryControl(true); }

} // namespace themed_controls_gallery_test

// The whole application in this process: every popup, flyout and menu of
// the title bar and the strip under the document opens with the mouse and
// closes with Esc, with a press outside it and, where a button opened it,
// with that button again; none reaches past the window.
#include "WholeAppRoad.h"

namespace Kestrova::App {
namespace popups_road_test {

namespace {

using Kestrova::Testing::QuickWindow;

class PopupsRoad : public whole_app_road::WholeAppRoad
{
protected:
    // The window's popups of that name (the floating controls and the
    // strip have one each): children of the window's items.
    QList<QObject*> Popups(const QString& name) const
    {
        QList<QObject*> found;
        std::function<void(QQuickItem*)> search = [&](QQuickItem* item) {
            for (auto* child : item->children()) {
                if (child->objectName() == name && child->metaObject()->indexOfProperty("opened") >= 0)
                    found.append(child);
            }
            for (auto* child : item->childItems())
                search(child);
        };
        search(app->MainWindow()->contentItem()->parentItem() ? app->MainWindow()->contentItem()->parentItem() : Content());
        return found;
    }
    // The one shown, if any.
    QObject* Popup(const QString& name) const
    {
        for (auto* popup : Popups(name)) {
            if (popup->property("visible").toBool())
                return popup;
        }
        return nullptr;
    }
    bool IsOpen(const QString& name) const
    {
        auto* popup = Popup(name);
        return popup && popup->property("opened").toBool();
    }
    bool IsClosed(const QString& name) const { return Popup(name) == nullptr; }
    // Its face, in window coordinates.
    QRectF Face(const QString& name) const
    {
        auto* popup = Popup(name);
        auto* face = popup ? popup->property("contentItem").value<QQuickItem*>() : nullptr;
        auto* frame = face ? face->parentItem() : nullptr;
        return frame ? frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())) : QRectF();
    }
    // A press in the page, away from every control and from the popup's face
    // (which lies where its opener puts it: above the utility bar, below the
    // title bar).
    void PressOutside(const QString& name) const
    {
        const QRectF face = Face(name);
        QPoint at(650, 600);
        for (const QPoint candidate : {QPoint(650, 600), QPoint(650, 300), QPoint(250, 450)}) {
            if (!face.contains(candidate)) {
                at = candidate;
                break;
            }
        }
        QTest::mouseClick(app->MainWindow(), Qt::LeftButton, Qt::NoModifier, at);
    }

    struct Opener
    {
        const char* popup;
        std::function<void()> open;
        // The button that opened it, which closes it again; null for none.
        const char* button;
    };
    void ExpectEveryWayClosesIt(const Opener& opener)
    {
        SCOPED_TRACE(opener.popup);
        const QString name = QString::fromLatin1(opener.popup);
        const QRectF window(QPointF(0, 0), app->MainWindow()->size());

        ASSERT_NO_FATAL_FAILURE(opener.open());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpen(name); }, 10000)) << "it opens";
        EXPECT_TRUE(window.contains(Face(name))) << "inside the window";
        QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return IsClosed(name); }, 10000)) << "Esc closes it";

        ASSERT_NO_FATAL_FAILURE(opener.open());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpen(name); }, 10000));
        PressOutside(name);
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return IsClosed(name); }, 10000)) << "a press outside closes it";

        if (!opener.button)
            return;
        ASSERT_NO_FATAL_FAILURE(opener.open());
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsOpen(name); }, 10000));
        ASSERT_NO_FATAL_FAILURE(Click(Shown(Content(), QString::fromLatin1(opener.button))));
        EXPECT_TRUE(QuickWindow::WaitUntil([&] { return IsClosed(name); }, 10000)) << "its button closes it";
        QuickWindow::ProcessEvents();
        EXPECT_FALSE(IsOpen(name)) << "and does not open it again";
    }
    std::function<void()> ClickOn(const char* name) const
    {
        return [this, name] {
            QQuickItem* item = nullptr;
            ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (item = Shown(Content(), QString::fromLatin1(name))) != nullptr; }, 10000))
                << name;
            ASSERT_NO_FATAL_FAILURE(Click(item));
        };
    }
};

TEST_F(PopupsRoad, EveryPopupOfTheTitleBarAndTheStripClosesWithEscAPressOutsideAndItsButton)
{
    // Two documents: the documents manager is there from two on.
    const QString second = root.filePath(QStringLiteral("Budget.pdf"));
    ASSERT_NO_FATAL_FAILURE(Write(second, kit_test::text_pdf(1)));
    ASSERT_NO_FATAL_FAILURE(Start({DocumentPath(), second}));
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] { return Shown(Content(), QStringLiteral("TitleBarTab_1")) && Workspace().IsDocumentReady() && Viewer(); }, 20000));
    ASSERT_TRUE(WaitForPageOneText());
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayClosesIt({"NewDocumentMenuFlyout", ClickOn("btnNewDocument"), "btnNewDocument"}));
    ASSERT_NO_FATAL_FAILURE(
        ExpectEveryWayClosesIt({"flyoutDocumentsManager", ClickOn("btnDocumentsManager"), "btnDocumentsManager"}));
    // Its title in words, not a text's raw key.
    ASSERT_NO_FATAL_FAILURE(ClickOn("btnDocumentsManager")());
    QQuickItem* title = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return (title = Shown(Content(), QStringLiteral("DocumentsManagerTitle"))) != nullptr; }, 10000));
    EXPECT_EQ(title->property("text").toString(), QStringLiteral("2 files open"));
    QTest::keyClick(app->MainWindow(), Qt::Key_Escape);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return IsClosed(QStringLiteral("flyoutDocumentsManager")); }, 10000));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayClosesIt({"ZoomLevelPopup", ClickOn("PART_Percent"), nullptr}));

    // The strip's page settings, once its drawer has opened.
    auto* bar = Shown(Content(), QStringLiteral("UtilityBarView"));
    ASSERT_NE(bar, nullptr);
    if (auto* expand = Shown(bar, QStringLiteral("DrawerExpandButton"))) {
        ASSERT_NO_FATAL_FAILURE(Click(expand));
    }
    auto* drawer = FindItem(bar, QStringLiteral("ViewDrawerContainerContainer"));
    ASSERT_NE(drawer, nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil(
        [&] {
            auto* button = Shown(drawer, QStringLiteral("PageSettingsButton"));
            return button && drawer->mapRectToScene(QRectF(0, 0, drawer->width(), drawer->height()))
                                 .contains(button->mapRectToScene(QRectF(0, 0, button->width(), button->height())));
        },
        10000));
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayClosesIt({"PageSettingsPopup", ClickOn("PageSettingsButton"), nullptr}));

    // A tab's menu, from a right click on it.
    ASSERT_NO_FATAL_FAILURE(ExpectEveryWayClosesIt({"ContextMenu.DocumentActions",
                                                    [this] {
                                                        auto* tab = Shown(Content(), QStringLiteral("TitleBarTab_0"));
                                                        ASSERT_NE(tab, nullptr);
                                                        QTest::mouseClick(app->MainWindow(), Qt::RightButton, Qt::NoModifier,
                                                                          tab->mapToScene(QPointF(20, tab->height() / 2)).toPoint());
                                                    },
                                                    nullptr}));
}

} // namespace
} // namespace popups_road_test
} // namespace Kestrova::App

#include "Views/Parts/ContextMenus/SelectionMenuFakes.h"

#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include <QDir>
#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace selection_menu_view_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Kestrova::Testing::WaitFor;
using namespace Testing;

// The menu's markup over a real view model in a window.
struct MenuViewRig
{
    MenuViewRig() : window(640, 240)
    {
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/SelectionMenu/SelectionMenuView.qml")));
        QObject* created = component.create();
        view = qobject_cast<QQuickItem*>(created);
        if (!view) {
            ADD_FAILURE() << component.errorString().toStdString();
            delete created;
            return;
        }
        view->setParentItem(window.Root());
        view->setPosition(QPointF(8, 8));
        bridge = new Shared::Foundation::Qml::ViewModelBridge(rig.Menu, view);
        view->setProperty("viewModel", QVariant::fromValue<QObject*>(bridge));
        QuickWindow::ProcessEvents();
    }
    ~MenuViewRig() { delete view; }

    // Through the visual tree: a repeater's items have no object parent.
    static QQuickItem* FindIn(QQuickItem* item, const QString& name)
    {
        if (item->objectName() == name)
            return item;
        for (auto* child : item->childItems()) {
            if (auto* found = FindIn(child, name))
                return found;
        }
        return nullptr;
    }
    QQuickItem* Find(const char* name) const
    {
        if (auto* found = FindIn(view, QString::fromLatin1(name)))
            return found;
        return view->findChild<QQuickItem*>(QString::fromLatin1(name));
    }
    bool Shown(const char* name) const
    {
        auto* item = Find(name);
        return item && item->isVisible();
    }
    void Click(const char* name)
    {
        auto* item = Find(name);
        ASSERT_TRUE(item) << name;
        const auto centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, {}, centre);
        QuickWindow::ProcessEvents();
    }

    MenuRig rig;
    QuickWindow window;
    QQuickItem* view = nullptr;
    Shared::Foundation::Qml::ViewModelBridge* bridge = nullptr;
};

TEST(SelectionMenuView, ShowsTheSelectionsItemsAndRunsThem)
{
    MenuViewRig v;
    ASSERT_TRUE(v.view);
    const auto a = v.rig.Context->AddRectangle(1, {100, 100, 150, 150});
    v.rig.Delegate->Elements = {a};
    v.rig.Menu->Refresh();
    QuickWindow::ProcessEvents();

    EXPECT_TRUE(v.Shown("AnnoationSelectionCommandBar"));
    EXPECT_FALSE(v.Shown("TextSelectionBorder"));
    for (const char* name : {"DeleteButton", "EditButton", "DuplicateButton", "CommentButton", "FlattenButton",
                             "ApplyToPagesButton"})
        EXPECT_TRUE(v.Shown(name)) << name;
    for (const char* name : {"PlayButton", "EditTextButton", "CopyContentButton", "GroupButton"})
        EXPECT_FALSE(v.Shown(name)) << name;
    ASSERT_TRUE(v.Shown("SelectedCountPanel"));
    EXPECT_EQ(v.Find("SelectedCountText")->property("text").toString(), QStringLiteral("1"));

    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("selection-menu.png"));
    EXPECT_TRUE(v.window.Window->grabWindow().save(shot));

    // Edit opens the property editor and closes it again.
    v.Click("EditButton");
    EXPECT_TRUE(v.rig.Menu->IsEditing());
    v.Click("EditButton");
    EXPECT_FALSE(v.rig.Menu->IsEditing());
    // A popup closed any other way ends editing too, and opens again.
    auto* popup = v.view->findChild<QObject*>(QStringLiteral("EditAnnotationsContainer"));
    ASSERT_TRUE(popup);
    v.rig.Menu->SetIsEditing(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(popup->property("opened").toBool() || popup->property("visible").toBool());
    QMetaObject::invokeMethod(popup, "close");
    QuickWindow::WaitUntil([&] { return !popup->property("visible").toBool(); });
    EXPECT_FALSE(v.rig.Menu->IsEditing());
    v.rig.Menu->SetIsEditing(true);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(popup->property("visible").toBool());
    v.rig.Menu->SetIsEditing(false);
    QuickWindow::WaitUntil([&] { return !popup->property("visible").toBool(); });

    // Duplicate runs the command, whose button is off until the refresh.
    v.Click("DuplicateButton");
    WaitFor(v.rig.Menu->LastAction());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.rig.Context->Annotations(1).size(), 2);
    EXPECT_TRUE(v.Find("DuplicateButton")->isEnabled());
    v.rig.Menu->CommandDuplicateSelected.SetIsEnabled(false);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(v.Find("DuplicateButton")->isEnabled());
}

TEST(SelectionMenuView, TheCountHidesAtZeroAndTheDateShowsWithItsLine)
{
    MenuViewRig v;
    ASSERT_TRUE(v.view);
    v.rig.Menu->Refresh();
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(v.Shown("SelectedCountPanel"));

    auto markup = std::make_shared<Kestrova::Testing::Document::MemoryRectangle>();
    markup->SetDateCreated(QDateTime(QDate(2024, 3, 9), QTime(12, 0)));
    v.rig.Delegate->Elements = {markup};
    v.rig.Menu->Refresh();
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(v.Shown("ContributorLineWithDate"));
    EXPECT_FALSE(v.Shown("ContributorLine"));
    EXPECT_EQ(v.Find("LastEditedText")->property("text").toString(), QStringLiteral("2024-03-09"));
}

TEST(SelectionMenuView, ThePageBoxTakesWholeNumbersAndEnterShowsOnlyRealPages)
{
    MenuViewRig v;
    ASSERT_TRUE(v.view);
    v.rig.Display->Count = 10;
    v.rig.Menu->SetShowHyperLinkSelection(true);
    QuickWindow::ProcessEvents();
    EXPECT_FALSE(v.Shown("MainBorder"));
    ASSERT_TRUE(v.Shown("PageNumberBox"));
    EXPECT_EQ(v.Find("SaveLinkButton")->property("text").toString(), QStringLiteral("Create Link"));

    auto* box = v.Find("PageNumberBox");
    const auto type = [&](const QString& keys) {
        box->forceActiveFocus();
        QMetaObject::invokeMethod(box, "selectAll");
        QTest::keyClick(v.window.Window.get(), Qt::Key_Backspace);
        for (const QChar c : keys)
            QTest::keyClick(v.window.Window.get(), c.toLatin1());
        QuickWindow::ProcessEvents();
    };
    // Letters, a point and a second sign are refused.
    type(QStringLiteral("1a2.-"));
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("12"));
    EXPECT_EQ(v.rig.Menu->PageSelectionCurrentPage(), 12);

    const std::pair<const char*, int> cases[] = {{"12", 1}, {"0", 1}, {"7", 7}};
    for (const auto& [keys, page] : cases) {
        v.rig.Display->Active = 1;
        type(QString::fromLatin1(keys));
        QTest::keyClick(v.window.Window.get(), Qt::Key_Return);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(v.rig.Display->Active, page) << keys;
    }

    v.rig.Menu->SetSaveLinkText(QString());
    QuickWindow::ProcessEvents();
    EXPECT_EQ(v.Find("SaveLinkButton")->property("text").toString(), QString());
}

TEST(SelectionMenuView, ARefusedKeyInThePageBoxLeavesItFollowingThePage)
{
    MenuViewRig v;
    ASSERT_TRUE(v.view);
    v.rig.Display->Count = 10;
    v.rig.Menu->SetShowHyperLinkSelection(true);
    v.rig.Menu->SetPageSelectionCurrentPage(3);
    QuickWindow::ProcessEvents();
    auto* box = v.Find("PageNumberBox");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("3"));

    box->forceActiveFocus();
    QMetaObject::invokeMethod(box, "selectAll");
    QTest::keyClick(v.window.Window.get(), Qt::Key_End);
    QTest::keyClick(v.window.Window.get(), 'x');
    QuickWindow::ProcessEvents();
    ASSERT_EQ(box->property("text").toString(), QStringLiteral("3"));

    // The page moves by the page buttons or the display: the box shows it.
    for (const int page : {4, 9, 1}) {
        v.rig.Menu->SetPageSelectionCurrentPage(page);
        QuickWindow::ProcessEvents();
        EXPECT_EQ(box->property("text").toString(), QString::number(page));
    }

    // A cleared box stays empty until the page moves.
    QMetaObject::invokeMethod(box, "selectAll");
    QTest::keyClick(v.window.Window.get(), Qt::Key_Backspace);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(box->property("text").toString(), QString());
    EXPECT_EQ(v.rig.Menu->PageSelectionCurrentPage(), 1);
    v.rig.Menu->SetPageSelectionCurrentPage(2);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(box->property("text").toString(), QStringLiteral("2"));
}

} // namespace

} // namespace selection_menu_view_test
} // namespace Kestrova::Views::Parts::ContextMenus

/*
 * Drives the insert-page form, loaded from its QML, against a real InsertPageOptionsProxy and a
 * fake delegate with six pages. Input goes in as property writes, key clicks and signals on the
 * form, or as setter calls on the proxy; results are read back from the other side. SetUp builds a
 * chain in which each link needs the one before: delegate, proxy, outer item, view, bridge. Events
 * are processed after a change so that the bindings have caught up before anything is checked.
 */
#include "Views/Parts/MainMenu/Options/InsertPageFakes.h"

#include "Kv.App/Views/Parts/MainMenu/Options/InsertPageOptionsProxy.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Parts::ContextMenus {
namespace insert_page_options_test {

namespace {

using Kestrova::Testing::QuickWindow;
using MainMenu::Options::InsertPageOptionsProxy;
using MainMenu::Options::Testing::FakeInsertDelegate;

// The insert view inside an item that counts the keys it lets through.
class InsertPageOptionsView : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    // A failed ASSERT here skips the test body, but TearDown still runs; deleting a null view is
    // harmless.
    void SetUp() override
    {
        AsyncTest::SetUp();
        owner = FakeInsertDelegate::Letter(6);
        // Set before the proxy is made. Page 4 is neither the first nor the last of the six, so
        // reading 4 back shows that the position came from the active page.
        owner->Active = 4;
        proxy = std::make_shared<InsertPageOptionsProxy>(owner.get());
        // An unhandled key travels from the focused item to its parents, so the outer item sees
        // what the form did not accept. It counts releases, which makes one key click count once.
        outer = qobject_cast<QQuickItem*>(
            window.Load("import QtQuick\nFocusScope { width: 400; height: 420; property int passed: 0\n"
                        "Keys.onReleased: (event) => passed++ }"));
        ASSERT_TRUE(outer);
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/ContextMenus/InsertPageOptions.qml")));
        view = qobject_cast<QQuickItem*>(component.create());
        ASSERT_TRUE(view) << component.errorString().toStdString();
        // This sets the visual parent, not the owner: the view returned by create() still has to
        // be deleted, which TearDown does.
        view->setParentItem(outer);
        view->setProperty("viewModel", QVariant::fromValue(static_cast<QObject*>(
                                           new Shared::Foundation::Qml::ViewModelBridge(proxy, view))));
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        delete view;
        AsyncTest::TearDown();
    }
    QQuickItem* Find(const char* name) const { return view->findChild<QQuickItem*>(QString::fromLatin1(name)); }
    // A missing box and an empty one both give an empty string, so compare with a text that is not
    // empty.
    QString BoxText(const char* name) const
    {
        auto* box = Find(name);
        auto* text = box ? box->findChild<QQuickItem*>(QStringLiteral("PART_TextBox")) : nullptr;
        return text ? text->property("text").toString() : QString();
    }
    // Replaces the whole text in one step, so typing "12" never passes through the value 1.
    void Type(const char* name, const char* text)
    {
        auto* box = Find(name)->findChild<QQuickItem*>(QStringLiteral("PART_TextBox"));
        box->forceActiveFocus();
        box->setProperty("text", QString::fromLatin1(text));
        QuickWindow::ProcessEvents();
    }
    void Enter()
    {
        // Focus goes to the form itself, so that Enter is not typed into one of its text boxes.
        view->forceActiveFocus();
        QTest::keyClick(window.Window.get(), Qt::Key_Return);
        QuickWindow::ProcessEvents();
    }

    QuickWindow window{420, 440};
    // Declared before the proxy and so destroyed after it, because the proxy is given a raw
    // pointer to the delegate.
    std::unique_ptr<FakeInsertDelegate> owner;
    std::shared_ptr<InsertPageOptionsProxy> proxy;
    QQuickItem* outer = nullptr;
    QQuickItem* view = nullptr;
};

// Traces the limits: 5000 pages become 1000, position 9 becomes 6, and a page count of 3 then
// pulls that 6 down to 3. The last step goes the other way, from the proxy to the box.
TEST_F(InsertPageOptionsView, TheNumberBoxesFollowTheMenuBothWays)
{
    EXPECT_EQ(proxy->InsertPagePosition(), 4u) << "loading resets to the active page";
    EXPECT_EQ(BoxText("InsertPagePosition"), "4");
    EXPECT_EQ(Find("InsertPagePosition")->property("maxValue").toInt(), 6);
    EXPECT_EQ(Find("PagesToAdd")->property("maxValue").toInt(), 1000);

    Type("PagesToAdd", "12");
    EXPECT_EQ(proxy->PagesToAdd(), 12u);
    Type("PagesToAdd", "5000");
    EXPECT_EQ(proxy->PagesToAdd(), 1000u);
    Type("InsertPagePosition", "9");
    EXPECT_EQ(BoxText("InsertPagePosition"), "6") << "capped at the page count";
    EXPECT_EQ(proxy->InsertPagePosition(), 6u);
    proxy->SetPageCount(3);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(proxy->InsertPagePosition(), 3u) << "a lower count lowers the reference";
    proxy->SetPagesToAdd(2);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(BoxText("PagesToAdd"), "2");
}

TEST_F(InsertPageOptionsView, EnterInsertsOnceAndIsHandledEvenWhileAnInsertRuns)
{
    // While held, the insert stays unfinished and its command disabled. The wait below makes sure
    // the first Enter has started it before the second arrives.
    owner->Editor->Held = true;
    Enter();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !proxy->CommandInsert.IsEnabled(); }, 10000));
    Enter();
    EXPECT_EQ(outer->property("passed").toInt(), 0) << "Enter is handled";
    owner->Editor->Release();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return proxy->CommandInsert.IsEnabled(); }, 20000));
    EXPECT_EQ(owner->Editor->Added.size(), 1u) << "the second Enter started nothing";
    EXPECT_EQ(owner->Memory->PageCount(), 7u);
    view->forceActiveFocus();
    // Shows that the counter works at all; without this, the zero above could also mean that no
    // key ever reached the outer item.
    QTest::keyClick(window.Window.get(), Qt::Key_A);
    EXPECT_EQ(outer->property("passed").toInt(), 1) << "other keys pass on";
}

TEST_F(InsertPageOptionsView, TheCustomColourFieldShowsAndSetsTheColour)
{
    const auto options = proxy->ColorOptions().ToList();
    for (const auto& option : options)
        if (option.IsCustomColor())
            proxy->SetSelectedColor(option);
    QuickWindow::ProcessEvents();
    auto* field = Find("CustomColorText");
    ASSERT_TRUE(field);
    EXPECT_TRUE(Find("CustomColorPanel")->isVisible());
    EXPECT_EQ(field->property("text").toString(), "#608B8B");
    struct Case
    {
        const char* typed;
        std::uint32_t colour;
    };
    // The order matters: the unreadable text comes after a valid colour and must leave that colour
    // in place. Six digits get full alpha, so #112233 becomes 0xFF112233.
    for (const Case& c : {Case{"#112233", 0xFF112233u}, Case{"not a colour", 0xFF112233u}, Case{"#00ff00", 0xFF00FF00u}}) {
        field->setProperty("text", QString::fromLatin1(c.typed));
        // Raised by hand in place of the Enter or loss of focus that normally ends an edit.
        QMetaObject::invokeMethod(field, "editingFinished");
        QuickWindow::ProcessEvents();
        EXPECT_EQ(proxy->CustomColor().Value(), c.colour) << c.typed;
    }
    EXPECT_EQ(Find("CustomColorSwatch")->property("color").value<QColor>(), QColor("#00ff00"));
}

} // namespace
} // namespace insert_page_options_test
} // namespace Kestrova::Views::Parts::ContextMenus

// A document's context menu tells the element it opened for that it is open
// and closed, through the element's model; any other model is left alone.
#include "Views/Workspace/Chrome/ChromeItemFakes.h"

#include "Kv.App/Views/Workspace/Chrome/TitleBarBindings.h"

#include "Kv.Shared.Foundation/Qml/ViewModelBridge.h"

#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Views::Workspace::Chrome {
namespace document_action_context_menu_test {

namespace {

using namespace Testing;
using Kestrova::Testing::QuickWindow;

QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

class DocumentActionContextMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g_warnings.clear();
        previous = qInstallMessageHandler(CollectWarnings);
        QQmlComponent component(&window.Engine,
                                QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Workspace/Chrome/Common/DocumentActionContextMenu.qml")));
        menu = component.create();
        ASSERT_NE(menu, nullptr) << component.errorString().toStdString();
        menu->setParent(window.Root());
        menu->setProperty("parent", QVariant::fromValue<QObject*>(window.Root()));
    }
    void TearDown() override
    {
        delete menu;
        qInstallMessageHandler(previous);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
    }
    void OpenAndClose(const QVariant& context, const std::function<void()>& whileOpen = {})
    {
        menu->setProperty("dataContext", context);
        QMetaObject::invokeMethod(menu, "open");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return menu->property("opened").toBool(); }));
        if (whileOpen)
            whileOpen();
        QMetaObject::invokeMethod(menu, "close");
        ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !menu->property("visible").toBool(); }));
        QuickWindow::ProcessEvents();
    }
    QQuickItem* Entry(const QString& name) const
    {
        return menu->findChild<QQuickItem*>(name);
    }

    QtMessageHandler previous = nullptr;
    QuickWindow window{500, 600};
    QObject* menu = nullptr;
    ChromeWindow W;
};

TEST_F(DocumentActionContextMenuTest, OpeningAndClosingSetTheHandlersTwoMembers)
{
    const auto host = W.AddHost(QStringLiteral("Plan.pdf"));
    W.AddHost(QStringLiteral("Other.pdf"));
    const auto tab = W.MakeTab(host);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(TitleBarBindings::Bind(tab), menu);
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(QVariant::fromValue<QObject*>(bridge), [&] {
        EXPECT_TRUE(tab->IsContextMenuOpen());
        EXPECT_EQ(tab->ActiveFlyoutBase(), menu);
        auto* copy = Entry(QStringLiteral("menuItemCopyDocument"));
        ASSERT_NE(copy, nullptr);
        EXPECT_NE(Entry(QStringLiteral("menuItemSaveDocument")), nullptr);
        EXPECT_TRUE(Entry(QStringLiteral("menuItemOpenInNewWindow"))->isEnabled()) << "the window holds another tab";
    }));
    EXPECT_FALSE(tab->IsContextMenuOpen());
    EXPECT_EQ(tab->ActiveFlyoutBase(), menu);
    ASSERT_GE(W.Flyouts->Calls.size(), 2);
    EXPECT_TRUE(W.Flyouts->Calls.front().first);
    EXPECT_FALSE(W.Flyouts->Calls.back().first);
}

TEST_F(DocumentActionContextMenuTest, AnotherDataContextChangesNothing)
{
    const auto host = W.AddHost(QStringLiteral("Plan.pdf"));
    const auto tab = W.MakeTab(host);
    // A model without the two members, a plain object and none at all.
    auto* profile = new Shared::Foundation::Qml::ViewModelBridge(TitleBarBindings::Bind(W.MakeProfile()), menu);
    auto* plain = new QObject(menu);
    for (const QVariant& context : {QVariant::fromValue<QObject*>(profile), QVariant::fromValue<QObject*>(plain), QVariant()}) {
        ASSERT_NO_FATAL_FAILURE(OpenAndClose(context));
        EXPECT_FALSE(plain->property("IsContextMenuOpen").isValid());
    }
    EXPECT_FALSE(tab->IsContextMenuOpen());
    EXPECT_EQ(tab->ActiveFlyoutBase(), nullptr);
    EXPECT_TRUE(W.Flyouts->Calls.isEmpty());
}

TEST_F(DocumentActionContextMenuTest, AnEntryRunsTheDocumentsAction)
{
    const auto host = W.AddHost(QStringLiteral("Plan.pdf"));
    W.AddHost(QStringLiteral("Other.pdf"));
    const auto tab = W.MakeTab(host);
    auto* bridge = new Shared::Foundation::Qml::ViewModelBridge(TitleBarBindings::Bind(tab), menu);
    ASSERT_NO_FATAL_FAILURE(OpenAndClose(QVariant::fromValue<QObject*>(bridge), [&] {
        auto* entry = Entry(QStringLiteral("menuItemOpenInNewWindow"));
        ASSERT_NE(entry, nullptr);
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                          entry->mapToScene(QPointF(entry->width() / 2, entry->height() / 2)).toPoint());
        QuickWindow::ProcessEvents();
    }));
    ASSERT_TRUE(W.UIThread->RunUntil([&] { return !W.NewWindows->Moved.isEmpty(); }));
    EXPECT_EQ(W.NewWindows->Moved.front(), host);
}

} // namespace

} // namespace document_action_context_menu_test
} // namespace Kestrova::Views::Workspace::Chrome

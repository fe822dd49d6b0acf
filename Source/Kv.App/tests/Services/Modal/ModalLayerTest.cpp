/*
 * Loads the QML modal layer into a real window and works it as a user would, by finding drawn
 * items and clicking them. The service that opens modals and the host that the layer is bound to
 * share one ActiveScreenState, so a call on the service reaches the drawn layer through that
 * state, and a click travels back the same way. Drawing lags behind the calls, which is why the
 * tests wait for an item to appear or vanish before they look at it.
 */
#include "Kv.App/Services/Modal/ModalHost.h"
#include "Kv.App/Services/Modal/ModalService.h"
#include "Kv.App/Themes/KvTheme.h"
#include "Kv.App/Themes/ThemePalette.h"

#include "Kv.Shared.Services/DependencyInjection/Container.h"

#include "AppStrings.h"
#include "KvTesting/AsyncTestSupport.h"
#include "KvTesting/QuickWindow.h"

#include <QColor>
#include <QCoreApplication>
#include <QDir>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QTest>

#include <gtest/gtest.h>

namespace Kestrova::Services::Modal {
namespace modal_layer_test {

namespace {

using namespace Shared::Services::DependencyInjection;
using Kestrova::Testing::QuickWindow;

// Owns a bare named item, which FindItem can then look up to tell which level is drawn. The item
// dies with the content, so raw pointers to it are good only while the content is held.
class ItemContent final : public IModalContent
{
public:
    explicit ItemContent(const QString& name)
    {
        _item = std::make_unique<QQuickItem>();
        _item->setObjectName(name);
    }
    QQuickItem* Item() const override { return _item.get(); }

private:
    std::unique_ptr<QQuickItem> _item;
};

// Asks for a light theme whatever the application uses. It holds an ItemContent because that class
// is final and cannot be a base.
class LightContent final : public IModalContent, public INotifyModalTheme
{
public:
    QQuickItem* Item() const override { return _content.Item(); }
    ElementTheme RequestedTheme() const override { return ElementTheme::Light; }

private:
    ItemContent _content{QStringLiteral("LightLevel")};
};

// Depth-first search through the visual children, not the QObject children. isVisible() is false
// for an item under a hidden parent too, so a null result means "not shown" as well as "not
// there"; the tests use it to prove that a button is absent.
QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

// Clicks the item's centre, mapped from its own coordinates to those of the scene. The assertion
// for a null item leaves this function only: the calling test is marked as failed but runs on.
void Click(QQuickWindow* window, QQuickItem* item)
{
    ASSERT_NE(item, nullptr);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

class ModalLayerTest : public Shared::Types::Async::Testing::AsyncTest
{
protected:
    void SetUp() override
    {
        AsyncTest::SetUp();
        Kestrova::Testing::UseAppStrings();
        // Scoped to the modal, so the levels pushed onto one open modal share one view model and
        // the next modal gets another.
        container->Register<ClosableModalViewModel>(Lifetime::Scoped(ContainerScope::Modal), [this](const Resolver&) {
            return std::make_shared<ClosableModalViewModel>(screen);
        });
        // The content is handed in by the caller, while the view model is resolved through r, the
        // resolver the factory is given.
        container->RegisterFactory<ClosableModalView, ClosableModalView, std::shared_ptr<IModalContent>>(
            Lifetime::PerRequest(), [](const Resolver& r, std::shared_ptr<IModalContent> content) {
                return std::make_shared<ClosableModalView>(r.Resolve<ClosableModalViewModel>(), std::move(content));
            });
        QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Modal/ModalLayer.qml")));
        layer = qobject_cast<QQuickItem*>(
            component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}}));
        ASSERT_NE(layer, nullptr) << component.errorString().toStdString();
        // Sets the visual parent only. Ownership stays with the fixture, hence the delete in
        // TearDown.
        layer->setParentItem(window.Root());
    }

    void TearDown() override
    {
        // Deleted while host and window still exist, since the layer holds a pointer to host and
        // was made by the window's engine. After a failed load the pointer is null and the delete
        // does nothing.
        delete layer;
        AsyncTest::TearDown();
    }

    // Members are destroyed in reverse order, so the window and its engine outlive everything
    // declared below. The service and the host must both be given this same screen, or the layer
    // would not see the modals the service opens.
    QuickWindow window{640, 480};
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    std::shared_ptr<Container> container = Container::Create();
    std::shared_ptr<Scope> windowScope = container->OpenScope(ContainerScope::Window);
    ModalService modals{screen, windowScope};
    ModalHost host{screen};
    QQuickItem* layer = nullptr;
};

TEST_F(ModalLayerTest, TheLayerShowsTheVisibleLevelWithBackAndCloseAndGoesAwayOnClose)
{
    EXPECT_EQ(FindItem(window.Root(), QStringLiteral("ClosableModalView")), nullptr);
    const auto first = std::make_shared<ItemContent>(QStringLiteral("FirstLevel"));
    const auto second = std::make_shared<ItemContent>(QStringLiteral("SecondLevel"));
    auto shown = modals.ShowModal(first, false);
    auto pushed = modals.ShowModal(second, false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("SecondLevel")) != nullptr; }));
    // Lets pending events run before the button's position is read for the click.
    QuickWindow::ProcessEvents();
    QQuickItem* back = FindItem(window.Root(), QStringLiteral("ModalBackButton"));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->property("text").toString(), "Back");

    const QDir folder(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"));
    folder.mkpath(QStringLiteral("."));
    // The picture is for people to look at; no check depends on whether it was saved.
    window.Window->grabWindow().save(folder.filePath(QStringLiteral("ClosableModalView.png")));

    Click(window.Window.get(), back);
    EXPECT_TRUE(modals.IsViewActive<ItemContent>());
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("FirstLevel")) != nullptr; }));
    // With one level left there is nothing to go back to, so the button is gone.
    EXPECT_EQ(FindItem(window.Root(), QStringLiteral("ModalBackButton")), nullptr);

    Click(window.Window.get(), FindItem(window.Root(), QStringLiteral("ModalCloseButton")));
    // The task of the first ShowModal stands for the whole modal: it ends on close, not on the
    // step back before it.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return shown.IsCompleted(); }));
    EXPECT_EQ(screen->ActiveModalView(), nullptr);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("ClosableModalView")) == nullptr; }));
}

TEST_F(ModalLayerTest, AContainerWithClosingDisabledOffersNoClose)
{
    auto shown = modals.ShowModal(std::make_shared<ItemContent>(QStringLiteral("Level")), true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("Level")) != nullptr; }));
    EXPECT_EQ(FindItem(window.Root(), QStringLiteral("ModalCloseButton")), nullptr);
    // With closing disabled the host ignores the request and the task stays open. The service's
    // own Close() below still ends the modal, so the flag limits the user and not the program.
    host.close();
    EXPECT_FALSE(shown.IsCompleted());
    modals.Close();
    EXPECT_TRUE(shown.IsCompleted());
}

TEST_F(ModalLayerTest, ThePanelAndItsContentAreDrawnInTheAppsThemeOrTheOneTheContentAsksFor)
{
    using Themes::KvTheme;
    using Themes::KvThemeState;
    const auto surface = [](bool dark) { return Themes::ThemePalette::Colour(dark, QStringLiteral("Theme.Colour.Surface")); };
    // QObject::property() does not resolve a dotted name such as palette.text; QQmlProperty does.
    const auto text = [](QQuickItem* item) { return QQmlProperty::read(item, QStringLiteral("palette.text")).value<QColor>(); };
    // In the application's theme (here the desktop's) unless the content
    // asks for one of its own.
    KvThemeState::Instance().SetDesktopDark(false);
    auto shown = modals.ShowModal(std::make_shared<ItemContent>(QStringLiteral("Level")), false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("Level")) != nullptr; }));
    QQuickItem* panel = FindItem(window.Root(), QStringLiteral("ClosableModalPanel"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->property("color").value<QColor>(), surface(false));
    QQuickItem* level = FindItem(window.Root(), QStringLiteral("Level"));
    EXPECT_FALSE(KvTheme::IsDark(level));
    EXPECT_EQ(text(level), Themes::ThemePalette::Colour(false, QStringLiteral("Theme.Colour.Foreground")));

    KvThemeState::Instance().SetDesktopDark(true);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return panel->property("color").value<QColor>() == surface(true); }))
        << "the frame follows a change of the application's theme";
    EXPECT_TRUE(KvTheme::IsDark(level));
    EXPECT_EQ(text(level), Themes::ThemePalette::Colour(true, QStringLiteral("Theme.Colour.Foreground")))
        << "typed text is light on the dark panel";

    // The application is dark at this point. A light panel can therefore come only from the
    // content's own wish.
    auto pushed = modals.ShowModal(std::make_shared<LightContent>(), false);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return FindItem(window.Root(), QStringLiteral("LightLevel")) != nullptr; }));
    EXPECT_EQ(panel->property("color").value<QColor>(), surface(false));
    QQuickItem* light = FindItem(window.Root(), QStringLiteral("LightLevel"));
    EXPECT_FALSE(KvTheme::IsDark(light));
    EXPECT_EQ(text(light), Themes::ThemePalette::Colour(false, QStringLiteral("Theme.Colour.Foreground")));
    modals.Close();
    // Leaves the shared state at the light value the test started with.
    KvThemeState::Instance().SetDesktopDark(false);
}

} // namespace

} // namespace modal_layer_test
} // namespace Kestrova::Services::Modal

// The banner stack on screen: banners in the stack's order, fading in,
// a timed one fading out and leaving. The picture goes to
// build/test-artifacts/banner-stack.png.
#include "Views/BannerStack/BannerStackFixture.h"

#include "Kv.App/Views/BannerStack/BannerStackView.h"

#include "KvTesting/Artifacts.h"
#include "KvTesting/QuickWindow.h"

#include <QQmlComponent>
#include <QQuickItem>
#include <QTemporaryDir>

namespace Kestrova::Views::BannerStack {
namespace banner_stack_view_test {

using namespace std::chrono_literals;
using Services::BannerLifecycle;
using Services::BannerStackExtensions;
using Services::SimpleBannerConfiguration;

// Global because a Qt message handler is a plain function pointer and cannot carry a test's state.
QStringList g_warnings;
void CollectWarnings(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Debug and info messages are dropped; warnings and worse, such as QML binding errors, are
    // kept and fail the test in TearDown.
    if (type != QtDebugMsg && type != QtInfoMsg)
        g_warnings.append(message);
}

// A custom banner drawn as a simple one, which a configuration replaces.
class CustomBanner final : public Services::IBannerStackViewable
{
public:
    explicit CustomBanner(std::shared_ptr<SimpleBannerViewModel> viewModel) : Model(std::move(viewModel)) {}
    QString BannerKey() const override { return Model->BannerKey(); }
    QUrl ViewUrl() const override { return SimpleBannerView::Url(); }
    Shared::Foundation::Qml::BoundViewModel ViewModel() const override
    {
        // Hands out the same model each time, so the view is bound to the object that a test
        // updates.
        return Shared::Foundation::Qml::BoundViewModel::From(Model);
    }
    std::shared_ptr<SimpleBannerViewModel> Model;
};

// Loads the real QML view into a window over the fixture's stack, and fails a test if anything was
// logged as a warning from loading the view to deleting it.
class BannerStackViewTest : public Testing::BannerStack::BannerStackFixture
{
protected:
    void SetUp() override
    {
        BannerStackFixture::SetUp();
        g_warnings.clear();
        // Installed before the component is created, so warnings raised while the QML loads are
        // collected too.
        previousHandler = qInstallMessageHandler(CollectWarnings);
        // Creates the view model that Attach needs at the end of this method.
        Listen();
        QQmlComponent component(&window.Engine, BannerStackView::ViewUrl());
        item = qobject_cast<QQuickItem*>(component.create());
        ASSERT_NE(item, nullptr) << component.errorString().toStdString();
        // The component's root item has no place in the window's scene until it gets a visual
        // parent, and without one it would not be drawn.
        item->setParentItem(window.Root());
        item->setWidth(window.Root()->width());
        BannerStackView::Attach(*item, screen);
    }
    void TearDown() override
    {
        // The item is attached to the view model, so it goes before the base TearDown releases
        // that model. The collecting handler is still in place, which catches warnings from the
        // teardown of the view. After a failed load the pointer is null and the delete does
        // nothing.
        delete item;
        qInstallMessageHandler(previousHandler);
        EXPECT_TRUE(g_warnings.isEmpty()) << g_warnings.join(QLatin1Char('\n')).toStdString();
        BannerStackFixture::TearDown();
    }
    // Searches depth first through the visual children, and gives null when no item has the name.
    // The starting item itself is not compared and must not be null.
    static QQuickItem* Named(QQuickItem* under, const QString& name)
    {
        for (auto* child : under->childItems()) {
            if (child->objectName() == name)
                return child;
            if (auto* found = Named(child, name))
                return found;
        }
        return nullptr;
    }
    // The name is built from the key: Clipboard looks for Banner_Clipboard. Null means that the
    // banner has no item, which is how a test sees that it has left.
    QQuickItem* Shown(const QString& key) const { return Named(item, QStringLiteral("Banner_") + key); }

    Testing::QuickWindow window{640, 260};
    QQuickItem* item = nullptr;
    QtMessageHandler previousHandler = nullptr;
};

TEST_F(BannerStackViewTest, BannersShowInOrderAndATimedOneFadesOutAndLeaves)
{
    auto saving = SimpleBannerConfiguration(QStringLiteral("DocumentSave"), QStringLiteral("Saving…"), BannerLifecycle::Permanent);
    saving.IsShowSpinner = true;
    stack->AddOrUpdateBanner(BannerStackExtensions::WithInkStyle(saving));
    stack->AddOrUpdateBanner(BannerStackExtensions::WithWhiteTickIcon(BannerStackExtensions::WithAquaStyle(
        SimpleBannerConfiguration(QStringLiteral("Clipboard"), QStringLiteral("Copied to the clipboard"), BannerLifecycle::Timed))));
    stack->AddOrUpdateBanner(BannerStackExtensions::WithGreenCircleTickIcon(BannerStackExtensions::WithErrorStyle(
        SimpleBannerConfiguration(QStringLiteral("ErrorPopup"), QStringLiteral("<img src='http://x/y.png'>not markup"),
                                  BannerLifecycle::Permanent))));
    // Waits for the banner that was added last to finish fading in, in real time. Virtual time
    // stands still meanwhile, so the timed Clipboard banner cannot run out early.
    Testing::QuickWindow::WaitUntil([&] { return Shown("ErrorPopup") && Shown("ErrorPopup")->opacity() == 1.0; });

    const QStringList order{"DocumentSave", "Clipboard", "ErrorPopup"};
    // Starts below zero so that a first banner at y = 0 still counts as further down.
    double y = -1;
    for (const auto& key : order) {
        auto* banner = Shown(key);
        ASSERT_NE(banner, nullptr) << key.toStdString();
        EXPECT_GT(banner->y(), y) << key.toStdString();
        EXPECT_GT(banner->height(), 0);
        y = banner->y();
    }
    auto* text = Named(Shown("ErrorPopup"), QStringLiteral("text"));
    ASSERT_NE(text, nullptr);
    // The message holds an img tag. As plain text it is shown letter by letter; as rich text it
    // would be read as markup.
    EXPECT_EQ(text->property("textFormat").toInt(), 0 /* Text.PlainText */);
    EXPECT_TRUE(Named(Shown("DocumentSave"), QStringLiteral("spinner"))->isVisible());
    EXPECT_TRUE(Named(Shown("Clipboard"), QStringLiteral("iconGrid"))->isVisible());
    EXPECT_FALSE(Named(Shown("DocumentSave"), QStringLiteral("iconGrid"))->isVisible());

    // The timed one's time is up: it fades out, the others stay.
    Advance(2s);
    // The opacity falls in real time while the virtual clock rests, so the banner's item is still
    // there to be looked at and photographed halfway through its fade.
    Testing::QuickWindow::WaitUntil([&] { return Shown("Clipboard")->opacity() < 0.8; });
    QTemporaryDir dir;
    // The folder is deleted together with dir at the end of the test, so the picture has to be
    // kept before then.
    const QString shot = dir.filePath(QStringLiteral("banner-stack.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
    EXPECT_TRUE(Testing::KeepArtifact(shot, QString::fromLatin1(KV_TEST_ARTIFACTS), QStringLiteral("banner-stack.png")));
    // Moves virtual time past the end of the fade, which lets the stack drop the banner; the
    // events after it let QML remove the item.
    Advance(450ms);
    Testing::QuickWindow::ProcessEvents();
    EXPECT_EQ(Shown("Clipboard"), nullptr);
    EXPECT_NE(Shown("DocumentSave"), nullptr);
    EXPECT_NE(Shown("ErrorPopup"), nullptr);
}

TEST_F(BannerStackViewTest, AReAddedCustomBannerComesBackAndAReplacedOneSwapsInPlace)
{
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("a"), QStringLiteral("A"), BannerLifecycle::Permanent));
    auto model = std::make_shared<SimpleBannerViewModel>(stack, ui, QStringLiteral("b"), 0ms);
    model->UpdateFrom(SimpleBannerConfiguration(QStringLiteral("b"), QStringLiteral("custom"), BannerLifecycle::Permanent));
    Services::BannerElement custom = std::make_shared<CustomBanner>(model);
    stack->AddOrUpdateBanner(custom);
    // Removal only begins here. The banner fades first, and adding the same element again before
    // that ends calls the removal off.
    stack->StartBannerRemoval(custom);
    EXPECT_EQ(screen->ItemOf(custom)->Opacity(), 0.0);
    stack->AddOrUpdateBanner(custom);
    EXPECT_EQ(screen->ItemOf(custom)->Opacity(), 1.0);
    EXPECT_EQ(screen->ItemOf(custom)->FadeDuration(), BannerStackViewModel::AbortFadeMs);
    // Goes past the moment at which the abandoned removal would have finished, to prove that it no
    // longer takes the banner away.
    Advance(450ms);
    EXPECT_EQ(Keys(), (QStringList{"a", "b"}));
    // Keys reads the stack and this reads the view model, so the two lists are checked against
    // each other.
    EXPECT_EQ(screen->AvailableBanners().Count(), 2);

    // Same key, but a configuration in place of the custom element: the entry at index 1 gets a
    // new banner and the count stays 2.
    stack->AddOrUpdateBanner(SimpleBannerConfiguration(QStringLiteral("b"), QStringLiteral("B"), BannerLifecycle::Permanent));
    // Fatal, because the next lines index the list at 1.
    ASSERT_EQ(screen->AvailableBanners().Count(), 2);
    EXPECT_NE(screen->AvailableBanners()[1]->Banner(), custom);
    EXPECT_EQ(screen->AvailableBanners()[1]->Opacity(), 1.0) << "swapped without a fade";
    Testing::QuickWindow::ProcessEvents();
    EXPECT_NE(Shown("b"), nullptr);
}

} // namespace banner_stack_view_test
} // namespace Kestrova::Views::BannerStack

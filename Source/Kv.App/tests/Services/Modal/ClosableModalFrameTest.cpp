/*
 * Exercises the modal frame, which keeps a stack of contents and offers a back button, a caption,
 * a theme and a way to close. The early tests drive the view model directly, while the last one
 * loads the QML layer into a window and looks for the button. The caption names the content
 * underneath, not the one shown. The content on top is listened to: it can take back steps for
 * itself or change the theme, and content that was covered or left no longer has that influence.
 */
#include "Kv.App/Services/Modal/ClosableModalView.h"
#include "Kv.App/Services/Modal/ClosableModalViewModel.h"
#include "Kv.App/Services/Modal/ModalHost.h"
#include "Kv.App/Themes/ThemeTypes.h"

#include "AppStrings.h"
#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QQmlComponent>

#include <gtest/gtest.h>

#include <memory>

namespace Kestrova::Services::Modal {
namespace closable_modal_frame_test {

namespace {

using Kestrova::Testing::QuickWindow;

// Content with any of the optional contracts, and an item to draw.
class Content final : public IModalContent,
                      public IModalHasBackNavigationName,
                      public ICanNavigateBack,
                      public INotifyModalTheme,
                      public Shared::Types::IDisposable
{
public:
    explicit Content(QString name = {}) : Name(std::move(name)) {}

    QString BackNavigationName() const override { return Name.isEmpty() ? QStringLiteral("Back") : Name; }
    // Uses up one inner step and answers whether there was one. Unlike SetInner it raises no
    // change notice, so a test calls SetInner when the frame has to hear of a change.
    bool NavigateBack() override
    {
        if (!InnerSteps)
            return false;
        --InnerSteps;
        return true;
    }
    bool CanNavigateBack() const override { return InnerSteps > 0; }
    ElementTheme RequestedTheme() const override { return Theme; }
    void Dispose() override { ++Disposed; }

    void SetInner(int steps)
    {
        InnerSteps = steps;
        PropertyChanged.Raise(QStringLiteral("CanNavigateBack"));
    }
    void SetTheme(ElementTheme theme)
    {
        Theme = theme;
        NotifyThemeChanged.Raise();
    }

    QString Name;
    int InnerSteps = 0;
    int Disposed = 0;
    ElementTheme Theme = ElementTheme::Default;
};

class Plain final : public IModalContent
{
};

// Searches depth first, an item before its children, and returns null when nothing matches. A
// hidden item with the right name does not count, so null can mean gone or merely hidden.
QQuickItem* FindShown(QQuickItem* under, const QString& name)
{
    if (under->objectName() == name && under->isVisible())
        return under;
    for (QQuickItem* child : under->childItems()) {
        if (QQuickItem* found = FindShown(child, name))
            return found;
    }
    return nullptr;
}

struct Frame
{
    Frame() { Kestrova::Testing::UseAppStrings(); }
    // Must stay declared before model, whose initializer uses it; members are initialized in the
    // order of declaration.
    std::shared_ptr<AppData::UI::ActiveScreenState> screen = std::make_shared<AppData::UI::ActiveScreenState>();
    ClosableModalViewModel model{screen};
};

TEST(ClosableModalFrameTest, TheBackStackRestoresEachContentWithTheCaptionItHad)
{
    Frame f;
    auto first = std::make_shared<Content>(QStringLiteral("Share"));
    auto second = std::make_shared<Plain>();
    auto third = std::make_shared<Content>();
    f.model.NavigateTo(first);
    EXPECT_FALSE(f.model.CanGoBack());
    f.model.NavigateTo(second);
    EXPECT_TRUE(f.model.CanGoBack());
    EXPECT_EQ(f.model.ActiveDescription(), "Share");
    f.model.NavigateTo(third);
    // The content underneath is Plain, which offers no name, so the general caption is used.
    EXPECT_EQ(f.model.ActiveDescription(), "Back");

    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), second);
    // second lies on top of first again, so the caption is once more the name of first.
    EXPECT_EQ(f.model.ActiveDescription(), "Share");
    EXPECT_EQ(third->Disposed, 1);
    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), first);
    EXPECT_FALSE(f.model.CanGoBack());
    // The bottom content stays: no empty frame.
    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), first);
    EXPECT_EQ(first->Disposed, 0);

    // The second call must not dispose of the content again: the count stays at 1.
    f.model.Dispose();
    f.model.Dispose();
    EXPECT_EQ(first->Disposed, 1);
}

TEST(ClosableModalFrameTest, ContentWithInnerStepsGoesBackByItselfAndShowsBackMeanwhile)
{
    Frame f;
    auto first = std::make_shared<Content>(QStringLiteral("Export"));
    auto second = std::make_shared<Content>();
    f.model.NavigateTo(first);
    first->SetInner(1);
    // The stack holds a single content here, so the way back is that content's own inner step.
    EXPECT_TRUE(f.model.CanGoBack());
    EXPECT_EQ(f.model.ActiveDescription(), "Back");
    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), first);
    first->SetInner(0);
    EXPECT_FALSE(f.model.CanGoBack());

    f.model.NavigateTo(second);
    EXPECT_EQ(f.model.ActiveDescription(), "Export");
    second->SetInner(2);
    EXPECT_EQ(f.model.ActiveDescription(), "Back");
    // Takes InnerSteps from 2 to 1 and leaves second in place. Without inner steps the same call
    // would return to first.
    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), second);
    EXPECT_EQ(second->InnerSteps, 1);
    second->SetInner(0);
    // The earlier caption comes back with the inner steps gone.
    EXPECT_EQ(f.model.ActiveDescription(), "Export");
    EXPECT_TRUE(f.model.CanGoBack());

    // The content left is not followed any longer.
    f.model.DoBack();
    EXPECT_EQ(f.model.ActiveControl(), first);
    second->SetInner(3);
    EXPECT_FALSE(f.model.CanGoBack());
}

TEST(ClosableModalFrameTest, WithClosingDisabledNothingClosesTheModal)
{
    struct Row
    {
        bool disabled;
        bool closed;
    };
    for (const Row row : {Row{false, true}, Row{true, false}}) {
        SCOPED_TRACE(row.disabled);
        Frame f;
        auto content = std::make_shared<Content>();
        auto view = std::make_shared<ClosableModalView>(std::make_shared<ClosableModalViewModel>(f.screen), content);
        view->ViewModel()->SetIsDisableClosing(row.disabled);
        auto shown = f.screen->SetActiveModalView(view);
        ModalHost host(f.screen);
        EXPECT_EQ(host.CloseEnabled(), !row.disabled);
        host.close();                // the close button
        view->ViewModel()->DoClose(); // the Exit key
        EXPECT_EQ(shown.IsCompleted(), row.closed);
        // In the row with closing disabled the modal is still up at this point, so the test closes
        // it through the screen itself.
        f.screen->CloseActiveModalView();
    }
}

TEST(ClosableModalFrameTest, TheFrameFollowsTheThemeOfTheContentShown)
{
    Frame f;
    auto first = std::make_shared<Content>();
    // Set without raising the event, since nothing follows this content yet.
    first->Theme = ElementTheme::Dark;
    auto second = std::make_shared<Content>();
    second->Theme = ElementTheme::Light;
    f.model.NavigateTo(first);
    EXPECT_EQ(f.model.RequestedTheme(), ElementTheme::Dark);
    f.model.NavigateTo(second);
    // first is covered now, so its change must not show. It is not lost either: after going back
    // the frame takes Default, the theme first has by then, and not the Dark it had when it was
    // covered.
    first->SetTheme(ElementTheme::Default);
    EXPECT_EQ(f.model.RequestedTheme(), ElementTheme::Light);
    f.model.DoBack();
    EXPECT_EQ(f.model.RequestedTheme(), ElementTheme::Default);
    first->SetTheme(ElementTheme::Light);
    EXPECT_EQ(f.model.RequestedTheme(), ElementTheme::Light);
    second->SetTheme(ElementTheme::Dark);
    EXPECT_EQ(f.model.RequestedTheme(), ElementTheme::Light);
}

TEST(ClosableModalFrameTest, ASecondContentShowsTheBackButtonInAWindow)
{
    // The frame's markup is themed.
    Kestrova::Themes::RegisterThemeTypes();
    Frame f;
    QuickWindow window{640, 480};
    ModalHost host(f.screen);
    QQmlComponent component(&window.Engine, QUrl(QStringLiteral("qrc:/Kestrova/App/Services/Modal/ModalLayer.qml")));
    // The initial property gives the layer its host while it is being created. If creation fails
    // the pointer is null, and the check below prints the QML errors.
    std::unique_ptr<QQuickItem> layer(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("host"), QVariant::fromValue<QObject*>(&host)}})));
    ASSERT_NE(layer, nullptr) << component.errorString().toStdString();
    // Sets the visual parent only. The unique_ptr still owns the layer and, being declared after
    // the host and the window, deletes it before they go.
    layer->setParentItem(window.Root());

    // The view gets a view model of its own on the same screen; the model inside Frame is not used
    // in this test.
    auto view = std::make_shared<ClosableModalView>(std::make_shared<ClosableModalViewModel>(f.screen),
                                                    std::make_shared<Content>(QStringLiteral("Apply to pages")));
    auto shown = f.screen->SetActiveModalView(view);
    view->ViewModel()->NavigateTo(std::make_shared<Plain>());
    QQuickItem* back = nullptr;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        back = FindShown(window.Root(), QStringLiteral("ModalBackButton"));
        return back != nullptr;
    }));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(back->property("text").toString(), "Apply to pages");
    // Saving an image does not create missing folders. The picture is for looking at, and no check
    // depends on it.
    QDir().mkpath(QStringLiteral(KV_TEST_ARTIFACTS));
    window.Window->grabWindow().save(QStringLiteral(KV_TEST_ARTIFACTS "/modal-frame-back.png"));

    view->ViewModel()->DoBack();
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        return FindShown(window.Root(), QStringLiteral("ModalBackButton")) == nullptr;
    }));
    f.screen->CloseActiveModalView();
    EXPECT_TRUE(shown.IsCompleted());
}

} // namespace

} // namespace closable_modal_frame_test
} // namespace Kestrova::Services::Modal

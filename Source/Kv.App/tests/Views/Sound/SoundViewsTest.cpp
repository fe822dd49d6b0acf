/*
 * Builds the sound dialogs through the view factories over fake services, places their items in a
 * real Quick window and checks what their buttons do. A factory is called twice: first with the
 * engine or services, then with the callbacks or the data to show. The resulting view owns an item
 * that shows nothing until it is parented to the window's root. After parenting, pending events
 * must run before a test reads geometry or clicks. Outcomes are read back from the captured
 * callbacks and from the close count of the fake modal service.
 */
#include "Kv.App/Controls/SoundPlayerControls.h"
#include "Kv.App/ViewModels/Sound/SoundViewModels.h"
#include "Kv.App/Views/Sound/SoundViewFactories.h"
#include "Kv.App/Views/Sound/SoundViews.h"

#include "KvTesting/QuickWindow.h"
#include "ViewModels/Sound/SoundNoteFakes.h"

#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <QTest>

#include <QBuffer>
#include <QDir>

#include <string>
#include <vector>

namespace Kestrova::Views::Sound {
namespace sound_views_test {

namespace {

using Kestrova::Testing::QuickWindow;
using Shared::Document::Enumerations::AddSoundOption;
using Shared::Types::Async::SharedTask;

// The four dialogs shown in a window: each loads, binds its view model and
// is kept as a screenshot.
TEST(SoundViewsTest, TheDialogsLoadOverTheirViewModelsAndAnswerTheirButtons)
{
    QuickWindow window(460, 400);
    bool recorded = false;
    auto modals = std::make_shared<Kestrova::Sound::Testing::RecordingModals>();
    auto option = SoundViewFactories::OptionSelection(window.Engine, modals, nullptr)(
        [&] { recorded = true; }, [] {}, [](AddSoundOption) {});
    auto review = SoundViewFactories::Review(window.Engine, modals, nullptr)([] {}, [] {}, QUrl());
    // The recorder is built in two steps: this view model gets the fake devices, dialogs and UI
    // thread, and the view is then made over it. The last callback must return a task, so it is a
    // coroutine that ends at once.
    auto recordViewModel = SoundViewFactories::RecordViewModel(SoundViewFactories::RecorderServices{
        nullptr, std::make_shared<Kestrova::Sound::Testing::RecordingDialogs>(), nullptr,
        std::make_shared<Kestrova::Sound::Testing::InlineUIThread>(),
        std::make_shared<Kestrova::Sound::Testing::ScriptedDevices>()})(
        [] {}, [] {}, [] {}, [](QByteArray) -> SharedTask<void> { co_return; });
    auto recorderView = SoundViewFactories::RecorderView(window.Engine)(recordViewModel);
    auto stream = std::make_shared<QBuffer>();
    // The buffer holds no data, but it is opened for reading before the player view receives it.
    stream->open(QIODevice::ReadOnly);
    auto player = SoundViewFactories::PlayerView(window.Engine)(stream, QStringLiteral("audio/mpeg"), [] {});

    // The factories return a more general view pointer, so the concrete type is needed to reach
    // Item().
    auto* recorderItem = std::dynamic_pointer_cast<SoundDialogView>(recorderView)->Item();
    auto* playerItem = std::dynamic_pointer_cast<SoundPlayerView>(player)->Item();
    double y = 0;
    for (QQuickItem* item : {option->Item(), review->Item(), recorderItem, playerItem}) {
        ASSERT_TRUE(item);
        item->setParentItem(window.Root());
        // Stacks the items with a gap of 8. Implicit heights of 100 and 80, for instance, put the
        // first three items at 0, 108 and 196.
        item->setY(y);
        // The root does not lay out its children, so each item is given its own implicit size.
        item->setWidth(item->implicitWidth());
        item->setHeight(item->implicitHeight());
        y += item->implicitHeight() + 8;
    }
    QuickWindow::ProcessEvents();
    auto* timer = recorderItem->findChild<QQuickItem*>(QStringLiteral("TimerText"));
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->property("text").toString(), QStringLiteral("00:00:00"));

    const QImage shot = window.Window->grabWindow();
    EXPECT_FALSE(shot.isNull());
    // The result of the save is not asserted, so a screenshot that cannot be written does not fail
    // the test.
    shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SoundDialogs.png")));

    auto* recordButton = option->Item()->findChild<QObject*>(QStringLiteral("RecordButton"));
    ASSERT_TRUE(recordButton);
    // Raises the button's signal directly, so neither its position nor the mouse plays a part
    // here.
    QMetaObject::invokeMethod(recordButton, "clicked");
    EXPECT_EQ(modals->closes, 1);
    EXPECT_TRUE(recorded);
}

// Searches depth first through the visual children and returns the first item with that object
// name, the starting item included. A null start gives null, so a failed lookup can be passed
// straight in.
QQuickItem* Named(QQuickItem* under, const QString& name)
{
    if (!under)
        return nullptr;
    if (under->objectName() == name)
        return under;
    for (auto* child : under->childItems())
        if (auto* found = Named(child, name))
            return found;
    return nullptr;
}

// The option dialog's remember box, ticked with the mouse in a window: the
// choice is remembered as the one picked, before the pick runs; unticked,
// nothing is remembered.
TEST(SoundViewsTest, TheTickedRememberBoxKeepsThePickedChoiceBeforeThePickRuns)
{
    struct Case
    {
        const char* Button;
        bool Tick;
        // The whole call log in order. The number after "remember" is the integer value of the
        // AddSoundOption passed to the callback.
        QStringList Expected;
    };
    const Case cases[] = {
        {"RecordButton", true, {QStringLiteral("remember 1"), QStringLiteral("record")}},
        {"AttachButton", true, {QStringLiteral("remember 2"), QStringLiteral("pick")}},
        {"RecordButton", false, {QStringLiteral("record")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button + std::string(c.Tick ? " ticked" : " unticked"));
        // Every case gets a new window and dialog, so a tick from the case before cannot carry
        // over.
        QuickWindow window(360, 220);
        QStringList calls;
        auto modals = std::make_shared<Kestrova::Sound::Testing::RecordingModals>();
        auto option = SoundViewFactories::OptionSelection(window.Engine, modals, nullptr)(
            [&] { calls << QStringLiteral("record"); }, [&] { calls << QStringLiteral("pick"); },
            [&](AddSoundOption choice) { calls << QStringLiteral("remember %1").arg(static_cast<int>(choice)); });
        QQuickItem* item = option->Item();
        ASSERT_TRUE(item);
        item->setParentItem(window.Root());
        item->setWidth(item->implicitWidth());
        item->setHeight(item->implicitHeight());
        // The click below computes its point from the laid-out geometry, so the layout has to
        // settle first.
        ASSERT_TRUE(window.Settle());
        const auto click = [&](const char* name) {
            auto* target = Named(item, QString::fromLatin1(name));
            ASSERT_TRUE(target) << name;
            // Clicks the centre of the item in scene coordinates: an item of 80 by 30 at (20, 100)
            // is hit at (60, 115).
            QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier,
                              target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint());
            QuickWindow::ProcessEvents();
        };
        if (c.Tick) {
            click("RememberChoice");
            // Proves that the click reached the box before a choice is made. Otherwise a missed
            // click would only show up as a wrong call log.
            ASSERT_TRUE(Named(item, QStringLiteral("RememberChoice"))->property("checked").toBool());
        }
        click(c.Button);
        // Comparing whole lists checks the order as well as the content, so "remember 1" after
        // "record" would fail.
        EXPECT_EQ(calls, c.Expected);
        EXPECT_EQ(modals->closes, 1);
    }
}

// The player's transport controls take the view's close command: their
// close button shows only with one and runs it.
TEST(SoundPlayerViewTest, TheCloseButtonShowsOnlyWithACloseCommandAndRunsIt)
{
    // One window serves both rounds, which is why each round takes its item out again at the end.
    QuickWindow window(400, 160);
    for (const bool withClose : {true, false}) {
        int closes = 0;
        auto stream = std::make_shared<QBuffer>();
        stream->open(QIODevice::ReadOnly);
        // Left empty in the second round, which is how the factory is told that there is no close
        // command.
        std::function<void()> close;
        if (withClose)
            close = [&] { ++closes; };
        auto player = std::dynamic_pointer_cast<SoundPlayerView>(
            SoundViewFactories::PlayerView(window.Engine)(stream, QStringLiteral("audio/mpeg"), close));
        ASSERT_TRUE(player);
        player->Item()->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        ASSERT_TRUE(player->Controls());
        EXPECT_EQ(player->Controls()->MediaPlayer(), &player->Player());
        EXPECT_EQ(player->Controls()->CloseCommand(), player->CloseCommand());
        auto* button = Named(player->Controls(), QStringLiteral("CloseButton"));
        ASSERT_TRUE(button);
        // isVisible also depends on the ancestors, so the player has to be in the window for this
        // to be true.
        EXPECT_EQ(button->isVisible(), withClose);
        // Called in both rounds: without a command the call must leave the count at 0.
        QMetaObject::invokeMethod(player->Controls(), "Close");
        EXPECT_EQ(closes, withClose ? 1 : 0);
        // Detaches the item while the player is still alive, so the next round starts with an
        // empty root.
        player->Item()->setParentItem(nullptr);
    }
}

} // namespace

} // namespace sound_views_test
} // namespace Kestrova::Views::Sound

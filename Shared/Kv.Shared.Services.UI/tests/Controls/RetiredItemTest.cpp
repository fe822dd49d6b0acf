/*
 * Checks that RetireItem takes an item out of its window at once but deletes it only later, even
 * when called from that item's own event handler. Closer is handed to QML as closer; its close()
 * retires the face and records what the face looks like straight afterwards. The tests then send
 * the deferred deletions by hand and see through QPointers that the face, and a companion if there
 * is one, are gone. The last two tests cover null arguments and an engine destroyed first.
 */
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include "KvTesting/QuickWindow.h"

#include <QPointer>
#include <QQmlContext>
#include <QTest>

#include <gtest/gtest.h>

namespace retired_item_test {

namespace {

using Kestrova::Shared::Services::Controls::RetireItem;
using Kestrova::Testing::QuickWindow;

// What a view's close does from inside its own face's handler, and what the
// face looked like right after it.
class Closer : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString title READ Title CONSTANT)

public:
    // A QPointer turns null when its object is deleted, which is how the tests see a deletion
    // without touching freed memory.
    QPointer<QQuickItem> Face;
    QPointer<QObject> Companion;
    bool Closed = false;
    bool HadCompanion = false;
    bool AliveInHandler = false;
    // This and the next flag start as true, the failing answer, so a handler that does not run
    // cannot look like a pass.
    bool ShownInHandler = true;
    bool InWindowInHandler = true;

    QString Title() const { return QStringLiteral("Recorder"); }

    Q_INVOKABLE void close()
    {
        Closed = true;
        // Noted before the call, so that a companion deleted too early counts as a failure below
        // and not as one that was absent.
        HadCompanion = !Companion.isNull();
        if (Companion)
            RetireItem(Face, Companion);
        else
            RetireItem(Face);
        AliveInHandler = !Face.isNull() && (!HadCompanion || !Companion.isNull());
        ShownInHandler = Face && Face->isVisible();
        // Both must be gone: an item can have lost its window and still hang under a parent item.
        InWindowInHandler = Face && (Face->window() || Face->parentItem());
    }
};

struct HandlerCase
{
    const char* What;
    const char* Markup;
    bool ByKey;
};

// The face's own handler closes it, and goes on reading the face and its
// bridge after the close, as a handler that updates its button does.
const HandlerCase Cases[] = {
    {"a click", "MouseArea { anchors.fill: parent; onClicked: { closer.close(); parent.opacity = 0.5 } }", false},
    {"a tap", "TapHandler { onTapped: { closer.close(); parent.opacity = 0.5 } }", false},
    {"a key", "focus: true\n Keys.onReturnPressed: { closer.close(); opacity = 0.5 }", true},
};

// The click at (20, 20) falls inside the 100 by 100 face. The key needs the face focused first,
// since it goes to the window and from there to the focus item.
void Trigger(QuickWindow& window, QQuickItem* face, bool byKey)
{
    if (byKey) {
        face->forceActiveFocus();
        QTest::keyClick(window.Window.get(), Qt::Key_Return);
    } else {
        QTest::mouseClick(window.Window.get(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    }
}

// The parameter says whether the face has a companion to be retired along with it.
class RetiredItemTest : public ::testing::TestWithParam<bool>
{
};

TEST_P(RetiredItemTest, AFaceClosedFromItsOwnHandlerLeavesTheWindowAtOnceAndIsDeletedAfterTheEvent)
{
    const bool withCompanion = GetParam();
    for (const HandlerCase& c : Cases) {
        SCOPED_TRACE(c.What);
        QuickWindow window;
        Closer closer;
        window.Engine.rootContext()->setContextProperty(QStringLiteral("closer"), &closer);
        // A second Closer, used for its title alone. It is not deleted here, because RetireItem is
        // expected to do that.
        auto* bridge = withCompanion ? new Closer : nullptr;
        if (bridge)
            window.Engine.rootContext()->setContextProperty(QStringLiteral("bridge"), bridge);
        QByteArray markup = "import QtQuick\nRectangle { width: 100; height: 100\n";
        if (withCompanion)
            markup += " property string title: bridge ? bridge.title : \"\"\n";
        // The handler text goes inside the Rectangle, so parent in the mouse cases is the face,
        // and it is still changed after close() returns.
        markup += QByteArray(" ") + c.Markup + "\n}";
        auto* face = qobject_cast<QQuickItem*>(window.Load(markup));
        ASSERT_NE(face, nullptr);
        // Keeps the QML engine from collecting the face, so its deletion below comes from
        // RetireItem.
        QQmlEngine::setObjectOwnership(face, QQmlEngine::CppOwnership);
        closer.Face = face;
        closer.Companion = bridge;
        ASSERT_TRUE(window.Settle());

        Trigger(window, face, c.ByKey);

        ASSERT_TRUE(closer.Closed) << "the handler ran";
        EXPECT_TRUE(closer.AliveInHandler) << "not deleted inside its own handler";
        EXPECT_FALSE(closer.ShownInHandler) << "hidden at once";
        EXPECT_FALSE(closer.InWindowInHandler) << "out of the window at once";
        EXPECT_FALSE(window.Root()->childItems().contains(face));
        // Deferred deletions wait for an event loop, and none runs here, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(closer.Face.isNull()) << "deleted once the event is over";
        EXPECT_TRUE(closer.Companion.isNull()) << "the companion goes with the face";
        // The bridge is deleted by now, so the context lets go of its name before the next case or
        // the engine's end.
        window.Engine.rootContext()->setContextProperty(QStringLiteral("bridge"), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(FaceAlone, RetiredItemTest, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(FaceWithItsBridge, RetiredItemTest, ::testing::Values(true));

TEST(RetiredItemAloneTest, NullDoesNothingAndACompanionWithoutAFaceIsDeletedAfterTheEvent)
{
    RetireItem(nullptr);
    RetireItem(nullptr, nullptr);
    QPointer<QObject> companion = new QObject;
    // With no face to go with, the companion must still be deleted, and still not before the event
    // is over.
    RetireItem(nullptr, companion);
    EXPECT_FALSE(companion.isNull()) << "not at once";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(companion.isNull());
}

// An engine that goes before the event loop runs again takes the face.
TEST(RetiredItemAloneTest, AFaceWhoseEngineGoesFirstGoesWithIt)
{
    // Declared outside the block, so it can be looked at after the window and its engine are
    // destroyed.
    QPointer<QQuickItem> face;
    {
        QuickWindow window;
        face = qobject_cast<QQuickItem*>(window.Load("import QtQuick\nRectangle { width: 10; height: 10 }"));
        ASSERT_NE(face, nullptr);
        RetireItem(face);
    }
    // No deferred deletion was sent by hand here, so the face went with the engine and did not
    // wait for an event loop.
    EXPECT_TRUE(face.isNull());
}

} // namespace
} // namespace retired_item_test

#include "RetiredItemTest.moc"

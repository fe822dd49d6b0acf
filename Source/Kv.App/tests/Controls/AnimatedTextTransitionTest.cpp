// The animated text in virtual time: nothing shows before the first text,
// the first text slides in half a duration after the change, and changes in
// quick succession end with the newest text alone at rest.
#include "Kv.App/Controls/AnimatedText.h"

#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include "KvTesting/QuickWindow.h"

#include <gtest/gtest.h>

#include <QAccessible>

namespace animated_text_transition_test {

using namespace std::chrono_literals;
using Kestrova::Controls::AnimatedText;
using Kestrova::Shared::Services::Controls::AccessibleItem;
using Kestrova::Shared::Canvas::Extensions::UICompositionExtensions;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Testing::QuickWindow;

// Keeps one text in a window for each test, with the waits on virtual time. Advance ends the waits
// and DriveAll moves the animations they start, so a test uses them in that order to bring a
// transition to rest.
class AnimatedTextTransitionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Register();
        // The virtual source becomes current before the text gets a parent or a value, so every
        // transition in these tests waits on it.
        _previous = TimeSource::SetCurrent(time);
        // Qt Quick's types, the Accessible attached object among them, exist
        // once QML imported Qt Quick, as the app's window does first.
        delete window.Load("import QtQuick\nItem {}");
        text.setParentItem(window.Root());
        QuickWindow::ProcessEvents();
    }
    void TearDown() override
    {
        // Null stands for the system source here, as it does in the fixture for the other animated
        // controls.
        TimeSource::SetCurrent(_previous == TimeSource::System() ? nullptr : _previous);
        Kestrova::Shared::Diagnostics::UIThreadRegistry::Unregister();
    }

    void Advance(std::chrono::milliseconds by)
    {
        time->Advance(by);
        QuickWindow::ProcessEvents();
    }
    // Runs every running animation to time (its end when past it).
    void DriveAll(int at)
    {
        // Takes in whatever runs at this moment, outgoing and incoming alike. Pausing keeps the
        // animations at the given time until the next call.
        for (QAbstractAnimation* animation : text.RunningAnimations()) {
            animation->pause();
            animation->setCurrentTime(at);
        }
        // Lets the work that follows a finished animation run before the caller checks the layers.
        QuickWindow::ProcessEvents();
    }
    double OffsetX(QQuickItem* layer) const
    {
        return UICompositionExtensions::Visual(layer)->Translation()->property("x").toDouble();
    }

    std::shared_ptr<VirtualTimeSource> time = std::make_shared<VirtualTimeSource>();
    QuickWindow window{300, 80};
    // Declared after the window and so destroyed before it, while its parent item still exists.
    AnimatedText text;

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(AnimatedTextTransitionTest, NothingShowsUntilTheFirstTextWhichSlidesInAfterHalfTheDuration)
{
    EXPECT_EQ(text.AnimationOffsetX(), 8);
    EXPECT_EQ(text.AnimationDuration(), 250);
    EXPECT_EQ(text.AnimationDelay(), 0);
    EXPECT_EQ(text.OpticalMarginAlignment(), AnimatedText::OpticalMarginAlignmentKind::None);
    EXPECT_EQ(text.TextLineBounds(), AnimatedText::TextLineBoundsKind::Full);
    // Both layers start transparent, as there is no text to show yet.
    EXPECT_EQ(text.OldText()->opacity(), 0);
    EXPECT_EQ(text.NewText()->opacity(), 0);

    text.SetText(QStringLiteral("Page 1"));
    QuickWindow::ProcessEvents();
    // The outgoing three run even for the first text, when the old layer has nothing to show.
    const int outgoing = static_cast<int>(text.RunningAnimations().size());
    EXPECT_EQ(outgoing, 3);
    Advance(124ms);
    EXPECT_EQ(text.RunningAnimations().size(), outgoing) << "the new text waits half the duration";
    EXPECT_EQ(text.NewText()->opacity(), 0);
    Advance(1ms);
    // The outgoing animations were not driven to their end here, so they still count: 3 going out
    // and 3 coming in.
    ASSERT_EQ(text.RunningAnimations().size(), 6);
    // It comes in from the left, transparent.
    for (QAbstractAnimation* animation : text.RunningAnimations())
        animation->pause();
    EXPECT_EQ(text.NewText()->property("text").toString(), QStringLiteral("Page 1"));
    EXPECT_NEAR(OffsetX(text.NewText()), -8, 1e-6);
    EXPECT_NEAR(text.NewText()->opacity(), 0, 1e-6);
    // Ends all six. The old layer then takes over the text at full opacity and the new layer is
    // hidden again, ready for the next change.
    DriveAll(250);
    EXPECT_EQ(text.OldText()->property("text").toString(), QStringLiteral("Page 1"));
    EXPECT_EQ(text.OldText()->opacity(), 1);
    EXPECT_EQ(text.NewText()->opacity(), 0);
}

// A new text must drop the transition before it, both while that one still waits and while its
// text is half way in. The second row starts from the resting state the first one left.
TEST_F(AnimatedTextTransitionTest, ChangesInQuickSuccessionEndWithTheNewestTextAloneShowing)
{
    int completions = 0;
    QObject::connect(&text, &AnimatedText::TransitionCompleted, [&completions] { ++completions; });
    const struct { const char* name; bool settleFirst; } rows[] = {
        {"before the layers laid out", false},
        {"while the new text comes in", true},
    };
    for (const auto& row : rows) {
        // The one connection serves both rows, so the count starts again for each.
        completions = 0;
        text.SetText(QStringLiteral("A"));
        QuickWindow::ProcessEvents();
        if (row.settleFirst) {
            // "A" is half way in when "B" and "C" arrive.
            Advance(125ms);
            DriveAll(125);
        }
        text.SetText(QStringLiteral("B"));
        QuickWindow::ProcessEvents();
        text.SetText(QStringLiteral("C"));
        QuickWindow::ProcessEvents();
        // Had the transitions of "A" or "B" gone on, more than the three outgoing animations of
        // the newest would be running.
        EXPECT_EQ(text.RunningAnimations().size(), 3) << row.name << ": only the newest transition runs";
        // The text that was coming in becomes the outgoing one at once, so "B" leaves as "C" waits
        // and "A" is gone from both layers.
        EXPECT_EQ(text.OldText()->property("text").toString(), QStringLiteral("B")) << row.name;
        EXPECT_EQ(text.NewText()->property("text").toString(), QStringLiteral("C")) << row.name;
        EXPECT_EQ(text.NewText()->opacity(), 0) << row.name;

        Advance(125ms);
        EXPECT_EQ(text.RunningAnimations().size(), 6) << row.name;
        DriveAll(250);
        // The transition is already at rest. The extra 250 ms and the second DriveAll give any
        // wait left over from a dropped transition the chance to fire, which would raise the count
        // or change the layers.
        Advance(250ms);
        DriveAll(250);
        // Three texts were set, but only the transition that reached its end reports completion.
        EXPECT_EQ(completions, 1) << row.name;
        EXPECT_EQ(text.OldText()->property("text").toString(), QStringLiteral("C")) << row.name;
        EXPECT_EQ(text.OldText()->opacity(), 1) << row.name;
        EXPECT_EQ(text.NewText()->opacity(), 0) << row.name;
        EXPECT_TRUE(text.RunningAnimations().isEmpty()) << row.name;
    }
}

// Screen readers heard nothing of the animated text: its layers were plain
// texts without an accessible face.
TEST_F(AnimatedTextTransitionTest, AScreenReaderHearsTheCurrentTextAtOnce)
{
    EXPECT_EQ(AccessibleItem::Role(text), QAccessible::StaticText);
    text.SetText(QStringLiteral("Page 1"));
    QuickWindow::ProcessEvents();
    EXPECT_EQ(AccessibleItem::Name(text), QStringLiteral("Page 1")) << "before the text has slid in";
    text.SetText(QStringLiteral("Page 2"));
    // No events are processed after this change, so SetText itself must update the accessible
    // name, without waiting for layout or animation.
    EXPECT_EQ(AccessibleItem::Name(text), QStringLiteral("Page 2"));
}

TEST_F(AnimatedTextTransitionTest, TheTextSettingsAreKeptAndDrawNothingDifferently)
{
    text.SetText(QStringLiteral("Same"));
    QuickWindow::ProcessEvents();
    Advance(125ms);
    // Brings the text to rest first, as a transition still under way could make the two pictures
    // differ on its own.
    DriveAll(250);
    const QImage before = window.Window->grabWindow();
    text.SetOpticalMarginAlignment(AnimatedText::OpticalMarginAlignmentKind::TrimSideBearings);
    text.SetTextLineBounds(AnimatedText::TextLineBoundsKind::Tight);
    QuickWindow::ProcessEvents();
    EXPECT_EQ(text.OpticalMarginAlignment(), AnimatedText::OpticalMarginAlignmentKind::TrimSideBearings);
    EXPECT_EQ(text.TextLineBounds(), AnimatedText::TextLineBoundsKind::Tight);
    // QImage compares the contents, so a single changed pixel would fail this.
    EXPECT_EQ(window.Window->grabWindow(), before);
}

} // namespace animated_text_transition_test

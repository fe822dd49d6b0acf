/*
 * Checks the animation helpers of UICompositionExtensions, along with implicit animations, fluid
 * visibility, clipping and child visuals, on an item in a test window. Tests start an animation,
 * pause it and set its time, so the checks do not depend on the real clock. Scale and shake act on
 * transforms held by the item's CompositionVisual, while size and opacity are read from the item
 * itself.
 */
#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Diagnostics/InvalidOperationException.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace ui_composition_extensions_test {

namespace {

using namespace Kestrova::Shared::Canvas::Extensions;
using Kestrova::Shared::Diagnostics::Logging::Testing::LoggerFixture;
using Kestrova::Testing::QuickWindow;
using C = UICompositionExtensions;

// The logger base supplies AttachSink, with which a test can read the warnings that a call logs.
class UICompositionExtensionsTest : public LoggerFixture
{
protected:
    UICompositionExtensionsTest()
    {
        // The root owns the item, so the fixture keeps a plain pointer and never deletes it. The
        // expected numbers below rest on its size of 100 by 40 and its place at the origin.
        item = new QQuickItem(window.Root());
        item->setParentItem(window.Root());
        item->setSize({100, 40});
    }

    // Drives a started animation by hand: paused, then set to each time.
    static void Drive(QAbstractAnimation* animation, int time)
    {
        // Only a running animation can be paused; one that is already paused or stopped just has
        // its time set.
        if (animation->state() == QAbstractAnimation::Running)
            animation->pause();
        animation->setCurrentTime(time);
    }

    QuickWindow window;
    QQuickItem* item;
};

TEST_F(UICompositionExtensionsTest, ShakeVisitsItsKeyFrames)
{
    QPointer<QAbstractAnimation> shake = C::StartShakeAnimation(item);
    ASSERT_TRUE(shake);
    EXPECT_EQ(shake->totalDuration(), 150);
    QObject* translate = C::Visual(item)->Translation();
    // The steps between key frames shrink, 60, 45, 30 and 15 ms, and add up to the total of 150.
    // The last one brings the visual back to 0.
    for (auto [time, expected] : {std::pair{60, -4.0}, {105, 4.0}, {135, -2.0}, {150, 0.0}}) {
        ASSERT_TRUE(shake);
        Drive(shake, time);
        EXPECT_NEAR(translate->property("x").toDouble(), expected, 1e-9) << time;
    }
    EXPECT_DOUBLE_EQ(translate->property("y").toDouble(), 0.0);
}

TEST_F(UICompositionExtensionsTest, SizeAnimatesBothSidesToOneByDefault)
{
    QPointer<QAbstractAnimation> grow = C::StartSizeAnimation(item, QVector2D(100, 40), QVector2D(200, 80), 100);
    // Half of 100 ms gives width 100 + 100 / 2 = 150 and height 40 + 40 / 2 = 60.
    Drive(grow, 50);
    EXPECT_NEAR(item->width(), 150, 1e-9);
    EXPECT_NEAR(item->height(), 60, 1e-9);
    Drive(grow, 100);
    EXPECT_DOUBLE_EQ(item->width(), 200);
    // With neither size given, the item ends at 1 by 1 and does not return to an earlier size.
    QPointer<QAbstractAnimation> shrink = C::StartSizeAnimation(item, std::nullopt, std::nullopt, 100);
    Drive(shrink, 100);
    EXPECT_DOUBLE_EQ(item->width(), 1);
    EXPECT_DOUBLE_EQ(item->height(), 1);
}

TEST_F(UICompositionExtensionsTest, TheCompositionTransformLeavesOutThePlaceInTheParent)
{
    item->setPosition({30, 20});
    EXPECT_TRUE(C::GetCompositionTransform(item).IsIdentity());
    // Only x is scaled, so M11 becomes 2 and M22 stays 1. M31 and M32 are the translation and
    // would show 30 and 20 if the item's position were included.
    C::Visual(item)->ScaleTransform()->setProperty("xScale", 2.0);
    const auto scaled = C::GetCompositionTransform(item);
    EXPECT_DOUBLE_EQ(scaled.M11(), 2.0);
    EXPECT_DOUBLE_EQ(scaled.M22(), 1.0);
    EXPECT_DOUBLE_EQ(scaled.M31(), 0.0);
    EXPECT_DOUBLE_EQ(scaled.M32(), 0.0);
}

TEST_F(UICompositionExtensionsTest, AChildVisualIsSetReplacedAndCleared)
{
    QQuickItem* container = C::ContainerVisual(item);
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(C::GetChildVisual(item), container);
    EXPECT_EQ(container->size(), item->size());
    // The container has to follow the item's width without being set again.
    item->setWidth(160);
    EXPECT_EQ(container->width(), 160);
    QPointer<QQuickItem> replaced = container;
    // Created without a parent; SetChildVisual puts it under the item.
    auto* other = new QQuickItem;
    C::SetChildVisual(item, other);
    EXPECT_EQ(other->parentItem(), item);
    EXPECT_EQ(C::GetChildVisual(item), other);
    // The replaced visual is deleted later, not inside SetChildVisual, so the events must be sent
    // before the QPointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(replaced) << "the earlier child visual is deleted";
    C::ClearChildVisual(item);
    EXPECT_EQ(C::GetChildVisual(item), nullptr);
}

TEST_F(UICompositionExtensionsTest, OvershootPeaksAtItsTime)
{
    QPointer<QAbstractAnimation> overshoot = C::StartScaleOvershootAnimation(item, QVector2D(0, 0));
    QObject* scale = C::Visual(item)->ScaleTransform();
    // The peak lies at 560 of 800 ms, 70 per cent of the way; the rest settles from 1.15 to 1.
    Drive(overshoot, 560);
    // Qt's Bezier easing ends within 1e-3 of 1.
    EXPECT_NEAR(scale->property("xScale").toDouble(), 1.15, 1e-3);
    EXPECT_NEAR(scale->property("yScale").toDouble(), 1.15, 1e-3);
    Drive(overshoot, 800);
    EXPECT_NEAR(scale->property("xScale").toDouble(), 1.0, 1e-6);
}

TEST_F(UICompositionExtensionsTest, CompletedRunsOncePerBatch)
{
    int completed = 0;
    QPointer<QAbstractAnimation> scale = C::StartScaleAnimation(item, std::nullopt, std::nullopt, 100, 0, std::nullopt, [&] { ++completed; });
    Drive(scale, 50);
    EXPECT_EQ(completed, 0);
    Drive(scale, 100);
    EXPECT_EQ(completed, 1);
    // Deleting the stopped animation must not call completed a second time.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(scale);  // deleted when it stopped
}

TEST_F(UICompositionExtensionsTest, DelayComesBeforeTheAnimation)
{
    QPointer<QAbstractAnimation> fade = C::StartOpacityAnimation(item, 0.0f, 1.0f, 100, 50);
    EXPECT_EQ(fade->totalDuration(), 150);
    // Of these 100 ms the first 50 are the delay, so the fade is half done. The wide tolerance
    // leaves room for an easing curve that is not linear.
    Drive(fade, 100);
    EXPECT_NEAR(item->opacity(), 0.5, 0.2);
}

TEST_F(UICompositionExtensionsTest, ImplicitAnimationsPerFlag)
{
    EXPECT_TRUE(C::EnableImplicitAnimation(item, VisualPropertyType::None)->Names().isEmpty());
    EXPECT_EQ(C::EnableImplicitAnimation(item, VisualPropertyType::All)->Names(),
              QStringList({"Opacity", "Offset", "Scale", "Size", "RotationAngleInDegrees"}));
    // Of returns the set kept for the item, so it shows the five animations enabled just before.
    EXPECT_EQ(ImplicitAnimations::Of(item)->Names().size(), 5);
    // One call makes the animation of a single property: a combination such as All, or 3 with two
    // bits set, gives null.
    EXPECT_FALSE(C::CreateAnimationByType(VisualPropertyType::All));
    EXPECT_FALSE(C::CreateAnimationByType(static_cast<VisualPropertyType>(3)));
}

TEST_F(UICompositionExtensionsTest, ImplicitAnimationReplaysTheChange)
{
    ImplicitAnimations* implicit = C::EnableImplicitAnimation(item, VisualPropertyType::Opacity, 200);
    item->setOpacity(0.0);
    QPropertyAnimation* replay = implicit->Running("opacity");
    ASSERT_NE(replay, nullptr);
    // The write of 0 is taken back at once: the item shows its old opacity again, and the replay
    // carries it to 0 over 200 ms.
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
    replay->pause();
    replay->setCurrentTime(100);
    EXPECT_NEAR(item->opacity(), 0.5, 1e-9);
    replay->setCurrentTime(200);
    EXPECT_DOUBLE_EQ(item->opacity(), 0.0);
    // A finished replay is no longer listed. Nothing was ever enabled for x, so that is null too.
    EXPECT_EQ(implicit->Running("opacity"), nullptr);
    EXPECT_EQ(implicit->Running("x"), nullptr);
}

TEST_F(UICompositionExtensionsTest, FluidDefaultsAnimateOpacityOnly)
{
    FluidVisibility* fluid = C::EnableFluidVisibilityAnimation(item);
    ASSERT_EQ(fluid->HideAnimation()->animationCount(), 1);
    ASSERT_EQ(fluid->ShowAnimation()->animationCount(), 1);
    auto* hideOpacity = qobject_cast<QPropertyAnimation*>(fluid->HideAnimation()->animationAt(0));
    ASSERT_NE(hideOpacity, nullptr);
    EXPECT_EQ(hideOpacity->propertyName(), "opacity");
    EXPECT_EQ(hideOpacity->duration(), 800);

    item->setVisible(false);
    EXPECT_TRUE(item->isVisible());  // until the hide animation ends
    // Reaching the end is what really hides the item. It leaves the opacity at 0, so the show
    // animation below has to bring it back to 1.
    Drive(fluid->HideAnimation(), 800);
    EXPECT_FALSE(item->isVisible());
    EXPECT_DOUBLE_EQ(item->opacity(), 0.0);

    item->setVisible(true);
    Drive(fluid->ShowAnimation(), 800);
    EXPECT_DOUBLE_EQ(item->opacity(), 1.0);
}

TEST_F(UICompositionExtensionsTest, FluidOffsetWithoutAnAxisIsIgnoredWithAWarning)
{
    // Attached before the call so that the warning lands in it.
    auto sink = AttachSink();
    FluidVisibility* fluid = C::EnableFluidVisibilityAnimation(item, std::nullopt, 20, 30);
    // Without an axis the offsets 20 and 30 are dropped and just the opacity animation is left;
    // with an axis, below, each offset adds a second one.
    EXPECT_EQ(fluid->HideAnimation()->animationCount(), 1);
    EXPECT_EQ(fluid->ShowAnimation()->animationCount(), 1);
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Level, Kestrova::Shared::Diagnostics::Logging::SeverityLevel::Warning);

    FluidVisibility* withAxis = C::EnableFluidVisibilityAnimation(item, AnimationAxis::Y, 20, 30);
    EXPECT_EQ(withAxis->HideAnimation()->animationCount(), 2);
}

TEST_F(UICompositionExtensionsTest, ClipNeedsASizedVisual)
{
    // A new QQuickItem has zero size, which is the case the visual overload refuses.
    auto* empty = new QQuickItem(window.Root());
    empty->setParentItem(window.Root());
    try {
        C::StartClipAnimation(C::Visual(empty), ClipAnimationDirection::Top, 5);
        // FAIL returns from the test, so the catch block does not take it for the expected
        // exception.
        FAIL() << "no error";
    } catch (const Kestrova::Shared::Diagnostics::InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The visual is not properly sized.");
    }
    // The refused call must not leave a clip behind. The overload that takes the item accepts the
    // same empty item and returns an animation.
    EXPECT_FALSE(C::Visual(empty)->HasClip());
    EXPECT_NE(C::StartClipAnimation(empty, ClipAnimationDirection::Top, 5), nullptr);
}

TEST_F(UICompositionExtensionsTest, ClipInsetsShrinkTheClippingParent)
{
    item->setPosition({10, 20});
    QPointer<QAbstractAnimation> clip = C::StartClipAnimation(item, ClipAnimationDirection::Left, 30, 100);
    CompositionVisual* visual = C::Visual(item);
    ASSERT_TRUE(visual->HasClip());
    Drive(clip, 100);
    // A left inset of 30 moves the clip's left edge from 10 to 40 and narrows it from 100 to 70.
    // The item must stay at (10, 20) in the root, so its place inside the clipper has to make up
    // for that shift.
    EXPECT_EQ(visual->Clipper()->position(), QPointF(40, 20));
    EXPECT_EQ(visual->Clipper()->size(), QSizeF(70, 40));
    EXPECT_EQ(item->mapToItem(window.Root(), QPointF(0, 0)), QPointF(10, 20));
}

TEST_F(UICompositionExtensionsTest, EasingPresetsAreCubicBeziers)
{
    for (const QEasingCurve& curve : {C::EaseInCubic(), C::EaseOutCubic(), C::EaseInOutCubic(), C::EaseInSine(), C::EaseOutSine(),
                                      C::EaseInOutSine(), C::EaseOutExpo(), C::EaseOutExpo2()}) {
        EXPECT_EQ(curve.type(), QEasingCurve::BezierSpline);
        EXPECT_NEAR(curve.valueForProgress(0), 0, 1e-9);
        EXPECT_NEAR(curve.valueForProgress(1), 1, 1e-9);
    }
    // toCubicSpline lists the control points after the fixed start (0, 0), so entry 0 is the first
    // handle of the curve.
    EXPECT_EQ(C::EaseOutExpo().toCubicSpline().value(0), QPointF(0.14, 1.0));
}

TEST_F(UICompositionExtensionsTest, ColorHighlightPeaksAt400Milliseconds)
{
    // The fixture's plain item has no color property, so this test loads a Rectangle.
    QObject* background = window.Load("import QtQuick\nRectangle { color: \"transparent\" }");
    QPointer<QAbstractAnimation> highlight = C::StartColorHighlightAnimation(background);
    EXPECT_EQ(highlight->totalDuration(), 1500);
    // No highlight colour was passed, so the default, black, is expected at full strength here.
    Drive(highlight, 700);
    EXPECT_EQ(background->property("color").value<QColor>(), QColor(Qt::black));
}

} // namespace

} // namespace ui_composition_extensions_test

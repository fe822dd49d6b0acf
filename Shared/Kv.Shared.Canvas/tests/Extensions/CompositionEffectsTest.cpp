/*
 * Exercises the drop shadow and the backdrop blur that UICompositionExtensions attaches to Quick
 * items in a test window. Value tests step an animation by hand to a chosen time and compare the
 * effect's properties; drawing tests wait for a suitable frame and read pixels from it. Animations
 * delete themselves through deferred deletion, so tests hold them in QPointer and flush those
 * events before expecting null.
 */
#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "KvTesting/QuickWindow.h"

#include <QCoreApplication>
#include <QPointer>

#include <gtest/gtest.h>

#include <QDir>

namespace composition_effects_test {

namespace {

using namespace Kestrova::Shared::Canvas::Extensions;
using Kestrova::Shared::Canvas::Effects::BackdropBlur;
using Kestrova::Shared::Canvas::Effects::DropShadow;
using Kestrova::Testing::QuickWindow;
using C = UICompositionExtensions;

// Googletest builds a new fixture for each test, so the window and the items loaded into it are
// not shared between tests. Several Load calls in one test put their items into the same window.
class CompositionEffectsTest : public ::testing::Test
{
protected:
    static void Drive(QAbstractAnimation* animation, int time)
    {
        // Pausing keeps the animation's own clock from moving the values between the step and the
        // checks. pause() on a stopped animation only warns, hence the test of the state.
        if (animation->state() == QAbstractAnimation::Running)
            animation->pause();
        // Setting the time to the total duration also stops the animation, so finish handlers run
        // inside this call.
        animation->setCurrentTime(time);
    }

    // Snippets leave out the import because it is prepended here. The result is null when the
    // loaded root is not a QQuickItem.
    QQuickItem* Load(const QByteArray& qml) { return qobject_cast<QQuickItem*>(window.Load("import QtQuick\n" + qml)); }

    QuickWindow window;
};

TEST_F(CompositionEffectsTest, ShadowIsMadeOnceAndFollowsItsHost)
{
    QQuickItem* host = Load("Rectangle { x: 50; y: 50; width: 100; height: 40; color: 'white' }");
    ASSERT_TRUE(host);
    DropShadow* shadow = C::CreateOrGetShadow(host);
    ASSERT_TRUE(shadow);
    EXPECT_EQ(C::CreateOrGetShadow(host), shadow);
    EXPECT_EQ(shadow->parentItem(), host);
    // In Qt Quick a child with negative z is drawn beneath its parent, which lets the host cover
    // the shadow.
    EXPECT_LT(shadow->z(), 0);
    // Nothing set yet: black, radius 9, no offset.
    EXPECT_EQ(shadow->Color(), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(shadow->BlurRadius(), 9);
    // The extra width is split evenly, so one side's margin is half the difference and the shadow
    // starts at -pad.
    const double pad = (shadow->width() - host->width()) / 2;
    EXPECT_GT(pad, 0);
    EXPECT_DOUBLE_EQ(shadow->x(), -pad);
    // The extension is not called again here: the shadow has to follow the host's width by itself,
    // with the margin unchanged.
    host->setWidth(160);
    EXPECT_DOUBLE_EQ(shadow->width(), 160 + 2 * pad);
    EXPECT_EQ(shadow->ShadowImage().width(), 160 + 2 * static_cast<int>(pad));
}

TEST_F(CompositionEffectsTest, AnotherChildVisualMeansNoShadow)
{
    QQuickItem* image = Load("Rectangle { width: 60; height: 60; color: 'red' }");
    BackdropBlur* blur = C::SetupImageBlurProperties(image);
    ASSERT_TRUE(blur);
    EXPECT_EQ(C::ChildVisual(image), blur);
    // The blur already holds the host's child visual, so the request gives null instead of
    // replacing it. A null host gives null as well.
    EXPECT_EQ(C::CreateOrGetShadow(image), nullptr);
    EXPECT_EQ(C::CreateOrGetShadow(nullptr), nullptr);
}

TEST_F(CompositionEffectsTest, ShadowAnimationDrivesItsThreeValuesAndCompletesOnce)
{
    QQuickItem* host = Load("Rectangle { width: 100; height: 40 }");
    DropShadow* shadow = C::CreateOrGetShadow(host);
    int completed = 0;
    QPointer<QAbstractAnimation> start = C::StartDropShadowBlurRadiusAnimation(
        shadow, QColor(10, 20, 30), QVector3D(4, 6, 0), 0.0f, 0.5f, 0.0f, 16.0f, 200, nullptr, [&] { ++completed; });
    ASSERT_TRUE(start);
    EXPECT_EQ(shadow->Color(), QColor(10, 20, 30));
    // Halfway through the 200 ms each value is half done: opacity 0 to 0.5 gives 0.25, blur 0 to
    // 16 gives 8, and offset x 0 to 4 gives 2. The colour is not animated and was set at the
    // start.
    Drive(start, 100);
    EXPECT_NEAR(shadow->opacity(), 0.25, 1e-6);
    EXPECT_NEAR(shadow->BlurRadius(), 8, 1e-6);
    EXPECT_NEAR(shadow->Offset().x(), 2, 1e-5);
    Drive(start, 200);
    EXPECT_EQ(completed, 1);
    // The finished animation is still waiting for its deferred delete; sending those events clears
    // the QPointer.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(start);
    EXPECT_NEAR(shadow->Offset().y(), 6, 1e-5);

    QPointer<QAbstractAnimation> stop = C::StopDropShadowBlurRadiusAnimation(shadow, 400);
    ASSERT_TRUE(stop);
    Drive(stop, 400);
    EXPECT_NEAR(shadow->BlurRadius(), 0, 1e-6);
    EXPECT_EQ(shadow->Offset(), QVector3D());
    // Stopping takes blur and offset back to zero but leaves the opacity at the 0.5 reached by the
    // start animation.
    EXPECT_NEAR(shadow->opacity(), 0.5, 1e-6);
}

TEST_F(CompositionEffectsTest, ANewEffectAnimationReplacesTheRunningOne)
{
    QQuickItem* image = Load("Rectangle { width: 60; height: 60; color: 'red' }");
    BackdropBlur* blur = C::SetupImageBlurProperties(image, 5);
    int first = 0;
    QPointer<QAbstractAnimation> start = C::StartImageBlurAnimation(blur, 0, 40, QColor::fromRgba(0u), QColor::fromRgba(0u), 800,
                                                                    [&] { ++first; });
    int second = 0;
    // Starting this one discards the animation still running on the same blur. The discarded one
    // must not report completion, so first stays 0 below.
    QPointer<QAbstractAnimation> stop = C::StopImageBlurAnimation(blur, 0, QColor::fromRgba(0u), 100, [&] { ++second; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(start);
    ASSERT_TRUE(stop);
    Drive(stop, 100);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_DOUBLE_EQ(blur->BlurAmount(), 0);
    // An all-zero tint selects a default. For this animation it is a grey, whereas
    // SetupImageBlurProperties turns it into white.
    EXPECT_EQ(blur->TintColor(), QColor(0xA9, 0xA9, 0xA9));
}

TEST_F(CompositionEffectsTest, BlurAnimationKeyFrames)
{
    QQuickItem* image = Load("Rectangle { width: 60; height: 60 }");
    BackdropBlur* blur = C::SetupImageBlurProperties(image);
    // An all-zero tint is white; the blur starts at its amount.
    EXPECT_EQ(blur->TintColor(), QColor(Qt::white));
    EXPECT_DOUBLE_EQ(blur->BlurAmount(), 60);
    QPointer<QAbstractAnimation> start = C::StartImageBlurAnimation(blur, 10, 30, QColor(0, 0, 0), QColor(200, 100, 0), 100);
    Drive(start, 0);
    EXPECT_NEAR(blur->BlurAmount(), 10, 1e-6);
    EXPECT_EQ(blur->TintColor(), QColor(0, 0, 0));
    // At 50 of 100 ms the blur is 10 + 20 / 2 = 20 and red is halfway from 0 to 200; the tolerance
    // of 1 allows for rounding the channel.
    Drive(start, 50);
    EXPECT_NEAR(blur->BlurAmount(), 20, 1e-6);
    EXPECT_NEAR(blur->TintColor().red(), 100, 1);
    // The stop helper is a batch even without completed.
    QPointer<QAbstractAnimation> stop = C::StopImageBlurAnimation(blur);
    EXPECT_TRUE(stop);
    EXPECT_EQ(stop->duration(), 800);
}

// The shadow is drawn: dark below and right of a white host moved by the
// offset, and it fades out past the host's edge.
TEST_F(CompositionEffectsTest, ShadowIsDrawnUnderTheHost)
{
    // Loaded before the host so that it lies beneath it and gives the shadow a white ground.
    Load("Rectangle { anchors.fill: parent; color: 'white' }");
    QQuickItem* host = Load("Rectangle { x: 100; y: 100; width: 120; height: 60; color: '#3070d0' }");
    DropShadow* shadow = C::CreateOrGetShadow(host);
    // The host spans x 100 to 220 and the offset moves its shadow to 110 to 230. Column 225 is
    // therefore inside the shadow but clear of the host, and column 238 lies 8 pixels past the
    // shadow's edge, in the fade.
    QPointer<QAbstractAnimation> start = C::StartDropShadowBlurRadiusAnimation(shadow, Qt::black, QVector3D(10, 10, 0),
                                                                               std::nullopt, 1, std::nullopt, 8, 100);
    Drive(start, 100);
    QImage image;
    // The shadow may need more than one frame to appear, so the window is grabbed again until the
    // pixel is dark.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        image = window.Window->grabWindow();
        return qRed(image.pixel(225, 130)) < 128;
    }));
    // Kept for looking at by eye; whether saving succeeds does not affect the test.
    image.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("CompositionEffectsTest-shadow.png")));
    // The host covers its shadow.
    EXPECT_EQ(image.pixel(150, 130), QColor(0x30, 0x70, 0xd0).rgb());
    // Right of the host, in the offset shadow: dark.
    EXPECT_LT(qRed(image.pixel(225, 130)), 128);
    // Above-left, away from the offset: hardly touched.
    EXPECT_GT(qRed(image.pixel(97, 97)), 200);
    // Far away: white.
    EXPECT_EQ(image.pixel(360, 260), QColor(Qt::white).rgb());
    // The edge is soft: grey between dark and white.
    const int soft = qRed(image.pixel(238, 130));
    EXPECT_GT(soft, qRed(image.pixel(225, 130)));
    EXPECT_LT(soft, 255);
}

TEST_F(CompositionEffectsTest, TextLendsTheShadowItsMask)
{
    QQuickItem* host = Load("Rectangle { width: 100; height: 40 }");
    QQuickItem* text = Load("Text { text: 'Kv'; font.pixelSize: 30 }");
    QQuickItem* plain = Load("Item { width: 10; height: 10 }");
    DropShadow* shadow = C::CreateOrGetShadow(host);
    C::StartDropShadowBlurRadiusAnimation(shadow, Qt::black, std::nullopt, std::nullopt, 1, std::nullopt, 16, 10, plain);
    // Gives a mask the chance to arrive before the check that a plain Item supplies none.
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(shadow->Mask().isNull());
    C::StartDropShadowBlurRadiusAnimation(shadow, Qt::black, std::nullopt, std::nullopt, 1, std::nullopt, 16, 10, text);
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !shadow->Mask().isNull(); }));
    const QImage mask = shadow->Mask().convertToFormat(QImage::Format_ARGB32);
    // Both kinds must occur: a mask with no clear pixels would be a plain box and not the shape of
    // glyphs. Partly transparent pixels count as solid.
    bool clear = false, solid = false;
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            (qAlpha(mask.pixel(x, y)) == 0 ? clear : solid) = true;
    EXPECT_TRUE(clear);
    EXPECT_TRUE(solid);
}

// The blur paints the element's own pixels blurred and multiplied by the
// tint: a hard black and white edge becomes a tinted gradient.
TEST_F(CompositionEffectsTest, BlurIsDrawnOverTheImage)
{
    // The item starts at x 50, so black meets white at x 150. Columns 145 and 155 sample the ramp
    // on both sides, 52 and 248 the far ends.
    QQuickItem* image = Load("Item { x: 50; y: 50; width: 200; height: 100\n"
                             "  Rectangle { width: 100; height: 100; color: 'black' }\n"
                             "  Rectangle { x: 100; width: 100; height: 100; color: 'white' } }");
    BackdropBlur* blur = C::SetupImageBlurProperties(image, 6, Kestrova::Shared::Canvas::Effects::BlendEffectMode::Multiply,
                                                     QColor(255, 0, 0));
    // The blur needs a picture of the element before it can draw, so this waits for the backdrop
    // first.
    ASSERT_TRUE(QuickWindow::WaitUntil([&] { return !blur->Backdrop().isNull(); }));
    QImage shot;
    ASSERT_TRUE(QuickWindow::WaitUntil([&] {
        shot = window.Window->grabWindow();
        return qRed(shot.pixel(248, 100)) == 255 && qRed(shot.pixel(155, 100)) > 0;
    }));
    shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("CompositionEffectsTest-blur.png")));
    // White times red is red; black stays black; the edge is a ramp.
    EXPECT_EQ(shot.pixel(248, 100), qRgb(255, 0, 0));
    EXPECT_EQ(shot.pixel(52, 100), qRgb(0, 0, 0));
    const int before = qRed(shot.pixel(145, 100));
    const int after = qRed(shot.pixel(155, 100));
    EXPECT_GT(before, 0);
    EXPECT_LT(after, 255);
    EXPECT_LT(before, after);
    // Multiplying by pure red removes green even where the source is partly white.
    EXPECT_EQ(qGreen(shot.pixel(155, 100)), 0);
}

} // namespace

} // namespace composition_effects_test

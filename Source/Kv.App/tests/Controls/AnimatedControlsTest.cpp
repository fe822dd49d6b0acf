/*
 * Checks how an animated text and an avatar move between two states, pose by pose, and the default
 * colours of the sound player panel. The fixture puts a virtual time source in place for each
 * test, so a wait ends only when the test advances it. The animations that follow a wait are
 * paused and set to chosen times, and the resulting opacity, offset, scale or angle is read from
 * the items. A test therefore changes a control, processes events, advances past the wait, fetches
 * the running animations and then drives them. The avatar tests build on the same fixture and
 * share its window.
 */
#include "Kv.App/Controls/AnimatedText.h"
#include "Kv.App/Controls/Avatar.h"
#include "Kv.App/Controls/SoundPlayerControls.h"

#include "Kv.Shared.Canvas/Extensions/UICompositionExtensions.h"

#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include "Kv.Shared.Diagnostics/UIThreadRegistry.h"

#include "KvTesting/QuickWindow.h"

#include <QDir>
#include <QVector3D>

#include <gtest/gtest.h>

namespace animated_controls_test {

namespace {

using namespace std::chrono_literals;
using Kestrova::Controls::AnimatedText;
using Kestrova::Controls::Avatar;
using Kestrova::Controls::SoundPlayerControls;
using Kestrova::Shared::Canvas::Extensions::UICompositionExtensions;
using Kestrova::Shared::Diagnostics::UIThreadRegistry;
using Kestrova::Shared::Types::Async::TimeSource;
using Kestrova::Shared::Types::Async::VirtualTimeSource;
using Kestrova::Testing::QuickWindow;

// Animations run by hand; the waits between them on virtual time.
class AnimatedControlsTest : public ::testing::Test
{
protected:
    // Runs after the fixture's members are built, so the window already exists when the thread is
    // registered and the virtual source becomes current. Controls made in a test body come later
    // and see both.
    void SetUp() override
    {
        UIThreadRegistry::Register();
        _previous = TimeSource::SetCurrent(Time);
    }
    void TearDown() override
    {
        // A previous source that was the system one is put back by passing null, and any other is
        // handed back itself.
        TimeSource::SetCurrent(_previous == TimeSource::System() ? nullptr : _previous);
        UIThreadRegistry::Unregister();
    }

    // Events are processed after the time moves, so that work the ended wait has queued is done
    // before the caller checks anything.
    void Advance(std::chrono::milliseconds by)
    {
        Time->Advance(by);
        QuickWindow::ProcessEvents();
    }

    // Pausing first keeps Qt's own animation clock from moving the value between this call and the
    // checks. Setting the time to the end of an animation finishes it, so a list should be driven
    // to its end last and then fetched anew.
    static void Drive(const QList<QAbstractAnimation*>& animations, int time)
    {
        for (QAbstractAnimation* animation : animations) {
            animation->pause();
            animation->setCurrentTime(time);
        }
    }

    struct Pose
    {
        double opacity;
        double x;
        double scale;
    };

    // Opacity comes from the item itself, while offset and scale come from the transforms of its
    // composition visual. Only the horizontal scale is read.
    static Pose PoseOf(QQuickItem* text)
    {
        auto* visual = UICompositionExtensions::Visual(text);
        return {text->opacity(), visual->Translation()->property("x").toDouble(),
                visual->ScaleTransform()->property("xScale").toDouble()};
    }

    // Declared before the window, so it is built first and destroyed after it.
    std::shared_ptr<VirtualTimeSource> Time = std::make_shared<VirtualTimeSource>();
    QuickWindow window{300, 100};

private:
    std::shared_ptr<Kestrova::Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(AnimatedControlsTest, TheOldTextGoesOutAndHalfADurationLaterTheNewTextComesIn)
{
    AnimatedText text;
    text.setParentItem(window.Root());
    QuickWindow::ProcessEvents();
    text.SetText(QStringLiteral("Page 1"));
    QuickWindow::ProcessEvents();
    ASSERT_EQ(text.RunningAnimations().size(), 3);
    const QList<QAbstractAnimation*> out = text.RunningAnimations();

    // The values change evenly over 250 ms. At 125 the old text is half way: opacity 0.5, offset 8
    // * 0.5 = 4 and scale 1 - 0.4 * 0.5 = 0.8.
    const struct { int time; Pose old; } outTable[] = {{0, {1, 0, 1}}, {125, {0.5, 4, 0.8}}, {250, {0, 8, 0.6}}};
    for (const auto& row : outTable) {
        Drive(out, row.time);
        const Pose pose = PoseOf(text.OldText());
        EXPECT_NEAR(pose.opacity, row.old.opacity, 1e-6) << row.time;
        EXPECT_NEAR(pose.x, row.old.x, 1e-6) << row.time;
        EXPECT_NEAR(pose.scale, row.old.scale, 1e-6) << row.time;
    }
    // The new layer holds its text already, before it starts to come in.
    EXPECT_EQ(text.NewText()->property("text").toString(), "Page 1");
    // The layer shrinks about its vertical middle, so the text does not drift up or down.
    EXPECT_NEAR(UICompositionExtensions::Visual(text.OldText())->CenterPoint().y(), text.OldText()->height() / 2, 1e-9);

    // The wait is 250 / 2 = 125 ms, so 124 must start nothing and one more must start the new
    // text. The list is empty in between because the outgoing animations were driven to their end
    // above.
    Advance(124ms);
    EXPECT_TRUE(text.RunningAnimations().isEmpty()) << "the new text waits half the duration";
    Advance(1ms);
    const QList<QAbstractAnimation*> in = text.RunningAnimations();
    ASSERT_EQ(in.size(), 3);
    bool completed = false;
    // Connected before the incoming animations are driven to their end, or the signal would be
    // missed.
    QObject::connect(&text, &AnimatedText::TransitionCompleted, [&completed] { completed = true; });
    // The new text enters from the other side, from -8 to 0, and grows from 0.6 to 1. The end at
    // 250 is not in the table because the layers change roles there, which is checked separately
    // below.
    const struct { int time; Pose now; } inTable[] = {{0, {0, -8, 0.6}}, {125, {0.5, -4, 0.8}}};
    for (const auto& row : inTable) {
        Drive(in, row.time);
        const Pose pose = PoseOf(text.NewText());
        EXPECT_NEAR(pose.opacity, row.now.opacity, 1e-6) << row.time;
        EXPECT_NEAR(pose.x, row.now.x, 1e-6) << row.time;
        EXPECT_NEAR(pose.scale, row.now.scale, 1e-6) << row.time;
    }
    Drive(in, 250);
    QuickWindow::ProcessEvents();
    EXPECT_TRUE(completed);
    // At rest: the old block shows the text, the new one is hidden.
    EXPECT_EQ(text.OldText()->property("text").toString(), "Page 1");
    const Pose rest = PoseOf(text.OldText());
    EXPECT_EQ(rest.opacity, 1);
    EXPECT_EQ(rest.x, 0);
    EXPECT_EQ(rest.scale, 1);
    EXPECT_EQ(text.NewText()->opacity(), 0);
    // The picture is written to the temporary directory for a person to look at. The check covers
    // only that it could be saved, not what it shows.
    const QString shot = QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("AnimatedText.png"));
    EXPECT_TRUE(window.Window->grabWindow().save(shot));
}

// The transition tests rely on these defaults: 250 gives the wait of 125 ms and 8 gives the
// offsets in the tables.
TEST_F(AnimatedControlsTest, AnimatedTextDefaults)
{
    AnimatedText text;
    EXPECT_EQ(text.AnimationDuration(), 250);
    EXPECT_EQ(text.AnimationDelay(), 0);
    EXPECT_EQ(text.AnimationOffsetX(), 8);
}

class AvatarTest : public AnimatedControlsTest
{
protected:
    // Size and animation flag are set before the avatar enters the window. The fixture keeps
    // ownership, and the returned pointer is valid until the next Make or the end of the test.
    Avatar* Make(bool animated)
    {
        avatar = std::make_unique<Avatar>();
        avatar->setSize({32, 32});
        avatar->SetIsAnimationEnabled(animated);
        avatar->setParentItem(window.Root());
        QuickWindow::ProcessEvents();
        return avatar.get();
    }
    // Needs an earlier Make, as avatar is null until then.
    QQuickItem* Part(const char* name) const { return avatar->GetTemplateChild<QQuickItem>(QString::fromLatin1(name)); }

    static QImage Bitmap(int width, int height)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        // A new QImage of a given size holds uninitialised pixels, so it is filled to get a
        // defined picture.
        image.fill(Qt::darkCyan);
        return image;
    }

    // As a member of the derived fixture it is destroyed before the window, though after TearDown
    // has put the time source back.
    std::unique_ptr<Avatar> avatar;
};

TEST_F(AvatarTest, StartsWithoutAnimationOrDelay)
{
    // This local hides the fixture's avatar, which stays null here as Make is not called.
    Avatar avatar;
    EXPECT_FALSE(avatar.IsAnimationEnabled());
    EXPECT_EQ(avatar.AnimationDelay(), 0);
}

TEST_F(AvatarTest, ASourceThatIsNotABitmapOrHasNoPixelsShowsThePlaceholder)
{
    Make(false);
    for (const QVariant& source : {QVariant(QStringLiteral("https://example.invalid/me.png")), QVariant(QImage()), QVariant(42)}) {
        // A real bitmap is set before each bad source, so the placeholder has to come back rather
        // than merely never leave.
        avatar->SetImageSource(QVariant::fromValue(Bitmap(64, 64)));
        QuickWindow::ProcessEvents();
        avatar->SetImageSource(source);
        QuickWindow::ProcessEvents();
        EXPECT_TRUE(avatar->Picture().isNull()) << source.typeName();
        EXPECT_TRUE(Part("Icon")->isVisible()) << source.typeName();
    }
}

// The frame was always round: an avatar given a corner radius kept drawing
// a circle.
TEST_F(AvatarTest, TheFrameFollowsTheControlsCornerRadiusAndIsRoundWithoutOne)
{
    Make(false);
    // Without a corner radius the frame uses half the side, 32 / 2 = 16, which draws a circle.
    for (const char* part : {"PictureContainer", "Icon"})
        EXPECT_DOUBLE_EQ(Part(part)->property("radius").toDouble(), 16) << part;
    // No events are processed between setting and checking, so the radius must reach both parts at
    // once.
    for (double radius : {4.0, 6.0}) {
        avatar->SetCornerRadius(radius);
        for (const char* part : {"PictureContainer", "Icon"})
            EXPECT_DOUBLE_EQ(Part(part)->property("radius").toDouble(), radius) << part;
    }
}

TEST_F(AvatarTest, WithoutAnimationThePictureReplacesTheIconAtOnce)
{
    Make(false);
    avatar->SetImageSource(QVariant::fromValue(Bitmap(300, 200)));
    QuickWindow::ProcessEvents();
    // A 300 by 200 source still gives a square picture with DecodeSize on each side.
    EXPECT_EQ(avatar->Picture().size(), QSize(Avatar::DecodeSize, Avatar::DecodeSize));
    EXPECT_FALSE(Part("Icon")->isVisible());
}

TEST_F(AvatarTest, ThePictureFlipsInAboutTheAvatarsCentre)
{
    Make(true);
    avatar->SetImageSource(QVariant::fromValue(Bitmap(64, 64)));
    QuickWindow::ProcessEvents();
    // With animation on, the picture is hidden and nothing runs until the wait of 200 ms has
    // passed.
    EXPECT_EQ(Part("PictureContainer")->opacity(), 0);
    EXPECT_TRUE(avatar->RunningAnimations().isEmpty());
    Advance(200ms);
    const QList<QAbstractAnimation*> flip = avatar->RunningAnimations();
    ASSERT_EQ(flip.size(), 3);
    QObject* rotation = UICompositionExtensions::Visual(Part("Icon"))->RotationTransform();
    EXPECT_EQ(rotation->property("axis").value<QVector3D>(), QVector3D(1, 0, 0));
    // The origin is half of the 32 by 32 size. With the x axis it makes the icon turn over a
    // horizontal line through the centre.
    EXPECT_EQ(rotation->property("origin").value<QVector3D>().toPointF(), QPointF(16, 16));
    // The times 300 and 500 lie on either side of 400, half of 800. The icon goes from fully shown
    // to fully hidden between them, with the swap placed near the middle of the turn.
    Drive(flip, 300);
    EXPECT_EQ(Part("Icon")->opacity(), 1) << "not half way yet";
    Drive(flip, 500);
    EXPECT_EQ(Part("Icon")->opacity(), 0) << "past half way the icon vanishes";
    Drive(flip, 800);
    EXPECT_EQ(Part("PictureContainer")->opacity(), 1);
    // The picture must end flat, or it would stay tilted once the flip is over.
    EXPECT_NEAR(UICompositionExtensions::Visual(Part("PictureContainer"))->RotationTransform()->property("angle").toDouble(), 0, 1e-9);
}

// Defaults need neither window nor virtual time, so this test does without the fixture.
TEST(SoundPlayerControlsTest, ThePanelBrushesDefaultToBlackAndTransparent)
{
    SoundPlayerControls controls;
    EXPECT_EQ(controls.ControlPanelBackground(), QColor(Qt::black));
    EXPECT_EQ(controls.ControlPanelBorderBrush(), QColor(Qt::transparent));
    EXPECT_EQ(controls.CloseCommand(), nullptr);
}

} // namespace

} // namespace animated_controls_test

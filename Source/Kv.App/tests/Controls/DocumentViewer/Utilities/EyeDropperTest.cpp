/*
 * Checks the colour picker from the click that asks for a picture, through the moves that sample
 * it, to the press that picks a colour and closes the flyout. The fixture answers picture requests
 * through next and counts them in requests. Pictures encode their coordinates in their colours, so
 * one sampled colour proves which pixel was read. The tests also follow the window's cursor, which
 * is blank over the preview and must be an arrow again after closing.
 */
#include "Kv.App/Controls/DocumentViewer/Utilities/EyeDropper/EyeDropper.h"

#include "Kv.App/Extensions/FrameworkElementExtensions.h"
#include "Kv.DataModel/AppData/Window/AppModelWindow.h"
#include "Kv.DataModel/AppData/Window/AppModelWindows.h"

#include "Kv.Shared.Services.UI/Controls/AccessibleItem.h"

#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Async/TaskCompletionSource.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/SharedTaskWait.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace Kestrova::Controls::Testing {
namespace eye_dropper_test {

namespace {

using Shared::Foundation::LightweightBitmap;
using Shared::Types::Async::SharedTask;
using Shared::Types::Async::TaskCompletionSource;
using Shared::Types::Geometry::Point2D;

// Each pixel tells where it is: blue x % 256, green y % 256, red the
// high parts.
LightweightBitmap Picture(int width, int height)
{
    LightweightBitmap bitmap;
    bitmap.Width = width;
    bitmap.Height = height;
    // Four bytes a pixel and no padding between rows. The cast comes first so that the product is
    // computed in the wider type.
    bitmap.Bytes.resize(static_cast<qsizetype>(width) * height * 4);
    auto* p = reinterpret_cast<unsigned char*>(bitmap.Bytes.data());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x, p += 4) {
            p[0] = static_cast<unsigned char>(x % 256);
            p[1] = static_cast<unsigned char>(y % 256);
            // For (500, 400) blue is 244, green 144 and red 1 * 16 + 1 = 17. Colours stay distinct
            // while both sides are at most 4096, as x / 256 and y / 256 then fit in four bits
            // each.
            p[2] = static_cast<unsigned char>((x / 256) * 16 + y / 256);
            p[3] = 255;
        }
    return bitmap;
}

QColor Expected(int x, int y)
{
    // QColor takes red first while Picture writes blue first, hence the reversed order. Change
    // both formulas together.
    return QColor((x / 256) * 16 + y / 256, y % 256, x % 256, 255);
}

class EyeDropperTest : public ::testing::Test
{
protected:
    // next is read when the dropper asks, not when the source is made, so Open can put in a new
    // answer for a dropper that already exists. The lambda holds the fixture's this pointer.
    EyeDropper::BitmapSource Source()
    {
        return [this] {
            ++requests;
            return next.Task();
        };
    }
    void Open(EyeDropper& dropper, LightweightBitmap bitmap)
    {
        // A completed source can't take a second result, so each opening starts with a new one.
        // The result is set before the click, which then finds its picture ready.
        next = {};
        next.TrySetResult(std::move(bitmap));
        Kestrova::Testing::WaitFor(dropper.DropButton_OnClick());
    }

    Kestrova::Testing::QuickWindow window{700, 500};
    TaskCompletionSource<LightweightBitmap> next;
    int requests = 0;
};

TEST_F(EyeDropperTest, ThePictureIsShownAtOnePixelPerPhysicalPixelAndTheCentreSamplesItsPixel)
{
    // setParentItem makes a visual parent and not an owner, so the test deletes the dropper
    // itself.
    auto* dropper = new EyeDropper(Source());
    dropper->setParentItem(window.Root());
    // Fixes the ratio so that the sizes below don't depend on the screen: 1000 by 800 pixels at
    // 2.0 make a preview of 500 by 400.
    dropper->SetDevicePixelRatioSource([] { return 2.0; });
    std::vector<QColor> picked;
    auto hook = dropper->ColorSelected.Subscribe([&](QColor c) { picked.push_back(c); });

    Open(*dropper, Picture(1000, 800));
    EXPECT_EQ(requests, 1);
    ASSERT_TRUE(dropper->HasBitmap());
    EXPECT_TRUE(dropper->IsFlyoutOpen());
    EXPECT_EQ(dropper->PreviewArea()->size(), QSizeF(500, 400));

    // Twice (100, 50) is pixel (200, 100), whose colour is red 0, green 100, blue 200.
    dropper->PreviewCanvas_OnPointerMoved(Point2D(100, 50));
    EXPECT_EQ(dropper->CursorShape(), Qt::BlankCursor);
    EXPECT_EQ(window.Window->cursor().shape(), Qt::BlankCursor);
    ASSERT_TRUE(dropper->EllipseFill().has_value());
    EXPECT_EQ(*dropper->EllipseFill(), Expected(200, 100));
    EXPECT_EQ(dropper->Indicator()->position(), QPointF(100, 50));
    // Leaves an image to look at; the test doesn't depend on the save.
    window.Window->grabWindow().save(
        QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("eye-dropper.png")));

    // Lands on pixel (500, 400). Both coordinates lie beyond 256, so the red part is checked as
    // well.
    dropper->PreviewCanvas_OnPointerPressed(Point2D(250, 200));
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0], Expected(500, 400));
    EXPECT_FALSE(dropper->IsFlyoutOpen());
    EXPECT_EQ(window.Window->cursor().shape(), Qt::ArrowCursor);
    delete dropper;
}

TEST_F(EyeDropperTest, TheFarEdgesClampIntoThePicture)
{
    struct Case
    {
        Point2D at;
        QPoint pixel;
    };
    // The scale is 2 both ways. (500, 400) would be pixel (1000, 800), one past the end, and
    // clamps to (999, 799); (-3, 401) gives (-6, 802) and clamps to (0, 799).
    for (const Case c : {Case{Point2D(500, 400), QPoint(999, 799)}, Case{Point2D(0, 0), QPoint(0, 0)},
                         Case{Point2D(500, 0), QPoint(999, 0)}, Case{Point2D(-3, 401), QPoint(0, 799)},
                         Case{Point2D(499.9, 399.9), QPoint(999, 799)}})
        EXPECT_EQ(EyeDropper::PixelAt(c.at, QSizeF(500, 400), QSize(1000, 800)), c.pixel) << c.at.X() << "," << c.at.Y();
    // A canvas of no size samples the first pixel.
    EXPECT_EQ(EyeDropper::PixelAt(Point2D(10, 10), QSizeF(0, 0), QSize(4, 4)), QPoint(0, 0));
}

TEST_F(EyeDropperTest, BeforeThePictureAMoveHidesThePointerAndAPressDoesNothing)
{
    // next stays unanswered at first, so the click below isn't waited for: the wait would have
    // nothing to end it.
    EyeDropper dropper(Source());
    dropper.setParentItem(window.Root());
    int picks = 0;
    auto hook = dropper.ColorSelected.Subscribe([&](QColor) { ++picks; });
    // The request has not answered.
    Shared::Types::Async::FireAndForget(dropper.DropButton_OnClick());
    EXPECT_TRUE(dropper.IsFlyoutOpen());
    dropper.PreviewCanvas_OnPointerMoved(Point2D(5, 5));
    EXPECT_EQ(dropper.CursorShape(), Qt::BlankCursor);
    EXPECT_FALSE(dropper.EllipseFill().has_value());
    dropper.PreviewCanvas_OnPointerPressed(Point2D(5, 5));
    EXPECT_EQ(picks, 0);
    // A press without a picture must neither pick a colour nor close the flyout.
    EXPECT_TRUE(dropper.IsFlyoutOpen());
    // A failed request is logged and leaves no picture.
    next.TrySetException(std::make_exception_ptr(std::runtime_error("no view")));
    // Gives the failed request its turn on the event queue before the result is checked.
    Kestrova::Testing::QuickWindow::ProcessEvents();
    EXPECT_FALSE(dropper.HasBitmap());
    // A picture whose bytes do not fill it is refused too.
    LightweightBitmap short_ = Picture(10, 10);
    // Removes one pixel: 396 bytes remain while width and height still call for 400.
    short_.Bytes.chop(4);
    Open(dropper, short_);
    EXPECT_FALSE(dropper.HasBitmap());
    // Takes the dropper out of the window's item tree before it goes out of scope.
    dropper.setParentItem(nullptr);
}

TEST_F(EyeDropperTest, EveryWayOfClosingBringsTheArrowBack)
{
    EyeDropper dropper(Source());
    dropper.setParentItem(window.Root());
    Open(dropper, Picture(40, 30));
    const std::vector<std::function<void()>> closings{
        [&] { dropper.ExitButton_OnClick(); },
        [&] { dropper.ExitButton_OnPointerMoved(); },
        [&] { dropper.CloseFlyout(); },
    };
    for (size_t i = 0; i < closings.size(); ++i) {
        // The flyout isn't opened again between rounds. The move alone blanks the cursor, so each
        // closing is tested from the same cursor.
        dropper.PreviewCanvas_OnPointerMoved(Point2D(1, 1));
        // Without this check the arrow below could be a leftover that the closing had no part in.
        ASSERT_EQ(window.Window->cursor().shape(), Qt::BlankCursor);
        closings[i]();
        EXPECT_EQ(window.Window->cursor().shape(), Qt::ArrowCursor) << i;
    }
    EXPECT_FALSE(dropper.IsFlyoutOpen());
    // Opened again, the kept picture shows until the new one arrives.
    EXPECT_TRUE(dropper.HasBitmap());
    dropper.setParentItem(nullptr);
}

TEST_F(EyeDropperTest, EscOrAPressOutsideClosesTheFlyoutAsAFlyoutDoes)
{
    EyeDropper dropper(Source());
    dropper.setParentItem(window.Root());
    dropper.SetDevicePixelRatioSource([] { return 1.0; });
    const auto press = [&](QPointF at) {
        // Sent to the window and not to the dropper's handler, so the event takes the normal route
        // and the press may land on the preview or outside it.
        QMouseEvent event(QEvent::MouseButtonPress, at, at, window.Window->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Window.get(), &event);
        // The press is completed by a release, with no button left in the buttons state, so the
        // next press starts afresh.
        QMouseEvent release(QEvent::MouseButtonRelease, at, at, window.Window->mapToGlobal(at), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window.Window.get(), &release);
    };

    Open(dropper, Picture(200, 100));
    dropper.PreviewCanvas_OnPointerMoved(Point2D(5, 5));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Window.get(), &escape);
    EXPECT_FALSE(dropper.IsFlyoutOpen());
    EXPECT_EQ(window.Window->cursor().shape(), Qt::ArrowCursor);

    int picks = 0;
    auto hook = dropper.ColorSelected.Subscribe([&](QColor) { ++picks; });
    Open(dropper, Picture(200, 100));
    // A press on the preview picks and is no press outside.
    const QPointF onPreview = dropper.PreviewCanvas()->mapToScene(QPointF(100, 50));
    press(onPreview);
    EXPECT_EQ(picks, 1);
    EXPECT_FALSE(dropper.IsFlyoutOpen());

    Open(dropper, Picture(200, 100));
    // Near the lower right corner of the 700 by 500 window, away from the 200 by 100 preview.
    press(QPointF(650, 480));
    EXPECT_FALSE(dropper.IsFlyoutOpen());
    // Still 1 from the press on the preview, so the press outside closed the flyout without
    // picking.
    EXPECT_EQ(picks, 1);
    dropper.setParentItem(nullptr);
}

TEST_F(EyeDropperTest, TheButtonsAreNamedForScreenReadersAndTheDropButtonOpensFromTheKeyboard)
{
    // Screen-reader names exist once QML imported Qt Quick, as the app's
    // window does first.
    delete window.Load("import QtQuick\nItem {}");
    EyeDropper dropper(Source());
    dropper.setParentItem(window.Root());
    QQuickItem* exit = dropper.Flyout()->findChild<QQuickItem*>(QStringLiteral("ExitButton"));
    ASSERT_NE(exit, nullptr);
    for (QQuickItem* button : {dropper.DropButton(), exit}) {
        EXPECT_EQ(Shared::Services::Controls::AccessibleItem::Role(*button), QAccessible::Button);
        EXPECT_FALSE(Shared::Services::Controls::AccessibleItem::Name(*button).isEmpty());
        EXPECT_TRUE(button->activeFocusOnTab());
    }
    // The window passes keys to the item with focus, so focus has to be in place before Space is
    // sent.
    dropper.DropButton()->forceActiveFocus();
    ASSERT_TRUE(dropper.DropButton()->hasActiveFocus());
    next = {};
    next.TrySetResult(Picture(20, 10));
    QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QCoreApplication::sendEvent(window.Window.get(), &space);
    // The key press hands back no task to wait for, so the test polls for the picture.
    EXPECT_TRUE(Kestrova::Testing::QuickWindow::WaitUntil([&] { return dropper.HasBitmap(); }));
    EXPECT_TRUE(dropper.IsFlyoutOpen());
    // One press of Space must ask for one picture.
    EXPECT_EQ(requests, 1);
    dropper.setParentItem(nullptr);
}

TEST_F(EyeDropperTest, AlignmentByHandAndTheButtonsSize)
{
    // The picker opens on the side away from the hand: left by default, right for the left-handed.
    EXPECT_EQ(EyeDropper(Source()).PickerAlignment(), Qt::AlignLeft);
    EXPECT_EQ(EyeDropper(Source(), EyeDropper::HandPreference::LeftHanded).PickerAlignment(), Qt::AlignRight);
    EyeDropper dropper(Source());
    EXPECT_EQ(dropper.Diameter(), 35);
    EXPECT_EQ(dropper.DropButton()->size(), QSizeF(35, 35));
    dropper.SetDiameter(48);
    EXPECT_EQ(dropper.DropButton()->size(), QSizeF(48, 48));
    // No host window: the flyout opens and stays empty.
    EyeDropper lonely({});
    // There is neither a source nor a window to ask, yet the click's task has to finish for this
    // wait to end.
    Kestrova::Testing::WaitFor(lonely.DropButton_OnClick());
    EXPECT_TRUE(lonely.IsFlyoutOpen());
    EXPECT_FALSE(lonely.HasBitmap());
}

TEST_F(EyeDropperTest, WithoutASourceTheRegistrarOfTheWindowShowingItGivesThePicture)
{
    auto windows = std::make_shared<AppData::Window::AppModelWindows>();
    auto record = AppData::Window::AppModelWindow::Create(windows);
    int asked = 0;
    // Answers with a task that is already complete and counts in asked, which shows whether the
    // dropper reached this registrar.
    record->Registrar()->RegisterGetDocumentAsBitmap([&] {
        ++asked;
        TaskCompletionSource<LightweightBitmap> picture;
        picture.TrySetResult(Picture(20, 10));
        return picture.Task();
    });
    // An empty source makes the dropper look for the record of the window it sits in.
    EyeDropper dropper({});
    dropper.SetDevicePixelRatioSource([] { return 1.0; });
    dropper.setParentItem(window.Root());

    // Not yet known as any window's content: nothing to ask.
    Kestrova::Testing::WaitFor(dropper.DropButton_OnClick());
    EXPECT_EQ(asked, 0);
    EXPECT_FALSE(dropper.HasBitmap());

    // Ties the record to the window. The dropper is found through the window it is parented in and
    // needs no registration of its own.
    FrameworkElementExtensions::SetHostWindow(record, window.Window.get());
    EXPECT_EQ(FrameworkElementExtensions::GetHostWindow(&dropper), record);
    Kestrova::Testing::WaitFor(dropper.DropButton_OnClick());
    EXPECT_EQ(asked, 1);
    ASSERT_TRUE(dropper.HasBitmap());
    EXPECT_EQ(dropper.PreviewArea()->size(), QSizeF(20, 10));

    // A closed window's record answers no more.
    record->Dispose();
    // Drops the test's own reference as well, so it no longer keeps the disposed record alive.
    record.reset();
    EXPECT_EQ(FrameworkElementExtensions::GetHostWindow(&dropper), nullptr);
    dropper.setParentItem(nullptr);
}

TEST_F(EyeDropperTest, TheColourEllipseShowsTheColourUnderThePointerAwayFromTheWritingHand)
{
    for (const auto hand : {EyeDropper::HandPreference::RightHanded, EyeDropper::HandPreference::LeftHanded}) {
        auto* dropper = new EyeDropper(Source(), hand);
        dropper->setParentItem(window.Root());
        dropper->SetDevicePixelRatioSource([] { return 1.0; });
        Open(*dropper, Picture(300, 200));
        QQuickItem* ellipse = dropper->ColorEllipse();
        ASSERT_NE(ellipse, nullptr);
        ASSERT_EQ(ellipse->parentItem(), dropper->Indicator());
        // Names the side of the ellipse, not the hand: true for the left-handed, where the ellipse
        // sits flush with the indicator's right edge.
        const bool right = hand == EyeDropper::HandPreference::LeftHanded;
        EXPECT_EQ(ellipse->x(), right ? dropper->Indicator()->width() - ellipse->width() : 0.0);

        dropper->PreviewCanvas_OnPointerMoved(Point2D(40, 30));
        // Converted to scene coordinates because the pixel is read from a grab of the whole
        // window. This needs a window drawn at one pixel per unit.
        const QPointF centre = ellipse->mapToScene(QPointF(ellipse->width() / 2, ellipse->height() / 2));
        const QImage shown = window.Window->grabWindow();
        const QColor painted = shown.pixelColor(centre.toPoint());
        // Compares what was painted, red 0, green 30, blue 40, and not just the value that
        // EllipseFill() reports.
        EXPECT_EQ(painted, Expected(40, 30)) << (right ? "left-handed" : "right-handed");
        delete dropper;
    }
}

} // namespace

} // namespace eye_dropper_test
} // namespace Kestrova::Controls::Testing

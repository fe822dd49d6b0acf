/*
 * Checks the tool preview in a real window: which of its canvas and icon shows for a tool type,
 * which thickness it works out, and which pixels it draws. Make creates a preview with known
 * colours and brings its canvas up to date; Drawn then replays the stored drawing onto a white
 * image, where Inked looks for dark pixels. Expected holds the table of results that the test over
 * the whole enum compares with. The last test skips these helpers and lays out many previews in
 * one window to save a picture.
 */
#include "Kv.App/Controls/ShadowWrapper.h"
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Extensions/IconTypeToNameExtensions.h"
#include "Kv.App/Views/Parts/ToolPreview.h"

#include "AppStrings.h"

#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services.UI/Controls/Design.h"

#include "KvTesting/QuickWindow.h"
#include "KvTesting/RecordingLoggingService.h"

#include <QDir>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QQuickPaintedItem>

#include <gtest/gtest.h>

#include <memory>

namespace tool_preview_test {

namespace {

using Kestrova::IconType;
using Kestrova::Shared::Diagnostics::Logging::Logger;
using Kestrova::Shared::Diagnostics::Logging::Testing::RecordingLoggingService;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Testing::QuickWindow;
using Kestrova::Views::Parts::ToolPreview;

class ToolPreviewTest : public ::testing::Test
{
protected:
    // The window member already exists when this body runs, but no preview does, so each one is
    // made with the application's strings in place.
    ToolPreviewTest() { Kestrova::Testing::UseAppStrings(); }

    // A preview of that width in the window, drawing in opaque black.
    ToolPreview* Make(double width, IconType type, double thickness)
    {
        auto* preview = new ToolPreview(window.Root());
        // The QObject parent makes the window's root own the preview: a test may delete it early
        // or leave it to go with the window.
        preview->setParent(window.Root());
        // A width of 96 gives a height of 124. The canvas is 16 narrower than the preview, so its
        // drawing is 80 wide.
        preview->setSize({width, width + 28});
        preview->SetStrokeColor(ColorComponents(0, 0, 0));
        preview->SetFillColor(ColorComponents(255, 200, 0));
        preview->SetIconType(type);
        preview->SetPhysicalThickness(thickness);
        QuickWindow::ProcessEvents();
        // Called directly after the events are processed, so the caller gets a current drawing
        // whether or not an update was still waiting.
        preview->UpdateCanvas();
        return preview;
    }

    // The stored drawing on white, at the canvas's size.
    static QImage Drawn(ToolPreview& preview)
    {
        // Draws through OnDraw into an image of its own, so pixel checks need no screen grab and
        // are not affected by the rest of the window.
        const QSize size = preview.Canvas()->size().toSize();
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        preview.OnDraw(painter);
        return image;
    }

    // Half of full brightness is the limit. Black has grey 0 and counts as ink, while Make's fill
    // of (255, 200, 0) has grey 187 and does not, so this finds the stroke and not the fill. The
    // caller must keep x and y inside the image.
    static bool Inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

    static int InkedCount(const QImage& image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += Inked(image, x, y) ? 1 : 0;
        return count;
    }

    QuickWindow window{800, 600};
};

// What a type is expected to do to a preview: show its drawing, show its icon, or leave visible
// whichever of the two was there before.
enum class Shows { Canvas, Icon, Unchanged };

Shows Expected(IconType type)
{
    switch (type) {
    case IconType::Pen: case IconType::Cloud: case IconType::Ellipse: case IconType::Rectangle:
    case IconType::Arrow: case IconType::Line: case IconType::Polygon: case IconType::Text:
    case IconType::Hotspot: case IconType::LineMeasure: case IconType::RectangleAreaMeasure:
    case IconType::PolygonAreaMeasure: case IconType::Calibration: case IconType::Stamp:
        return Shows::Canvas;
    case IconType::Unspecified: case IconType::PolyLine: case IconType::Picture: case IconType::Select:
    case IconType::PolyLineMeasure: case IconType::Callout: case IconType::HighlightPen:
        return Shows::Unchanged;
    // A type not listed above is expected to have an icon, so a new enum value lands here until it
    // is added to one of the other groups.
    default:
        return Shows::Icon;
    }
}

TEST_F(ToolPreviewTest, EveryToolTypeShowsItsDrawingItsIconOrLeavesThePreviewAsItWas)
{
    const QMetaEnum types = QMetaEnum::fromType<IconType>();
    // Of the 39 keys, 14 are listed as drawings and 7 as unchanged, which leaves 18 for the icon.
    // A changed total is a prompt to look at the groups in Expected again.
    ASSERT_EQ(types.keyCount(), 39);
    // Pen starts with the canvas visible and Eraser with the icon. An unchanged type must keep
    // either one, which a single starting type could not show.
    for (const IconType before : {IconType::Pen, IconType::Eraser}) {
        for (int i = 0; i < types.keyCount(); ++i) {
            const auto type = static_cast<IconType>(types.value(i));
            ToolPreview* preview = Make(96, before, 2);
            // Taken before the type changes; the Unchanged case compares with it.
            const bool canvasBefore = preview->Canvas()->isVisible();
            preview->SetIconType(type);
            preview->UpdateCanvas();
            const bool canvas = preview->Canvas()->isVisible();
            const bool icon = preview->Icon()->isVisible();
            // Exactly one of the two is visible, so the checks below need to look at just one
            // side.
            EXPECT_NE(canvas, icon) << types.key(i);
            switch (Expected(type)) {
            case Shows::Canvas:
                EXPECT_TRUE(canvas && preview->HasDrawAction()) << types.key(i);
                break;
            case Shows::Icon:
                EXPECT_TRUE(icon) << types.key(i);
                EXPECT_FALSE(preview->Icon()->Source().isEmpty()) << types.key(i) << ": its style names a drawing";
                EXPECT_FALSE(preview->Icon()->Render({24, 24}).isNull()) << types.key(i);
                break;
            case Shows::Unchanged:
                EXPECT_EQ(canvas, canvasBefore) << types.key(i);
                break;
            }
            EXPECT_EQ(preview->ToolName()->property("text").toString(),
                      Kestrova::IconTypeToNameExtensions::GetShortDisplayName(type));
            // The loops make 78 previews, two for each key; each is removed before the next so
            // they do not pile up in the window.
            delete preview;
        }
    }
}

// Make sets a black stroke and a fill of (255, 200, 0). Highlight must take the fill as its second
// colour, Clear must be white whatever those colours are, and Eraser, as the comparison, has
// black.
TEST_F(ToolPreviewTest, TextReviewIconsTakeTheFillAsSecondColourAndClearTakesWhite)
{
    const struct { IconType type; QColor second; } table[] = {
        {IconType::Highlight, QColor(255, 200, 0)},
        {IconType::Eraser, QColor(0, 0, 0)},
        {IconType::Clear, QColor(255, 255, 255)},
    };
    for (const auto& row : table) {
        ToolPreview* preview = Make(96, row.type, 2);
        EXPECT_EQ(Kestrova::Shared::Services::Controls::Design::GetAccentBrush(preview->Icon()), row.second)
            << static_cast<int>(row.type);
        delete preview;
    }
}

TEST_F(ToolPreviewTest, PhysicalThicknessFollowsTheNumberThePageScaleAndTheDisplay)
{
    // Number times page scale, divided by the display's ratio: 2 * 1.5 / 1.25 = 2.4.
    EXPECT_DOUBLE_EQ(ToolPreview::CalculatePhysicalThickness(2, 1.5, 1.25), 2.4);
    ToolPreview* preview = Make(96, IconType::Pen, 0);
    // The ratio is read from the window, so the expected values below also hold on a scaled
    // display.
    const double ratio = window.Window->effectiveDevicePixelRatio();
    preview->SetDisplayNumber(2);
    EXPECT_DOUBLE_EQ(preview->PhysicalThickness(), 0) << "page scale 0";
    preview->SetPageScale(1.5);
    // Setting the scale alone must recalculate with the number set earlier: 2 * 1.5 = 3. Changing
    // the number to 4 then gives 6, each divided by the ratio.
    EXPECT_DOUBLE_EQ(preview->PhysicalThickness(), 3 / ratio);
    preview->SetDisplayNumber(4);
    EXPECT_DOUBLE_EQ(preview->PhysicalThickness(), 6 / ratio);
}

TEST_F(ToolPreviewTest, ACloudOfThicknessZeroDrawsNothing)
{
    ToolPreview* zero = Make(96, IconType::Cloud, 0);
    // The drawing exists and leaves no ink, which is different from having no drawing at all. The
    // second cloud shows that the pixel count does find ink at thickness 2.
    EXPECT_TRUE(zero->HasDrawAction());
    EXPECT_EQ(InkedCount(Drawn(*zero)), 0);
    ToolPreview* two = Make(96, IconType::Cloud, 2);
    EXPECT_GT(InkedCount(Drawn(*two)), 100);
}

TEST_F(ToolPreviewTest, ThePenCurveKeepsItsSizeWhileTheRectangleFollowsTheWidth)
{
    // The two widths give canvases of 80 and 120 pixels. The pen's ink is looked for at the same
    // places in both, while the rectangle's edge is looked for relative to the canvas.
    for (const double width : {96.0, 136.0}) {
        ToolPreview* pen = Make(width, IconType::Pen, 4);
        const QImage curve = Drawn(*pen);
        ASSERT_EQ(curve.width(), static_cast<int>(width) - 16);
        EXPECT_TRUE(Inked(curve, 40, 40)) << width;
        EXPECT_TRUE(Inked(curve, 76, 40)) << width;
        EXPECT_TRUE(Inked(curve, 3, 40)) << width;
        // On the 120 pixel canvas this covers columns 82 to 119, which must stay empty if the
        // curve has not grown. On the 80 pixel canvas the loop has nothing to check.
        for (int x = 82; x < curve.width(); ++x)
            EXPECT_FALSE(Inked(curve, x, 40)) << width << " at " << x;

        ToolPreview* rectangle = Make(width, IconType::Rectangle, 4);
        const QImage box = Drawn(*rectangle);
        const int D = box.width();
        // Near the right edge at half height: x is 78 on the 80 pixel canvas and 118 on the other.
        // The centre must be free of ink, as the rectangle is an outline in the stroke colour.
        EXPECT_TRUE(Inked(box, D - 2, D / 2)) << width;
        EXPECT_TRUE(Inked(box, D / 2, 1)) << width;
        EXPECT_FALSE(Inked(box, D / 2, D / 2)) << width;
        if (D > 80) {
            // x = 78 is where the smaller canvas has its right edge, so ink here would mean the
            // rectangle had kept its old size.
            EXPECT_FALSE(Inked(box, 78, 40)) << "the edge moved out with the width";
        }
    }
}

// On the 80 pixel canvas the line is looked for at (20, 40) and the head at (72, 40), and (20, 20)
// above the line must be empty.
TEST_F(ToolPreviewTest, TheArrowShowsItsLineAndItsHead)
{
    ToolPreview* arrow = Make(96, IconType::Arrow, 3);
    const QImage image = Drawn(*arrow);
    const int D = image.width();
    EXPECT_TRUE(Inked(image, D / 4, D / 2)) << "the line";
    EXPECT_TRUE(Inked(image, D - 8, D / 2)) << "the head";
    EXPECT_FALSE(Inked(image, D / 4, D / 4));
}

TEST_F(ToolPreviewTest, AnOpacityOutsideZeroToOneIsLoggedAndTheDrawingStays)
{
    auto log = std::make_shared<RecordingLoggingService>();
    Logger::Attach(log);
    ToolPreview* preview = Make(96, IconType::Pen, 2);
    // A good drawing has to exist before the bad opacity is set, or there would be nothing to
    // keep.
    ASSERT_TRUE(preview->HasDrawAction());
    preview->SetStrokeOpacity(1.5);
    // Eraser would normally swap the canvas for the icon. With an opacity of 1.5 the update stops
    // before that, although the tool's name has already changed to the new type.
    preview->SetIconType(IconType::Eraser);
    preview->UpdateCanvas();
    // Asks for a repaint as well, so the bad opacity is met while painting and not just in the
    // direct call.
    preview->Canvas()->update();
    QuickWindow::ProcessEvents();
    Logger::Detach(log);
    EXPECT_TRUE(preview->Canvas()->isVisible()) << "nothing switched";
    EXPECT_EQ(preview->ToolName()->property("text").toString(),
              Kestrova::IconTypeToNameExtensions::GetShortDisplayName(IconType::Eraser));
    bool logged = false;
    // Looks through the whole log for the message, so other entries or repeated ones do not
    // matter.
    for (const auto& entry : log->Entries)
        logged = logged || entry.Message == QStringLiteral("Value must be between 0 and 1.");
    EXPECT_TRUE(logged);
    EXPECT_GT(InkedCount(Drawn(*preview)), 0) << "the last good drawing stays";
}

TEST_F(ToolPreviewTest, ShowBlinksAndEveryDrawingIsOnScreen)
{
    const IconType shown[] = {IconType::Pen,      IconType::Cloud,    IconType::Ellipse,   IconType::Rectangle,
                              IconType::Arrow,    IconType::Line,     IconType::Polygon,   IconType::Text,
                              IconType::Stamp,    IconType::Laser,    IconType::Eraser,    IconType::Highlight,
                              IconType::Strikethrough, IconType::StraightUnderline, IconType::CurvedUnderline,
                              IconType::Clear,    IconType::Hyperlink, IconType::Note,     IconType::Pan,
                              IconType::SelectText, IconType::SelectPath, IconType::SelectGroup,
                              IconType::ImageFromFile, IconType::ImageFromCamera, IconType::Bookmark,
                              IconType::Sound,    IconType::Signature};
    // Counts the previews and gives their places, eight to a row. The 27 types fill four rows; the
    // last, index 26, is at column 2 of row 3, so y is 398 and its lower edge at 522 fits the
    // window's 600.
    int index = 0;
    for (const IconType type : shown) {
        auto* preview = new ToolPreview(window.Root());
        preview->setParent(window.Root());
        preview->setSize({96, 124});
        preview->SetStrokeColor(ColorComponents(0x1b, 0x4f, 0xa8));
        preview->SetFillColor(ColorComponents(0xf7, 0xc9, 0x48));
        preview->SetStrokeOpacity(0.9);
        preview->SetIconType(type);
        preview->SetDisplayNumber(type == IconType::Text ? 24 : 3);
        preview->SetIsDisplayNumberRelevant(type == IconType::Pen);
        preview->SetPageScale(1);
        preview->setPosition({8.0 + (index % 8) * 98, 8.0 + (index / 8) * 130});
        preview->Show();
        if (index == 0) {
            ASSERT_NE(preview->Blink(), nullptr);
            EXPECT_EQ(preview->Blink()->state(), QAbstractAnimation::Running);
        }
        // Index 9 is column 1 of the second row, so its target is x = 8 + 98 = 106. Being left of
        // that after one round of events shows that the move is still under way.
        if (index == 9) {
            QuickWindow::ProcessEvents();
            EXPECT_LT(preview->x(), 106) << "a move to a new place is animated";
        }
        ++index;
    }
    // The blink and the implicit move to each place run out first.
    QuickWindow::WaitUntil([] { return false; }, ToolPreview::OffsetAnimationMs + 200);
    // The wait above has a condition that is never true, so it simply lets the time pass. The test
    // checks that the picture is saved, not what it looks like.
    const QImage shot = window.Window->grabWindow();
    EXPECT_TRUE(shot.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("ToolPreview.png"))));
}

} // namespace

} // namespace tool_preview_test

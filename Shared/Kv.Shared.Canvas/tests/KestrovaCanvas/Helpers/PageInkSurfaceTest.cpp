// The ink surface's highlighter over a page: multiplied with what the page
// shows below it, not laid over it, and at half alpha without a page.
#include "Kv.Shared.Canvas/KestrovaCanvas/Helpers/PageInkSurface.h"

#include "KvTesting/QuickWindow.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace page_ink_surface_test {

namespace {

using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::InkDrawingAttributes;
using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::InkInputDeviceTypes;
using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::InkPenTip;
using Kestrova::Shared::Canvas::KestrovaCanvas::Helpers::PageInkSurface;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerInput;
using Kestrova::Shared::Canvas::Model::UI::Pointer::PointerType;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Numerics::ProportionF;

// The samples of a stroke differ only in position: the 7, the pen type and the 0.5 stay the same
// from press to release.
PointerInput Pen(double x, double y)
{
    return PointerInput(7, PointerType::Pen, Point2D(x, y), ProportionF(0.5f));
}

// Each case draws the same stroke along y = 100 and reads the shown pixels twice, while the pen is
// down and after it lifts, so that ending the stroke cannot change its look.
TEST(PageInkSurfaceTest, AHighlighterShowsMultipliedWithThePageBelowIt)
{
    struct Case
    {
        const char* name;
        bool withPage;
        QColor below; // what the page shows there
        // Multiplying works per channel: yellow (255, 255, 0) over grey 128 gives 255 * 128 / 255
        // = 128 for red and green and 0 for blue, with full alpha. Without a page the yellow stays
        // at alpha 128, which premultiplied is (128, 128, 0, 128).
        QRgb shown;   // premultiplied, as the surface shows it
    };
    const Case cases[] = {
        {"over grey: darker, opaque", true, QColor(128, 128, 128), qRgba(128, 128, 0, 255)},
        {"over black text: black stays", true, QColor(0, 0, 0), qRgba(0, 0, 0, 255)},
        {"over white: its own colour", true, QColor(255, 255, 255), qRgba(255, 255, 0, 255)},
        {"no page known: half alpha over it", false, QColor(), qRgba(128, 128, 0, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Kestrova::Testing::QuickWindow window(300, 200);
        auto* surface = new PageInkSurface(window.Root());
        surface->setSize(QSizeF(300, 200));
        // The colour is captured by value because the surface keeps the callback beyond this
        // statement. The case without a page never sets a backdrop at all.
        if (c.withPage)
            surface->SetBackdrop([colour = c.below](QPainter& painter) { painter.fillRect(0, 0, 300, 200, colour); });
        InkDrawingAttributes highlighter;
        highlighter.Color = Kestrova::Shared::Types::Color::ColorComponents(0xFFFFFF00u);
        highlighter.Size = QSizeF(20, 20);
        highlighter.DrawAsHighlighter = true;
        highlighter.PenTip = InkPenTip::Rectangle;
        highlighter.IgnorePressure = true;
        surface->SetDefaultDrawingAttributes(highlighter);
        surface->SetInputDeviceTypes(InkInputDeviceTypes::Pen);
        // An assertion, since the pixels read below mean nothing if the press began no stroke.
        ASSERT_TRUE(surface->Press(Pen(50, 100)));
        surface->Move({Pen(100, 100), Pen(150, 100)});
        // Between the joints of the pieces, which a half-alpha stroke shows
        // twice.
        const QRgb during = surface->Shown().pixel(120, 100);
        // The samples so far lie at x = 50, 100 and 150, so x = 120 is inside the last piece and
        // on its centre line.
        EXPECT_EQ(during, c.shown) << std::hex << during;
        surface->Release(Pen(200, 100));
        EXPECT_EQ(surface->Shown().pixel(120, 100), c.shown) << "collected, it still shows so";
        // A 20 high tip on y = 100 stays far from y = 30. Alpha 0 there means the page's colour is
        // used only under the ink and is not copied to the rest of the surface.
        EXPECT_EQ(qAlpha(surface->Shown().pixel(100, 30)), 0) << "nothing away from the stroke";
    }
}

TEST(PageInkSurfaceTest, APensInkIsNotMultiplied)
{
    Kestrova::Testing::QuickWindow window(300, 200);
    auto* surface = new PageInkSurface(window.Root());
    surface->setSize(QSizeF(300, 200));
    // The same grey as in the highlighter case: multiplied ink would come out as (128, 128, 0), so
    // the full yellow expected below tells the two ways of drawing apart.
    surface->SetBackdrop([](QPainter& painter) { painter.fillRect(0, 0, 300, 200, QColor(128, 128, 128)); });
    InkDrawingAttributes pen;
    pen.Color = Kestrova::Shared::Types::Color::ColorComponents(0xFFFFFF00u);
    pen.Size = QSizeF(10, 10);
    pen.IgnorePressure = true;
    surface->SetDefaultDrawingAttributes(pen);
    surface->SetInputDeviceTypes(InkInputDeviceTypes::Pen);
    ASSERT_TRUE(surface->Press(Pen(50, 100)));
    surface->Move({Pen(150, 100)});
    // Read with the pen still down, halfway between the two samples.
    EXPECT_EQ(surface->Shown().pixel(100, 100), qRgba(255, 255, 0, 255)) << "yellow ink covers the grey";
}

} // namespace
} // namespace page_ink_surface_test

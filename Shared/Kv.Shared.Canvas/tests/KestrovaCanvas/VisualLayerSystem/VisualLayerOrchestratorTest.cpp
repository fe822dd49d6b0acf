/*
 * Checks the orchestrator that tracks the visual layers, together with the factory that makes them
 * and the helper that sizes and tints their bitmaps. SetCurrentState supplies the viewer, grid and
 * layout, and before it succeeds the factory refuses to make a layer. A layer made afterwards is
 * placed under the grid, a page's container or a panel given by the caller, and is listed by the
 * orchestrator until it is finished or removed. Later changes of state do not move layers that
 * already exist.
 */
#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/BackdropInvertBrush.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/BitmapLayerWithPageClippingOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/InvertLayerOnDocumentViewerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/ResizableBitmapLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/VectorLayerOnPageOverlayManager.h"
#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/VisualLayerHelper.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace visual_layer_orchestrator_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing;
using Kestrova::Shared::Diagnostics::ArgumentNullException;
using Kestrova::Shared::Diagnostics::Logging::SeverityLevel;
using Kestrova::Shared::Document::PageRotation;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::ProportionF;

// Runs the action and returns the parameter name of the ArgumentNullException it throws, or a
// marker text if it throws nothing. An exception of another type is not caught here and fails the
// test.
QString ParamOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const ArgumentNullException& e) {
        return e.ParamName();
    }
    return QStringLiteral("<no error>");
}

// Adds nothing to LayerFixture but a suite name of its own for these tests.
class VisualLayerOrchestratorTest : public LayerFixture
{
};

// The page is added but Initialise is left out, so it is the state that is missing and not the
// page. The whole sentence in expected arrives as the parameter name, which is why ParamOf can
// compare it.
TEST_F(VisualLayerOrchestratorTest, EveryCreationBeforeTheFirstStateFailsNamingTheMissingManager)
{
    const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 1);
    const QString expected = QStringLiteral("No Visual Layer Manager has been passed");
    EXPECT_FALSE(orchestrator->IsInitialised());
    EXPECT_EQ(ParamOf([&] { factory->CreateBitmapLayerOnDocumentViewer(); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateBitmapLayerWithPageClippingOnDocumentViewer(); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateResizableBitmapLayerOnPageOverlay(); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateBitmapLayerOnPageOverlay(page, {}, ProportionF(1.0F), false); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateVectorLayerOnPageOverlay(page); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateInvertLayerOnDocumentViewer(); }), expected);
    EXPECT_EQ(ParamOf([&] { factory->CreateSelectionLayer(grid, page, {}); }), expected);
    // This call is about its own argument, so the empty function is reported and not the missing
    // state.
    EXPECT_EQ(ParamOf([&] { factory->SetFactoryMethodForCreateSelectionLayer({}); }), QStringLiteral("createLayerManager"));
}

// With several nulls the first in order is named: all five null gives the factory, and the calls
// after it leave out one argument at a time.
TEST_F(VisualLayerOrchestratorTest, MissingArgumentsAreNamedInOrderAndNothingIsStored)
{
    EXPECT_EQ(ParamOf([&] { VisualLayerOrchestrator::Create(nullptr, nullptr); }), QStringLiteral("featureFlags"));
    EXPECT_EQ(ParamOf([&] { VisualLayerOrchestrator::Create(std::make_shared<FakeFeatureFlags>(), nullptr); }),
              QStringLiteral("textInputUiContainer"));
    EXPECT_EQ(ParamOf([&] { orchestrator->SetCurrentState(nullptr, nullptr, nullptr, nullptr, nullptr); }),
              QStringLiteral("layerManagerFactory"));
    EXPECT_EQ(ParamOf([&] { orchestrator->SetCurrentState(factory, nullptr, viewer, grid, layout); }),
              QStringLiteral("tiService"));
    EXPECT_EQ(ParamOf([&] { orchestrator->SetCurrentState(factory, tiService, nullptr, grid, layout); }),
              QStringLiteral("viewer"));
    EXPECT_EQ(ParamOf([&] { orchestrator->SetCurrentState(factory, tiService, viewer, nullptr, layout); }),
              QStringLiteral("dvGrid"));
    EXPECT_EQ(ParamOf([&] { orchestrator->SetCurrentState(factory, tiService, viewer, grid, nullptr); }),
              QStringLiteral("docLayout"));
    // The failed calls did receive a valid viewer several times, so a null Viewer here shows that
    // arguments are checked before any of them is stored.
    EXPECT_FALSE(orchestrator->IsInitialised());
    EXPECT_EQ(orchestrator->Viewer(), nullptr);
    EXPECT_EQ(ParamOf([&] { InvertLayerOnDocumentViewerManager(tiService, nullptr); }),
              QStringLiteral("layerOrchestrator"));
    EXPECT_EQ(ParamOf([&] { InvertLayerOnDocumentViewerManager(nullptr, orchestrator); }), QStringLiteral("tiService"));
    EXPECT_EQ(ParamOf([&] { SelectionLayerManager(tiService, orchestrator, nullptr, nullptr); }),
              QStringLiteral("featureFlags"));
}

// The second state gives another grid and layout. The first layer keeps the grid it was placed in,
// the second goes into the new one, and both are still listed together, so changing the state does
// not drop layers.
TEST_F(VisualLayerOrchestratorTest, ALayerMadeBeforeASecondStateStaysWhereItWasPlaced)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    EXPECT_TRUE(orchestrator->IsInitialised());
    const auto first = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    ASSERT_EQ(first->RootElement()->parentItem(), grid);

    // Owned by the viewer, its Qt parent.
    auto* secondGrid = new QQuickItem(viewer);
    const auto secondLayout = std::make_shared<FakeLayout>();
    orchestrator->SetCurrentState(factory, tiService, viewer, secondGrid, secondLayout);
    const auto second = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();

    EXPECT_EQ(first->RootElement()->parentItem(), grid);
    EXPECT_EQ(second->RootElement()->parentItem(), secondGrid);
    EXPECT_EQ(second->DocLayout(), secondLayout);
    EXPECT_EQ(orchestrator->Managers().size(), 2u);
    first->Finish();
    second->Finish();
    EXPECT_TRUE(orchestrator->Managers().empty());
}

// The layer covers the whole grid, so it must not take input meant for what lies beneath. It
// accepts no mouse buttons and is disabled as well.
TEST_F(VisualLayerOrchestratorTest, TheInvertLayerLiesAtZTenLetsInputThroughAndIsRemovedOnce)
{
    AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    const auto invert = factory->CreateInvertLayerOnDocumentViewer();
    QQuickItem* container = invert->Container();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->objectName(), QStringLiteral("dvLayer_InvertLayer"));
    EXPECT_EQ(container->z(), VisualLayerOrchestrator::InvertLayerZIndex);
    EXPECT_EQ(container->parentItem(), grid);
    EXPECT_EQ(container->acceptedMouseButtons(), Qt::NoButton);
    EXPECT_FALSE(container->isEnabled());
    EXPECT_EQ(container->size(), grid->size());
    // The window grows: the layer still covers the whole viewer.
    grid->setSize(QSizeF(640, 480));
    EXPECT_EQ(container->size(), QSizeF(640, 480));
    // findChild searches all descendants, so the brush may lie at any depth under the container.
    const auto* brush = container->findChild<BackdropInvertBrush*>();
    ASSERT_NE(brush, nullptr);
    EXPECT_TRUE(brush->IsConnected());

    EXPECT_TRUE(orchestrator->Contains(*invert));
    const auto childrenBefore = grid->childItems().size();
    invert->Finish();
    EXPECT_FALSE(orchestrator->Contains(*invert));
    EXPECT_EQ(grid->childItems().size(), childrenBefore - 1);
    // The second Finish must leave the child count as it is, or it would take away an item that
    // belongs to something else.
    invert->Finish();
    EXPECT_EQ(grid->childItems().size(), childrenBefore - 1);
    EXPECT_EQ(invert->Container(), nullptr);
}

TEST_F(VisualLayerOrchestratorTest, ElementsAreNamedAfterTheirPage)
{
    const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 1, 12);
    Initialise();
    const auto vector = factory->CreateVectorLayerOnPageOverlay(page);
    EXPECT_EQ(vector->LayerContainer()->objectName(), QStringLiteral("dvLayer_Page12_LayerContainer"));
    EXPECT_EQ(vector->GetCanvasControl()->objectName(), QStringLiteral("dvLayer_Page12_VectorContainer"));
    EXPECT_EQ(vector->Overlay()->objectName(), QStringLiteral("dvLayer_Page12_VectorContainerOverlay"));
    EXPECT_EQ(vector->LayerContainer()->parentItem(), page->Container());
    // No page is passed for this layer, yet its elements carry the number 12, that of the one page
    // the layout holds.
    const auto clipped = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    EXPECT_EQ(clipped->PageClippingContainer()->objectName(), QStringLiteral("dvLayer_Page12_ClippingContainer"));
    EXPECT_EQ(clipped->GetCanvasControl()->objectName(), QStringLiteral("dvLayer_Page12_BitmapContainer"));
}

// Tells the order of the two steps by a point. At 90 degrees (10, 0) turns to (0, 10) and then
// moves by (30, 40) to (30, 50). Moving first would give (40, 40) and turn it to (-40, 40).
TEST_F(VisualLayerOrchestratorTest, TheOverlayMatrixTurnsByThePageRotationThenMovesToTheCorner)
{
    struct Case
    {
        PageRotation rotation;
        double degrees;
    };
    for (const Case c : {Case{PageRotation::None, 0}, Case{PageRotation::Clockwise90, 90}}) {
        const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 1, 1, c.rotation);
        // Called in each round, after the page for that round has been added.
        Initialise();
        const Point2D corner(30, 40);
        const Matrix2D m = orchestrator->CreateMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(viewer, *page,
                                                                                                        corner);
        const Matrix2D expected = Matrix2D::CreateRotation(c.degrees * std::numbers::pi / 180)
                                      .Multiply(Matrix2D::CreateTranslation(30, 40));
        EXPECT_TRUE(m.EqualTo(expected, 1e-9)) << c.degrees;
        const Point2D moved = Point2D(10, 0).Transform(m);
        EXPECT_NEAR(moved.X(), c.degrees == 0 ? 40 : 30, 1e-9);
        EXPECT_NEAR(moved.Y(), c.degrees == 0 ? 40 : 50, 1e-9);
    }
}

// The view is shifted by (25, 15) and the page has scale 2, yet the matrix is a plain shift. The
// page's scale must not get into it.
TEST_F(VisualLayerOrchestratorTest, AnUnrotatedPageCornerIsWhereTheViewerShowsIt)
{
    view->setPosition(QPointF(25, 15));
    const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 2);
    Initialise();
    const Matrix2D m = orchestrator->OverlayToViewerMatrix(*page);
    EXPECT_TRUE(m.EqualTo(Matrix2D::CreateTranslation(25, 15), 1e-9));
}

// The control sits in the caller's panel and not in the grid, so it has to be removed from there
// while the grid keeps its children. RemoveLayer is called directly here, without Finish.
TEST_F(VisualLayerOrchestratorTest, RemovingASelectionLayerTakesItOutOfItsPanel)
{
    const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    auto* panel = new QQuickItem(viewer);
    const auto selection = factory->CreateSelectionLayer(panel, page, Rectangle2D(10, 10, 60, 40));
    ASSERT_EQ(selection->GetCanvasControl()->parentItem(), panel);
    const auto gridChildren = grid->childItems().size();
    orchestrator->RemoveLayer(*selection);
    EXPECT_TRUE(panel->childItems().isEmpty());
    EXPECT_EQ(grid->childItems().size(), gridChildren);
    EXPECT_FALSE(orchestrator->Contains(*selection));
}

// Taking the viewer out of the window must not finish a layer: both stay listed and keep their
// parents. Ending a layer is its owner's task, and finishing one leaves the other listed.
TEST_F(VisualLayerOrchestratorTest, ALayerOutlivesItsViewerLeavingTheWindowUntilItsOwnerFinishesIt)
{
    const auto page = AddPage(Rectangle2D(0, 0, 200, 100), 1);
    Initialise();
    const auto vector = factory->CreateVectorLayerOnPageOverlay(page);
    const auto clipped = factory->CreateBitmapLayerWithPageClippingOnDocumentViewer();
    ASSERT_EQ(orchestrator->Managers().size(), 2u);
    viewer->setParentItem(nullptr);
    EXPECT_EQ(orchestrator->Managers().size(), 2u);
    ASSERT_NE(vector->LayerContainer(), nullptr);
    EXPECT_EQ(vector->LayerContainer()->parentItem(), page->Container());
    ASSERT_NE(clipped->PageClippingContainer(), nullptr);
    EXPECT_EQ(clipped->PageClippingContainer()->parentItem(), grid);
    // Puts the viewer back under the window's root before the layers are finished.
    viewer->setParentItem(window.Root());

    vector->Finish();
    EXPECT_EQ(vector->LayerContainer(), nullptr);
    EXPECT_FALSE(orchestrator->Contains(*vector));
    EXPECT_TRUE(orchestrator->Contains(*clipped));
}

// A width of 20000 exceeds the limit of 16384, so both sides shrink by the same factor. The
// expected 16220 is about 0.99 × 16384, just under the limit, and 8110 keeps the ratio of 2 to 1.
TEST_F(VisualLayerOrchestratorTest, ATooLargeTargetIsShrunkInProportionWithOneEntry)
{
    // Attached before the first target is made, so that its log entry is caught.
    const auto sink = AttachSink(SeverityLevel::Information);
    const CanvasDevice device(16384);
    const auto large = VisualLayerHelper::CreateCanvasRenderTarget(device, 20000, 10000, 96);
    EXPECT_NEAR(large->SizeInPixels().width(), 16220, 2);
    EXPECT_NEAR(large->SizeInPixels().height(), 8110, 2);
    // The owner keeps drawing in the units it asked for.
    EXPECT_EQ(large->Size(), QSizeF(20000, 10000));
    ASSERT_EQ(sink->Entries.size(), 1u);
    EXPECT_EQ(sink->Entries[0].Level, SeverityLevel::Information);
    EXPECT_EQ(sink->Entries[0].Message,
              QStringLiteral("CanvasRenderTarget width or height is greater than MaximumBitmapSizeInPixels"));
    EXPECT_EQ(sink->Entries[0].Member, QStringLiteral("CreateCanvasRenderTarget"));

    const auto small = VisualLayerHelper::CreateCanvasRenderTarget(device, 1000, 800, 96);
    EXPECT_EQ(small->SizeInPixels(), QSize(1000, 800));
    // A target within the limit adds no entry, so the count is still 1.
    EXPECT_EQ(sink->Entries.size(), 1u);
}

// A screen at twice the density doubles the pixels of the sides asked for:
// the limit is on pixels, so such a layer is shrunk too.
TEST_F(VisualLayerOrchestratorTest, AHighDensityTargetIsHeldToTheDeviceLimitInPixels)
{
    const auto sink = AttachSink(SeverityLevel::Information);
    const CanvasDevice device(16384);
    // At 192 dpi, twice the usual 96, the sides of 10000 and 5000 become 20000 and 10000 pixels.
    // The result is therefore the same as for the larger target at 96 dpi, though 10000 by itself
    // is below the limit.
    const auto target = VisualLayerHelper::CreateCanvasRenderTarget(device, 10000, 5000, 192);
    EXPECT_NEAR(target->SizeInPixels().width(), 16220, 2);
    EXPECT_NEAR(target->SizeInPixels().height(), 8110, 2);
    EXPECT_EQ(target->Size(), QSizeF(10000, 5000));
    ASSERT_EQ(sink->Entries.size(), 1u);
    // The entry holds the width that was asked for, not the 20000 pixels it amounts to.
    EXPECT_EQ(sink->Entries[0].Properties->Value(QStringLiteral("width")).toDouble(), 10000.0);
}

// Colours are premultiplied, so opacity scales all four channels: (200, 100, 0, 255) at 0.5 gives
// (100, 50, 0, 128). Inversion acts on the unscaled colour: (55, 155, 255) halves to (28, 78,
// 128).
TEST_F(VisualLayerOrchestratorTest, TheOpacityEffectScalesAlphaAndInvertsColours)
{
    QImage source(2, 1, QImage::Format_ARGB32_Premultiplied);
    source.setPixel(0, 0, qRgba(200, 100, 0, 255));
    source.setPixel(1, 0, qRgba(0, 0, 0, 0));
    struct Case
    {
        float opacity;
        bool invert;
        QRgb first;
    };
    for (const Case c : {Case{1.0F, true, qRgba(55, 155, 255, 255)}, Case{0.5F, false, qRgba(100, 50, 0, 128)},
                         Case{0.5F, true, qRgba(28, 78, 128, 128)}}) {
        const QImage result = VisualLayerHelper::CreateOpacityEffect(source, ProportionF(c.opacity), c.invert);
        EXPECT_EQ(result.pixel(0, 0), c.first) << c.opacity << c.invert;
        // An empty pixel has to stay empty under inversion, or the surroundings of a drawing would
        // turn white.
        EXPECT_EQ(qAlpha(result.pixel(1, 0)), 0);
    }
    const QImage same = VisualLayerHelper::CreateOpacityEffect(source, ProportionF(1.0F), false);
    // Images that share their data have the same cache key, so full opacity without inversion must
    // hand back the source and not a copy of its pixels.
    EXPECT_EQ(same.cacheKey(), source.cacheKey());
}

} // namespace

} // namespace visual_layer_orchestrator_test

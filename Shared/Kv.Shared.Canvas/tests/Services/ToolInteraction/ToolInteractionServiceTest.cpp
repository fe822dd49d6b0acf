/*
 * Checks how points travel from page space, where y grows upwards, to the page overlay and on to
 * the document viewer. The page supplies crop bounds and scale for the first step, and a matrix
 * set on the service supplies the second. A test must install an input context before points are
 * mapped; without one they come back unchanged. Point methods are compared with the matrices the
 * service hands out, so the two routes have to agree.
 */
#include "Kv.Shared.Canvas/Services/ToolInteraction/ToolInteractionService.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "KvTesting/RecordingLoggingService.h"

#include <gtest/gtest.h>

namespace Kestrova::Shared::Canvas::Services::ToolInteraction {
namespace tool_interaction_service_test {

namespace {

using Types::Geometry::Matrix2D;
using Types::Geometry::Point2D;
using Types::Geometry::Rectangle2D;

class Page final : public IToolInputPage
{
public:
    Page(Rectangle2D crop, double scale) : _crop(crop), _scale(scale) {}
    Rectangle2D CropBounds() const override { return _crop; }
    double Scale() const override { return _scale; }

private:
    Rectangle2D _crop;
    double _scale;
};

class Input final : public IToolInputContext
{
public:
    explicit Input(std::shared_ptr<IToolInputPage> page) : _page(std::move(page)) {}
    // The method is const but has to return a mutable pointer, hence the cast. It points at a
    // member, so it stays valid only while this context lives.
    QObject* Viewer() const override { return const_cast<QObject*>(&_viewer); }
    std::shared_ptr<IToolInputPage> Page() const override { return _page; }
    std::shared_ptr<Model::Data::ContextDoc::IDataEditor> DocEditor() const override { return nullptr; }

private:
    QObject _viewer;
    std::shared_ptr<IToolInputPage> _page;
};

class ToolInteractionServiceTest : public Diagnostics::Logging::Testing::LoggerFixture
{
protected:
    // Installs a new context on each call, so one test can go through several pages. The fixture
    // keeps a pointer to it for comparing the viewer later.
    void UsePage(Rectangle2D crop, double scale)
    {
        input = std::make_shared<Input>(std::make_shared<Page>(crop, scale));
        service.SetInputContext(input);
    }

    ToolInteractionService service;
    std::shared_ptr<Input> input;
};

TEST_F(ToolInteractionServiceTest, PagePointsMapToTheFlippedScaledOverlay)
{
    struct Case
    {
        Rectangle2D crop;
        double scale;
        Point2D page;
        Point2D overlay;
    };
    // The crop's top left corner becomes the overlay's origin and y is flipped before scaling. In
    // the last case x is (10 - 10) * 1.5 = 0 and y is (220 - 20) * 1.5 = 300.
    const Case cases[] = {
        {Rectangle2D(0, 0, 612, 792), 2, Point2D(0, 792), Point2D(0, 0)},
        {Rectangle2D(0, 0, 612, 792), 2, Point2D(612, 0), Point2D(1224, 1584)},
        {Rectangle2D(10, 20, 110, 220), 1.5, Point2D(10, 20), Point2D(0, 300)},
    };
    for (const Case& c : cases) {
        UsePage(c.crop, c.scale);
        EXPECT_EQ(service.TransformPointFromPageSpaceToPageOverlaySpace(c.page), c.overlay);
        service.SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(Matrix2D::Identity());
        // Applying the matrix by hand must land on the same point as the method above.
        EXPECT_EQ(c.page.Transform(*service.MatrixTransformFromPageSpaceToPageOverlaySpace()), c.overlay);
    }
}

TEST_F(ToolInteractionServiceTest, ViewerSpaceFollowsTheOverlayMatrix)
{
    UsePage(Rectangle2D(0, 0, 612, 792), 2);
    service.SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(Matrix2D::CreateTranslation(100, 50));
    EXPECT_EQ(service.TransformPointFromPageOverlaySpaceToDocumentViewerSpace(Point2D(1, 2)), Point2D(101, 52));
    // The page point first becomes (1224, 1584) on the overlay, and the translation then adds
    // (100, 50).
    EXPECT_EQ(service.TransformPointFromPageSpaceToDocumentViewerSpace(Point2D(612, 0)), Point2D(1324, 1634));
    EXPECT_EQ(Point2D(612, 0).Transform(*service.MatrixTransformFromPageSpaceToDocumentViewerSpace()),
              Point2D(1324, 1634));
    EXPECT_EQ(service.DocumentViewer(), input->Viewer());
    // An empty matrix is rejected with an exception and is not taken as a request to clear the
    // current one.
    EXPECT_THROW(service.SetMatrixTransformFromPageOverlaySpaceToDocumentViewerSpace(std::nullopt),
                 Diagnostics::ArgumentNullException);
}

TEST_F(ToolInteractionServiceTest, WithoutAContextPointsStayAsTheyAreWithAWarning)
{
    const auto sink = AttachSink();
    EXPECT_EQ(service.Page(), nullptr);
    EXPECT_EQ(service.DocumentViewer(), nullptr);
    EXPECT_FALSE(service.MatrixTransformFromPageSpaceToPageOverlaySpace().has_value());
    // The input point comes back as it was, so a caller cannot tell from the value alone that no
    // mapping took place.
    EXPECT_EQ(service.TransformPointFromPageSpaceToPageOverlaySpace(Point2D(5, 6)), Point2D(5, 6));
    EXPECT_EQ(service.TransformPointFromPageOverlaySpaceToDocumentViewerSpace(Point2D(5, 6)), Point2D(5, 6));
    EXPECT_EQ(service.TransformPointFromPageSpaceToDocumentViewerSpace(Point2D(5, 6)), Point2D(5, 6));
    // Three entries match the three point calls, although the page, viewer and matrix were asked
    // for as well.
    EXPECT_EQ(sink->Entries.size(), 3u);
}

} // namespace

} // namespace tool_interaction_service_test
} // namespace Kestrova::Shared::Canvas::Services::ToolInteraction

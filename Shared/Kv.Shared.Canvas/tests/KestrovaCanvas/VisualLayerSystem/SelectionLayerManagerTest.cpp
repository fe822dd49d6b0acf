/*
 * Drives a selection layer with in-memory annotations and checks both the data copies it makes and
 * the pixels it shows. A test gives the annotations small fake appearances, hands them to Update
 * with the layer's area in control coordinates, then resizes the layer or moves vertices and reads
 * the copies back. Two coordinate systems meet here: page space, with y running up, and the
 * control's pixels, with rows running down from the top of the layer's bounds. The page is added
 * first, then Initialise is called, and after that the factory can make the layer.
 */
#include "KvTesting/Canvas/VisualLayerFakes.h"

#include "Kv.Shared.Canvas/KestrovaCanvas/VisualLayerSystem/Managers/SelectionLayerManager.h"

#include "Kv.Shared.Document/Cloud/IOnlineDocumentImage.h"
#include "Kv.Shared.Document/Cloud/IOnlinePageImages.h"
#include "Kv.Shared.Document/Data/DataAnnotationBase.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataNote.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Objects/IDocumentImage.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Document/Geometry/Elements/Text2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include <gtest/gtest.h>

namespace selection_layer_manager_test {

namespace {

using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Managers;
using namespace Kestrova::Shared::Canvas::KestrovaCanvas::VisualLayerSystem::Testing;
using namespace Kestrova::Testing::Document;
namespace Doc = Kestrova::Shared::Document;
using Doc::Geometry::Elements::Path2D;
using Doc::Geometry::Elements::Text2D;
using Kestrova::Shared::Types::Color::ColorComponents;
using Kestrova::Shared::Types::Geometry::Matrix2D;
using Kestrova::Shared::Types::Geometry::PathFigure2D;
using Kestrova::Shared::Types::Geometry::PathGeometry2D;
using Kestrova::Shared::Types::Geometry::Point2D;
using Kestrova::Shared::Types::Geometry::Rectangle2D;
using Kestrova::Shared::Types::Numerics::UFloat;

// A live appearance of one filled box.
class BoxAppearance final : public Doc::Elements::IDocumentAppearance
{
public:
    // The default blue matches the fill that Box gives its annotation, so the expected colour is
    // the same whether it is taken from the appearance or from the annotation itself.
    explicit BoxAppearance(Rectangle2D bounds, ColorComponents fill = ColorComponents(0, 0, 255))
        : _bounds(bounds), _fill(fill)
    {
    }
    Doc::Objects::DocumentObjectType ObjectType() const override { return Doc::Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<Doc::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Doc::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return {}; }
    // The two counts have to agree with the lists returned below: one path and no images.
    std::uint32_t PathCount() const override { return 1; }
    std::uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    // Builds a new path on each call, so a caller that alters the result leaves later calls
    // unchanged. No stroke is set, so a pixel test meets one flat colour.
    QList<std::shared_ptr<Path2D>> GetPaths() const override
    {
        auto path = std::make_shared<Path2D>();
        path->SetData(std::make_shared<PathGeometry2D>(PathFigure2D::CreateRectangle(_bounds, true)));
        path->SetFill(_fill);
        return {path};
    }
    QList<std::shared_ptr<Doc::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    Rectangle2D _bounds;
    ColorComponents _fill;
};

// Makes a blue rectangle that is ready to be shown. The index decides its place in the layer's
// order, lowest first, and the appearance is what keeps Update from leaving the annotation out.
std::shared_ptr<MemoryRectangle> Box(const Rectangle2D& bounds, int index, const QString& id)
{
    auto box = std::make_shared<MemoryRectangle>();
    box->SetId(id);
    box->SetBounds(bounds);
    box->SetFillColor(ColorComponents(0, 0, 255));
    // Zero thickness keeps a border out of the picture, so that what is seen beside a box can be
    // put down to the layer's outline.
    box->SetStrokeThickness(UFloat(0.0F));
    box->SetAppearance(std::make_shared<BoxAppearance>(bounds));
    box->Place(nullptr, index);
    return box;
}

// An image of a cloud annotation, known by its resource id.
class CloudImage final : public Doc::Objects::IDocumentImage, public Doc::Cloud::IOnlineDocumentImage
{
public:
    explicit CloudImage(QString id) : _id(std::move(id)) {}
    Doc::Objects::DocumentObjectType ObjectType() const override { return Doc::Objects::DocumentObjectType::Image; }
    Kestrova::Shared::Types::Geometry::Dimensions Size() const override { return {}; }
    Kestrova::Shared::Types::Numerics::Proportion Opacity() const override
    {
        return Kestrova::Shared::Types::Numerics::Proportion(1.0);
    }
    // The stream is empty, so no pixels can be decoded from the image itself. The id is the link
    // to the picture, which the page looks up.
    QByteArray Stream() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentImage> SoftMask() const override { return nullptr; }
    QString Id() const override { return _id; }

private:
    QString _id;
};

// A live appearance of one picture at the page's origin.
class PictureAppearance final : public Doc::Elements::IDocumentAppearance
{
public:
    PictureAppearance(Rectangle2D bounds, QString imageId) : _bounds(bounds), _imageId(std::move(imageId)) {}
    Doc::Objects::DocumentObjectType ObjectType() const override { return Doc::Objects::DocumentObjectType::Appearance; }
    std::shared_ptr<Doc::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Doc::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Matrix2D Matrix() const override { return {}; }
    std::uint32_t PathCount() const override { return 0; }
    std::uint32_t ImageCount() const override { return 1; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Path2D>> GetPaths() const override { return {}; }
    // Each call returns a new image object with the same id, so a picture has to be matched by its
    // id and not by the object.
    QList<std::shared_ptr<Doc::Objects::IDocumentImage>> GetImages() const override
    {
        return {std::make_shared<CloudImage>(_imageId)};
    }
    QList<std::shared_ptr<Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Doc::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    Rectangle2D _bounds;
    QString _imageId;
};

// A page of a cloud document, holding the decoded images of its
// annotations.
class CloudPage final : public TurnedPage, public Doc::Cloud::IOnlinePageImages
{
public:
    // The same crop box goes to the page and to its one-page document, so the two agree on the
    // page's size.
    explicit CloudPage(Rectangle2D crop)
        : TurnedPage(crop, 1, Doc::PageRotation::None), _document(MemoryDocument::Create({crop}))
    {
        // Makes the document count as a cloud one, which the layer is expected to report through
        // IsCloudDocument.
        _document->SetIsOnline(true);
    }
    std::shared_ptr<Doc::IDocument> Document() const override { return _document; }
    // An unknown id gives a null QImage, the default that QHash::value returns. That is how a
    // picture that has not arrived yet looks to the layer.
    QImage GetPageImage(const QString& id) const override { return Images.value(id); }

    // Public so that a test can fill and empty it while a layer exists. GetPageImage reads it
    // afresh at each call, so a change counts from the next lookup on.
    QHash<QString, QImage> Images;

private:
    std::shared_ptr<MemoryDocument> _document;
};

class SelectionLayerManagerTest : public LayerFixture
{
protected:
    void SetUp() override
    {
        LayerFixture::SetUp();
        // Runs before the test body, so the fake services are in place before a layer is made.
        FakeCanvasServiceLocator::Install();
    }

    // Adds a 400 by 300 page, sets the current state and makes a layer over the given page area.
    // Initialise has to come before the factory call, since creating a layer without a state
    // fails. The page and the panel stay in the fixture for the test to inspect.
    std::shared_ptr<SelectionLayerManager> Make(const Rectangle2D& bounds, double scale = 1)
    {
        page = AddPage(Rectangle2D(0, 0, 400, 300), scale);
        Initialise();
        // The viewer is the Qt parent and deletes the panel, so the raw pointer is not deleted
        // here.
        panel = new QQuickItem(viewer);
        return factory->CreateSelectionLayer(panel, page, bounds);
    }

    // The bounds in control coordinates.
    static Rectangle2D Control(const Rectangle2D& bounds, double scale = 1)
    {
        // Moves the area to the origin and scales its sides: (100, 100, 200, 150) at scale 2
        // becomes (0, 0, 200, 100).
        return Rectangle2D(0, 0, static_cast<double>(bounds.Width()) * scale,
                           static_cast<double>(bounds.Height()) * scale);
    }

    std::shared_ptr<Kestrova::Shared::Canvas::KestrovaCanvas::DocumentViewerPage> page;
    QQuickItem* panel = nullptr;
};

// The annotations are passed in the order 3, 0, 1, 2 and have to come back as 1, 2, 3. The one at
// index 0 has no appearance, so it is missing from the data copies too, and the three that remain
// are enough for multiselect mode.
TEST_F(SelectionLayerManagerTest, AnnotationsAreShownInZOrderAndThoseWithoutAppearanceLeftOut)
{
    const Rectangle2D bounds(0, 0, 300, 100);
    const auto layer = Make(bounds);
    EXPECT_EQ(layer->GetCanvasControl()->objectName(), QStringLiteral("dvLayer_Page1_SelectionCanvas"));
    auto bare = std::make_shared<MemoryRectangle>();
    bare->Place(nullptr, 0);
    const auto three = Box(Rectangle2D(10, 10, 20, 20), 3, QStringLiteral("three"));
    const auto one = Box(Rectangle2D(30, 10, 40, 20), 1, QStringLiteral("one"));
    const auto two = Box(Rectangle2D(50, 10, 60, 20), 2, QStringLiteral("two"));
    layer->Update({three, bare, one, two}, Control(bounds));
    ASSERT_EQ(layer->DocumentAnnotations().size(), 3);
    EXPECT_EQ(layer->DocumentAnnotations()[0]->Id(), QStringLiteral("one"));
    EXPECT_EQ(layer->DocumentAnnotations()[1]->Id(), QStringLiteral("two"));
    EXPECT_EQ(layer->DocumentAnnotations()[2]->Id(), QStringLiteral("three"));
    EXPECT_EQ(layer->DataAnnotations().size(), 3);
    EXPECT_TRUE(layer->IsMultiselectMode());
}

// The control is 200 by 100 pixels for an area of 100 by 50 page units. Resizing it to 400 by 100
// gives a factor of 2 across and 1 down, so the right edge moves from 200 to 300 while the left
// edge and both y values stay.
TEST_F(SelectionLayerManagerTest, ResizingDoublesTheWidthAboutTheTopLeftCorner)
{
    const double s = 2;
    const Rectangle2D bounds(100, 100, 200, 150);
    const auto layer = Make(bounds, s);
    layer->Update({Box(bounds, 0, QStringLiteral("box"))}, Control(bounds, s));
    ASSERT_TRUE(layer->DataAnnotations()[0]);
    // The copy is measured in page units, so its width is 100 and not the 200 pixels it takes up
    // in the control.
    EXPECT_NEAR(static_cast<double>(layer->DataAnnotations()[0]->Bounds().Width()), 100, 1e-6);

    layer->Resize(Rectangle2D(0, 0, 200 * s, 50 * s));
    const Rectangle2D resized = layer->DataAnnotations()[0]->Bounds();
    EXPECT_NEAR(resized.MinX(), 100, 1e-6);
    EXPECT_NEAR(resized.MaxX(), 300, 1e-6);
    EXPECT_NEAR(resized.MinY(), 100, 1e-6);
    EXPECT_NEAR(resized.MaxY(), 150, 1e-6);
    EXPECT_EQ(layer->GetCanvasControl()->size(), QSizeF(200 * s, 50 * s));

    layer->ShowAnnotations();
    const QImage shown = layer->GetCanvasControl()->ToImage();
    // Column 350 lies beyond the old width of 200 pixels, so it is blue only if the picture was
    // stretched with the control.
    EXPECT_EQ(shown.pixel(350, 50), qRgb(0, 0, 255));
}

// The layer grows by a factor of 3 both ways, from 100 by 50 to 300 by 150. A plain stretch about
// the top left corner would take the note's left edge from 140 to 220. Instead the copy's box has
// its top left corner at (150, 125), the centre of the old box, and its width is twice the fixed
// radius whatever the factor.
TEST_F(SelectionLayerManagerTest, ANoteKeepsItsPlaceAndARadiusOfTen)
{
    const Rectangle2D bounds(100, 100, 200, 150);
    const auto layer = Make(bounds);
    auto note = std::make_shared<MemoryNote>();
    note->SetId(QStringLiteral("note"));
    note->SetBounds(Rectangle2D(140, 115, 160, 135));
    note->SetAppearance(std::make_shared<BoxAppearance>(Rectangle2D(140, 115, 160, 135)));
    note->Place(nullptr, 0);
    layer->Update({note, Box(bounds, 1, QStringLiteral("box"))}, Control(bounds));
    layer->Resize(Rectangle2D(0, 0, 300, 150));
    // The note has index 0 and the box index 1, so the note's copy comes first.
    const auto copy = std::dynamic_pointer_cast<Doc::Data::DataNote>(layer->DataAnnotations()[0]);
    ASSERT_TRUE(copy);
    EXPECT_NEAR(static_cast<double>(copy->Bounds().Width()), 2 * SelectionLayerManager::PdfTronNoteRadius, 1e-6);
    EXPECT_NEAR(copy->Bounds().MinX(), 150, 1e-6);
    EXPECT_NEAR(copy->Bounds().MaxY(), 125, 1e-6);
}

TEST_F(SelectionLayerManagerTest, AGroupGetsOneFrameWhileAnUngroupedAnnotationIsOutlined)
{
    const Rectangle2D bounds(0, 0, 300, 100);
    const auto layer = Make(bounds);
    const auto a = Box(Rectangle2D(10, 10, 50, 50), 0, QStringLiteral("a"));
    const auto b = Box(Rectangle2D(100, 10, 140, 50), 1, QStringLiteral("b"));
    const auto c = Box(Rectangle2D(200, 10, 240, 50), 2, QStringLiteral("c"));
    // Both members name the same group and list the same two ids, while c has no group. This is
    // what lets the layer tell one shared frame from an outline of its own.
    a->SetGroup(true, QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b")});
    b->SetGroup(true, QStringLiteral("a"), {QStringLiteral("a"), QStringLiteral("b")});
    layer->Update({a, b, c}, Control(bounds));
    ASSERT_TRUE(layer->IsShowOutline());
    // ARGB32 stores colours that are not multiplied by alpha, so a partly transparent outline
    // pixel is judged by its own colour and not by a darkened one.
    const QImage shown = layer->GetCanvasControl()->ToImage().convertToFormat(QImage::Format_ARGB32);
    // Keeps the picture for a look by eye. Its result is not tested, so a failed write does not
    // fail the test.
    shown.save(QDir(QString::fromStdString(::testing::TempDir())).filePath(QStringLiteral("SelectionGroups.png")));
    // Asks for both red and blue above 150. The blue fill has no red, so it cannot be taken for an
    // outline, and an empty pixel fails on its alpha.
    const auto isOutline = [](QRgb p) { return qAlpha(p) > 0 && qBlue(p) > 150 && qRed(p) > 150; };
    // Page y runs up: control row = 100 − page y.
    EXPECT_TRUE(isOutline(shown.pixel(198, 70)));
    // Column 53 is just right of a, which ends at 50. No outline is expected there, as a belongs
    // to the group, whereas column 198 beside the ungrouped c has one.
    EXPECT_FALSE(isOutline(shown.pixel(53, 70)));
    // Column 75 lies between a and b, so what is drawn there belongs to the shared frame. Its top
    // edge is at page y 50, the border between rows 49 and 50, and either row may hold it.
    EXPECT_TRUE(isOutline(shown.pixel(75, 50)) || isOutline(shown.pixel(75, 49)));
    EXPECT_EQ(qAlpha(shown.pixel(75, 70)), 0);
    EXPECT_EQ(shown.pixel(30, 70), qRgb(0, 0, 255));

    layer->SetGhostMode(true);
    EXPECT_FALSE(layer->IsShowOutline());
}

// The second argument of UpdateVertices tells which vertex was moved. Index 1 changes the knee of
// the leader and leaves the text box as it was, while index 4 spans the box anew.
TEST_F(SelectionLayerManagerTest, ACalloutBoxIsReSpannedOnlyByItsCornerHandles)
{
    const Rectangle2D bounds(0, 0, 300, 200);
    const auto layer = Make(bounds);
    auto callout = std::make_shared<MemoryFreeTextCallout>();
    callout->SetId(QStringLiteral("callout"));
    callout->SetBounds(Rectangle2D(40, 40, 200, 150));
    callout->SetTextContainer(Rectangle2D(100, 100, 200, 150));
    callout->SetLeader(Point2D(40, 40), Point2D(80, 80), Point2D(100, 100),
                       Kestrova::Shared::Types::Geometry::Enumerations::LineEndStyle::None);
    callout->SetFontSize(UFloat(12.0F));
    callout->SetAppearance(std::make_shared<BoxAppearance>(Rectangle2D(40, 40, 200, 150)));
    callout->Place(nullptr, 0);
    layer->Update({callout}, Control(bounds));
    const auto copy = std::dynamic_pointer_cast<Doc::Data::DataFreeTextCallout>(layer->DataAnnotations()[0]);
    ASSERT_TRUE(copy);
    // Entries 2 and 3 are zero on purpose: a box spanned from either of them would reach (0, 0)
    // and fail the last check.
    const QList<Point2D> vertices{Point2D(30, 30), Point2D(70, 70), Point2D(0, 0), Point2D(0, 0), Point2D(90, 90)};

    layer->UpdateVertices(vertices, 1, bounds);
    EXPECT_EQ(copy->TextContainer(), Rectangle2D(100, 100, 200, 150));
    EXPECT_EQ(copy->LineKnee(), Point2D(70, 70));

    layer->UpdateVertices(vertices, 4, bounds);
    // The new box runs from the moved vertex (90, 90) to (100, 100), which was a corner of the old
    // box.
    EXPECT_EQ(copy->TextContainer(), Rectangle2D(90, 90, 100, 100));
}

// The width goes from 100 to 200, a factor of 2, but the height goes from 0 to 0, where a plain
// quotient would be NaN. A NaN compares unequal to everything, so the checks of the end points
// would catch it: the far end has to be 10 + 2 × 100 = 210, with y still 50.
TEST_F(SelectionLayerManagerTest, AHorizontalLineStretchesWithoutDividingByItsZeroHeight)
{
    const Rectangle2D bounds(10, 50, 110, 50);
    const auto layer = Make(bounds);
    auto line = std::make_shared<MemoryLine>();
    line->SetId(QStringLiteral("line"));
    line->SetBounds(bounds);
    line->SetLine(Kestrova::Shared::Types::Geometry::Line2D(Point2D(10, 50), Point2D(110, 50)));
    line->SetStrokeColor(ColorComponents(0, 0, 0));
    line->SetStrokeThickness(UFloat(2.0F));
    line->SetAppearance(std::make_shared<BoxAppearance>(bounds));
    line->Place(nullptr, 0);
    layer->Update({line}, Control(bounds));
    layer->Resize(Rectangle2D(0, 0, 200, 0));
    const auto copy = std::dynamic_pointer_cast<Doc::Data::DataLine>(layer->DataAnnotations()[0]);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->Line().Point1(), Point2D(10, 50));
    EXPECT_EQ(copy->Line().Point2(), Point2D(210, 50));
    // A single line anchors the control at its own new bounds.
    const Point2D origin = Point2D(copy->Bounds().MinX(), copy->Bounds().MaxY()).Transform(layer->RenderMatrix());
    // Page y runs up, so MinX and MaxY name the top left corner, and the render matrix has to take
    // it to the control's origin.
    EXPECT_NEAR(origin.X(), 0, 1e-9);
    EXPECT_NEAR(origin.Y(), 0, 1e-9);
}

// A cloud annotation's pictures come from its page; one the page does not
// hold yet shows as a placeholder.
TEST_F(SelectionLayerManagerTest, ACloudPictureIsDrawnFromItsPage)
{
    const Rectangle2D bounds(0, 0, 100, 50);
    const auto cloud = std::make_shared<CloudPage>(Rectangle2D(0, 0, 400, 300));
    QImage red(10, 6, QImage::Format_ARGB32_Premultiplied);
    red.fill(qRgb(255, 0, 0));
    cloud->Images.insert(QStringLiteral("picture"), red);
    // Make would add an ordinary page, so its steps are repeated here, in the same order, around
    // the cloud page.
    page = AddPage(cloud, 1);
    Initialise();
    panel = new QQuickItem(viewer);
    const auto layer = factory->CreateSelectionLayer(panel, page, bounds);
    ASSERT_TRUE(layer->IsCloudDocument());
    auto box = std::make_shared<MemoryRectangle>();
    box->SetId(QStringLiteral("box"));
    box->SetBounds(Rectangle2D(0, 0, 50, 30));
    box->SetAppearance(std::make_shared<PictureAppearance>(Rectangle2D(0, 0, 50, 30), QStringLiteral("picture")));
    box->Place(nullptr, 0);
    layer->Update({box}, Control(bounds));
    layer->ShowAnnotations();
    // Page y runs up: control row = 50 − page y.
    EXPECT_EQ(layer->GetCanvasControl()->ToImage().pixel(25, 35), qRgb(255, 0, 0));

    cloud->Images.clear();
    // The picture was already shown, so the layer is hidden and shown again to have it drawn from
    // what the page holds now. With the images gone, the same pixel is a faint placeholder of
    // alpha 0x33, or 51 of 255.
    layer->HideAnnotations();
    layer->ShowAnnotations();
    const QRgb placeholder = layer->GetCanvasControl()->ToImage().pixel(25, 35);
    EXPECT_EQ(qAlpha(placeholder), 0x33);
}

// A moved highlighter darkens the page like the highlighter it is: each
// channel the darker of the page's and its own, not the two multiplied.
TEST_F(SelectionLayerManagerTest, AHighlighterCopyShowsTheDarkerOfItselfAndThePage)
{
    const Rectangle2D bounds(0, 0, 100, 50);
    page = AddPage(Rectangle2D(0, 0, 400, 300), 1, 1, Doc::PageRotation::None, 0xFFC8C8C8u);
    Initialise();
    RenderAll(*page);
    // The blend depends on what lies behind the control, so the grey of 200 is confirmed first.
    // Without it a wrong colour further down could come from a page that was not drawn.
    ASSERT_EQ(Grab(QStringLiteral("SelectionHighlighterPage")).pixel(25, 35), qRgb(200, 200, 200)) << "the page is drawn";
    panel = new QQuickItem(viewer);
    const auto layer = factory->CreateSelectionLayer(panel, page, bounds);
    layer->SetHighlightMode(true);
    auto box = std::make_shared<MemoryRectangle>();
    box->SetId(QStringLiteral("marker"));
    box->SetFillColor(ColorComponents(100, 150, 255));
    box->SetStrokeThickness(UFloat(0.0F));
    box->SetBounds(Rectangle2D(0, 0, 50, 30));
    box->SetAppearance(std::make_shared<BoxAppearance>(Rectangle2D(0, 0, 50, 30), ColorComponents(100, 150, 255)));
    box->Place(nullptr, 0);
    layer->Update({box}, Control(bounds));
    layer->ShowAnnotations();
    ASSERT_TRUE(layer->GetCanvasControl()->IsMinimumBackdrop());
    // Grabs the window and not the control's own image, since the darker colour comes about only
    // where the control meets the page behind it.
    const QImage shown = Grab(QStringLiteral("SelectionHighlighter"));
    // Page y runs up: window row = 50 − page y.
    const QRgb at = shown.pixel(25, 35);
    // The copy is (100, 150, 255) and the page (200, 200, 200), so the darker of each is (100,
    // 150, 200). Multiplying would give about (78, 118, 200), so red and green tell the two apart
    // while blue does not.
    EXPECT_NEAR(qRed(at), 100, 2);
    EXPECT_NEAR(qGreen(at), 150, 2);
    EXPECT_NEAR(qBlue(at), 200, 2);
    // Column 75 is within the 100 wide control but right of the 50 wide box, so the empty part of
    // the layer must not change the page.
    EXPECT_EQ(shown.pixel(75, 35), qRgb(200, 200, 200)) << "beside the copy the page is untouched";
}

// Before Update there is nothing to stretch, so both calls leave the control at 100 by 50. Finish
// takes the control out of the panel and lets go of it; the panel itself stays, and a second call
// finds nothing left to remove.
TEST_F(SelectionLayerManagerTest, ResizeBeforeUpdateAndASecondFinishDoNothing)
{
    const Rectangle2D bounds(0, 0, 100, 50);
    const auto layer = Make(bounds);
    layer->Resize(Rectangle2D(0, 0, 10, 10));
    layer->UpdateVertices({Point2D(0, 0), Point2D(1, 1)}, 0, bounds);
    EXPECT_EQ(layer->GetCanvasControl()->size(), QSizeF(100, 50));
    layer->Finish();
    EXPECT_TRUE(panel->childItems().isEmpty());
    layer->Finish();
    EXPECT_EQ(layer->GetCanvasControl(), nullptr);
}

} // namespace

} // namespace selection_layer_manager_test

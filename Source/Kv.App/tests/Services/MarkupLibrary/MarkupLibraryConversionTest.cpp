/*
 * Checks how MarkupLibraryService turns annotation records into SavedMarkupElement values and
 * back. A test builds a record, converts it with Save, looks at the saved fields, and then brings
 * it back either directly with Restore or by way of SavedMarkupFile with RoundTrip. The direct way
 * tests the conversion alone, while the other also shows what writing and reading do to the
 * values. Images and snapshots leave a resource file besides the element, which the tests read
 * through the fixture's path helpers. Failures are judged by the returned null or exception
 * together with the entries that the fixture's logger recorded.
 */
#include "Services/MarkupLibrary/MarkupLibraryFixture.h"

#include "Kv.Shared.Document/Cloud/IOnlinePageImages.h"
#include "Kv.Shared.Document/Data/DataEllipse.h"
#include "Kv.Shared.Document/IPage.h"
#include "Kv.Shared.Document/Data/DataFreeText.h"
#include "Kv.Shared.Document/Data/DataFreeTextCallout.h"
#include "Kv.Shared.Document/Data/DataLine.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Data/DataPath.h"
#include "Kv.Shared.Document/Data/DataPolyLine.h"
#include "Kv.Shared.Document/Data/DataPolygon.h"
#include "Kv.Shared.Document/Data/DataRectangle.h"
#include "Kv.Shared.Document/Data/DataTextHighlight.h"
#include "Kv.Shared.Document/Geometry/Elements/Path2D.h"
#include "Kv.Shared.Types/Geometry/PathFigure2D.h"

#include <QHash>
#include <QImage>

#include <stdexcept>

namespace Kestrova::Services::MarkupLibraryTests {
namespace markup_library_conversion_test {

namespace {

using namespace Shared::Document::Data;
using Shared::Document::Annotations::AnnotationType;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Line2D;
using Shared::Types::Geometry::Matrix2D;
using Shared::Types::Geometry::PathFigure2D;
using Shared::Types::Geometry::PathGeometry2D;
using Shared::Types::Geometry::Point2D;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Numerics::UFloat;
namespace GeoEnum = Shared::Types::Geometry::Enumerations;

// The eight components of Stroke and Fill all differ, so two swapped components, or the two
// colours exchanged, would fail a comparison.
constexpr ColorComponents Stroke{0x11, 0x22, 0x33, 0xFF};
constexpr ColorComponents Fill{0x44, 0x55, 0x66, 0x80};
// Expected where a conversion gives up a colour but still writes one. That is not the same as an
// unset colour: ink without a stroke saves Clear, while a text highlight saves no stroke colour at
// all.
constexpr ColorComponents Clear{0U};

// A cloud page: its annotations' images are held apart from their appearances.
class CloudPageWithImages final : public Shared::Document::IPage, public Shared::Document::Cloud::IOnlinePageImages
{
public:
    // Keyed by the id that an image of an appearance reports. A test fills it to offer the picture
    // and empties it to take the picture away.
    QHash<QString, QImage> Images;

    // For an unknown id QHash::value gives a default QImage, which is null, so a missing picture
    // shows as a null image and not as an exception.
    QImage GetPageImage(const QString& id) const override { return Images.value(id); }

    std::shared_ptr<Shared::Document::IDocument> Document() const override { return nullptr; }
    std::uint32_t PageNumber() const override { return 1; }
    std::optional<Shared::Document::PageLabel> PageLabel() const override { return std::nullopt; }
    Shared::Document::PageRotation Rotation() const override { return {}; }
    Shared::Document::PaperSize PaperSize() const override { return {}; }
    Shared::Document::PaperSize CropPaperSize() const override { return {}; }
    Rectangle2D Bounds() const override { return Rectangle2D(0, 0, 600, 800); }
    Rectangle2D CropBounds() const override { return Bounds(); }
    double Resolution() const override { return 72; }
    Matrix2D DefaultMatrix() const override { return Matrix2D::Identity(); }
    bool IsDisposed() const override { return false; }
    bool HasAnnotations() const override { return false; }
    // Not a coroutine, so the exception leaves the call itself and no task is made. A conversion
    // that tried to draw this page would meet the exception instead of receiving an empty picture.
    Shared::Types::Async::SharedTask<QByteArray> RenderThumbnail(std::uint32_t, std::uint32_t, bool, bool,
                                                                 std::stop_token) override
    {
        throw std::logic_error("not drawn here");
    }
    // Searches answer with empty results, unlike drawing and listening, which throw.
    AnnotationList SearchAnnotations(const Shared::Document::AnnotationQuery&, std::source_location) override { return {}; }
    AnnotationList GetGroupMembers(const std::shared_ptr<Shared::Document::Markup::IDocumentMarkup>&) override { return {}; }
    std::int32_t GetAnnotationCount() override { return 0; }
    AnnotationList GetAllAnnotations() override { return {}; }
    std::shared_ptr<Shared::Document::Elements::ITextElement> ExtractText() override { return nullptr; }
    QList<std::shared_ptr<Shared::Document::Elements::IDocumentViewport>> SearchViewports() override { return {}; }
    Shared::Types::Async::SharedTask<std::shared_ptr<Shared::Document::ImageContent>> Rasterize(Rectangle2D, double, bool,
                                                                                               bool, std::stop_token) override
    {
        throw std::logic_error("not drawn here");
    }
    Shared::Types::Async::SharedTask<> StartListening() override { throw std::logic_error("not listened to here"); }
    Shared::Types::Async::SharedTask<> StopListening() override { throw std::logic_error("not listened to here"); }
    bool IsFastSearchAnnotationsAvailable() const override { return false; }
    QDateTime RootTextCacheLastUpdatedTimestamp() const override { return {}; }
};

class MarkupLibraryConversionTest : public MarkupLibraryFixture
{
protected:
    void SetUp() override
    {
        // The base goes first: it sets the text styles, installs the geometry service and attaches
        // the logger, so they are in place when Create builds the service and waits for its
        // initialization.
        MarkupLibraryFixture::SetUp();
        Service = Create();
    }

    // Converts a record and blocks until the task is done. An exception from the conversion is not
    // caught here.
    SavedMarkupElement Save(const std::shared_ptr<DataAnnotationBase>& record)
    {
        auto saved = Kestrova::Testing::WaitFor(Service->ToSavedMarkupElement(record));
        // An EXPECT is used because the ASSERT macros return without a value and so don't fit a
        // function that returns one. After a failure the caller goes on with a default element.
        EXPECT_TRUE(saved.has_value());
        return saved.value_or(SavedMarkupElement());
    }
    // Returns null both for a failed conversion and for a kind that has nothing to restore; only
    // the log tells the two apart.
    IMarkupLibraryService::RecordPtr Restore(const SavedMarkupElement& saved)
    {
        return Kestrova::Testing::WaitFor(Service->ToDataAnnotation(saved, nullptr));
    }
    // Through the library file and back.
    IMarkupLibraryService::RecordPtr RoundTrip(const std::shared_ptr<DataAnnotationBase>& record)
    {
        // Converts the record afresh, so a test that has already called Save converts it twice.
        // Here, too, the service may change the record, as it does when it fills in image bytes.
        SavedMarkup markup;
        markup.Elements.append(Save(record));
        // What Write returns goes straight to Read, without a library path. One markup with one
        // element goes in, which is why first() is enough on both lists.
        const auto read = SavedMarkupFile::Read(SavedMarkupFile::Write({markup}));
        return Restore(read.first().Elements.first());
    }

    // Made anew in SetUp for each test. Tests use it directly when they expect the conversion to
    // throw.
    std::shared_ptr<MarkupLibraryService> Service;
};

// The saved corners are the appearance bounds moved inwards by half the stroke, or by 11 for a
// cloud. They must come out ordered from low to high even when the stroke is wider than the shape.
TEST_F(MarkupLibraryConversionTest, RectanglesSaveTheirCornersInsideTheStroke)
{
    struct Case
    {
        const char* name;
        float thickness;
        bool cloudy;
        Rectangle2D bounds;
        QList<Point2D> corners;  // relative to the appearance bounds
    };
    const Case cases[] = {
        {"thin", 4, false, Rectangle2D(0, 0, 100, 50), {Point2D(2, 2), Point2D(-2, -2)}},
        {"thicker than wide", 30, false, Rectangle2D(0, 0, 20, 100), {Point2D(15, 15), Point2D(-15, -15)}},
        {"cloud", 2, true, Rectangle2D(0, 0, 100, 60), {Point2D(11, 11), Point2D(-11, -11)}},
    };
    for (const auto& c : cases) {
        auto record = DataRectangle::CreateNew(nullptr, c.bounds, UFloat(c.thickness), Stroke, Fill, {3, 1},
                                               c.cloudy ? GeoEnum::BorderStyle::Cloud : GeoEnum::BorderStyle::None);
        // The flag is set apart from the border style, and the two are checked apart: the flag on
        // the saved element, the style on the restored record.
        record->SetIsCloudy(c.cloudy);
        const auto saved = Save(record);
        // The reference is the box of the appearance, not c.bounds, because the saved Bounds must
        // equal that box.
        const Rectangle2D box = record->Appearance()->Bounds();
        ASSERT_TRUE(saved.Vertices.has_value()) << c.name;
        ASSERT_EQ(saved.Vertices->size(), 2) << c.name;
        const Point2D low = (*saved.Vertices)[0];
        const Point2D high = (*saved.Vertices)[1];
        EXPECT_LE(low.X(), high.X()) << c.name;
        EXPECT_LE(low.Y(), high.Y()) << c.name;
        const double inset = c.cloudy ? 11 : c.thickness / 2.0;
        // Insets can cross. With a thickness of 30 the inset is 15, so in a box from 0 to 20 the
        // left edge moves to 15 and the right one to 5. The lower corner must then take 5, which
        // is what std::min picks. With a thickness of 4 and a box from 0 to 100 the edges give 2
        // and 98, and std::min picks 2.
        EXPECT_DOUBLE_EQ(low.X(), std::min(box.MinX() + inset, box.MaxX() - inset)) << c.name;
        // The same rule for the upper corner, with std::max: a box from 0 to 50 and an inset of 2
        // give 2 and 48, so 48 is expected.
        EXPECT_DOUBLE_EQ(high.Y(), std::max(box.MinY() + inset, box.MaxY() - inset)) << c.name;
        EXPECT_EQ(saved.IsCloudy, c.cloudy) << c.name;
        EXPECT_EQ(saved.Bounds, box) << c.name;
        EXPECT_EQ(saved.LineStyle, (QList<double>{3, 1})) << c.name;

        // A failed cast gives null, so this also proves that the record came back as the same
        // kind.
        const auto restored = std::dynamic_pointer_cast<DataRectangle>(RoundTrip(record));
        ASSERT_NE(restored, nullptr) << c.name;
        EXPECT_EQ(restored->BorderStyle(), record->BorderStyle()) << c.name;
        EXPECT_EQ(restored->StrokeColor(), Stroke) << c.name;
        EXPECT_EQ(restored->FillColor(), Fill) << c.name;
        // The expected edge is rounded to two decimals before the comparison, so 1.234 is looked
        // for as 1.23, with 0.01 to spare.
        EXPECT_NEAR(restored->Bounds().MinX(), std::round(box.MinX() * 100) / 100, 0.01) << c.name;
    }
}

// Ink is saved either as a stroke or as a fill, decided by its thickness. The four runs pair both
// forms with highlighting on and off, to show that the blend mode doesn't depend on the form.
TEST_F(MarkupLibraryConversionTest, InkSavesStrokeOrFillAndItsHighlighterMode)
{
    for (const bool stroked : {true, false}) {
        for (const bool highlighter : {false, true}) {
            auto geometry = std::make_shared<PathGeometry2D>();
            auto figure = std::make_shared<PathFigure2D>(Point2D(10, 10));
            figure->AppendLine(40, 20);
            // One straight and one curved piece go into the figure, so that the count of curves
            // after the round trip shows whether the curve was kept as a curve.
            figure->AppendBezier(Point2D(60, 60), Point2D(45, 30), Point2D(55, 50));
            geometry->Figures().push_back(figure);
            auto record = std::make_shared<DataPath>();
            record->SetInkPaths(geometry);
            // Both colours are set in every run and only the thickness changes. With 3 the stroke
            // colour is saved and the fill becomes Clear; with 0 it is the other way round.
            record->SetStrokeThickness(UFloat(stroked ? 3.0F : 0.0F));
            record->SetStrokeColor(Stroke);
            record->SetFillColor(Fill);
            record->SetIsHighlightMode(highlighter);
            record->SetBounds(Rectangle2D(10, 10, 60, 60));
            const auto saved = Save(record);
            EXPECT_EQ(saved.StrokeColor, stroked ? Stroke : Clear);
            EXPECT_EQ(saved.FillColor, stroked ? Clear : Fill);
            EXPECT_EQ(saved.StrokeThickness, stroked ? 3.0F : 0.0F);
            // The highlighter flag has no check of its own on the saved element: it travels as the
            // Multiply blend mode, and the restored record must have the flag again.
            EXPECT_EQ(saved.BlendMode, highlighter ? GeoEnum::BlendMode2D::Multiply : GeoEnum::BlendMode2D::Normal);

            const auto restored = std::dynamic_pointer_cast<DataPath>(RoundTrip(record));
            ASSERT_NE(restored, nullptr);
            EXPECT_EQ(restored->IsHighlightMode(), highlighter);
            ASSERT_NE(restored->InkPaths(), nullptr);
            ASSERT_EQ(restored->InkPaths()->Figures().size(), 1u);
            EXPECT_EQ(restored->InkPaths()->Figures().front()->CubicBezierCount(), 1u);
            // The test gives the record ink paths but no appearance, yet the restored record must
            // have a drawing, with one path for the one figure and a bevel join.
            ASSERT_EQ(restored->Appearance()->Paths().size(), 1);
            EXPECT_EQ(restored->Appearance()->Paths().first()->LineJoin(), GeoEnum::LineJoin::Bevel);
        }
    }
}

// Free text loses its background on the way: the record is made with Fill and comes back with
// Clear. The text, its colour, alignment and weight stay.
TEST_F(MarkupLibraryConversionTest, FreeTextComesBackWithATransparentBackground)
{
    auto record = DataFreeText::CreateNew(nullptr, QStringLiteral("Hello"), Rectangle2D(10, 10, 110, 40),
                                          QStringLiteral("Liberation Sans"), UFloat(12), Stroke, Fill,
                                          GeoEnum::VerticalAlignment::Center, GeoEnum::HorizontalAlignment::Right,
                                          GeoEnum::FontWeight::Bold, GeoEnum::FontStyle::Italic,
                                          GeoEnum::TextDecoration::Underline);
    const auto saved = Save(record);
    EXPECT_EQ(saved.Content, QStringLiteral("Hello"));
    // For free text the thickness field carries the font size, here 12.
    EXPECT_EQ(saved.StrokeThickness, 12.0F);
    // The fixture registers Liberation Sans and Helvetica as the default text styles. The record
    // is made with the first name and the element must hold the second.
    EXPECT_EQ(saved.FontFamily, QStringLiteral("Helvetica"));
    ASSERT_TRUE(saved.Vertices.has_value());
    // The two corners of the text box are saved as they are, without the inset that stroked
    // rectangles get.
    EXPECT_EQ(*saved.Vertices, (QList<Point2D>{Point2D(10, 10), Point2D(110, 40)}));
    const auto restored = std::dynamic_pointer_cast<DataFreeText>(RoundTrip(record));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->Background(), Clear);
    EXPECT_EQ(restored->Foreground(), Stroke);
    EXPECT_EQ(restored->Contents(), QStringLiteral("Hello"));
    EXPECT_EQ(restored->HorizontalAlignment(), GeoEnum::HorizontalAlignment::Right);
    EXPECT_EQ(restored->FontWeight(), GeoEnum::FontWeight::Bold);
}

// A callout must bring back its pointer line, its text box and its line end. Unlike plain free
// text it also keeps its background.
TEST_F(MarkupLibraryConversionTest, ACalloutKeepsItsArrow)
{
    // The run with None shows that a missing arrow stays missing and isn't replaced by a default
    // one.
    for (const auto style : {GeoEnum::LineEndStyle::ArrowOpen, GeoEnum::LineEndStyle::None}) {
        auto record = DataFreeTextCallout::CreateNew(nullptr, QStringLiteral("Note"), QStringLiteral("Liberation Sans"),
                                                     UFloat(10), Stroke, Fill, Point2D(0, 0), Point2D(50, 50),
                                                     Point2D(60, 55), style, Rectangle2D(60, 40, 160, 80),
                                                     GeoEnum::VerticalAlignment::Top, GeoEnum::HorizontalAlignment::Left,
                                                     GeoEnum::FontWeight::Normal, GeoEnum::FontStyle::Normal,
                                                     GeoEnum::TextDecoration::None);
        const auto saved = Save(record);
        // The count matters for restoring: an element of this type with three vertices is refused,
        // as the failure cases below show.
        ASSERT_EQ(saved.Vertices->size(), 4);
        const auto restored = std::dynamic_pointer_cast<DataFreeTextCallout>(RoundTrip(record));
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->LineEndStyle(), style);
        EXPECT_EQ(restored->Background(), Fill);
        EXPECT_EQ(restored->LineStart(), Point2D(0, 0));
        EXPECT_EQ(restored->TextContainer(), Rectangle2D(60, 40, 160, 80));
    }
}

// Both label flags follow the presence of a measure: they come back true with one and false
// without.
TEST_F(MarkupLibraryConversionTest, PolylinesShowTheirLabelsByTheirMeasure)
{
    for (const bool measured : {false, true}) {
        std::optional<DataMeasure> measure;
        // Without this the optional stays empty, and the restored record must have no measure
        // either.
        if (measured)
            measure = DataMeasure::CreateDefault();
        auto record = DataPolyLine::CreateNew(nullptr, {Point2D(0, 0), Point2D(50, 0), Point2D(50, 50)}, UFloat(1), Stroke,
                                              Clear, measure, false, false, {}, Shared::Document::Enumerations::LinePattern::None);
        const auto restored = std::dynamic_pointer_cast<DataPolyLine>(RoundTrip(record));
        ASSERT_NE(restored, nullptr);
        EXPECT_EQ(restored->ShowTotalLength(), measured);
        EXPECT_EQ(restored->ShowSegmentLengths(), measured);
        EXPECT_EQ(restored->Measure().has_value(), measured);
        EXPECT_EQ(restored->Vertices().size(), 3);
    }
}

// One round trip for each of three shapes, each checked by what makes up its form: line ends and
// pattern, number of points, and centre.
TEST_F(MarkupLibraryConversionTest, LinesPolygonsAndEllipsesComeBackWithTheirShape)
{
    // The two ends get different styles, so an exchange of start and end would show.
    auto line = DataLine::CreateNew(nullptr, Line2D(10, 10, 90, 40), GeoEnum::LineEndStyle::Circle,
                                    GeoEnum::LineEndStyle::ArrowClosed, Shared::Document::Enumerations::LinePattern::ArrowRight,
                                    QList<double>{}, UFloat(2), Stroke, Clear, std::nullopt);
    const auto restoredLine = std::dynamic_pointer_cast<DataLine>(RoundTrip(line));
    ASSERT_NE(restoredLine, nullptr);
    EXPECT_EQ(restoredLine->StartStyle(), GeoEnum::LineEndStyle::Circle);
    EXPECT_EQ(restoredLine->EndStyle(), GeoEnum::LineEndStyle::ArrowClosed);
    EXPECT_EQ(restoredLine->LinePattern(), Shared::Document::Enumerations::LinePattern::ArrowRight);
    EXPECT_EQ(restoredLine->Line(), Line2D(10, 10, 90, 40));

    auto polygon = DataPolygon::CreateNew(nullptr, {Point2D(0, 0), Point2D(40, 0), Point2D(20, 30)},
                                          GeoEnum::BorderStyle::None, UFloat(1), Stroke, Fill, std::nullopt, {}, false);
    const auto restoredPolygon = std::dynamic_pointer_cast<DataPolygon>(RoundTrip(polygon));
    ASSERT_NE(restoredPolygon, nullptr);
    EXPECT_EQ(restoredPolygon->Shape().Points().size(), 3u);

    // Only the centre is compared here. An ellipse of the wrong size about the same centre would
    // pass, so size has its own test.
    auto ellipse = DataEllipse::CreateFromLineDrag(nullptr, Line2D(0, 0, 40, 20), UFloat(2), Stroke, Fill, {});
    const auto restoredEllipse = std::dynamic_pointer_cast<DataEllipse>(RoundTrip(ellipse));
    ASSERT_NE(restoredEllipse, nullptr);
    // Drawn anew through the saved corners, about the same centre.
    EXPECT_NEAR(restoredEllipse->Bounds().Center().X(), ellipse->Bounds().Center().X(), 0.01);
    EXPECT_NEAR(restoredEllipse->Bounds().Center().Y(), ellipse->Bounds().Center().Y(), 0.01);
}

// A saved ellipse once came back through the drag rule, about 1.41 times its size.
TEST_F(MarkupLibraryConversionTest, ASavedEllipseComesBackAtItsOwnSize)
{
    // The shapes differ in proportion and stroke, from 0 to 12, because a size error that depends
    // on either could hide in a single case.
    struct Case
    {
        const char* name;
        Line2D drag;
        float thickness;
    };
    const Case cases[] = {
        {"wide", Line2D(100, 200, 275, 314), 2},
        {"tall and unstroked", Line2D(10, 10, 30, 90), 0},
        {"thick", Line2D(0, 0, 60, 40), 12},
    };
    for (const auto& c : cases) {
        auto ellipse = DataEllipse::CreateFromLineDrag(nullptr, c.drag, UFloat(c.thickness), Stroke, Fill, {2, 2});
        // Taken before the round trip, so the restored size is measured against the record as it
        // was created.
        const Rectangle2D bounds = ellipse->Bounds();
        const auto restored = std::dynamic_pointer_cast<DataEllipse>(RoundTrip(ellipse));
        ASSERT_NE(restored, nullptr) << c.name;
        // The tolerance of 0.02 leaves room for small rounding only. A width of 60 grown by 1.41
        // would be about 85 and fail by far.
        EXPECT_TRUE(restored->Bounds().Equals(bounds, 0.02))
            << c.name << ": " << restored->Bounds().ToString().toStdString() << " for " << bounds.ToString().toStdString();
        ASSERT_NE(restored->Appearance(), nullptr) << c.name;
        // The drawing must fit as well as the record: the two bounds are held separately, and a
        // right value in one doesn't prove the other.
        EXPECT_TRUE(restored->Appearance()->Bounds().Equals(bounds, 0.02)) << c.name;
        EXPECT_EQ(restored->StrokeThickness(), UFloat(c.thickness)) << c.name;
        EXPECT_EQ(restored->DashedPattern(), (QList<double>{2, 2})) << c.name;
    }
}

// Restoring a text highlight gives null by design of the conversion, not as a failure, so the log
// must stay free of errors.
TEST_F(MarkupLibraryConversionTest, ATextHighlightKeepsOnlyItsKindAndRestoresToNothing)
{
    auto record = std::make_shared<DataTextHighlight>();
    record->SetBounds(Rectangle2D(1, 2, 3, 4));
    const auto saved = Save(record);
    EXPECT_EQ(saved.Type, AnnotationType::TextHighlight);
    EXPECT_EQ(saved.Bounds, Rectangle2D(1, 2, 3, 4));
    ASSERT_TRUE(saved.Matrix.has_value());
    // The matrix is present but has its default value; vertices and stroke colour are not set at
    // all.
    EXPECT_EQ(*saved.Matrix, SavedMarkupElement::Matrix3x2Dto{});
    EXPECT_FALSE(saved.Vertices.has_value());
    EXPECT_FALSE(saved.StrokeColor.has_value());
    EXPECT_EQ(Restore(saved), nullptr);
    EXPECT_TRUE(Errors().empty());
}

// A rectangle record whose appearance holds an image is saved with the image's id, and the bytes
// go to a resource file of that name.
TEST_F(MarkupLibraryConversionTest, AnImageStampKeepsItsImageAsAResource)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    const QByteArray png = MarkupRenderService::EncodePng(picture);
    auto record = std::make_shared<DataRectangle>();
    record->SetBounds(Rectangle2D(100, 100, 140, 120));
    // The drawing is 4 by 2 while the record covers 40 by 20 on the page, so page and drawing
    // coordinates differ by a factor of 10 and an offset of 100. This lets the checks below tell
    // them apart.
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(0, 0, 4, 2), png, Shared::Types::Numerics::Proportion(1.0));
    record->SetAppearance(appearance);
    const QString id = appearance->Images().first()->Id();

    const auto saved = Save(record);
    EXPECT_EQ(saved.ResourceId, id);
    EXPECT_EQ(saved.Opacity, 1.0F);
    // The corners are in the coordinates of the drawing, and no stroke inset is taken off an
    // image.
    EXPECT_EQ(*saved.Vertices, (QList<Point2D>{Point2D(0, 0), Point2D(4, 2)}));
    EXPECT_EQ(Content(ResourcePath(id)), png);

    // Restored without the file step. The service has to find the image again by its resource id,
    // since the saved element is all it is given.
    const auto restored = std::dynamic_pointer_cast<DataRectangle>(Restore(saved));
    ASSERT_NE(restored, nullptr);
    ASSERT_NE(restored->Appearance(), nullptr);
    ASSERT_EQ(restored->Appearance()->Images().size(), 1);
    EXPECT_EQ(restored->Appearance()->Images().first()->Stream(), png);
    // The page position must survive although the vertices are in drawing coordinates: 4 times 10
    // plus 100 gives 140, and 2 times 10 plus 100 gives 120.
    EXPECT_TRUE(restored->Bounds().Equals(Rectangle2D(100, 100, 140, 120), 0.01));
}

// When the appearance has no bytes of its own, the service asks the page for the image by id.
TEST_F(MarkupLibraryConversionTest, AnImageStampOfACloudPageTakesItsImageFromThePage)
{
    QImage picture(4, 2, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    const QByteArray png = MarkupRenderService::EncodePng(picture);
    auto page = std::make_shared<CloudPageWithImages>();
    auto record = std::make_shared<DataRectangle>();
    record->SetBounds(Rectangle2D(0, 0, 4, 2));
    record->SetPage(page);
    // The empty stream is what sends the service to the page. With bytes here, the page would not
    // be put to the test.
    auto appearance = std::make_shared<DataAppearance>(Rectangle2D(0, 0, 4, 2), QByteArray(), Shared::Types::Numerics::Proportion(1.0));
    record->SetAppearance(appearance);
    const QString id = appearance->Images().first()->Id();
    page->Images.insert(id, picture);

    const auto saved = Save(record);
    EXPECT_EQ(saved.ResourceId, id);
    // The page hands out pixels, not a file, so equal bytes mean that the service encoded them
    // just as EncodePng did above.
    EXPECT_EQ(Content(ResourcePath(id)), png);
    // The save also writes the bytes into the record, so the record is changed by being saved.
    EXPECT_EQ(appearance->Images().first()->Stream(), png);
    EXPECT_TRUE(Errors().empty());

    // Neither bytes nor a page that holds them: nothing is saved.
    page->Images.clear();
    // The first save left the PNG in the record, so emptying the page alone would not be enough:
    // the service could still save from the stream.
    appearance->Images().first()->SetStream(QByteArray());
    // Saving throws when the image can't be found, unlike restoring, which reports its failures as
    // null.
    EXPECT_ANY_THROW(Kestrova::Testing::WaitFor(Service->ToSavedMarkupElement(record)));
    ASSERT_FALSE(Logging->Entries.empty());
    EXPECT_EQ(Logging->Entries.back().Level, Shared::Diagnostics::Logging::SeverityLevel::Error);
    EXPECT_EQ(Logging->Entries.back().Message, QStringLiteral("Failed save image to Markup Lib, image Stream is null"));
}

// A snapshot leaves its content in a resource file and a picture in its own appearance.
// SnapshotFiles stands behind both and writes the content's name as the file's text.
TEST_F(MarkupLibraryConversionTest, ASnapshotIsSavedAsADocumentAndAPicture)
{
    auto record = DataSnapshot::CreateNew(nullptr, Rectangle2D(0, 0, 40, 30), QStringLiteral("Bo"),
                                          std::make_shared<SnapshotContent>(QStringLiteral("region")));
    const auto saved = Save(record);
    EXPECT_EQ(Content(ResourcePath(saved.ResourceId)), QByteArray("region"));
    ASSERT_EQ(record->Appearance()->Images().size(), 1);
    // The size 4 by 3 is that of the block drawn by SnapshotFiles, not of the 40 by 30 record, so
    // the picture must have come from CreateSnapshotImage.
    EXPECT_EQ(MarkupRenderService::DecodeImage(record->Appearance()->Images().first()->Stream()).size(), QSize(4, 3));

    const auto restored = std::dynamic_pointer_cast<DataSnapshot>(Restore(saved));
    ASSERT_NE(restored, nullptr);
    // The author is not taken from the record, which says Bo, but from the canvas settings of the
    // fixture.
    EXPECT_EQ(restored->Author(), QStringLiteral("Ada"));
    const auto content = std::dynamic_pointer_cast<SnapshotContent>(restored->Appearance()->PdfReferenceContent());
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->Name, QStringLiteral("region"));
}

// Each case breaks one thing and leaves the rest usable, so a null result can be traced to that
// one fault. Restoring must not throw, and it must log one error.
TEST_F(MarkupLibraryConversionTest, FailuresAreLoggedAndGiveNothing)
{
    struct Case
    {
        const char* name;
        AnnotationType type;
        qsizetype vertices;
        float thickness;
        bool matrix;
    };
    const Case cases[] = {
        {"an ellipse of one vertex", AnnotationType::Ellipse, 1, 1, true},
        {"a line without vertices", AnnotationType::Line, 0, 1, true},
        {"a callout of three vertices", AnnotationType::FreeTextCallout, 3, 1, true},
        {"a negative thickness", AnnotationType::Rectangle, 2, -1, true},
        {"no matrix", AnnotationType::Rectangle, 2, 1, false},
    };
    for (const auto& c : cases) {
        // Errors are compared as a whole list, so entries left by the case before would make the
        // next one fail.
        Logging->Entries.clear();
        SavedMarkupElement dto;
        dto.Type = c.type;
        dto.Bounds = Rectangle2D(0, 0, 10, 10);
        dto.StrokeThickness = c.thickness;
        if (c.matrix)
            dto.Matrix = SavedMarkupElement::Matrix3x2Dto{};
        QList<Point2D> points;
        for (qsizetype i = 0; i < c.vertices; ++i)
            points.append(Point2D(static_cast<double>(i), 0));
        // For a count of 0 the list is set but empty, which is not the same as having no vertices
        // value. A count of 3 gives the points (0, 0), (1, 0) and (2, 0).
        dto.Vertices = points;
        EXPECT_EQ(Restore(dto), nullptr) << c.name;
        EXPECT_EQ(Errors(), std::vector<QString>{QStringLiteral("Failed to convert dto to data annotation object")}) << c.name;
    }
}

// The vertices stay unset here, so this also shows that a rectangle can be restored without them.
TEST_F(MarkupLibraryConversionTest, TheSavedMatrixMovesTheRestoredRecord)
{
    SavedMarkupElement dto;
    dto.Type = AnnotationType::Rectangle;
    dto.Bounds = Rectangle2D(0, 0, 10, 10);
    dto.StrokeThickness = 1;
    dto.StrokeColor = Stroke;
    // The first four numbers leave the size alone and the last two shift it: the corner (0, 0)
    // goes to (100, 50) and (10, 10) to (110, 60).
    dto.Matrix = SavedMarkupElement::Matrix3x2Dto{1, 0, 0, 1, 100, 50};
    const auto restored = Restore(dto);
    ASSERT_NE(restored, nullptr);
    EXPECT_TRUE(restored->Bounds().Equals(Rectangle2D(100, 50, 110, 60), 1e-9)) << restored->Bounds().ToString().toStdString();
}

} // namespace

} // namespace markup_library_conversion_test
} // namespace Kestrova::Services::MarkupLibraryTests

// Which map each selected element gets, and the records the maps make.
#include "Kv.App/Views/Parts/ContextMenus/DataMapFactory.h"
#include "Kv.App/Views/Parts/ContextMenus/FreeTextMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/LinkMap.h"
#include "Kv.App/Views/Parts/ContextMenus/PathMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/RedactionPreviewMap.h"
#include "Kv.App/Views/Parts/ContextMenus/ShapeMaps.h"
#include "Kv.App/Views/Parts/ContextMenus/UnsupportedAnnotationMap.h"

#include "KvTesting/Document/FakeGeometryService.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"

#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"
#include "Kv.Shared.Document/Services/ServiceLocator/CanvasServiceLocator.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <gtest/gtest.h>

#include <limits>
#include <typeinfo>

namespace Kestrova {
namespace data_map_factory_test {

namespace {

using namespace Testing::Document;
using Shared::Document::Annotations::AnnotationType;
using Shared::Document::EditArgs::PdfFreeTextEditArgs;
using Shared::Document::EditArgs::PdfLineEditArgs;
using Shared::Document::EditArgs::PdfShapeBaseEditArgs;
using Shared::Types::Color::ColorComponents;
using Shared::Types::Geometry::Rectangle2D;
using Shared::Types::Geometry::Enumerations::BorderStyle;
using Shared::Types::Geometry::Enumerations::LineEndStyle;
using Shared::Types::Numerics::UFloat;
namespace Enums = Shared::Types::Geometry::Enumerations;

// An appearance with the two facts the factory reads.
class FactoryAppearance final : public Shared::Document::Elements::IDocumentAppearance
{
public:
    // The image count and the highlight flag steer the choice of map: an image turns a rectangle
    // into an unsupported stamp, and the flag turns ink into highlighter ink. The remaining
    // members give neutral answers.
    FactoryAppearance(std::uint32_t images, bool highlight) : _images(images), _highlight(highlight) {}
    Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<Shared::Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Shared::Types::Geometry::Matrix2D Matrix() const override { return {}; }
    uint32_t PathCount() const override { return 1; }
    uint32_t ImageCount() const override { return _images; }
    bool UseHighlightMode() const override { return _highlight; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Shared::Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    std::uint32_t _images;
    bool _highlight;
};

// A page element that is no annotation.
class PlainElement final : public Shared::Document::Elements::IDocumentElement
{
public:
    Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<Shared::Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return {}; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
};

// A rectangle that is a snapshot's preview.
class SnapshotPreviewShape final : public MemoryShape, public virtual Shared::Document::Markup::IDocumentRectangle
{
public:
    // It carries the rectangle interface but the SnapshotPreview type, so a factory that looked at
    // the interface alone would wrongly give it a rectangle's map.
    SnapshotPreviewShape() : MemoryShape(AnnotationType::SnapshotPreview) {}
};

// Answers every measurement with one box and keeps the width it was asked for.
class MeasuringGeometry final : public Shared::Document::Services::Geometry::IGeometryService
{
public:
    // Bounds, circles, cropping and intersection are passed on to the plain fake; text creation
    // and text measurement are answered here.
    Rectangle2D ComputeBounds(const Shared::Types::Geometry::PathGeometry2D& g, UFloat t) const override
    {
        return fake.ComputeBounds(g, t);
    }
    Rectangle2D ComputeBounds(const Shared::Document::Geometry::Elements::Path2D& p) const override
    {
        return fake.ComputeBounds(p);
    }
    Rectangle2D ComputeBounds(const Shared::Document::Geometry::Elements::Text2D& t) const override
    {
        return fake.ComputeBounds(t);
    }
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> CreateCircle(Shared::Types::Geometry::Point2D c,
                                                                          double r) const override
    {
        return fake.CreateCircle(c, r);
    }
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>
    CreateText(const QString&, const QString&, double, const Shared::Types::Geometry::Dimensions&,
               const Shared::Types::Geometry::Matrix2D&, Enums::VerticalAlignment, Enums::HorizontalAlignment,
               Enums::FontWeight, Enums::FontStyle, Enums::TextDecoration) const override
    {
        return nullptr;
    }
    std::shared_ptr<Shared::Types::Geometry::PathGeometry2D> CropGeometry(const Shared::Types::Geometry::PathGeometry2D& g,
                                                                          const Rectangle2D& r) const override
    {
        return fake.CropGeometry(g, r);
    }
    bool DoPolygonsIntersect(const Shared::Types::Geometry::Polygon2D& a,
                             const Shared::Types::Geometry::Polygon2D& b) const override
    {
        return fake.DoPolygonsIntersect(a, b);
    }
    // The answer is the same 40 by 30 box for any input, so a test can recognise it in a record,
    // and the arguments are kept to show what the map asked for.
    Rectangle2D MeasureTextSize(const QString& text, const QString& family, double size, double width) const override
    {
        lastText = text;
        lastFamily = family;
        lastSize = size;
        lastWidth = width;
        return Rectangle2D(0, 0, 40, 30);
    }

    FakeGeometryService fake;
    mutable QString lastText;
    mutable QString lastFamily;
    // -1 marks a measurement that never happened, since no real size or width is negative. The
    // fields are mutable because the measuring method is const.
    mutable double lastSize = -1;
    mutable double lastWidth = -1;
};

// Hands back the concrete pointer type it was given, so it can wrap a freshly made annotation
// right where the annotation is needed.
template <typename T>
std::shared_ptr<T> With(std::shared_ptr<T> annotation, std::uint32_t images, bool highlight)
{
    annotation->SetAppearance(std::make_shared<FactoryAppearance>(images, highlight));
    return annotation;
}

// Stroke and fill get different alphas, 0x80 and 0x40, so a change that took its alpha from the
// wrong colour would show in the result.
std::shared_ptr<MemoryRectangle> Rectangle(ColorComponents stroke = ColorComponents(0x80336699u),
                                           BorderStyle border = BorderStyle::None)
{
    auto rectangle = std::make_shared<MemoryRectangle>();
    rectangle->SetId(QStringLiteral("rect-1"));
    rectangle->SetStrokeColor(stroke);
    rectangle->SetFillColor(ColorComponents(0x40112233u));
    rectangle->SetStrokeThickness(UFloat(2));
    rectangle->SetBorderStyle(border);
    return rectangle;
}

template <typename T>
std::shared_ptr<T> As(const AnnotationEditArgsPtr& args)
{
    // Null when the record is of another type. The check is an EXPECT because the fatal assertions
    // can only be used in functions that return nothing.
    auto typed = std::dynamic_pointer_cast<T>(args);
    EXPECT_TRUE(typed) << typeid(T).name();
    return typed;
}

TEST(DataMapFactoryTest, EachElementGetsTheMapOfItsKind)
{
    auto highlightPath = With(std::make_shared<MemoryPath>(), 0, true);
    auto plainPath = std::make_shared<MemoryPath>();
    auto callout = std::make_shared<MemoryFreeTextCallout>();
    const struct
    {
        const char* what;
        std::shared_ptr<Shared::Document::Elements::IDocumentElement> element;
        // Held by reference because type_info cannot be copied; the objects behind typeid live
        // until the program ends.
        const std::type_info& map;
    } cases[] = {
        {"image stamp", With(std::make_shared<MemoryRectangle>(), 1, false), typeid(UnsupportedAnnotationMap)},
        {"snapshot preview", std::make_shared<SnapshotPreviewShape>(), typeid(UnsupportedAnnotationMap)},
        {"note", std::make_shared<MemoryNote>(), typeid(UnsupportedAnnotationMap)},
        {"no annotation", std::make_shared<PlainElement>(), typeid(UnsupportedAnnotationMap)},
        {"nothing", nullptr, typeid(UnsupportedAnnotationMap)},
        {"highlighter ink", highlightPath, typeid(HighlightedPathMap)},
        {"ink without appearance", plainPath, typeid(PathMap)},
        {"ink with a plain appearance", With(std::make_shared<MemoryPath>(), 0, false), typeid(PathMap)},
        {"line", std::make_shared<MemoryLine>(), typeid(LineMap)},
        {"rectangle", With(std::make_shared<MemoryRectangle>(), 0, false), typeid(RectangleMap)},
        {"polygon", std::make_shared<MemoryPolygon>(), typeid(PolygonMap)},
        {"polyline", std::make_shared<MemoryPolyLine>(), typeid(PolyLineMap)},
        {"ellipse", std::make_shared<MemoryEllipse>(), typeid(EllipseMap)},
        {"callout", callout, typeid(FreeTextCalloutMap)},
        {"text box", std::make_shared<MemoryFreeText>(), typeid(FreeTextMap)},
        {"link", std::make_shared<MemoryLink>(), typeid(LinkMap)},
        {"redaction mark", std::make_shared<MemoryRedactionPreview>(), typeid(RedactionPreviewMap)},
        {"erased region", std::make_shared<MemoryEraseContent>(), typeid(UnsupportedAnnotationMap)},
    };
    // Twice: the second round meets every class again.
    for (int round = 0; round < 2; ++round) {
        for (const auto& c : cases) {
            const auto map = DataMapFactory::CreateFor(c.element);
            ASSERT_TRUE(map) << c.what;
            // Applied to the object, typeid gives its exact class, so a map derived from the
            // expected one would fail here where a dynamic cast would let it pass.
            EXPECT_EQ(typeid(*map), c.map) << c.what << " round " << round;
            // HasMap must agree with CreateFor: it is false exactly for the elements that get the
            // unsupported map, the null element included.
            EXPECT_EQ(DataMapFactory::HasMap(c.element), c.map != typeid(UnsupportedAnnotationMap)) << c.what;
        }
    }
    // A new map on every call.
    EXPECT_NE(DataMapFactory::CreateFor(plainPath), DataMapFactory::CreateFor(plainPath));
    // Highlighter ink is marked so; the callout is never the text box's map.
    EXPECT_TRUE(std::dynamic_pointer_cast<IHighlighted>(DataMapFactory::CreateFor(highlightPath)));
    EXPECT_FALSE(std::dynamic_pointer_cast<FreeTextMap>(DataMapFactory::CreateFor(callout)));
}

// The maps announce what can be edited through the interfaces they implement, so a cast that
// yields null means the property is not offered for that kind of annotation.
TEST(DataMapFactoryTest, EachMapOffersItsKindsCapabilities)
{
    const auto rectangle = DataMapFactory::CreateFor(Rectangle());
    EXPECT_TRUE(std::dynamic_pointer_cast<IStrokeable>(rectangle));
    EXPECT_TRUE(std::dynamic_pointer_cast<IBorderStyleable>(rectangle));
    EXPECT_TRUE(std::dynamic_pointer_cast<IFillableOpacity>(rectangle));
    const auto line = DataMapFactory::CreateFor(std::make_shared<MemoryLine>());
    EXPECT_TRUE(std::dynamic_pointer_cast<IStartLineEndStyleable>(line));
    EXPECT_TRUE(std::dynamic_pointer_cast<ILinePatternStyleable>(line));
    // A line has no area, so it offers line ends and patterns but no fill.
    EXPECT_FALSE(std::dynamic_pointer_cast<IFillableColour>(line));
    const auto ellipse = DataMapFactory::CreateFor(std::make_shared<MemoryEllipse>());
    EXPECT_FALSE(std::dynamic_pointer_cast<IBorderStyleable>(ellipse));
    const auto redaction = DataMapFactory::CreateFor(std::make_shared<MemoryRedactionPreview>());
    EXPECT_TRUE(std::dynamic_pointer_cast<IFillableColour>(redaction));
    // A redaction mark lets its fill colour be chosen but not its opacity, and has no stroke
    // setting of its own.
    EXPECT_FALSE(std::dynamic_pointer_cast<IFillableOpacity>(redaction));
    EXPECT_FALSE(std::dynamic_pointer_cast<IStrokeable>(redaction));
    const auto link = DataMapFactory::CreateFor(std::make_shared<MemoryLink>());
    EXPECT_TRUE(std::dynamic_pointer_cast<ILinkAnnotationBorderStyleable>(link));
    EXPECT_TRUE(std::dynamic_pointer_cast<IThicknessAdjustable>(link));
    const auto callout = DataMapFactory::CreateFor(std::make_shared<MemoryFreeTextCallout>());
    EXPECT_TRUE(std::dynamic_pointer_cast<IVerticalAlignable>(callout));
    // Vertical alignment is what separates the two text maps here: the callout offers it and the
    // plain text box does not.
    EXPECT_FALSE(std::dynamic_pointer_cast<IVerticalAlignable>(DataMapFactory::CreateFor(std::make_shared<MemoryFreeText>())));
}

TEST(DataMapFactoryTest, AMapRefusesAMissingAnnotation)
{
    // Caught by hand because the parameter name and the message are checked too, not just the
    // exception's type.
    try {
        RectangleMap map(nullptr);
        FAIL() << "a map without an annotation";
    } catch (const Shared::Diagnostics::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), QStringLiteral("source"));
        EXPECT_EQ(e.Message(), QStringLiteral("DataMap source must not be null"));
    }
}

TEST(DataMapFactoryTest, ColoursKeepTheAlphaAndChangeOnlyWhenNew)
{
    const RectangleMap map(Rectangle());
    // The map hands out red, green and blue only; the alpha of 0x80336699 is left out and belongs
    // to the opacity methods.
    EXPECT_EQ(map.GetStrokeColor(), (ColorBytes{0x33, 0x66, 0x99}));
    // The record is still created for an unchanged colour, but its Color stays empty, so callers
    // look at the content or HasChanges instead of testing for null.
    EXPECT_FALSE(As<PdfShapeBaseEditArgs>(map.CreateStrokeColorChangeArgs(0x33, 0x66, 0x99))->Color);
    const auto changed = As<PdfShapeBaseEditArgs>(map.CreateStrokeColorChangeArgs(0xFF, 0, 0));
    ASSERT_TRUE(changed->Color);
    // The new red takes over the old alpha: 0x80 in front of FF0000 gives 0x80FF0000.
    EXPECT_EQ(changed->Color->Value(), 0x80FF0000u);
    EXPECT_EQ(changed->Id(), QStringLiteral("rect-1"));
    // Re-choosing the colour of a rectangle adds no change at all, its
    // border included.
    EXPECT_FALSE(map.CreateStrokeColorChangeArgs(0x33, 0x66, 0x99)->HasChanges());
    const RectangleMap cloudy(Rectangle(ColorComponents(0x80336699u), BorderStyle::Cloud));
    EXPECT_FALSE(cloudy.CreateStrokeColorChangeArgs(0x33, 0x66, 0x99)->HasChanges());
    // Undefined in a record means that the border is left alone, so recolouring a cloudy rectangle
    // does not touch its cloud.
    EXPECT_EQ(As<PdfShapeBaseEditArgs>(cloudy.CreateStrokeColorChangeArgs(1, 2, 3))->BorderStyle, BorderStyle::Undefined);
    const auto fill = As<PdfShapeBaseEditArgs>(map.CreateFillColorChangeArgs(0xAA, 0xBB, 0xCC));
    // The fill keeps its own alpha of 0x40, not the stroke's 0x80, and the stroke's field stays
    // empty.
    EXPECT_EQ(fill->Fill->Value(), 0x40AABBCCu);
    EXPECT_FALSE(fill->Color);
}

TEST(DataMapFactoryTest, OpacityBecomesTheAlphaByte)
{
    const struct
    {
        // Opacity is multiplied by 255 and rounded: 0.5 gives 127.5 and so 128, the alpha the
        // rectangle already has, while 0.2 gives 51, which is 0x33.
        double opacity;
        std::optional<std::uint32_t> color; // none: no change
    } cases[] = {
        {0.5, std::nullopt}, // 128, as it is
        {1.0, 0xFF336699u},
        {0.0, 0x00336699u},
        {0.2, 0x33336699u},
    };
    const RectangleMap map(Rectangle());
    for (const auto& c : cases) {
        const auto args = As<PdfShapeBaseEditArgs>(map.CreateStrokeOpacityChangeArgs(c.opacity));
        ASSERT_EQ(args->Color.has_value(), c.color.has_value()) << c.opacity;
        if (c.color) {
            EXPECT_EQ(args->Color->Value(), *c.color) << c.opacity;
        }
    }
    // Starting from an opaque stroke, 0.5 is a real change, so the rounding up to 128 becomes
    // visible in the record.
    const RectangleMap opaque(Rectangle(ColorComponents(0xFF336699u)));
    EXPECT_EQ(As<PdfShapeBaseEditArgs>(opaque.CreateStrokeOpacityChangeArgs(0.5))->Color->Alpha(), 128);
    // Both ends of the range are allowed, as the table above shows, but anything beyond is refused
    // and not clamped. NaN is listed because it compares false with every number and would slip
    // through a plain check for below 0 or above 1.
    for (const double refused : {1.0001, -0.01, std::numeric_limits<double>::quiet_NaN()}) {
        try {
            (void)map.CreateStrokeOpacityChangeArgs(refused);
            FAIL() << refused;
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("value"));
            EXPECT_EQ(e.Message(), QStringLiteral("Value must be between 0 and 1."));
        }
    }
}

TEST(DataMapFactoryTest, InkShowsItsFillUnlessTheFillIsTransparent)
{
    auto clearFill = std::make_shared<MemoryPath>();
    clearFill->SetStrokeColor(ColorComponents(0xFF102030u));
    // Only the alpha of 0 makes this fill transparent; its white colour bytes must not count, so
    // the map falls back to the stroke colour.
    clearFill->SetFillColor(ColorComponents(0x00FFFFFFu));
    const PathMap stroke(clearFill);
    EXPECT_EQ(stroke.GetColor().Value(), 0xFF102030u);
    EXPECT_EQ(stroke.GetStrokeColor(), (ColorBytes{0x10, 0x20, 0x30}));
    // The new colour keeps the stroke's alpha of 0xFF, since the stroke is what is shown.
    EXPECT_EQ(As<PdfShapeBaseEditArgs>(stroke.CreateStrokeColorChangeArgs(1, 2, 3))->Color->Value(), 0xFF010203u);

    auto filled = std::make_shared<MemoryPath>();
    filled->SetStrokeColor(ColorComponents(0xFF102030u));
    filled->SetFillColor(ColorComponents(0x80AABBCCu));
    const PathMap fill(filled);
    EXPECT_EQ(fill.GetStrokeColor(), (ColorBytes{0xAA, 0xBB, 0xCC}));
    // The expected value is divided in float and then widened, because the same division in double
    // differs by more than this comparison allows.
    EXPECT_DOUBLE_EQ(fill.GetStrokeOpacity(), static_cast<double>(0x80 / 255.0f));
    const auto args = As<PdfShapeBaseEditArgs>(fill.CreateStrokeColorChangeArgs(1, 2, 3));
    // The colour is read from the fill, and so is the alpha of 0x80, but the change is written to
    // Color while Fill stays empty.
    EXPECT_EQ(args->Color->Value(), 0x80010203u);
    EXPECT_FALSE(args->Fill);
}

TEST(DataMapFactoryTest, ARedactionFillAlsoSetsAnOpaqueOutline)
{
    auto mark = std::make_shared<MemoryRedactionPreview>();
    // Half-transparent black, so that the alpha kept by the fill can be told from the opaque one
    // given to the outline.
    mark->SetFillColor(ColorComponents(0x80000000u));
    const RedactionPreviewMap map(mark);
    const auto red = As<PdfShapeBaseEditArgs>(map.CreateFillColorChangeArgs(0xFF, 0, 0));
    EXPECT_EQ(red->Fill->Value(), 0x80FF0000u);
    // One choice sets two colours: the fill keeps its alpha and becomes 0x80FF0000, while the
    // outline always gets 0xFF and becomes 0xFFFF0000.
    EXPECT_EQ(red->Color->Value(), 0xFFFF0000u);
    // Choosing black again matches the present fill, so the outline is not written either.
    EXPECT_FALSE(map.CreateFillColorChangeArgs(0, 0, 0)->HasChanges());
    // Its fill panel has a title of its own; every other fill the common one.
    using Shared::Services::Localization::Localizer;
    // The expected title is looked up by key, so the check holds whichever language the strings
    // come from.
    EXPECT_EQ(map.FillTitleText(), Localizer::LocalizeByKeyOrDefault(QStringLiteral("RedactionColour")));
    EXPECT_EQ(RectangleMap(Rectangle()).FillTitleText(), Localizer::LocalizeByKeyOrDefault(QStringLiteral("FillTitle")));
    EXPECT_EQ(FreeTextCalloutMap(std::make_shared<MemoryFreeTextCallout>()).FillTitleText(),
              Localizer::LocalizeByKeyOrDefault(QStringLiteral("FillTitle")));
}

TEST(DataMapFactoryTest, ThicknessChangesFromAThousandthOn)
{
    auto line = std::make_shared<MemoryLine>();
    // Differences are measured from this 2: 2.0005 is off by 0.0005 and ignored, while 1.998 is
    // off by 0.002 and taken.
    line->SetStrokeThickness(UFloat(2));
    const LineMap map(line);
    const struct
    {
        double size;
        // Empty stands for a record without a thickness, which is also the expected answer to NaN
        // and infinity.
        std::optional<double> thickness;
    } cases[] = {
        {2.0005, std::nullopt},
        {2.01, 2.01},
        {1.998, 1.998},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(As<PdfLineEditArgs>(map.CreateSizeChangeArgs(c.size))->Thickness, c.thickness) << c.size;
}

TEST(DataMapFactoryTest, LineEndsChangeTogetherAndOnlyWhenNew)
{
    auto line = std::make_shared<MemoryLine>();
    // The two ends start out different, so a record that mixed them up would be noticed.
    line->SetStyles(LineEndStyle::Circle, LineEndStyle::None);
    line->SetLinePattern(Shared::Document::Enumerations::LinePattern::ArcLeft);
    const LineMap map(line);
    const auto end = As<PdfLineEditArgs>(map.CreateEndLineEndStyleChangeArgs(LineEndStyle::ArrowOpen));
    EXPECT_EQ(end->EndLineEndStyle, LineEndStyle::ArrowOpen);
    // A record for one end also carries the other end's present style, so applying it does not
    // reset the end that was not chosen.
    EXPECT_EQ(end->StartLineEndStyle, LineEndStyle::Circle);
    const auto start = As<PdfLineEditArgs>(map.CreateStartLineEndStyleChangeArgs(LineEndStyle::Slash));
    EXPECT_EQ(start->StartLineEndStyle, LineEndStyle::Slash);
    EXPECT_EQ(start->EndLineEndStyle, LineEndStyle::None);
    // Choosing the style an end already has leaves the whole record empty, including the copy of
    // the other end.
    EXPECT_FALSE(map.CreateStartLineEndStyleChangeArgs(LineEndStyle::Circle)->HasChanges());
    EXPECT_FALSE(map.CreateEndLineEndStyleChangeArgs(LineEndStyle::None)->HasChanges());
    EXPECT_FALSE(map.CreateLinePatternChangeArgs(Shared::Document::Enumerations::LinePattern::ArcLeft)->HasChanges());
    EXPECT_EQ(As<PdfLineEditArgs>(map.CreateLinePatternChangeArgs(Shared::Document::Enumerations::LinePattern::StarClosed))
                  ->LinePattern,
              Shared::Document::Enumerations::LinePattern::StarClosed);
    // Dashes follow the named style.
    EXPECT_EQ(map.GetStrokeStyle(), StrokeStyles::None);
    // The named style is turned into lengths, here a dash of 14 followed by a gap of 7.
    EXPECT_EQ(As<PdfLineEditArgs>(map.CreateStrokeStyleChangeArgs(StrokeStyles::Dashed))->DashedPattern,
              (QList<double>{14, 7}));
    // This line has no dashes yet, so choosing None changes nothing.
    EXPECT_FALSE(map.CreateStrokeStyleChangeArgs(StrokeStyles::None)->HasChanges());
}

TEST(DataMapFactoryTest, BordersChangeOnlyWhenTheyDifferAndStraighteningRemovesTheCloud)
{
    const struct
    {
        BorderStyle current;
        BorderStyle chosen;
        // Undefined has two meanings here. As a choice it asks for a straight border, but in a
        // record it means no change, so taking a cloud away has to be recorded as None.
        BorderStyle record; // Undefined: no change
    } cases[] = {
        {BorderStyle::Cloud, BorderStyle::Undefined, BorderStyle::None},
        {BorderStyle::Cloud, BorderStyle::None, BorderStyle::None},
        {BorderStyle::Cloud, BorderStyle::Cloud, BorderStyle::Undefined},
        {BorderStyle::None, BorderStyle::Cloud, BorderStyle::Cloud},
        {BorderStyle::None, BorderStyle::Undefined, BorderStyle::Undefined},
        {BorderStyle::Undefined, BorderStyle::Cloud, BorderStyle::Cloud},
    };
    for (const auto& c : cases) {
        const RectangleMap rectangle(Rectangle(ColorComponents(0xFF000000u), c.current));
        const auto args = As<PdfShapeBaseEditArgs>(rectangle.CreateBorderStyleChangeArgs(c.chosen));
        EXPECT_EQ(args->BorderStyle, c.record) << static_cast<int>(c.current) << " " << static_cast<int>(c.chosen);
        // The border is the only thing this call can alter, so the record has changes exactly when
        // a border is written.
        EXPECT_EQ(args->HasChanges(), c.record != BorderStyle::Undefined);
    }
    // A polygon follows the same rule as a rectangle: choosing Undefined on a cloud records None.
    auto polygon = std::make_shared<MemoryPolygon>();
    polygon->SetBorderStyle(BorderStyle::Cloud);
    EXPECT_EQ(As<PdfShapeBaseEditArgs>(PolygonMap(polygon).CreateBorderStyleChangeArgs(BorderStyle::Undefined))->BorderStyle,
              BorderStyle::None);
}

TEST(DataMapFactoryTest, TextStylesSetOnlyWhatChanges)
{
    auto text = std::make_shared<MemoryFreeText>();
    text->SetFontFamily(QStringLiteral("DejaVu Sans"));
    text->SetLayout(Enums::VerticalAlignment::Top, Enums::HorizontalAlignment::Left, Enums::FontWeight::Normal,
                    Enums::FontStyle::Normal, Enums::TextDecoration::Underline);
    const FreeTextMap map(text);
    // There is one decoration value for both properties, so Underline makes this one true and
    // strikethrough false.
    EXPECT_TRUE(map.GetUnderline());
    EXPECT_FALSE(map.GetStrikethrough());
    // An empty family and the empty optionals mean that nothing was chosen for them; only the
    // weight is given, so only the weight may appear in the record.
    const auto bold = As<PdfFreeTextEditArgs>(map.CreateFontStyleChangeArgs(QString(), true, std::nullopt, std::nullopt));
    EXPECT_EQ(bold->FontWeight, Enums::FontWeight::Bold);
    EXPECT_TRUE(bold->FontFamily.isEmpty());
    EXPECT_FALSE(bold->FontStyle);
    EXPECT_FALSE(bold->TextDecoration);
    // Here every style is given, but each equals what the text already has, so the comparison is
    // made value by value and nothing is left to record.
    EXPECT_FALSE(map.CreateFontStyleChangeArgs(QStringLiteral("DejaVu Sans"), false, false, Enums::TextDecoration::Underline)
                     ->HasChanges());
    EXPECT_FALSE(map.CreateHorizontalAlignmentChangeArgs(Enums::HorizontalAlignment::Left)->HasChanges());
    EXPECT_EQ(As<PdfFreeTextEditArgs>(map.CreateHorizontalAlignmentChangeArgs(Enums::HorizontalAlignment::Right))
                  ->HorizontalAlignment,
              Enums::HorizontalAlignment::Right);
}

TEST(DataMapFactoryTest, ANewFontSizeMeasuresTheBoxAtItsWidth)
{
    auto geometry = std::make_shared<MeasuringGeometry>();
    // The map takes its geometry service from this shared locator and not from an argument, so the
    // measuring one has to be installed before a size change is asked for.
    Shared::Document::Services::ServiceLocator::CanvasServiceLocator::Initialise(
        std::make_shared<FakeCanvasServiceLocator>(geometry));
    auto text = std::make_shared<MemoryFreeText>();
    text->SetContents(QStringLiteral("Hello"));
    text->SetFontFamily(QStringLiteral("DejaVu Sans"));
    text->SetFontSize(UFloat(12));
    // The corners run from 10 to 110 across, which makes the box 100 wide; that is the width the
    // measurement must be given.
    text->SetBounds(Rectangle2D(10, 10, 110, 40));
    const FreeTextMap map(text);
    const auto args = As<PdfFreeTextEditArgs>(map.CreateFontSizeChangeArgs(18));
    EXPECT_EQ(args->FontSize, 18.0);
    // The measured box goes into the record as it was returned, starting at (0, 0) and not moved
    // to the annotation's corner at (10, 10).
    EXPECT_EQ(args->TextBounds, Rectangle2D(0, 0, 40, 30));
    EXPECT_EQ(geometry->lastWidth, 100.0);
    EXPECT_EQ(geometry->lastText, QStringLiteral("Hello"));
    // Measuring uses the new size of 18 and not the annotation's 12, because the box has to fit
    // the text as it will be.
    EXPECT_EQ(geometry->lastSize, 18.0);
    // A size within a thousandth measures nothing.
    geometry->lastSize = -1;
    EXPECT_FALSE(map.CreateFontSizeChangeArgs(12.0005)->HasChanges());
    // Still the marker set just before, which proves that a difference of 0.0005 ends the work
    // before the geometry service is called.
    EXPECT_EQ(geometry->lastSize, -1.0);
    // Bounds that are no rectangle measure at width 0.
    text->SetBounds(Rectangle2D());
    (void)map.CreateFontSizeChangeArgs(20);
    // The bounds were changed after the map was made, so this also shows that the map reads the
    // annotation at the time of the call and keeps no copy of its bounds.
    EXPECT_EQ(geometry->lastWidth, 0.0);
    // Puts the plain fake back, since the locator outlives this test and later ones would
    // otherwise reach the measuring geometry.
    FakeCanvasServiceLocator::Install();
}

TEST(DataMapFactoryTest, ACalloutSizesItsFontAndFillsItsBackground)
{
    auto callout = std::make_shared<MemoryFreeTextCallout>();
    callout->SetFontSize(UFloat(12));
    // Opaque black text on a half-transparent white background: the alphas differ, so the test can
    // tell which of the two an opacity change has touched.
    callout->SetColors(ColorComponents(0xFF000000u), ColorComponents(0x80FFFFFFu));
    const FreeTextCalloutMap map(callout);
    // A callout has a record type of its own, and the cast makes sure that its map does not hand
    // out another kind.
    const auto size = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs>(
        map.CreateFontSizeChangeArgs(14));
    ASSERT_TRUE(size);
    EXPECT_EQ(size->FontSize, 14.0);
    const auto fill = std::dynamic_pointer_cast<Shared::Document::EditArgs::PdfFreeTextCalloutEditArgs>(
        map.CreateFillOpacityChangeArgs(1.0));
    // Opacity 1.0 becomes the alpha 0xFF over the white that was there, so 0x80FFFFFF turns into
    // 0xFFFFFFFF.
    EXPECT_EQ(fill->Background->Value(), 0xFFFFFFFFu);
    // The callout's fill is its background, so the text colour must stay out of the record.
    EXPECT_FALSE(fill->Foreground);
}

} // namespace

} // namespace data_map_factory_test
} // namespace Kestrova

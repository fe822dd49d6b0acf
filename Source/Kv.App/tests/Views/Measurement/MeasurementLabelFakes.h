/*
 * Builds the drawings and fakes that the measurement label tests feed to the service and the
 * preview helper. A measure made here goes onto an in-memory page through a viewport, and shapes
 * with a known size are measured against it. Sizes are given in page points, so a test can work
 * out the expected text by hand: 72 points are 25.4 mm on the page and 2,540 mm in the 1 : 100
 * drawing. Expected and typed texts go through the user's locale, which lets the tests run under
 * different number formats.
 */
#pragma once

// Pages measured 1 : 100 in millimetres (two decimals), annotations with an
// appearance of given bounds, and canvas settings with the label focus.
#include "Kv.Shared.Canvas.Model/Services/Settings/ICanvasSettings.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Document/Elements/IDocumentAppearance.h"

#include "KvTesting/Document/MemoryDocument.h"
#include "KvTesting/Document/MemoryKinds.h"
#include "KvTesting/Document/MemoryMarkupKinds.h"
#include "KvTesting/Document/MemoryPage.h"
#include "KvTesting/Document/MemoryViewport.h"

#include <QLocale>
#include <QString>

#include <memory>

namespace Kestrova::Testing::Measurement {

using ::Kestrova::Shared::Document::Data::DataMeasure;
using ::Kestrova::Shared::Types::Geometry::Rectangle2D;
using ::Kestrova::Shared::Types::Numerics::LengthUnit;

// 1 mm on the page is 100 mm: a page point is 35.27… mm.
inline DataMeasure OneToHundred()
{
    return DataMeasure::CreateNew(1, LengthUnit::Millimeters, 100, LengthUnit::Millimeters, 2);
}

// 1/4 in on the page is 1 ft, in feet and inches to a quarter inch.
inline DataMeasure QuarterInchToFoot()
{
    return DataMeasure::CreateNew(0.25, LengthUnit::Inches, 1, LengthUnit::Feet, 2, LengthUnit::Feet, true);
}

// The millimetres of the 1 : 100 drawing that are that many page points,
// in the user's number format.
inline QString TypedPoints(double points)
{
    // 200 points give 200 * 25.4 / 72 * 100 = 7055.555556. Six decimals keep the rounding far
    // below the 1e-6 tolerance on the scale factors.
    return QLocale().toString(points * 25.4 / 72 * 100, 'f', 6);
}

// Text with the user's decimal point for '.' and group separator for ','.
inline QString Localised(const char* text)
{
    QString s = QString::fromUtf8(text);
    // The comma is parked on a control character first, because the two marks may trade places.
    // With a decimal comma, "2,540.00" must become "2.540,00"; replacing directly would turn both
    // marks into the same one.
    s.replace(QLatin1Char(','), QChar(0x1));
    s.replace(QLatin1Char('.'), QLocale().decimalPoint());
    s.replace(QChar(0x1), QLocale().groupSeparator());
    return s;
}

// Only the bounds carry information. The other getters answer with null, zero or an empty value,
// so code under test that needs the page, the matrix or the content finds nothing here.
class BoundsAppearance final : public Shared::Document::Elements::IDocumentAppearance
{
public:
    explicit BoundsAppearance(Rectangle2D bounds) : _bounds(bounds) {}
    Shared::Document::Objects::DocumentObjectType ObjectType() const override { return {}; }
    std::shared_ptr<Shared::Document::IPage> Page() const override { return nullptr; }
    Rectangle2D Bounds() const override { return _bounds; }
    std::int32_t Index() const override { return 0; }
    float ZIndex() const override { return 0; }
    std::shared_ptr<Shared::Document::Annotations::IDocumentAnnotation> Annotation() const override { return nullptr; }
    Shared::Types::Geometry::Matrix2D Matrix() const override { return {}; }
    uint32_t PathCount() const override { return 0; }
    uint32_t ImageCount() const override { return 0; }
    bool UseHighlightMode() const override { return false; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Path2D>> GetPaths() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Objects::IDocumentImage>> GetImages() const override { return {}; }
    QList<std::shared_ptr<Shared::Document::Geometry::Elements::Text2D>> GetText() const override { return {}; }
    std::shared_ptr<Shared::Document::Objects::IDocumentObject> GetReferenceContent() const override { return nullptr; }
    Shared::Types::Geometry::Matrix2D ComputeAppearanceSpaceToAnnotSpaceTransform() const override { return {}; }

private:
    Rectangle2D _bounds;
};

template <typename Shape>
std::shared_ptr<Shape> WithAppearance(double width, double height, float stroke = 0)
{
    auto shape = std::make_shared<Shape>();
    // The box starts at (100, 100) and not at the origin, so a result that depends on position
    // instead of size shows up as a wrong number.
    shape->SetAppearance(std::make_shared<BoundsAppearance>(Rectangle2D(100, 100, 100 + width, 100 + height)));
    shape->SetStrokeThickness(Shared::Types::Numerics::UFloat(stroke));
    return shape;
}

// A line gets no appearance, so its length has to come from its two end points.
inline std::shared_ptr<Document::MemoryLine> LineOf(double x1, double y1, double x2, double y2)
{
    auto line = std::make_shared<Document::MemoryLine>();
    line->SetLine(Shared::Types::Geometry::Line2D(Shared::Types::Geometry::Point2D(x1, y1),
                                                  Shared::Types::Geometry::Point2D(x2, y2)));
    return line;
}

class LabelCanvasSettings final : public Shared::Canvas::Model::Services::Settings::ICanvasSettings
{
public:
    QString CurrentAuthor() const override { return {}; }
    bool IsAutoSelectMeasurementInput() const override { return AutoSelect; }
    // Off by default. Tests change it directly through the settings object they share with the
    // service.
    bool AutoSelect = false;
};

// A letter-size page of a document in memory; Measure gives it a viewport.
struct MeasuredPage
{
    // Must stay declared before page, whose initialiser reads it. Pages are counted from 1 here.
    std::shared_ptr<Document::MemoryDocument> document = Document::MemoryDocument::Create({Rectangle2D(0, 0, 612, 792)});
    std::shared_ptr<Document::MemoryPage> page = std::dynamic_pointer_cast<Document::MemoryPage>(document->GetPage(1));

    void Measure(std::optional<DataMeasure> measure)
    {
        auto viewport = std::make_shared<Document::MemoryViewport>();
        viewport->SetBounds(Rectangle2D(0, 0, 612, 792));
        viewport->SetMeasurement(std::move(measure));
        // Another call adds a further viewport behind the earlier ones and replaces none, so the
        // order of calls decides which measure comes first.
        page->Viewports().append(viewport);
        viewport->Place(page, 0);
    }
};

} // namespace Kestrova::Testing::Measurement

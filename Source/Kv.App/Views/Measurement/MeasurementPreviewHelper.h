#pragma once

#include "Kv.App/Controls/DocumentViewer/Tools/OnVisualLayerSystem/MeasurementPreviewTool.h"
#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Geometry/Line2D.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"
#include "Kv.Shared.Types/Geometry/Rectangle2D.h"
#include "Kv.Shared.Types/Numerics/Angle.h"
#include "Kv.Shared.Types/Numerics/Length.h"

#include <QMarginsF>
#include <QString>
#include <QValidator>

#include <memory>
#include <optional>
#include <utility>

class QQuickItem;

namespace Kestrova::Shared::Document::Elements {
class IDocumentElement;
}

namespace Kestrova::Views::Measurement {

class LineMeasurementLabel;
class ShapeMeasurementLabel;

// A page's rotation in quarter turns, as the previews place their labels.
enum class PageRotation {
    None = 0,
    Clockwise90 = 90,
    Clockwise180 = 180,
    Clockwise270 = 270,
};

// The live labels of a line, rectangle or ellipse being drawn on a measured
// page, and what the labels and their service share. UI thread only.
class MeasurementPreviewHelper
{
public:
    static constexpr const char* LengthLabelGrid = "LengthLabelGrid";
    static constexpr const char* ShapeSizeLabelGrid = "ShapeSizeLabelGrid";
    static constexpr double PointLength = Shared::Types::Numerics::Length::MetersPerPostScriptPoint;

    using ElementPtr = std::shared_ptr<Shared::Document::Elements::IDocumentElement>;
    using Measure = std::optional<Shared::Document::Data::DataMeasure>;

    // overlay lies over the page in page units; line runs from the drag's
    // start to its end. Nothing without a measure or for another tool.
    static void AttachMeasurementPreview(QQuickItem* overlay, Controls::PreviewTool tool,
                                         const Shared::Types::Geometry::Line2D& line, double pageScale,
                                         PageRotation pageRotation, const Measure& dataMeasure);
    static void AttachLineMeasurementPreview(QQuickItem* overlay, const Shared::Types::Geometry::Line2D& line,
                                             double pageScale, PageRotation pageRotation, const Measure& dataMeasure);
    static void AttachShapeMeasurementPreview(QQuickItem* overlay, const Shared::Types::Geometry::Line2D& line,
                                              double pageScale, PageRotation pageRotation, const Measure& dataMeasure);
    // AttachMeasurementPreview at a rotation in degrees: how the shape tools'
    // previews show their labels.
    static void AttachToolPreview(QQuickItem* overlay, Controls::PreviewTool tool,
                                  const Shared::Types::Geometry::Line2D& line, double pageScale,
                                  double pageRotationDegrees, const Measure& dataMeasure);
    // Quarter turns only; anything else reads as None.
    static PageRotation ToPageRotation(double degrees);

    static LineMeasurementLabel* CreateLineLabel(const Shared::Types::Geometry::Line2D& line, const Measure& dataMeasure,
                                                 double pageScale);
    static void SyncLineLabelMeasurement(LineMeasurementLabel* label, const Shared::Types::Geometry::Line2D& line,
                                         const Measure& dataMeasure, double pageScale);
    static ShapeMeasurementLabel* CreateShapeSizeLabel(const ElementPtr& shape, const Measure& dataMeasure,
                                                       bool isEditable);
    static ShapeMeasurementLabel* CreateShapeSizeLabel(const Shared::Types::Geometry::Rectangle2D& rect,
                                                       const Measure& dataMeasure, double pageScale, bool isEditable);
    static void SyncLabelMeasurement(ShapeMeasurementLabel* label, const Shared::Types::Geometry::Rectangle2D& rect,
                                     const Measure& dataMeasure, double pageScale);

    static LineMeasurementLabel* WithRotation(LineMeasurementLabel* label, Shared::Types::Numerics::Angle startingAngle,
                                              double lineDegrees);
    static ShapeMeasurementLabel* WithRotation(ShapeMeasurementLabel* label,
                                               Shared::Types::Numerics::Angle startingAngle);
    static LineMeasurementLabel* WithPreviewStyle(LineMeasurementLabel* label, PageRotation pageRotation,
                                                  double lineDegrees);
    static ShapeMeasurementLabel* WithPreviewStyle(ShapeMeasurementLabel* label);
    // The item's one render transform; a matrix that is not finite leaves
    // none.
    static void SetRenderTransform(QQuickItem* item, const Shared::Types::Geometry::Matrix2D& matrix);
    static Shared::Types::Geometry::Matrix2D RenderTransform(const QQuickItem* item);

    // (width, height) in metres: a line's length and 0; a rectangle's or
    // ellipse's appearance bounds; (0, 0) for anything else.
    static std::pair<Shared::Types::Numerics::Length, Shared::Types::Numerics::Length>
    GetDimensions(const ElementPtr& shape);
    // (number, units): units the first run of ASCII letters, number the text
    // with those letters (or white space without any) trimmed off its ends.
    static std::pair<QString, QString> ParseMeasurementText(const QString& text);
    // Selects the number of a text field's text.
    static void SelectValue(QQuickItem* textBox);
    static void FocusAndSelectValue(QQuickItem* textBox);
    static QMarginsF MultiplyBy(const QMarginsF& thickness, double value);
    // Text with every character of chars trimmed off both ends.
    static QString TrimChars(const QString& text, const QString& chars);
    static bool IsFinite(const Shared::Types::Geometry::Matrix2D& matrix);
};

// The input filter of a label's length box: in a fractional format text
// reading zero inches is refused; otherwise the text less its unit letters
// must be empty or a number in the user's format.
class MeasurementInputValidator final : public QValidator
{
    Q_OBJECT

public:
    explicit MeasurementInputValidator(QObject* parent = nullptr) : QValidator(parent) {}

    void SetFormat(std::optional<Shared::Document::Data::DataNumberFormat> format) { _format = std::move(format); }
    bool Allows(const QString& text) const;
    State validate(QString& input, int& pos) const override;

private:
    std::optional<Shared::Document::Data::DataNumberFormat> _format;
};

} // namespace Kestrova::Views::Measurement

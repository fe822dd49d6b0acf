#pragma once

#include "Kv.Shared.Document/Data/DataMeasure.h"
#include "Kv.Shared.Types/Numerics/Enums.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Kestrova::Shared::Document {
class IPage;
}

namespace Kestrova::Views::Measurement {

// The calibration dialog's state: the reference line measured on the page
// (in the user's paper unit), the real length the user gives it and that
// length's unit. Applying gives the page a viewport over its whole crop
// box whose measure says so, then closes the dialog.
class CalibrationForm : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString fromText READ FromText CONSTANT)
    Q_PROPERTY(QString toText READ ToText WRITE SetToText NOTIFY Changed)
    Q_PROPERTY(QStringList units READ Units CONSTANT)
    Q_PROPERTY(int toUnitIndex READ ToUnitIndex WRITE SetToUnitIndex NOTIFY Changed)
    Q_PROPERTY(bool canApplyScale READ CanApplyScale NOTIFY Changed)

public:
    // Two decimals in the labels of the page's measure.
    static constexpr std::uint32_t Precision = 2;

    // fromValue in fromUnit is the line's length on the page; close ends
    // the dialog. A page missing or a length that is not above 0 leaves
    // nothing to apply.
    CalibrationForm(std::shared_ptr<Shared::Document::IPage> targetPage, double fromValue,
                    Shared::Types::Numerics::LengthUnit fromUnit, bool isMetric, std::function<void()> close,
                    QObject* parent = nullptr);

    // The measured length in the paper unit and that unit.
    double FromValue() const { return _fromValue; }
    Shared::Types::Numerics::LengthUnit FromUnit() const { return _fromUnit; }
    QString FromText() const;
    QString ToText() const { return _toText; }
    void SetToText(const QString& value);
    // The real-length units offered, by abbreviation.
    QStringList Units() const;
    const std::vector<Shared::Types::Numerics::LengthUnit>& UnitChoices() const { return _units; }
    int ToUnitIndex() const { return _toUnitIndex; }
    void SetToUnitIndex(int value);

    // The typed length as a number above 0, in the user's or the C
    // notation; none otherwise.
    std::optional<double> ToValue() const;
    bool CanApplyScale() const;
    // The measure that applying gives the page; none while it cannot apply.
    std::optional<Shared::Document::Data::DataMeasure> CreateMeasure() const;

    // Adds the viewport and closes; false (and nothing added) when it
    // cannot apply or the document refused it.
    Q_INVOKABLE bool applyScale();
    Q_INVOKABLE void cancel();

Q_SIGNALS:
    void Changed();

private:
    std::shared_ptr<Shared::Document::IPage> _page;
    double _fromValue = 0;
    Shared::Types::Numerics::LengthUnit _fromUnit;
    std::vector<Shared::Types::Numerics::LengthUnit> _units;
    QString _toText;
    int _toUnitIndex = 0;
    std::function<void()> _close;
};

} // namespace Kestrova::Views::Measurement

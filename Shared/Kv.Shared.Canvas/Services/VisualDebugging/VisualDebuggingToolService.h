#pragma once

#include "Kv.Shared.Canvas/Services/VisualDebugging/IVisualDebuggingToolService.h"

#include <QHash>
#include <QPointF>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace Kestrova::Shared::Canvas::Services::VisualDebugging {

// Keeps the last text of every tracker key and named value and tells the
// overlay about each one. Points read "[ X,Y ]", both rounded to whole
// pixels and right-aligned in PointFieldWidth characters so the read-out
// does not jitter while the pointer moves.
class VisualDebuggingToolService final : public IVisualDebuggingToolService
{
public:
    static constexpr int PointFieldWidth = 5;

    static QString ToText(const QVariant& value)
    {
        if (value.metaType() == QMetaType::fromType<QPointF>() || value.metaType() == QMetaType::fromType<QPoint>()) {
            const QPointF point = value.toPointF();
            return QStringLiteral("[ ") + Field(point.x()) + QLatin1Char(',') + Field(point.y()) +
                   QStringLiteral(" ]");
        }
        if (value.metaType() == QMetaType::fromType<bool>())
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        return value.toString();
    }

    void SetTrackerValue(VisualDebuggingToolTrackerKey key, const QVariant& value) override
    {
        QString text = ToText(value);
        _trackerValues.insert(key, text);
        PropertyChanged.Raise(*this, VisualDebuggingToolEventArgs(key, std::move(text)));
    }

    void SetDisplayValue(const QString& name, const QVariant& value) override
    {
        QString text = ToText(value);
        _displayValues.insert(name, text);
        PropertyChanged.Raise(*this, VisualDebuggingToolEventArgs(name, std::move(text)));
    }

    void ClearDisplay() override
    {
        _displayValues.clear();
        DisplayListCleared.Raise();
    }

    QString TrackerValue(VisualDebuggingToolTrackerKey key) const { return _trackerValues.value(key); }
    QString DisplayValue(const QString& name) const { return _displayValues.value(name); }

private:
    static QString Field(double value)
    {
        // A NaN or huge coordinate must not overflow the integer conversion.
        const double rounded = std::isfinite(value) ? std::round(value) : 0.0;
        return QString::number(static_cast<qint64>(std::clamp(rounded, -1e15, 1e15)))
            .rightJustified(PointFieldWidth, QLatin1Char(' '));
    }

    QHash<VisualDebuggingToolTrackerKey, QString> _trackerValues;
    QHash<QString, QString> _displayValues;
};

} // namespace Kestrova::Shared::Canvas::Services::VisualDebugging

/*
 * Decides what counts as true, collapsed, null or equal for values of differing types, and turns
 * the answer into booleans, visibilities, brushes, texts or selection modes. The helpers at the
 * top hold the shared rules, so a change to how collections or dates are judged reaches both Truth
 * and IsCollapsed. The two-way converters to brushes and other values find their way back by
 * comparing with TruthSame. The enumeration converters get member names from Qt's meta-object
 * data. No results are cached, so a changed public setting takes effect at the next conversion.
 */
#include "Kv.App/Converters/TruthConverters.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/InvalidOperationException.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QDateTime>
#include <QMetaEnum>
#include <QSequentialIterable>

namespace Kestrova::Converters {

using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::InvalidCastException;
using Shared::Diagnostics::InvalidOperationException;

namespace {

// Null is an invalid variant, a nullptr or a QObject pointer that is null. A typed but empty
// value, such as an empty QString, is not null here and is left to later rules.
bool TruthIsNull(const QVariant& value)
{
    if (!value.isValid() || value.metaType() == QMetaType::fromType<std::nullptr_t>())
        return true;
    if (value.metaType().flags().testFlag(QMetaType::PointerToQObject))
        return value.value<QObject*>() == nullptr;
    return false;
}

// Midnight local time on the first day of year 1 counts as no date, like an invalid one. A QDate
// is widened to its midnight first.
bool TruthIsDefaultDate(const QVariant& value)
{
    const QDateTime date = value.toDateTime();
    return !date.isValid() || date == QDateTime(QDate(1, 1, 1), QTime(0, 0));
}

bool TruthIsDate(const QVariant& value)
{
    return value.metaType() == QMetaType::fromType<QDateTime>() || value.metaType() == QMetaType::fromType<QDate>();
}

// A collection's emptiness; none when the value is no collection.
std::optional<bool> TruthCollectionEmpty(const QVariant& value)
{
    // Text and bytes do not count as collections: callers have their own rule for text, and a byte
    // array is a value even when empty.
    if (value.metaType() == QMetaType::fromType<QString>() || value.metaType() == QMetaType::fromType<QByteArray>())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<QVariantMap>())
        return value.toMap().isEmpty();
    if (value.canConvert<QSequentialIterable>()) {
        const auto items = value.value<QSequentialIterable>();
        return items.size() == 0;
    }
    return std::nullopt;
}

// Object equality as bindings see it: numbers and texts by value.
bool TruthSame(const QVariant& a, const QVariant& b)
{
    const bool aNull = TruthIsNull(a);
    const bool bNull = TruthIsNull(b);
    if (aNull || bNull)
        return aNull && bNull;
    return a == b;
}

std::optional<QMetaEnum> TruthEnumOf(const QVariant& value)
{
    const QMetaType type = value.metaType();
    if (!type.flags().testFlag(QMetaType::IsEnumeration) || !type.metaObject())
        return std::nullopt;
    // The type name is qualified but the lookup wants the bare one: "A::B::Mode" becomes "Mode".
    // Without a colon lastIndexOf gives -1, and the whole name is kept.
    QByteArray name = type.name();
    name = name.mid(name.lastIndexOf(':') + 1);
    const QMetaObject* owner = type.metaObject();
    const int index = owner->indexOfEnumerator(name.constData());
    if (index < 0)
        return std::nullopt;
    return owner->enumerator(index);
}

} // namespace

bool BooleanConverter::Truth(const QVariant& value)
{
    if (TruthIsNull(value))
        return false;
    switch (value.metaType().id()) {
    case QMetaType::Bool: return value.toBool();
    case QMetaType::Int: return value.toInt() != 0;
    case QMetaType::UInt: return value.toUInt() != 0;
    // Not-a-number is not zero.
    case QMetaType::Double: return !(value.toDouble() == 0.0);
    case QMetaType::Float: return !(value.toFloat() == 0.0f);
    case QMetaType::QString: return !value.toString().isEmpty();
    default: break;
    }
    if (const auto empty = TruthCollectionEmpty(value))
        return !*empty;
    if (TruthIsDate(value))
        return !TruthIsDefaultDate(value);
    return true;
}

QVariant BooleanInverter::Convert(const QVariant& value, const QVariant&) const
{
    // Stricter than Truth: a null or the number 1 throws rather than being read as a boolean.
    if (value.metaType() != QMetaType::fromType<bool>())
        throw InvalidCastException(QStringLiteral("Specified cast is not valid."));
    return !value.toBool();
}

bool VisibilityConverter::IsCollapsed(const QVariant& value) const
{
    if (TruthIsNull(value))
        return NullIsCollapsed;
    const int type = value.metaType().id();
    if (type == QMetaType::Bool)
        return !value.toBool();
    // Without ZeroIsCollapsed a number meets none of the rules below and is not collapsed, even at
    // 0. Not-a-number does not equal 0, so it is not collapsed either.
    if (ZeroIsCollapsed) {
        if (type == QMetaType::Int)
            return value.toInt() == 0;
        if (type == QMetaType::Double)
            return value.toDouble() == 0.0;
        if (type == QMetaType::Float)
            return value.toFloat() == 0.0f;
    }
    if (type == QMetaType::QString)
        return value.toString().isEmpty();
    if (const auto empty = TruthCollectionEmpty(value))
        return *empty;
    if (TruthIsDate(value))
        return TruthIsDefaultDate(value);
    return false;
}

Visibility VisibilityConverter::ToVisibility(const QVariant& value) const
{
    // Comparing two booleans with != flips the result when Invert is set: collapsed and inverted
    // together give Visible, as does neither, while just one of them gives Collapsed.
    return IsCollapsed(value) != Invert ? Visibility::Collapsed : Visibility::Visible;
}

QVariant VisibilityConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    // The type is checked as well because reading another type as Visibility can yield a value
    // that passes for Visible. Such input counts as not visible, so the answer equals Invert.
    const bool visible = value.value<Visibility>() == Visibility::Visible
                         && value.metaType() == QMetaType::fromType<Visibility>();
    return visible != Invert;
}

QVariant BooleanToAnythingConverter::Convert(const QVariant& value, const QVariant&) const
{
    // With the null check on, null has its own result; with it off, null gives FalseValue, like
    // anything else that is not a boolean true, the number 1 included.
    if (TruthIsNull(value))
        return IsNullValueCheckRequired ? _nullValue : FalseValue;
    if (value.metaType() == QMetaType::fromType<bool>() && value.toBool())
        return TrueValue;
    return FalseValue;
}

QVariant BooleanToAnythingConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    // The order decides when values coincide: if TrueValue equals FalseValue, the answer is true.
    // A value that matches none goes back unchanged.
    if (IsNullValueCheckRequired && TruthSame(value, _nullValue))
        return {};
    if (TruthSame(value, TrueValue))
        return true;
    if (TruthSame(value, FalseValue))
        return false;
    return value;
}

QVariant BooleanToBrushConverter::Convert(const QVariant& value, const QVariant&) const
{
    return value.metaType() == QMetaType::fromType<bool>() && value.toBool() ? TrueValue : FalseValue;
}

QVariant BooleanToBrushConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    if (TruthSame(value, TrueValue))
        return true;
    if (TruthSame(value, FalseValue))
        return false;
    return value;
}

QVariant BooleanToLocalizedTextConverter::Convert(const QVariant& value, const QVariant&) const
{
    const bool truth = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return Shared::Services::Localization::Localizer::LocalizeByKeyOrDefault(truth ? TrueValue : FalseValue);
}

QVariant SelectionModeConverter::Convert(const QVariant& value, const QVariant&) const
{
    const bool truth = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return QVariant::fromValue(truth ? ListSelectionMode::None : ListSelectionMode::Single);
}

QVariant EnumToBooleanConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (TruthIsNull(value) || TruthIsNull(parameter))
        return false;
    QString text = value.toString();
    // A value of a registered enumeration is compared by member name and anything else by its
    // text, so the number 3 matches "3".
    if (const auto meta = TruthEnumOf(value))
        text = QString::fromLatin1(meta->valueToKey(value.toInt()));
    return text.compare(parameter.toString(), Qt::CaseInsensitive) == 0;
}

QVariant EnumComparingConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (TruthIsNull(value))
        return FalseValue;
    const auto meta = TruthEnumOf(value);
    // Only builds the exception; the throw is at the point of use. An unusable parameter is
    // reported as an error, not as a mismatch that would quietly give FalseValue.
    const auto fail = [&] {
        const QString typeName = meta ? QString::fromLatin1(meta->enumName()) : QString::fromLatin1(value.typeName());
        return ArgumentException(QStringLiteral("Expected parameter \"%1\" to be a value of Enum %2")
                                     .arg(parameter.toString(), typeName));
    };
    bool numberOk = false;
    const int number = value.toInt(&numberOk);
    if (!numberOk)
        throw fail();
    std::optional<int> wanted;
    if (parameter.metaType() == QMetaType::fromType<QString>()) {
        const QString text = parameter.toString();
        bool ok = false;
        if (meta) {
            // A member name is tried first and must match in case. Digits are the fallback and,
            // when the enumeration is known, must name a defined member: with members 0 to 2, "2"
            // is accepted and "7" throws.
            const int key = meta->keyToValue(text.toLatin1().constData(), &ok);
            if (ok)
                wanted = key;
        }
        if (!wanted) {
            const int parsed = text.toInt(&ok);
            if (ok && (!meta || meta->valueToKey(parsed)))
                wanted = parsed;
        }
    } else if (!TruthIsNull(parameter)) {
        bool ok = false;
        // When the value's enumeration is known, the parameter must be of the very same type, so
        // an equal number from another enumeration, or a plain int, is refused.
        const int given = parameter.toInt(&ok);
        // The parameter itself must be a defined member.
        if (ok && (!meta || meta->valueToKey(given)) && (parameter.metaType() == value.metaType() || !meta))
            wanted = given;
    }
    if (!wanted)
        throw fail();
    return *wanted == number ? TrueValue : FalseValue;
}

QVariant EnumComparingConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw InvalidOperationException(QStringLiteral("Do not use Two-Way binding with this converter"));
}

QVariant EqualToValueConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    using Shared::Services::Localization::Localizer;
    const QStringList parts = parameter.toString().split(u',');
    const QString localizedValue = Localizer::LocalizeByKeyOrDefault(value.toString());
    // A comma turns the test round: "Open,x" is true when the value differs from "Open", and what
    // follows the first comma is ignored. Both sides are localized before comparing. Without a
    // comma the parameter is used untrimmed.
    if (parts.size() >= 2)
        return Localizer::LocalizeByKeyOrDefault(parts.first().trimmed()) != localizedValue;
    return Localizer::LocalizeByKeyOrDefault(parameter.toString()) == localizedValue;
}

} // namespace Kestrova::Converters

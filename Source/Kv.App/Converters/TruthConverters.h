/*
 * Turns bound values into booleans, visibilities, texts, colours or freely chosen values, and in
 * part back again. Convert goes one way and ConvertBack the other; a class that overrides neither
 * ConvertBack nor Neutral keeps what IValueConverter provides. Both directions are const, so the
 * settings live in fields that have to be filled before the conversion that should use them.
 * Neutral takes no value: the overrides here answer with a constant or with the current
 * FalseValue.
 */
#pragma once

#include "Kv.App/Converters/IValueConverter.h"

namespace Kestrova::Converters {

// The one notion of truth of the family.
class BooleanConverter : public IValueConverter
{
public:
    static bool Truth(const QVariant& value);
    // Both directions reduce the value to its truth, so a round trip gives a boolean back and not
    // the value that went in.
    QVariant Convert(const QVariant& value, const QVariant&) const override { return Truth(value); }
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override { return Truth(value); }
    QVariant Neutral() const override { return false; }
};

class BooleanInverter : public IValueConverter
{
public:
    // Throws InvalidCastException for a value that is no boolean.
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    // Negation is its own inverse, so one method serves both ways; a value that is no boolean
    // therefore throws on the way back too.
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override { return Convert(value, parameter); }
    QVariant Neutral() const override { return false; }
};

class VisibilityConverter : public IValueConverter
{
public:
    // Turns the way back around as well: when set, Visible comes back as false and Collapsed as
    // true.
    bool Invert = false;
    bool ZeroIsCollapsed = true;
    bool NullIsCollapsed = true;

    bool IsCollapsed(const QVariant& value) const;
    Visibility ToVisibility(const QVariant& value) const;
    QVariant Convert(const QVariant& value, const QVariant&) const override
    {
        // Wrapped as a Visibility, not as a number, so a reader has to take it out of the QVariant
        // as that type.
        return QVariant::fromValue(ToVisibility(value));
    }
    // True exactly for Visible, negated under Invert.
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
    // Collapsed even under Invert; the flag has no say here.
    QVariant Neutral() const override { return QVariant::fromValue(Visibility::Collapsed); }
};

class BooleanToAnythingConverter : public IValueConverter
{
public:
    QVariant FalseValue;
    QVariant TrueValue;
    // Kept apart from the null value itself, because a null QVariant is a legal choice there and
    // could not show whether one was set. Being public, it can be switched off again while
    // _nullValue stays.
    bool IsNullValueCheckRequired = false;

    const QVariant& NullValue() const { return _nullValue; }
    // Also asks for the null check, even for a null value.
    void SetNullValue(QVariant value)
    {
        _nullValue = std::move(value);
        IsNullValueCheckRequired = true;
    }

    QVariant Convert(const QVariant& value, const QVariant&) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
    // Read at the time of the call, so a later change of FalseValue shows; until it is set this is
    // an invalid QVariant.
    QVariant Neutral() const override { return FalseValue; }

private:
    QVariant _nullValue;
};

// The brushes are colours here.
class BooleanToBrushConverter : public IValueConverter
{
public:
    QVariant TrueValue;
    QVariant FalseValue;
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override;
    QVariant Neutral() const override { return FalseValue; }
};

class BooleanToLocalizedTextConverter : public IValueConverter
{
public:
    QString TrueValue;
    QString FalseValue;
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    // An empty text and not FalseValue, unlike the brush converter's neutral result.
    QVariant Neutral() const override { return QString(); }
};

// The list selection modes the converter answers.
enum class ListSelectionMode { None = 0, Single = 1 };

class SelectionModeConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant&) const override;
    // The way back maps nothing: whatever the target holds reaches the source unchanged.
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override { return value; }
};

class EnumToBooleanConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return false; }
};

class EnumComparingConverter : public IValueConverter
{
public:
    // With these defaults the result is a plain boolean; other values turn the same comparison
    // into a choice between two results.
    QVariant TrueValue = true;
    QVariant FalseValue = false;
    // Throws ArgumentException when the parameter is no value of the
    // value's enumeration.
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return FalseValue; }
};

class EqualToValueConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    // Returns the target's value as it is, without the parameter, so a boolean from the target
    // arrives as that boolean and not as the compared value.
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override { return value; }
    QVariant Neutral() const override { return false; }
};

class NoopConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant&) const override { return value; }
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override { return value; }
};

// The value itself, both ways: a binding to stop at in a debugger.
class DebugConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant&) const override { return value; }
    QVariant ConvertBack(const QVariant& value, const QVariant&) const override { return value; }
};

} // namespace Kestrova::Converters

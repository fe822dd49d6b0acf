/*
 * Turns strings, numbers, dates and visibilities into the forms bindings need; the QML-facing
 * methods reduce a Visibility to whether it equals Visible.
 */
#include "Kv.App/ConverterExtensions.h"

#include "Kv.Shared.Diagnostics/FormatException.h"

namespace Kestrova {

using Shared::Services::Extensions::Visibility;

Visibility ConverterExtensions::ToInvertedVisibility(Visibility visibility)
{
    return visibility == Visibility::Visible ? Visibility::Collapsed : Visibility::Visible;
}

Visibility ConverterExtensions::StringToVisibility(const QString& s)
{
    // Text made up only of whitespace counts as empty and collapses the item.
    return s.trimmed().isEmpty() ? Visibility::Collapsed : Visibility::Visible;
}

QUrl ConverterExtensions::ToUri(const QString& uri)
{
    const QUrl url(uri, QUrl::StrictMode);
    // Strict parsing still accepts relative references: "file.txt" is valid but has no scheme, so
    // it is the second test that makes it throw.
    if (!url.isValid() || url.isRelative())
        throw Shared::Diagnostics::FormatException("Invalid URI: The format of the URI could not be determined.");
    return url;
}

QString ConverterExtensions::ToDate(QDate date, const QLocale& locale)
{
    // The order of month, day and year is fixed; the locale supplies the month's name.
    return locale.toString(date, QStringLiteral("MMM d yyyy"));
}

bool ConverterFunctions::stringToVisible(const QString& s) const
{
    return ConverterExtensions::StringToVisibility(s) == Visibility::Visible;
}

bool ConverterFunctions::intToVisible(int i) const
{
    return ConverterExtensions::IntToVisibility(i) == Visibility::Visible;
}

bool ConverterFunctions::invertedIntToVisible(int i) const
{
    return ConverterExtensions::InvertedIntToVisibility(i) == Visibility::Visible;
}

bool ConverterFunctions::visibleWhenGreaterThanOne(int value) const
{
    return ConverterExtensions::VisibleWhenGreaterThanOne(value) == Visibility::Visible;
}

bool ConverterFunctions::visibleWhenEqualToOne(double value) const
{
    // The comparison is exact, so 1.0 shows the item and 1.001 hides it.
    return ConverterExtensions::VisibleWhenEqualToOne(value) == Visibility::Visible;
}

} // namespace Kestrova

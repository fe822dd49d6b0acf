#pragma once

#include "Kv.Shared.Services.UI/Extensions/Enums.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace Kestrova {

// Pure conversions for bindings; QML calls them through ConverterFunctions.
class ConverterExtensions
{
public:
    using Visibility = Shared::Services::Extensions::Visibility;

    static Visibility ToInvertedVisibility(Visibility visibility);
    static bool ToInvertedBool(bool value) { return !value; }
    static Visibility StringToVisibility(const QString& s);
    // Throws FormatException for a text that is no absolute URI.
    static QUrl ToUri(const QString& uri);
    // An image here is the URL a QML Image loads as its source; throws as ToUri.
    static QUrl ToBitmapImage(const QString& uri) { return ToUri(uri); }
    static std::optional<bool> ToNullableBool(bool value) { return value; }
    static QVariant ToSelf(const QVariant& value) { return value; }
    static Visibility IntToVisibility(int i) { return i > 0 ? Visibility::Visible : Visibility::Collapsed; }
    static Visibility InvertedIntToVisibility(int i) { return i > 0 ? Visibility::Collapsed : Visibility::Visible; }
    static Visibility InvertedBoolToVisibility(bool b) { return b ? Visibility::Collapsed : Visibility::Visible; }
    static Visibility ToVisibleWhenTrue(bool value) { return value ? Visibility::Visible : Visibility::Collapsed; }
    // "MMM d yyyy" in the given (by default the user's) locale.
    static QString ToDate(QDate date, const QLocale& locale = QLocale());
    static Visibility VisibleWhenGreaterThanOne(int value) { return value > 1 ? Visibility::Visible : Visibility::Collapsed; }
    static Visibility VisibleWhenEqualToOne(double value) { return value == 1.0 ? Visibility::Visible : Visibility::Collapsed; }
    static QString ToLower(const QString& value) { return value.toLower(); }
};

// The conversions for QML, where a visibility is the item's `visible`.
class ConverterFunctions : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE bool stringToVisible(const QString& s) const;
    Q_INVOKABLE bool intToVisible(int i) const;
    Q_INVOKABLE bool invertedIntToVisible(int i) const;
    Q_INVOKABLE bool visibleWhenGreaterThanOne(int value) const;
    Q_INVOKABLE bool visibleWhenEqualToOne(double value) const;
    Q_INVOKABLE bool toInvertedBool(bool value) const { return !value; }
    Q_INVOKABLE QString toDate(QDate date) const { return ConverterExtensions::ToDate(date); }
    Q_INVOKABLE QString toLower(const QString& value) const { return value.toLower(); }
};

} // namespace Kestrova

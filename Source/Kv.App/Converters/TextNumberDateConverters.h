#pragma once

#include "Kv.App/Converters/IValueConverter.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace Kestrova::AppData::Settings {
class AppSettings;
}

namespace Kestrova::Converters {

// How long ago a document was opened, in words ("3 hours"); the clock is the
// current time source, so virtual time moves it too.
class DateTimeConverter : public IValueConverter
{
public:
    static QDateTime Now();
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class DateTimeToFormattedStringConverter : public IValueConverter
{
public:
    QString FormatString;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class PercentageConverter : public IValueConverter
{
public:
    bool ConvertToDecimal = true;

    int Precision() const { return _precision; }
    void SetPrecision(int precision);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    // Zero for a value that is null or no number.
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;

private:
    int _precision = 0;
    QString _format = QStringLiteral("{0:P0}");
};

class PercentageToDecimalConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class Inflator : public IValueConverter
{
public:
    double Multiplier = 0;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
};

class DoubleInverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override { return Convert(value, parameter); }
};

// An unsigned value beyond the signed range is an OverflowException; the
// registry then answers 0.
class UInt32ToInt32Converter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant ConvertBack(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return 0; }
};

class SliderValueToColumnsCountConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class CountConverter : public IValueConverter
{
public:
    QString FormatEmpty;
    QString FormatSingular;
    QString FormatPlural;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class FileSizeConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class StringFormatter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// LetterCase: 0 keeps the text, 1 lower, 2 upper; another number throws
// ArgumentOutOfRangeException.
class LetterCaseConverter : public IValueConverter
{
public:
    int LetterCase = 0;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class EmailShortConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class LocalizeConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class FileLoggingModeToDescriptionConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// A page type's name as lists show it ("US Letter", "A4").
class PageTypeTranslator : public IValueConverter
{
public:
    static QString Translate(int pageType);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// "A4 - 210 x 297 mm": millimetres when IsMetric answers true, else inches.
// Another value is returned unchanged.
class PaperSizeConverter : public IValueConverter
{
public:
    // The canvas setting's current value in the store, read on every call;
    // false once the store is gone.
    static std::function<bool()> ReadIsMetric(std::weak_ptr<AppData::Settings::AppSettings> settings);
    // The application's store, once there is one.
    static bool ApplicationIsMetric();

    std::function<bool()> IsMetric;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// A key's name as shortcut lists show it ("Page down", "Numpad 5", "←").
class VirtualKeyToStringConverter : public IValueConverter
{
public:
    static QString KeyText(int keyCode);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return QString(); }
};

} // namespace Kestrova::Converters

/*
 * Turns numbers, dates, sizes, keys and texts into what the interface shows, and some of them back
 * again. A conversion typically reads the variant, works out a number or a key, and leaves the
 * wording to Localizer, CompositeFormatter or QLocale. Unreadable input is handled per converter:
 * as zero, null, an empty text or the value unchanged, while the 32-bit integer converters throw.
 * The relative date text rests on Now, whose anchor is shared by the whole process under a mutex.
 * Settings are public fields read at conversion time, except the percentage precision, which goes
 * through SetPrecision because a pattern is derived from it.
 */
#include "Kv.App/Converters/TextNumberDateConverters.h"

#include "Kv.DataModel/AppData/App/AppModelApp.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.DataModel/AppData/AppModel.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Document/Enums.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"
#include "Kv.Shared.Services.UI/Keyboard/Enums.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Numerics/CompositeFormatter.h"
#include "Kv.Shared.Types/Numerics/NumericExtensions.h"

#include <QLocale>
#include <QMetaEnum>

#include <cmath>
#include <limits>
#include <mutex>

namespace Kestrova::Converters {

namespace {

using Shared::Services::Localization::Localizer;
using Shared::Types::Numerics::CompositeFormatter;

QString TextConvertersLocalize(const QString& key) { return Localizer::LocalizeByKeyOrDefault(key); }

QString TextConvertersTextOf(const QVariant& value) { return value.toString(); }

bool TextConvertersIsText(const QVariant& value) { return value.metaType() == QMetaType::fromType<QString>(); }

// A date and time in the viewer's own time, written with the standard
// date items ("d" short date, "D" long date, "t" short time, "T" long time,
// "g" both short) or else a custom pattern ("ddd" the short day name).
struct TextConvertersLocalDateTime
{
    QDateTime Value;
    QString ToString(QStringView format, const QLocale& locale) const
    {
        const QDateTime local = Value.toLocalTime();
        // A lone letter is a standard item here and has to be caught before the last line, where
        // "d" would be read as a pattern for the day number.
        if (format == u"d")
            return locale.toString(local.date(), QLocale::ShortFormat);
        if (format == u"D")
            return locale.toString(local.date(), QLocale::LongFormat);
        if (format == u"t")
            return locale.toString(local.time(), QLocale::ShortFormat);
        if (format == u"T")
            return locale.toString(local.time(), QLocale::LongFormat);
        if (format.isEmpty() || format == u"g")
            return locale.toString(local, QLocale::ShortFormat);
        return locale.toString(local, format.toString());
    }
};

// Text that holds a number is read too. Anything unreadable counts as 0.0, so the converters built
// on this do not fail on a null or a wrong type.
double TextConvertersToDouble(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? number : 0.0;
}

} // namespace

QDateTime DateTimeConverter::Now()
{
    // The wall clock is read once per time source; from then on it moves with
    // that source, so a virtual source drives the relative texts.
    using Shared::Types::Async::ITimeSource;
    using Shared::Types::Async::TimeSource;
    static std::mutex mutex;
    // Held weakly so the anchor does not keep a replaced source alive. An expired pointer locks to
    // null and so differs from the current source, which forces a new anchor.
    static std::weak_ptr<ITimeSource> anchoredSource;
    static QDateTime anchorWall;
    static ITimeSource::Clock::time_point anchorTime;
    const std::shared_ptr<ITimeSource> source = TimeSource::Current();
    const std::lock_guard lock(mutex);
    if (anchoredSource.lock() != source) {
        anchoredSource = source;
        anchorWall = QDateTime::currentDateTime();
        anchorTime = source->Now();
    }
    // Only the difference between two readings of the same source is used, so its epoch does not
    // matter. A source moved on by 90 minutes gives anchorWall plus 5,400,000 ms.
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(source->Now() - anchorTime);
    return anchorWall.addMSecs(elapsed.count());
}

QVariant DateTimeConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (value.metaType() != QMetaType::fromType<QDateTime>() || !value.toDateTime().isValid())
        return TextConvertersLocalize(QStringLiteral("NeverOpened"));
    const QDateTime when = value.toDateTime();
    const QString key = TextConvertersIsText(parameter) ? parameter.toString() : QString();
    const QDateTime now = Now();
    // The counts below come from this difference by integer division, which drops the remainder:
    // 90 minutes is 5,400,000 ms and gives 1 hour.
    const qint64 ageMs = when.msecsTo(now);
    constexpr qint64 minute = 60'000;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;

    // Times in the future pass this test as well, so a document stamped ahead of the clock reads
    // as just opened and no negative count arises.
    if (when.addSecs(60) > now)
        return TextConvertersLocalize(QStringLiteral("OpenedJustNow"));
    qint64 count = 0;
    QString unit;
    if (when.addSecs(3600) > now) {
        count = ageMs / minute;
        unit = QStringLiteral("minute");
    } else if (when.addDays(1) > now) {
        count = ageMs / hour;
        unit = QStringLiteral("hour");
    } else if (when.addDays(7) > now) {
        if (ageMs == day)
            return Localizer::LocalizeByKeyOrDefault(key + QStringLiteral("Absolute"), QStringLiteral("yesterday"));
        count = ageMs / day;
        unit = QStringLiteral("day");
    } else {
        // Midnight UTC on the first day of year 1 stands for no date; unchecked, it would be shown
        // as a real one.
        if (when == QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC))
            return TextConvertersLocalize(QStringLiteral("NeverOpened"));
        // The day as the user's clock had it, whatever zone the time came in.
        return Localizer::LocalizeByKeyOrDefaultRaw(key + QStringLiteral("Absolute"),
                                                    QLocale().toString(when.toLocalTime().date(), QLocale::ShortFormat));
    }
    if (count >= 2)
        unit += u's';
    // With a key, the localized sentence receives the count and the untranslated unit word.
    // Without one, the text is the count and the translated unit, so an age of 3 hours looks up
    // "hours" and 1 hour looks up "hour".
    if (!key.isEmpty())
        return Localizer::LocalizeByKeyOrDefault(key, count, unit);
    return CompositeFormatter::Format(u"{0} {1}", count, TextConvertersLocalize(unit));
}

QVariant DateTimeToFormattedStringConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (value.metaType() != QMetaType::fromType<QDateTime>())
        return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC).toString(Qt::ISODate);
    const QDateTime when = value.toDateTime();
    // A text parameter wins over FormatString, and both show local time. With neither, the ISO
    // text keeps the value's own zone.
    if (TextConvertersIsText(parameter))
        return QLocale().toString(when.toLocalTime(), parameter.toString());
    if (!FormatString.isEmpty())
        return QLocale().toString(when.toLocalTime(), FormatString);
    return when.toString(Qt::ISODate);
}

void PercentageConverter::SetPrecision(int precision)
{
    _precision = precision;
    // Doubled braces survive formatting as single ones, so precision 2 yields "{0:P2}". The
    // pattern is kept for Convert and must stay in step with _precision, so both are set only
    // here.
    _format = CompositeFormatter::Format(u"{{0:P{0}}}", precision);
}

QVariant PercentageConverter::Convert(const QVariant& value, const QVariant&) const
{
    const double number = TextConvertersToDouble(value);
    // The P form takes a fraction, 0.25 for 25%, while the other branch takes the percentage
    // itself and just appends the sign.
    if (ConvertToDecimal)
        return CompositeFormatter::Format(_format, number);
    return CompositeFormatter::Format(u"{0}%", number);
}

QVariant PercentageConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    if (value.isNull())
        return 0;
    QString text = value.toString();
    // The sign goes first and the trim follows, so "25 %" also parses. The number is read by the
    // default locale and becomes 0.25 with ConvertToDecimal, or stays 25.
    text.remove(u'%');
    bool ok = false;
    const double number = QLocale().toDouble(text.trimmed(), &ok);
    if (!ok)
        return 0;
    return ConvertToDecimal ? number / 100.0 : number;
}

QVariant PercentageToDecimalConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The value is read as a whole number, so 45 gives 0.45 and fractions of a percent are not
    // kept.
    return static_cast<double>(value.toInt()) / 100.0;
}

QVariant Inflator::Convert(const QVariant& value, const QVariant&) const
{
    return TextConvertersToDouble(value) * Multiplier;
}

QVariant Inflator::ConvertBack(const QVariant& value, const QVariant&) const
{
    // A multiplier of 0, which is the default, cannot be undone; the value goes back as it came
    // instead of being divided by zero.
    if (Multiplier == 0)
        return value;
    return TextConvertersToDouble(value) / Multiplier;
}

QVariant DoubleInverter::Convert(const QVariant& value, const QVariant&) const
{
    return -TextConvertersToDouble(value);
}

QVariant UInt32ToInt32Converter::Convert(const QVariant& value, const QVariant&) const
{
    bool ok = false;
    // A 64-bit read holds both 32-bit ranges, so the limits can be tested before the narrowing
    // cast: 3,000,000,000 exceeds 2,147,483,647 and throws. Unreadable input throws the same
    // exception.
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number > std::numeric_limits<int32_t>::max() || number < std::numeric_limits<int32_t>::min())
        throw Shared::Diagnostics::OverflowException(QStringLiteral("Value was either too large or too small for an Int32."));
    return static_cast<int32_t>(number);
}

QVariant UInt32ToInt32Converter::ConvertBack(const QVariant& value, const QVariant&) const
{
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    // Negative numbers are refused, since the cast would wrap -1 to 4,294,967,295.
    if (!ok || number < 0 || number > std::numeric_limits<uint32_t>::max())
        throw Shared::Diagnostics::OverflowException(QStringLiteral("Value was either too large or too small for a UInt32."));
    return static_cast<uint32_t>(number);
}

QVariant SliderValueToColumnsCountConverter::Convert(const QVariant& value, const QVariant&) const
{
    const int count = value.toInt();
    return CompositeFormatter::Format(u"{0} {1}", count,
                                      TextConvertersLocalize(count > 1 ? QStringLiteral("columns") : QStringLiteral("column")));
}

QVariant CountConverter::Convert(const QVariant& value, const QVariant&) const
{
    return Shared::Types::Numerics::NumericExtensions::CreateCountLabel(value.toInt(), FormatEmpty, FormatSingular,
                                                                        FormatPlural);
}

QVariant FileSizeConverter::Convert(const QVariant& value, const QVariant&) const
{
    const qlonglong bytes = value.toLongLong();
    // A negative count is no size; it reads as nothing stored.
    return Shared::Types::Numerics::NumericExtensions::ReadableFileSize(bytes < 0 ? 0u : static_cast<uint64_t>(bytes));
}

QVariant StringFormatter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (value.isNull())
        return {};
    if (TextConvertersIsText(parameter)) {
        // No date, no text.
        if (value.metaType() == QMetaType::fromType<QDateTime>() && !value.toDateTime().isValid())
            return QString();
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return CompositeFormatter::Format(parameter.toString(), TextConvertersLocalDateTime{value.toDateTime()});
        // Text is kept out of the number path because it may convert too: "007" would lose its
        // zeros.
        if (value.canConvert<double>() && value.metaType() != QMetaType::fromType<QString>())
            return CompositeFormatter::Format(parameter.toString(), value.toDouble());
        return CompositeFormatter::Format(parameter.toString(), TextConvertersTextOf(value));
    }
    return TextConvertersTextOf(value);
}

QVariant LetterCaseConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.isNull())
        return {};
    const QString text = TextConvertersTextOf(value);
    // Case changes follow the default locale's rules, so the same text can come out differently
    // between languages.
    switch (LetterCase) {
    case static_cast<int>(Enumerations::LetterCase::None):
        return text;
    case static_cast<int>(Enumerations::LetterCase::Lower):
        return QLocale().toLower(text);
    case static_cast<int>(Enumerations::LetterCase::Upper):
        return QLocale().toUpper(text);
    default:
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("LetterCase"), LetterCase, QString());
    }
}

QVariant EmailShortConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (!TextConvertersIsText(value))
        return value;
    const QString text = value.toString();
    // The first @ counts, so "a@b@c" gives "a", and a text that starts with it gives an empty
    // text. Without one the value passes unchanged.
    const qsizetype at = text.indexOf(u'@');
    return at < 0 ? value : QVariant(text.left(at));
}

QVariant LocalizeConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    if (!TextConvertersIsText(parameter))
        return QString();
    return Localizer::LocalizeByKeyOrDefaultRaw(parameter.toString(), QVariantList{value});
}

QVariant FileLoggingModeToDescriptionConverter::Convert(const QVariant& value, const QVariant&) const
{
    bool ok = false;
    const int mode = value.toInt(&ok);
    // Needed because a failed read also returns 0, which would otherwise show the disabled
    // description.
    if (!ok)
        return {};
    switch (mode) {
    case 0:
        return TextConvertersLocalize(QStringLiteral("FileLoggingModeDisabledDescription"));
    case 1:
        return TextConvertersLocalize(QStringLiteral("FileLoggingModeEnabledDescription"));
    case 2:
        return TextConvertersLocalize(QStringLiteral("FileLoggingModeDetailedDescription"));
    default:
        return {};
    }
}

QString PageTypeTranslator::Translate(int pageType)
{
    using Shared::Document::PageType;
    if (pageType == static_cast<int>(PageType::USLetter))
        return QStringLiteral("US Letter");
    if (pageType == static_cast<int>(PageType::USLegal))
        return QStringLiteral("US Legal");
    // valueToKey gives null for a number that is no member, which then shows as digits. Since the
    // member's own name is displayed, renaming a member changes the visible text.
    const char* name = QMetaEnum::fromType<PageType>().valueToKey(pageType);
    return name ? QString::fromLatin1(name) : QString::number(pageType);
}

QVariant PageTypeTranslator::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() == QMetaType::fromType<Shared::Document::PageType>())
        return Translate(static_cast<int>(value.value<Shared::Document::PageType>()));
    return Translate(value.toInt());
}

std::function<bool()> PaperSizeConverter::ReadIsMetric(std::weak_ptr<AppData::Settings::AppSettings> settings)
{
    // The function holds the store weakly, so whoever keeps it does not prolong the store's life.
    // Locking on each call keeps the store alive just while it is read.
    return [settings = std::move(settings)] {
        const auto store = settings.lock();
        return store && store->Get(AppData::Settings::Keys::IsMetric);
    };
}

bool PaperSizeConverter::ApplicationIsMetric()
{
    const auto model = AppData::AppModel::Instance();
    // Tested from left to right, so a missing model or app answers false instead of being
    // dereferenced.
    return model && model->App() && ReadIsMetric(model->App()->Settings())();
}

QVariant PaperSizeConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Types::Numerics::LengthUnit;
    if (value.metaType() != QMetaType::fromType<Shared::Document::PaperSize>())
        return value;
    const auto size = value.value<Shared::Document::PaperSize>();
    // The first test is whether a function is set at all, as calling an empty one would throw.
    // Without one, sizes are in inches.
    const bool metric = IsMetric && IsMetric();
    const auto dimensions = size.As(metric ? LengthUnit::Millimeters : LengthUnit::Inches);
    // The # places drop a zero fraction, so letter paper reads "US Letter - 8.5 x 11 in".
    const QString text = CompositeFormatter::Format(u"{0:#.#} x {1:#.#} {2}", dimensions.Width(), dimensions.Height(),
                                                    metric ? QStringLiteral("mm") : QStringLiteral("in"));
    return PageTypeTranslator::Translate(static_cast<int>(size.Type())) + QStringLiteral(" - ") + text;
}

QString VirtualKeyToStringConverter::KeyText(int keyCode)
{
    // Punctuation keys are answered here, before the name lookup, and skip the replacements below.
    switch (keyCode) {
    case 186: return QStringLiteral(";");
    case 187: return QStringLiteral("+");
    case 188: return QStringLiteral(",");
    case 189: return QStringLiteral("-");
    case 190: return QStringLiteral(".");
    case 191: return QStringLiteral("/");
    case 192: return QStringLiteral("`");
    case 219: return QStringLiteral("[");
    case 220: return QStringLiteral("\\");
    case 221: return QStringLiteral("]");
    case 222: return QStringLiteral("'");
    default: break;
    }
    const char* name = QMetaEnum::fromType<Shared::Services::Keyboard::VirtualKey>().valueToKey(keyCode);
    QString text = name ? QString::fromLatin1(name) : QString::number(keyCode);
    // Order matters, since each pair works on the result of the one before. "NumberPad5" becomes
    // "Numpad 5" only because NumberPad precedes Number; otherwise it would end as "Pad5". PageUp
    // likewise has to precede Up, and its lower-case "up" keeps the later pair from matching.
    static const std::pair<const char16_t*, const char16_t*> replacements[] = {
        {u"NumberPad", u"Numpad "}, {u"Control", u"Ctrl"},      {u"Menu", u"Alt"},         {u"Number", u""},
        {u"Subtract", u"Numpad -"}, {u"PageUp", u"Page up"},    {u"PageDown", u"Page down"}, {u"Add", u"Numpad +"},
        {u"Left", u"\u2190"},       {u"Right", u"\u2192"},      {u"Up", u"\u2191"},        {u"Down", u"\u2193"},
        {u"CapitalLock", u"Caps"},
    };
    for (const auto& [from, to] : replacements)
        text.replace(QString::fromUtf16(from), QString::fromUtf16(to));
    return text;
}

QVariant VirtualKeyToStringConverter::Convert(const QVariant& value, const QVariant&) const
{
    if (value.metaType() == QMetaType::fromType<Shared::Services::Keyboard::VirtualKey>())
        return KeyText(static_cast<int>(value.value<Shared::Services::Keyboard::VirtualKey>()));
    if (value.metaType() == QMetaType::fromType<int>())
        return KeyText(value.toInt());
    return QString();
}

} // namespace Kestrova::Converters

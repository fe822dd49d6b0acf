/*
 * Checks the converters that turn dates, numbers, file sizes, paper sizes, enum members and keys
 * into text for display. The fixture replaces two process-wide services before each test: a
 * localizer that echoes the key and arguments it was asked for, and a virtual clock that the tests
 * move by hand. An expected string such as "Opened(3|hours)" therefore shows which key a converter
 * chose and what it passed along, not a real translation. Many tests also change the default
 * QLocale, which the fixture sets back afterwards. Most converters are called directly, and a few
 * are reached by key through ConverterRegistry.
 */
#include "Kv.App/Components/ZoomConverter.h"
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/DisplayNameConverters.h"
#include "Kv.App/Converters/TextNumberDateConverters.h"
#include "Kv.App/SliderValueConverter.h"
#include "Kv.DataModel/AppData/App/Settings/AppSettings.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Document/PaperSize.h"
#include "Kv.Shared.Diagnostics/OverflowException.h"
#include "Kv.Shared.Services.UI/Keyboard/Enums.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/TimeSource.h"
#include "Kv.Shared.Types/Async/VirtualTimeSource.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ctime>

namespace text_number_date_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;
using namespace std::chrono_literals;
using Shared::Services::Keyboard::VirtualKey;

// Texts that show which key and arguments were asked for.
class EchoLocalization : public Shared::Services::Localization::ILocalizationService
{
public:
    // A key without arguments comes back bare. Otherwise the arguments are joined with a bar
    // inside parentheses, so "Opened" with 3 and "hours" gives "Opened(3|hours)".
    static QString Echo(const QString& key, const QVariantList& args)
    {
        if (args.isEmpty())
            return key;
        QStringList texts;
        for (const QVariant& arg : args)
            texts << arg.toString();
        return key + u'(' + texts.join(u'|') + u')';
    }
    QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override { return Echo(key, args); }
    // The "raw:" prefix is what tells the two lookups apart in an expected text. A converter that
    // switched from one lookup to the other would fail its test even with the same key and
    // arguments.
    QString LocalizeByKeyOrDefaultRaw(const QString& key, const QVariantList& args) override
    {
        return QStringLiteral("raw:") + Echo(key, args);
    }
    void SetLanguageOverride(const QString&) override {}
    QString GetLanguageOverride() override { return {}; }
    QStringList GetSupportedLanguageCodes() override { return {}; }
};

class TextNumberDateConvertersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Shared::Services::Localization::Localizer::SetService(std::make_shared<EchoLocalization>());
        _time = std::make_shared<Shared::Types::Async::VirtualTimeSource>();
        // SetCurrent hands back the source it replaces. It is kept so that TearDown can restore it
        // for tests outside this fixture.
        _previous = Shared::Types::Async::TimeSource::SetCurrent(_time);
    }
    void TearDown() override
    {
        Shared::Types::Async::TimeSource::SetCurrent(_previous);
        // QLocale::setDefault acts on the whole process, so a test that chose en_US or de_DE would
        // otherwise pass its number format on to the next one.
        QLocale::setDefault(QLocale::system());
    }

    // Kept under its concrete type because the tests call Advance on it.
    std::shared_ptr<Shared::Types::Async::VirtualTimeSource> _time;
    std::shared_ptr<Shared::Types::Async::ITimeSource> _previous;
};

TEST_F(TextNumberDateConvertersTest, RelativeDatesByAge)
{
    struct Case
    {
        const char* Name;
        // How far before the clock's present the converted date lies; it is subtracted from one
        // shared reading.
        qint64 AgeMs;
        QVariant Parameter;
        QString Expected;
    };
    // Read once, from the same clock the converter uses. The rows at exactly 24 h rely on this:
    // the virtual clock stands still between the reading and the conversion, so the age is 24 h to
    // the millisecond.
    const QDateTime now = DateTimeConverter::Now();
    const qint64 second = 1000;
    const qint64 hour = 3600 * second;
    // Built with the default locale rather than written out, so the row for 8 days holds whatever
    // date format the machine uses.
    const QString shortDate = QLocale().toString(now.addMSecs(-8 * 24 * hour).date(), QLocale::ShortFormat);
    // Ages are cut down to whole units: 90 s is "1 minute" and 25 h is "1 day". Exactly 24 h is a
    // case of its own and asks for a "yesterday" text. A parameter serves as the key, with
    // "Absolute" appended when no count is shown: "Opened" becomes "OpenedAbsolute". At 8 days the
    // count gives way to a short date, fetched through the raw lookup.
    const Case cases[] = {
        {"30 s", 30 * second, {}, QStringLiteral("OpenedJustNow")},
        {"90 s", 90 * second, {}, QStringLiteral("1 minute")},
        {"3 h", 3 * hour, {}, QStringLiteral("3 hours")},
        {"3 h with key", 3 * hour, QStringLiteral("Opened"), QStringLiteral("Opened(3|hours)")},
        {"exactly 24 h", 24 * hour, {}, QStringLiteral("Absolute(yesterday)")},
        {"exactly 24 h with key", 24 * hour, QStringLiteral("Opened"), QStringLiteral("OpenedAbsolute(yesterday)")},
        {"25 h", 25 * hour, {}, QStringLiteral("1 day")},
        {"6 days", 6 * 24 * hour + second, {}, QStringLiteral("6 days")},
        {"8 days with key", 8 * 24 * hour, QStringLiteral("Opened"), QStringLiteral("raw:OpenedAbsolute(") + shortDate + u')'},
    };
    const DateTimeConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(converter.Convert(now.addMSecs(-c.AgeMs), c.Parameter).toString(), c.Expected);
    }
    // The first moment of year 1 stands for no date at all. A value that is not a date, like the
    // text on the next line, gets the same answer.
    EXPECT_EQ(converter.Convert(QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC), {}).toString(), QStringLiteral("NeverOpened"));
    EXPECT_EQ(converter.Convert(QStringLiteral("yesterday"), {}).toString(), QStringLiteral("NeverOpened"));
}

// A cloud document's times come in UTC: an older one shows the day of the
// user's own clock, which far east of UTC is often the next one.
TEST_F(TextNumberDateConvertersTest, AnOlderTimeShowsTheDayOfTheUsersTimeZone)
{
    // A null result means the variable was not set, which differs from set but empty. The restore
    // below needs that difference to choose between unsetting and writing back.
    const QByteArray zone = qgetenv("TZ");
    // The sign in a POSIX zone is reversed: "UTC-14" is 14 hours ahead of UTC.
    qputenv("TZ", "UTC-14");
    // Makes the C library read the changed variable; without it the old zone could stay in force.
    tzset();
    // 20:00 UTC plus 14 hours is 10:00 on the next day, so the local date differs from the UTC
    // date. The age lies between 7 days 4 hours and 8 days 4 hours whatever the hour is now, old
    // enough for a date instead of a count.
    const QDateTime opened(DateTimeConverter::Now().toUTC().date().addDays(-8), QTime(20, 0), Qt::UTC);
    const QDate local = opened.toLocalTime().date();
    const QString shown = DateTimeConverter().Convert(opened, QStringLiteral("Opened")).toString();
    // The zone is restored before any check, because a failing ASSERT leaves the function at once
    // and would skip the restore.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    // Guards the premise: if the zone change had no effect, both dates would be equal and the next
    // check would prove nothing.
    ASSERT_EQ(local, opened.date().addDays(1)) << "the zone did not take";
    EXPECT_EQ(shown, QStringLiteral("raw:OpenedAbsolute(") + QLocale().toString(local, QLocale::ShortFormat) + u')');
}

TEST_F(TextNumberDateConvertersTest, RelativeDatesFollowTheTimeSource)
{
    const DateTimeConverter converter;
    const QDateTime opened = DateTimeConverter::Now();
    EXPECT_EQ(converter.Convert(opened, {}).toString(), QStringLiteral("OpenedJustNow"));
    _time->Advance(90s);
    EXPECT_EQ(converter.Convert(opened, {}).toString(), QStringLiteral("1 minute"));
    // The advances add up: 90 s and 2 h make 2 h 1 min 30 s, and the rest below a full hour is
    // dropped.
    _time->Advance(2h);
    EXPECT_EQ(converter.Convert(opened, {}).toString(), QStringLiteral("2 hours"));
}

TEST_F(TextNumberDateConvertersTest, NumbersInTheUsersCulture)
{
    struct Case
    {
        const char* Locale;
        QString Percent;
        QString Bytes;
        QString Kilobytes;
        QString Gigabytes;
        QString Slider;
    };
    // The two locales swap the roles of point and comma, so a converter that ignored the default
    // locale would fail one of the rows: 1,023 against 1.023, and 2.5 against 2,5.
    const Case cases[] = {
        {"en_US", QStringLiteral("25%"), QStringLiteral("1,023 B"), QStringLiteral("1 KB"), QStringLiteral("1 GB"), QStringLiteral("2.5")},
        {"de_DE", QStringLiteral("25%"), QStringLiteral("1.023 B"), QStringLiteral("1 KB"), QStringLiteral("1 GB"), QStringLiteral("2,5")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Locale);
        // Set before the converters are made, so the result does not depend on whether they read
        // the locale when built or when used.
        QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
        PercentageConverter percent;
        EXPECT_EQ(percent.Convert(0.25, {}).toString(), c.Percent);
        EXPECT_DOUBLE_EQ(percent.ConvertBack(QStringLiteral("25%"), {}).toDouble(), 0.25);
        // Text that holds no number, and a null value, both read back as 0 instead of raising an
        // error.
        EXPECT_EQ(percent.ConvertBack(QStringLiteral("a quarter"), {}), QVariant(0));
        EXPECT_EQ(percent.ConvertBack(QVariant(), {}), QVariant(0));
        const FileSizeConverter size;
        // The unit changes at 1024, not 1000: 1023 is still bytes, 1024 is 1 KB, and 1073741824 is
        // 1024 x 1024 x 1024, so 1 GB.
        EXPECT_EQ(size.Convert(qint64(1023), {}).toString(), c.Bytes);
        EXPECT_EQ(size.Convert(qint64(1024), {}).toString(), c.Kilobytes);
        EXPECT_EQ(size.Convert(qint64(1073741824), {}).toString(), c.Gigabytes);
        // One decimal is kept, so 2.54 becomes 2.5.
        EXPECT_EQ(SliderValueConverter().Convert(2.54, {}).toString(), c.Slider);
    }
}

TEST_F(TextNumberDateConvertersTest, PercentPrecisionAndPlainPercent)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    PercentageConverter percent;
    percent.SetPrecision(2);
    EXPECT_EQ(percent.Convert(0.12345, {}).toString(), QStringLiteral("12.35%"));
    // With this off the value already counts as a percentage, and the factor of 100 is left out in
    // both directions: 25 gives "25%" and "25%" gives 25.
    percent.ConvertToDecimal = false;
    EXPECT_EQ(percent.Convert(25, {}).toString(), QStringLiteral("25%"));
    EXPECT_DOUBLE_EQ(percent.ConvertBack(QStringLiteral("25%"), {}).toDouble(), 25.0);
    EXPECT_DOUBLE_EQ(PercentageToDecimalConverter().Convert(25, {}).toDouble(), 0.25);
}

TEST_F(TextNumberDateConvertersTest, ZoomHalvesGoToTheEvenNeighbour)
{
    // 0.125 x 100 is 12.5 and goes down to 12, while 0.375 x 100 is 37.5 and goes up to 38. Both
    // factors are exact in binary, so these are true ties; plain rounding up would give 13 for the
    // first.
    EXPECT_EQ(Components::ZoomConverter::ToDisplay(0.125, 100), 12);
    EXPECT_EQ(Components::ZoomConverter::ToDisplay(0.375, 100), 38);
}

TEST_F(TextNumberDateConvertersTest, SmallNumericAdapters)
{
    EXPECT_DOUBLE_EQ(DoubleInverter().Convert(2.5, {}).toDouble(), -2.5);
    Inflator inflator;
    // Before a multiplier is set the value passes through unchanged. With 4, Convert multiplies (2
    // to 8) and ConvertBack divides (8 to 2).
    EXPECT_EQ(inflator.ConvertBack(7.0, {}), QVariant(7.0));
    inflator.Multiplier = 4;
    EXPECT_DOUBLE_EQ(inflator.Convert(2.0, {}).toDouble(), 8.0);
    EXPECT_DOUBLE_EQ(inflator.ConvertBack(8.0, {}).toDouble(), 2.0);

    const UInt32ToInt32Converter signedness;
    // 2147483647 is the largest signed 32-bit value and still converts; one more throws instead of
    // wrapping to a negative number.
    EXPECT_EQ(signedness.Convert(QVariant::fromValue<uint32_t>(2147483647u), {}), QVariant(2147483647));
    EXPECT_THROW(signedness.Convert(QVariant::fromValue<uint32_t>(2147483648u), {}), Shared::Diagnostics::OverflowException);
    // In a binding the overflow is logged and reads as 0.
    EXPECT_EQ(ConverterRegistry::Instance().convert(QStringLiteral("Converters.UInt32ToInt32"),
                                                    QVariant::fromValue<uint32_t>(4000000000u)),
              QVariant(0));

    EXPECT_EQ(SliderValueToColumnsCountConverter().Convert(1, {}).toString(), QStringLiteral("1 column"));
    EXPECT_EQ(SliderValueToColumnsCountConverter().Convert(3, {}).toString(), QStringLiteral("3 columns"));
    CountConverter count;
    count.FormatEmpty = QStringLiteral("No files");
    count.FormatSingular = QStringLiteral("{0} file");
    count.FormatPlural = QStringLiteral("{0} files");
    EXPECT_EQ(count.Convert(0, {}).toString(), QStringLiteral("No files"));
    // The singular format is not for 1 alone: -1 takes it too, while 0 has its own format.
    EXPECT_EQ(count.Convert(-1, {}).toString(), QStringLiteral("-1 file"));
    EXPECT_EQ(count.Convert(5, {}).toString(), QStringLiteral("5 files"));
}

TEST_F(TextNumberDateConvertersTest, TextConverters)
{
    LetterCaseConverter letterCase;
    // Null stays null and does not become an empty text.
    EXPECT_TRUE(letterCase.Convert(QVariant(), {}).isNull());
    EXPECT_EQ(letterCase.Convert(QStringLiteral("Mixed"), {}).toString(), QStringLiteral("Mixed"));
    letterCase.LetterCase = 2;
    EXPECT_EQ(letterCase.Convert(QStringLiteral("Mixed"), {}).toString(), QStringLiteral("MIXED"));
    letterCase.LetterCase = 3;
    // 3 lies outside the accepted settings and throws, instead of leaving the text as it is.
    EXPECT_THROW(letterCase.Convert(QStringLiteral("Mixed"), {}), Shared::Diagnostics::ArgumentOutOfRangeException);

    // The cut is at the first @; cutting at the last one would leave "ann@x". A value that is not
    // text, such as 42, comes back untouched.
    EXPECT_EQ(EmailShortConverter().Convert(QStringLiteral("ann@x@y"), {}).toString(), QStringLiteral("ann"));
    EXPECT_EQ(EmailShortConverter().Convert(42, {}), QVariant(42));
    EXPECT_TRUE(StringFormatter().Convert(QVariant(), QStringLiteral("{0}")).isNull());
    EXPECT_EQ(StringFormatter().Convert(QStringLiteral("x"), QStringLiteral("<{0}>")).toString(), QStringLiteral("<x>"));
    // The parameter is the key and the value its argument. Without a key the result is an empty
    // text.
    EXPECT_EQ(LocalizeConverter().Convert(3, QStringLiteral("Pages")).toString(), QStringLiteral("raw:Pages(3)"));
    EXPECT_EQ(LocalizeConverter().Convert(3, {}).toString(), QString());
    const FileLoggingModeToDescriptionConverter logging;
    EXPECT_EQ(logging.Convert(2, {}).toString(), QStringLiteral("FileLoggingModeDetailedDescription"));
    EXPECT_TRUE(logging.Convert(3, {}).isNull());
}

TEST_F(TextNumberDateConvertersTest, PaperSizesInTheCanvasUnit)
{
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    PaperSizeConverter converter;
    const QVariant letter = QVariant::fromValue(Shared::Document::PaperSize::USLetter());
    EXPECT_EQ(converter.Convert(letter, {}).toString(), QStringLiteral("US Letter - 8.5 x 11 in"));
    // A callable rather than a flag, so a converter that already exists can change its unit
    // between two calls.
    converter.IsMetric = [] { return true; };
    // The width is worked out from the stored size, which gives 209.9 and not the nominal 210.
    EXPECT_EQ(converter.Convert(QVariant::fromValue(Shared::Document::PaperSize::A4()), {}).toString(),
              QStringLiteral("A4 - 209.9 x 297 mm"));
    EXPECT_EQ(converter.Convert(QStringLiteral("A4"), {}).toString(), QStringLiteral("A4"));

    // The canvas setting is read from the store on every call.
    QTemporaryDir dir;
    // The store's files live in the temporary directory, which is declared first and so outlives
    // the store.
    auto settings = std::make_shared<AppData::Settings::AppSettings>(dir.filePath(QStringLiteral("local.json")),
                                                                     dir.filePath(QStringLiteral("roaming.json")));
    converter.IsMetric = PaperSizeConverter::ReadIsMetric(settings);
    EXPECT_EQ(converter.Convert(letter, {}).toString(), QStringLiteral("US Letter - 8.5 x 11 in"));
    settings->Set(AppData::Settings::Keys::IsMetric, true);
    // 8.5 x 25.4 is 215.9 and 11 x 25.4 is 279.4.
    EXPECT_EQ(converter.Convert(letter, {}).toString(), QStringLiteral("US Letter - 215.9 x 279.4 mm"));
    // Drops the test's own reference to the store. The callable must not keep the store alive: if
    // it did, it would still read true and the next line would show millimetres.
    settings.reset();
    EXPECT_EQ(converter.Convert(letter, {}).toString(), QStringLiteral("US Letter - 8.5 x 11 in"));
    // The binding key reads the application's store; without one, inches.
    EXPECT_TRUE(ConverterRegistry::Instance().convert(QStringLiteral("Converters.PaperSize"), letter).toString().endsWith(u" in"));
}

TEST_F(TextNumberDateConvertersTest, EnumDisplayNames)
{
    // The echo service answers each key with itself, so no text exists and
    // the member's own name is shown; a language goes in front of the key.
    EnumToShortDisplayNameConverter converter;
    EXPECT_EQ(converter.Convert(QVariant::fromValue(VirtualKey::PageDown), {}).toString(), QStringLiteral("PageDown"));
    class Translated : public EchoLocalization
    {
    public:
        QString LocalizeByKeyOrDefault(const QString& key, const QVariantList& args) override
        {
            // The one key with a text is made of the language, the enum's type name, the member
            // and the parameter: "/de/", "VirtualKey", "PageDown", "Short". Other keys are echoed,
            // which the converter takes as having no text.
            return key == QStringLiteral("/de/VirtualKeyPageDownShort") ? QStringLiteral("Bild ab") : Echo(key, args);
        }
    };
    Shared::Services::Localization::Localizer::SetService(std::make_shared<Translated>());
    converter.Language = QStringLiteral("de");
    EXPECT_EQ(converter.Convert(QVariant::fromValue(VirtualKey::PageDown), QStringLiteral("Short")).toString(), QStringLiteral("Bild ab"));
    // The fallback is the bare member name, without the language or the "Short" suffix.
    EXPECT_EQ(converter.Convert(QVariant::fromValue(VirtualKey::PageUp), QStringLiteral("Short")).toString(), QStringLiteral("PageUp"));
}

TEST_F(TextNumberDateConvertersTest, KeyNames)
{
    struct Case
    {
        QVariant Key;
        QString Expected;
    };
    // Names are written for people: "PageDown" becomes "Page down" and the left arrow becomes a
    // sign, which also marks the left one of two Shift keys. A key may be given by number alone,
    // as 220 is. A text is not a key, even if it spells a member's name, and gives an empty
    // result.
    const Case cases[] = {
        {QVariant::fromValue(VirtualKey::PageDown), QStringLiteral("Page down")},
        {QVariant::fromValue(VirtualKey::NumberPad5), QStringLiteral("Numpad 5")},
        {QVariant::fromValue(VirtualKey::Left), QStringLiteral("\u2190")},
        {QVariant::fromValue(VirtualKey::LeftShift), QStringLiteral("\u2190Shift")},
        {QVariant::fromValue(static_cast<VirtualKey>(220)), QStringLiteral("\\")},
        {QVariant::fromValue(VirtualKey::Control), QStringLiteral("Ctrl")},
        {QStringLiteral("PageDown"), QString()},
    };
    const VirtualKeyToStringConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected.toStdString());
        EXPECT_EQ(converter.Convert(c.Key, {}).toString(), c.Expected);
    }
    EXPECT_EQ(ConverterRegistry::Instance().convert(QStringLiteral("KeyConverter"), QVariant::fromValue(VirtualKey::PageDown)),
              QVariant(QStringLiteral("Page down")));
}

} // namespace text_number_date_converters_test

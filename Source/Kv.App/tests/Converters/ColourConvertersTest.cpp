/*
 * Checks the colour converters on their own and through the ConverterRegistry. Most tests build a
 * converter, pass it a QVariant and compare the colour, text or exception that comes back. Input
 * of the wrong kind is part of the contract and differs by converter: some throw, others answer
 * with a transparent colour, a grey or an invalid QVariant. Brushes that depend on the theme are
 * found by key, so the tests also check that both palettes contain the keys used.
 */
#include "AppStrings.h"

#include "Kv.App/Converters/ColourConverters.h"
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Services/DocumentOperationManager.h"
#include "Kv.App/Themes/ThemePalette.h"
#include "Kv.App/Views/Screens/NewDocumentBuilder/DBColors/DocBuilderColors.h"
#include "Kv.Shared.Diagnostics/InvalidCastException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"

#include <gtest/gtest.h>

namespace colour_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;

// A fraction is scaled by 255 and cut off, not rounded: 0.25 gives 63.75 and so 63, and 0.5 gives
// 127.5 and so 127. A byte is already an alpha value and is taken as it is, so 200 stays 200. A
// missing or unreadable parameter leaves the colour opaque.
TEST(ColourConvertersTest, TransparencyFromTheParameter)
{
    struct Case
    {
        const char* Name;
        QVariant Parameter;
        int Alpha;
    };
    const Case cases[] = {
        {"text 0.25", QStringLiteral("0.25"), 63},
        {"text 0.5", QStringLiteral("0.5"), 127},
        {"none", QVariant(), 255},
        // A fraction beyond 1 is clamped, not wrapped round to 254.
        {"text 2", QStringLiteral("2"), 255},
        {"number 0.5", 0.5, 127},
        {"negative", -1.0, 0},
        {"byte", QVariant::fromValue<uchar>(200), 200},
        {"not a number", QStringLiteral("half"), 255},
    };
    const ColorTransparencyConverter converter;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const QColor result = converter.Convert(QColor(10, 20, 30), c.Parameter).value<QColor>();
        EXPECT_EQ(result.alpha(), c.Alpha);
        // rgb() leaves the alpha out, so this compares red, green and blue alone and shows that
        // they are untouched.
        EXPECT_EQ(result.rgb(), QColor(10, 20, 30).rgb());
    }
    // Without a colour the result is fully transparent, even though the parameter asks for half.
    EXPECT_EQ(converter.Convert(QVariant(), 0.5).value<QColor>().alpha(), 0);
}

TEST(ColourConvertersTest, HexBothWays)
{
    // The value is laid out as alpha, red, green, blue from the highest byte down. The default
    // converter drops the leading FF and writes FF0000. On the way back six digits carry no alpha,
    // so it is filled in as FF.
    const QVariant red = QVariant::fromValue(ColorComponents(0xFFFF0000u));
    HexConverter rgb;
    EXPECT_EQ(rgb.Convert(red, {}), QVariant(QStringLiteral("FF0000")));
    HexConverter argb;
    argb.IncludeAlpha = true;
    EXPECT_EQ(argb.Convert(QVariant::fromValue(ColorComponents(0x0A0B0C0Du)), {}), QVariant(QStringLiteral("0A0B0C0D")));
    EXPECT_EQ(rgb.ConvertBack(QStringLiteral("FF0000"), {}).value<ColorComponents>().Value(), 0xFFFF0000u);
    // Only ColorComponents is accepted here. A QColor is refused even though it describes the same
    // red.
    EXPECT_THROW(rgb.Convert(QColor(Qt::red), {}), Shared::Diagnostics::InvalidCastException);
}

TEST(ColourConvertersTest, ColourFormsRoundTripEveryChannel)
{
    // The values cover zero, partial and full alpha with channels that differ from one another, so
    // swapped channels would show. 0x01FEDCBA has alpha 1 beside high channels, which would not
    // survive a conversion that multiplied the colour by its alpha.
    for (const uint32_t value : {0x00000000u, 0x80FF0102u, 0xFF123456u, 0x01FEDCBAu}) {
        SCOPED_TRACE(value);
        const QColor platform = ColorConverter().Convert(QVariant::fromValue(ColorComponents(value)), {}).value<QColor>();
        EXPECT_EQ(platform.rgba(), value);
        EXPECT_EQ(ColorComponentsConverter().Convert(platform, {}).value<ColorComponents>().Value(), value);
        EXPECT_EQ(ColorComponentsConverter().ConvertBack(QVariant::fromValue(ColorComponents(value)), {}).value<QColor>(),
                  platform);
    }
    // The string is one that QColor itself could parse, but the converter does not read text and
    // answers with a transparent colour.
    EXPECT_EQ(ColorConverter().Convert(QStringLiteral("#ff0000"), {}).value<QColor>().alpha(), 0);
    EXPECT_EQ(ColorComponentsConverter().Convert(QVariant(), {}).value<ColorComponents>().Value(), 0u);
    EXPECT_THROW(ColorConverter().ConvertBack(QColor(), {}), Shared::Diagnostics::NotSupportedException);
}

TEST(ColourConvertersTest, OperationStatusKeysAndTitles)
{
    // The title in the words a user reads, whatever texts an earlier test of
    // the process left behind.
    const Kestrova::Testing::ScopedAppStrings strings;
    // The lookup writes to this list by reference, so the list has to outlive the converters that
    // hold the lookup. It records which keys were asked for and in what order.
    QStringList asked;
    const auto lookup = [&asked](const QString& key) -> QVariant {
        asked << key;
        return key == QLatin1String("Theme.Colour.Ink") ? QVariant(QStringLiteral("not a colour")) : QVariant(QColor(Qt::green));
    };
    const StatusTypeConverter progress(StatusTypeConverter::Kind::ProgressBrush, lookup);
    const StatusTypeConverter completed(StatusTypeConverter::Kind::CompletedBrush, lookup);
    EXPECT_EQ(progress.Convert(QVariant::fromValue(Services::DocumentOperationType::Exporting), {}), QVariant(QColor(Qt::green)));
    // A plain number is accepted in place of the enum value: 2 leads to the Download key.
    EXPECT_EQ(completed.Convert(2, {}), QVariant(QColor(Qt::green)));
    // Two conversions leave exactly two entries, so each asks for a single key. The kind of
    // converter selects Progress or Completed, and the operation selects the ending.
    EXPECT_EQ(asked, (QStringList{QStringLiteral("v2.Colors.Progress.Export"), QStringLiteral("v2.Colors.Completed.Download")}));
    // A brush converter throws for a number outside the known operations, while the title
    // converter below returns an invalid QVariant for one.
    EXPECT_THROW(progress.Convert(3, {}), Shared::Diagnostics::InvalidCastException);
    const StatusTypeConverter title(StatusTypeConverter::Kind::Title);
    EXPECT_FALSE(title.Convert(7, {}).isValid());
    // A title is found from the operation's value. Text is not matched against the titles, even
    // when it equals one of them.
    EXPECT_FALSE(title.Convert(QStringLiteral("Uploading"), {}).isValid());
    EXPECT_EQ(title.Convert(0, {}), QVariant(QStringLiteral("Uploading")));
    // The palette answers every key the converters ask for, in both themes.
    for (const bool dark : {false, true}) {
        for (const char* key : {"Theme.Colour.Cloud", "v2.Colors.Progress.Export", "v2.Colors.Completed.Export",
                                "v2.Colors.Progress.Download", "v2.Colors.Completed.Download", "Theme.Colour.Ink"})
            EXPECT_TRUE(Themes::ThemePalette::Of(dark).contains(QString::fromLatin1(key))) << key;
    }
    // Only the type of the result is compared, so the check does not depend on the colour the
    // current palette holds.
    EXPECT_EQ(ConverterRegistry::Instance().convert(QStringLiteral("Converters.StatusTypeToProgressBrushConverter"), 1)
                  .metaType(), QMetaType::fromType<QColor>());
}

TEST(ColourConvertersTest, ErrorBrushesFollowThePalette)
{
    const auto& registry = ConverterRegistry::Instance();
    // The expected colour is read from the palette, not written out, so the test still holds when
    // the palette's value changes.
    const QColor error = Themes::ThemePalette::Colour(false, QStringLiteral("Theme.Colour.Error"));
    EXPECT_EQ(registry.convert(QStringLiteral("Converter.FailedColourWhenFalse"), false).value<QColor>(), error);
    EXPECT_EQ(registry.convert(QStringLiteral("Converters.TextTitleErrorWhenTrue"), true).value<QColor>(), error);
    // A missing value does not count as true, so the border keeps its normal colour.
    EXPECT_EQ(registry.convert(QStringLiteral("Converters.BorderErrorWhenTrue"), QVariant()).value<QColor>(),
              Themes::ThemePalette::Colour(false, QStringLiteral("Theme.Colour.Border")));
    // Every key the error brushes name exists in both palettes.
    for (const bool dark : {false, true})
        EXPECT_TRUE(Themes::ThemePalette::Of(dark).contains(QStringLiteral("Theme.Colour.Error")));
}

// Through the builder's own colour choice, as a file's card carries it.
TEST(ColourConvertersTest, ABuilderFilesColourGivesItsThemesBrush)
{
    using Views::Screens::NewDocumentBuilder::DBColors::DocBuilderColors;
    // The six theme colours differ only in red, which runs from 10 to 15 in the order of the enum
    // values. The loop below can then compute what it expects: theme 3 is Carmine and gives 10 + 3
    // = 13. Reordering the enum breaks this relation.
    DocBuildColorThemeToColorConverter converter;
    converter.NoneValue = QColor(1, 1, 1);
    converter.LavendarValue = QColor(10, 0, 0);
    converter.AquaValue = QColor(11, 0, 0);
    converter.OrangeValue = QColor(12, 0, 0);
    converter.CarmineValue = QColor(13, 0, 0);
    converter.YellowValue = QColor(14, 0, 0);
    converter.GreenValue = QColor(15, 0, 0);
    const auto convert = [&](DocBuilderColorTheme theme, bool showing) {
        return converter.Convert(QVariant::fromValue(DocBuilderColors(theme, showing)), {}).value<QColor>();
    };
    for (int theme = 0; theme < 6; ++theme) {
        SCOPED_TRACE(theme);
        EXPECT_EQ(convert(static_cast<DocBuilderColorTheme>(theme), true), QColor(10 + theme, 0, 0));
        EXPECT_EQ(convert(static_cast<DocBuilderColorTheme>(theme), false), QColor(1, 1, 1)) << "colours off";
    }
    // A theme value outside the six gives a mid grey and not NoneValue, even with colours showing.
    EXPECT_EQ(convert(static_cast<DocBuilderColorTheme>(9), true), QColor(0x80, 0x80, 0x80));

    // The setting stays on the converter, so it has to come after the loop that expects NoneValue
    // when colours are off.
    converter.OverrideNoneValue = true;
    EXPECT_EQ(convert(DocBuilderColorTheme::Carmine, false), QColor(13, 0, 0)) << "the override shows the theme";

    // The number 3 and the text "Aqua" could be mistaken for themes, but only a DocBuilderColors
    // value is read as one. Qt::darkGray is the same 0x80 grey that an unknown theme gives.
    for (const QVariant& other : {QVariant(), QVariant(3), QVariant(QStringLiteral("Aqua")), QVariant::fromValue(QColor(Qt::red))}) {
        // An invalid QVariant has no type name, and the null pointer must not reach the trace
        // message.
        SCOPED_TRACE(other.typeName() ? other.typeName() : "null");
        EXPECT_EQ(converter.Convert(other, {}).value<QColor>(), QColor(Qt::darkGray));
    }
    EXPECT_THROW(converter.ConvertBack(QColor(Qt::red), {}), Shared::Diagnostics::NotSupportedException);
}

} // namespace colour_converters_test

/*
 * Builds a table of converters by key and runs them for QML bindings. The private constructor
 * fills the table on the first Instance() call. Both convert and convertBack go through Run, which
 * finds the converter, turns its exceptions into a log line plus its neutral value, and sends
 * forward results through RegistryToQml so that enumerations reach QML as plain values. One
 * converter object serves each key, so any state it holds is shared by all bindings using that
 * key. Register makes the table reachable from QML and must run before a view importing
 * Kestrova.Converters loads.
 */
#include "Kv.App/Converters/ConverterRegistry.h"

#include "Kv.App/ConverterExtensions.h"
#include "Kv.App/Converters/ColourConverters.h"
#include "Kv.App/Converters/DisplayNameConverters.h"
#include "Kv.App/Converters/EnumLocalizeConverter.h"
#include "Kv.App/Converters/GridLengthConverter.h"
#include "Kv.App/Converters/GeometryPreviewConverters.h"
#include "Kv.App/Converters/IconConverters.h"
#include "Kv.App/Converters/LineEndStyleNameConverter.h"
#include "Kv.App/Converters/LinePatternPreviewConverters.h"
#include "Kv.App/Converters/SymbolConverters.h"
#include "Kv.App/Converters/TextNumberDateConverters.h"
#include "Kv.App/Converters/TruthConverters.h"
#include "Kv.Shared.Diagnostics/Exception.h"

#include <QLoggingCategory>
#include <QQmlEngine>

#include <mutex>

namespace Kestrova::Converters {

namespace {

// Qt logging rules match this name: "kv.converters.critical=false", for one, would silence the
// missing keys and failures that Run reports.
Q_LOGGING_CATEGORY(converterRegistryLog, "kv.converters")

std::shared_ptr<VisibilityConverter> RegistryVisibility(bool invert, bool nullIsCollapsed = true)
{
    // Each call makes a new object, so replacing or reconfiguring the converter of one key leaves
    // other keys with the same settings untouched.
    auto converter = std::make_shared<VisibilityConverter>();
    converter->Invert = invert;
    converter->NullIsCollapsed = nullIsCollapsed;
    return converter;
}

// Leaves the converter's null value as it is by default; RegistryNullCheck sets it afterwards on
// the object returned here.
std::shared_ptr<BooleanToAnythingConverter> RegistryAnything(QVariant trueValue, QVariant falseValue)
{
    auto converter = std::make_shared<BooleanToAnythingConverter>();
    converter->TrueValue = std::move(trueValue);
    converter->FalseValue = std::move(falseValue);
    return converter;
}

// True and false get the same visibility, so only null makes a difference. With visibleWhenNull
// set, both booleans give Collapsed and null gives Visible; without it, both give Visible and null
// gives Collapsed.
std::shared_ptr<BooleanToAnythingConverter> RegistryNullCheck(bool visibleWhenNull)
{
    auto converter = RegistryAnything(QVariant::fromValue(visibleWhenNull ? Visibility::Collapsed : Visibility::Visible),
                                      QVariant::fromValue(visibleWhenNull ? Visibility::Collapsed : Visibility::Visible));
    converter->SetNullValue(QVariant::fromValue(visibleWhenNull ? Visibility::Visible : Visibility::Collapsed));
    return converter;
}

// The flag only swaps the two results; the comparison stays in the converter. The "not equal" key
// is thus the "equal" one with its outcomes exchanged, and the two cannot disagree on what counts
// as equal.
std::shared_ptr<EnumComparingConverter> RegistryEnumVisibility(bool whenEqual)
{
    auto converter = std::make_shared<EnumComparingConverter>();
    converter->TrueValue = QVariant::fromValue(whenEqual ? Visibility::Visible : Visibility::Collapsed);
    converter->FalseValue = QVariant::fromValue(whenEqual ? Visibility::Collapsed : Visibility::Visible);
    return converter;
}

// QML sees a visibility as `visible` and a selection mode as its number.
QVariant RegistryToQml(const QVariant& value)
{
    // Only a variant holding exactly this enumeration is turned into a flag. Anything but Visible
    // becomes false, so Collapsed switches an item's `visible` off.
    if (value.metaType() == QMetaType::fromType<Visibility>())
        return value.value<Visibility>() == Visibility::Visible;
    if (value.metaType() == QMetaType::fromType<ListSelectionMode>())
        return static_cast<int>(value.value<ListSelectionMode>());
    // Colours, strings, lists and other results go to QML with the type the converter gave them.
    return value;
}

} // namespace

ConverterRegistry& ConverterRegistry::Instance()
{
    // The object is never deleted, so it stays valid while other statics are destroyed at exit.
    // The language runs this initialisation once even when several threads arrive together. The
    // constructor must not call Instance(), directly or through a converter it creates, since that
    // would re-enter the unfinished initialisation.
    static ConverterRegistry* registry = new ConverterRegistry();
    return *registry;
}

// The functions object has the registry as its parent and so lives as long as it does. The order
// of the Add calls matters only for a repeated key, where the later one wins.
ConverterRegistry::ConverterRegistry() : _functions(new ConverterFunctions(this))
{
    Add(QStringLiteral("Converters.Boolean"), std::make_shared<BooleanConverter>());
    Add(QStringLiteral("Converters.Boolean.Invert"), std::make_shared<BooleanInverter>());
    Add(QStringLiteral("Theme.Converter.TrueWhenFalse"), std::make_shared<BooleanInverter>());
    // Several keys below stand for one setting: "Converters.Visibility" and
    // "Theme.Converter.VisibleWhenTrue" are both uninverted, "VisibleWhenFalse" and
    // "CollapsedWhenTrue" both inverted. A change meant for all of them has to be made on each
    // line.
    Add(QStringLiteral("Converters.Visibility"), RegistryVisibility(false));
    Add(QStringLiteral("Converters.Visibility.NullIsCollapsed"), RegistryVisibility(false));
    Add(QStringLiteral("Converters.Visibility.Invert"), RegistryVisibility(true));
    Add(QStringLiteral("Converters.Visibility.Inverted"), RegistryVisibility(true));
    Add(QStringLiteral("Converters.Visibility.Invert.NullIsVisible"), RegistryVisibility(true));
    Add(QStringLiteral("Theme.Converter.VisibleWhenTrue"), RegistryVisibility(false));
    Add(QStringLiteral("Theme.Converter.VisibleWhenFalse"), RegistryVisibility(true));
    Add(QStringLiteral("Theme.Converter.CollapsedWhenTrue"), RegistryVisibility(true));
    Add(QStringLiteral("Theme.Converter.VisibleWhenNotNull"), RegistryNullCheck(false));
    Add(QStringLiteral("Theme.Converter.VisibleWhenNull"), RegistryNullCheck(true));
    // True gives half opacity, false full opacity.
    Add(QStringLiteral("Converters.ReduceOpacityIfTrue"), RegistryAnything(0.5, 1.0));
    Add(QStringLiteral("Converters.SelectionModeConverter"), std::make_shared<SelectionModeConverter>());
    // No outcomes are set here, so this key answers with the converter's own defaults, while the
    // visibility keys after it get theirs from RegistryEnumVisibility.
    Add(QStringLiteral("Converters.Enum.Comparing"), std::make_shared<EnumComparingConverter>());
    Add(QStringLiteral("Converters.Enum.Comparing.Visibility"), RegistryEnumVisibility(true));
    Add(QStringLiteral("Converters.Visibility.Enum.ValueEqualTo"), RegistryEnumVisibility(true));
    Add(QStringLiteral("Converters.Visibility.Enum.ValueNotEqualTo"), RegistryEnumVisibility(false));
    Add(QStringLiteral("Converters.EnumToBoolean"), std::make_shared<EnumToBooleanConverter>());
    Add(QStringLiteral("Converters.EqualToValue"), std::make_shared<EqualToValueConverter>());
    Add(QStringLiteral("Converters.Noop"), std::make_shared<NoopConverter>());
    Add(QStringLiteral("Converters.Debug"), std::make_shared<DebugConverter>());
    Add(QStringLiteral("Converters.Color"), std::make_shared<ColorConverter>());
    // The same converter as for "Converters.Color", because a solid fill in QML takes a plain
    // colour.
    Add(QStringLiteral("Converters.Brush.Solid"), std::make_shared<ColorConverter>());
    Add(QStringLiteral("Converters.ColorComponents"), std::make_shared<ColorComponentsConverter>());
    Add(QStringLiteral("Converters.ColorTransparency"), std::make_shared<ColorTransparencyConverter>());
    Add(QStringLiteral("Converters.Hex.Rgb"), std::make_shared<HexConverter>());
    // IncludeAlpha is false by default, so only this key needs it set. The two hex keys need
    // separate objects, as the flag belongs to the converter and not to the call.
    auto argb = std::make_shared<HexConverter>();
    argb->IncludeAlpha = true;
    Add(QStringLiteral("Converters.Hex.Argb"), argb);
    // Takes the key, then the colour for true, then the colour for false. The converter receives
    // the names of the colours, not their present values, so nothing is read from the theme while
    // the registry is being built.
    const auto palette = [this](const char* key, const char* whenTrue, const char* whenFalse) {
        Add(QString::fromLatin1(key), std::make_shared<PaletteBrushConverter>(QString::fromLatin1(whenTrue), QString::fromLatin1(whenFalse)));
    };
    // The one entry here with the error colour last: its flag is good when true, so false shows
    // the error. The three after it take a flag that is true on error.
    palette("Converter.FailedColourWhenFalse", "Theme.Colour.Foreground", "Theme.Colour.Error");
    palette("Converters.TextTitleErrorWhenTrue", "Theme.Colour.Error", "Theme.Colour.Foreground");
    palette("Converters.TextInfoErrorWhenTrue", "Theme.Colour.Error", "Theme.Colour.SecondaryForeground");
    palette("Converters.BorderErrorWhenTrue", "Theme.Colour.Error", "Theme.Colour.Border");
    // One class serves three keys, told apart by its Kind. No lookup is passed.
    Add(QStringLiteral("Converters.StatusTypeToProgressBrushConverter"),
        std::make_shared<StatusTypeConverter>(StatusTypeConverter::Kind::ProgressBrush));
    Add(QStringLiteral("Converters.StatusTypeToCompletedBrushConverter"),
        std::make_shared<StatusTypeConverter>(StatusTypeConverter::Kind::CompletedBrush));
    Add(QStringLiteral("Converters.StatusTypeToTitleConverter"),
        std::make_shared<StatusTypeConverter>(StatusTypeConverter::Kind::Title));
    Add(QStringLiteral("Converters.StringFormat"), std::make_shared<StringFormatter>());
    Add(QStringLiteral("StringFormatConverter"), std::make_shared<StringFormatter>());
    Add(QStringLiteral("Converters.PercentageToDecimal"), std::make_shared<PercentageToDecimalConverter>());
    Add(QStringLiteral("Converters.UInt32ToInt32"), std::make_shared<UInt32ToInt32Converter>());
    Add(QStringLiteral("Converters.FileLoggingModeToDescription"), std::make_shared<FileLoggingModeToDescriptionConverter>());
    Add(QStringLiteral("KeyConverter"), std::make_shared<VirtualKeyToStringConverter>());
    Add(QStringLiteral("Converters.DateTime"), std::make_shared<DateTimeConverter>());
    Add(QStringLiteral("Converters.FileSize"), std::make_shared<FileSizeConverter>());
    Add(QStringLiteral("Converters.Percentage"), std::make_shared<PercentageConverter>());
    Add(QStringLiteral("Converters.EnumLocalizeConverter"), std::make_shared<EnumLocalizeConverter>());
    Add(QStringLiteral("GridLengthConverter"), std::make_shared<GridLengthConverter>());
    Add(QStringLiteral("Converters.EnumToDisplayName"), std::make_shared<EnumToDisplayNameConverter>());
    Add(QStringLiteral("Local.Converter.Enum.ShortDisplayName"), std::make_shared<EnumToShortDisplayNameConverter>());
    Add(QStringLiteral("Converters.AlignmentToImageSourceConverter"), std::make_shared<AlignmentToImageSourceConverter>());
    Add(QStringLiteral("Converters.CommandTypeToSymbol"), std::make_shared<CommandTypeToSymbolConverter>());
    Add(QStringLiteral("Converters.DirectoryItemSymbol"), std::make_shared<DirectoryItemSymbolConverter>());
    Add(QStringLiteral("Converters.SymbolToImageSource"), std::make_shared<SymbolToImageSourceConverter>());
    auto paperSize = std::make_shared<PaperSizeConverter>();
    // Stores the function rather than its present answer, so building the registry does not fix
    // the unit system.
    paperSize->IsMetric = &PaperSizeConverter::ApplicationIsMetric;
    Add(QStringLiteral("Converters.PaperSize"), paperSize);
    Add(QStringLiteral("Converters.SLEStoPath"), std::make_shared<LineEndStartStyleToPathConverter>());
    Add(QStringLiteral("Converters.ELEStoPath"), std::make_shared<LineEndEndStyleToPathConverter>());
    Add(QStringLiteral("Converters.LineEndStyleToName"), std::make_shared<LineEndStyleNameConverter>());
    Add(QStringLiteral("Converters.SStoDashedData"), std::make_shared<StrokeStyleToDashedPatternConverter>());
    Add(QStringLiteral("Converters.SStoPG"), std::make_shared<BorderStyleToPathGeometryConverter>());
    Add(QStringLiteral("Converters.LinePatternToPath"), std::make_shared<LinePatternToPathConverter>());
    Add(QStringLiteral("Converters.LinePatternFilledColor"), std::make_shared<LinePatternFilledColorConverter>());
    Add(QStringLiteral("Converters.ToolTypeToIcon"), std::make_shared<BindingToolTypeToIconConverter>());
    Add(QStringLiteral("Converters.ViewTypeToIcon"), std::make_shared<ViewTypeToIconConverter>());
    Add(QStringLiteral("Converters.PatternToIcon"), std::make_shared<PatternToIconConverter>());
    Add(QStringLiteral("Converters.ToolIconToStyle"), std::make_shared<ToolIconToStyleConverter>());
    Add(QStringLiteral("Converters.SettingsTypeToImageSource"), std::make_shared<SettingsTypeToImageSourceConverter>());
    // The tag chips' drawings, stroked on a 24 x 24 box.
    auto tagIcons = std::make_shared<TagToIconConverter>();
    // Capital letters in path markup take absolute coordinates, so each drawing can be checked
    // against the box directly. This one is four squares with sides of 6, running from 4 to 10 and
    // from 14 to 20 on both axes.
    tagIcons->All = QStringLiteral("M4 4 H10 V10 H4 Z M14 4 H20 V10 H14 Z M4 14 H10 V20 H4 Z M14 14 H20 V20 H14 Z");
    tagIcons->Device = QStringLiteral("M5 6 H19 V15 H5 Z M3 18 H21");
    tagIcons->Cloud = QStringLiteral("M7 18 A3.5 3.5 0 0 1 6 11 A5 5 0 0 1 15.5 8.5 A4 4 0 0 1 19 16 A3 3 0 0 1 17 18 Z");
    tagIcons->SharedByMe = QStringLiteral("M14 4 L20 10 L14 16 M20 10 H10 A6 6 0 0 0 4 16 V20");
    // The head is a circle of radius 4 around 12,8, drawn as two half arcs from 12,4 to 12,12 and
    // back. A single arc cannot do it, since one that ends where it starts draws nothing.
    tagIcons->SharedWithMe = QStringLiteral("M12 4 A4 4 0 1 1 12 12 A4 4 0 1 1 12 4 Z M4 21 C4 16 8 14 12 14 C16 14 20 16 20 21");
    // The last stroke is only half a unit long, from 7.5 to 8, and shows as a dot: the hole of the
    // tag.
    tagIcons->CustomTag = QStringLiteral("M3 3 H11 L21 13 L13 21 L3 11 Z M7.5 7 H8");
    Add(QStringLiteral("Local.Converter.TagToIcon"), tagIcons);
}

// Sends no change signal, so a binding already evaluated keeps its old result until one of its
// inputs changes. The table has no lock; add converters on the thread that converts.
void ConverterRegistry::Add(const QString& key, std::shared_ptr<IValueConverter> converter)
{
    _converters.insert(key, std::move(converter));
}

// An unknown key gives a null pointer and adds no entry. The caller shares ownership, so a
// converter it holds survives being replaced in the table.
std::shared_ptr<IValueConverter> ConverterRegistry::Find(const QString& key) const { return _converters.value(key); }

QVariant ConverterRegistry::convert(const QString& key, const QVariant& value, const QVariant& parameter) const
{
    return Run(key, value, parameter, false);
}

QVariant ConverterRegistry::convertBack(const QString& key, const QVariant& value, const QVariant& parameter) const
{
    return Run(key, value, parameter, true);
}

QVariant ConverterRegistry::Run(const QString& key, const QVariant& value, const QVariant& parameter, bool back) const
{
    // Holding the shared pointer keeps the converter alive through the call and for the Neutral()
    // call after a failure.
    const auto converter = Find(key);
    // Without a converter there is no neutral value to ask for, so a mistyped key gives an invalid
    // variant, which QML sees as undefined.
    if (!converter) {
        qCCritical(converterRegistryLog) << "No converter" << key;
        return {};
    }
    try {
        // Only this direction goes through RegistryToQml. A value converted back is meant for the
        // C++ side and keeps the type the converter gave it.
        if (!back)
            return RegistryToQml(converter->Convert(value, parameter));
        // Copied so that the flag can be exchanged for the enumeration RegistryToQml had replaced
        // on the way out: true becomes Visible, false Collapsed. The check on the converter's type
        // matters, because for other converters a boolean is the real input and must arrive
        // unchanged.
        QVariant input = value;
        // A visibility comes back from QML as its flag.
        if (std::dynamic_pointer_cast<VisibilityConverter>(converter) && value.metaType() == QMetaType::fromType<bool>())
            input = QVariant::fromValue(value.toBool() ? Visibility::Visible : Visibility::Collapsed);
        return converter->ConvertBack(input, parameter);
    } catch (const Shared::Diagnostics::Exception& e) {
        // Project exceptions carry their text in Message(), so they have a handler of their own.
        // The log line names the key and direction, as the binding itself only sees a neutral
        // value.
        qCCritical(converterRegistryLog).noquote() << key << (back ? "convert-back failed:" : "failed:") << e.Message();
    } catch (const std::exception& e) {
        qCCritical(converterRegistryLog).noquote() << key << (back ? "convert-back failed:" : "failed:") << e.what();
    }
    // Reached only after a caught exception, in either direction. A failed ColorConverter thus
    // answers transparent and a failed HexConverter an empty string.
    return RegistryToQml(converter->Neutral());
}

void ConverterRegistry::Register()
{
    // QML type registration holds for the whole process, so further calls do nothing. A caller
    // arriving during the first call waits until the registration is complete.
    static std::once_flag once;
    std::call_once(once, [] {
        qmlRegisterSingletonType<ConverterRegistryBinding>("Kestrova.Converters", 1, 0, "Converters",
                                                           [](QQmlEngine*, QJSEngine*) -> QObject* {
                                                               return new ConverterRegistryBinding();
                                                           });
    });
}

} // namespace Kestrova::Converters

/*
 * Maps application enumerations, tag numbers, settings sections and booleans to what the views
 * draw: icon identifiers, icon styles, path data or resource keys. The enumeration converters
 * first pass their value through IconConvertersEnum, which yields nothing for a type it does not
 * accept, and then pick the result in a switch. What happens without a match differs: some
 * converters throw, the page pattern one answers Blank and the settings one a null variant.
 * BindingToolTypeToIconConverter wraps its base class, turning that throw into the neutral icon
 * and a warning logged once per number, in state shared by its instances.
 */
#include "Kv.App/Converters/IconConverters.h"

#include "Kv.App/Enums.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/IIconSet.h"
#include "Kv.App/UIContainer.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QLoggingCategory>
#include <QSet>

#include <mutex>
#include <optional>

namespace Kestrova::Converters {

namespace {

using Controls::KestrovaIcon;

Q_LOGGING_CATEGORY(iconConvertersLog, "kv.converters.icons")

// An enumeration value, or its number, as E; nothing for another type.
template <typename E>
std::optional<E> IconConvertersEnum(const QVariant& value)
{
    // The type must match exactly, so text, a bool or a 64-bit number gives nothing. An int is
    // cast without a range check, so the caller's switch has to cope with numbers that name no
    // enumerator.
    if (value.metaType() == QMetaType::fromType<E>())
        return value.value<E>();
    if (value.metaType() == QMetaType::fromType<int>())
        return static_cast<E>(value.toInt());
    return std::nullopt;
}

QVariant IconConvertersIcon(KestrovaIcon icon) { return QVariant::fromValue(icon); }

} // namespace

// Picks a style in the icon set by kind and copies it out at the end, so the result holds its own
// KvStyle rather than a pointer into the set.
QVariant ToolIconToStyleConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The shared set is asked for on each conversion, not held from construction. A set passed to
    // the constructor is kept by pointer only and has to outlive this converter.
    const IIconSet& set = _iconSet ? *_iconSet : UIContainer::IconSet();
    const auto type = IconConvertersEnum<IconType>(value);
    // Stays null when the value is of another type or no case matches, so both failures end in the
    // single throw below the switch.
    const KvStyle* style = nullptr;
    if (type) {
        switch (*type) {
        // Unspecified is an accepted value: it shares the strikethrough style instead of reaching
        // the throw.
        case IconType::Unspecified:
        case IconType::Strikethrough: style = &set.StrikeoutTextIconStyle(); break;
        case IconType::Pen: style = &set.PenIconStyle(); break;
        case IconType::Laser: style = &set.MarkerIconStyle(); break;
        case IconType::Eraser: style = &set.EraserIconStyle(); break;
        case IconType::Cloud: style = &set.CloudIconStyle(); break;
        case IconType::Ellipse: style = &set.EllipseIconStyle(); break;
        case IconType::Rectangle: style = &set.RectangleIconStyle(); break;
        case IconType::Arrow: style = &set.ArrowIconStyle(); break;
        case IconType::Line: style = &set.LineIconStyle(); break;
        case IconType::Polygon: style = &set.PolygonIconStyle(); break;
        case IconType::PolyLine: style = &set.PolyLineIconStyle(); break;
        case IconType::Highlight: style = &set.HighlightTextIconStyle(); break;
        case IconType::StraightUnderline: style = &set.UnderlineTextIconStyle(); break;
        case IconType::CurvedUnderline: style = &set.SquiglyTextIconStyle(); break;
        case IconType::Clear: style = &set.ClearTextIconStyle(); break;
        case IconType::Hotspot: style = &set.HotspotIconStyle(); break;
        case IconType::Picture: style = &set.PhotoIconStyle(); break;
        case IconType::Hyperlink: style = &set.LinkIconStyle(); break;
        case IconType::Note: style = &set.NoteIconStyle(); break;
        case IconType::Text: style = &set.TextBoxIconStyle(); break;
        case IconType::Select: style = &set.ArrowSelectIconStyle(); break;
        case IconType::Pan: style = &set.PanSelectIconStyle(); break;
        case IconType::SelectText: style = &set.TextSelectIconStyle(); break;
        case IconType::SelectPath: style = &set.LassoSelectIconStyle(); break;
        case IconType::LineMeasure: style = &set.LineMeasureIconStyle(); break;
        case IconType::PolyLineMeasure: style = &set.PolyLineMeasureIconStyle(); break;
        case IconType::RectangleAreaMeasure: style = &set.RectangularAreaIconStyle(); break;
        case IconType::PolygonAreaMeasure: style = &set.PolygonAreaIconStyle(); break;
        case IconType::Calibration: style = &set.CalibrateIconStyle(); break;
        case IconType::Stamp: style = &set.StampIconStyle(); break;
        case IconType::Callout: style = &set.CalloutIconStyle(); break;
        case IconType::SelectGroup: style = &set.GroupSelectIconStyle(); break;
        case IconType::ImageFromFile: style = &set.ImageFromFileIconStyle(); break;
        case IconType::ImageFromCamera: style = &set.ImageFromCameraIconStyle(); break;
        case IconType::Bookmark: style = &set.BookmarkIconStyle(); break;
        case IconType::Sound: style = &set.SoundIconStyle(); break;
        case IconType::Signature: style = &set.SignatureIconStyle(); break;
        case IconType::HighlightPen: style = &set.HighlightPenIconStyle(); break;
        }
    }
    if (!style)
        throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("value"), value, QString());
    return QVariant::fromValue(*style);
}

QVariant ToolTypeToIconConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Canvas::Tools::Model::KvPdfToolType;
    // The condition tests whether a value is present, not whether it is nonzero, so an enumerator
    // numbered 0 is still looked up.
    if (const auto type = IconConvertersEnum<KvPdfToolType>(value)) {
        switch (*type) {
        // The polyline measure has no icon of its own and shows the signature's.
        case KvPdfToolType::Signature:
        case KvPdfToolType::MeasureLinearPolyLine: return IconConvertersIcon(KestrovaIcon::ToolSignature);
        case KvPdfToolType::TextInsert: return IconConvertersIcon(KestrovaIcon::ToolTextInsert);
        // Both pens share one icon, so the icon alone cannot tell them apart and ConvertBack has
        // no inverse to offer.
        case KvPdfToolType::Pen1:
        case KvPdfToolType::Pen2: return IconConvertersIcon(KestrovaIcon::ToolPen);
        case KvPdfToolType::Pan: return IconConvertersIcon(KestrovaIcon::ToolPan);
        case KvPdfToolType::Eraser: return IconConvertersIcon(KestrovaIcon::ToolEraser);
        case KvPdfToolType::ShapeArrow: return IconConvertersIcon(KestrovaIcon::ToolArrow);
        case KvPdfToolType::ShapeEllipse: return IconConvertersIcon(KestrovaIcon::ToolEllipse);
        case KvPdfToolType::ShapeLine: return IconConvertersIcon(KestrovaIcon::ToolLine);
        case KvPdfToolType::ShapeRectangle: return IconConvertersIcon(KestrovaIcon::ToolRectangle);
        case KvPdfToolType::ImageInsertFromCamera: return IconConvertersIcon(KestrovaIcon::Camera);
        case KvPdfToolType::ImageInsertFromFile: return IconConvertersIcon(KestrovaIcon::Folder);
        case KvPdfToolType::TextSelect: return IconConvertersIcon(KestrovaIcon::ToolTextSelect);
        case KvPdfToolType::RectangleSelect: return IconConvertersIcon(KestrovaIcon::ToolArrowSelect);
        case KvPdfToolType::NoteInsert: return IconConvertersIcon(KestrovaIcon::Note);
        case KvPdfToolType::Bookmark: return IconConvertersIcon(KestrovaIcon::Bookmark);
        case KvPdfToolType::TextHighlight: return IconConvertersIcon(KestrovaIcon::ToolTextHighlight);
        case KvPdfToolType::TextReviewEraser: return IconConvertersIcon(KestrovaIcon::ToolTextReviewRemove);
        case KvPdfToolType::TextSquiggly: return IconConvertersIcon(KestrovaIcon::ToolTextSquiggly);
        case KvPdfToolType::TextUnderline: return IconConvertersIcon(KestrovaIcon::ToolTextUnderline);
        case KvPdfToolType::TextStrikeout: return IconConvertersIcon(KestrovaIcon::ToolTextStrikeout);
        case KvPdfToolType::LaserPen: return IconConvertersIcon(KestrovaIcon::ToolLaserPen);
        case KvPdfToolType::ShapePolygon: return IconConvertersIcon(KestrovaIcon::ToolPolygon);
        case KvPdfToolType::Link: return IconConvertersIcon(KestrovaIcon::Link);
        case KvPdfToolType::ShapeRectangleCloud: return IconConvertersIcon(KestrovaIcon::ToolRectangleCloud);
        case KvPdfToolType::MeasureCalibration: return IconConvertersIcon(KestrovaIcon::ToolCalibrate);
        case KvPdfToolType::MeasureLinear: return IconConvertersIcon(KestrovaIcon::ToolDistance);
        case KvPdfToolType::MeasureAreaRectangle: return IconConvertersIcon(KestrovaIcon::ToolAreaRectangle);
        case KvPdfToolType::MeasureAreaPolygon: return IconConvertersIcon(KestrovaIcon::ToolAreaPolygon);
        case KvPdfToolType::LassoSelect: return IconConvertersIcon(KestrovaIcon::ToolLassoSelect);
        case KvPdfToolType::ShapePolyLine: return IconConvertersIcon(KestrovaIcon::ToolPolyLine);
        case KvPdfToolType::Callout: return IconConvertersIcon(KestrovaIcon::Callout);
        case KvPdfToolType::HighlightPen: return IconConvertersIcon(KestrovaIcon::HighlightPen);
        case KvPdfToolType::Snapshot: return IconConvertersIcon(KestrovaIcon::ToolSnapshot);
        case KvPdfToolType::Redaction: return IconConvertersIcon(KestrovaIcon::ToolRedaction);
        case KvPdfToolType::TextRedaction: return IconConvertersIcon(KestrovaIcon::ToolTextRedaction);
        // Types without an icon leave the switch and meet the same throw as values of a foreign
        // type; BindingToolTypeToIconConverter relies on catching it.
        default: break;
        }
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), value, QString());
}

// Runs the base conversion and turns only its out-of-range failure into the neutral icon; any
// other exception passes through to the caller.
QVariant BindingToolTypeToIconConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    try {
        // The qualified name calls the base version directly; an unqualified Convert would be
        // dispatched back here and recurse without end.
        return ToolTypeToIconConverter::Convert(value, parameter);
    } catch (const Shared::Diagnostics::ArgumentOutOfRangeException&) {
        // The mutex and the set are static, so one warning per number covers all instances, and
        // the lock keeps the lookup and the insert together across threads. If ten buttons ask for
        // the same type without an icon, the first call logs and the other nine find it in the
        // set.
        static std::mutex mutex;
        static QSet<int> logged;
        const std::lock_guard lock(mutex);
        // toInt gives 0 when the value has no integer form, so such values share the log entry of
        // number 0.
        if (!logged.contains(value.toInt())) {
            logged.insert(value.toInt());
            qCWarning(iconConvertersLog) << "No icon for tool type" << value.toInt();
        }
        return Neutral();
    }
}

QVariant ToolTypeToIconConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("ToolTypeToIconConverter does not support two-way binding."));
}

QVariant ViewTypeToIconConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Framework::Views::ViewType;
    if (const auto type = IconConvertersEnum<ViewType>(value)) {
        switch (*type) {
        case ViewType::About: return IconConvertersIcon(KestrovaIcon::Info);
        case ViewType::Account: return IconConvertersIcon(KestrovaIcon::Account);
        case ViewType::Annotation: return IconConvertersIcon(KestrovaIcon::Annotation);
        case ViewType::DocBuilder: return IconConvertersIcon(KestrovaIcon::Copy);
        case ViewType::DocumentNew: return IconConvertersIcon(KestrovaIcon::CreateNew);
        case ViewType::Directory:
        case ViewType::PinnedFolders: return IconConvertersIcon(KestrovaIcon::Folder);
        case ViewType::File: return IconConvertersIcon(KestrovaIcon::File);
        case ViewType::Help: return IconConvertersIcon(KestrovaIcon::Help);
        case ViewType::History: return IconConvertersIcon(KestrovaIcon::History);
        case ViewType::Layout: return IconConvertersIcon(KestrovaIcon::ViewAndLayout);
        case ViewType::Miscellaneous: return IconConvertersIcon(KestrovaIcon::More);
        case ViewType::Touch: return IconConvertersIcon(KestrovaIcon::TouchAnnotation);
        // Because of this default, a view type added to the enumeration without a case here brings
        // no missing-case warning from the compiler and throws when it is converted.
        default: break;
        }
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("type"), value, QString());
}

QVariant ViewTypeToIconConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("ViewTypeToIconConverter does not support two-way binding."));
}

// Unlike the tool and view converters, this one does not throw: a mode without a case and a value
// of a foreign type both fall out of the switch to Blank.
QVariant PatternToIconConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Document::Enumerations::PageOverlayMode;
    if (const auto mode = IconConvertersEnum<PageOverlayMode>(value)) {
        switch (*mode) {
        case PageOverlayMode::Notebook: return IconConvertersIcon(KestrovaIcon::PatternNotebookLarge);
        case PageOverlayMode::GreggRuled: return IconConvertersIcon(KestrovaIcon::PatternNotebookGregg);
        case PageOverlayMode::PitmanRuled: return IconConvertersIcon(KestrovaIcon::PatternNotebookPitman);
        case PageOverlayMode::GridEngineering: return IconConvertersIcon(KestrovaIcon::PatternEngineer);
        case PageOverlayMode::GridLightBlueOneQuarterInch: return IconConvertersIcon(KestrovaIcon::PatternGridLarge);
        case PageOverlayMode::GridLightBlueOneHalfCentimeter: return IconConvertersIcon(KestrovaIcon::PatternGridMedium);
        case PageOverlayMode::GridLightBlueOneEighthInch: return IconConvertersIcon(KestrovaIcon::PatternGridSmall);
        case PageOverlayMode::GridLightBlueOneCentimeter: return IconConvertersIcon(KestrovaIcon::PatternGridExtraLarge);
        case PageOverlayMode::IsometricLightBlueOneHalfInch: return IconConvertersIcon(KestrovaIcon::PatternIsometricLarge);
        case PageOverlayMode::IsometricLightBlueOneCentimeter: return IconConvertersIcon(KestrovaIcon::PatternIsometricMedium);
        default: break;
        }
    }
    return IconConvertersIcon(KestrovaIcon::Blank);
}

// Blank stands for every mode without a case, so no single mode could be recovered from it.
QVariant PatternToIconConverter::ConvertBack(const QVariant&, const QVariant&) const
{
    throw Shared::Diagnostics::NotSupportedException(QStringLiteral("PatternToIconConverter does not support two-way binding."));
}

QVariant TagToIconConverter::Convert(const QVariant& value, const QVariant&) const
{
    bool ok = false;
    // Text is refused before toInt, which would otherwise parse it. The int 2 sets ok and gives
    // tag 2, hence Cloud; the text "2" leaves ok false, the switch sees -1, and the call ends in
    // "Invalid TagType 2".
    const int tag = value.metaType() == QMetaType::fromType<QString>() ? -1 : value.toInt(&ok);
    const QString* data = nullptr;
    // The numbers do not follow the order of the members in the class, where Cloud is declared
    // before Device.
    switch (ok ? tag : -1) {
    case 0: data = &All; break;
    case 1: data = &Device; break;
    case 2: data = &Cloud; break;
    case 3: data = &SharedByMe; break;
    case 4: data = &SharedWithMe; break;
    case 5: data = &CustomTag; break;
    default: break;
    }
    if (!data)
        throw Shared::Diagnostics::ArgumentException(QStringLiteral("Invalid TagType %1").arg(value.toString()));
    return *data;
}

// Joins a fixed stem and a colour suffix: section 1 gives Theme.Symbol.Person.12x19.Ink when
// selected and Theme.Symbol.Person.12x19.Grey300 otherwise. A section outside 0 to 8 gives an
// empty string, which Convert takes to mean that there is no image.
QString SettingsTypeToImageSourceConverter::ResourceKey(int section, bool selected)
{
    const QString suffix = selected ? QStringLiteral("Ink") : QStringLiteral("Grey300");
    switch (section) {
    case 0: return QStringLiteral("Theme.Symbol.ViewAndLayoutSettings.18x15.") + suffix;
    case 1: return QStringLiteral("Theme.Symbol.Person.12x19.") + suffix;
    case 2: return QStringLiteral("Theme.Symbol.Annotation.19x19.") + suffix;
    case 3: return QStringLiteral("Theme.Symbol.Touch.18x24.") + suffix;
    case 4: return QStringLiteral("Theme.Symbol.MiscSettings.20x20.") + suffix;
    case 5: return QStringLiteral("Theme.Symbol.Help.20x20.") + suffix;
    // Sections 6 and 7 take no suffix, so their key is the same whether selected or not.
    case 6: return QStringLiteral("Theme.Symbol.KestrovaPDF.21x18");
    case 7: return QStringLiteral("Theme.Symbol.Halvenor.18x18");
    case 8: return QStringLiteral("Theme.Symbol.Template.15x20.") + suffix;
    default: return {};
    }
}

QVariant SettingsTypeToImageSourceConverter::Convert(const QVariant& value, const QVariant& parameter) const
{
    bool ok = false;
    // Numeric text is accepted here, unlike in TagToIconConverter: "3" selects section 3 just as
    // the int does.
    const int section = value.toInt(&ok);
    // Only the exact text IsSelected, case included, asks for the selected colour; a missing
    // parameter reads as empty text and gives the grey one.
    const QString key = ok ? ResourceKey(section, parameter.toString() == QStringLiteral("IsSelected")) : QString();
    return key.isEmpty() ? QVariant() : QVariant(key);
}

QVariant BooleanToSvgImageSourceConverter::Convert(const QVariant& value, const QVariant&) const
{
    // toBool would also accept numbers and text, so the type is tested first: the int 1 and the
    // text "true" both give FalseValue.
    const bool isTrue = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return isTrue ? TrueValue : FalseValue;
}

// Compares with the two configured values, TrueValue first, so when both are equal the answer is
// true.
QVariant BooleanToSvgImageSourceConverter::ConvertBack(const QVariant& value, const QVariant&) const
{
    if (value == TrueValue)
        return true;
    if (value == FalseValue)
        return false;
    // A value that matches neither goes back unchanged, so the result is not necessarily a bool
    // and the receiver has to cope with that.
    return value;
}

QVariant BooleanToFileIconConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The same strict test as in BooleanToSvgImageSourceConverter: a null or non-bool value shows
    // LocalFile. This class does not override ConvertBack, so converting back throws
    // NotSupportedException from the base.
    const bool isTrue = value.metaType() == QMetaType::fromType<bool>() && value.toBool();
    return isTrue ? CloudFile : LocalFile;
}

} // namespace Kestrova::Converters

/*
 * Checks the converters that choose icons, glyph codes, images and styles for enum values, numbers
 * and flags. Inputs with an entry are compared with the expected result, and inputs without one
 * show which converters throw, which give null and which give a blank icon or zero. Named styles
 * and short strings are used in place of real pictures, so an assertion tells which entry was
 * picked. Two tests walk whole enums through QMetaEnum, so a new enumerator is covered without
 * editing them; the symbol test also renders each drawing.
 */
#include "Kv.App/Controls/StyledIcon.h"
#include "Kv.App/Converters/ConverterRegistry.h"
#include "Kv.App/Converters/IconConverters.h"
#include "Kv.App/Converters/SymbolConverters.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"
#include "Kv.App/Enums.h"
#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/IIconSet.h"
#include "Kv.App/Themes/Symbols/SymbolGlyphs.h"
#include "Kv.Shared.Canvas.Tools.Model/Enums.h"
#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"
#include "Kv.Shared.Diagnostics/NotSupportedException.h"
#include "Kv.Shared.Document/Enumerations/Enums.h"

#include <QImage>
#include <QMetaEnum>
#include <QSet>
#include <QUrl>

#include <gtest/gtest.h>

namespace icon_converters_test {

using namespace Kestrova;
using namespace Kestrova::Converters;
using Controls::KestrovaIcon;
using Framework::Views::ViewType;
using Shared::Canvas::Tools::Model::KvPdfToolType;
using Shared::Document::Enumerations::PageOverlayMode;

// Every style carries its own name, so a wrong row shows which style it took.
class NamedIconSet : public IIconSet
{
public:
// Writes one override per style. #name turns the member's name into the text stored in the style,
// and the static local belongs to that one override, so the returned reference stays valid after
// the call.
#define KV_NAMED_ICON_SET_MEMBER(name) \
    const KvStyle& name() const override \
    { \
        static const KvStyle style(QVariantMap{{QStringLiteral("objectName"), QStringLiteral(#name)}}); \
        return style; \
    }
    // Applies the macro to the icon set's own list of styles, so the names here follow that list.
    KV_ICON_SET_STYLES(KV_NAMED_ICON_SET_MEMBER)
#undef KV_NAMED_ICON_SET_MEMBER
};

// Reads the name back out of a converted style. A value that is not a style gives an empty string,
// which matches none of the expected names.
QString StyleName(const QVariant& style) { return style.value<KvStyle>().Setters().value(QStringLiteral("objectName")).toString(); }

TEST(IconConvertersTest, ToolIconStyles)
{
    // The converter is given only the address of the set, so the set is declared first and
    // outlives it.
    const NamedIconSet set;
    const ToolIconToStyleConverter converter(&set);
    // Unspecified has a style of its own and does not throw.
    EXPECT_EQ(StyleName(converter.Convert(QVariant::fromValue(IconType::Unspecified), {})), QStringLiteral("StrikeoutTextIconStyle"));
    EXPECT_EQ(StyleName(converter.Convert(QVariant::fromValue(IconType::CurvedUnderline), {})), QStringLiteral("SquiglyTextIconStyle"));
    EXPECT_EQ(StyleName(converter.Convert(QVariant::fromValue(IconType::HighlightPen), {})), QStringLiteral("HighlightPenIconStyle"));
    // 39 gets as far as the look-up and fails there for want of an entry, so the error is about
    // range and not about type.
    EXPECT_THROW(converter.Convert(39, {}), Shared::Diagnostics::ArgumentOutOfRangeException);
    EXPECT_THROW(converter.ConvertBack(QVariant(), {}), Shared::Diagnostics::NotSupportedException);
}

TEST(IconConvertersTest, ToolTypeIcons)
{
    const ToolTypeToIconConverter converter;
    EXPECT_EQ(converter.Convert(QVariant::fromValue(KvPdfToolType::Pen2), {}).value<KestrovaIcon>(), KestrovaIcon::ToolPen);
    // Several tools share an icon, and it need not carry the tool's name: this measuring tool
    // takes the signature icon.
    EXPECT_EQ(converter.Convert(QVariant::fromValue(KvPdfToolType::MeasureLinearPolyLine), {}).value<KestrovaIcon>(),
              KestrovaIcon::ToolSignature);
    EXPECT_EQ(converter.Convert(QVariant::fromValue(KvPdfToolType::ImageInsertFromFile), {}).value<KestrovaIcon>(),
              KestrovaIcon::Folder);
    // These four types have no icon. The converter itself throws for them, while the registry
    // turns the same failure into a blank icon. The list must match the one skipped in
    // EveryOtherToolTypeHasAnIcon.
    for (const KvPdfToolType type : {KvPdfToolType::SoundInsert, KvPdfToolType::PageSelection, KvPdfToolType::AreaSelection,
                                     KvPdfToolType::MarkupLibrary}) {
        SCOPED_TRACE(static_cast<int>(type));
        try {
            converter.Convert(QVariant::fromValue(type), {});
            ADD_FAILURE() << "no error";
        } catch (const Shared::Diagnostics::ArgumentOutOfRangeException& e) {
            EXPECT_EQ(e.ParamName(), QStringLiteral("type"));
        }
        // A toolbar bound to it shows a blank icon instead.
        EXPECT_EQ(ConverterRegistry::Instance().convert(QStringLiteral("Converters.ToolTypeToIcon"), QVariant::fromValue(type))
                      .value<KestrovaIcon>(),
                  KestrovaIcon::Blank);
    }
    try {
        converter.ConvertBack(QVariant(), {});
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::NotSupportedException& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("ToolTypeToIconConverter does not support two-way binding."));
    }
}

TEST(IconConvertersTest, EveryOtherToolTypeHasAnIcon)
{
    // Reads the enumerators from Qt's meta-object data, so a tool type added without an icon fails
    // here.
    const QMetaEnum types = QMetaEnum::fromType<KvPdfToolType>();
    const ToolTypeToIconConverter converter;
    for (int i = 0; i < types.keyCount(); ++i) {
        const auto type = static_cast<KvPdfToolType>(types.value(i));
        // These are the types that throw, as ToolTypeIcons checks; without the skip their
        // exception would end the test.
        if (type == KvPdfToolType::SoundInsert || type == KvPdfToolType::PageSelection
            || type == KvPdfToolType::AreaSelection || type == KvPdfToolType::MarkupLibrary)
            continue;
        SCOPED_TRACE(types.key(i));
        // A type with no entry would throw before the comparison; this catches one whose entry is
        // the blank icon.
        EXPECT_NE(converter.Convert(QVariant::fromValue(type), {}).value<KestrovaIcon>(), KestrovaIcon::Blank);
    }
}

TEST(IconConvertersTest, ViewAndPatternIcons)
{
    const ViewTypeToIconConverter views;
    EXPECT_EQ(views.Convert(QVariant::fromValue(ViewType::Directory), {}).value<KestrovaIcon>(), KestrovaIcon::Folder);
    EXPECT_EQ(views.Convert(QVariant::fromValue(ViewType::Touch), {}).value<KestrovaIcon>(), KestrovaIcon::TouchAnnotation);
    // A view type without an icon throws, unlike the patterns below, where a mode without one
    // gives the blank icon.
    EXPECT_THROW(views.Convert(QVariant::fromValue(ViewType::Home), {}), Shared::Diagnostics::ArgumentOutOfRangeException);

    const PatternToIconConverter patterns;
    EXPECT_EQ(patterns.Convert(QVariant::fromValue(PageOverlayMode::CornellNotes), {}).value<KestrovaIcon>(), KestrovaIcon::Blank);
    EXPECT_EQ(patterns.Convert(QVariant::fromValue(PageOverlayMode::None), {}).value<KestrovaIcon>(), KestrovaIcon::Blank);
    EXPECT_EQ(patterns.Convert(QVariant::fromValue(PageOverlayMode::GridLightBlueOneCentimeter), {}).value<KestrovaIcon>(),
              KestrovaIcon::PatternGridExtraLarge);
}

TEST(IconConvertersTest, SettingsSectionsAndTags)
{
    const SettingsTypeToImageSourceConverter settings;
    // The parameter picks the colour at the end of the key: section 5 ends in Ink when selected
    // and in Grey300 otherwise. The key for section 6 has no colour part, and the unknown section
    // 9 gives null.
    EXPECT_EQ(settings.Convert(5, QStringLiteral("IsSelected")).toString(), QStringLiteral("Theme.Symbol.Help.20x20.Ink"));
    EXPECT_EQ(settings.Convert(5, {}).toString(), QStringLiteral("Theme.Symbol.Help.20x20.Grey300"));
    EXPECT_EQ(settings.Convert(6, QStringLiteral("IsSelected")).toString(), QStringLiteral("Theme.Symbol.KestrovaPDF.21x18"));
    EXPECT_TRUE(settings.Convert(9, {}).isNull());

    TagToIconConverter tags;
    // Two different path texts, so the result shows which field a tag number reads: 2 takes Cloud
    // and 5 takes CustomTag.
    tags.Cloud = QStringLiteral("M0,0 L4,4");
    tags.CustomTag = QStringLiteral("M1,1 L2,2");
    EXPECT_EQ(tags.Convert(2, {}).toString(), tags.Cloud);
    EXPECT_EQ(tags.Convert(5, {}).toString(), tags.CustomTag);
    try {
        tags.Convert(7, {});
        ADD_FAILURE() << "no error";
    } catch (const Shared::Diagnostics::ArgumentException& e) {
        // The message must carry the number that was refused.
        EXPECT_EQ(e.Message(), QStringLiteral("Invalid TagType 7"));
    }
}

TEST(IconConvertersTest, SymbolGlyphs)
{
    using Enumerations::CommandType;
    const CommandTypeToSymbolConverter commands;
    EXPECT_EQ(commands.Convert(QVariant::fromValue(CommandType::Save), {}).toInt(), 0xE105);
    EXPECT_EQ(commands.Convert(QVariant::fromValue(CommandType::Unsubscribe), {}).toInt(), 0xE195);
    // Commands without a glyph give 0, the same value DirectoryItemSymbolConverter uses for a view
    // type without one.
    for (const CommandType none : {CommandType::None, CommandType::Combine, CommandType::Pay})
        EXPECT_EQ(commands.Convert(QVariant::fromValue(none), {}).toInt(), 0);
    const DirectoryItemSymbolConverter directory;
    EXPECT_EQ(directory.Convert(QVariant::fromValue(ViewType::Tabs), {}).toInt(), 0xE158);
    EXPECT_EQ(directory.Convert(QVariant::fromValue(ViewType::Home), {}).toInt(), 0);
}

// Every code either converter gives is drawn: its SVG is in the resources
// and leaves ink at symbol size.
TEST(IconConvertersTest, EverySymbolGlyphHasADrawing)
{
    using Enumerations::CommandType;
    // A set, because several commands or views may share a code and each drawing needs checking
    // once.
    QSet<int> codes;
    const QMetaEnum commands = QMetaEnum::fromType<CommandType>();
    for (int i = 0; i < commands.keyCount(); ++i)
        codes.insert(CommandTypeToSymbolConverter::Glyph(commands.value(i)));
    const QMetaEnum views = QMetaEnum::fromType<ViewType>();
    for (int i = 0; i < views.keyCount(); ++i)
        codes.insert(DirectoryItemSymbolConverter::Glyph(views.value(i)));
    // 0 means no glyph, so it has no drawing to look for.
    codes.remove(0);
    // Finds drawings that no converter reaches; the loop below finds codes that have no drawing.
    // Both checks are needed, since equal counts alone would not show that the codes match.
    EXPECT_EQ(codes.size(), Themes::Symbols::SymbolGlyphs::Glyphs().size()) << "a drawing no converter gives";
    for (const int code : codes) {
        SCOPED_TRACE(QString::number(code, 16).toStdString());
        const QUrl source = Themes::Symbols::SymbolGlyphs::Source(code);
        // An empty source could not be rendered, so the test stops here.
        ASSERT_FALSE(source.isEmpty());
        EXPECT_EQ(ConverterRegistry::Instance().convert(QStringLiteral("Converters.SymbolToImageSource"), code).toUrl(), source);
        Controls::StyledIcon icon;
        icon.SetColor(Qt::black);
        icon.SetSource(source);
        const QImage image = icon.Render({20, 20});
        ASSERT_FALSE(image.isNull()) << source.toString().toStdString();
        // Counts pixels that are more than half opaque. At least seven are needed, so an image
        // that loads but draws next to nothing fails too.
        int inked = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                inked += qAlpha(image.pixel(x, y)) > 128;
        EXPECT_GT(inked, 6);
    }
    EXPECT_TRUE(Themes::Symbols::SymbolGlyphs::Source(0).isEmpty());
    // Both 0 and a code without a drawing give null through the registry, not an exception.
    EXPECT_TRUE(ConverterRegistry::Instance().convert(QStringLiteral("Converters.SymbolToImageSource"), 0).isNull());
    EXPECT_TRUE(ConverterRegistry::Instance().convert(QStringLiteral("Converters.SymbolToImageSource"), 0xE110).isNull());
}

TEST(IconConvertersTest, ImagesByAlignmentAndFileType)
{
    using Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    using Shared::Types::Geometry::Enumerations::VerticalAlignment;
    // Both enums have a member called Center, so the type of the value decides which field is
    // read. A plain 1 has no such type and gives null.
    AlignmentToImageSourceConverter alignment;
    alignment.Center = QStringLiteral("centre");
    alignment.VerticalCenter = QStringLiteral("middle");
    EXPECT_EQ(alignment.Convert(QVariant::fromValue(HorizontalAlignment::Center), {}).toString(), QStringLiteral("centre"));
    EXPECT_EQ(alignment.Convert(QVariant::fromValue(VerticalAlignment::Center), {}).toString(), QStringLiteral("middle"));
    EXPECT_TRUE(alignment.Convert(1, {}).isNull());
    DocumentFileTypeToImageSourceConverter files;
    files.Xlsx = QStringLiteral("sheet");
    EXPECT_EQ(files.Convert(QVariant::fromValue(Enumerations::SourceDocumentFormatType::XLSX), {}).toString(), QStringLiteral("sheet"));
    // A bare number is not taken for a file type here either.
    EXPECT_TRUE(files.Convert(5, {}).isNull());
}

TEST(IconConvertersTest, ImagesByFlag)
{
    BooleanToSvgImageSourceConverter svg;
    svg.TrueValue = QUrl(QStringLiteral("qrc:/on.svg"));
    svg.FalseValue = QUrl(QStringLiteral("qrc:/off.svg"));
    EXPECT_EQ(svg.Convert(true, {}), svg.TrueValue);
    // Only a real bool counts as true: the int 1 gives the false image, and so does the text
    // "true" for the file icons below.
    EXPECT_EQ(svg.Convert(1, {}), svg.FalseValue);
    EXPECT_EQ(svg.ConvertBack(svg.TrueValue, {}), QVariant(true));
    EXPECT_EQ(svg.ConvertBack(svg.FalseValue, {}), QVariant(false));
    const QVariant unrelated = QUrl(QStringLiteral("qrc:/other.svg"));
    // A value that is neither of the two images comes back unchanged instead of being read as
    // false.
    EXPECT_EQ(svg.ConvertBack(unrelated, {}), unrelated);

    BooleanToFileIconConverter files;
    files.CloudFile = QStringLiteral("cloud");
    files.LocalFile = QStringLiteral("local");
    EXPECT_EQ(files.Convert(true, {}).toString(), QStringLiteral("cloud"));
    EXPECT_EQ(files.Convert(QStringLiteral("true"), {}).toString(), QStringLiteral("local"));
}

} // namespace icon_converters_test

/*
 * Maps enumeration values to symbol glyph codes and to images. A command or a view is reduced to a
 * plain number by SymbolConvertersNumber and then looked up in a static Glyph table, where 0 means
 * no symbol; SymbolToImageSourceConverter can take that code on to the URL of a drawing. The
 * alignment and document type converters skip glyphs and return whatever image their public fields
 * hold. Convert changes no state here, and input that is not recognised gives 0 or null.
 */
#include "Kv.App/Converters/SymbolConverters.h"

#include "Kv.App/Framework/Views/Enums.h"
#include "Kv.App/Themes/Symbols/SymbolGlyphs.h"
#include "Kv.DataModel/Enumerations/Enums.h"
#include "Kv.Shared.Types/Geometry/Enumerations/Enums.h"

namespace Kestrova::Converters {

namespace {

// An enumeration of type E, or a plain number, as its number; -1 otherwise.
template <typename E>
int SymbolConvertersNumber(const QVariant& value)
{
    // The type must match exactly, with no conversion, so the text "3" or a value of another
    // enumeration gives -1 instead of being taken for a member's number.
    if (value.metaType() == QMetaType::fromType<E>())
        return static_cast<int>(value.value<E>());
    if (value.metaType() == QMetaType::fromType<int>())
        return value.toInt();
    return -1;
}

} // namespace

// Codes are not unique: Continue and Forward share 0xE111, Unfavorite and Unsubscribe share
// 0xE195, so a command cannot be worked out from its glyph.
int CommandTypeToSymbolConverter::Glyph(int commandType)
{
    using Enumerations::CommandType;
    switch (static_cast<CommandType>(commandType)) {
    case CommandType::Accept: return 0xE10B;
    case CommandType::Add: return 0xE109;
    case CommandType::Attach: return 0xE16C;
    case CommandType::Backward: return 0xE112;
    case CommandType::CallEnd: return 0xE137;
    case CommandType::CallStart: return 0xE13A;
    case CommandType::Cancel: return 0xE10A;
    case CommandType::Clear: return 0xE106;
    case CommandType::Continue: return 0xE111;
    case CommandType::Copy: return 0xE16F;
    case CommandType::Delete: return 0xE107;
    case CommandType::Disconnect: return 0xE17A;
    case CommandType::Download: return 0xE118;
    case CommandType::Edit: return 0xE104;
    case CommandType::Favorite: return 0xE113;
    case CommandType::Feedback: return 0xE19D;
    case CommandType::Filter: return 0xE16E;
    case CommandType::Flag: return 0xE129;
    case CommandType::Forward: return 0xE111;
    case CommandType::Home: return 0xE10F;
    case CommandType::Help: return 0xE11B;
    case CommandType::Link: return 0xE167;
    case CommandType::More: return 0xE10C;
    case CommandType::Paste: return 0xE16D;
    case CommandType::Permissions: return 0xE192;
    case CommandType::Pin: return 0xE141;
    case CommandType::Redo: return 0xE10D;
    case CommandType::Refresh: return 0xE149;
    case CommandType::Remove: return 0xE108;
    case CommandType::Repair: return 0xE15E;
    case CommandType::Reshare: return 0xE1CA;
    case CommandType::Save: return 0xE105;
    case CommandType::Search: return 0xE11A;
    case CommandType::SelectAll: return 0xE14E;
    case CommandType::SelectNone: return 0xE1C5;
    case CommandType::Settings: return 0xE115;
    case CommandType::Sync: return 0xE117;
    case CommandType::Tag: return 0xE1CB;
    case CommandType::Undo: return 0xE10E;
    case CommandType::Unfavorite: return 0xE195;
    case CommandType::Unpin: return 0xE196;
    case CommandType::Unsubscribe: return 0xE195;
    case CommandType::Upload: return 0xE11C;
    case CommandType::VoteDown: return 0xE19E;
    case CommandType::VoteUp: return 0xE19F;
    case CommandType::Zoom: return 0xE1A3;
    case CommandType::ZoomIn: return 0xE12E;
    case CommandType::ZoomOut: return 0xE1A4;
    default: return 0;
    }
}

QVariant CommandTypeToSymbolConverter::Convert(const QVariant& value, const QVariant&) const
{
    return Glyph(SymbolConvertersNumber<Enumerations::CommandType>(value));
}

// Some codes also stand in the command table, such as 0xE109 for both DocumentNew and Add, so a
// changed drawing shows in both places.
int DirectoryItemSymbolConverter::Glyph(int viewType)
{
    using Framework::Views::ViewType;
    switch (static_cast<ViewType>(viewType)) {
    case ViewType::About: return 0xE1A1;
    case ViewType::Account: return 0xE136;
    case ViewType::Annotation: return 0xE193;
    case ViewType::DocumentNew: return 0xE109;
    case ViewType::DocumentOptions: return 0xE10C;
    case ViewType::Documents:
    case ViewType::Tabs: return 0xE158;
    case ViewType::Directory:
    case ViewType::PinnedFolders: return 0xE188;
    case ViewType::FavouriteTools: return 0xE1CF;
    case ViewType::File: return 0xE130;
    case ViewType::Help: return 0xE11B;
    case ViewType::History: return 0xE121;
    case ViewType::Layout: return 0xE178;
    case ViewType::Miscellaneous: return 0xE138;
    case ViewType::Online: return 0xE128;
    case ViewType::Pages: return 0xE132;
    case ViewType::Settings: return 0xE115;
    case ViewType::Touch: return 0xE1E3;
    default: return 0;
    }
}

QVariant DirectoryItemSymbolConverter::Convert(const QVariant& value, const QVariant&) const
{
    return Glyph(SymbolConvertersNumber<Framework::Views::ViewType>(value));
}

QVariant SymbolToImageSourceConverter::Convert(const QVariant& value, const QVariant&) const
{
    QUrl source;
    // Text is looked up as a resource key even if it holds digits; anything else must convert to
    // an int. The number 0xE109, which is 57609, is a glyph code, but the text "57609" is a key.
    if (value.metaType() == QMetaType::fromType<QString>()) {
        source = Themes::Symbols::SymbolGlyphs::SourceOfResource(value.toString());
    } else {
        bool ok = false;
        const int glyph = value.toInt(&ok);
        source = ok ? Themes::Symbols::SymbolGlyphs::Source(glyph) : QUrl();
    }
    return source.isEmpty() ? QVariant() : QVariant(source);
}

QVariant AlignmentToImageSourceConverter::Convert(const QVariant& value, const QVariant&) const
{
    using Shared::Types::Geometry::Enumerations::HorizontalAlignment;
    using Shared::Types::Geometry::Enumerations::VerticalAlignment;
    // The two enumerations are told apart by type, since each has a Center that leads to a
    // different image. A plain number is not accepted here, as it could mean either.
    if (value.metaType() == QMetaType::fromType<HorizontalAlignment>()) {
        switch (value.value<HorizontalAlignment>()) {
        case HorizontalAlignment::Left: return Left;
        case HorizontalAlignment::Center: return Center;
        case HorizontalAlignment::Right: return Right;
        }
    }
    if (value.metaType() == QMetaType::fromType<VerticalAlignment>()) {
        switch (value.value<VerticalAlignment>()) {
        case VerticalAlignment::Top: return Top;
        case VerticalAlignment::Center: return VerticalCenter;
        case VerticalAlignment::Bottom: return Bottom;
        }
    }
    // Also reached by an alignment value outside the listed cases, because neither switch has a
    // default.
    return {};
}

QVariant DocumentFileTypeToImageSourceConverter::Convert(const QVariant& value, const QVariant&) const
{
    // The cases are the enumeration's numbers, so renumbering its members would silently swap
    // images. A plain int works too: 3 gives Xlsx. A wrong type arrives as -1 and gives null.
    switch (SymbolConvertersNumber<Enumerations::SourceDocumentFormatType>(value)) {
    case 0: return Pdf;
    case 1: return Doc;
    case 2: return Docx;
    case 3: return Xlsx;
    case 4: return Pptx;
    default: return {};
    }
}

} // namespace Kestrova::Converters

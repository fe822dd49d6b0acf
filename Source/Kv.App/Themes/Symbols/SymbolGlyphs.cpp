/*
 * Maps integer glyph codes to names and SVG resource URLs through one sorted compile-time table. A
 * binary search turns a code into a name, and the URL is built from that name. Theme symbol keys
 * are first turned into a code and then take the same path. A miss at any stage comes out as an
 * empty string or URL, not as an error.
 */
#include "Kv.App/Themes/Symbols/SymbolGlyphs.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <array>

namespace Kestrova::Themes::Symbols {

namespace {

struct SymbolGlyph
{
    int Code;
    const char* Name;
};

// Sorted by code.
constexpr std::array<SymbolGlyph, 59> SymbolGlyphTable{{
    {0xE104, "Edit"},       {0xE105, "Save"},        {0xE106, "Clear"},       {0xE107, "Delete"},
    {0xE108, "Remove"},     {0xE109, "Add"},         {0xE10A, "Cancel"},      {0xE10B, "Accept"},
    {0xE10C, "More"},       {0xE10D, "Redo"},        {0xE10E, "Undo"},        {0xE10F, "Home"},
    {0xE111, "Forward"},    {0xE112, "Back"},        {0xE113, "Favorite"},    {0xE115, "Settings"},
    {0xE117, "Sync"},       {0xE118, "Download"},    {0xE11A, "Search"},      {0xE11B, "Help"},
    {0xE11C, "Upload"},     {0xE121, "Clock"},       {0xE128, "World"},       {0xE129, "Flag"},
    {0xE12E, "ZoomIn"},     {0xE130, "Page"},        {0xE132, "Document"},    {0xE136, "Contact"},
    {0xE137, "HangUp"},     {0xE138, "Manage"},      {0xE13A, "Phone"},       {0xE141, "Pin"},
    {0xE149, "Refresh"},    {0xE14E, "SelectAll"},   {0xE158, "Library"},     {0xE15E, "Repair"},
    {0xE167, "Link"},       {0xE16C, "Attach"},      {0xE16D, "Paste"},       {0xE16E, "Filter"},
    {0xE16F, "Copy"},       {0xE178, "ViewAll"},     {0xE17A, "DisconnectDrive"}, {0xE188, "Folder"},
    {0xE192, "Permissions"}, {0xE193, "Annotation"}, {0xE195, "Unfavorite"},  {0xE196, "Unpin"},
    {0xE19D, "Feedback"},   {0xE19E, "Dislike"},     {0xE19F, "Like"},        {0xE1A1, "About"},
    {0xE1A3, "Zoom"},       {0xE1A4, "ZoomOut"},     {0xE1C5, "SelectNone"},  {0xE1CA, "Reshare"},
    {0xE1CB, "Tag"},        {0xE1CF, "SolidStar"},   {0xE1E3, "Touch"},
}};

// The binary search in Name needs ascending codes, so a row added out of order stops the build
// here. Keep codes unique as well: equal neighbours pass this check, and the lookup would return
// the first of them.
static_assert(std::is_sorted(SymbolGlyphTable.begin(), SymbolGlyphTable.end(),
                             [](const SymbolGlyph& a, const SymbolGlyph& b) { return a.Code < b.Code; }));

} // namespace

QString SymbolGlyphs::Name(int glyph)
{
    const auto found = std::lower_bound(SymbolGlyphTable.begin(), SymbolGlyphTable.end(), glyph,
                                        [](const SymbolGlyph& entry, int code) { return entry.Code < code; });
    // lower_bound gives the first entry not below the code, which may be another symbol: 0xE110
    // has no row and lands on 0xE111, "Forward". A code above the last row gives end(), so that
    // test must come before the dereference.
    if (found == SymbolGlyphTable.end() || found->Code != glyph)
        return {};
    return QString::fromLatin1(found->Name);
}

QUrl SymbolGlyphs::Source(int glyph)
{
    const QString name = Name(glyph);
    if (name.isEmpty())
        return {};
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Themes/Symbols/Glyphs/") + name + QStringLiteral(".svg"));
}

QList<int> SymbolGlyphs::Glyphs()
{
    QList<int> codes;
    codes.reserve(static_cast<qsizetype>(SymbolGlyphTable.size()));
    for (const SymbolGlyph& entry : SymbolGlyphTable)
        codes.append(entry.Code);
    return codes;
}

QUrl SymbolGlyphs::SourceOfResource(const QString& key)
{
    // The keys need not match the drawing names: "Person" gives 0xE136, whose drawing is
    // "Contact". A code used here also needs a row in SymbolGlyphTable, or Source returns an empty
    // URL.
    static const QHash<QString, int> symbols{
        {QStringLiteral("ViewAndLayoutSettings"), 0xE178}, {QStringLiteral("Person"), 0xE136},
        {QStringLiteral("Annotation"), 0xE193},            {QStringLiteral("Touch"), 0xE1E3},
        {QStringLiteral("MiscSettings"), 0xE115},          {QStringLiteral("Help"), 0xE11B},
        {QStringLiteral("KestrovaPDF"), 0xE132},           {QStringLiteral("Halvenor"), 0xE1A1},
        {QStringLiteral("Template"), 0xE130},
    };
    const QStringList parts = key.split(QLatin1Char('.'));
    // "Theme.Symbol.Help.20x20.Ink" splits into five parts, of which the first three are read. The
    // size test goes first so that the indexing stays in range.
    if (parts.size() < 3 || parts[0] != u"Theme" || parts[1] != u"Symbol")
        return {};
    const auto found = symbols.constFind(parts[2]);
    return found == symbols.cend() ? QUrl() : Source(*found);
}

} // namespace Kestrova::Themes::Symbols

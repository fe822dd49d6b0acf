#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace Kestrova::Themes::Symbols {

// The drawings behind the symbol glyph codes the command and directory
// converters give. The desktop has no font of these symbols, so each code
// is one SVG of ours in the resources, drawn in currentColor.
class SymbolGlyphs
{
public:
    // The drawing's name ("Accept"); empty for a code without one, 0 among them.
    static QString Name(int glyph);
    // "qrc:/Kestrova/App/Themes/Symbols/Glyphs/<Name>.svg"; empty without a drawing.
    static QUrl Source(int glyph);
    // Every code with a drawing, in ascending order.
    static QList<int> Glyphs();
    // The drawing standing for a theme symbol resource ("Theme.Symbol.Help.
    // 20x20.Ink"): the settings sections' symbols; empty for any other.
    static QUrl SourceOfResource(const QString& key);
};

} // namespace Kestrova::Themes::Symbols

#pragma once

#include "Kv.App/Converters/IValueConverter.h"

namespace Kestrova::Converters {

// A command's symbol glyph code (an int); 0 for a command without one.
class CommandTypeToSymbolConverter : public IValueConverter
{
public:
    static int Glyph(int commandType);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return 0; }
};

// A directory entry's symbol glyph code by its view; 0 for other views.
class DirectoryItemSymbolConverter : public IValueConverter
{
public:
    static int Glyph(int viewType);
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
    QVariant Neutral() const override { return 0; }
};

// A symbol glyph code (an int, as the two converters above give), or a theme
// symbol resource key, to the URL of its drawing; null for one without.
class SymbolToImageSourceConverter : public IValueConverter
{
public:
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

// One image per horizontal (Left, Center, Right) or vertical (Top,
// VerticalCenter, Bottom) alignment; null for anything else.
class AlignmentToImageSourceConverter : public IValueConverter
{
public:
    QVariant Left;
    QVariant Center;
    QVariant Right;
    QVariant Top;
    QVariant VerticalCenter;
    QVariant Bottom;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

class DocumentFileTypeToImageSourceConverter : public IValueConverter
{
public:
    QVariant Pdf;
    QVariant Doc;
    QVariant Docx;
    QVariant Xlsx;
    QVariant Pptx;
    QVariant Convert(const QVariant& value, const QVariant& parameter) const override;
};

} // namespace Kestrova::Converters

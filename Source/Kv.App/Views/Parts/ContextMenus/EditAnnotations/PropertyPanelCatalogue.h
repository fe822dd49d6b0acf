#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace Kestrova::Views::Parts::ContextMenus {

// The editable properties of the annotation property editor, one pair of
// view model and panel each.
enum class PropertyPanelKind : std::int32_t {
    Colour = 0,
    Size = 1,
    Font = 2,
    FontStyle = 3,
    StrokeStyle = 4,
    StartLineEnd = 5,
    EndLineEnd = 6,
    BorderStyle = 7,
    LinePattern = 8,
    HorizontalAlignment = 9,
    VerticalAlignment = 10,
};

// What the editor needs to know of a pair: the resource keys its rows may
// be titled with, whether the view model's handler clears its mixed flag on
// the user's input, and the panel's markup.
struct PropertyPanelEntry
{
    PropertyPanelKind Kind;
    QList<QString> TitleKeys;
    bool ClearsMixedFlag;
    QString Markup;
};

class PropertyPanelCatalogue
{
public:
    // All eleven pairs, in the order above.
    static const QList<PropertyPanelEntry>& Entries();
    // Throws ArgumentOutOfRangeException ("kind") for a value that is no kind.
    static const PropertyPanelEntry& Of(PropertyPanelKind kind);
};

} // namespace Kestrova::Views::Parts::ContextMenus

#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace Kestrova::Helpers {

// An element's own resources as the chrome reads them: colour tables per
// theme ("Light", "Dark") and merged dictionaries of the same shape.
struct ElementResources
{
    using ThemeDictionary = QHash<QString, QColor>;
    using ThemeDictionaryMap = QMap<QString, ThemeDictionary>;

    ThemeDictionaryMap ThemeDictionaries;
    QList<ElementResources> MergedDictionaries;

    bool IsEmpty() const { return ThemeDictionaries.isEmpty() && MergedDictionaries.isEmpty(); }
};

class ResourceHelper
{
public:
    // The theme dictionaries of an element's resources: those of the first
    // merged dictionary that has any when there are merged dictionaries,
    // else the element's own; none when empty.
    static std::optional<ElementResources::ThemeDictionaryMap> GetLocalThemeDictionariesFrom(const ElementResources* element);
    // The application's two palettes as one element's resources.
    static ElementResources ThemePaletteResources();
};

} // namespace Kestrova::Helpers

#pragma once

#include "Kv.App/Views/Screens/SectionType.h"

#include <QList>
#include <QString>

namespace Kestrova::Views::Screens {

// One setting the settings screen's search finds: the name of the text that
// labels it on its page, the label, its description and its section.
struct SearchField
{
    QString Id;
    QString Title;
    // Empty for a setting without a description.
    QString RelatedSearchTerms;
    Screens::SectionType SectionType = Screens::SectionType::Layout;

    const QString& ToString() const { return Title; }
    bool operator==(const SearchField&) const = default;
};

// The searchable settings in their fixed order, titles and descriptions
// localised now.
QList<SearchField> GetAutoSearchFields();

// The fields whose title or description holds term, ignoring case under
// the current locale, ordered by title (stable); the one "No results" entry
// of section Layout when none does.
QList<SearchField> FilterSearchFields(const QList<SearchField>& fields, const QString& term);

} // namespace Kestrova::Views::Screens

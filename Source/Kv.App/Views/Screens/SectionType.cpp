/*
 * Maps a settings section to the view type of its page and to the key of its menu title. Both
 * functions are plain switches over the same enumerators and throw for a value outside them, so a
 * new section needs a case in each.
 */
#include "Kv.App/Views/Screens/SectionType.h"

#include "Kv.Shared.Diagnostics/ArgumentOutOfRangeException.h"

namespace Kestrova::Views::Screens {

using ::Kestrova::Framework::Views::ViewType;

// The two enums are matched by name, not by number, so either can be renumbered without touching
// the other. Names may differ: Misc gives Miscellaneous.
ViewType PageViewType(SectionType section)
{
    switch (section) {
    case SectionType::Layout: return ViewType::Layout;
    case SectionType::Account: return ViewType::Account;
    case SectionType::Annotation: return ViewType::Annotation;
    case SectionType::Touch: return ViewType::Touch;
    case SectionType::Misc: return ViewType::Miscellaneous;
    case SectionType::Help: return ViewType::Help;
    case SectionType::About: return ViewType::About;
    case SectionType::Ferntack: return ViewType::DiscoverFerntack;
    case SectionType::DocumentTemplate: return ViewType::DocumentTemplate;
    }
    // Reached only by a value that is no enumerator, such as 9 cast to SectionType. Without a
    // default label, compilers can warn when an enumerator has no case.
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("section"), QVariant(static_cast<int>(section)),
                                                           QStringLiteral("Not a settings section."));
}

// Returns a key, not translated text, so changing a string here also changes what is looked up.
// SectionType::Layout, for one, gives "View & Layout".
QString MenuTitleKey(SectionType section)
{
    switch (section) {
    case SectionType::Layout: return QStringLiteral("View & Layout");
    case SectionType::Account: return QStringLiteral("Account");
    case SectionType::Annotation: return QStringLiteral("Annotation");
    case SectionType::Touch: return QStringLiteral("Touch");
    case SectionType::Misc: return QStringLiteral("Miscellaneous");
    case SectionType::Help: return QStringLiteral("Help");
    case SectionType::About: return QStringLiteral("About Kestrova PDF");
    case SectionType::Ferntack: return QStringLiteral("About Halvenor");
    case SectionType::DocumentTemplate: return QStringLiteral("Templates");
    }
    throw Shared::Diagnostics::ArgumentOutOfRangeException(QStringLiteral("section"), QVariant(static_cast<int>(section)),
                                                           QStringLiteral("Not a settings section."));
}

} // namespace Kestrova::Views::Screens

/*
 * Supplies the entries of the settings search and filters them by what the user types. A constant
 * table names each searchable text and its section; GetAutoSearchFields turns the rows into fields
 * with localized titles, and FilterSearchFields picks and sorts the matches. SettingsViewModel
 * loads the fields once and filters that same list on each search, so typing causes no further
 * text lookups. A setting needs a row in the table to be found.
 */
#include "Kv.App/Views/Screens/SearchField.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace Kestrova::Views::Screens {

namespace {

struct SearchFieldRow
{
    // The text's key without its ending: "_ToolLockTextBlock" is looked up as
    // "_ToolLockTextBlock/Text". Must be Latin-1, as it is converted with fromLatin1.
    const char* Id;
    SectionType Section;
    // True when a second text, such as "_ToolLockTextBlockDescription/Text", is searched along
    // with the title. A match there finds the row, which is still listed under its title. A
    // description with a row of its own, such as "KeyboardShortcutsDescription", is a result by
    // itself.
    bool IsDescribed;
};

// Grouped by section in the order the search lists equal titles.
constexpr SearchFieldRow kSearchFieldRows[] = {
    {"_ToolsTextBlock", SectionType::Annotation, false},
    {"_ToolLockTextBlock", SectionType::Annotation, true},
    {"_InkingTextBlock", SectionType::Annotation, false},
    {"_PressureSensitiveTextBlock", SectionType::Annotation, true},
    {"_UseLegacyInkTextBlock", SectionType::Annotation, false},
    {"_SnappingOptionsTextBlock", SectionType::Annotation, false},
    {"_EnableAnnotationSnappingTextBlock", SectionType::Annotation, false},
    {"_EnableAnnotationSnappingDescriptionBlock", SectionType::Annotation, false},
    {"_GeneralTextBlock", SectionType::Annotation, false},
    {"_AutoCommentTextReviewTextBlock", SectionType::Annotation, true},
    {"_EraseAnyAnnotationTextBlock", SectionType::Annotation, true},
    {"_DefaultEraserTextBlock", SectionType::Annotation, true},
    {"_FlattenFormFieldsTextBlock", SectionType::Annotation, true},
    {"_AutoSelectShapesTextBlock", SectionType::Annotation, true},
    {"_UsePartialSelectionTextBlock", SectionType::Annotation, true},
    {"_LinkSettingHeadingTextBlock", SectionType::Annotation, false},
    {"_LinkShortcutsTextBlock", SectionType::Annotation, false},

    {"_RequestHelpTextBlock", SectionType::Help, false},
    {"_RequestHelpGotoRun", SectionType::Help, false},
    {"_PrivacyPolicyTextBlock", SectionType::Help, false},
    {"KeyboardShortcutsTitle", SectionType::Help, false},
    {"KeyboardShortcutsDescription", SectionType::Help, false},

    {"_UserInterfaceTextBlock", SectionType::Layout, false},
    {"_ShowNavigationHistoryControlTextBlock", SectionType::Layout, false},
    {"_ShowPageIndicatorTextBlock", SectionType::Layout, false},
    {"_ShowZoomControlsTextBlock", SectionType::Layout, false},
    {"_ShowUndoRedoTextBlock", SectionType::Layout, false},
    {"_HighlightFormFieldsTextBlock", SectionType::Layout, false},
    {"_UseShowToolIconTextBlock", SectionType::Layout, false},
    {"_UseRadialTitleTextBlock", SectionType::Layout, false},
    {"InvertModeTextBlock", SectionType::Layout, false},
    {"_ControlBarSettingsSectionHeaderTextBlock", SectionType::Layout, false},
    {"_AutoDismissSettingTextBlock", SectionType::Layout, true},
    {"_ProximityShowSettingTextBlock", SectionType::Layout, true},
    {"_ChromeRevealStrategySettingTextBlock", SectionType::Layout, true},
    {"_PinLeftSideBarSettingTextBlock", SectionType::Layout, true},
    {"_UtilityBarSettingTextBlock", SectionType::Layout, true},
    {"_UtilityBarOpenSettingTextBlock", SectionType::Layout, true},
    {"_AppearanceTextBlock", SectionType::Layout, false},
    {"_HighContrastAppearanceSettingsTitle", SectionType::Layout, false},
    {"_HighContrastAppearanceSettingsDescription", SectionType::Layout, false},
    {"_InterfaceStyleTextBlock", SectionType::Layout, true},
    {"_LayoutOptionsTextBlock", SectionType::Layout, false},
    {"_UnitsOfMeasurementTextBlock", SectionType::Layout, false},
    {"_DefaultPageLayoutTextBlock", SectionType::Layout, false},
    {"_DefaultPageViewTextBlock", SectionType::Layout, false},
    {"_EnableTransitionAnimationsTextBlock", SectionType::Layout, true},
    {"_LanguageTextBlock", SectionType::Layout, false},

    {"_SyncMySettingsTextBlock", SectionType::Misc, true},
    {"_LogEventsTextBlock", SectionType::Misc, false},
    {"_CloseBehaviorTitleTextBlock", SectionType::Misc, false},
    {"_CloseBehaviorDescriptionTextBlock", SectionType::Misc, false},
    {"_AlwaysSaveAsTextBlock", SectionType::Misc, true},

    {"_UseTouchAnnotationTextBlock", SectionType::Touch, true},
    {"_TapSelectsAnnotationsTextBlock", SectionType::Touch, true},
    {"_DoubleTapSelectsTextTextBlock", SectionType::Touch, true},
    {"_TouchInkSmoothingTextBlock", SectionType::Touch, true},
    {"_WhenIDoubleTapTextBlock", SectionType::Touch, false},
};

// Lowers the text but not the term, so the caller must have lowered the term with the same locale.
// "Page view" becomes "page view", which contains "page" but not "Page".
bool ContainsIgnoringCase(const QString& text, const QString& lowerTerm, const QLocale& locale)
{
    return locale.toLower(text).contains(lowerTerm);
}

} // namespace

QList<SearchField> GetAutoSearchFields()
{
    using Shared::Services::Localization::Localizer;
    QList<SearchField> fields;
    fields.reserve(static_cast<qsizetype>(std::size(kSearchFieldRows)));
    // Keeps the table's order, which FilterSearchFields relies on when titles are equal.
    for (const auto& row : kSearchFieldRows) {
        const QString id = QString::fromLatin1(row.Id);
        SearchField field;
        field.Id = id;
        field.Title = Localizer::LocalizeByKeyOrDefault(id + QStringLiteral("/Text"));
        if (row.IsDescribed)
            field.RelatedSearchTerms = Localizer::LocalizeByKeyOrDefault(id + QStringLiteral("Description/Text"));
        field.SectionType = row.Section;
        fields.append(std::move(field));
    }
    return fields;
}

QList<SearchField> FilterSearchFields(const QList<SearchField>& fields, const QString& term)
{
    const QLocale locale;
    // Lowered once for the whole search instead of once per field. An empty term is contained in
    // every text, so it gives back all the fields, sorted.
    const QString lowerTerm = locale.toLower(term);
    QList<SearchField> found;
    for (const auto& field : fields) {
        if (ContainsIgnoringCase(field.Title, lowerTerm, locale) ||
            ContainsIgnoringCase(field.RelatedSearchTerms, lowerTerm, locale))
            found.append(field);
    }
    // A search without matches gives one row that says so instead of an empty list. The row
    // carries a real section, so choosing it passes the section check and opens Layout.
    if (found.isEmpty()) {
        SearchField none;
        none.Title = QStringLiteral("No results");
        none.SectionType = SectionType::Layout;
        found.append(std::move(none));
        return found;
    }
    QCollator collator(locale);
    // The collator orders titles by the rules of the user's language and not by character codes.
    // The sort must be stable: if an Annotation and a Layout field had the same title, the
    // Annotation one would stay first, as in the table.
    std::stable_sort(found.begin(), found.end(), [&collator](const SearchField& a, const SearchField& b) {
        return collator.compare(a.Title, b.Title) < 0;
    });
    return found;
}

} // namespace Kestrova::Views::Screens

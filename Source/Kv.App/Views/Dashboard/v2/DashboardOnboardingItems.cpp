/*
 * Holds the fixed onboarding entries of the dashboard and turns them into maps that QML can read.
 * The entries store text keys and command names; texts are looked up only on conversion, and the
 * commands are passed on as plain names.
 */
#include "Kv.App/Views/Dashboard/v2/DashboardOnboardingItems.h"

#include "Kv.Shared.Services/Localization/Localizer.h"

#include <QVariantMap>

namespace Kestrova::Views::Dashboard::v2 {

const QList<DashboardOnboardingItem>& DashboardOnboardingItems()
{
    using T = DashboardOnboardingType;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The order here is the order shown to the view.
    static const QList<DashboardOnboardingItem> items{
        {T::Open, QStringLiteral("_DashboardOnboardingOpenDocument"), QStringLiteral("_DashboardOnboardingOpenDocumentSubTitle"),
         QStringLiteral("OpenLocalFileCommand")},
        {T::Blank, QStringLiteral("_DashboardOnboardingBlankDocument"),
         QStringLiteral("_DashboardOnboardingBlankDocumentSubTitle"), QStringLiteral("NewBlankDocumentCommand")},
        {T::Notebook, QStringLiteral("_DashboardOnboardingNewNote"), QStringLiteral("_DashboardOnboardingNewNoteSubTitle"),
         QStringLiteral("NewNotebookPaperCommand")},
        {T::MergeDocs, QStringLiteral("_DashboardOnboardingDocsBuilder"),
         QStringLiteral("_DashboardOnboardingDocsBuilderSubTitle"), QStringLiteral("CombineFilesCommand")},
        {T::More, QStringLiteral("_DashboardOnboardingMoreOptions"), QStringLiteral("_DashboardOnboardingMoreOptionsSubTitle"),
         QStringLiteral("NewFileWithAdvancedOptionsCommand")},
    };
    return items;
}

QVariantList DashboardOnboardingItemsForView()
{
    using Shared::Services::Localization::Localizer;
    // Built anew on each call, so calling again after a language change fetches the texts afresh.
    // The map's key names are what QML reads and must change together with it.
    QVariantList items;
    for (const auto& item : DashboardOnboardingItems()) {
        items.append(QVariantMap{{QStringLiteral("type"), static_cast<int>(item.Type)},
                                 {QStringLiteral("title"), Localizer::LocalizeByKeyOrDefault(item.TitleKey)},
                                 {QStringLiteral("subtitle"), Localizer::LocalizeByKeyOrDefault(item.SubtitleKey)},
                                 {QStringLiteral("command"), item.Command}});
    }
    return items;
}

} // namespace Kestrova::Views::Dashboard::v2

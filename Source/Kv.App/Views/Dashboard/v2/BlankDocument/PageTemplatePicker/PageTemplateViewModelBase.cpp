/*
 * Holds what the template picker's pages share: the fixed pattern lists, the selected holder and
 * the roles their lists show to QML. A selection made by index goes through SelectIn to
 * SetSelectedHolder, whose change notice comes back to this class and calls the background pattern
 * action. Pages thus only set the selection and need not call the action themselves.
 */
#include "Kv.App/Views/Dashboard/v2/BlankDocument/PageTemplatePicker/PageTemplateViewModelBase.h"

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

using Mode = Shared::Document::Enumerations::PageOverlayMode;

// The order here is the order of the tiles, since GetOverlayHolders keeps it.
PageTemplateViewModelBase::PageTemplateViewModelBase()
    : _notetakingPatterns{Mode::None, Mode::Notebook, Mode::GreggRuled, Mode::PitmanRuled, Mode::CornellNotes}
    , _gridsAndGraphsPatterns{Mode::GridEngineering,
                              Mode::GridLightBlueOneQuarterInch,
                              Mode::GridLightBlueOneEighthInch,
                              Mode::GridLightBlueOneCentimeter,
                              Mode::GridLightBlueOneHalfCentimeter,
                              Mode::GridLightBlueOneMillimeter,
                              Mode::DottedOneCentimeter,
                              Mode::DottedOneHalfCentimeter,
                              Mode::IsometricLightBlueOneHalfInch,
                              Mode::IsometricLightBlueOneCentimeter,
                              Mode::IsometricDotted,
                              Mode::HexagonalGridOneInch,
                              Mode::HexagonalGridOneQuarterInch,
                              Mode::HexagonalGridOneHalfInch,
                              Mode::HexagonalGridOneEigthInch}
    , _musicPatterns{Mode::PianoDoubleStaveSheet, Mode::SixLineTabSheet, Mode::BlankStaveSheet}
{
    _ownPropertyChanged = PropertyChanged.Subscribe([this](const QString& name) { OnOwnPropertyChanged(name); });
}

void PageTemplateViewModelBase::OnOwnPropertyChanged(const QString& propertyName)
{
    // The name must match the one SetSelectedHolder passes to SetValue, or picks would no longer
    // reach the action.
    if (propertyName != QStringLiteral("SelectedHolder"))
        return;
    // A cleared selection is not passed on, so the action never receives null.
    if (_selectedHolder && _setBackgroundPatternAction)
        _setBackgroundPatternAction(_selectedHolder);
}

QList<PageTemplateViewModelBase::HolderPtr> PageTemplateViewModelBase::GetOverlayHolders(const QList<PageOverlayMode>& modes)
{
    QList<HolderPtr> holders;
    holders.reserve(modes.size());
    for (const auto mode : modes)
        holders.append(OverlayHolder::Standard(mode));
    return holders;
}

// All roles but "item" dereference the holder, so lists shown with them must hold no null entries.
// The mode goes to QML as its integer value.
QList<Shared::Foundation::Qml::ListModelRole<PageTemplateViewModelBase::HolderPtr>> PageTemplateViewModelBase::HolderRoles()
{
    using Role = Shared::Foundation::Qml::ListModelRole<HolderPtr>;
    return {
        Role{"item", [](const HolderPtr& h) { return QVariant::fromValue(h); }},
        Role{"listImage", [](const HolderPtr& h) { return QVariant(h->ListImage()); }},
        Role{"previewImage", [](const HolderPtr& h) { return QVariant(h->PreviewImage()); }},
        Role{"comboImage", [](const HolderPtr& h) { return QVariant(h->ComboImage()); }},
        Role{"title", [](const HolderPtr& h) { return QVariant(h->OverlayName()); }},
        Role{"overlayMode", [](const HolderPtr& h) { return QVariant(static_cast<int>(h->OverlayMode())); }},
    };
}

// Compares pointers, not template ids: another holder of the same template is not found. The null
// check keeps an empty selection from matching a null entry.
int PageTemplateViewModelBase::IndexIn(const HolderList& list, const HolderPtr& holder)
{
    if (!holder)
        return -1;
    for (int i = 0; i < static_cast<int>(list.Count()); ++i) {
        if (list[i] == holder)
            return i;
    }
    return -1;
}

void PageTemplateViewModelBase::SelectIn(const HolderList& list, int index)
{
    // With 5 entries 0 to 4 select, while -1 and 5 set null. The -1 of IndexIn thus leads back to
    // no selection.
    SetSelectedHolder(index >= 0 && index < static_cast<int>(list.Count()) ? list[index] : nullptr);
}

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker

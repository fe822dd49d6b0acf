#pragma once

#include "Kv.App/Views/Dashboard/v2/BlankDocument/OverlayHolder.h"

#include "Kv.Shared.Document/Enumerations/Enums.h"
#include "Kv.Shared.Foundation/Qml/ObservableListModel.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Collections/ObservableCollectionX.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QList>

#include <functional>
#include <memory>

namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker {

// The template picker's pages: the catalogue's three pattern lists, the
// holder lists a page fills, and the pick handed to the picker's action.
class PageTemplateViewModelBase : public Shared::Foundation::ViewModelBase2
{
public:
    using PageOverlayMode = Shared::Document::Enumerations::PageOverlayMode;
    using HolderPtr = std::shared_ptr<OverlayHolder>;
    using HolderList = Shared::Types::Collections::ObservableCollectionX<HolderPtr>;
    using BackgroundPatternAction = std::function<void(const HolderPtr&)>;

    ~PageTemplateViewModelBase() override = default;

    const QList<PageOverlayMode>& NotetakingPatterns() const { return _notetakingPatterns; }
    const QList<PageOverlayMode>& GridsAndGraphsPatterns() const { return _gridsAndGraphsPatterns; }
    const QList<PageOverlayMode>& MusicPatterns() const { return _musicPatterns; }

    HolderList& NotetakingsOverlayHolders() { return _notetakingsOverlayHolders; }
    const HolderList& NotetakingsOverlayHolders() const { return _notetakingsOverlayHolders; }
    HolderList& GridsAndGraphsOverlayHolders() { return _gridsAndGraphsOverlayHolders; }
    const HolderList& GridsAndGraphsOverlayHolders() const { return _gridsAndGraphsOverlayHolders; }
    HolderList& MusicsOverlayHolders() { return _musicsOverlayHolders; }
    const HolderList& MusicsOverlayHolders() const { return _musicsOverlayHolders; }
    // The user's templates, made by the page that shows them; none before.
    const std::shared_ptr<HolderList>& CustomOverlayHolders() const { return _customOverlayHolders; }
    void SetCustomOverlayHolders(std::shared_ptr<HolderList> value) { _customOverlayHolders = std::move(value); }

    const HolderPtr& SelectedHolder() const { return _selectedHolder; }
    void SetSelectedHolder(HolderPtr value) { SetValue(_selectedHolder, std::move(value), "SelectedHolder"); }

    // Called once per change of SelectedHolder to a template; may be unset.
    const BackgroundPatternAction& SetBackgroundPatternAction() const { return _setBackgroundPatternAction; }
    void SetSetBackgroundPatternAction(BackgroundPatternAction value) { _setBackgroundPatternAction = std::move(value); }

    // One standard holder per mode, in the list's order.
    static QList<HolderPtr> GetOverlayHolders(const QList<PageOverlayMode>& modes);
    // The roles a template list shows: "item" (the holder), "listImage",
    // "previewImage", "comboImage", "title" (the pattern's localised name)
    // and "overlayMode".
    static QList<Shared::Foundation::Qml::ListModelRole<HolderPtr>> HolderRoles();

protected:
    PageTemplateViewModelBase();

    // The index of SelectedHolder in list, -1 when it is not there; setting
    // an index outside the list clears the selection.
    static int IndexIn(const HolderList& list, const HolderPtr& holder);
    void SelectIn(const HolderList& list, int index);

private:
    void OnOwnPropertyChanged(const QString& propertyName);

    QList<PageOverlayMode> _notetakingPatterns;
    QList<PageOverlayMode> _gridsAndGraphsPatterns;
    QList<PageOverlayMode> _musicPatterns;
    HolderList _notetakingsOverlayHolders;
    HolderList _gridsAndGraphsOverlayHolders;
    HolderList _musicsOverlayHolders;
    std::shared_ptr<HolderList> _customOverlayHolders;
    HolderPtr _selectedHolder;
    BackgroundPatternAction _setBackgroundPatternAction;
    Shared::Types::Framework::EventConnection _ownPropertyChanged;
};

} // namespace Kestrova::Views::Dashboard::v2::BlankDocument::PageTemplatePicker

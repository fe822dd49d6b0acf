/*
 * Declares modal content that holds the offer's QML item, its view model and an animation tied to
 * the item being in a window.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Views/Modals/MakeDefaultAppViewModel.h"
#include "Kv.App/Views/Modals/StoryBoardRepeater.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Modals {

// The older systems' offer: three instruction frames looping while shown,
// Yes focused. Drawn dark.
class MakeDefaultAppView final : public Services::Modal::IModalContent, public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("themeApplicator", "viewModel").
    MakeDefaultAppView(std::shared_ptr<IThemeApplicatorService> themeApplicator,
                       std::shared_ptr<MakeDefaultAppViewModel> viewModel);
    ~MakeDefaultAppView() override;

    // Null when no face was made or the item has been deleted, since _item is a QPointer.
    QQuickItem* Item() const override { return _item; }
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Dark; }
    const std::shared_ptr<MakeDefaultAppViewModel>& ViewModel() const { return _viewModel; }
    // Null until the first OnLoaded and replaced by each later one, so the pointer must not be
    // kept.
    StoryBoardRepeater* Repeater() const { return _storyboardRepeater.get(); }

    // While in a window: the frames loop; out of it they stop.
    void OnLoaded();
    // Stops the repeater but keeps it; before the first OnLoaded this does nothing.
    void OnUnloaded();

private:
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    std::shared_ptr<MakeDefaultAppViewModel> _viewModel;
    QPointer<QQuickItem> _item;
    std::unique_ptr<StoryBoardRepeater> _storyboardRepeater;
    // One entry for each of Frame1 to Frame3, in that order; empty when no face was made.
    std::vector<std::shared_ptr<IStoryboard>> _frames;
    Shared::Types::Framework::EventConnection _frameChanged;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
    // Kept so that the destructor can cut the handler before retiring the item.
    QMetaObject::Connection _windowChanged;
};

} // namespace Kestrova::Views::Modals

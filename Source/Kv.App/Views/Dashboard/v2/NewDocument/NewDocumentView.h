/*
 * Pairs the menu's view model with the visual item that a modal host displays. The view shares the
 * view model and manages the item's lifetime itself.
 */
#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::NewDocument {

class NewDocumentViewModel;

// The new-document menu as a modal page.
class NewDocumentView final : public Services::Modal::IModalContent
{
public:
    using ThemeApplicator = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException ("viewModel", "themeApplicator").
    NewDocumentView(std::shared_ptr<NewDocumentViewModel> viewModel, std::shared_ptr<ThemeApplicator> themeApplicator);
    ~NewDocumentView() override;

    // Null when the page failed to load or the item has since been destroyed.
    QQuickItem* Item() const override { return _item.data(); }
    const std::shared_ptr<NewDocumentViewModel>& ViewModel() const { return _viewModel; }

private:
    std::shared_ptr<NewDocumentViewModel> _viewModel;
    // A QPointer clears itself when the item is deleted elsewhere, so no dangling pointer is left.
    QPointer<QQuickItem> _item;
};

} // namespace Kestrova::Views::Dashboard::v2::NewDocument

#pragma once

#include "Kv.App/Services/Modal/IModalContent.h"
#include "Kv.App/Themes/Controls/ItemsTextBox.h"

#include "Kv.Shared.Types/Framework/EventConnection.h"

#include <QPointer>
#include <QQuickItem>

#include <memory>

namespace Kestrova::Themes::Rebrand::ThemeSystem::Services::UI {
class IThemeApplicatorService;
}

namespace Kestrova::Views::Dashboard::v2::Email {

class EmailViewModel;

// The upload e-mail dialog as a modal page. Its sender field edits the view
// model's list, followed through each replacement of the list.
class EmailView final : public Services::Modal::IModalContent, public Services::Modal::INotifyModalTheme
{
public:
    using IThemeApplicatorService = Themes::Rebrand::ThemeSystem::Services::UI::IThemeApplicatorService;

    // Throws ArgumentNullException naming "viewModel" or "themeApplicator".
    EmailView(std::shared_ptr<EmailViewModel> viewModel, std::shared_ptr<IThemeApplicatorService> themeApplicator);
    ~EmailView() override;

    QQuickItem* Item() const override { return _face.data(); }
    Services::Modal::ElementTheme RequestedTheme() const override { return Services::Modal::ElementTheme::Default; }
    const std::shared_ptr<EmailViewModel>& ViewModel() const { return _viewModel; }
    Themes::Controls::ItemsTextBox* AllowList() const { return _allowList.data(); }

private:
    void BindAllowList();

    std::shared_ptr<EmailViewModel> _viewModel;
    std::shared_ptr<IThemeApplicatorService> _themeApplicator;
    QPointer<QQuickItem> _face;
    QPointer<Themes::Controls::ItemsTextBox> _allowList;
    Shared::Types::Framework::EventConnection _themeChangeCompleted;
    Shared::Types::Framework::EventConnection _listReplaced;
};

} // namespace Kestrova::Views::Dashboard::v2::Email

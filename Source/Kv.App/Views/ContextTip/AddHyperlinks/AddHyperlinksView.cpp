/*
 * Builds the hyperlink tip in order: the base takes the app model, the view model takes the
 * settings, then the face is bound to that view model.
 */
#include "Kv.App/Views/ContextTip/AddHyperlinks/AddHyperlinksView.h"

namespace Kestrova::Views::ContextTip {

AddHyperlinksView::AddHyperlinksView(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                     std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : ContextTipViewBase(std::move(appModelUI)), _viewModel(std::make_shared<AddHyperlinksViewModel>(std::move(appSettings)))
{
    MakeFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/ContextTip/AddHyperlinks/AddHyperlinksView.qml")),
             Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("hyperlink tip"));
    // Needs MakeFace first, because the returned action copies the face pointer at this moment.
    _viewModel->SetCloseAction(FadeOutThenClose());
}

} // namespace Kestrova::Views::ContextTip

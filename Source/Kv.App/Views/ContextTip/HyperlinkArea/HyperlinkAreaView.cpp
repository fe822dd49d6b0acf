/*
 * Builds the link area tip and adjusts it for two-page layouts. The constructor goes from the app
 * model's display to the active document and asks for its layout mode, then creates the face and
 * sets the layout properties on it. The view model's close action comes last, as it needs the
 * face.
 */
#include "Kv.App/Views/ContextTip/HyperlinkArea/HyperlinkAreaView.h"

#include "Kv.DataModel/AppData/UI/AppModelUI.h"
#include "Kv.DataModel/AppData/UI/Display/DocumentHostDisplay.h"
#include "Kv.DataModel/Concepts/DocumentManagement/IDocumentModel.h"

namespace Kestrova::Views::ContextTip {

namespace {

bool IsActiveDocumentDualPage(const AppData::UI::DocumentHostDisplay& display)
{
    const auto& host = display.DocumentHost();
    // No host, no document, or a model that isn't an IDocumentModel gives null and so counts as
    // single page.
    const auto model = host ? std::dynamic_pointer_cast<DocumentManagement::IDocumentModel>(host->DocumentModel())
                            : nullptr;
    return model && HyperlinkAreaView::IsDualPageLayout(model->DocumentLayoutMode());
}

} // namespace

HyperlinkAreaView::HyperlinkAreaView(std::shared_ptr<AppData::UI::AppModelUI> appModelUI,
                                     std::shared_ptr<AppData::Settings::AppSettings> appSettings)
    : ContextTipViewBase(std::move(appModelUI)), _viewModel(std::make_shared<HyperLinkAreaViewModel>(std::move(appSettings)))
{
    // Read once here, so the flag doesn't follow a layout change while the tip is open.
    _isDualPage = ParentDisplay() && IsActiveDocumentDualPage(*ParentDisplay());
    MakeFace(QUrl(QStringLiteral("qrc:/Kestrova/App/Views/ContextTip/HyperlinkArea/HyperlinkAreaView.qml")),
             Shared::Foundation::Qml::BoundViewModel::From(_viewModel), QStringLiteral("link area tip"));
    // These properties belong to the face, which exists only after MakeFace and is null when the
    // markup failed. On a single page the markup's own values stay.
    if (Item() && _isDualPage) {
        Item()->setProperty("isDualPage", true);
        Item()->setProperty("tipRightMargin", DualPageRightMargin);
    }
    _viewModel->SetCloseAction(FadeOutThenClose());
}

bool HyperlinkAreaView::IsDualPageLayout(Shared::Document::Enumerations::DocLayoutMode mode)
{
    return mode == Shared::Document::Enumerations::DocLayoutMode::Double || mode == Shared::Document::Enumerations::DocLayoutMode::DoubleContinuous;
}

const std::shared_ptr<AppData::UI::DocumentHostDisplay>& HyperlinkAreaView::ParentDisplay() const
{
    return AppModelUI()->Display();
}

} // namespace Kestrova::Views::ContextTip

/*
 * Gives each of the three signature modals a view that builds its QML face around the view model
 * and retires that face when destroyed. The creation view also places an ink pad inside its face
 * and keeps it in step with the view model. Drawings and their size flow from the pad to the view
 * model, while colour, thickness and resets flow back.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureViews.h"

#include "Kv.App/Controls/InkInput.h"
#include "Kv.App/Views/BoundFace.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCodeImageProvider.h"

#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Services.UI/Controls/TemplateEngine.h"
#include "Kv.Shared.Services.UI/Controls/RetiredItem.h"

#include <QBrush>
#include <QColor>
#include <QQmlProperty>

namespace Kestrova::Views::Parts::Dialogs {

namespace {

// Each face takes its address from here, so the picture provider is installed before the markup
// that needs it is loaded.
QUrl Markup(const char* name)
{
    // The faces show the phone's code through the shared engine.
    SignatureCodeImageProvider::Install(*Shared::Services::Controls::TemplateEngine::For(nullptr));
    return QUrl(QStringLiteral("qrc:/Kestrova/App/Views/Parts/Dialogs/Signature/%1.qml").arg(QString::fromLatin1(name)));
}

} // namespace

CreateSignatureSelection::CreateSignatureSelection(std::shared_ptr<CreateSignatureSelectionViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(Markup("CreateSignatureSelection"), Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("signature choice"));
}

CreateSignatureSelection::~CreateSignatureSelection()
{
    Shared::Services::Controls::RetireItem(_face);
}

CreateSignatureV2::CreateSignatureV2(std::shared_ptr<CreateSignatureV2ViewModel> viewModel) : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(Markup("CreateSignatureV2"), Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("signature creation"));
    // Without a face or a pad host the view simply has no pad and no subscriptions; Pad() then
    // gives null.
    if (!_face)
        return;
    auto* host = QQmlProperty::read(_face, QStringLiteral("padHost")).value<QQuickItem*>();
    if (!host)
        return;
    _pad = new Controls::InkInput(host);
    _padItem = _pad;
    _pad->setObjectName(QStringLiteral("SignaturePad"));
    QQmlProperty(_pad, QStringLiteral("anchors.fill")).write(QVariant::fromValue(host));
    // No subscription exists yet, so whatever the pad raises during this first push does not reach
    // the view model.
    SyncPad();
    // The pad appends to the geometry it holds: the same object may come again.
    _drawn = _pad->DataChanged.Subscribe([this] {
        if (Pad())
            _viewModel->SetPathData(_pad->Data());
    });
    _sized = _pad->PathSizeChanged.Subscribe([this] {
        if (!Pad())
            return;
        _viewModel->SetWidth(_pad->PathWidth());
        _viewModel->SetHeight(_pad->PathHeight());
    });
    _changed = _viewModel->PropertyChanged.Subscribe([this](const QString& name) {
        if (name == u"PathData" || name == u"SelectedPenColor" || name == u"StrokeThicknessValue")
            SyncPad();
    });
}

Controls::InkInput* CreateSignatureV2::Pad() const
{
    return _padItem ? _pad : nullptr;
}

void CreateSignatureV2::SyncPad()
{
    if (!Pad())
        return;
    _pad->SetStroke(QBrush(QColor::fromRgba(_viewModel->SelectedPenColor().Value())));
    _pad->SetStrokeThickness(_viewModel->StrokeThicknessValue());
    // This test ends the round trip: a stroke sets PathData, whose notice leads back here, where
    // the pad already holds that same object. After a reset the view model holds null, the two
    // differ, and the pad is given the null.
    if (_pad->Data() != _viewModel->PathData())
        _pad->SetData(_viewModel->PathData());
}

CreateSignatureV2::~CreateSignatureV2()
{
    // The handlers capture this, so they are cut off before the face is retired and the members
    // are destroyed.
    _changed.Disconnect();
    _drawn.Disconnect();
    _sized.Disconnect();
    Shared::Services::Controls::RetireItem(_face);
}

CreateSignatureFromWeb::CreateSignatureFromWeb(std::shared_ptr<CreateSignatureFromWebViewModel> viewModel)
    : _viewModel(std::move(viewModel))
{
    Shared::Diagnostics::Guard::IsNotNull(_viewModel, "viewModel");
    _face = CreateBoundFace(Markup("CreateSignatureFromWeb"), Shared::Foundation::Qml::BoundViewModel::From(_viewModel),
                            QStringLiteral("phone signature"));
}

CreateSignatureFromWeb::~CreateSignatureFromWeb()
{
    Shared::Services::Controls::RetireItem(_face);
}

} // namespace Kestrova::Views::Parts::Dialogs

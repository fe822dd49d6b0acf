/*
 * Receives a signature sent from a phone, shows it and stores it once accepted. Attach picks up a
 * waiting signature and listens for later ones, which are moved to the UI thread before they touch
 * any state. OnWebSignatureReceived refuses unsuitable geometry, and SyncSignature derives the
 * displayed path, colours and thickness from the rest. Accept saves those derived values, then
 * closes the modal on success or reports the failure and leaves it open.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureFromWebViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/IUIThreadService.h"
#include "Kv.App/Services/Modal/IModalService.h"
#include "Kv.App/Services/Signatures/SignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"

#include "Kv.DataModel/Cloud/Data/SignatureAnnotationDto.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Localization/Localizer.h"
#include "Kv.Shared.Types/Async/FireAndForget.h"
#include "Kv.Shared.Types/Geometry/Matrix2D.h"

#include <QColor>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace Kestrova::Views::Parts::Dialogs {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Services::Localization::Localizer;
using Shared::Types::Async::SharedTask;
namespace Geo = Shared::Types::Geometry;

CreateSignatureFromWebViewModel::CreateSignatureFromWebViewModel(
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<Services::IUIThreadService> uiThreadService, std::shared_ptr<Services::Modal::IModalService> modalService,
    std::shared_ptr<Services::IDialogService> dialogService)
    : _signatureService(std::move(signatureService))
    , _uiThreadService(std::move(uiThreadService))
    , _modalService(std::move(modalService))
    , _dialogService(std::move(dialogService))
{
    Guard::IsNotNull(_signatureService, "signatureService");
    Guard::IsNotNull(_uiThreadService, "uiThreadService");
    Guard::IsNotNull(_modalService, "modalService");
    Guard::IsNotNull(_dialogService, "dialogService");
    _connectedTime = GetCurrentTime();
}

void CreateSignatureFromWebViewModel::Attach()
{
    // A signature may have arrived before the subscription below existed, and the event alone
    // would miss it.
    if (auto already = _signatureService->WebSignature())
        OnWebSignatureReceived(std::move(already));
    // A weak reference keeps the subscription from holding the dialog alive. Without an owning
    // shared_ptr it would be empty and every event would be ignored.
    const std::weak_ptr<CreateSignatureFromWebViewModel> weak = weak_from_this();
    _received = _signatureService->WebSignatureReceived.Subscribe([weak](const auto&) {
        const auto self = weak.lock();
        if (!self)
            return;
        // Captures weak rather than self, so queued work does not prolong the dialog's life. The
        // signature is read from the service when the work runs, so the newest one is used.
        self->_uiThreadService->Invoke([weak] {
            if (const auto alive = weak.lock())
                alive->OnWebSignatureReceived(alive->_signatureService->WebSignature());
        });
    });
}

CreateSignatureFromWebViewModel::~CreateSignatureFromWebViewModel()
{
    _received.Disconnect();
}

QString CreateSignatureFromWebViewModel::GetCurrentTime()
{
    // The C locale keeps the text the same whatever the user's regional settings.
    return QLocale::c().toString(QDateTime::currentDateTime(), TimeFormat);
}

// Tests run from cheap to costly: missing data, then point counts and coordinates, and only then
// the conversion to a painter path. Coordinates exactly at the limit pass.
bool CreateSignatureFromWebViewModel::IsAcceptable(const Cloud::Data::SignatureAnnotationDto& signature)
{
    if (!signature.InkVertices || signature.InkVertices->Figures().empty())
        return false;
    // A NaN would slip through the std::clamp in SyncSignature, so it has to be stopped here.
    if (!std::isfinite(signature.StrokeThickness))
        return false;
    const auto sound = [](Geo::Point2D p) {
        return std::isfinite(p.X()) && std::isfinite(p.Y()) && std::abs(p.X()) <= MaximumExtent && std::abs(p.Y()) <= MaximumExtent;
    };
    std::size_t points = 0;
    for (const auto& figure : signature.InkVertices->Figures()) {
        if (!figure || !sound(figure->StartPoint()))
            return false;
        // Counts the start point and one point per segment, so a figure with 3 segments adds 4.
        // The total is tested before the segments are walked, so an oversized figure is refused
        // early.
        points += 1 + figure->Segments().size();
        if (points > static_cast<std::size_t>(MaximumPoints))
            return false;
        for (const auto& segment : figure->Segments()) {
            if (!segment || !sound(segment->Point()))
                return false;
        }
    }
    // Curve handles too.
    const QPainterPath path = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*signature.InkVertices);
    // Counted again because a cubic curve takes three path elements: one move and 10 such curves
    // give 31 elements, though the loop above counted 11 points.
    if (path.elementCount() == 0 || path.elementCount() > MaximumPoints)
        return false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || std::abs(e.x) > MaximumExtent || std::abs(e.y) > MaximumExtent)
            return false;
    }
    // Points can each be within the limit and still lie too far apart: x at -MaximumExtent and at
    // +MaximumExtent both pass above, yet give twice the permitted width.
    const QRectF bounds = path.controlPointRect();
    return bounds.width() <= MaximumExtent && bounds.height() <= MaximumExtent;
}

CreateSignatureFromWebViewModel::Geometry CreateSignatureFromWebViewModel::Upright(const Geo::PathGeometry2D& inkVertices)
{
    // The flip is applied to a clone, so the geometry held by the service stays as received.
    auto copy = inkVertices.Clone(Geo::Matrix2D::CreateFlipY());
    for (const auto& figure : copy->Figures()) {
        const Geo::Point2D start = figure->StartPoint();
        const Geo::Point2D end = figure->EndPoint();
        // Replaces the incoming flag with an exact comparison. A figure that starts and ends at
        // the same point is closed; one that ends 0.1 away stays open.
        figure->SetIsClosed(start.X() == end.X() && start.Y() == end.Y());
    }
    return copy;
}

void CreateSignatureFromWebViewModel::OnWebSignatureReceived(WebSignaturePtr signature)
{
    // Null skips this refusal and goes on to clear the current signature.
    if (signature && !IsAcceptable(*signature)) {
        Logger::AsWarning(QStringLiteral("A signature from the phone was refused")).Write();
        // The service is a parameter, not a capture: parameters are copied into the coroutine
        // frame, while captures would vanish with the temporary lambda at the first suspension.
        Shared::Types::Async::FireAndForget([](std::shared_ptr<Services::IDialogService> dialogs) -> SharedTask<void> {
            auto telling = dialogs->ShowMessageOkOnly(
                Localizer::LocalizeByKeyOrDefault(QStringLiteral("WebSignatureRefusedTitle"), {}),
                Localizer::LocalizeByKeyOrDefault(QStringLiteral("WebSignatureRefusedMessage"), {}));
            co_await std::move(telling);
        }(_dialogService));
        // Leaves before any field is touched, so an earlier accepted signature stays on display.
        return;
    }
    if (signature) {
        _receivedTime = GetCurrentTime();
        RaisePropertyChanged("ReceivedTime");
    }
    _webSignature = std::move(signature);
    RaisePropertyChanged("WebSignature");
    SyncSignature();
    AcceptCommand.Refresh();
}

void CreateSignatureFromWebViewModel::SyncSignature()
{
    // After a null signature the derived values keep their old contents; Accept tests
    // _webSignature, so they cannot be saved.
    if (!_webSignature)
        return;
    _fill = _webSignature->FillColor.value_or(Shared::Types::Color::ColorComponents());
    _stroke = _webSignature->StrokeColor.value_or(Shared::Types::Color::ColorComponents());
    // InkVertices can be dereferenced because IsAcceptable has already refused signatures without
    // it.
    _geometry = Upright(*_webSignature->InkVertices);
    _signaturePath = Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(*_geometry);
    // A negative thickness becomes 0, and one above the maximum is cut to it.
    _strokeThickness = std::clamp(static_cast<double>(_webSignature->StrokeThickness), 0.0, MaximumStrokeThickness);
    RaisePropertyChanged("Fill");
    RaisePropertyChanged("Stroke");
    RaisePropertyChanged("SignaturePath");
    RaisePropertyChanged("StrokeThickness");
}

SharedTask<void> CreateSignatureFromWebViewModel::OnAccept()
{
    // The coroutine receives an owning pointer, so the view model survives until saving ends even
    // if the dialog is dropped meanwhile.
    return Accept(shared_from_this());
}

SharedTask<void> CreateSignatureFromWebViewModel::Accept(std::shared_ptr<CreateSignatureFromWebViewModel> self)
{
    // The _isSaving test stops a second press from adding the signature twice while the first is
    // pending.
    if (!self->_webSignature || !self->_geometry || self->_isSaving)
        co_return;
    // The record is complete before the first suspension, so a signature arriving during the save
    // cannot alter what is stored.
    const auto record = ::Kestrova::Signature::Create(self->_title, self->_geometry->Clone(), self->_fill, self->_stroke,
                                                      static_cast<float>(self->_strokeThickness));
    const auto signature = Services::Signatures::SignatureService::FromRecord(*record);
    self->_isSaving = true;
    self->AcceptCommand.Refresh();
    // The outcome is carried in a flag because co_await is not allowed inside a catch handler, and
    // the failure message has to be awaited.
    bool stored = false;
    try {
        auto adding = self->_signatureService->Add(signature);
        co_await std::move(adding);
        stored = true;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to save a signature."));
    }
    // Cleared on both outcomes, so the user can try again after a failure.
    self->_isSaving = false;
    self->AcceptCommand.Refresh();
    if (stored) {
        self->_modalService->Close();
        co_return;
    }
    // Has its own handler so that a message that cannot be shown is logged and does not escape the
    // coroutine.
    try {
        auto telling = self->_dialogService->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("SignatureSaveFailedTitle"), {}),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("SignatureSaveFailedMessage"), {}));
        co_await std::move(telling);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to tell that the signature was not saved"));
    }
}

void CreateSignatureFromWebViewModel::OnCancel()
{
    _modalService->GoBack();
}

const Shared::Foundation::Qml::BindingTable<CreateSignatureFromWebViewModel>& CreateSignatureFromWebViewModel::Bindings()
{
    using VM = CreateSignatureFromWebViewModel;
    // QColor::fromRgba keeps the alpha channel, which the plain QColor constructor from a QRgb
    // would ignore. The path goes to QML as SVG text.
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("HasSignature", [](const VM& vm) { return vm.WebSignature() != nullptr; })
            .Property("SignaturePath", [](const VM& vm) { return SignatureViewModel::ToSvgPath(vm.SignaturePath()); })
            .Property("Fill", [](const VM& vm) { return QColor::fromRgba(vm.Fill().Value()); })
            .Property("Stroke", [](const VM& vm) { return QColor::fromRgba(vm.Stroke().Value()); })
            .Property("StrokeThickness", &VM::StrokeThickness)
            .Property("Title", &VM::Title, &VM::SetTitle)
            .Property("ConnectedTime", &VM::ConnectedTime)
            .Property("ReceivedTime", &VM::ReceivedTime)
            .Command("AcceptCommand", &VM::AcceptCommand)
            .Command("CancelCommand", &VM::CancelCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs

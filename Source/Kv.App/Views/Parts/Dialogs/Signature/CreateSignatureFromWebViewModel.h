#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Framework/EventConnection.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QDateTime>
#include <QPainterPath>
#include <QString>

#include <memory>

namespace Kestrova::Services {
class IDialogService;
class IUIThreadService;
}
namespace Kestrova::Services::Modal {
class IModalService;
}

namespace Kestrova::Views::Parts::Dialogs {

// The phone-signature modal: previews what a phone sent and adds it to the
// bank on Accept. A phone's drawing is untrusted: one with coordinates that
// are not finite, too many points or a size past any page is refused with
// a message and waiting goes on; its stroke is kept within 0 to 20.
class CreateSignatureFromWebViewModel final : public Shared::Foundation::ViewModelBase2,
                                              public std::enable_shared_from_this<CreateSignatureFromWebViewModel>
{
public:
    using Geometry = std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>;
    using WebSignaturePtr = Services::Signatures::ISignatureService::WebSignaturePtr;

    static constexpr double MaximumStrokeThickness = 20.0;
    static constexpr double MaximumExtent = 14400.0;
    static constexpr int MaximumPoints = 200000;
    static inline const QString TimeFormat = QStringLiteral("MMM dd, yyyy hh:mm AP");

    // Throws ArgumentNullException naming "signatureService", "uiThreadService",
    // "modalService" or "dialogService".
    CreateSignatureFromWebViewModel(std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                                    std::shared_ptr<Services::IUIThreadService> uiThreadService,
                                    std::shared_ptr<Services::Modal::IModalService> modalService,
                                    std::shared_ptr<Services::IDialogService> dialogService);
    // Subscribes to the bank; call once the object is owned by a shared pointer.
    void Attach();
    ~CreateSignatureFromWebViewModel() override;

    const WebSignaturePtr& WebSignature() const { return _webSignature; }
    const QPainterPath& SignaturePath() const { return _signaturePath; }
    Shared::Types::Color::ColorComponents Fill() const { return _fill; }
    Shared::Types::Color::ColorComponents Stroke() const { return _stroke; }
    double StrokeThickness() const { return _strokeThickness; }
    const QString& Title() const { return _title; }
    void SetTitle(const QString& value) { SetValue(_title, value, "Title"); }
    const QString& ConnectedTime() const { return _connectedTime; }
    const QString& ReceivedTime() const { return _receivedTime; }

    // Takes what the bank received; an unacceptable drawing is told and
    // left out.
    void OnWebSignatureReceived(WebSignaturePtr signature);
    // Ends once the bank stored it and the modal closed, or the failure told.
    Shared::Types::Async::SharedTask<void> OnAccept();
    void OnCancel();

    // The drawing upright (y up flipped once), figures whose ends meet closed.
    static Geometry Upright(const Shared::Types::Geometry::PathGeometry2D& inkVertices);
    static bool IsAcceptable(const ::Kestrova::Cloud::Data::SignatureAnnotationDto& signature);
    static QString GetCurrentTime();

    Shared::Foundation::RelayCommand<> AcceptCommand{[this] { (void)OnAccept(); }, [this] { return _webSignature && !_isSaving; }};
    Shared::Foundation::RelayCommand<> CancelCommand{[this] { OnCancel(); }};

    static const Shared::Foundation::Qml::BindingTable<CreateSignatureFromWebViewModel>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> Accept(std::shared_ptr<CreateSignatureFromWebViewModel> self);
    void SyncSignature();

    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<Services::IUIThreadService> _uiThreadService;
    std::shared_ptr<Services::Modal::IModalService> _modalService;
    std::shared_ptr<Services::IDialogService> _dialogService;
    Shared::Types::Framework::EventConnection _received;
    WebSignaturePtr _webSignature;
    QPainterPath _signaturePath;
    Geometry _geometry;
    Shared::Types::Color::ColorComponents _fill;
    Shared::Types::Color::ColorComponents _stroke;
    double _strokeThickness = 0;
    QString _title;
    QString _connectedTime;
    QString _receivedTime;
    bool _isSaving = false;
};

} // namespace Kestrova::Views::Parts::Dialogs

#pragma once

#include "Kv.App/Services/Signatures/ISignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCreationEnums.h"

#include "Kv.Shared.Foundation/Qml/BindingTable.h"
#include "Kv.Shared.Foundation/RelayCommand.h"
#include "Kv.Shared.Foundation/ViewModelBase2.h"
#include "Kv.Shared.Types/Color/ColorComponents.h"
#include "Kv.Shared.Types/Geometry/PathGeometry2D.h"

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QString>

#include <memory>

namespace Kestrova::AppData::UI {
class ActiveScreenState;
}
namespace Kestrova::AppData::User {
class IAppCloudState;
}
namespace Kestrova::Services {
class IDialogService;
}
namespace Kestrova::Shared::Document::Services::Geometry {
class IGeometryService;
}

namespace Kestrova::Views::Parts::Dialogs {

// The creation modal: a signature drawn by hand, typed in a handwriting
// font, or (its panel only) signed on a phone. Save stores it in the bank
// and closes the modal once stored; a failed store keeps the modal open and
// is told. UI thread only.
class CreateSignatureV2ViewModel final : public Shared::Foundation::ViewModelBase2,
                                         public std::enable_shared_from_this<CreateSignatureV2ViewModel>
{
public:
    using Geometry = std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>;
    using ColorComponents = Shared::Types::Color::ColorComponents;
    using SignaturePtr = Services::Signatures::ISignatureService::SignaturePtr;

    static constexpr double SignatureFontSize = 30.0;

    // Throws ArgumentNullException naming "geometryService", "signatureService",
    // "appModelUI" (the window's screen), "dialogService" or "qrCode" (a
    // null picture). cloudState may be null: nobody is signed in.
    CreateSignatureV2ViewModel(std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> geometryService,
                               std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
                               std::shared_ptr<AppData::User::IAppCloudState> cloudState,
                               std::shared_ptr<AppData::UI::ActiveScreenState> appModelUI,
                               std::shared_ptr<Services::IDialogService> dialogService, QImage qrCode,
                               SignatureGenerationType generationType);
    ~CreateSignatureV2ViewModel() override;

    const QString& Title() const { return _title; }
    void SetTitle(const QString& value);
    // The free-hand drawing; one without figures counts as none.
    const Geometry& PathData() const { return _pathData; }
    void SetPathData(Geometry value);
    double Width() const { return _width; }
    void SetWidth(double value) { SetValue(_width, value, "Width"); }
    double Height() const { return _height; }
    void SetHeight(double value) { SetValue(_height, value, "Height"); }

    SignatureGenerationType GenerationType() const { return _generationType; }
    void SetGenerationType(SignatureGenerationType value);
    bool IsFreeHand() const { return _generationType == SignatureGenerationType::FreeHand; }
    bool IsFontText() const { return _generationType == SignatureGenerationType::FontText; }
    bool IsMobileSign() const { return _generationType == SignatureGenerationType::MobileSign; }

    const QList<ColorComponents>& PenColors() const { return _penColors; }
    ColorComponents SelectedPenColor() const { return _selectedPenColor; }
    void SetSelectedPenColor(ColorComponents value) { SetValue(_selectedPenColor, value, "SelectedPenColor"); }
    SignatureStrokeThickness StrokeThickness() const { return _strokeThickness; }
    void SetStrokeThickness(SignatureStrokeThickness value);
    double StrokeThicknessValue() const { return static_cast<double>(static_cast<int>(_strokeThickness)); }

    const QString& SignatureText() const { return _signatureText; }
    void SetSignatureText(const QString& value);
    SignatureFontFamilyType SelectedFontFamilyType() const { return _fontFamilyType; }
    void SetSelectedFontFamilyType(SignatureFontFamilyType value);
    // The typed signature and its preview; none without text.
    const SignaturePtr& FontGeneratedSignature() const { return _fontGeneratedSignature; }
    const QPainterPath& FontGeneratedSignaturePath() const { return _fontGeneratedSignaturePath; }

    const QImage& Qrcode() const { return _qrcode; }
    bool IsSaving() const { return _isSaving; }

    bool CanSave() const;
    // Ends once the signature is stored and the modal closed, or the
    // failure told.
    Shared::Types::Async::SharedTask<void> OnSave();
    void OnReset();
    // The signature Save would store now; none when there is nothing to store.
    SignaturePtr GetSignatureFromFreehandPath() const;
    SignaturePtr GetSignatureFromGeneratedFont() const;

    Shared::Foundation::RelayCommand<> SaveCommand{[this] { (void)OnSave(); }, [this] { return CanSave(); }};
    Shared::Foundation::RelayCommand<> ResetCommand{[this] { OnReset(); }};

    static const Shared::Foundation::Qml::BindingTable<CreateSignatureV2ViewModel>& Bindings();

private:
    static Shared::Types::Async::SharedTask<void> Save(std::shared_ptr<CreateSignatureV2ViewModel> self);
    void RegenerateFontSignature();

    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> _geometryService;
    std::shared_ptr<Services::Signatures::ISignatureService> _signatureService;
    std::shared_ptr<AppData::UI::ActiveScreenState> _screen;
    std::shared_ptr<Services::IDialogService> _dialogService;
    QImage _qrcode;
    QString _title;
    Geometry _pathData;
    double _width = 0;
    double _height = 0;
    SignatureGenerationType _generationType;
    QList<ColorComponents> _penColors;
    ColorComponents _selectedPenColor;
    SignatureStrokeThickness _strokeThickness = SignatureStrokeThickness::Thin;
    QString _signatureText;
    SignatureFontFamilyType _fontFamilyType = SignatureFontFamilyType::Corinthia;
    SignaturePtr _fontGeneratedSignature;
    QPainterPath _fontGeneratedSignaturePath;
    bool _isSaving = false;
};

} // namespace Kestrova::Views::Parts::Dialogs

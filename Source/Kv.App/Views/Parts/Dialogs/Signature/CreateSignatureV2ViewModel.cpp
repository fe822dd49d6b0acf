/*
 * Backs the creation modal, keeping a hand-drawn geometry and a typed signature side by side while
 * the generation type decides which one Save stores. A change of title, text or font rebuilds the
 * typed signature at once, so the preview follows its inputs. Save tests its condition again,
 * stores through the signature service, then either closes the modal or shows a message. A busy
 * flag bars a second save while the first is suspended.
 */
#include "Kv.App/Views/Parts/Dialogs/Signature/CreateSignatureV2ViewModel.h"

#include "Kv.App/Services/IDialogService.h"
#include "Kv.App/Services/Signatures/SignatureService.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureCodeImageProvider.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureQrCode.h"
#include "Kv.App/Views/Parts/Dialogs/Signature/SignatureViewModel.h"

#include "Kv.DataModel/AppData/UI/Display/ActiveScreenState.h"
#include "Kv.DataModel/AppData/User/IAppCloudState.h"
#include "Kv.DataModel/Cloud/Signatures/Signature.h"
#include "Kv.Shared.Canvas/Services/Geometry/PainterPathConversion.h"
#include "Kv.Shared.Diagnostics/ArgumentNullException.h"
#include "Kv.Shared.Diagnostics/Guard.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Document/Services/Geometry/IGeometryService.h"
#include "Kv.Shared.Services/Localization/Localizer.h"

namespace Kestrova::Views::Parts::Dialogs {

using Shared::Diagnostics::Guard;
using Shared::Diagnostics::Logging::Logger;
using Shared::Types::Async::SharedTask;

namespace {

// Null and a geometry without figures count alike, so a reset pad and one never drawn on both mean
// there is nothing to save.
bool HasFigures(const std::shared_ptr<Shared::Types::Geometry::PathGeometry2D>& geometry)
{
    return geometry && !geometry->Figures().empty();
}

} // namespace

// Members are initialised in the order of their declaration. The pen colours are declared before
// the selected colour, which takes the list's first entry; with the declarations swapped it would
// read a list not yet built.
CreateSignatureV2ViewModel::CreateSignatureV2ViewModel(
    std::shared_ptr<Shared::Document::Services::Geometry::IGeometryService> geometryService,
    std::shared_ptr<Services::Signatures::ISignatureService> signatureService,
    std::shared_ptr<AppData::User::IAppCloudState> cloudState, std::shared_ptr<AppData::UI::ActiveScreenState> appModelUI,
    std::shared_ptr<Services::IDialogService> dialogService, QImage qrCode, SignatureGenerationType generationType)
    : _geometryService(std::move(geometryService))
    , _signatureService(std::move(signatureService))
    , _screen(std::move(appModelUI))
    , _dialogService(std::move(dialogService))
    , _qrcode(std::move(qrCode))
    , _generationType(generationType)
    , _penColors{ColorComponents(0xFF000000u), ColorComponents(0xFF3054B4u), ColorComponents(0xFF2F80EDu)}
    , _selectedPenColor(_penColors.first())
{
    Guard::IsNotNull(_geometryService, "geometryService");
    Guard::IsNotNull(_signatureService, "signatureService");
    Guard::IsNotNull(_screen, "appModelUI");
    Guard::IsNotNull(_dialogService, "dialogService");
    // A picture is a value, not a pointer, so it gets its own test. A caller without a phone code
    // passes a blank picture, as the choice modal does.
    if (_qrcode.isNull())
        throw Shared::Diagnostics::ArgumentNullException(QStringLiteral("qrCode"));
    if (cloudState) {
        if (const auto user = cloudState->User())
            _signatureText = user->FirstName() + QLatin1Char(' ') + user->LastName();
    }
    // Comes last because it needs the checked geometry service and the text filled in above; the
    // preview is then ready before a view binds.
    RegenerateFontSignature();
}

CreateSignatureV2ViewModel::~CreateSignatureV2ViewModel() = default;

void CreateSignatureV2ViewModel::SetTitle(const QString& value)
{
    SetValue(_title, value, "Title");
    // The title is part of the typed signature's record, so the record is made anew. The free-hand
    // record needs no such step, being made only when asked for.
    RegenerateFontSignature();
}

// Unlike the setters below, this one does not return early on an equal value: the pointers compare
// by address, which says nothing about the figures behind it.
void CreateSignatureV2ViewModel::SetPathData(Geometry value)
{
    if (_pathData == value) {
        // The pad appends to the geometry it holds: the same object changed.
        RaisePropertyChanged("PathData");
    } else {
        _pathData = std::move(value);
        RaisePropertyChanged("PathData");
    }
    RaisePropertyChanged("HasDrawing");
    SaveCommand.Refresh();
}

void CreateSignatureV2ViewModel::SetGenerationType(SignatureGenerationType value)
{
    if (_generationType == value)
        return;
    _generationType = value;
    // The three flags are computed from the type and the save condition switches on it, so all of
    // them are announced together.
    RaisePropertyChanged("GenerationType");
    RaisePropertyChanged("IsFreeHand");
    RaisePropertyChanged("IsFontText");
    RaisePropertyChanged("IsMobileSign");
    SaveCommand.Refresh();
}

void CreateSignatureV2ViewModel::SetStrokeThickness(SignatureStrokeThickness value)
{
    if (_strokeThickness == value)
        return;
    _strokeThickness = value;
    RaisePropertyChanged("StrokeThickness");
    // The view listens for this name, not the one above, to restyle the pad; without it the pad
    // would keep the old thickness.
    RaisePropertyChanged("StrokeThicknessValue");
}

void CreateSignatureV2ViewModel::SetSignatureText(const QString& value)
{
    if (_signatureText == value)
        return;
    _signatureText = value;
    RaisePropertyChanged("SignatureText");
    // Has to come before the refresh, since the save condition looks at the generated signature.
    // When the text goes from "Ann" to empty, the signature becomes null here and the refresh then
    // finds nothing to save.
    RegenerateFontSignature();
    SaveCommand.Refresh();
}

void CreateSignatureV2ViewModel::SetSelectedFontFamilyType(SignatureFontFamilyType value)
{
    if (_fontFamilyType == value)
        return;
    _fontFamilyType = value;
    RaisePropertyChanged("SelectedFontFamilyType");
    RegenerateFontSignature();
    SaveCommand.Refresh();
}

CreateSignatureV2ViewModel::SignaturePtr CreateSignatureV2ViewModel::GetSignatureFromGeneratedFont() const
{
    if (_signatureText.isEmpty())
        return nullptr;
    auto geometry = _geometryService->CreateSignatureFromText(
        _signatureText, SignatureFontFamilyExtension::ToFontFamily(_fontFamilyType), SignatureFontSize,
        Shared::Types::Geometry::Dimensions(Shared::Types::Numerics::UDouble(120), Shared::Types::Numerics::UDouble(40)),
        Shared::Types::Geometry::Matrix2D::Identity());
    // Text that is not empty may still give no figures, and that counts as no signature.
    if (!HasFigures(geometry))
        return nullptr;
    // No pen colour is passed here, so the chosen pen affects only free-hand signatures.
    return Services::Signatures::SignatureService::FromRecord(*::Kestrova::Signature::Create(_title, QString(), geometry));
}

CreateSignatureV2ViewModel::SignaturePtr CreateSignatureV2ViewModel::GetSignatureFromFreehandPath() const
{
    if (!HasFigures(_pathData))
        return nullptr;
    // The pad goes on appending to the geometry it shares with this object, so the record gets a
    // clone and later strokes stay out of it.
    return Services::Signatures::SignatureService::FromRecord(
        *::Kestrova::Signature::Create(_title, _pathData->Clone(), _selectedPenColor));
}

void CreateSignatureV2ViewModel::RegenerateFontSignature()
{
    _fontGeneratedSignature = GetSignatureFromGeneratedFont();
    // If a link in the chain is missing, the path becomes empty, so the preview of an earlier text
    // does not linger.
    _fontGeneratedSignaturePath = _fontGeneratedSignature && _fontGeneratedSignature->Path && _fontGeneratedSignature->Path->Data()
                                      ? Shared::Canvas::Services::Geometry::PainterPathConversion::ToPainterPath(
                                            *_fontGeneratedSignature->Path->Data())
                                      : QPainterPath();
    RaisePropertyChanged("FontGeneratedSignature");
    RaisePropertyChanged("FontGeneratedSignaturePath");
}

bool CreateSignatureV2ViewModel::CanSave() const
{
    if (_isSaving)
        return false;
    switch (_generationType) {
    case SignatureGenerationType::FreeHand: return HasFigures(_pathData);
    case SignatureGenerationType::FontText: return _fontGeneratedSignature != nullptr;
    // The phone type lands here and depends on the typed signature. This agrees with Save, which
    // takes the drawing for the free-hand type alone.
    default: return !_signatureText.isEmpty() && _fontGeneratedSignature != nullptr;
    }
}

void CreateSignatureV2ViewModel::OnReset()
{
    SetPathData(nullptr);
}

SharedTask<void> CreateSignatureV2ViewModel::OnSave()
{
    // Save is static and takes an owning pointer, so the suspended coroutine keeps the view model
    // alive even if its view goes away meanwhile. The object must already be owned by a shared
    // pointer, or shared_from_this throws.
    return Save(shared_from_this());
}

SharedTask<void> CreateSignatureV2ViewModel::Save(std::shared_ptr<CreateSignatureV2ViewModel> self)
{
    if (!self->CanSave())
        co_return;
    // Taken before the first suspension, so edits made while the store runs do not change what is
    // stored.
    const SignaturePtr signature =
        self->IsFreeHand() ? self->GetSignatureFromFreehandPath() : self->GetSignatureFromGeneratedFont();
    if (!signature)
        co_return;
    // Set before the co_await: a second OnSave during the store then fails CanSave and ends at
    // once.
    self->_isSaving = true;
    self->RaisePropertyChanged("IsSaving");
    self->SaveCommand.Refresh();
    // A catch handler cannot contain co_await, so the outcome is carried out of the try in this
    // flag and the message is shown further down.
    bool stored = false;
    try {
        auto adding = self->_signatureService->Add(signature);
        co_await std::move(adding);
        stored = true;
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Failed to save a signature."));
    }
    // Cleared on success and failure alike, before the message is awaited, so the user can try
    // again.
    self->_isSaving = false;
    self->RaisePropertyChanged("IsSaving");
    self->SaveCommand.Refresh();
    if (stored) {
        self->_screen->CloseActiveModalView();
        co_return;
    }
    // SaveCommand drops the returned task, so an exception from the message is logged here instead
    // of being left in a task nobody reads.
    try {
        using Shared::Services::Localization::Localizer;
        auto telling = self->_dialogService->ShowMessageOkOnly(
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("SignatureSaveFailedTitle"), {}),
            Localizer::LocalizeByKeyOrDefault(QStringLiteral("SignatureSaveFailedMessage"), {}));
        co_await std::move(telling);
    } catch (...) {
        Logger::Write(std::current_exception(), true, QStringLiteral("Unable to tell that the signature was not saved"));
    }
}

const Shared::Foundation::Qml::BindingTable<CreateSignatureV2ViewModel>& CreateSignatureV2ViewModel::Bindings()
{
    using VM = CreateSignatureV2ViewModel;
    static const auto table =
        Shared::Foundation::Qml::BindingTable<VM>()
            .Property("Title", &VM::Title, &VM::SetTitle)
            .Property("SignatureText", &VM::SignatureText, &VM::SetSignatureText)
            .Property("GenerationType", [](const VM& vm) { return static_cast<int>(vm.GenerationType()); },
                      [](VM& vm, int value) {
                          if (value >= 0 && value <= 2)
                              vm.SetGenerationType(static_cast<SignatureGenerationType>(value));
                      })
            .Property("StrokeThicknessChoice", [](const VM& vm) { return static_cast<int>(vm.StrokeThickness()); },
                      [](VM& vm, int value) {
                          // These numbers are the thicknesses themselves, not positions: 5 is
                          // taken and StrokeThicknessValue then gives 5.0, while 3 is ignored.
                          if (value == 2 || value == 5 || value == 8)
                              vm.SetStrokeThickness(static_cast<SignatureStrokeThickness>(value));
                      })
            .Property("FontChoice", [](const VM& vm) { return static_cast<int>(vm.SelectedFontFamilyType()); },
                      [](VM& vm, int value) {
                          if (value >= 0 && value <= 2)
                              vm.SetSelectedFontFamilyType(static_cast<SignatureFontFamilyType>(value));
                      })
            .Property("PenColorIndex", [](const VM& vm) { return static_cast<int>(vm.PenColors().indexOf(vm.SelectedPenColor())); },
                      [](VM& vm, int value) {
                          // The index is -1 when the selected colour is not in the list, which
                          // SelectedPenColor allows by taking any valid colour. Writing -1 back
                          // fails this test and changes nothing.
                          if (value >= 0 && value < vm.PenColors().size())
                              vm.SetSelectedPenColor(vm.PenColors()[value]);
                      })
            .Property("PenColors",
                      [](const VM& vm) {
                          QVariantList colours;
                          // The value is read as alpha, red, green, blue: 0xFF2F80ED becomes
                          // opaque with red 47, green 128 and blue 237.
                          for (const auto& c : vm.PenColors())
                              colours.append(QColor::fromRgba(c.Value()));
                          return colours;
                      })
            .Property("SelectedPenColor", [](const VM& vm) { return QColor::fromRgba(vm.SelectedPenColor().Value()); },
                      [](VM& vm, const QColor& value) {
                          if (value.isValid())
                              vm.SetSelectedPenColor(ColorComponents(static_cast<std::uint32_t>(value.rgba())));
                      })
            .Property("StrokeThicknessValue", &VM::StrokeThicknessValue)
            .Property("IsFreeHand", &VM::IsFreeHand)
            .Property("IsFontText", &VM::IsFontText)
            .Property("IsMobileSign", &VM::IsMobileSign)
            .Property("HasDrawing", [](const VM& vm) { return HasFigures(vm.PathData()); })
            .Property("FontPreview", [](const VM& vm) { return SignatureViewModel::ToSvgPath(vm.FontGeneratedSignaturePath()); })
            .Property("QrcodeSource", [](const VM& vm) { return SignatureCodeImageProvider::Publish(vm.Qrcode()); })
            .Command("SaveCommand", &VM::SaveCommand)
            .Command("ResetCommand", &VM::ResetCommand);
    return table;
}

} // namespace Kestrova::Views::Parts::Dialogs

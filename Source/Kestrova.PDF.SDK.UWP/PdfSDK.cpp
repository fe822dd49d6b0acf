#include "Kestrova.PDF.SDK.UWP/PdfSDK.h"

#include "Kestrova.PDF.SDK.UWP/CallbackGuard.h"
#include "Kestrova.PDF.SDK.UWP/Conversions.h"
#include "Kestrova.PDF.SDK.UWP/ObjectKinds.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKPlugin.h"
#include "Kestrova.PDF.SDK.UWP/PsCommand.h"
#include "Kestrova.PDF.SDK.UWP/PsEvent.h"
#include "Kestrova.PDF.SDK.UWP/PsRegex.h"
#include "Kestrova.PDF.SDK.UWP/SecretText.h"
#include "kestrovapdfsdk.h"

namespace Kestrova::Sdk {

using Conversions::Wide;

namespace {

using RootEventBox = EventBox<std::function<void()>>;

extern "C" void RootEventEntry(void* data)
{
    GuardedCallback("engine event", [&] { static_cast<RootEventBox*>(data)->Run(); });
}

} // namespace

PdfSDK::PdfSDK() : PdfSDKBase(GetPdfSDK(), Lifetime::Root()) {}

PdfSDK& PdfSDK::operator=(const PdfSDK& other)
{
    if (this != &other) {
        DisposeQuietly();
        PdfSDKBase::operator=(other);
        _owning = false;
    }
    return *this;
}

PdfSDK::~PdfSDK() { DisposeQuietly(); }

PdfSDK PdfSDK::Start()
{
    PdfSDK root;
    root._owning = root._obj() != nullptr;
    return root;
}

void PdfSDK::Destroy()
{
    PdfSDKDestroy(Sdk());
    Lifetime::EndRoot();
    ClearHandle();
}

int32_t PdfSDK::GetErrorType() const { return PdfSDKGetErrorType(Sdk()); }

QString PdfSDK::GetError() const
{
    const char* text = PdfSDKGetError(Sdk());
    return text ? QString::fromUtf8(text) : QString();
}

void PdfSDK::SetError(int32_t _type, const QString& _error) const
{
    auto* sdk = Sdk();
    const QByteArray error = Conversions::Narrow(_error);
    PdfSDKSetError(sdk, _type, Conversions::NarrowPtr(error));
}

int32_t PdfSDK::GetVersionMajor() const { return PdfSDKGetVersionMajor(Sdk()); }
int32_t PdfSDK::GetVersionMinor() const { return PdfSDKGetVersionMinor(Sdk()); }
int32_t PdfSDK::GetVersionPatch() const { return PdfSDKGetVersionPatch(Sdk()); }

std::optional<PdfDoc> PdfSDK::CreateDoc() const
{
    auto* doc = PdfSDKCreateDoc(Sdk());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, Owned().Child(), true);
}

std::optional<PdfDoc> PdfSDK::OpenDoc(const QString& _path, const QString& _password) const
{
    auto* sdk = Sdk();
    const SecretText password(_password);
    auto* doc = PdfSDKOpenDoc(sdk, Wide(_path), password.Get());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, Owned().Child(), true);
}

std::optional<PdfDoc> PdfSDK::OpenDocFromStream(const PsStream* _stream, const QString& _password) const
{
    auto* sdk = Sdk();
    const SecretText password(_password);
    auto* doc = PdfSDKOpenDocFromStream(sdk, HandleOf<::PsStream>(_stream), password.Get());
    if (!doc)
        return std::nullopt;
    return PdfDoc(doc, Owned().Child(), true);
}

std::optional<PdfDigSig> PdfSDK::CreateDigSig() const { return WrapOwned<PdfDigSig>(PdfSDKCreateDigSig(Sdk()), Owned()); }

std::optional<PdfCustomDigSig> PdfSDK::CreateCustomDigSig() const
{
    return WrapOwned<PdfCustomDigSig>(PdfSDKCreateCustomDigSig(Sdk()), Owned());
}

std::optional<PdfStandardSecurityHandler> PdfSDK::CreateStandardSecurityHandler(
    const QString& _user_password, const QString& _owner_password, const PdfStandardSecurityParams& _params) const
{
    auto* sdk = Sdk();
    const SecretText user(_user_password);
    const SecretText owner(_owner_password);
    const PdfStandardSecurityParamsInt raw = _params.GetIntStruct();
    return WrapOwned<PdfStandardSecurityHandler>(
        PdfSDKCreateStandardSecurityHandler(sdk, user.Get(), owner.Get(), &raw), Owned());
}

std::optional<PdfCustomSecurityHandler> PdfSDK::CreateCustomSecurityHandler(const QString& _name,
                                                                            std::any _client_data) const
{
    auto* sdk = Sdk();
    void* procs = PdfCustomSecurityHandler::NewProcs(std::move(_client_data));
    auto* handler = PdfSDKCreateCustomSecurityHandler(sdk, Wide(_name), procs);
    if (!handler) {
        PdfCustomSecurityHandler::DeleteProcs(procs);
        return std::nullopt;
    }
    PdfCustomSecurityHandler::Adopt(procs, handler);
    return PdfCustomSecurityHandler(handler, Owned(), true);
}

bool PdfSDK::RegisterSecurityHandler(PdfSecurityCreateHandlerProc _proc, const QString& _name, void* _client_data) const
{
    return PdfSDKRegisterSecurityHandler(Sdk(), _proc, Wide(_name), _client_data);
}

std::optional<PdfAnnotHandler> PdfSDK::RegisterAnnotHandler(const QString& _type) const
{
    auto* handler = PdfSDKRegisterAnnotHandler(Sdk(), Wide(_type));
    // A new handler may reuse the address of one the engine freed quietly.
    if (handler)
        PdfAnnotHandler::ForgetHandle(handler);
    return WrapOwned<PdfAnnotHandler>(handler, Owned());
}

std::optional<PdfActionHandler> PdfSDK::RegisterActionHandler(const QString& _type) const
{
    auto* handler = PdfSDKRegisterActionHandler(Sdk(), Wide(_type));
    if (handler)
        PdfActionHandler::ForgetHandle(handler);
    return WrapOwned<PdfActionHandler>(handler, Owned());
}

std::optional<PsRegex> PdfSDK::CreateRegex() const
{
    auto* regex = PdfSDKCreateRegex(Sdk());
    if (!regex)
        return std::nullopt;
    return PsRegex(regex, Owned());
}

std::optional<PsFileStream> PdfSDK::CreateFileStream(const QString& _path, PsFileMode _mode) const
{
    auto* stream = PdfSDKCreateFileStream(Sdk(), Wide(_path), _mode);
    if (!stream)
        return std::nullopt;
    return PsFileStream(stream, Owned());
}

std::optional<PsMemoryStream> PdfSDK::CreateMemStream() const
{
    auto* stream = PdfSDKCreateMemStream(Sdk());
    if (!stream)
        return std::nullopt;
    return PsMemoryStream(stream, Owned());
}

std::optional<PsCustomStream> PdfSDK::CreateCustomStream(PsStreamReadProc _read_proc) const
{
    auto* sdk = Sdk();
    const bool hasRead = static_cast<bool>(_read_proc);
    CustomStreamProcs* procs = PsCustomStream::NewProcs(std::move(_read_proc));
    auto* stream = PdfSDKCreateCustomStream(sdk, hasRead ? PsCustomStream::ReadEntry() : nullptr, procs);
    if (!stream) {
        PsCustomStream::DeleteProcs(procs);
        return std::nullopt;
    }
    // From here the engine's destroy call frees the procedures.
    PsCustomStreamSetDestroyProc(reinterpret_cast<::PsCustomStream*>(stream), PsCustomStream::DestroyEntry());
    return PsCustomStream(stream, Owned(), procs);
}

bool PdfSDK::RegisterEvent(PdfEventType _type, PdfEventProc _proc, void* _data) const
{
    return PdfSDKRegisterEvent(Sdk(), _type, _proc, _data);
}

bool PdfSDK::UnregisterEvent(PdfEventType _type, PdfEventProc _proc, void* _data) const
{
    return PdfSDKUnregisterEvent(Sdk(), _type, _proc, _data);
}

EventRegistration PdfSDK::RegisterEvent(PdfEventType _type, std::function<void()> _handler) const
{
    auto* sdk = Sdk();
    auto box = std::make_shared<RootEventBox>(std::move(_handler));
    if (!PdfSDKRegisterEvent(sdk, _type, &RootEventEntry, box.get()))
        return {};
    Lifetime life = LifetimeToken();
    return EventRegistration([sdk, _type, box, life] {
        if (life.IsAlive())
            PdfSDKUnregisterEvent(sdk, _type, &RootEventEntry, box.get());
    });
}

std::optional<PsImageInfo> PdfSDK::ReadImageInfo(const PsStream* _image_stream, PdfImageFormat _format) const
{
    auto* sdk = Sdk();
    auto* stream = HandleOf<::PsStream>(_image_stream);
    PsImageInfo info;
    PsImageInfoInt native = info.GetIntStruct();
    if (!PdfSDKReadImageInfo(sdk, stream, _format, &native))
        return std::nullopt;
    info.SetIntStruct(native);
    return info;
}

std::optional<PsImage> PdfSDK::CreateImage(int32_t _width, int32_t _height, PsImageDIBFormat _format) const
{
    auto* image = PdfSDKCreateImage(Sdk(), _width, _height, _format);
    if (!image)
        return std::nullopt;
    return PsImage(image, Owned(), true);
}

std::optional<PsRenderDeviceContext> PdfSDK::CreateRenderDeviceContext(void* _device, PsRenderDeviceType _type) const
{
    return WrapAs<PsRenderDeviceContext>(PdfSDKCreateRenderDeviceContext(Sdk(), _device, _type), Owned());
}

bool PdfSDK::RegisterPlugin(const PdfSDKPlugin* _plugin, const QString& _name) const
{
    auto* sdk = Sdk();
    return PdfSDKRegisterPlugin(sdk, HandleOf<::PdfSDKPlugin>(_plugin), Wide(_name));
}

std::optional<PdfSDKPlugin> PdfSDK::GetPluginByName(const QString& _name) const
{
    return WrapAs<PdfSDKPlugin>(PdfSDKGetPluginByName(Sdk(), Wide(_name)), Owned());
}

std::optional<PsEvent> PdfSDK::GetEvent() const { return WrapAs<PsEvent>(PdfSDKGetEvent(Sdk()), Owned()); }

std::optional<PsCommand> PdfSDK::CreateCommand(const QString& _name) const
{
    auto* command = PdfSDKCreateCommand(Sdk(), Wide(_name));
    if (!command)
        return std::nullopt;
    return PsCommand(command, Owned());
}

bool PdfSDK::AddFontSearchPath(const QString& _path) const { return PdfSDKAddFontSearchPath(Sdk(), Wide(_path)); }

std::optional<PsSysFont> PdfSDK::FindSysFont(const QString& _font_family, int32_t _font_flags, PdfFontCodepage _codepage) const
{
    return WrapAs<PsSysFont>(PdfSDKFindSysFont(Sdk(), Wide(_font_family), _font_flags, _codepage), Owned());
}

bool PdfSDK::LoadSettingsFromStream(const PsStream* _settings, PsDataFormat _format) const
{
    auto* sdk = Sdk();
    return PdfSDKLoadSettingsFromStream(sdk, HandleOf<::PsStream>(_settings), _format);
}

std::optional<PdfFormData> PdfSDK::LoadFormDataFromStream(const PsStream* _stream, PdfFormDataFormat _format) const
{
    auto* sdk = Sdk();
    return WrapOwned<PdfFormData>(PdfSDKLoadFormDataFromStream(sdk, HandleOf<::PsStream>(_stream), _format), Owned());
}

} // namespace Kestrova::Sdk

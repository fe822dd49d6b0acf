#pragma once

#include "Kestrova.PDF.SDK.UWP/EventRegistration.h"
#include "Kestrova.PDF.SDK.UWP/HandleWrappers.h"
#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdfFontCodepage.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKPlugin.h"
#include "Kestrova.PDF.SDK.UWP/PdfSDKConstants.h"
#include "Kestrova.PDF.SDK.UWP/PsCommand.h"
#include "Kestrova.PDF.SDK.UWP/PsCustomStream.h"
#include "Kestrova.PDF.SDK.UWP/PsEvent.h"
#include "Kestrova.PDF.SDK.UWP/PsRegex.h"
#include "Kestrova.PDF.SDK.UWP/PsSysFont.h"
#include "Kestrova.PDF.SDK.UWP/PsImage.h"
#include "Kestrova.PDF.SDK.UWP/PsRenderDeviceContext.h"
#include "Kestrova.PDF.SDK.UWP/PsStream.h"
#include "Kestrova.PDF.SDK.UWP/Records.h"

#include <QString>

#include <any>
#include <functional>
#include <optional>

namespace Kestrova::Sdk {

// The engine root. Start() makes the one owning wrapper, whose end
// destroys the engine's objects; every other PdfSDK (the default
// constructor, a copy) borrows the same handle.
class PdfSDK : public PdfSDKBase, public PdfSDKConstants
{
public:
    PdfSDK();
    PdfSDK(void* obj, Lifetime life) : PdfSDKBase(obj, std::move(life)) {}
    PdfSDK(const PdfSDK& other) : PdfSDKBase(other) {}
    PdfSDK& operator=(const PdfSDK& other);
    PdfSDK(PdfSDK&& other) noexcept : PdfSDKBase(std::move(other)), _owning(std::exchange(other._owning, false)) {}
    ~PdfSDK() override;

    static PdfSDK Start();
    bool OwnsHandle() const noexcept override { return _owning; }

    // Shuts the engine down (PdfSDKDestroy frees its documents, streams and
    // images; what else it keeps goes at process end); every wrapper and
    // every other PdfSDK made before end with it.
    void Destroy() override;

    // The calling thread's last error, read right after the failing call.
    int32_t GetErrorType() const;
    QString GetError() const;
    void SetError(int32_t _type, const QString& _error) const;
    int32_t GetVersionMajor() const;
    int32_t GetVersionMinor() const;
    int32_t GetVersionPatch() const;

    std::optional<PdfDoc> CreateDoc() const;
    std::optional<PdfDoc> OpenDoc(const QString& _path, const QString& _password = {}) const;
    std::optional<PdfDoc> OpenDocFromStream(const PsStream* _stream, const QString& _password = {}) const;
    std::optional<PdfDigSig> CreateDigSig() const;
    std::optional<PdfCustomDigSig> CreateCustomDigSig() const;
    // The passwords go to the engine from copies wiped after the call.
    std::optional<PdfStandardSecurityHandler> CreateStandardSecurityHandler(const QString& _user_password,
                                                                            const QString& _owner_password,
                                                                            const PdfStandardSecurityParams& _params) const;
    // The caller object comes back to every procedure of the handler and
    // lives as long as they do.
    std::optional<PdfCustomSecurityHandler> CreateCustomSecurityHandler(const QString& _name,
                                                                        std::any _client_data = {}) const;
    bool RegisterSecurityHandler(PdfSecurityCreateHandlerProc _proc, const QString& _name, void* _client_data) const;
    std::optional<PdfAnnotHandler> RegisterAnnotHandler(const QString& _type) const;
    std::optional<PdfActionHandler> RegisterActionHandler(const QString& _type) const;
    std::optional<PsRegex> CreateRegex() const;
    std::optional<PsFileStream> CreateFileStream(const QString& _path, PsFileMode _mode) const;
    std::optional<PsMemoryStream> CreateMemStream() const;
    std::optional<PsCustomStream> CreateCustomStream(PsStreamReadProc _read_proc) const;
    // Plain function and data pass through unchanged (the engine matches
    // registrations by both).
    bool RegisterEvent(PdfEventType _type, PdfEventProc _proc, void* _data) const;
    bool UnregisterEvent(PdfEventType _type, PdfEventProc _proc, void* _data) const;
    EventRegistration RegisterEvent(PdfEventType _type, std::function<void()> _handler) const;
    // Empty when the engine reports failure.
    std::optional<PsImageInfo> ReadImageInfo(const PsStream* _image_stream, PdfImageFormat _format) const;
    std::optional<PsImage> CreateImage(int32_t _width, int32_t _height, PsImageDIBFormat _format) const;
    std::optional<PsRenderDeviceContext> CreateRenderDeviceContext(void* _device, PsRenderDeviceType _type) const;
    bool RegisterPlugin(const PdfSDKPlugin* _plugin, const QString& _name) const;
    // Borrowed: the root keeps the plug-in.
    std::optional<PdfSDKPlugin> GetPluginByName(const QString& _name) const;
    std::optional<PsEvent> GetEvent() const;
    std::optional<PsCommand> CreateCommand(const QString& _name) const;
    bool AddFontSearchPath(const QString& _path) const;
    std::optional<PsSysFont> FindSysFont(const QString& _font_family, int32_t _font_flags, PdfFontCodepage _codepage) const;
    bool LoadSettingsFromStream(const PsStream* _settings, PsDataFormat _format) const;
    std::optional<PdfFormData> LoadFormDataFromStream(const PsStream* _stream, PdfFormDataFormat _format) const;

private:
    ::PdfSDK* Sdk() const { return Checked<::PdfSDK>(); }
    // Root objects die with the root.
    Lifetime Owned() const { return LifetimeToken(); }

    bool _owning = false;
};

} // namespace Kestrova::Sdk

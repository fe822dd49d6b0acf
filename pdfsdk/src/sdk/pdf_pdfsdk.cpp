// The root itself; its factories and lists of each kind live with the
// kind's layer (the pdf_sdk_*.cpp files of streams/, security/, document/,
// fonts/, render/ and forms/).
#include "sdk/pdf_pdfsdk.h"

#include "sdk/ps_regex.h"

#include "api/pdf_api_frame.h"
#include "api/pdf_error_table.h"
#include "sdk/pdf_text.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>

CPdfSDK& CPdfSDK::instance()
{
    static CPdfSDK root;
    return root;
}

CPdfSDK::~CPdfSDK()
{
    free_everything();
}

PdfSDK* CPdfSDK::bring_up()
{
    std::lock_guard lock(get_api_mutex());
    if (!_brought_up) {
        if (!api_attempt([&] { load_settings(CPdfSDKSettings::defaults(), kDataFormatJson); }))
            KV_PDF_RAISE("CPdfSDK::init_library", kPdfErrorInitialization);
        _brought_up = true;
    }
    return this;
}

void CPdfSDK::free_objects() noexcept
{
    // Documents go first: they may still read from streams, and their pages
    // from everything after.
    _docs.free_all();
    _clipboard = nullptr;
    _streams.free_all();
    _regexes.free_all();
    _images.free_all();
    _sys_fonts.free_all();
    _dig_sigs.free_all();
}

void CPdfSDK::free_everything() noexcept
{
    free_objects();
    // What PdfSDKDestroy keeps goes only with the root; documents let their
    // security handlers go above, the root's own go last.
    _render_contexts.free_all();
    _commands.free_all();
    _form_data.free_all();
    auto handlers = std::move(_security_handlers);
    _security_handlers.clear();
    handlers.clear();
    _security_filters.clear();
}

void CPdfSDK::Destroy()
{
    // Render device contexts, commands, form data, security handlers and
    // their registry stay: their handles outlive a shutdown of the engine.
    free_objects();
    _brought_up = false;
}

int CPdfSDK::GetErrorType()
{
    return api_error_code();
}

const char* CPdfSDK::GetError()
{
    const char* text = pdf_error_text(api_error_code());
    return text ? text : "";
}

void CPdfSDK::SetError(int type, const char* error)
{
    if (type >= 0 && error)
        set_api_error(type, error);
}

bool CPdfSDK::RegisterEvent(PdfEventType type, PdfEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdfSDK::RegisterEvent", kPdfErrorMalformedInput);
    return _events.add_event(type, proc, data);
}

bool CPdfSDK::UnregisterEvent(PdfEventType type, PdfEventProc proc, void* data)
{
    if (!proc)
        KV_PDF_RAISE("CPdfSDK::UnregisterEvent", kPdfErrorMalformedInput);
    return _events.remove_event(type, proc, data);
}

PsEvent* CPdfSDK::GetEvent()
{
    return _events.get_event();
}

bool CPdfSDK::RegisterPlugin(PdfSDKPlugin* plugin, const char16_t* name)
{
    if (!plugin || !name)
        KV_PDF_RAISE("CPdfSDK::RegisterPlugin", kPdfErrorMalformedInput);
    // Built for exactly this engine version, or refused.
    if (plugin->GetPdfSDKVersionMajor() != GetVersionMajor() || plugin->GetPdfSDKVersionMinor() != GetVersionMinor() ||
        plugin->GetPdfSDKVersionPatch() != GetVersionPatch())
        KV_PDF_RAISE("CPdfSDK::register_plugin", kPdfErrorPluginVersion);
    _plugins.insert_or_assign(std::u16string(wide_view(name)), plugin);
    return true;
}

PdfSDKPlugin* CPdfSDK::GetPluginByName(const char16_t* name)
{
    if (!name)
        KV_PDF_RAISE("CPdfSDK::GetPluginByName", kPdfErrorMalformedInput);
    const auto found = _plugins.find(std::u16string(wide_view(name)));
    return found == _plugins.end() ? nullptr : found->second;
}

bool CPdfSDK::AddFontSearchPath(const char16_t* path)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::AddFontSearchPath", kPdfErrorMalformedInput);
    add_font_search_path(to_utf8_bytestring(path));
    return true;
}

void CPdfSDK::add_font_search_path(const std::string& folder)
{
    if (std::find(_font_search_folders.begin(), _font_search_folders.end(), folder) == _font_search_folders.end())
        _font_search_folders.push_back(folder);
}

void CPdfSDK::load_settings(std::string_view text, PsDataFormat format)
{
    for (const std::string& folder : _settings.load(text, format))
        add_font_search_path(folder);
}

PsRegex* CPdfSDK::CreateRegex()
{
    return _regexes.add(new CPsRegex());
}

void CPdfSDK::destroy_regex(CPsRegex* regex)
{
    _regexes.free(regex);
}

extern "C" KV_PDFSDK_EXPORT PdfSDK* GetPdfSDK(void)
{
    try {
        return CPdfSDK::instance().bring_up();
    } catch (const PdfException&) {
        return nullptr; // the exception recorded why
    } catch (...) {
        set_general_error(ps_source_location::current());
        return nullptr;
    }
}

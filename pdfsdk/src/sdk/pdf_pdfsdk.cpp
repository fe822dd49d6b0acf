#include "sdk/pdf_pdfsdk.h"

#include "security/pdf_dig_sig.h"
#include "security/pdf_security_handler.h"
#include "security/pdf_custom_security_handler.h"

#include "annots/pdf_action_handler.h"
#include "forms/pdf_annot_handler.h"
#include "document/pdf_page.h"
#include "streams/ps_command.h"
#include "sdk/ps_regex.h"

#include "fonts/ps_sys_font.h"
#include "forms/pdf_form_data.h"

#include "api/pdf_api_frame.h"
#include "document/pdf_doc.h"
#include "api/pdf_error_table.h"
#include "sdk/pdf_text.h"
#include "streams/ps_custom_stream.h"
#include "sdk/ps_event.h"
#include "sdk/ps_fz_context.h"
#include "render/ps_image.h"
#include "render/ps_render_device_context.h"

#include <cstdlib>
#include "streams/ps_file_parser_stream.h"

#include <algorithm>
#include <new>

CPdfSDK& CPdfSDK::instance()
{
    static CPdfSDK root;
    return root;
}

CPdfSDK::~CPdfSDK()
{
    free_objects();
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
    _render_contexts.free_all();
    _sys_fonts.free_all();
    _dig_sigs.free_all();
    // Documents let theirs go above; the root's own go last.
    auto handlers = std::move(_security_handlers);
    _security_handlers.clear();
    handlers.clear();
    _security_filters.clear();
}

void CPdfSDK::Destroy()
{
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

void CPdfSDK::free_docs_before_mupdf()
{
    // MuPDF's context is a static made with the first document, after this
    // root: at process end the documents must go before it does.
    static const bool registered = [] {
        CPsFzContext::base();
        std::atexit([] {
            CPdfSDK::instance()._docs.free_all();
            CPdfSDK::instance()._form_data.free_all();
        });
        return true;
    }();
    (void)registered;
}

CPdfDoc* CPdfSDK::create_doc()
{
    free_docs_before_mupdf();
    auto doc = std::make_unique<CPdfDoc>();
    doc->create_new();
    doc->retain();
    return _docs.add(doc.release());
}

CPdfDoc* CPdfSDK::open_doc_from_stream(std::shared_ptr<CPsParserStream> stream, const char* password)
{
    constexpr const char* kFunction = "CPdfSDK::open_doc_from_stream";
    free_docs_before_mupdf();
    auto doc = std::make_unique<CPdfDoc>();
    switch (doc->load(std::move(stream), password)) {
    case CPdfDoc::LoadResult::kLoaded:
        break;
    case CPdfDoc::LoadResult::kBadPassword:
        KV_PDF_RAISE(kFunction, password ? kPdfErrorInvalidPassword : kPdfErrorOpenDocument);
    case CPdfDoc::LoadResult::kUnknownFilter:
        KV_PDF_RAISE(kFunction, kPdfErrorUnknownEncryption);
    case CPdfDoc::LoadResult::kFailed:
        KV_PDF_RAISE(kFunction, kPdfErrorOpenDocument);
    }
    if (!doc->has_catalog())
        KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
    auto event = std::make_unique<CPsEvent>(kEventDocDidOpen);
    event->set_doc(doc.get());
    emit_event(std::move(event));
    doc->retain();
    return _docs.add(doc.release());
}

CPdfDoc* CPdfSDK::find_doc(const pdf_document* pdf) const
{
    CPdfDoc* found = nullptr;
    _docs.any_of([&](CPdfDoc* doc) {
        if (doc->doc() != pdf)
            return false;
        found = doc;
        return true;
    });
    return found;
}

void CPdfSDK::remove_doc(CPdfDoc* doc)
{
    _docs.free(doc);
}

PdfDoc* CPdfSDK::CreateDoc()
{
    return create_doc();
}

PdfDoc* CPdfSDK::OpenDoc(const char16_t* path, const char16_t* password)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::OpenDoc", kPdfErrorMalformedInput);
    std::shared_ptr<CPsFileParserStream> file = CPsFileParserStream::open(to_utf8_bytestring(path), kPsReadOnly);
    if (!file)
        KV_PDF_RAISE("CPdfSDK::open_doc", kPdfErrorFileNotFound);
    const std::string pw = password ? to_utf8_bytestring(password) : std::string();
    return open_doc_from_stream(std::move(file), password ? pw.c_str() : nullptr);
}

PdfDoc* CPdfSDK::OpenDocFromStream(PsStream* stream, const char16_t* password)
{
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::OpenDocFromStream", kPdfErrorMalformedInput);
    CPsStream* engine_stream = CPsStream::cast_to_basic(stream);
    if (!engine_stream->get_stream())
        KV_PDF_RAISE("CPdfSDK::OpenDocFromStream", kPdfErrorMalformedInput);
    const std::string pw = password ? to_utf8_bytestring(password) : std::string();
    return open_doc_from_stream(engine_stream->shared_stream(), password ? pw.c_str() : nullptr);
}

CPsFileStream* CPdfSDK::create_file_stream(const std::string& path, PsFileMode mode)
{
    std::shared_ptr<CPsFileParserStream> file = CPsFileParserStream::open(path, mode);
    if (!file)
        return nullptr;
    return _streams.add(new CPsFileStream(std::move(file)));
}

CPsMemoryStream* CPdfSDK::create_mem_stream()
{
    return _streams.add(new CPsMemoryStream());
}

CPsCustomStream* CPdfSDK::create_custom_stream(PsStreamReadProc read_proc, void* client_data)
{
    return _streams.add(new CPsCustomStream(read_proc, client_data));
}

void CPdfSDK::destroy_stream(CPsStream* stream)
{
    _streams.free(stream);
}

PsFileStream* CPdfSDK::CreateFileStream(const char16_t* path, PsFileMode mode)
{
    if (!path)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", kPdfErrorMalformedInput);
    CPsFileStream* stream = create_file_stream(to_utf8_bytestring(path), mode);
    if (!stream)
        KV_PDF_RAISE("CPdfSDK::CreateFileStream", kPdfErrorFileNotFound);
    return stream;
}

PsMemoryStream* CPdfSDK::CreateMemStream()
{
    return create_mem_stream();
}

PsCustomStream* CPdfSDK::CreateCustomStream(PsStreamReadProc read_proc, void* client_data)
{
    return create_custom_stream(read_proc, client_data);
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

PsSysFont* CPdfSDK::FindSysFont(const char16_t* font_family, int font_flags, PdfFontCodepage codepage)
{
    constexpr int kFlagItalic = 0x40;
    constexpr int kFlagForceBold = 0x40000;
    if (!font_family || !*font_family)
        KV_PDF_RAISE("CPdfSDK::FindSysFont", kPdfErrorMalformedInput);
    ps_sys_font_add_folders(_font_search_folders);
    PsSysFontQuery query;
    query.family = to_utf8_bytestring(font_family);
    query.bold = (font_flags & kFlagForceBold) != 0;
    query.italic = (font_flags & kFlagItalic) != 0;
    query.lang = ps_codepage_lang(codepage);
    PsSysFontMatch match;
    if (!ps_find_sys_font(query, match))
        KV_PDF_RAISE("CPdfSDK::FindSysFont", kPdfErrorInvalidFont);
    return _sys_fonts.add(new CPsSysFont(std::move(match), kFontDefaultCharset));
}

void CPdfSDK::destroy_sys_font(CPsSysFont* font)
{
    _sys_fonts.free(font);
}

CPsSysFont* CPdfSDK::find_sys_font(const PsSysFont* handle) const
{
    CPsSysFont* found = nullptr;
    _sys_fonts.any_of([&](CPsSysFont* item) {
        if (static_cast<const PsSysFont*>(item) != handle)
            return false;
        found = item;
        return true;
    });
    return found;
}

void CPdfSDK::add_font_search_path(const std::string& folder)
{
    if (std::find(_font_search_folders.begin(), _font_search_folders.end(), folder) == _font_search_folders.end())
        _font_search_folders.push_back(folder);
}

bool CPdfSDK::LoadSettingsFromStream(PsStream* settings, PsDataFormat format)
{
    if (!settings)
        KV_PDF_RAISE("CPdfSDK::LoadSettingsFromStream", kPdfErrorMalformedInput);
    load_settings_from_stream(*CPsStream::cast_to_basic(settings), format);
    return true;
}

void CPdfSDK::load_settings_from_stream(CPsStream& stream, PsDataFormat format)
{
    constexpr const char* kFunction = "CPdfSDK::load_settings_from_stream";
    if (format != kDataFormatJson && format != kDataFormatXml)
        KV_PDF_RAISE(kFunction, kPdfErrorDataFormat);
    const int size = stream.get_size();
    if (size < 0)
        KV_PDF_RAISE(kFunction, kPdfErrorReadData);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size > 0 && !stream.read_from(reinterpret_cast<std::uint8_t*>(text.data()), 0, size))
        KV_PDF_RAISE(kFunction, kPdfErrorReadData);
    load_settings(text, format);
}

void CPdfSDK::load_settings(std::string_view text, PsDataFormat format)
{
    for (const std::string& folder : _settings.load(text, format))
        add_font_search_path(folder);
}

PsImage* CPdfSDK::CreateImage(int width, int height, PsImageDIBFormat format)
{
    return _images.add(CPsImage::create(width, height, format).release());
}

bool CPdfSDK::destroy_image(CPsImage* image)
{
    return _images.free(image);
}

bool CPdfSDK::owns_image(const PsImage* image) const
{
    return image && _images.any_of([image](const CPsImage* item) { return static_cast<const PsImage*>(item) == image; });
}

PsRenderDeviceContext* CPdfSDK::CreateRenderDeviceContext(void* device, PsRenderDeviceType type)
{
    auto* context = new (std::nothrow) CPsRenderDeviceContext(device, type);
    if (!context)
        KV_PDF_RAISE("CPdfSDK::CreateRenderDeviceContext", kPdfErrorOutOfMemory);
    return _render_contexts.add(context);
}

bool CPdfSDK::owns_render_device_context(const PsRenderDeviceContext* context) const
{
    return context && _render_contexts.any_of([context](const CPsRenderDeviceContext* item) {
               return static_cast<const PsRenderDeviceContext*>(item) == context;
           });
}

CPdfDoc& CPdfSDK::get_clipboard_doc()
{
    constexpr const char* kFunction = "CPdfSDK::get_clipboard_doc";
    if (_clipboard)
        return *_clipboard;
    CPdfDoc* doc = create_doc();
    try {
        if (doc->page_count() == 0)
            doc->create_page(0, 1123, 794)->release();
        fz_context* ctx = doc->ctx();
        pdf_obj* page = doc->lookup_page(0);
        pdf_obj* catalog = doc->catalog();
        if (!page || !catalog)
            KV_PDF_RAISE(kFunction, kPdfErrorInvalidDocument);
        pdf_document* pdf = doc->doc();
        fz_guard(ctx, kFunction, kPdfErrorUnknown, [&]() noexcept {
            if (!pdf_is_array(ctx, pdf_dict_get(ctx, page, PDF_NAME(Annots))))
                pdf_dict_put_drop(ctx, page, PDF_NAME(Annots), pdf_new_array(ctx, pdf, 4));
            if (!pdf_is_array(ctx, pdf_dict_gets(ctx, catalog, "Actions")))
                pdf_dict_puts_drop(ctx, catalog, "Actions", pdf_new_array(ctx, pdf, 4));
        });
    } catch (...) {
        remove_doc(doc);
        throw;
    }
    _clipboard = doc;
    return *doc;
}

namespace {

template <class Handler>
Handler& register_handler(std::map<std::string, std::unique_ptr<Handler>, std::less<>>& registry,
                          std::vector<std::unique_ptr<Handler>>& retired, std::unique_ptr<Handler> made)
{
    Handler& result = *made;
    retired.reserve(retired.size() + 1);
    std::unique_ptr<Handler>& slot = registry[made->type()];
    std::unique_ptr<Handler> old = std::move(slot);
    slot = std::move(made);
    // The old one goes once the registry holds the new: its destroy
    // procedure finds the registry as it now stands.
    if (old) {
        old->retire();
        retired.push_back(std::move(old));
    }
    return result;
}

template <class Handler>
Handler* find_handler(const std::map<std::string, std::unique_ptr<Handler>, std::less<>>& registry,
                      const std::string& name)
{
    const auto found = registry.find(name);
    return found == registry.end() ? nullptr : found->second.get();
}

template <class Handler>
void remove_handler(std::map<std::string, std::unique_ptr<Handler>, std::less<>>& registry,
                    std::vector<std::unique_ptr<Handler>>& retired, const std::string& name)
{
    retired.reserve(retired.size() + 1);
    auto node = registry.extract(name);
    if (node.empty())
        return;
    std::unique_ptr<Handler> old = std::move(node.mapped());
    old->retire();
    retired.push_back(std::move(old));
}

} // namespace

CPdfAnnotHandler& CPdfSDK::register_annot_handler(const std::string& subtype)
{
    return register_handler(_annot_handlers, _retired_annot_handlers, make_annot_handler(subtype));
}

CPdfAnnotHandler* CPdfSDK::find_annot_handler(const std::string& subtype) const
{
    return find_handler(_annot_handlers, subtype);
}

void CPdfSDK::remove_annot_handler(const std::string& subtype)
{
    remove_handler(_annot_handlers, _retired_annot_handlers, subtype);
}

CPdfActionHandler& CPdfSDK::register_action_handler(const std::string& type)
{
    return register_handler(_action_handlers, _retired_action_handlers, std::make_unique<CPdfActionHandler>(type));
}

CPdfActionHandler* CPdfSDK::find_action_handler(const std::string& type) const
{
    return find_handler(_action_handlers, type);
}

void CPdfSDK::remove_action_handler(const std::string& type)
{
    remove_handler(_action_handlers, _retired_action_handlers, type);
}

PdfAnnotHandler* CPdfSDK::RegisterAnnotHandler(const char16_t* type)
{
    if (!type)
        KV_PDF_RAISE("CPdfSDK::RegisterAnnotHandler", kPdfErrorMalformedInput);
    return &register_annot_handler(to_utf8_bytestring(type));
}

PdfActionHandler* CPdfSDK::RegisterActionHandler(const char16_t* type)
{
    if (!type)
        KV_PDF_RAISE("CPdfSDK::RegisterActionHandler", kPdfErrorMalformedInput);
    return &register_action_handler(to_utf8_bytestring(type));
}

PsRegex* CPdfSDK::CreateRegex()
{
    return _regexes.add(new CPsRegex());
}

void CPdfSDK::destroy_regex(CPsRegex* regex)
{
    _regexes.free(regex);
}

PdfStandardSecurityHandler* CPdfSDK::CreateStandardSecurityHandler(const char16_t* user_password, const char16_t* owner_password,
                                                                    const PdfStandardSecurityParams* params)
{
    if (!params)
        KV_PDF_RAISE("CPdfSDK::CreateStandardSecurityHandler", kPdfErrorMalformedInput);
    auto handler = std::make_shared<CPdfStandardSecurityHandler>();
    handler->apply_params(*params);
    handler->SetPassword(user_password, kPermissionLevelUser);
    handler->SetPassword(owner_password, kPermissionLevelOwner);
    _security_handlers.push_back(handler);
    return handler.get();
}

PdfCustomSecurityHandler* CPdfSDK::CreateCustomSecurityHandler(const char16_t* name, void* client_data)
{
    if (!name)
        KV_PDF_RAISE("CPdfSDK::CreateCustomSecurityHandler", kPdfErrorMalformedInput);
    auto handler = std::make_shared<CPdfCustomSecurityHandler>(std::u16string(name), client_data);
    _security_handlers.push_back(handler);
    return handler.get();
}

bool CPdfSDK::RegisterSecurityHandler(PdfSecurityCreateHandlerProc proc, const char16_t* name, void* client_data)
{
    if (!proc || !name)
        KV_PDF_RAISE("CPdfSDK::RegisterSecurityHandler", kPdfErrorMalformedInput);
    _security_filters[to_utf8_bytestring(name)] = {proc, client_data};
    return true;
}

std::shared_ptr<CPdfCustomSecurityHandler> CPdfSDK::create_registered_handler(const std::string& filter)
{
    const auto found = _security_filters.find(filter);
    if (found == _security_filters.end())
        return nullptr;
    PdfSecurityHandler* made = found->second.first(found->second.second);
    return std::dynamic_pointer_cast<CPdfCustomSecurityHandler>(find_security_handler(made));
}

std::shared_ptr<PdfSecurityHandler> CPdfSDK::find_security_handler(const PdfSecurityHandler* handle) const
{
    if (!handle)
        return nullptr;
    for (const auto& handler : _security_handlers)
        if (handler.get() == handle)
            return handler;
    return nullptr;
}

void CPdfSDK::destroy_security_handler(PdfSecurityHandler* handler)
{
    const auto found = std::find_if(_security_handlers.begin(), _security_handlers.end(),
                                    [&](const auto& listed) { return listed.get() == handler; });
    if (found == _security_handlers.end())
        return;
    auto held = std::move(*found);
    _security_handlers.erase(found);
}

PdfDigSig* CPdfSDK::CreateDigSig()
{
    return _dig_sigs.add(new CPdfDigSig());
}

PdfCustomDigSig* CPdfSDK::CreateCustomDigSig()
{
    return _dig_sigs.add(new CPdfCustomDigSig());
}

void CPdfSDK::destroy_dig_sig(CPdfBaseDigSigCore* signature)
{
    _dig_sigs.free(signature);
}

PsCommand* CPdfSDK::CreateCommand(const char16_t* name)
{
    kv_unused(name);
    return _commands.add(new CPsCommand());
}

void CPdfSDK::destroy_command(CPsCommand* command)
{
    _commands.free(command);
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

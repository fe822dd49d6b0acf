// CPdfSDK: the engine's root, one per process. It owns what it made, in one
// list per kind, the event handler, the settings, the registered plug-ins
// and the font folders. PdfSDKDestroy frees its documents, streams,
// regular expressions, images, system fonts and signatures; the rest of its
// lists go at process end.
//
// MuPDF is not started here: the first operation that needs a context asks
// CPsFzContext for it, so a root that never made a document never starts it.
#ifndef KESTROVA_PDFSDK_PDF_PDFSDK_H
#define KESTROVA_PDFSDK_PDF_PDFSDK_H

#include "api/pdf_interface_defaults.h"
#include "sdk/pdf_pdfsdk_list.h"
#include "sdk/pdf_pdfsdk_settings.h"
#include "sdk/ps_event_handler.h"
#include "sdk/ps_layer_delete.h"

#include <mupdf/pdf.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CPdfActionHandler;
class CPdfAnnotHandler;
class CPdfDoc;
class CPdfFormData;
class CPsCommand;
class CPsRegex;
class CPsCustomStream;
class CPsFileStream;
class CPsMemoryStream;
class CPsParserStream;
class CPsStream;
class CPsImage;
class CPsRenderDeviceContext;
class CPsSysFont;
class CPdfStandardSecurityHandler;
class CPdfCustomSecurityHandler;
class CPdfBaseDigSigCore;

class CPdfSDK final : public CPdfSDKBase {
public:
    static CPdfSDK& instance();
    ~CPdfSDK();

    // The root as GetPdfSDK hands it out: the built-in settings are loaded
    // the first time and again after each PdfSDKDestroy.
    PdfSDK* bring_up();

    void Destroy() override;
    int GetErrorType() override;
    const char* GetError() override;
    void SetError(int type, const char* error) override;
    int GetVersionMajor() override { return 1; }
    int GetVersionMinor() override { return 0; }
    int GetVersionPatch() override { return 0; }
    PdfDoc* CreateDoc() override;
    PdfDoc* OpenDoc(const char16_t* path, const char16_t* password) override;
    PdfDoc* OpenDocFromStream(PsStream* stream, const char16_t* password) override;
    PsFileStream* CreateFileStream(const char16_t* path, PsFileMode mode) override;
    PsMemoryStream* CreateMemStream() override;
    PsCustomStream* CreateCustomStream(PsStreamReadProc read_proc, void* client_data) override;
    bool RegisterEvent(PdfEventType type, PdfEventProc proc, void* data) override;
    bool UnregisterEvent(PdfEventType type, PdfEventProc proc, void* data) override;
    bool RegisterPlugin(PdfSDKPlugin* plugin, const char16_t* name) override;
    PdfSDKPlugin* GetPluginByName(const char16_t* name) override;
    PsEvent* GetEvent() override;
    bool AddFontSearchPath(const char16_t* path) override;
    PsSysFont* FindSysFont(const char16_t* font_family, int font_flags, PdfFontCodepage codepage) override;
    bool LoadSettingsFromStream(PsStream* settings, PsDataFormat format) override;
    PsImage* CreateImage(int width, int height, PsImageDIBFormat format) override;
    bool ReadImageInfo(PsStream* image_stream, PdfImageFormat format, PsImageInfo* info) override;
    // Size and page count of an image file (render/ps_image_info.cpp); raises
    // 270 for unreadable PNG or JPEG data, 1100 or 1151 for a TIFF, 4 for
    // other formats.
    void read_image_info(CPsStream& stream, PdfImageFormat format, PsImageInfo& info);
    PsRenderDeviceContext* CreateRenderDeviceContext(void* device, PsRenderDeviceType type) override;
    PdfFormData* LoadFormDataFromStream(PsStream* stream, PdfFormDataFormat format) override;
    PdfAnnotHandler* RegisterAnnotHandler(const char16_t* type) override;
    PdfActionHandler* RegisterActionHandler(const char16_t* type) override;
    PsRegex* CreateRegex() override;
    PsCommand* CreateCommand(const char16_t* name) override;
    PdfStandardSecurityHandler* CreateStandardSecurityHandler(const char16_t* user_password, const char16_t* owner_password,
                                                              const PdfStandardSecurityParams* params) override;
    PdfCustomSecurityHandler* CreateCustomSecurityHandler(const char16_t* name, void* client_data) override;
    bool RegisterSecurityHandler(PdfSecurityCreateHandlerProc proc, const char16_t* name, void* client_data) override;
    PdfDigSig* CreateDigSig() override;
    PdfCustomDigSig* CreateCustomDigSig() override;
    // Frees a signature object of the list; one not listed is left alone.
    void destroy_dig_sig(CPdfBaseDigSigCore* signature);

    // The scratch document clipboard copies go into: made on first use
    // with one page holding an Annots array and a catalog Actions array;
    // forgotten by PdfSDKDestroy, which releases it with the documents.
    CPdfDoc& get_clipboard_doc();
    // The clipboard handlers by Subtype or action type. Registering makes
    // the default handler for the name and destroys one registered before
    // (its destroy procedure runs once); removing destroys it.
    CPdfAnnotHandler& register_annot_handler(const std::string& subtype);
    CPdfAnnotHandler* find_annot_handler(const std::string& subtype) const;
    void remove_annot_handler(const std::string& subtype);
    CPdfActionHandler& register_action_handler(const std::string& type);
    CPdfActionHandler* find_action_handler(const std::string& type) const;
    void remove_action_handler(const std::string& type);
    // Free a regular expression or command of the lists; others are left alone.
    void destroy_regex(CPsRegex* regex);
    void destroy_command(CPsCommand* command);

    // Security handlers the root made: shared with the documents that save
    // with them. Destroy takes one out of the list; a document holding it
    // keeps it until it lets it go. Null for a handle the root did not make.
    std::shared_ptr<PdfSecurityHandler> find_security_handler(const PdfSecurityHandler* handle) const;
    void destroy_security_handler(PdfSecurityHandler* handler);
    // The handler for an encryption filter other than "Standard": the
    // registered create procedure's answer, when it is a custom handler this
    // root made; null for an unknown filter or any other answer.
    std::shared_ptr<CPdfCustomSecurityHandler> create_registered_handler(const std::string& filter);

    // Form data the root hands out, owned by its list until destroyed
    // (freed at process end otherwise).
    PdfFormData* add_form_data(std::unique_ptr<CPdfFormData> data);
    // Frees form data of the list; any other is left alone.
    void destroy_form_data(CPdfFormData* data);
    // Raises 570 for bytes that are no FDF or no readable XFDF (malformed,
    // a DOCTYPE, oversized) and for a format other than FDF and XFDF; 4 for
    // XFDF with a sound entry.
    CPdfFormData* load_form_data_from_stream(CPsStream& stream, PdfFormDataFormat format);

    // Frees an image of the list; false, and nothing freed, for any other.
    bool destroy_image(CPsImage* image);
    // An image this root made and still holds (a pointer compare only).
    bool owns_image(const PsImage* image) const;
    // Frees a system font of the list; one not listed is left alone.
    void destroy_sys_font(CPsSysFont* font);
    // The system font behind a handle this root made; null for any other.
    CPsSysFont* find_sys_font(const PsSysFont* handle) const;
    bool owns_render_device_context(const PsRenderDeviceContext* context) const;

    // For the engine's own work (saving, conversion): the same streams in the
    // same list, without the operation frame. Null when the file cannot be
    // opened.
    CPsFileStream* create_file_stream(const std::string& path, PsFileMode mode);
    CPsMemoryStream* create_mem_stream();
    CPsCustomStream* create_custom_stream(PsStreamReadProc read_proc, void* client_data);
    CPdfDoc* create_doc();
    // Raises 31, 34 (wrong password), 35 (unknown encryption filter) or 30
    // (no catalog); password null for none.
    CPdfDoc* open_doc_from_stream(std::shared_ptr<CPsParserStream> stream, const char* password);
    // The open document over a MuPDF document, or null.
    CPdfDoc* find_doc(const pdf_document* doc) const;
    // Takes a document out of the list and destroys it (its last release).
    void remove_doc(CPdfDoc* doc);
    // Frees a stream of the list; a stream not listed is left alone.
    void destroy_stream(CPsStream* stream);

    // Every raiser hands its event here; delivery is synchronous.
    void emit_event(std::unique_ptr<CPsEvent> event) { _events.emit_event(std::move(event)); }

    const CPdfSDKSettings& settings() const noexcept { return _settings; }
    // Raises 570 for a format other than JSON and XML, 7 for a stream that
    // cannot be read or text that does not parse.
    void load_settings_from_stream(CPsStream& stream, PsDataFormat format);
    // The folders searched for system fonts, each once, in the order added.
    const std::vector<std::string>& font_search_folders() const noexcept { return _font_search_folders; }
    void add_font_search_path(const std::string& folder);

private:
    CPdfSDK() = default;

    void load_settings(std::string_view text, PsDataFormat format);
    // What PdfSDKDestroy frees; free_everything adds what only process end
    // frees.
    void free_objects() noexcept;
    void free_everything() noexcept;
    static void free_docs_before_mupdf();

    bool _brought_up = false;
    CPdfSDKSettings _settings;
    std::vector<std::string> _font_search_folders;
    std::map<std::u16string, PdfSDKPlugin*> _plugins; // not owned
    CPsEventHandler _events;
    // Before the documents, so documents go first at process end.
    std::vector<std::shared_ptr<PdfSecurityHandler>> _security_handlers;
    // Encryption filters by UTF-8 name: create procedure and its user data.
    std::map<std::string, std::pair<PdfSecurityCreateHandlerProc, void*>> _security_filters;
    // Each kind's layer frees its own (CPsLayerDelete).
    CPdfSDKList<CPdfDoc, CPsLayerDelete> _docs;
    CPdfSDKList<CPsStream, CPsLayerDelete> _streams;
    CPdfSDKList<CPsImage, CPsLayerDelete> _images;
    CPdfSDKList<CPsRenderDeviceContext, CPsLayerDelete> _render_contexts;
    CPdfSDKList<CPsSysFont, CPsLayerDelete> _sys_fonts;
    CPdfSDKList<CPdfFormData, CPsLayerDelete> _form_data;
    CPdfSDKList<CPsCommand, CPsLayerDelete> _commands;
    CPdfSDKList<CPsRegex> _regexes;
    CPdfSDKList<CPdfBaseDigSigCore, CPsLayerDelete> _dig_sigs;
    CPdfDoc* _clipboard = nullptr; // held by _docs
    // Last, so they go first at process end. A handler replaced or
    // destroyed is retired, not freed: a handle the application still
    // holds stays harmless.
    std::map<std::string, CPsLayerPtr<CPdfAnnotHandler>, std::less<>> _annot_handlers;
    std::map<std::string, CPsLayerPtr<CPdfActionHandler>, std::less<>> _action_handlers;
    std::vector<CPsLayerPtr<CPdfAnnotHandler>> _retired_annot_handlers;
    std::vector<CPsLayerPtr<CPdfActionHandler>> _retired_action_handlers;
};

#endif // KESTROVA_PDFSDK_PDF_PDFSDK_H

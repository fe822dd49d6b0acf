// CPdfDoc: one open PDF document over a MuPDF pdf_document. The root's
// document list holds one reference and every living page one more; the
// last release closes it (will-close, then out of the root's list).
//
// Pages are found by walking the page tree on each acquisition, never
// through MuPDF's page cache, which goes stale under the engine's edits.
#ifndef KESTROVA_PDFSDK_PDF_DOC_H
#define KESTROVA_PDFSDK_PDF_DOC_H

#include "pdf_interface_defaults.h"
#include "pds_object_registry.h"
#include "ps_metadata.h"
#include "ps_parser_stream.h"

#include <mupdf/pdf.h>

#include <memory>
#include <string>
#include <vector>

class CPdfPage;
class CPdsDictionary;

class CPdfDoc final : public CPdfDocBase {
public:
    // Load results: 0 loaded, 3 the password is refused, 4 no security
    // handler for the encryption filter, 1 any other failure.
    enum LoadResult { kLoadOk = 0, kLoadFailed = 1, kLoadBadPassword = 3, kLoadUnknownFilter = 4 };

    CPdfDoc();
    ~CPdfDoc();

    // A new empty document with an information dictionary.
    void create_new();
    // Reads the document from stream; password null for none.
    int load(std::shared_ptr<CPsParserStream> stream, const char* password);
    bool has_catalog();

    fz_context* ctx() const noexcept { return _ctx; }
    pdf_document* doc() const noexcept { return _doc; }
    // The bytes the document was read from; null for one made in memory.
    CPsParserStream* source() const noexcept { return _source.get(); }

    void retain() noexcept { ++_refs; }
    int release();
    int ref_count() const noexcept { return _refs; }
    void set_flags(int flags);
    int flags() const noexcept { return (_objects ? _objects->flags() : 0) | _direct_flags; }
    // The document's object wrappers; there once the document is loaded.
    CPdsObjectRegistry& objects();
    int get_version();
    bool is_secured();

    // The page dictionary of page index, found by walking the page tree;
    // null when there is none. Borrowed.
    pdf_obj* lookup_page(int index);
    int page_count();
    // Called by a page at its last reference: it leaves its slot.
    void remove_page_entry(CPdfPage* page) noexcept;
    // Destroys every page object still held (document teardown).
    void release_page_list() noexcept;

    // The save routine over a parser stream. An incremental save onto the
    // source appends the update; onto any other target it writes source and
    // update. Raises 30 without pages, 33 when writing fails.
    void save_to_stream(CPsParserStream& target, PdfSaveFlags flags);
    void save_to_file(const std::string& path, PdfSaveFlags flags);

    bool Save(const char16_t* path, PdfSaveFlags save_flags) override;
    bool SaveToStream(PsStream* stream, PdfSaveFlags flags) override;
    int Close() override;
    bool Authorize(PdfPermissionLevel perm, PdfGetAuthDataProc callback, void* client_data) override;
    bool IsSecured() override;
    int GetNumPages() override;
    PdfPage* AcquirePage(int page_num) override;
    int GetFlags() override { return flags(); }
    bool ClearFlags() override;
    int GetUserPermissions() override;
    int GetVersion() override { return get_version(); }
    bool SetVersion(int version) override;
    PdsObject* CreatePdsObject(PdfObjectType type, bool indirect) override;
    int GetLang(char16_t* buffer, int len) override;
    int GetInfo(const char16_t* key, char16_t* buffer, int len) override;
    bool SetInfo(const char16_t* key, const char16_t* info) override;
    bool SetLang(const char16_t* lang) override;
    PsMetadata* GetMetadata() override { return &get_metadata(); }
    bool SetPdfStandard(int flags) override;

    // Read from the catalog's /Metadata on first use, never again.
    CPsMetadata& get_metadata();
    // Writes the metadata into a new /Metadata stream of the catalog.
    void update_metadata();
    PdsDictionary* GetTrailerObject() override;
    PdsDictionary* GetRootObject() override;
    PdsDictionary* GetInfoObject() override;
    PdsDictionary* CreateDictObject(bool indirect) override;
    PdsArray* CreateArrayObject(bool indirect) override;
    PdsBoolean* CreateBooleanObject(bool indirect, bool value) override;
    PdsName* CreateNameObject(bool indirect, const char16_t* value) override;
    PdsString* CreateStringObject(bool indirect, const char16_t* value, bool hex) override;
    PdsNumber* CreateIntObject(bool indirect, int value) override;
    PdsNumber* CreateNumberObject(bool indirect, float value) override;
    PdsStream* CreateStreamObject(bool indirect, PdsDictionary* dict, const uint8_t* buffer, int size) override;
    PdsObject* GetObjectById(int obj_id) override;
    int GetNumDocumentJavaScripts() override;
    int GetDocumentJavaScript(int index, char16_t* buffer, int len) override;
    int GetDocumentJavaScriptName(int index, char16_t* buffer, int len) override;
    int GetNumAlternates() override;
    bool RemoveNameTree(const char16_t* name) override;

    // The wrapper of a dictionary MuPDF holds, or null.
    CPdsDictionary* wrap_dict(pdf_obj* obj);

private:
    void emit_doc_event(PdfEventType type);
    void make_registry();
    pdf_obj* info_dict();

    fz_context* _ctx;
    pdf_document* _doc = nullptr;
    std::shared_ptr<CPsParserStream> _source;
    // The bytes an incremental save goes over: the source until the first
    // save, none after it.
    std::shared_ptr<CPsParserStream> _base;
    int _refs = 0;
    std::unique_ptr<CPdsObjectRegistry> _objects;
    CPsMetadata _metadata;
    bool _metadata_loaded = false;
    int _direct_flags = 0; // set without flag events (a version change)
    int _version = 0;
    bool _locked = false; // opened without the password it needs
    std::vector<CPdfPage*> _pages; // slot i: the page object of page i, or null
};

#endif // KESTROVA_PDFSDK_PDF_DOC_H

// CPdfDoc: one open PDF document over a MuPDF pdf_document. The root's
// document list holds one reference and every living page one more; the
// last release closes it (will-close, then out of the root's list).
//
// Pages are found by walking the page tree on each acquisition, never
// through MuPDF's page cache, which goes stale under the engine's edits.
#ifndef KESTROVA_PDFSDK_PDF_DOC_H
#define KESTROVA_PDFSDK_PDF_DOC_H

#include "document/pdf_doc_undo.h"
#include "api/pdf_interface_defaults.h"
#include "document/pdf_object_copier.h"
#include "document/pdf_packed_streams.h"
#include "objects/pds_object_registry.h"
#include "document/ps_metadata.h"
#include "sdk/ps_layer_delete.h"
#include "streams/ps_parser_stream.h"

#include <mupdf/pdf.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CPsStream;
class CPdfAcroForm;
class CPdfBaseDigSigCore;
class CPdfAlternate;
class CPdfConversion;
class CPdfAction;
class CPdfAnnot;
class CPdfBookmark;
class CPdfDocNavigation;
class CPdfFallbackFontList;
class CPdfFont;
class CPdfFormData;
class CPdfFontMap;
class CPdfPage;
class CPdfRedaction;
class CPsSysFont;
class CPdfStandardSecurityHandler;
class CPdfCustomSecurityHandler;
class CPdfSDKProgressControl;
class CPdsDictionary;
class CPdsForm;
class CPdsStructElement;
class CPdsStructTree;
class CPdfViewDestination;

class CPdfDoc final : public CPdfDocBase {
public:
    // How load ended; the root turns each into its error code.
    enum class LoadResult {
        kLoaded,
        kFailed,
        kBadPassword,   // the password is refused
        kUnknownFilter, // no security handler for the encryption filter
    };

    CPdfDoc();
    ~CPdfDoc();

    // A new empty document with an information dictionary.
    void create_new();
    // Reads the document from stream; password null for none.
    LoadResult load(std::shared_ptr<CPsParserStream> stream, const char* password);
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
    // Whether an incremental save can append an update to the source;
    // when not, kDocNeedsFullSave is among the flags.
    bool can_append();
    // MuPDF takes no update, yet the original bytes end in an intact
    // section: the engine appends its own (pdf_doc_append.cpp).
    bool can_append_own();
    // Writes the original bytes into target (unless it is the base
    // itself) and the document's changes after them.
    void append_update(CPsParserStream& target, bool onto_base);
    void save_to_file(const std::string& path, PdfSaveFlags flags);
    // Writes a signed copy to path: the document with a new signature
    // field, as an update of its file when it can take one, signed over
    // everything but the signature. The document then goes on from the
    // signed file, so a second signature is an update over the first.
    // Raises 4 for an encrypted document, 33 when a signed document would
    // have to be written whole, 5, 92, 98, what the widget and the signer
    // raise; the target is replaced only by a complete signed file.
    void sign_to_file(const std::string& path, CPdfBaseDigSigCore& signature);
    // From now on every save is full (kDocNeedsFullSave): no update is
    // appended to the bytes the document was read from.
    void require_full_save();
    // The document's redactor, made on first use (convert/pdf_redaction.cpp).
    PdfRedactor* GetRedactor() override;

    bool Save(const char16_t* path, PdfSaveFlags save_flags) override;
    bool SaveToStream(PsStream* stream, PdfSaveFlags flags) override;
    int Close() override;
    bool Authorize(PdfPermissionLevel perm, PdfGetAuthDataProc callback, void* client_data) override;
    bool SetSecurityHandler(PdfSecurityHandler* handler) override;
    PdfSecurityHandler* GetSecurityHandler() override;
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
    // render/pdf_image_xobject.cpp
    PdsStream* CreateXObjectFromImage(PsStream* image_data, PdfImageFormat format, int page_index) override;
    // The image XObject (with a soft mask for alpha) of PNG data.
    PdsStream* create_xobject_from_png(const std::vector<std::uint8_t>& bytes);
    // render/pdf_tiff_xobject.cpp: the XObject of one TIFF page (a form
    // placing the image when its size in points differs from its pixels).
    PdsStream* create_xobject_from_tiff(CPsStream& stream, int page_index);
    PdsObject* GetObjectById(int obj_id) override;
    int GetNumDocumentJavaScripts() override;
    int GetDocumentJavaScript(int index, char16_t* buffer, int len) override;
    int GetDocumentJavaScriptName(int index, char16_t* buffer, int len) override;
    int GetNumAlternates() override;
    bool RemoveNameTree(const char16_t* name) override;

    // The document's engine fonts, made on first use (content/pdf_doc_content.cpp).
    CPdfFontMap& font_map();

    // Font embedding and Unicode repair (fonts/pdf_doc_fonts.cpp).
    bool EmbedFont(PdfFont* font, bool subset, PdfCancelProc cancel_proc, void* cancel_data) override;
    bool EmbedFonts(bool subset, PdfCancelProc cancel_proc, void* cancel_data) override;
    bool AddFontMissingUnicode(PdfCancelProc cancel_proc, void* cancel_data) override;
    // font null for every font the pages' text uses.
    void embed_fonts(bool subset, CPdfSDKProgressControl& progress, CPdfFont* font);
    void add_missing_unicode(CPdfSDKProgressControl& progress);
    // The document's next six-letter subset tag.
    std::string next_subset_tag();
    // A composite (Identity-H) font over the system font's program, cut to
    // the code points' glyphs under a new tag (the whole program for none),
    // made apart and then moved into target (null: a new dictionary).
    // Raises 242 when the program cannot be cut or written.
    CPdfFont& add_font_with_unicode(CPsSysFont& sys_font, pdf_obj* target, const std::vector<char32_t>& code_points);
    PdfFont* CreateFont(PsSysFont* sys_font, int charset, int flags) override;
    // The fonts variable text falls back to, made on first use and kept
    // while the document lives.
    CPdfFallbackFontList& fallback_fonts();

    // The wrapper of a dictionary MuPDF holds, or null.
    CPdsDictionary* wrap_dict(pdf_obj* obj);

    // --- actions, view destinations, name trees and the outline ---
    // (pdf_doc_navigation.cpp) Objects are resolved ones of this document.
    CPdfDocNavigation& navigation();
    // The catalog, or null.
    pdf_obj* catalog();
    // What a dictionary entry stores for value: a reference to an indirect
    // object, a copy of a direct one.
    PdfObjPtr stored_form(pdf_obj* value);
    // Raises 3 for an object that is no dictionary.
    CPdfAction* get_action_from_object(pdf_obj* dict);
    CPdfAction* get_action_from_dest_object(pdf_obj* dest);
    // Raises 3 for an object that is no dictionary (annots/pdf_doc_annots.cpp).
    CPdfAnnot* get_annot_from_object(pdf_obj* dict);
    // Null, without an error, when obj resolves to no destination array.
    CPdfViewDestination* get_view_dest_from_object(pdf_obj* obj);
    // Raises 3 for an object that is no dictionary.
    CPdfBookmark* get_bookmark_from_object(pdf_obj* dict);
    // Null without /Outlines; raises 30 without a catalog.
    CPdfBookmark* get_bookmark_root();
    CPdfBookmark& create_bookmark_root();
    PdfBookmark* GetBookmarkRoot() override;
    PdfBookmark* CreateBookmarkRoot() override;
    bool RemoveBookmarks() override;
    PdfNameTree* GetNameTree(const char16_t* name, bool create) override;
    PdfBookmark* GetBookmarkFromObject(PdsObject* bookmark_obj) override;
    PdfAction* GetActionFromObject(PdsObject* action_obj) override;
    PdfAnnot* GetAnnotFromObject(PdsObject* annot_dict) override;
    PdfAction* GetActionFromViewDest(PdfViewDestination* dest) override;
    PdfViewDestination* GetViewDestinationFromObject(PdsObject* dest_obj) override;
    PdfViewDestination* CreateViewDestination(int page_num, PdfDestFitType fit_type, const PdfRect* rect,
                                              float zoom) override;
    PdfAction* CreateAction(PdfActionType type) override;
    // --- end actions, view destinations, name trees and the outline ---

    // Form page objects and contents of the document's own, kept while it
    // lives (content/pdf_doc_content.cpp).
    PdsForm* CreateFormFromObject(PdsStream* stream, const PdfMatrix* matrix) override;
    PdsContent* CreateContent() override;
    // A device space shared by every document; 3 for other families.
    PdfColorSpace* CreateColorSpace(PdfColorSpaceFamily cs_family) override;
    // --- structure tree and the outline from its headings ---
    // (structure/pdf_doc_structure.cpp) The tree object lives with the document,
    // whether or not the file has a structure tree.
    CPdsStructTree& struct_tree();
    PdsStructTree* CreateStructTree() override;
    PdsStructTree* GetStructTree() override;
    bool RemoveStructTree() override;
    bool CreateBookmarks(PdfCancelProc cancel_proc, void* cancel_data) override;
    // Bookmarks under the top of stack for the headings H1 to H5 below
    // parent (the root's kids without one).
    void create_bookmarks(CPdsStructTree& tree, CPdsStructElement* parent, std::vector<CPdfBookmark*>& stack,
                          CPdfSDKProgressControl& progress);
    // --- end structure tree ---

    // --- alternates and conversions (convert/pdf_doc_alternates.cpp) ---
    // The alternate at index with one more reference: an HTML entry of
    // /Alternates /Kids, else, with a structure tree, the one alternate
    // standing for it. Raises 480 and 481.
    CPdfAlternate& acquire_alternate(int index);
    PdfAlternate* AcquireAlternate(int index) override;
    // An alternate's last release: out of the cache, destroyed.
    void forget_alternate(CPdfAlternate* alternate) noexcept;
    // The document owns its conversions until each is destroyed.
    CPdfConversion& add_conversion(std::unique_ptr<CPdfConversion> conversion);
    void destroy_conversion(CPdfConversion* conversion) noexcept;
    PdfTiffConversion* CreateTiffConversion() override;
    // --- end alternates and conversions ---

    // --- interactive form and form data (forms/) ---
    // The interactive form, made on first use; raises 30 without a catalog.
    CPdfAcroForm& get_inter_form();
    int GetNumCalculatedFormFields() override;
    PdfFormField* GetCalculatedFormField(int index) override;
    int GetNumFormFields() override;
    PdfFormField* GetFormField(int index) override;
    PdfFormField* GetFormFieldByName(const char16_t* buffer) override;
    PdfFormData* ExportFormData(const char16_t* doc_name, PdfFormDataFormat format) override;
    bool ImportFormData(PdfFormData* data) override;
    // The exportable annotations of every page into the FDF document's
    // Annots; the import of its Fields and Annots.
    void export_annotation_data(pdf_document* fdf, pdf_obj* fdf_root);
    void import_form_data(CPdfFormData& data);
    void import_annots(pdf_document* fdf, pdf_obj* annots);
    // --- end interactive form and form data ---

    // --- page tree edits, object copies and undo ---
    // Never reused by another document, unlike the address: the key of
    // this document's entries in other documents' copy maps.
    std::uint64_t serial() const noexcept { return _serial; }
    // The copy in this document of obj (a value of source as stored, or an
    // indirect object of it), made once per source object.
    PdfObjPtr copy_object(pdf_obj* obj, CPdfDoc& source, const CPdfCopySkipSet& skip);
    // The next copy of that source object makes a new object.
    void forget_copy(CPdfDoc& source, int source_num);

    CPdfPage* create_page(int index, float width, float height);
    void insert_pages(int after, CPdfDoc& source, int first, int last, PdfPageInsertFlags flags,
                      CPdfSDKProgressControl& progress);
    void delete_pages(int first, int last, CPdfSDKProgressControl& progress);
    void move_page(int to, int from);
    PdfPage* CreatePage(int index, const PdfRect* media_box) override;
    bool DeletePages(int index_from, int index_to, PdfCancelProc cancel_proc, void* cancel_data) override;
    bool InsertPages(int index, PdfDoc* src_doc, int index_from, int index_to, PdfPageInsertFlags insert_flags,
                     PdfCancelProc cancel_proc, void* cancel_data) override;
    bool MovePage(int index_to, int index_from) override;
    int GetPageNumFromObject(PdsObject* page_dict) override;

    // The page table: slot i holds the page object of page i while it is
    // acquired; a deleted page still acquired is parked.
    int get_page_acquire_count(int index) const noexcept;
    void insert_page_entries(int first, int count);
    void erase_page_entries(int first, int last);
    void move_page_entry(int from, int to);
    // Puts every page object back in the slot of its page after the page
    // tree changed through the object layer (an undo); pages no longer in
    // the tree are parked.
    void sync_page_entries() noexcept;
    // Writes back every page whose objects changed (pdf_page_write.cpp).
    void flush_page_contents();
    // After an undo or redo: pages drop objects parsed from replaced content.
    void drop_stale_page_contents() noexcept;

    std::vector<std::unique_ptr<CPdfDocUndo>>& undo_list() noexcept { return _undos; }
    std::vector<std::unique_ptr<CPdfDocUndo>>& redo_list() noexcept { return _redos; }
    PdfDocUndo* CreateUndo(const char16_t* title, void* client_data) override;
    int GetNumUndos() override { return static_cast<int>(_undos.size()); }
    PdfDocUndo* GetUndo(int index) override;
    bool ClearUndos(int index) override;
    int GetNumRedos() override { return static_cast<int>(_redos.size()); }
    PdfDocUndo* GetRedo(int index) override;
    bool ClearRedos(int count) override;
    // --- end page tree edits, object copies and undo ---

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
    bool _needed_password = false;
    int _open_access = 0; // what the opening password unlocked (MuPDF's bits)
    // The handler read from the file, or the one set for saving.
    std::shared_ptr<PdfSecurityHandler> _security_handler;
    CPdfStandardSecurityHandler* standard_handler() const noexcept;
    CPdfCustomSecurityHandler* custom_handler() const noexcept;
    // A file encrypted with a foreign filter: read with its Encrypt key
    // hidden from MuPDF, then decrypted by the filter's custom handler.
    LoadResult load_custom();
    // Finds the filter's handler, lets callback authorise it, checks it and
    // decrypts the document through it. Raises 35 (no handler, callback
    // refused), 34 (the handler refuses), 3 (procedures missing or sizes
    // out of bounds), 31 (no trailer).
    void complete_custom(PdfGetAuthDataProc callback, void* client_data);
    // Unlocks a standard-encrypted document opened without its password.
    void complete_standard(PdfGetAuthDataProc callback, void* client_data);
    // When the catalogue cannot be loaded after decrypting (or MuPDF
    // rebuilt the cross-reference data on the way): the data is rebuilt
    // (repair) or every object read again, encrypt goes back under the
    // trailer, the handler checks the new trailer and decrypts again.
    // Raises 31 (cannot be rebuilt, no catalogue) and 35 (refused).
    void rebuild_custom(CPdfCustomSecurityHandler& handler, pdf_obj* encrypt, bool repair);
    // The objects decryption leaves alone: the Encrypt dictionary, and
    // metadata the handler keeps in the clear.
    std::vector<int> custom_clear_objects(CPdfCustomSecurityHandler& handler);
    // Page counts and the save flags once the document can be read.
    void settle_loaded();
    bool _custom_encrypted = false; // read through complete_custom
    bool _security_set = false; // the next save writes _security_handler's encryption
    bool owner_password_opens(const std::string& password);
    std::vector<CPdfPage*> _pages; // slot i: the page object of page i, or null
    // Kept across calls: a later call embeds or repairs these again.
    std::vector<CPdfFont*> _fonts_to_embed;
    std::vector<CPdfFont*> _fonts_missing_unicode;
    unsigned _subset_tags = 0;
    // CreateFont's fonts by system font file, face and charset.
    std::map<std::string, CPdfFont*> _sys_font_fonts;
    CPsLayerPtr<CPdfFallbackFontList> _fallback_fonts;

    // --- page tree edits, object copies and undo ---
    static std::uint64_t next_serial() noexcept;
    void emit_pages_event(PdfEventType type, int index);
    // Page actions and annotations of a source page through their
    // clipboard handlers onto the inserted page at index
    // (annots/pdf_doc_carry_over.cpp).
    void carry_over(CPdfDoc& source, pdf_obj* source_page, int index);
    void clear_undo_list(std::vector<std::unique_ptr<CPdfDocUndo>>& list, int count, const char* function);
    void destroy_undo_lists() noexcept;

    std::uint64_t _serial = next_serial();
    CPdfCopyMap _copy_map;
    std::set<CPdfPage*> _parked_pages;
    std::vector<std::unique_ptr<CPdfDocUndo>> _undos; // oldest first
    std::vector<std::unique_ptr<CPdfDocUndo>> _redos;
    // --- end page tree edits, object copies and undo ---
    // What the layers above make for the document, freed by each layer
    // (CPsLayerDelete).
    CPsLayerPtr<CPdfFontMap> _fonts;
    std::unique_ptr<CPdfDocNavigation> _navigation;
    CPsLayerPtr<CPdfAcroForm> _inter_form;
    std::vector<CPsLayerPtr<CPdsForm>> _forms;
    CPsLayerPtr<CPdsStructTree> _struct_tree;
    // Keyed by the alternate dictionary; null for the structure alternate.
    std::map<pdf_obj*, CPsLayerPtr<CPdfAlternate>> _alternates;
    std::vector<CPsLayerPtr<CPdfConversion>> _conversions;
    std::shared_ptr<CPdfRedaction> _redactor;
    // The object streams the last full save compressed.
    CPdfPackedStreams _packed_streams;
};

#endif // KESTROVA_PDFSDK_PDF_DOC_H

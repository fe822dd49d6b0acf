// The engine's flat interface, one line per exported function:
//
//   OP(interface, slot, operation, result, frame, (parameters), (arguments))
//
// The exported name is interface + operation; the first parameter of every
// export is the handle. Slots count from 0, a derived interface continuing
// after its base's last slot. The frame says how the export runs:
//   FRAME        API lock; "No error" on success; failure value 0/false/null
//   FRAME_INDEX  as FRAME, failure value -1 (index and page-number results)
//   FRAME_KEEP   as FRAME, but success leaves the last error as it was
//   NO_LOCK      no lock, success leaves the last error as it was
//
// From this table come the interface classes (pdf_interfaces.h), the
// not-yet-built defaults (pdf_interface_defaults.h), the exported functions
// (pdf_exports.cpp) and the linker version script. The public header
// kestrovapdfsdk.h declares the same functions; the compiler rejects any
// difference between the two.
#ifndef KESTROVA_PDFSDK_INTERFACE_TABLE_H
#define KESTROVA_PDFSDK_INTERFACE_TABLE_H

// Interfaces, bases before the interfaces derived from them.
#define KV_PDFSDK_INTERFACES(ROOT, DERIVED) \
  ROOT(PdfSDK) \
  ROOT(PdfSDKPlugin) \
  ROOT(PdfDoc) \
  ROOT(PdfDocUndo) \
  ROOT(PdfConversion) \
  DERIVED(PdfTiffConversion, PdfConversion) \
  ROOT(PsStream) \
  DERIVED(PsMemoryStream, PsStream) \
  DERIVED(PsCustomStream, PsStream) \
  DERIVED(PsFileStream, PsStream) \
  ROOT(PsRegex) \
  ROOT(PsCommand) \
  ROOT(PdsObject) \
  DERIVED(PdsBoolean, PdsObject) \
  DERIVED(PdsNumber, PdsObject) \
  DERIVED(PdsString, PdsObject) \
  DERIVED(PdsName, PdsObject) \
  DERIVED(PdsArray, PdsObject) \
  DERIVED(PdsDictionary, PdsObject) \
  DERIVED(PdsStream, PdsObject) \
  DERIVED(PdsNull, PdsObject) \
  ROOT(PsEvent) \
  ROOT(PdfColor) \
  ROOT(PdfColorSpace) \
  ROOT(PdsSoftMask) \
  ROOT(PsMetadata) \
  ROOT(PdfPage) \
  ROOT(PdsContent) \
  ROOT(PdsPageObject) \
  DERIVED(PdsText, PdsPageObject) \
  DERIVED(PdsPath, PdsPageObject) \
  DERIVED(PdsImage, PdsPageObject) \
  DERIVED(PdsForm, PdsPageObject) \
  DERIVED(PdsShading, PdsPageObject) \
  ROOT(PdsPathPoint) \
  ROOT(PdsContentMark) \
  ROOT(PdsStructTree) \
  ROOT(PdsClassMap) \
  ROOT(PdsRoleMap) \
  ROOT(PdsStructElement) \
  ROOT(PsImage) \
  ROOT(PdfAnnot) \
  DERIVED(PdfLinkAnnot, PdfAnnot) \
  DERIVED(PdfMarkupAnnot, PdfAnnot) \
  DERIVED(PdfTextMarkupAnnot, PdfMarkupAnnot) \
  DERIVED(PdfTextAnnot, PdfMarkupAnnot) \
  DERIVED(PdfWidgetAnnot, PdfAnnot) \
  ROOT(PdfAnnotHandler) \
  ROOT(PdfAction) \
  ROOT(PdfActionHandler) \
  ROOT(PdfBookmark) \
  ROOT(PdfViewDestination) \
  ROOT(PdfNameTree) \
  ROOT(PdfAlternate) \
  DERIVED(PdfHtmlAlternate, PdfAlternate) \
  ROOT(PdfFormField) \
  ROOT(PdfFormData) \
  ROOT(PdfFont) \
  ROOT(PsSysFont) \
  ROOT(PdsElement) \
  DERIVED(PdsTextLine, PdsElement) \
  DERIVED(PdsWord, PdsElement) \
  DERIVED(PdsLine, PdsElement) \
  ROOT(PdsTextRun) \
  ROOT(PdsTextLineList) \
  ROOT(PdsWordList) \
  ROOT(PdfSecurityHandler) \
  DERIVED(PdfStandardSecurityHandler, PdfSecurityHandler) \
  DERIVED(PdfCustomSecurityHandler, PdfSecurityHandler) \
  ROOT(PdfBaseDigSig) \
  DERIVED(PdfDigSig, PdfBaseDigSig) \
  DERIVED(PdfCustomDigSig, PdfBaseDigSig) \
  ROOT(PdfRedactor) \
  ROOT(PdfPageView) \
  ROOT(PsRenderDeviceContext)

// The error calls in slots 1 to 3 have to stay NO_LOCK. Under FRAME a successful SetError would be
// replaced at once by "No error", and GetErrorType would reset the code it had just read. NO_LOCK
// silences the success side alone: a body that raises still records its code and returns 0 or
// null. From CreateDoc on, a null or false result is explained by GetErrorType and GetError, read
// on the same thread before the next FRAME call.
#define KV_PDFSDK_OPS_PdfSDK(OP) \
  OP(PdfSDK, 0, Destroy, void, NO_LOCK, (), ()) \
  OP(PdfSDK, 1, GetErrorType, int, NO_LOCK, (), ()) \
  OP(PdfSDK, 2, GetError, const char*, NO_LOCK, (), ()) \
  OP(PdfSDK, 3, SetError, void, NO_LOCK, (int type, const char* error), (type, error)) \
  OP(PdfSDK, 4, GetVersionMajor, int, NO_LOCK, (), ()) \
  OP(PdfSDK, 5, GetVersionMinor, int, NO_LOCK, (), ()) \
  OP(PdfSDK, 6, GetVersionPatch, int, NO_LOCK, (), ()) \
  OP(PdfSDK, 7, CreateDoc, PdfDoc*, FRAME, (), ()) \
  OP(PdfSDK, 8, OpenDoc, PdfDoc*, FRAME, (const char16_t* path, const char16_t* password), (path, password)) \
  OP(PdfSDK, 9, OpenDocFromStream, PdfDoc*, FRAME, (PsStream* stream, const char16_t* password), (stream, password)) \
  OP(PdfSDK, 10, CreateDigSig, PdfDigSig*, FRAME, (), ()) \
  OP(PdfSDK, 11, CreateCustomDigSig, PdfCustomDigSig*, FRAME, (), ()) \
  OP(PdfSDK, 12, CreateStandardSecurityHandler, PdfStandardSecurityHandler*, FRAME, (const char16_t* user_password, const char16_t* owner_password, const PdfStandardSecurityParams* params), (user_password, owner_password, params)) \
  OP(PdfSDK, 13, CreateCustomSecurityHandler, PdfCustomSecurityHandler*, FRAME, (const char16_t* name, void* client_data), (name, client_data)) \
  OP(PdfSDK, 14, RegisterSecurityHandler, bool, FRAME, (PdfSecurityCreateHandlerProc proc, const char16_t* name, void* client_data), (proc, name, client_data)) \
  OP(PdfSDK, 15, RegisterAnnotHandler, PdfAnnotHandler*, FRAME, (const char16_t* type), (type)) \
  OP(PdfSDK, 16, RegisterActionHandler, PdfActionHandler*, FRAME, (const char16_t* type), (type)) \
  OP(PdfSDK, 17, CreateRegex, PsRegex*, FRAME, (), ()) \
  OP(PdfSDK, 18, CreateFileStream, PsFileStream*, FRAME, (const char16_t* path, PsFileMode mode), (path, mode)) \
  OP(PdfSDK, 19, CreateMemStream, PsMemoryStream*, FRAME, (), ()) \
  OP(PdfSDK, 20, CreateCustomStream, PsCustomStream*, FRAME, (PsStreamReadProc read_proc, void* client_data), (read_proc, client_data)) \
  OP(PdfSDK, 21, RegisterEvent, bool, FRAME, (PdfEventType type, PdfEventProc proc, void* data), (type, proc, data)) \
  OP(PdfSDK, 22, UnregisterEvent, bool, FRAME, (PdfEventType type, PdfEventProc proc, void* data), (type, proc, data)) \
  OP(PdfSDK, 23, ReadImageInfo, bool, FRAME, (PsStream* image_stream, PdfImageFormat format, PsImageInfo* info), (image_stream, format, info)) \
  OP(PdfSDK, 24, CreateImage, PsImage*, FRAME, (int width, int height, PsImageDIBFormat format), (width, height, format)) \
  OP(PdfSDK, 25, CreateRenderDeviceContext, PsRenderDeviceContext*, FRAME, (void* device, PsRenderDeviceType type), (device, type)) \
  OP(PdfSDK, 26, RegisterPlugin, bool, FRAME, (PdfSDKPlugin* plugin, const char16_t* name), (plugin, name)) \
  OP(PdfSDK, 27, GetPluginByName, PdfSDKPlugin*, FRAME, (const char16_t* name), (name)) \
  OP(PdfSDK, 28, GetEvent, PsEvent*, FRAME, (), ()) \
  OP(PdfSDK, 29, CreateCommand, PsCommand*, FRAME, (const char16_t* name), (name)) \
  OP(PdfSDK, 30, AddFontSearchPath, bool, FRAME, (const char16_t* path), (path)) \
  OP(PdfSDK, 31, FindSysFont, PsSysFont*, FRAME, (const char16_t* font_family, int font_flags, PdfFontCodepage codepage), (font_family, font_flags, codepage)) \
  OP(PdfSDK, 32, LoadSettingsFromStream, bool, FRAME, (PsStream* settings, PsDataFormat format), (settings, format)) \
  OP(PdfSDK, 33, LoadFormDataFromStream, PdfFormData*, FRAME, (PsStream* stream, PdfFormDataFormat format), (stream, format))

// Implemented only by plug-in modules; the exports only pass the call on.
#define KV_PDFSDK_OPS_PdfSDKPlugin(OP) \
  OP(PdfSDKPlugin, 0, Destroy, void, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 1, Initialize, bool, NO_LOCK, (PdfSDK* pdfsdk), (pdfsdk)) \
  OP(PdfSDKPlugin, 2, GetVersionMajor, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 3, GetVersionMinor, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 4, GetVersionPatch, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 5, GetPdfSDKVersionMajor, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 6, GetPdfSDKVersionMinor, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 7, GetPdfSDKVersionPatch, int, NO_LOCK, (), ()) \
  OP(PdfSDKPlugin, 8, GetPdfSDK, PdfSDK*, NO_LOCK, (), ())

// Close and GetPageNumFromObject fail with -1, while counts such as GetNumPages fail with 0.
// MovePage takes the destination first, whereas DeletePages and InsertPages take index_from before
// index_to; all are plain ints, so a swap still compiles. A cancel_proc called by the body runs
// with the API lock held. The mutex is recursive, so on that thread it can call other exports,
// while locked exports on other threads wait until the operation returns.
#define KV_PDFSDK_OPS_PdfDoc(OP) \
  OP(PdfDoc, 0, Save, bool, FRAME, (const char16_t* path, PdfSaveFlags save_flags), (path, save_flags)) \
  OP(PdfDoc, 1, SaveToStream, bool, FRAME, (PsStream* stream, PdfSaveFlags flags), (stream, flags)) \
  OP(PdfDoc, 2, Close, int, FRAME_INDEX, (), ()) \
  OP(PdfDoc, 3, Authorize, bool, FRAME, (PdfPermissionLevel perm, PdfGetAuthDataProc callback, void* client_data), (perm, callback, client_data)) \
  OP(PdfDoc, 4, IsSecured, bool, FRAME, (), ()) \
  OP(PdfDoc, 5, SetSecurityHandler, bool, FRAME, (PdfSecurityHandler* handler), (handler)) \
  OP(PdfDoc, 6, GetSecurityHandler, PdfSecurityHandler*, FRAME, (), ()) \
  OP(PdfDoc, 7, GetNumPages, int, FRAME, (), ()) \
  OP(PdfDoc, 8, AcquirePage, PdfPage*, FRAME, (int page_num), (page_num)) \
  OP(PdfDoc, 9, CreatePage, PdfPage*, FRAME, (int index, const PdfRect* media_box), (index, media_box)) \
  OP(PdfDoc, 10, DeletePages, bool, FRAME, (int index_from, int index_to, PdfCancelProc cancel_proc, void* cancel_data), (index_from, index_to, cancel_proc, cancel_data)) \
  OP(PdfDoc, 11, InsertPages, bool, FRAME, (int index, PdfDoc* src_doc, int index_from, int index_to, PdfPageInsertFlags insert_flags, PdfCancelProc cancel_proc, void* cancel_data), (index, src_doc, index_from, index_to, insert_flags, cancel_proc, cancel_data)) \
  OP(PdfDoc, 12, MovePage, bool, FRAME, (int index_to, int index_from), (index_to, index_from)) \
  OP(PdfDoc, 13, GetNumDocumentJavaScripts, int, FRAME, (), ()) \
  OP(PdfDoc, 14, GetDocumentJavaScript, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdfDoc, 15, GetDocumentJavaScriptName, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdfDoc, 16, GetNumCalculatedFormFields, int, FRAME, (), ()) \
  OP(PdfDoc, 17, GetCalculatedFormField, PdfFormField*, FRAME, (int index), (index)) \
  OP(PdfDoc, 18, GetNumFormFields, int, FRAME, (), ()) \
  OP(PdfDoc, 19, GetFormField, PdfFormField*, FRAME, (int index), (index)) \
  OP(PdfDoc, 20, GetFormFieldByName, PdfFormField*, FRAME, (const char16_t* buffer), (buffer)) \
  OP(PdfDoc, 21, GetInfo, int, FRAME, (const char16_t* key, char16_t* buffer, int len), (key, buffer, len)) \
  OP(PdfDoc, 22, SetInfo, bool, FRAME, (const char16_t* key, const char16_t* info), (key, info)) \
  OP(PdfDoc, 23, GetBookmarkRoot, PdfBookmark*, FRAME, (), ()) \
  OP(PdfDoc, 24, CreateBookmarkRoot, PdfBookmark*, FRAME, (), ()) \
  OP(PdfDoc, 25, GetRedactor, PdfRedactor*, FRAME, (), ()) \
  OP(PdfDoc, 26, GetNumAlternates, int, FRAME, (), ()) \
  OP(PdfDoc, 27, AcquireAlternate, PdfAlternate*, FRAME, (int index), (index)) \
  OP(PdfDoc, 28, CreatePdsObject, PdsObject*, FRAME, (PdfObjectType type, bool indirect), (type, indirect)) \
  OP(PdfDoc, 29, GetMetadata, PsMetadata*, FRAME, (), ()) \
  OP(PdfDoc, 30, GetLang, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfDoc, 31, SetLang, bool, FRAME, (const char16_t* lang), (lang)) \
  OP(PdfDoc, 32, EmbedFont, bool, FRAME, (PdfFont* font, bool subset, PdfCancelProc cancel_proc, void* cancel_data), (font, subset, cancel_proc, cancel_data)) \
  OP(PdfDoc, 33, EmbedFonts, bool, FRAME, (bool subset, PdfCancelProc cancel_proc, void* cancel_data), (subset, cancel_proc, cancel_data)) \
  OP(PdfDoc, 34, GetTrailerObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfDoc, 35, GetRootObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfDoc, 36, GetInfoObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfDoc, 37, CreateDictObject, PdsDictionary*, FRAME, (bool indirect), (indirect)) \
  OP(PdfDoc, 38, CreateArrayObject, PdsArray*, FRAME, (bool indirect), (indirect)) \
  OP(PdfDoc, 39, CreateBooleanObject, PdsBoolean*, FRAME, (bool indirect, bool value), (indirect, value)) \
  OP(PdfDoc, 40, CreateNameObject, PdsName*, FRAME, (bool indirect, const char16_t* value), (indirect, value)) \
  OP(PdfDoc, 41, CreateStringObject, PdsString*, FRAME, (bool indirect, const char16_t* value, bool hex), (indirect, value, hex)) \
  OP(PdfDoc, 42, CreateIntObject, PdsNumber*, FRAME, (bool indirect, int value), (indirect, value)) \
  OP(PdfDoc, 43, CreateNumberObject, PdsNumber*, FRAME, (bool indirect, float value), (indirect, value)) \
  OP(PdfDoc, 44, CreateStreamObject, PdsStream*, FRAME, (bool indirect, PdsDictionary* dict, const uint8_t* buffer, int size), (indirect, dict, buffer, size)) \
  OP(PdfDoc, 45, CreateXObjectFromImage, PdsStream*, FRAME, (PsStream* image_data, PdfImageFormat format, int page_index), (image_data, format, page_index)) \
  OP(PdfDoc, 46, GetObjectById, PdsObject*, FRAME, (int obj_id), (obj_id)) \
  OP(PdfDoc, 47, CreateStructTree, PdsStructTree*, FRAME, (), ()) \
  OP(PdfDoc, 48, GetStructTree, PdsStructTree*, FRAME, (), ()) \
  OP(PdfDoc, 49, RemoveStructTree, bool, FRAME, (), ()) \
  OP(PdfDoc, 50, RemoveBookmarks, bool, FRAME, (), ()) \
  OP(PdfDoc, 51, CreateBookmarks, bool, FRAME, (PdfCancelProc cancel_proc, void* cancel_data), (cancel_proc, cancel_data)) \
  OP(PdfDoc, 52, AddFontMissingUnicode, bool, FRAME, (PdfCancelProc cancel_proc, void* cancel_data), (cancel_proc, cancel_data)) \
  OP(PdfDoc, 53, GetNameTree, PdfNameTree*, FRAME, (const char16_t* name, bool create), (name, create)) \
  OP(PdfDoc, 54, RemoveNameTree, bool, FRAME, (const char16_t* name), (name)) \
  OP(PdfDoc, 55, GetPageNumFromObject, int, FRAME_INDEX, (PdsObject* page_dict), (page_dict)) \
  OP(PdfDoc, 56, GetAnnotFromObject, PdfAnnot*, FRAME, (PdsObject* annot_dict), (annot_dict)) \
  OP(PdfDoc, 57, GetBookmarkFromObject, PdfBookmark*, FRAME, (PdsObject* bookmark_obj), (bookmark_obj)) \
  OP(PdfDoc, 58, GetActionFromObject, PdfAction*, FRAME, (PdsObject* action_obj), (action_obj)) \
  OP(PdfDoc, 59, GetActionFromViewDest, PdfAction*, FRAME, (PdfViewDestination* dest), (dest)) \
  OP(PdfDoc, 60, GetViewDestinationFromObject, PdfViewDestination*, FRAME, (PdsObject* dest_obj), (dest_obj)) \
  OP(PdfDoc, 61, CreateViewDestination, PdfViewDestination*, FRAME, (int page_num, PdfDestFitType fit_type, const PdfRect* rect, float zoom), (page_num, fit_type, rect, zoom)) \
  OP(PdfDoc, 62, CreateFormFromObject, PdsForm*, FRAME, (PdsStream* stream, const PdfMatrix* matrix), (stream, matrix)) \
  OP(PdfDoc, 63, CreateAction, PdfAction*, FRAME, (PdfActionType type), (type)) \
  OP(PdfDoc, 64, CreateContent, PdsContent*, FRAME, (), ()) \
  OP(PdfDoc, 65, CreateColorSpace, PdfColorSpace*, FRAME, (PdfColorSpaceFamily cs_family), (cs_family)) \
  OP(PdfDoc, 66, CreateFont, PdfFont*, FRAME, (PsSysFont* sys_font, int charset, int flags), (sys_font, charset, flags)) \
  OP(PdfDoc, 67, CreateUndo, PdfDocUndo*, FRAME, (const char16_t* title, void* client_data), (title, client_data)) \
  OP(PdfDoc, 68, GetNumUndos, int, FRAME, (), ()) \
  OP(PdfDoc, 69, GetUndo, PdfDocUndo*, FRAME, (int index), (index)) \
  OP(PdfDoc, 70, ClearUndos, bool, FRAME, (int index), (index)) \
  OP(PdfDoc, 71, GetNumRedos, int, FRAME, (), ()) \
  OP(PdfDoc, 72, GetRedo, PdfDocUndo*, FRAME, (int index), (index)) \
  OP(PdfDoc, 73, ClearRedos, bool, FRAME, (int count), (count)) \
  OP(PdfDoc, 74, GetFlags, int, FRAME, (), ()) \
  OP(PdfDoc, 75, ClearFlags, bool, FRAME, (), ()) \
  OP(PdfDoc, 76, GetUserPermissions, int, FRAME, (), ()) \
  OP(PdfDoc, 77, GetVersion, int, FRAME, (), ()) \
  OP(PdfDoc, 78, SetVersion, bool, FRAME, (int version), (version)) \
  OP(PdfDoc, 79, SetPdfStandard, bool, FRAME, (int flags), (flags)) \
  OP(PdfDoc, 80, CreateTiffConversion, PdfTiffConversion*, FRAME, (), ()) \
  OP(PdfDoc, 81, ExportFormData, PdfFormData*, FRAME, (const char16_t* doc_name, PdfFormDataFormat format), (doc_name, format)) \
  OP(PdfDoc, 82, ImportFormData, bool, FRAME, (PdfFormData* data), (data))

// No row here frees the handle, so a caller cannot end its life through this interface. GetData
// returns a raw pointer and fails with null; a caller that may have stored null as its data needs
// the last error to tell the two apart.
#define KV_PDFSDK_OPS_PdfDocUndo(OP) \
  OP(PdfDocUndo, 0, BeginOperation, bool, FRAME, (), ()) \
  OP(PdfDocUndo, 1, EndOperation, bool, FRAME, (), ()) \
  OP(PdfDocUndo, 2, GetNumEntries, int, FRAME, (), ()) \
  OP(PdfDocUndo, 3, Execute, bool, FRAME, (), ()) \
  OP(PdfDocUndo, 4, GetTitle, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfDocUndo, 5, GetData, void*, FRAME, (), ())

// PdfTiffConversion goes on after slot 3, so a row added here means renumbering SetParams there.
// Destroy takes the lock, unlike PdfSDK's, and returns nothing, so a failure in it shows only in
// the last error.
#define KV_PDFSDK_OPS_PdfConversion(OP) \
  OP(PdfConversion, 0, Destroy, void, FRAME, (), ()) \
  OP(PdfConversion, 1, AddPage, bool, FRAME, (int index, PdfCancelProc cancel_proc, void* cancel_data), (index, cancel_proc, cancel_data)) \
  OP(PdfConversion, 2, Save, bool, FRAME, (const char16_t* path, PdfCancelProc cancel_proc, void* cancel_data), (path, cancel_proc, cancel_data)) \
  OP(PdfConversion, 3, SaveToStream, bool, FRAME, (PsStream* stream, PdfCancelProc cancel_proc, void* cancel_data), (stream, cancel_proc, cancel_data))

// Takes the first slot after PdfConversion's 3. The base rows are not repeated: AddPage and Save
// are exported once, as PdfConversionAddPage and PdfConversionSave, with a PdfConversion* as the
// handle.
#define KV_PDFSDK_OPS_PdfTiffConversion(OP) \
  OP(PdfTiffConversion, 4, SetParams, bool, FRAME, (const PdfTiffParams* params), (params))

// The memory and custom streams go on at slot 9, so a row added here shifts theirs. Offsets and
// sizes are int, which limits a position to 2147483647. GetSize and GetPos fail with 0, which is
// also the size of an empty stream and its start, so the last error has to decide.
#define KV_PDFSDK_OPS_PsStream(OP) \
  OP(PsStream, 0, Destroy, void, FRAME, (), ()) \
  OP(PsStream, 1, IsEof, bool, FRAME, (), ()) \
  OP(PsStream, 2, GetSize, int, FRAME, (), ()) \
  OP(PsStream, 3, Read, bool, FRAME, (int offset, uint8_t* buffer, int size), (offset, buffer, size)) \
  OP(PsStream, 4, Write, bool, FRAME, (int offset, const uint8_t* buffer, int size), (offset, buffer, size)) \
  OP(PsStream, 5, GetPos, int, FRAME, (), ()) \
  OP(PsStream, 6, Flush, bool, FRAME, (), ()) \
  OP(PsStream, 7, GetStream, void*, FRAME, (), ()) \
  OP(PsStream, 8, GetType, PdfStreamType, FRAME, (), ())

// Slot 9 is also the first slot of PsCustomStream. A slot number is unique only along one line of
// inheritance, so siblings may share it; the exports stay apart because their names begin with the
// interface.
#define KV_PDFSDK_OPS_PsMemoryStream(OP) \
  OP(PsMemoryStream, 9, Resize, bool, FRAME, (int size), (size))

// CreateCustomStream already takes the read callback and client_data, while the write, destroy and
// size callbacks can be given only here. A stream meant for writing therefore needs SetWriteProc
// before its first Write. The setters return void, so a failed one shows only in the last error.
#define KV_PDFSDK_OPS_PsCustomStream(OP) \
  OP(PsCustomStream, 9, SetReadProc, void, FRAME, (PsStreamReadProc proc), (proc)) \
  OP(PsCustomStream, 10, SetWriteProc, void, FRAME, (PsStreamWriteProc proc), (proc)) \
  OP(PsCustomStream, 11, SetDestroyProc, void, FRAME, (PsStreamDestroyProc proc), (proc)) \
  OP(PsCustomStream, 12, SetGetSizeProc, void, FRAME, (PsStreamGetSizeProc proc), (proc))

// Adds no operation, yet the macro has to exist: the generators paste the name of each listed
// interface onto KV_PDFSDK_OPS_, and a missing macro would leave a name that does not compile. A
// file stream is worked through the PsStream rows.
#define KV_PDFSDK_OPS_PsFileStream(OP)

// GetPosition fails with -1 because 0 is a valid position, the start of the text; GetLength and
// GetNumMatches fail with 0. Search returns false on failure too, so a caller that must tell a
// failure from a plain miss reads the last error, which is "No error" if the body returned.
#define KV_PDFSDK_OPS_PsRegex(OP) \
  OP(PsRegex, 0, Destroy, void, FRAME, (), ()) \
  OP(PsRegex, 1, SetPattern, bool, FRAME, (const char16_t* pattern), (pattern)) \
  OP(PsRegex, 2, Search, bool, FRAME, (const char16_t* text, int position), (text, position)) \
  OP(PsRegex, 3, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PsRegex, 4, GetPosition, int, FRAME_INDEX, (), ()) \
  OP(PsRegex, 5, GetLength, int, FRAME, (), ()) \
  OP(PsRegex, 6, GetNumMatches, int, FRAME, (), ()) \
  OP(PsRegex, 7, GetMatchText, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len))

// Execute returns a status type, and a failed call gives that type's zero value. What callers see
// on failure therefore hangs on which enumerator is 0, and renumbering PsCommandStatus would
// change it.
#define KV_PDFSDK_OPS_PsCommand(OP) \
  OP(PsCommand, 0, Destroy, void, FRAME, (), ()) \
  OP(PsCommand, 1, Execute, PsCommandStatus, FRAME, (PdfCancelProc cancel_proc, void* cancel_data), (cancel_proc, cancel_data)) \
  OP(PsCommand, 2, LoadFromStream, bool, FRAME, (PsStream* stream, PsDataFormat format), (stream, format)) \
  OP(PsCommand, 3, SaveToStream, bool, FRAME, (PsStream* stream, PsDataFormat format), (stream, format))

// Interfaces derived from this one start their own rows at slot 6, so a seventh operation here
// would push GetValue of PdsBoolean to 7 and shift its siblings' rows alike. UnregisterEvent takes
// the same three values as RegisterEvent, so a caller has to keep type, proc and data to undo a
// registration.
#define KV_PDFSDK_OPS_PdsObject(OP) \
  OP(PdsObject, 0, GetObjectType, PdfObjectType, FRAME, (), ()) \
  OP(PdsObject, 1, GetId, int, FRAME, (), ()) \
  OP(PdsObject, 2, GetGenId, int, FRAME, (), ()) \
  OP(PdsObject, 3, GetDoc, PdfDoc*, FRAME, (), ()) \
  OP(PdsObject, 4, RegisterEvent, bool, FRAME, (PdfEventType type, PdsObjectEventProc proc, void* data), (type, proc, data)) \
  OP(PdsObject, 5, UnregisterEvent, bool, FRAME, (PdfEventType type, PdsObjectEventProc proc, void* data), (type, proc, data))

// A stored false and a failed call both give false. The stored one leaves "No error" as the last
// error, the failure its code.
#define KV_PDFSDK_OPS_PdsBoolean(OP) \
  OP(PdsBoolean, 6, GetValue, bool, FRAME, (), ())

// GetValue returns a float, whose 24 significant bits hold every integer only up to 16777216;
// 16777217 cannot come through it exactly. IsIntegerValue lets a caller choose GetIntegerValue
// instead, which has the full range of int.
#define KV_PDFSDK_OPS_PdsNumber(OP) \
  OP(PdsNumber, 6, IsIntegerValue, bool, FRAME, (), ()) \
  OP(PdsNumber, 7, GetIntegerValue, int, FRAME, (), ()) \
  OP(PdsNumber, 8, GetValue, float, FRAME, (), ())

// The rows differ in the buffer's element type, char in GetValue and char16_t in GetText. They
// need two names because extern "C" functions cannot be overloaded.
#define KV_PDFSDK_OPS_PdsString(OP) \
  OP(PdsString, 6, GetValue, int, FRAME, (char* buffer, int len), (buffer, len)) \
  OP(PdsString, 7, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len))

// The rows match those of PdsString in slot, name and parameters, but the two interfaces share
// only PdsObject, so a change to one does not reach the other.
#define KV_PDFSDK_OPS_PdsName(OP) \
  OP(PdsName, 6, GetValue, int, FRAME, (char* buffer, int len), (buffer, len)) \
  OP(PdsName, 7, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len))

// Put and Insert take an object the caller already has, PutNumber, PutName and PutString a plain
// value, and InsertDict and InsertArray take only the index and return the container. PutNumber
// takes a float, so a large integer such as 16777217 would be rounded; PdfDoc's CreateIntObject
// followed by Put avoids that. GetNumber and GetInteger have no default parameter and fail with 0,
// the same as a stored zero.
#define KV_PDFSDK_OPS_PdsArray(OP) \
  OP(PdsArray, 6, GetNumObjects, int, FRAME, (), ()) \
  OP(PdsArray, 7, Get, PdsObject*, FRAME, (int index), (index)) \
  OP(PdsArray, 8, Put, bool, FRAME, (int index, PdsObject* value), (index, value)) \
  OP(PdsArray, 9, PutNumber, bool, FRAME, (int index, float value), (index, value)) \
  OP(PdsArray, 10, PutName, bool, FRAME, (int index, const char16_t* value), (index, value)) \
  OP(PdsArray, 11, PutString, bool, FRAME, (int index, const char16_t* value), (index, value)) \
  OP(PdsArray, 12, Insert, bool, FRAME, (int index, PdsObject* value), (index, value)) \
  OP(PdsArray, 13, InsertDict, PdsDictionary*, FRAME, (int index), (index)) \
  OP(PdsArray, 14, InsertArray, PdsArray*, FRAME, (int index), (index)) \
  OP(PdsArray, 15, RemoveNth, bool, FRAME, (int index), (index)) \
  OP(PdsArray, 16, GetDictionary, PdsDictionary*, FRAME, (int index), (index)) \
  OP(PdsArray, 17, GetArray, PdsArray*, FRAME, (int index), (index)) \
  OP(PdsArray, 18, GetStream, PdsStream*, FRAME, (int index), (index)) \
  OP(PdsArray, 19, GetString, int, FRAME, (int index, char* buffer, int len), (index, buffer, len)) \
  OP(PdsArray, 20, GetText, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdsArray, 21, GetNumber, float, FRAME, (int index), (index)) \
  OP(PdsArray, 22, GetInteger, int, FRAME, (int index), (index))

// GetInteger and GetBoolean take a default, but it serves the body alone: if the call raises, the
// frame returns 0 or false. GetInteger with default 7 then gives 0, not 7, with the code in the
// last error. GetRect and GetMatrix deliver through a pointer, which the frame itself leaves alone
// when it returns false. PutDict and PutArray take just the key and return the container, while
// Put stores an object the caller has.
#define KV_PDFSDK_OPS_PdsDictionary(OP) \
  OP(PdsDictionary, 6, Known, bool, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 7, GetNumKeys, int, FRAME, (), ()) \
  OP(PdsDictionary, 8, GetKey, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdsDictionary, 9, Get, PdsObject*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 10, Put, bool, FRAME, (const char16_t* key, PdsObject* value), (key, value)) \
  OP(PdsDictionary, 11, PutBool, bool, FRAME, (const char16_t* key, bool value), (key, value)) \
  OP(PdsDictionary, 12, PutName, bool, FRAME, (const char16_t* key, const char16_t* value), (key, value)) \
  OP(PdsDictionary, 13, PutString, bool, FRAME, (const char16_t* key, const char16_t* value), (key, value)) \
  OP(PdsDictionary, 14, PutNumber, bool, FRAME, (const char16_t* key, float value), (key, value)) \
  OP(PdsDictionary, 15, GetRect, bool, FRAME, (const char16_t* key, PdfRect* rect), (key, rect)) \
  OP(PdsDictionary, 16, PutRect, bool, FRAME, (const char16_t* key, const PdfRect* rect), (key, rect)) \
  OP(PdsDictionary, 17, GetMatrix, bool, FRAME, (const char16_t* key, PdfMatrix* matrix), (key, matrix)) \
  OP(PdsDictionary, 18, PutMatrix, bool, FRAME, (const char16_t* key, const PdfMatrix* matrix), (key, matrix)) \
  OP(PdsDictionary, 19, PutDict, PdsDictionary*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 20, PutArray, PdsArray*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 21, GetDictionary, PdsDictionary*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 22, GetArray, PdsArray*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 23, GetStream, PdsStream*, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 24, GetString, int, FRAME, (const char16_t* key, char* buffer, int len), (key, buffer, len)) \
  OP(PdsDictionary, 25, GetText, int, FRAME, (const char16_t* key, char16_t* buffer, int len), (key, buffer, len)) \
  OP(PdsDictionary, 26, GetNumber, float, FRAME, (const char16_t* key), (key)) \
  OP(PdsDictionary, 27, GetInteger, int, FRAME, (const char16_t* key, int default_value), (key, default_value)) \
  OP(PdsDictionary, 28, GetBoolean, bool, FRAME, (const char16_t* key, bool default_value), (key, default_value)) \
  OP(PdsDictionary, 29, RemoveKey, bool, FRAME, (const char16_t* key), (key))

// IsEof, GetSize, Read and GetPos resemble those of PsStream, but this interface derives from
// PdsObject. Its handle therefore does not fit a parameter of type PsStream*, such as that of
// PdfDoc's SaveToStream. GetRawDataSize and GetSize both fail with 0.
#define KV_PDFSDK_OPS_PdsStream(OP) \
  OP(PdsStream, 6, GetStreamDict, PdsDictionary*, FRAME, (), ()) \
  OP(PdsStream, 7, GetRawDataSize, int, FRAME, (), ()) \
  OP(PdsStream, 8, IsEof, bool, FRAME, (), ()) \
  OP(PdsStream, 9, GetSize, int, FRAME, (), ()) \
  OP(PdsStream, 10, Read, bool, FRAME, (int offset, uint8_t* buffer, int size), (offset, buffer, size)) \
  OP(PdsStream, 11, GetPos, int, FRAME, (), ())

// Empty, as there is nothing to read beyond the PdsObject rows. The definition has to stay all the
// same, because the generators expand it by name.
#define KV_PDFSDK_OPS_PdsNull(OP)

// GetIndex fails with -1, so index 0 stays usable, while GetProgress fails with 0, which looks
// like an operation that has just begun. The handle comes from PdfSDK's GetEvent and has no row to
// free it. The getters that return handles fail with null, so a callback tests the pointer before
// it goes on.
#define KV_PDFSDK_OPS_PsEvent(OP) \
  OP(PsEvent, 0, GetType, PdfEventType, FRAME, (), ()) \
  OP(PsEvent, 1, GetDoc, PdfDoc*, FRAME, (), ()) \
  OP(PsEvent, 2, GetPage, PdfPage*, FRAME, (), ()) \
  OP(PsEvent, 3, GetObject, PdsObject*, FRAME, (), ()) \
  OP(PsEvent, 4, GetFormField, PdfFormField*, FRAME, (), ()) \
  OP(PsEvent, 5, GetProgress, float, FRAME, (), ()) \
  OP(PsEvent, 6, GetUndo, PdfDocUndo*, FRAME, (), ()) \
  OP(PsEvent, 7, GetName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PsEvent, 8, GetIndex, int, FRAME_INDEX, (), ())

// Destroy sits in the last slot here, not in the first as in PsStream; moving it to the front
// would renumber all the rows. GetRGB, GetCMYK and GetGrayscale write through a pointer that the
// frame does not clear, so after a false the structure may still hold older values.
#define KV_PDFSDK_OPS_PdfColor(OP) \
  OP(PdfColor, 0, GetColorSpace, PdfColorSpace*, FRAME, (), ()) \
  OP(PdfColor, 1, SetColorSpace, bool, FRAME, (PdfColorSpace* color_space), (color_space)) \
  OP(PdfColor, 2, GetValue, float, FRAME, (int index), (index)) \
  OP(PdfColor, 3, SetValue, bool, FRAME, (int index, float value), (index, value)) \
  OP(PdfColor, 4, GetRGB, bool, FRAME, (PdfRGB* rgb), (rgb)) \
  OP(PdfColor, 5, GetCMYK, bool, FRAME, (PdfCMYK* cmyk), (cmyk)) \
  OP(PdfColor, 6, GetGrayscale, bool, FRAME, (PdfGray* gray), (gray)) \
  OP(PdfColor, 7, Destroy, void, FRAME, (), ())

// CreateColor returns a PdfColor, which has a Destroy row; the color space itself has none.
// GetNumComps fails with 0, so a loop over the components then takes no step.
#define KV_PDFSDK_OPS_PdfColorSpace(OP) \
  OP(PdfColorSpace, 0, GetName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfColorSpace, 1, GetFamilyType, PdfColorSpaceFamily, FRAME, (), ()) \
  OP(PdfColorSpace, 2, GetNumComps, int, FRAME, (), ()) \
  OP(PdfColorSpace, 3, CreateColor, PdfColor*, FRAME, (), ())

// The data is handed out as a PdsStream, to be read with that interface's GetSize and Read. The
// handle comes from PdsImage's GetSMask.
#define KV_PDFSDK_OPS_PdsSoftMask(OP) \
  OP(PdsSoftMask, 0, GetDataStm, PdsStream*, FRAME, (), ())

// Writing to a stream is the one operation offered, so single metadata values cannot be read or
// set through this interface. The handle comes from PdfDoc's GetMetadata.
#define KV_PDFSDK_OPS_PsMetadata(OP) \
  OP(PsMetadata, 0, SaveToStream, bool, FRAME, (PsStream* stream), (stream))

// Release pairs with PdfDoc's AcquirePage and fails with -1, which keeps 0 as a normal result.
// GetAnnot, GetAnnotAtPoint and GetAnnotAtRect can return null with "No error": the first for an
// entry that is no dictionary, the others for an index past the last hit. Null alone is therefore
// no proof of a failure. CreateAnnot takes no index, since listing the annotation on the page is
// the part of AddAnnot. The box and matrix rows return void, so their failures show only in the
// last error.
#define KV_PDFSDK_OPS_PdfPage(OP) \
  OP(PdfPage, 0, Release, int, FRAME_INDEX, (), ()) \
  OP(PdfPage, 1, GetRefNum, int, FRAME, (), ()) \
  OP(PdfPage, 2, GetCropBox, void, FRAME, (PdfRect* crop_box), (crop_box)) \
  OP(PdfPage, 3, GetMediaBox, void, FRAME, (PdfRect* media_box), (media_box)) \
  OP(PdfPage, 4, GetRotate, PdfRotate, FRAME, (), ()) \
  OP(PdfPage, 5, SetRotate, bool, FRAME, (PdfRotate rotate), (rotate)) \
  OP(PdfPage, 6, GetLogicalRotate, PdfRotate, FRAME, (), ()) \
  OP(PdfPage, 7, GetDefaultMatrix, void, FRAME, (PdfMatrix* matrix), (matrix)) \
  OP(PdfPage, 8, GetNumber, int, FRAME_INDEX, (), ()) \
  OP(PdfPage, 9, AcquirePageView, PdfPageView*, FRAME, (float zoom, PdfRotate rotate), (zoom, rotate)) \
  OP(PdfPage, 10, GetNumAnnots, int, FRAME, (), ()) \
  OP(PdfPage, 11, GetAnnot, PdfAnnot*, FRAME, (int index), (index)) \
  OP(PdfPage, 12, RemoveAnnot, bool, FRAME, (int index, int flags), (index, flags)) \
  OP(PdfPage, 13, AddAnnot, bool, FRAME, (int index, PdfAnnot* annot), (index, annot)) \
  OP(PdfPage, 14, CreateAnnot, PdfAnnot*, FRAME, (PdfAnnotSubtype subtype, const PdfRect* rect), (subtype, rect)) \
  OP(PdfPage, 15, GetNumAnnotsAtPoint, int, FRAME, (const PdfPoint* point), (point)) \
  OP(PdfPage, 16, GetAnnotAtPoint, PdfAnnot*, FRAME, (const PdfPoint* point, int index), (point, index)) \
  OP(PdfPage, 17, GetNumAnnotsAtRect, int, FRAME, (const PdfRect* rect), (rect)) \
  OP(PdfPage, 18, GetAnnotAtRect, PdfAnnot*, FRAME, (const PdfRect* rect, int index), (rect, index)) \
  OP(PdfPage, 19, DrawContent, bool, FRAME, (const PdfPageRenderParams* params, PdfCancelProc cancel_proc, void* cancel_data), (params, cancel_proc, cancel_data)) \
  OP(PdfPage, 20, GetContent, PdsContent*, FRAME, (), ()) \
  OP(PdfPage, 21, GetResources, PdsDictionary*, FRAME, (const char16_t* res_type, bool create), (res_type, create)) \
  OP(PdfPage, 22, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfPage, 23, FlattenFormXObjects, bool, FRAME, (), ()) \
  OP(PdfPage, 24, FlattenAnnot, bool, FRAME, (PdfAnnot* annot), (annot)) \
  OP(PdfPage, 25, GetContentFlags, int, FRAME, (), ()) \
  OP(PdfPage, 26, SetContent, bool, FRAME, (), ()) \
  OP(PdfPage, 27, GetDoc, PdfDoc*, FRAME, (), ()) \
  OP(PdfPage, 28, AcquireWordList, PdsWordList*, FRAME, (PdfWordExtractionAlgorithm alg), (alg)) \
  OP(PdfPage, 29, AcquireTextLineList, PdsTextLineList*, FRAME, (PdsWordList* words, PdfTextLineExtractionAlgorithm alg), (words, alg)) \
  OP(PdfPage, 30, GetFlags, int, FRAME, (), ()) \
  OP(PdfPage, 31, ClearFlags, bool, FRAME, (), ()) \
  OP(PdfPage, 32, CreateFormFromObject, PdsForm*, FRAME, (PdsStream* stream), (stream))

// The AddNew rows take the index first and the matrix last, with the font, image or form between
// them where one is needed. Flattening an annotation calls AddNewForm with index -1. RemoveObject
// takes the object, not its index. ToObject is told the document explicitly and returns a stream
// object, null on failure.
#define KV_PDFSDK_OPS_PdsContent(OP) \
  OP(PdsContent, 0, AddNewText, PdsText*, FRAME, (int index, PdfFont* font, const PdfMatrix* matrix), (index, font, matrix)) \
  OP(PdsContent, 1, AddNewPath, PdsPath*, FRAME, (int index, const PdfMatrix* matrix), (index, matrix)) \
  OP(PdsContent, 2, AddNewImage, PdsImage*, FRAME, (int index, PdsStream* image_xobj, const PdfMatrix* matrix), (index, image_xobj, matrix)) \
  OP(PdsContent, 3, AddNewForm, PdsForm*, FRAME, (int index, PdsStream* form_xobj, const PdfMatrix* matrix), (index, form_xobj, matrix)) \
  OP(PdsContent, 4, RemoveObject, bool, FRAME, (PdsPageObject* object), (object)) \
  OP(PdsContent, 5, GetNumObjects, int, FRAME, (), ()) \
  OP(PdsContent, 6, GetObject, PdsPageObject*, FRAME, (int index), (index)) \
  OP(PdsContent, 7, ToObject, PdsStream*, FRAME, (PdfDoc* doc, const PdsContentParams* content_params), (doc, content_params)) \
  OP(PdsContent, 8, RegisterEvent, bool, FRAME, (PdfEventType type, PdsContentEventProc proc, void* data), (type, proc, data)) \
  OP(PdsContent, 9, UnregisterEvent, bool, FRAME, (PdfEventType type, PdsContentEventProc proc, void* data), (type, proc, data))

// GetId, GetMcid and GetNumEqualTags fail with -1 because 0 can be a true answer: marked-content
// identifiers may be 0 in PDF. The derived page objects go on at slot 22, so a row added here
// shifts theirs. MoveToObject ends with dst_tag_index before obj_tag_index, both int, so a swap
// would compile. MoveToContent returns a bool, while CopyToContent returns the copy, null on
// failure.
#define KV_PDFSDK_OPS_PdsPageObject(OP) \
  OP(PdsPageObject, 0, GetObjectType, PdfPageObjectType, FRAME, (), ()) \
  OP(PdsPageObject, 1, GetBBox, void, FRAME, (PdfRect* bbox), (bbox)) \
  OP(PdsPageObject, 2, GetQuad, void, FRAME, (PdfQuad* quad), (quad)) \
  OP(PdsPageObject, 3, GetId, int, FRAME_INDEX, (), ()) \
  OP(PdsPageObject, 4, GetStateFlags, int, FRAME, (), ()) \
  OP(PdsPageObject, 5, SetStateFlags, bool, FRAME, (int flags), (flags)) \
  OP(PdsPageObject, 6, GetStructObject, PdsObject*, FRAME, (bool struct_parent), (struct_parent)) \
  OP(PdsPageObject, 7, GetContentMark, PdsContentMark*, FRAME, (), ()) \
  OP(PdsPageObject, 8, GetMcid, int, FRAME_INDEX, (), ()) \
  OP(PdsPageObject, 9, RemoveTags, bool, FRAME, (int flags), (flags)) \
  OP(PdsPageObject, 10, GetPage, PdfPage*, FRAME, (), ()) \
  OP(PdsPageObject, 11, GetParentContent, PdsContent*, FRAME, (), ()) \
  OP(PdsPageObject, 12, GetGState, bool, FRAME, (PdfGraphicState* g_state), (g_state)) \
  OP(PdsPageObject, 13, SetGState, bool, FRAME, (const PdfGraphicState* g_state), (g_state)) \
  OP(PdsPageObject, 14, SetMatrix, bool, FRAME, (const PdfMatrix* matrix), (matrix)) \
  OP(PdsPageObject, 15, MoveToObject, bool, FRAME, (PdsPageObject* ref_obj, bool after, int dst_tag_index, int obj_tag_index), (ref_obj, after, dst_tag_index, obj_tag_index)) \
  OP(PdsPageObject, 16, MoveToContent, bool, FRAME, (PdsContent* content, int index), (content, index)) \
  OP(PdsPageObject, 17, CopyToContent, PdsPageObject*, FRAME, (PdsContent* content, int index), (content, index)) \
  OP(PdsPageObject, 18, GetDoc, PdfDoc*, FRAME, (), ()) \
  OP(PdsPageObject, 19, GetNumEqualTags, int, FRAME_INDEX, (PdsPageObject* object), (object)) \
  OP(PdsPageObject, 20, RegisterEvent, bool, FRAME, (PdfEventType type, PdsPageObjectEventProc proc, void* data), (type, proc, data)) \
  OP(PdsPageObject, 21, UnregisterEvent, bool, FRAME, (PdfEventType type, PdsPageObjectEventProc proc, void* data), (type, proc, data))

// GetCharCode fails with -1 because 0 can be a real code; GetCharAdvanceWidth and
// GetCharStateFlags fail with 0, which can be a true answer too. SetText and SetTextState return
// void, unlike SetCharStateFlags, so their success has to be read from the last error. GetCharText
// fills a buffer even for one index, since one code can stand for several characters, as a
// ligature does.
#define KV_PDFSDK_OPS_PdsText(OP) \
  OP(PdsText, 22, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsText, 23, SetText, void, FRAME, (const char16_t* buffer), (buffer)) \
  OP(PdsText, 24, GetTextState, bool, FRAME, (PdfTextState* text_state), (text_state)) \
  OP(PdsText, 25, SetTextState, void, FRAME, (const PdfTextState* text_state), (text_state)) \
  OP(PdsText, 26, GetTextMatrix, bool, FRAME, (PdfMatrix* matrix), (matrix)) \
  OP(PdsText, 27, GetNumChars, int, FRAME, (), ()) \
  OP(PdsText, 28, GetCharCode, int, FRAME_INDEX, (int index), (index)) \
  OP(PdsText, 29, GetCharText, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdsText, 30, GetCharBBox, bool, FRAME, (int index, PdfRect* bbox), (index, bbox)) \
  OP(PdsText, 31, GetCharQuad, bool, FRAME, (int index, PdfQuad* quad), (index, quad)) \
  OP(PdsText, 32, GetCharAdvanceWidth, float, FRAME, (int index), (index)) \
  OP(PdsText, 33, SplitAtChar, PdsText*, FRAME, (int index), (index)) \
  OP(PdsText, 34, GetCharStateFlags, int, FRAME, (int index), (index)) \
  OP(PdsText, 35, SetCharStateFlags, bool, FRAME, (int index, int flags), (index, flags))

// CurveTo takes both control points before the end point, the order of PDF's own curve operator.
// Its three parameters have one type, so a mix-up compiles and only draws a wrong curve; the same
// holds for the flags is_large and sweep of ArcTo. GetNumPathPoints fails with 0, so a loop over
// the points then takes no step.
#define KV_PDFSDK_OPS_PdsPath(OP) \
  OP(PdsPath, 22, GetNumPathPoints, int, FRAME, (), ()) \
  OP(PdsPath, 23, GetPathPoint, PdsPathPoint*, FRAME, (int index), (index)) \
  OP(PdsPath, 24, SetStroke, bool, FRAME, (bool stroke), (stroke)) \
  OP(PdsPath, 25, SetFillType, bool, FRAME, (PdfFillRule fill), (fill)) \
  OP(PdsPath, 26, MoveTo, bool, FRAME, (const PdfPoint* point), (point)) \
  OP(PdsPath, 27, LineTo, bool, FRAME, (const PdfPoint* point), (point)) \
  OP(PdsPath, 28, CurveTo, bool, FRAME, (const PdfPoint* control_p_1, const PdfPoint* control_p_2, const PdfPoint* point), (control_p_1, control_p_2, point)) \
  OP(PdsPath, 29, ArcTo, bool, FRAME, (const PdfPoint* end_p, const PdfPoint* radius_p, float angle, bool is_large, bool sweep), (end_p, radius_p, angle, is_large, sweep)) \
  OP(PdsPath, 30, ClosePath, bool, FRAME, (), ())

// A null from GetSMask and a false from HasSMask are also the failure values, so neither proves by
// itself that the image has no mask; the last error has to be "No error" as well.
#define KV_PDFSDK_OPS_PdsImage(OP) \
  OP(PdsImage, 22, GetDataStm, PdsStream*, FRAME, (), ()) \
  OP(PdsImage, 23, GetSMask, PdsSoftMask*, FRAME, (), ()) \
  OP(PdsImage, 24, HasSMask, bool, FRAME, (), ())

// GetContent gives the form's own content, which can hold forms in turn, so a walk over all page
// objects has to recurse here. The inherited GetParentContent, slot 11, leads the other way.
// GetObject returns a PdsStream, where the row of that name in PdfPage returns a PdsDictionary.
#define KV_PDFSDK_OPS_PdsForm(OP) \
  OP(PdsForm, 22, GetContent, PdsContent*, FRAME, (), ()) \
  OP(PdsForm, 23, GetMatrix, bool, FRAME, (PdfMatrix* matrix), (matrix)) \
  OP(PdsForm, 24, GetObject, PdsStream*, FRAME, (), ())

// A shading offers only what PdsPageObject gives, such as its box and graphics state. The empty
// macro lets the generators still expand this interface like the others.
#define KV_PDFSDK_OPS_PdsShading(OP)

// GetType fails with the zero value of PdfPathPointType, which a caller can tell from a real type
// only by the last error. GetPoint reports success by its bool and writes the coordinates through
// the pointer.
#define KV_PDFSDK_OPS_PdsPathPoint(OP) \
  OP(PdsPathPoint, 0, GetType, PdfPathPointType, FRAME, (), ()) \
  OP(PdsPathPoint, 1, GetPoint, bool, FRAME, (PdfPoint* point), (point)) \
  OP(PdsPathPoint, 2, IsClosed, bool, FRAME, (), ())

// InsertTag is AddTag with an index in front, so the two parameter lists have to change together.
// In SetTagObject, AddTag and InsertTag the flag indirect comes right after the dictionary.
// GetTagMcid and GetTagArtifact take no index, unlike GetTagName and GetTagObject, and fail with
// -1.
#define KV_PDFSDK_OPS_PdsContentMark(OP) \
  OP(PdsContentMark, 0, GetNumTags, int, FRAME, (), ()) \
  OP(PdsContentMark, 1, GetTagName, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdsContentMark, 2, SetTagName, bool, FRAME, (int index, const char16_t* name), (index, name)) \
  OP(PdsContentMark, 3, GetTagObject, PdsDictionary*, FRAME, (int index), (index)) \
  OP(PdsContentMark, 4, SetTagObject, bool, FRAME, (int index, PdsDictionary* object, bool indirect), (index, object, indirect)) \
  OP(PdsContentMark, 5, GetTagMcid, int, FRAME_INDEX, (), ()) \
  OP(PdsContentMark, 6, GetTagArtifact, int, FRAME_INDEX, (), ()) \
  OP(PdsContentMark, 7, AddTag, bool, FRAME, (const char16_t* name, PdsDictionary* object, bool indirect), (name, object, indirect)) \
  OP(PdsContentMark, 8, InsertTag, bool, FRAME, (int index, const char16_t* name, PdsDictionary* object, bool indirect), (index, name, object, indirect)) \
  OP(PdsContentMark, 9, RemoveTag, bool, FRAME, (int index), (index))

// GetNumChildren is FRAME_INDEX here but FRAME in PdsStructElement, so a failure gives -1 for the
// tree and 0 for an element. A loop with i < n takes no step in either case, but code that
// reserves room by the count has to allow for -1. GetChildObject returns a plain PdsObject;
// GetStructElementFromObject takes such an object and returns an element handle.
#define KV_PDFSDK_OPS_PdsStructTree(OP) \
  OP(PdsStructTree, 0, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdsStructTree, 1, GetClassMap, PdsClassMap*, FRAME, (), ()) \
  OP(PdsStructTree, 2, CreateClassMap, PdsClassMap*, FRAME, (), ()) \
  OP(PdsStructTree, 3, RemoveClassMap, bool, FRAME, (), ()) \
  OP(PdsStructTree, 4, GetChildObject, PdsObject*, FRAME, (int index), (index)) \
  OP(PdsStructTree, 5, GetNumChildren, int, FRAME_INDEX, (), ()) \
  OP(PdsStructTree, 6, GetRoleMap, PdsRoleMap*, FRAME, (), ()) \
  OP(PdsStructTree, 7, CreateRoleMap, PdsRoleMap*, FRAME, (), ()) \
  OP(PdsStructTree, 8, RemoveRoleMap, bool, FRAME, (), ()) \
  OP(PdsStructTree, 9, GetStructElementFromObject, PdsStructElement*, FRAME, (PdsObject* object), (object)) \
  OP(PdsStructTree, 10, RemoveChild, bool, FRAME, (int index), (index)) \
  OP(PdsStructTree, 11, AddChild, bool, FRAME, (PdsStructElement* element, int index), (element, index)) \
  OP(PdsStructTree, 12, AddNewChild, PdsStructElement*, FRAME, (const char16_t* type, int index), (type, index)) \
  OP(PdsStructTree, 13, GetDoc, PdfDoc*, FRAME, (), ()) \
  OP(PdsStructTree, 14, UpdateParentTree, bool, FRAME, (), ())

// One class name can have several attribute objects, hence the index beside the name.
// GetNumAttrObjects gives the bound for one name and fails with 0, so a loop over the objects then
// ends at once.
#define KV_PDFSDK_OPS_PdsClassMap(OP) \
  OP(PdsClassMap, 0, GetAttrObject, PdsObject*, FRAME, (const char16_t* class_name, int index), (class_name, index)) \
  OP(PdsClassMap, 1, GetNumAttrObjects, int, FRAME, (const char16_t* class_name), (class_name)) \
  OP(PdsClassMap, 2, GetObject, PdsDictionary*, FRAME, (), ())

// DoesMap takes src before dst. Both are strings of one type, so a swap compiles and asks the
// opposite question. GetDirectMap delivers its text in the buffer, and its int is 0 on failure.
#define KV_PDFSDK_OPS_PdsRoleMap(OP) \
  OP(PdsRoleMap, 0, DoesMap, bool, FRAME, (const char16_t* src, const char16_t* dst), (src, dst)) \
  OP(PdsRoleMap, 1, GetDirectMap, int, FRAME, (const char16_t* type, char16_t* buffer, int len), (type, buffer, len))

// GetPageNumber, GetChildPageNumber and GetChildMcid fail with -1, while GetNumChildren and
// GetNumAttrObjects fail with 0. Children can be of several kinds, so GetChildType tells which of
// the other child getters fits an index. MoveChild takes the source index first, then the
// destination element and the index in it; the two ints can be swapped without a compile error.
// GetId fills a text buffer here, unlike the int GetId of PdsObject and PdsPageObject.
#define KV_PDFSDK_OPS_PdsStructElement(OP) \
  OP(PdsStructElement, 0, GetType, int, FRAME, (bool mapped, char16_t* buffer, int len), (mapped, buffer, len)) \
  OP(PdsStructElement, 1, SetType, bool, FRAME, (const char16_t* type), (type)) \
  OP(PdsStructElement, 2, GetActualText, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 3, SetActualText, bool, FRAME, (const char16_t* alt), (alt)) \
  OP(PdsStructElement, 4, GetAlt, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 5, SetAlt, bool, FRAME, (const char16_t* alt), (alt)) \
  OP(PdsStructElement, 6, GetTitle, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 7, SetTitle, bool, FRAME, (const char16_t* title), (title)) \
  OP(PdsStructElement, 8, GetAbbreviation, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 9, GetPageNumber, int, FRAME_INDEX, (), ()) \
  OP(PdsStructElement, 10, GetAttrObject, PdsObject*, FRAME, (int index), (index)) \
  OP(PdsStructElement, 11, AddAttrObj, bool, FRAME, (PdsObject* object), (object)) \
  OP(PdsStructElement, 12, RemoveAttrObj, bool, FRAME, (), ()) \
  OP(PdsStructElement, 13, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdsStructElement, 14, GetChildObject, PdsObject*, FRAME, (int index), (index)) \
  OP(PdsStructElement, 15, GetChildType, PdfStructElementType, FRAME, (int index), (index)) \
  OP(PdsStructElement, 16, GetChildPageNumber, int, FRAME_INDEX, (int index), (index)) \
  OP(PdsStructElement, 17, GetChildMcid, int, FRAME_INDEX, (int index), (index)) \
  OP(PdsStructElement, 18, GetNumAttrObjects, int, FRAME, (), ()) \
  OP(PdsStructElement, 19, GetNumChildren, int, FRAME, (), ()) \
  OP(PdsStructElement, 20, GetParentObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdsStructElement, 21, GetId, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 22, SetId, bool, FRAME, (const char16_t* id), (id)) \
  OP(PdsStructElement, 23, GetLang, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsStructElement, 24, SetLang, bool, FRAME, (const char16_t* lang), (lang)) \
  OP(PdsStructElement, 25, RemoveChild, bool, FRAME, (int index), (index)) \
  OP(PdsStructElement, 26, MoveChild, bool, FRAME, (int index, PdsStructElement* dest_element, int dest_index), (index, dest_element, dest_index)) \
  OP(PdsStructElement, 27, AddChild, bool, FRAME, (PdsStructElement* element, int index), (element, index)) \
  OP(PdsStructElement, 28, AddNewChild, PdsStructElement*, FRAME, (const char16_t* type, int index), (type, index)) \
  OP(PdsStructElement, 29, AddPageObject, bool, FRAME, (PdsPageObject* object, int index), (object, index)) \
  OP(PdsStructElement, 30, AddAnnot, PdsStructElement*, FRAME, (PdfAnnot* annot, int index), (annot, index)) \
  OP(PdsStructElement, 31, GetStructTree, PdsStructTree*, FRAME, (), ())

// The image is saved whole or in part, to a path or to a stream, which makes four rows; the part
// is given by dev_rect, the last parameter. SaveDataToStream takes no PdfImageParams.
// GetPointColor returns void, so the color counts only if the last error is "No error".
#define KV_PDFSDK_OPS_PsImage(OP) \
  OP(PsImage, 0, Destroy, void, FRAME, (), ()) \
  OP(PsImage, 1, Save, bool, FRAME, (const char16_t* path, const PdfImageParams* params), (path, params)) \
  OP(PsImage, 2, SaveRect, bool, FRAME, (const char16_t* path, const PdfImageParams* params, const PdfDevRect* dev_rect), (path, params, dev_rect)) \
  OP(PsImage, 3, SaveToStream, bool, FRAME, (PsStream* stream, const PdfImageParams* params), (stream, params)) \
  OP(PsImage, 4, SaveRectToStream, bool, FRAME, (PsStream* stream, const PdfImageParams* params, const PdfDevRect* dev_rect), (stream, params, dev_rect)) \
  OP(PsImage, 5, GetPointColor, void, FRAME, (const PdfDevPoint* point, PdfRGB* color), (point, color)) \
  OP(PsImage, 6, SaveDataToStream, bool, FRAME, (PsStream* stream), (stream))

// RefreshAppearance, PointInAnnot, IsValid and IsMarkup are FRAME_KEEP, so after a false from one
// of them the last error may belong to an older call. The clipboard rows go in the order CanCopy,
// Copy, CanPaste, Paste, DestroyClipboardData, and the annotation that made the data also destroys
// it. Copying a page's annotations onto an inserted page follows this order. The link, markup and
// widget interfaces go on at slot 23, so a row added here shifts theirs.
#define KV_PDFSDK_OPS_PdfAnnot(OP) \
  OP(PdfAnnot, 0, GetSubtype, PdfAnnotSubtype, FRAME, (), ()) \
  OP(PdfAnnot, 1, GetFlags, int, FRAME, (), ()) \
  OP(PdfAnnot, 2, SetFlags, bool, FRAME, (int flags), (flags)) \
  OP(PdfAnnot, 3, GetAppearance, void, FRAME, (PdfAnnotAppearance* appearance), (appearance)) \
  OP(PdfAnnot, 4, GetAppearanceXObject, PdsStream*, FRAME, (PdfAnnotAppearanceMode mode), (mode)) \
  OP(PdfAnnot, 5, SetAppearanceFromXObject, bool, FRAME, (PdsStream* xobj, PdfAnnotAppearanceMode mode), (xobj, mode)) \
  OP(PdfAnnot, 6, RefreshAppearance, bool, FRAME_KEEP, (), ()) \
  OP(PdfAnnot, 7, GetBBox, void, FRAME, (PdfRect* bbox), (bbox)) \
  OP(PdfAnnot, 8, PointInAnnot, bool, FRAME_KEEP, (const PdfPoint* point), (point)) \
  OP(PdfAnnot, 9, RectInAnnot, bool, FRAME, (const PdfRect* rect), (rect)) \
  OP(PdfAnnot, 10, GetStructObject, PdsObject*, FRAME, (bool struct_parent), (struct_parent)) \
  OP(PdfAnnot, 11, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfAnnot, 12, NotifyWillChange, void, FRAME, (const char16_t* key), (key)) \
  OP(PdfAnnot, 13, NotifyDidChange, void, FRAME, (const char16_t* key, int err), (key, err)) \
  OP(PdfAnnot, 14, IsValid, bool, FRAME_KEEP, (), ()) \
  OP(PdfAnnot, 15, IsMarkup, bool, FRAME_KEEP, (), ()) \
  OP(PdfAnnot, 16, CanCopy, bool, FRAME, (), ()) \
  OP(PdfAnnot, 17, CanPaste, bool, FRAME, (PdfPage* dest_page, const PdfPoint* center, void* data), (dest_page, center, data)) \
  OP(PdfAnnot, 18, Copy, void*, FRAME, (), ()) \
  OP(PdfAnnot, 19, Paste, PdfAnnot*, FRAME, (PdfPage* dest_page, const PdfPoint* center, void* data), (dest_page, center, data)) \
  OP(PdfAnnot, 20, DestroyClipboardData, void, FRAME, (void* data), (data)) \
  OP(PdfAnnot, 21, GetStateFlags, int, FRAME, (), ()) \
  OP(PdfAnnot, 22, SetStateFlags, bool, FRAME, (int flags), (flags))

// GetNumQuads and GetAction keep the last error on success. If an earlier call failed with 9 and
// GetAction then returns null without failing, the last error still reads 9, so it does not
// explain the null. AddQuad takes no index, so a caller cannot choose a position for the new quad.
#define KV_PDFSDK_OPS_PdfLinkAnnot(OP) \
  OP(PdfLinkAnnot, 23, GetNumQuads, int, FRAME_KEEP, (), ()) \
  OP(PdfLinkAnnot, 24, GetQuad, void, FRAME, (int index, PdfQuad* quad), (index, quad)) \
  OP(PdfLinkAnnot, 25, AddQuad, bool, FRAME, (const PdfQuad* quad), (quad)) \
  OP(PdfLinkAnnot, 26, RemoveQuad, bool, FRAME, (int index), (index)) \
  OP(PdfLinkAnnot, 27, GetAction, PdfAction*, FRAME_KEEP, (), ()) \
  OP(PdfLinkAnnot, 28, SetAction, bool, FRAME, (PdfAction* action), (action))

// PdfTextMarkupAnnot goes on at slot 30 and PdfTextAnnot adds nothing, so a row added here shifts
// only the former's. AddReply takes the author before the text; both are char16_t strings, so a
// swap compiles. Replies come back as PdfAnnot, so asking a reply for its own replies needs a
// PdfMarkupAnnot handle first.
#define KV_PDFSDK_OPS_PdfMarkupAnnot(OP) \
  OP(PdfMarkupAnnot, 23, GetContents, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfMarkupAnnot, 24, SetContents, bool, FRAME, (const char16_t* contents), (contents)) \
  OP(PdfMarkupAnnot, 25, GetAuthor, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfMarkupAnnot, 26, SetAuthor, bool, FRAME, (const char16_t* author), (author)) \
  OP(PdfMarkupAnnot, 27, GetNumReplies, int, FRAME, (), ()) \
  OP(PdfMarkupAnnot, 28, GetReply, PdfAnnot*, FRAME, (int index), (index)) \
  OP(PdfMarkupAnnot, 29, AddReply, PdfAnnot*, FRAME, (const char16_t* author, const char16_t* text), (author, text))

// Repeats the quad rows of PdfLinkAnnot at slots 30 to 33 instead of 23 to 26, as the two
// interfaces have only PdfAnnot in common. A change to the quad operations has to be made in both
// places.
#define KV_PDFSDK_OPS_PdfTextMarkupAnnot(OP) \
  OP(PdfTextMarkupAnnot, 30, GetNumQuads, int, FRAME_KEEP, (), ()) \
  OP(PdfTextMarkupAnnot, 31, GetQuad, void, FRAME, (int index, PdfQuad* quad), (index, quad)) \
  OP(PdfTextMarkupAnnot, 32, AddQuad, bool, FRAME, (const PdfQuad* quad), (quad)) \
  OP(PdfTextMarkupAnnot, 33, RemoveQuad, bool, FRAME, (int index), (index))

// Contents, author and replies of a text annotation are reached through the PdfMarkupAnnot rows,
// so there is nothing to add here.
#define KV_PDFSDK_OPS_PdfTextAnnot(OP)

// GetAction is FRAME here but FRAME_KEEP in PdfLinkAnnot: a widget's null that is no failure
// leaves "No error" behind, so it can be told from a failed call. GetAAction needs the event as
// well, and it has no setter beside it, while GetAction has SetAction.
#define KV_PDFSDK_OPS_PdfWidgetAnnot(OP) \
  OP(PdfWidgetAnnot, 23, GetCaption, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfWidgetAnnot, 24, GetFontName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfWidgetAnnot, 25, GetAction, PdfAction*, FRAME, (), ()) \
  OP(PdfWidgetAnnot, 26, SetAction, bool, FRAME, (PdfAction* action), (action)) \
  OP(PdfWidgetAnnot, 27, GetAAction, PdfAction*, FRAME, (PdfActionEventType event), (event)) \
  OP(PdfWidgetAnnot, 28, GetFormField, PdfFormField*, FRAME, (), ())

// The callbacks follow the clipboard steps of PdfAnnot: may it be copied, copy, may it be pasted,
// paste, destroy the data. SetDestroyDataProc and SetDestroyProc take different callback types and
// must not be confused. The handle comes from PdfSDK's RegisterAnnotHandler, and the setters
// return void, so a failure shows only in the last error.
#define KV_PDFSDK_OPS_PdfAnnotHandler(OP) \
  OP(PdfAnnotHandler, 0, GetType, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAnnotHandler, 1, Destroy, void, FRAME, (), ()) \
  OP(PdfAnnotHandler, 2, SetCanCopyProc, void, FRAME, (PdfAnnotHandlerCanCopyProc proc), (proc)) \
  OP(PdfAnnotHandler, 3, SetCopyProc, void, FRAME, (PdfAnnotHandlerCopyProc proc), (proc)) \
  OP(PdfAnnotHandler, 4, SetCanPasteProc, void, FRAME, (PdfAnnotHandlerCanPasteProc proc), (proc)) \
  OP(PdfAnnotHandler, 5, SetPasteProc, void, FRAME, (PdfAnnotHandlerPasteProc proc), (proc)) \
  OP(PdfAnnotHandler, 6, SetDestroyDataProc, void, FRAME, (PdfAnnotHandlerDestroyDataProc proc), (proc)) \
  OP(PdfAnnotHandler, 7, SetDestroyProc, void, FRAME, (PdfAnnotHandlerDestroyProc proc), (proc))

// The clipboard rows work as in PdfAnnot, but they paste into a document, without a page or a
// centre, and sit in slots 6 to 10 instead of 16 to 20. Children can be counted, read and removed
// here, but no row adds one. GetNumChildren fails with 0, so a walk over the children then stops
// at once.
#define KV_PDFSDK_OPS_PdfAction(OP) \
  OP(PdfAction, 0, GetSubtype, PdfActionType, FRAME, (), ()) \
  OP(PdfAction, 1, GetJavaScript, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAction, 2, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfAction, 3, GetDestFile, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAction, 4, GetViewDestination, PdfViewDestination*, FRAME, (), ()) \
  OP(PdfAction, 5, SetViewDestination, bool, FRAME, (PdfViewDestination* view_dest), (view_dest)) \
  OP(PdfAction, 6, CanCopy, bool, FRAME, (), ()) \
  OP(PdfAction, 7, CanPaste, bool, FRAME, (PdfDoc* dest_doc, void* data), (dest_doc, data)) \
  OP(PdfAction, 8, Copy, void*, FRAME, (), ()) \
  OP(PdfAction, 9, Paste, PdfAction*, FRAME, (PdfDoc* dest_doc, void* data), (dest_doc, data)) \
  OP(PdfAction, 10, DestroyClipboardData, void, FRAME, (void* data), (data)) \
  OP(PdfAction, 11, GetNumChildren, int, FRAME, (), ()) \
  OP(PdfAction, 12, GetChild, PdfAction*, FRAME, (int index), (index)) \
  OP(PdfAction, 13, RemoveChild, bool, FRAME, (int index), (index))

// Row for row the same as PdfAnnotHandler, with the callback types for actions. The two share no
// base, so an operation added to one reaches the other only if it is written there too.
#define KV_PDFSDK_OPS_PdfActionHandler(OP) \
  OP(PdfActionHandler, 0, GetType, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfActionHandler, 1, Destroy, void, FRAME, (), ()) \
  OP(PdfActionHandler, 2, SetCanCopyProc, void, FRAME, (PdfActionHandlerCanCopyProc proc), (proc)) \
  OP(PdfActionHandler, 3, SetCopyProc, void, FRAME, (PdfActionHandlerCopyProc proc), (proc)) \
  OP(PdfActionHandler, 4, SetCanPasteProc, void, FRAME, (PdfActionHandlerCanPasteProc proc), (proc)) \
  OP(PdfActionHandler, 5, SetPasteProc, void, FRAME, (PdfActionHandlerPasteProc proc), (proc)) \
  OP(PdfActionHandler, 6, SetDestroyDataProc, void, FRAME, (PdfActionHandlerDestroyDataProc proc), (proc)) \
  OP(PdfActionHandler, 7, SetDestroyProc, void, FRAME, (PdfActionHandlerDestroyProc proc), (proc))

// AddChild takes a bookmark that already exists, AddNewChild a title. RemoveChild returns a
// bookmark, not a bool, so its failure value is null. A null from GetNext or GetPrev ends a walk
// cleanly only if the last error is "No error". SetTitle returns void, unlike SetAppearance,
// SetAction and SetOpen.
#define KV_PDFSDK_OPS_PdfBookmark(OP) \
  OP(PdfBookmark, 0, GetTitle, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfBookmark, 1, SetTitle, void, FRAME, (const char16_t* title), (title)) \
  OP(PdfBookmark, 2, GetAppearance, bool, FRAME, (PdfBookmarkAppearance* appearance), (appearance)) \
  OP(PdfBookmark, 3, SetAppearance, bool, FRAME, (const PdfBookmarkAppearance* appearance), (appearance)) \
  OP(PdfBookmark, 4, GetAction, PdfAction*, FRAME, (), ()) \
  OP(PdfBookmark, 5, SetAction, bool, FRAME, (PdfAction* action), (action)) \
  OP(PdfBookmark, 6, GetNumChildren, int, FRAME, (), ()) \
  OP(PdfBookmark, 7, GetChild, PdfBookmark*, FRAME, (int index), (index)) \
  OP(PdfBookmark, 8, GetParent, PdfBookmark*, FRAME, (), ()) \
  OP(PdfBookmark, 9, GetNext, PdfBookmark*, FRAME, (), ()) \
  OP(PdfBookmark, 10, GetPrev, PdfBookmark*, FRAME, (), ()) \
  OP(PdfBookmark, 11, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfBookmark, 12, AddChild, bool, FRAME, (int index, PdfBookmark* bmk), (index, bmk)) \
  OP(PdfBookmark, 13, AddNewChild, PdfBookmark*, FRAME, (int index, const char16_t* title), (index, title)) \
  OP(PdfBookmark, 14, IsValid, bool, FRAME, (), ()) \
  OP(PdfBookmark, 15, RemoveChild, PdfBookmark*, FRAME, (int index), (index)) \
  OP(PdfBookmark, 16, IsOpen, bool, FRAME, (), ()) \
  OP(PdfBookmark, 17, SetOpen, bool, FRAME, (bool open), (open))

// GetPageNum fails with 0, not with the -1 of PdfDoc's GetPageNumFromObject, so the last error has
// to be read before a 0 is used as a page number. GetZoom and GetFitType fail with zero values in
// the same way. GetObject returns a PdsArray, the form an explicit destination has in PDF.
#define KV_PDFSDK_OPS_PdfViewDestination(OP) \
  OP(PdfViewDestination, 0, GetPageNum, int, FRAME, (PdfDoc* doc), (doc)) \
  OP(PdfViewDestination, 1, GetFitType, PdfDestFitType, FRAME, (), ()) \
  OP(PdfViewDestination, 2, GetBBox, void, FRAME, (PdfRect* bbox), (bbox)) \
  OP(PdfViewDestination, 3, GetZoom, float, FRAME, (), ()) \
  OP(PdfViewDestination, 4, GetObject, PdsArray*, FRAME, (), ())

// Lookup returns a general PdsObject, since the values of a name tree can be of different types;
// GetObjectType tells which. No row adds or removes a single name; PdfDoc's GetNameTree and
// RemoveNameTree deal with the tree as a whole.
#define KV_PDFSDK_OPS_PdfNameTree(OP) \
  OP(PdfNameTree, 0, GetObject, PdsObject*, FRAME, (), ()) \
  OP(PdfNameTree, 1, Lookup, PdsObject*, FRAME, (const char16_t* name), (name))

// GetSubtype runs without the API lock, so its body must not depend on state that the lock guards.
// Release pairs with PdfDoc's AcquireAlternate and fails with 0, unlike PdfPage's, which fails
// with -1.
#define KV_PDFSDK_OPS_PdfAlternate(OP) \
  OP(PdfAlternate, 0, GetSubtype, PdfAlternateType, NO_LOCK, (), ()) \
  OP(PdfAlternate, 1, GetName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAlternate, 2, GetDescription, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAlternate, 3, GetFileName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfAlternate, 4, SaveContent, bool, FRAME, (const char16_t* path), (path)) \
  OP(PdfAlternate, 5, Release, int, FRAME, (), ())

// Takes the resource's name first and the path second. Both are char16_t strings, so a swap
// compiles. Slot 6 follows Release, the last row of PdfAlternate.
#define KV_PDFSDK_OPS_PdfHtmlAlternate(OP) \
  OP(PdfHtmlAlternate, 6, SaveResource, bool, FRAME, (const char16_t* resource_name, const char16_t* path), (resource_name, path))

// An option has a value and a caption, read with the same index; export values have a count and an
// index of their own. GetWidgetExportValue needs the annotation because one field can have several
// widgets. GetMaxLength fails with 0, so the last error has to be read before a 0 is taken as an
// answer. NotifyWillChange and NotifyDidChange have the same form as in PdfAnnot and are meant as
// a pair around one change, with the same key.
#define KV_PDFSDK_OPS_PdfFormField(OP) \
  OP(PdfFormField, 0, GetType, PdfFieldType, FRAME, (), ()) \
  OP(PdfFormField, 1, GetFlags, int, FRAME, (), ()) \
  OP(PdfFormField, 2, SetFlags, bool, FRAME, (int flags), (flags)) \
  OP(PdfFormField, 3, GetValue, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFormField, 4, SetValue, bool, FRAME, (const char16_t* value), (value)) \
  OP(PdfFormField, 5, GetDefaultValue, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFormField, 6, GetFullName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFormField, 7, GetTooltip, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFormField, 8, GetNumOptions, int, FRAME, (), ()) \
  OP(PdfFormField, 9, GetOptionValue, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdfFormField, 10, GetOptionCaption, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdfFormField, 11, GetAction, PdfAction*, FRAME, (), ()) \
  OP(PdfFormField, 12, GetAAction, PdfAction*, FRAME, (PdfActionEventType event), (event)) \
  OP(PdfFormField, 13, GetMaxLength, int, FRAME, (), ()) \
  OP(PdfFormField, 14, GetWidgetExportValue, int, FRAME, (PdfAnnot* annot, char16_t* buffer, int len), (annot, buffer, len)) \
  OP(PdfFormField, 15, GetObject, PdsDictionary*, FRAME, (), ()) \
  OP(PdfFormField, 16, GetNumExportValues, int, FRAME, (), ()) \
  OP(PdfFormField, 17, GetExportValue, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdfFormField, 18, NotifyWillChange, void, FRAME, (const char16_t* key), (key)) \
  OP(PdfFormField, 19, NotifyDidChange, void, FRAME, (const char16_t* key, int err), (key, err))

// The handle comes from PdfSDK's LoadFormDataFromStream or PdfDoc's ExportFormData, and both of
// those take the format. SaveToStream therefore has no format parameter. GetFormat fails with the
// type's zero value.
#define KV_PDFSDK_OPS_PdfFormData(OP) \
  OP(PdfFormData, 0, SaveToStream, bool, FRAME, (PsStream* stream), (stream)) \
  OP(PdfFormData, 1, GetFormat, PdfFormDataFormat, FRAME, (), ()) \
  OP(PdfFormData, 2, Destroy, void, FRAME, (), ())

// GetFontName, GetFaceName and GetSystemFontName are separate names, so a comparison has to use
// the same row on both sides. GetUnicodeFromCharcode fills a buffer because one code can stand for
// several characters. GetFontState returns void, so the structure counts only if the last error is
// "No error". No row frees the handle.
#define KV_PDFSDK_OPS_PdfFont(OP) \
  OP(PdfFont, 0, GetFontName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFont, 1, GetFaceName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFont, 2, GetFontState, void, FRAME, (PdfFontState* font_state), (font_state)) \
  OP(PdfFont, 3, GetSystemFontName, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfFont, 4, GetSystemFontCharset, PdfFontCharset, FRAME, (), ()) \
  OP(PdfFont, 5, GetSystemFontBold, bool, FRAME, (), ()) \
  OP(PdfFont, 6, GetSystemFontItalic, bool, FRAME, (), ()) \
  OP(PdfFont, 7, SaveToStream, bool, FRAME, (PsStream* stream, PdfFontFormat format), (stream, format)) \
  OP(PdfFont, 8, GetEmbedded, bool, FRAME, (), ()) \
  OP(PdfFont, 9, GetUnicodeFromCharcode, int, FRAME, (int charcode, char16_t* buffer, int len), (charcode, buffer, len)) \
  OP(PdfFont, 10, SetUnicodeForCharcode, bool, FRAME, (int charcode, const char16_t* buffer), (charcode, buffer)) \
  OP(PdfFont, 11, GetObject, PdsDictionary*, FRAME, (), ())

// Offers nothing but its end: a system font comes from PdfSDK's FindSysFont and serves as the
// input of PdfDoc's CreateFont.
#define KV_PDFSDK_OPS_PsSysFont(OP) \
  OP(PsSysFont, 0, Destroy, void, FRAME, (), ())

// Text lines and words go on at slot 2, so a row added here shifts theirs. A quad can describe a
// rotated shape, which an upright box can only enclose. Both rows return void, so a failure shows
// only in the last error.
#define KV_PDFSDK_OPS_PdsElement(OP) \
  OP(PdsElement, 0, GetBBox, void, FRAME, (PdfRect* bbox), (bbox)) \
  OP(PdsElement, 1, GetQuad, void, FRAME, (PdfQuad* quad), (quad))

// HasTextState, GetNumWords and GetWord keep the last error on success, so a walk over the words
// does not wipe an earlier failure; GetText and GetTextState do reset it. GetTextLineFlags takes
// no lock at all, so its body must not depend on state that the lock guards.
#define KV_PDFSDK_OPS_PdsTextLine(OP) \
  OP(PdsTextLine, 2, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsTextLine, 3, HasTextState, bool, FRAME_KEEP, (), ()) \
  OP(PdsTextLine, 4, GetTextState, void, FRAME, (PdfTextState* text_state), (text_state)) \
  OP(PdsTextLine, 5, GetNumWords, int, FRAME_KEEP, (), ()) \
  OP(PdsTextLine, 6, GetWord, PdsWord*, FRAME_KEEP, (int index), (index)) \
  OP(PdsTextLine, 7, GetTextLineFlags, int, NO_LOCK, (), ())

// GetCharCode fails with 0 here but with -1 in PdsText, so a check copied from one to the other
// would be wrong. GetNumChars keeps the last error on success, while the rows for single
// characters set it anew. GetTextRun returns a run, whose GetTextObject leads to a PdsText.
#define KV_PDFSDK_OPS_PdsWord(OP) \
  OP(PdsWord, 2, GetText, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdsWord, 3, GetNumChars, int, FRAME_KEEP, (), ()) \
  OP(PdsWord, 4, GetCharCode, int, FRAME, (int index), (index)) \
  OP(PdsWord, 5, GetCharText, int, FRAME, (int index, char16_t* buffer, int len), (index, buffer, len)) \
  OP(PdsWord, 6, GetCharTextState, void, FRAME, (int index, PdfTextState* text_state), (index, text_state)) \
  OP(PdsWord, 7, GetCharBBox, void, FRAME, (int index, PdfRect* bbox), (index, bbox)) \
  OP(PdsWord, 8, GetNumTextRuns, int, FRAME, (), ()) \
  OP(PdsWord, 9, GetTextRun, PdsTextRun*, FRAME, (int index), (index))

// A line has only the box and quad of PdsElement. PdsTextLine is its sibling, not derived from it,
// so the text rows do not apply here.
#define KV_PDFSDK_OPS_PdsLine(OP)

// Both character indexes fail with -1, since 0 can be a true index. As FRAME rows, two failed
// calls would look like a run that begins and ends at character 0.
#define KV_PDFSDK_OPS_PdsTextRun(OP) \
  OP(PdsTextRun, 0, GetTextObject, PdsText*, FRAME, (), ()) \
  OP(PdsTextRun, 1, GetFirstCharIndex, int, FRAME_INDEX, (), ()) \
  OP(PdsTextRun, 2, GetLastCharIndex, int, FRAME_INDEX, (), ())

// The handle comes from PdfPage's AcquireTextLineList, which takes a PdsWordList, so a word list
// is acquired first. GetNumTextLines fails with 0, and a loop over the lines then takes no step.
#define KV_PDFSDK_OPS_PdsTextLineList(OP) \
  OP(PdsTextLineList, 0, GetNumTextLines, int, FRAME, (), ()) \
  OP(PdsTextLineList, 1, GetTextLine, PdsTextLine*, FRAME, (int index), (index)) \
  OP(PdsTextLineList, 2, Release, int, FRAME, (), ())

// Has the same form as PdsTextLineList but no base in common with it. The handle comes from
// PdfPage's AcquireWordList. Release fails with 0, so only the last error tells a failure from a
// normal 0.
#define KV_PDFSDK_OPS_PdsWordList(OP) \
  OP(PdsWordList, 0, GetNumWords, int, FRAME, (), ()) \
  OP(PdsWordList, 1, GetWord, PdsWord*, FRAME, (int index), (index)) \
  OP(PdsWordList, 2, Release, int, FRAME, (), ())

// The standard and custom handlers both go on at slot 2. Destroy is listed here alone, so either
// kind is freed through PdfSecurityHandlerDestroy, and PdfDoc's SetSecurityHandler takes this base
// type and so fits both.
#define KV_PDFSDK_OPS_PdfSecurityHandler(OP) \
  OP(PdfSecurityHandler, 0, GetFilter, int, FRAME, (char16_t* buffer, int len), (buffer, len)) \
  OP(PdfSecurityHandler, 1, Destroy, void, FRAME, (), ())

// SetPassword takes the level after the password and returns void, so a failure shows only in the
// last error. A false from HasPassword can be a failure too. The parameters are handed over in
// CreateStandardSecurityHandler; here they can be read but not set.
#define KV_PDFSDK_OPS_PdfStandardSecurityHandler(OP) \
  OP(PdfStandardSecurityHandler, 2, SetPassword, void, FRAME, (const char16_t* password, int level), (password, level)) \
  OP(PdfStandardSecurityHandler, 3, HasPassword, bool, FRAME, (int level), (level)) \
  OP(PdfStandardSecurityHandler, 4, GetParams, bool, FRAME, (PdfStandardSecurityParams* params), (params))

// The decrypt and encrypt callbacks each have a size callback in the slot before them, so they
// belong together as pairs. SetSetAuthoziationDataProc is part of the exported name as it is
// spelled; correcting it would take away the symbol that callers link to. Apart from
// SetAuthorizationData the rows return void, so a failed setter shows only in the last error.
#define KV_PDFSDK_OPS_PdfCustomSecurityHandler(OP) \
  OP(PdfCustomSecurityHandler, 2, SetAuthorizationData, bool, FRAME, (void* data), (data)) \
  OP(PdfCustomSecurityHandler, 3, SetDestroyProc, void, FRAME, (PdfSecurityDestroyProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 4, SetSetAuthoziationDataProc, void, FRAME, (PdfSecuritySetAuthorizationDataProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 5, SetOnInitProc, void, FRAME, (PdfSecurityOnInitProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 6, SetGetPermissionsProc, void, FRAME, (PdfSecurityGetPermissionsProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 7, SetIsMetadataEncryptedProc, void, FRAME, (PdfSecurityIsMetadataEncryptedProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 8, SetUpdateEncryptDictProc, void, FRAME, (PdfSecurityUpdateEncryptDictProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 9, SetAuthorizeOwnerProc, void, FRAME, (PdfSecurityAuthorizeOwnerProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 10, SetGetDecryptSizeProc, void, FRAME, (PdfSecurityGetDecryptSizeProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 11, SetDecryptContentProc, void, FRAME, (PdfSecurityDecryptContentProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 12, SetGetEncryptSizeProc, void, FRAME, (PdfSecurityGetEncryptSizeProc proc), (proc)) \
  OP(PdfCustomSecurityHandler, 13, SetEncryptContentProc, void, FRAME, (PdfSecurityEncryptContentProc proc), (proc))

// Both kinds of signature share these rows and go on at slot 7. The reason, location, contact,
// name and time stamp server describe the signature, so they are set before SignDoc.
// SetTimeStampServer takes three strings of one type, url, user_name and password, so a wrong
// order compiles.
#define KV_PDFSDK_OPS_PdfBaseDigSig(OP) \
  OP(PdfBaseDigSig, 0, Destroy, void, FRAME, (), ()) \
  OP(PdfBaseDigSig, 1, SetReason, bool, FRAME, (const char16_t* reason), (reason)) \
  OP(PdfBaseDigSig, 2, SetLocation, bool, FRAME, (const char16_t* location), (location)) \
  OP(PdfBaseDigSig, 3, SetContactInfo, bool, FRAME, (const char16_t* contact), (contact)) \
  OP(PdfBaseDigSig, 4, SetName, bool, FRAME, (const char16_t* name), (name)) \
  OP(PdfBaseDigSig, 5, SetTimeStampServer, bool, FRAME, (const char16_t* url, const char16_t* user_name, const char16_t* password), (url, user_name, password)) \
  OP(PdfBaseDigSig, 6, SignDoc, bool, FRAME, (PdfDoc* doc, const char16_t* path), (doc, path))

// The file and its password have to be given before the inherited SignDoc is called. Both are
// char16_t strings, so a swap compiles.
#define KV_PDFSDK_OPS_PdfDigSig(OP) \
  OP(PdfDigSig, 7, SetPfxFile, bool, FRAME, (const char16_t* pfx_file, const char16_t* pfx_password), (pfx_file, pfx_password))

// Takes a callback where PdfDigSig takes a PFX file, in the same slot 7. It has to be registered
// before the inherited SignDoc is called.
#define KV_PDFSDK_OPS_PdfCustomDigSig(OP) \
  OP(PdfCustomDigSig, 7, RegisterDigestDataProc, bool, FRAME, (PdfDigestDataProc proc, void* data), (proc, data))

// AddRedaction takes an annotation, and Apply works on the redactions as a whole, so adding comes
// first. ClearRedactions takes no index, so a single one cannot be taken back. The handle comes
// from PdfDoc's GetRedactor.
#define KV_PDFSDK_OPS_PdfRedactor(OP) \
  OP(PdfRedactor, 0, GetNumRedactions, int, FRAME, (), ()) \
  OP(PdfRedactor, 1, AddRedaction, bool, FRAME, (PdfAnnot* redaction), (redaction)) \
  OP(PdfRedactor, 2, ClearRedactions, bool, FRAME, (), ()) \
  OP(PdfRedactor, 3, Apply, bool, FRAME, (bool redact_annotations, PdfCancelProc cancel_proc, void* cancel_data), (redact_annotations, cancel_proc, cancel_data)) \
  OP(PdfRedactor, 4, Destroy, void, FRAME, (), ())

// The conversions come in pairs, to the device and back, with the source first and the result
// last. Page and device types differ, so a swap does not compile. They return void, so a result
// counts only if the last error is "No error". Release pairs with PdfPage's AcquirePageView and
// fails with 0.
#define KV_PDFSDK_OPS_PdfPageView(OP) \
  OP(PdfPageView, 0, Release, int, FRAME, (), ()) \
  OP(PdfPageView, 1, GetDeviceWidth, int, FRAME, (), ()) \
  OP(PdfPageView, 2, GetDeviceHeight, int, FRAME, (), ()) \
  OP(PdfPageView, 3, GetDeviceMatrix, void, FRAME, (PdfMatrix* matrix), (matrix)) \
  OP(PdfPageView, 4, RectToDevice, void, FRAME, (const PdfRect* rect, PdfDevRect* dev_rect), (rect, dev_rect)) \
  OP(PdfPageView, 5, PointToDevice, void, FRAME, (const PdfPoint* point, PdfDevPoint* dev_point), (point, dev_point)) \
  OP(PdfPageView, 6, RectToPage, void, FRAME, (const PdfDevRect* dev_rect, PdfRect* rect), (dev_rect, rect)) \
  OP(PdfPageView, 7, PointToPage, void, FRAME, (const PdfDevPoint* dev_point, PdfPoint* point), (dev_point, point))

// The type is read without the lock. The handle comes from PdfSDK's CreateRenderDeviceContext, and
// no row here frees it.
#define KV_PDFSDK_OPS_PsRenderDeviceContext(OP) \
  OP(PsRenderDeviceContext, 0, GetType, PsRenderDeviceType, NO_LOCK, (), ())

#endif // KESTROVA_PDFSDK_INTERFACE_TABLE_H

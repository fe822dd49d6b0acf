/* kestrovapdfsdk: the PDF engine's flat interface.
 *
 * GetPdfSDK returns the root; every other function takes the object it acts
 * on as its first argument and forwards to that object's interface. No
 * function throws: a failure returns null, false, 0 or, for index and
 * page-number results, -1, and PdfSDKGetErrorType / PdfSDKGetError then say
 * why (the last error, kept per calling thread).
 *
 * Text in is null-terminated UTF-16 (char16_t). Text out fills a caller
 * buffer: with a null buffer the function returns the full length in UTF-16
 * units; otherwise it copies at most len units, writes no terminator and
 * returns the number copied.
 *
 * Objects returned by Create* and Open* functions of the root belong to the
 * caller until their Destroy/Close; Acquire* results are given back with
 * their Release; everything else belongs to its parent. Usable from C and C++.
 */
#ifndef KESTROVAPDFSDK_H
#define KESTROVAPDFSDK_H

#if defined(KV_PDFSDK_BUILDING)
#define KV_PDFSDK_EXPORT __attribute__((visibility("default")))
#else
#define KV_PDFSDK_EXPORT
#endif

#include "kestrovapdfsdk_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The process-wide root, the same object on every call; the first call (and
 * the first after PdfSDKDestroy) loads the built-in settings. Null, with
 * kPdfErrorInitialization recorded, when they cannot be loaded. */
KV_PDFSDK_EXPORT PdfSDK* GetPdfSDK(void);

/* PdfSDK */
/* Frees every document, stream, regular expression, image, system font and
 * digital signature the root still holds; their handles die with them.
 * Render device contexts, commands, form data, security handlers and their
 * registrations stay until the process ends. The root stays usable. Takes
 * no lock and keeps the last error. */
KV_PDFSDK_EXPORT void PdfSDKDestroy(PdfSDK* sdk);

/* The calling thread's last error code (a kPdfError* value; a code the
 * caller set itself passes through). Before anything was recorded it is
 * kPdfErrorUnknown. No lock. */
KV_PDFSDK_EXPORT int PdfSDKGetErrorType(PdfSDK* sdk);

/* The error table's message for the last error code ("No error." after a
 * success), or the empty text for a code not in the table. The engine owns
 * the text. No lock. */
KV_PDFSDK_EXPORT const char* PdfSDKGetError(PdfSDK* sdk);

/* Records type and error as the calling thread's last error; does nothing
 * for a negative type or a null error. No lock. */
KV_PDFSDK_EXPORT void PdfSDKSetError(PdfSDK* sdk, int type, const char* error);

/* The engine's major version (1). No lock. */
KV_PDFSDK_EXPORT int PdfSDKGetVersionMajor(PdfSDK* sdk);

/* The engine's minor version (0). No lock. */
KV_PDFSDK_EXPORT int PdfSDKGetVersionMinor(PdfSDK* sdk);

/* The engine's patch version (0). No lock. */
KV_PDFSDK_EXPORT int PdfSDKGetVersionPatch(PdfSDK* sdk);

/* A new empty document (no pages; an Info dictionary with creation date and
 * creator), owned by the caller until PdfDocClose. Fails with
 * kPdfErrorCreateDocument when MuPDF cannot make it. */
KV_PDFSDK_EXPORT PdfDoc* PdfSDKCreateDoc(PdfSDK* sdk);

/* Opens the PDF file at path (password may be null), owned by the caller
 * until PdfDocClose. An encrypted file opened without the password it needs
 * opens locked: it cannot be saved (kPdfErrorInvalidPassword) and its
 * strings and streams are not decrypted until PdfDocAuthorize at user level
 * succeeds. Fails with kPdfErrorMalformedInput for a null path,
 * kPdfErrorFileNotFound, kPdfErrorOpenDocument, kPdfErrorInvalidPassword,
 * kPdfErrorUnknownEncryption, or kPdfErrorInvalidDocument (no catalog). */
KV_PDFSDK_EXPORT PdfDoc* PdfSDKOpenDoc(PdfSDK* sdk, const char16_t* path, const char16_t* password);

/* Opens a document read from stream (the document shares its bytes);
 * password may be null. Owned by the caller until PdfDocClose. Fails with
 * kPdfErrorMalformedInput for a null or unusable stream, otherwise as
 * PdfSDKOpenDoc. */
KV_PDFSDK_EXPORT PdfDoc* PdfSDKOpenDocFromStream(PdfSDK* sdk, PsStream* stream, const char16_t* password);

/* A new digital signature. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT PdfDigSig* PdfSDKCreateDigSig(PdfSDK* sdk);

/* A new digital signature whose digest a caller procedure makes. Not
 * implemented yet: fails with kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT PdfCustomDigSig* PdfSDKCreateCustomDigSig(PdfSDK* sdk);

/* A new password security handler with the given passwords (null: none)
 * and parameters (method 0 none, 1 RC4 128-bit, 2 AES-128, 3 AES-256 with
 * V 5 R 6; P keeps only its eight permission bits, the reserved ones set).
 * Listed in the root until PdfSecurityHandlerDestroy; a document it is set
 * on keeps it until the document closes. Null params:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfStandardSecurityHandler* PdfSDKCreateStandardSecurityHandler(PdfSDK* sdk, const char16_t* user_password, const char16_t* owner_password, const PdfStandardSecurityParams* params);

/* A new security handler for the filter name, run by caller procedures;
 * every procedure receives client_data (owned by the caller) as its last
 * argument, and none is set yet. Listed in the root until
 * PdfSecurityHandlerDestroy; a document holding it keeps it until it lets
 * it go, and the destroy procedure runs once when the last reference goes.
 * Null name: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfCustomSecurityHandler* PdfSDKCreateCustomSecurityHandler(PdfSDK* sdk, const char16_t* name, void* client_data);

/* Registers proc as the maker of security handlers for the encryption
 * filter name (replacing an earlier entry). Opening a file whose Encrypt
 * Filter is that name calls proc(client_data), which must answer a handler
 * made by PdfSDKCreateCustomSecurityHandler and still listed (anything else:
 * the open fails with kPdfErrorUnknownEncryption); the root keeps the entry
 * until the process ends. Null proc or name: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdfSDKRegisterSecurityHandler(PdfSDK* sdk, PdfSecurityCreateHandlerProc proc, const char16_t* name, void* client_data);

/* Makes the default clipboard handler for an annotation Subtype ("Link",
 * "Widget", "Popup": copies nothing, any other: the general one) in place
 * of one registered before, which is destroyed. The root owns the handler.
 * Null type: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfAnnotHandler* PdfSDKRegisterAnnotHandler(PdfSDK* sdk, const char16_t* type);

/* Makes the default clipboard handler for an action type (its S name) in
 * place of one registered before, which is destroyed. The root owns the
 * handler. Null type: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfActionHandler* PdfSDKRegisterActionHandler(PdfSDK* sdk, const char16_t* type);

/* A new regular expression without a pattern, owned by the root until
 * PsRegexDestroy or PdfSDKDestroy. */
KV_PDFSDK_EXPORT PsRegex* PdfSDKCreateRegex(PdfSDK* sdk);

/* A stream over the file at path, opened in mode; owned by the caller until
 * PsStreamDestroy. Fails with kPdfErrorMalformedInput for a null path and
 * kPdfErrorFileNotFound when the file cannot be opened. */
KV_PDFSDK_EXPORT PsFileStream* PdfSDKCreateFileStream(PdfSDK* sdk, const char16_t* path, PsFileMode mode);

/* A new empty memory stream, owned by the caller until PsStreamDestroy. */
KV_PDFSDK_EXPORT PsMemoryStream* PdfSDKCreateMemStream(PdfSDK* sdk);

/* A stream whose bytes read_proc supplies (client_data is passed back, never
 * freed); owned by the caller until PsStreamDestroy. With a null read_proc
 * its reads fail with kPdfErrorStreamReadProc. */
KV_PDFSDK_EXPORT PsCustomStream* PdfSDKCreateCustomStream(PdfSDK* sdk, PsStreamReadProc read_proc, void* client_data);

/* Calls proc with data whenever an event of type is raised; registering the
 * same pair again changes nothing. Fails with kPdfErrorMalformedInput for a
 * null proc. */
KV_PDFSDK_EXPORT bool PdfSDKRegisterEvent(PdfSDK* sdk, PdfEventType type, PdfEventProc proc, void* data);

/* Removes a registration made with the same type, proc and data; false (no
 * error) when there is none. Fails with kPdfErrorMalformedInput for a null
 * proc. */
KV_PDFSDK_EXPORT bool PdfSDKUnregisterEvent(PdfSDK* sdk, PdfEventType type, PdfEventProc proc, void* data);

/* Fills info with an image file's size and page count, read from the
 * stream (not consumed, still the caller's): a PNG or JPEG gives its size
 * and 1; a TIFF its number of pages (reduced-resolution images not
 * counted), with the size only when that is 1 (0 x 0 otherwise). Fails with
 * kPdfErrorMalformedInput for a null stream or info,
 * kPdfErrorOpenImage for PNG or JPEG data that cannot be read (or a file
 * above 256 MB), kPdfErrorCreateTiff or kPdfErrorTiffFormat for a TIFF, and
 * kPdfErrorNotImplemented for any other format. */
KV_PDFSDK_EXPORT bool PdfSDKReadImageInfo(PdfSDK* sdk, PsStream* image_stream, PdfImageFormat format, PsImageInfo* info);

/* A new zeroed width x height image in kImageDIBFormatRgb32 or
 * kImageDIBFormatArgb, owned by the caller until PsImageDestroy. Fails with
 * kPdfErrorMalformedInput, kPdfErrorInvalidImage (format) or
 * kPdfErrorOutOfMemory. */
KV_PDFSDK_EXPORT PsImage* PdfSDKCreateImage(PdfSDK* sdk, int width, int height, PsImageDIBFormat format);

/* Wraps a platform drawing target (not owned) and its type for page drawing;
 * the root owns the context until the process ends. For kRenderDeviceTypeDirectX
 * device is a cairo_t* the caller creates and keeps alive while drawing (an
 * image surface for previews, a PDF or PostScript surface for printing);
 * kRenderDeviceTypeGDI has no drawing. Fails with kPdfErrorOutOfMemory. */
KV_PDFSDK_EXPORT PsRenderDeviceContext* PdfSDKCreateRenderDeviceContext(PdfSDK* sdk, void* device, PsRenderDeviceType type);

/* Registers plugin (not owned) under name, replacing an earlier one of that
 * name. Fails with kPdfErrorMalformedInput for a null argument and
 * kPdfErrorPluginVersion unless it was built for exactly this engine
 * version. */
KV_PDFSDK_EXPORT bool PdfSDKRegisterPlugin(PdfSDK* sdk, PdfSDKPlugin* plugin, const char16_t* name);

/* The plug-in registered under name; null (no error) when there is none.
 * Fails with kPdfErrorMalformedInput for a null name. */
KV_PDFSDK_EXPORT PdfSDKPlugin* PdfSDKGetPluginByName(PdfSDK* sdk, const char16_t* name);

/* The event being delivered now, valid only inside an event procedure; it
 * belongs to the engine. Fails with kPdfErrorInvalidEvent outside delivery. */
KV_PDFSDK_EXPORT PsEvent* PdfSDKGetEvent(PdfSDK* sdk);

/* A new empty command, owned by the root until PsCommandDestroy or the
 * process ends; name is not used. */
KV_PDFSDK_EXPORT PsCommand* PdfSDKCreateCommand(PdfSDK* sdk, const char16_t* name);

/* Adds a folder to search for system fonts (each folder once). Fails with
 * kPdfErrorMalformedInput for a null path. */
KV_PDFSDK_EXPORT bool PdfSDKAddFontSearchPath(PdfSDK* sdk, const char16_t* path);

/* Finds a system font through fontconfig (the font search paths included):
 * the best face of font_family, bold with the ForceBold flag (0x40000) in
 * font_flags, italic with the Italic flag (0x40), for the language of a Windows
 * codepage (1251 Cyrillic, 932 Japanese, ...; 0 for any). The root owns the
 * result until PsSysFontDestroy or PdfSDKDestroy. Fails with
 * kPdfErrorMalformedInput for a null or empty family and kPdfErrorInvalidFont
 * when no font is found. */
KV_PDFSDK_EXPORT PsSysFont* PdfSDKFindSysFont(PdfSDK* sdk, const char16_t* font_family, int font_flags, PdfFontCodepage codepage);

/* Loads engine settings from a JSON or XML stream over the current ones.
 * Fails with kPdfErrorMalformedInput for a null stream, kPdfErrorDataFormat
 * for another format and kPdfErrorReadData for unreadable or unparsable
 * text. */
KV_PDFSDK_EXPORT bool PdfSDKLoadSettingsFromStream(PdfSDK* sdk, PsStream* settings, PsDataFormat format);

/* Reads FDF (kFormDataFormatFDF) or XFDF (kFormDataFormatXFDF) form data into new form data the root owns until
 * PdfFormDataDestroy; null stream 3. kPdfErrorDataFormat for bytes that are no FDF, for XFDF that is not well-formed
 * UTF-8 XML, declares a DOCTYPE, nests too deep or exceeds 256 MiB (refused before it is read);
 * kPdfErrorNotImplemented for another format (kFormDataFormatUnknown among them) and for XFDF with a sound entry. Unreadable items of XFDF are skipped and logged. */
KV_PDFSDK_EXPORT PdfFormData* PdfSDKLoadFormDataFromStream(PdfSDK* sdk, PsStream* stream, PdfFormDataFormat format);

/* PdfSDKPlugin */
/* Passes the call to the plug-in module's own object, which decides what it
 * frees; the engine has no plug-in of its own. No lock; keeps the last
 * error. */
KV_PDFSDK_EXPORT void PdfSDKPluginDestroy(PdfSDKPlugin* plugin);

/* Passes pdfsdk to the plug-in module's own initialisation and returns its
 * answer; the engine implements no plug-in. No lock. */
KV_PDFSDK_EXPORT bool PdfSDKPluginInitialize(PdfSDKPlugin* plugin, PdfSDK* pdfsdk);

/* The plug-in's own major version, as the plug-in module answers. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetVersionMajor(PdfSDKPlugin* plugin);

/* The plug-in's own minor version, as the plug-in module answers. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetVersionMinor(PdfSDKPlugin* plugin);

/* The plug-in's own patch version, as the plug-in module answers. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetVersionPatch(PdfSDKPlugin* plugin);

/* The engine major version the plug-in was built for; PdfSDKRegisterPlugin
 * compares it with its own. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetPdfSDKVersionMajor(PdfSDKPlugin* plugin);

/* The engine minor version the plug-in was built for. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetPdfSDKVersionMinor(PdfSDKPlugin* plugin);

/* The engine patch version the plug-in was built for. No lock. */
KV_PDFSDK_EXPORT int PdfSDKPluginGetPdfSDKVersionPatch(PdfSDKPlugin* plugin);

/* The root the plug-in was initialised with, as the plug-in module answers.
 * No lock. */
KV_PDFSDK_EXPORT PdfSDK* PdfSDKPluginGetPdfSDK(PdfSDKPlugin* plugin);

/* PdfDoc */
/* Saves to the file at path through a temporary file renamed over it, so a
 * failed save leaves the old file. Fails with kPdfErrorMalformedInput (null
 * path), kPdfErrorInvalidDocument (no pages), kPdfErrorFileNotFound (folder
 * not writable) or kPdfErrorWriteDocument. */
KV_PDFSDK_EXPORT bool PdfDocSave(PdfDoc* doc, const char16_t* path, PdfSaveFlags save_flags);

/* Writes the document into stream, replacing its bytes (an incremental save
 * onto the stream it was opened from appends). Fails with
 * kPdfErrorMalformedInput, kPdfErrorInvalidDocument (no pages) or
 * kPdfErrorWriteDocument. */
KV_PDFSDK_EXPORT bool PdfDocSaveToStream(PdfDoc* doc, PsStream* stream, PdfSaveFlags flags);

/* Gives up the caller's reference and every acquired page's; the document
 * (will-close event) and its pages, objects and undo steps are freed.
 * Returns how many page references it dropped with it. */
KV_PDFSDK_EXPORT int PdfDocClose(PdfDoc* doc);

/* User level: true at once for a document that is not locked. A
 * standard-encrypted file opened without its password is finished here: a
 * fresh standard handler is handed to callback (which sets a password on
 * it; false: kPdfErrorUnknownEncryption), and the user password it set
 * (none: the empty one), then its owner password, must open the file (else
 * kPdfErrorInvalidPassword, still locked); the handler then becomes the
 * document's, keeping the file's own encryption. A file of a custom filter whose handler
 * refused it at opening is finished here: a fresh handler from the
 * registered procedure is handed to callback (which sets its authorisation
 * data; false: kPdfErrorUnknownEncryption), its on-init procedure must
 * accept (else kPdfErrorInvalidPassword), and every object is then
 * decrypted through its procedures (decrypt procedures missing, or sizes
 * they answer outside their buffers: kPdfErrorMalformedInput). When the
 * catalogue cannot then be loaded, or the cross-reference data had to be
 * rebuilt on the way, it is rebuilt from the file, the on-init procedure
 * checks the new trailer (refusing: kPdfErrorUnknownEncryption) and every
 * object is decrypted again; data rebuilt already at opening, or still no
 * catalogue: kPdfErrorOpenDocument.
 * Owner: true when unsecured, else hands the document's handler to
 * callback and answers, for a custom handler, its authorise-owner
 * procedure, else whether the owner password opens the file: the one
 * callback set on the handler, else the one the file was opened with. Null
 * callback or refusal: kPdfErrorMalformedInput; other levels:
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT bool PdfDocAuthorize(PdfDoc* doc, PdfPermissionLevel perm, PdfGetAuthDataProc callback, void* client_data);

/* Whether the file has an Encrypt entry. Fails with kPdfErrorInvalidDocument
 * for a document made in memory. */
KV_PDFSDK_EXPORT bool PdfDocIsSecured(PdfDoc* doc);

/* Sets the handler whose encryption the next saves write (always in full);
 * null, a handler with method 0 or with two empty passwords: the next save
 * is unencrypted. The document's own handler (PdfDocGetSecurityHandler)
 * unchanged keeps the file's encryption; changed, it needs owner rights
 * (opened with the owner password, or PdfDocAuthorize at owner level), else
 * the save fails with kPdfErrorPermissionDenied. With a custom handler (set
 * here, or the one a file was opened through) every save is written in
 * full, each string and stream through its encrypt procedures (object
 * streams as a whole; the cross-reference stream, the Encrypt dictionary,
 * signature contents and metadata it reports unencrypted stay in the
 * clear), under the Encrypt dictionary its update procedure fills; the
 * document in memory stays decrypted. Encrypt procedures missing, or sizes
 * they answer outside their buffers: the save fails with
 * kPdfErrorMalformedInput and the target is left as it was. The document
 * keeps the handler until it closes. A handle that is no engine handler:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdfDocSetSecurityHandler(PdfDoc* doc, PdfSecurityHandler* handler);

/* The handler set for saving, else one describing the opened file's
 * encryption (owned by the document); null for an unencrypted file or after
 * a null handler was set. */
KV_PDFSDK_EXPORT PdfSecurityHandler* PdfDocGetSecurityHandler(PdfDoc* doc);

/* The number of pages. Fails with kPdfErrorInvalidDocument when the page
 * tree cannot be read. */
KV_PDFSDK_EXPORT int PdfDocGetNumPages(PdfDoc* doc);

/* Page page_num (from 0), one more reference to the same page object while
 * it lives; give each back with PdfPageRelease. Fails with
 * kPdfErrorIndexOutOfBounds, or kPdfErrorInvalidObject when the page tree
 * has no dictionary for it. */
KV_PDFSDK_EXPORT PdfPage* PdfDocAcquirePage(PdfDoc* doc, int page_num);

/* Inserts a new empty page at index (0 to page count; -1 means 0) with a
 * MediaBox of media_box's width and height at the origin, and returns it
 * acquired (PdfPageRelease). Fails with kPdfErrorMalformedInput or
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdfPage* PdfDocCreatePage(PdfDoc* doc, int index, const PdfRect* media_box);

/* Deletes pages index_from to index_to; a cancelled call keeps what it
 * deleted. Fails with kPdfErrorIndexOutOfBounds (also for deleting every
 * page), kPdfErrorObjectInUse (a page is acquired) or kPdfErrorCancelled. */
KV_PDFSDK_EXPORT bool PdfDocDeletePages(PdfDoc* doc, int index_from, int index_to, PdfCancelProc cancel_proc, void* cancel_data);

/* Copies src_doc's pages index_from to index_to (none when to < from) after
 * page index (-1: at the start), with their annotations and page open and
 * close actions, which go through the clipboard handlers (one a handler
 * refuses is left out). Fails with kPdfErrorMalformedInput,
 * kPdfErrorInvalidPageObject (source range), kPdfErrorInsertPage (index),
 * kPdfErrorCancelled, or a handler's kPdfErrorAnnotCopy,
 * kPdfErrorAnnotPaste, kPdfErrorActionCopy, kPdfErrorActionPaste. */
KV_PDFSDK_EXPORT bool PdfDocInsertPages(PdfDoc* doc, int index, PdfDoc* src_doc, int index_from, int index_to, PdfPageInsertFlags insert_flags, PdfCancelProc cancel_proc, void* cancel_data);

/* Moves page index_from to index_to; acquired pages follow. Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorInvalidPageObject. */
KV_PDFSDK_EXPORT bool PdfDocMovePage(PdfDoc* doc, int index_to, int index_from);

/* The number of entries in the catalog's JavaScript name tree (0 without
 * one). */
KV_PDFSDK_EXPORT int PdfDocGetNumDocumentJavaScripts(PdfDoc* doc);

/* The script of the JavaScript name tree's entry index (its JS string or
 * stream), by the buffer convention; empty for an index out of range. */
KV_PDFSDK_EXPORT int PdfDocGetDocumentJavaScript(PdfDoc* doc, int index, char16_t* buffer, int len);

/* The name of the JavaScript name tree's entry index, by the buffer
 * convention; empty for an index out of range. */
KV_PDFSDK_EXPORT int PdfDocGetDocumentJavaScriptName(PdfDoc* doc, int index, char16_t* buffer, int len);

/* The number of fields in the form's calculation order (CO), 0 without one.
 * Fails with kPdfErrorInvalidDocument for a document without a catalog. */
KV_PDFSDK_EXPORT int PdfDocGetNumCalculatedFormFields(PdfDoc* doc);

/* The field at an index of the calculation order, owned by the document;
 * null for an index or entry without a field. */
KV_PDFSDK_EXPORT PdfFormField* PdfDocGetCalculatedFormField(PdfDoc* doc, int index);

/* The number of fields of the document's interactive form (one per full
 * name). Fails with kPdfErrorInvalidDocument without a catalog. */
KV_PDFSDK_EXPORT int PdfDocGetNumFormFields(PdfDoc* doc);

/* The field at an index, owned by the document; fails with
 * kPdfErrorIndexOutOfBounds outside 0 .. count - 1. */
KV_PDFSDK_EXPORT PdfFormField* PdfDocGetFormField(PdfDoc* doc, int index);

/* The field of a full name, else the first below it; null when none, and
 * kPdfErrorMalformedInput for a null name. Owned by the document. */
KV_PDFSDK_EXPORT PdfFormField* PdfDocGetFormFieldByName(PdfDoc* doc, const char16_t* buffer);

/* The information entry key (Title, Author, ...) by the buffer convention,
 * from the Info dictionary before PDF 2.0 and from XMP where the metadata
 * has it (after PDF 1.3); empty when absent. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT int PdfDocGetInfo(PdfDoc* doc, const char16_t* key, char16_t* buffer, int len);

/* Sets information entry key to info: in the XMP metadata from PDF 1.4 and,
 * before PDF 2.0, in the Info dictionary (made when missing). Fails with
 * kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT bool PdfDocSetInfo(PdfDoc* doc, const char16_t* key, const char16_t* info);

/* The outline's root item (the catalog's /Outlines), null when the
 * document has none. Owned by the document, valid while it is open. Fails
 * with kPdfErrorInvalidDocument when there is no catalog. */
KV_PDFSDK_EXPORT PdfBookmark* PdfDocGetBookmarkRoot(PdfDoc* doc);

/* The outline's root item, made first as a new empty /Outlines dictionary
 * when the document has none. Owned by the document. Fails with
 * kPdfErrorInvalidBookmark (null) when no root can be had. */
KV_PDFSDK_EXPORT PdfBookmark* PdfDocCreateBookmarkRoot(PdfDoc* doc);

/* The document's redactor, made on first use; it belongs to the document
 * and lives as long. */
KV_PDFSDK_EXPORT PdfRedactor* PdfDocGetRedactor(PdfDoc* doc);

/* The number of entries in the catalog's Alternates Kids; without them 1 for
 * a document with a structure tree, else 0. */
KV_PDFSDK_EXPORT int PdfDocGetNumAlternates(PdfDoc* doc);

/* The alternate at index with one more reference, released with
 * PdfAlternateRelease: an HTML entry of the catalog's Alternates Kids, else,
 * with a structure tree and no Alternates, the one alternate standing for
 * the tree (every index). Fails with kPdfErrorAlternateNotFound and, for an
 * entry that is no HTML dictionary, kPdfErrorInvalidAlternate. */
KV_PDFSDK_EXPORT PdfAlternate* PdfDocAcquireAlternate(PdfDoc* doc, int index);

/* Makes nothing yet: always returns null, with no error. Objects are made
 * with the typed PdfDocCreate*Object functions. */
KV_PDFSDK_EXPORT PdsObject* PdfDocCreatePdsObject(PdfDoc* doc, PdfObjectType type, bool indirect);

/* The document's XMP metadata, read from the catalog on first use; it
 * belongs to the document. */
KV_PDFSDK_EXPORT PsMetadata* PdfDocGetMetadata(PdfDoc* doc);

/* The catalog's Lang by the buffer convention; empty when absent. Fails with
 * kPdfErrorInvalidDocument for an unreadable catalog. */
KV_PDFSDK_EXPORT int PdfDocGetLang(PdfDoc* doc, char16_t* buffer, int len);

/* Sets the catalog's Lang. Fails with kPdfErrorMalformedInput for a null
 * lang and kPdfErrorInvalidDocument without a catalog. */
KV_PDFSDK_EXPORT bool PdfDocSetLang(PdfDoc* doc, const char16_t* lang);

/* Embeds the program of font (a font of this document) where the pages'
 * text uses it and the file does not embed it: the standard 14 get the URW
 * base-35 faces, other names the system font of that family. With subset,
 * only the glyphs the text uses, under a new six-letter tag; codes, widths
 * and encoding stay. Type 3 and embedded fonts are left alone. Fails with
 * kPdfErrorMalformedInput for a font of no document here and
 * kPdfErrorCancelled when cancel_proc answers non-zero (work done stays). */
KV_PDFSDK_EXPORT bool PdfDocEmbedFont(PdfDoc* doc, PdfFont* font, bool subset, PdfCancelProc cancel_proc, void* cancel_data);

/* PdfDocEmbedFont for every font the pages' text uses; fonts of earlier
 * calls are embedded again. Fails with kPdfErrorCancelled when cancel_proc
 * answers non-zero (work done stays). */
KV_PDFSDK_EXPORT bool PdfDocEmbedFonts(PdfDoc* doc, bool subset, PdfCancelProc cancel_proc, void* cancel_data);

/* The trailer dictionary, owned by the document; null (no error) for a
 * document made in memory. */
KV_PDFSDK_EXPORT PdsDictionary* PdfDocGetTrailerObject(PdfDoc* doc);

/* The catalog dictionary, owned by the document; null when there is none. */
KV_PDFSDK_EXPORT PdsDictionary* PdfDocGetRootObject(PdfDoc* doc);

/* The Info dictionary, owned by the document; null when there is none. */
KV_PDFSDK_EXPORT PdsDictionary* PdfDocGetInfoObject(PdfDoc* doc);

/* A new empty dictionary owned by the document, an indirect object when
 * indirect is true. */
KV_PDFSDK_EXPORT PdsDictionary* PdfDocCreateDictObject(PdfDoc* doc, bool indirect);

/* A new empty array owned by the document, an indirect object when indirect
 * is true. */
KV_PDFSDK_EXPORT PdsArray* PdfDocCreateArrayObject(PdfDoc* doc, bool indirect);

/* A new boolean owned by the document, an indirect object when indirect is
 * true. */
KV_PDFSDK_EXPORT PdsBoolean* PdfDocCreateBooleanObject(PdfDoc* doc, bool indirect, bool value);

/* A new name (value in UTF-8) owned by the document. Fails with
 * kPdfErrorMalformedInput for a null value. */
KV_PDFSDK_EXPORT PdsName* PdfDocCreateNameObject(PdfDoc* doc, bool indirect, const char16_t* value);

/* A new text string owned by the document, written as hex when hex is true.
 * Fails with kPdfErrorMalformedInput for a null value. */
KV_PDFSDK_EXPORT PdsString* PdfDocCreateStringObject(PdfDoc* doc, bool indirect, const char16_t* value, bool hex);

/* A new integer number owned by the document, an indirect object when
 * indirect is true. */
KV_PDFSDK_EXPORT PdsNumber* PdfDocCreateIntObject(PdfDoc* doc, bool indirect, int value);

/* A new real number owned by the document, an indirect object when indirect
 * is true. */
KV_PDFSDK_EXPORT PdsNumber* PdfDocCreateNumberObject(PdfDoc* doc, bool indirect, float value);

/* A new indirect stream of size bytes copied from buffer, its dictionary
 * dict (a new unplaced dictionary of this document) or an empty one. Fails
 * with kPdfErrorMalformedInput unless indirect with a buffer and size >= 0,
 * and kPdfErrorInvalidObject for any other dict. */
KV_PDFSDK_EXPORT PdsStream* PdfDocCreateStreamObject(PdfDoc* doc, bool indirect, PdsDictionary* dict, const uint8_t* buffer, int size);

/* A new indirect image XObject, owned by the document, from image data
 * (the stream is read, not consumed). A JPEG keeps its bytes under
 * DCTDecode with DeviceGray, DeviceRGB or DeviceCMYK by its components (an
 * inverted Decode for Adobe CMYK); a PNG becomes 8-bit DeviceGray or
 * DeviceRGB samples (palettes expanded, 16-bit samples cut to 8) with its
 * alpha or tRNS chunk as a DeviceGray soft mask. For TIFF, page_index
 * (0-based, in PageNumber order, reduced-resolution directories skipped)
 * picks the page: a single-strip Group 4 or Deflate page keeps its stored
 * bytes, 8-bit gray, RGB and CMYK and 1-bit gray pages keep their samples,
 * other kinds are composited over white into gray or RGB; a page whose
 * size in points (from its resolution, 72 dpi without one) differs from its
 * pixels, with transfer functions, or with an Orientation other than
 * top-left, is returned as a form XObject placing the image; its BBox is
 * the page as shown (sides swapped for Orientation 5 to 8), the samples
 * stay as stored and the form mirrors or turns them into view. Fails with kPdfErrorMalformedInput for a null stream or a TIFF
 * page index out of range, kPdfErrorOpenImage for PNG or JPEG data that
 * cannot be read (or above 256 MB), kPdfErrorImageFormat for formats other
 * than PNG, JPEG and TIFF, kPdfErrorCreateTiff for data libtiff cannot open,
 * kPdfErrorTiffFormat for 16-bit or floating-point samples or an image too
 * large to read, and kPdfErrorReadTiff for unreadable sample data. */
KV_PDFSDK_EXPORT PdsStream* PdfDocCreateXObjectFromImage(PdfDoc* doc, PsStream* image_data, PdfImageFormat format, int page_index);

/* Indirect object obj_id, owned by the document; null (no error) for an id
 * that is not positive or has no object. */
KV_PDFSDK_EXPORT PdsObject* PdfDocGetObjectById(PdfDoc* doc, int obj_id);

/* Makes the catalog's StructTreeRoot with an empty indirect ParentTree and
 * ParentTreeNextKey 0 when it has none (events kEventStructTreeWillCreate
 * and kEventStructTreeDidCreate), and returns the document's structure tree,
 * owned by the document. Null on failure. */
KV_PDFSDK_EXPORT PdsStructTree* PdfDocCreateStructTree(PdfDoc* doc);

/* The document's structure tree, owned by the document; null (no error)
 * when the catalog has no StructTreeRoot. */
KV_PDFSDK_EXPORT PdsStructTree* PdfDocGetStructTree(PdfDoc* doc);

/* Removes StructTreeRoot from the catalog (its K, ParentTree,
 * ParentTreeNextKey, RoleMap and ClassMap first); marked content and
 * StructParents keys stay. Element handles stay valid. True. */
KV_PDFSDK_EXPORT bool PdfDocRemoveStructTree(PdfDoc* doc);

/* Removes the outline: the root loses /First, /Last and /Count (between a
 * bookmark will-change and did-change event named "Count") and the
 * catalog loses /Outlines. Bookmark handles stay valid but no longer
 * belong to the outline. True, also when there was no outline. */
KV_PDFSDK_EXPORT bool PdfDocRemoveBookmarks(PdfDoc* doc);

/* Adds an outline item under the outline root for every H1 to H5 heading
 * of the structure tree (after role mapping), nested by level, titled with
 * the heading's text (its type when it has none) and going to its page;
 * headings on no page are passed by with their kids. Fails with
 * kPdfErrorInvalidStructTree without a structure tree and
 * kPdfErrorCancelled when cancel_proc asks to stop. */
KV_PDFSDK_EXPORT bool PdfDocCreateBookmarks(PdfDoc* doc, PdfCancelProc cancel_proc, void* cancel_data);

/* Gives every font whose text has a code without Unicode a new ToUnicode
 * CMap: each used code with its text, the font's own mapping, or a space
 * where nothing is known. Fails with kPdfErrorCancelled when cancel_proc
 * answers non-zero. */
KV_PDFSDK_EXPORT bool PdfDocAddFontMissingUnicode(PdfDoc* doc, PdfCancelProc cancel_proc, void* cancel_data);

/* The catalog's name tree under name in /Names (the name as UTF-8). When
 * it is missing and create is set, a new empty tree is made (and /Names
 * before it when needed); when missing otherwise, null with no error.
 * Owned by the document, one handle per tree. Fails with
 * kPdfErrorMalformedInput for a null name. */
KV_PDFSDK_EXPORT PdfNameTree* PdfDocGetNameTree(PdfDoc* doc, const char16_t* name, bool create);

/* Removes a name tree. Fails with kPdfErrorMalformedInput for a null name;
 * otherwise not implemented yet: fails with kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT bool PdfDocRemoveNameTree(PdfDoc* doc, const char16_t* name);

/* The index of the page whose dictionary is page_dict; -1 on failure. Fails
 * with kPdfErrorMalformedInput for null and kPdfErrorInvalidObject for an
 * object of another document or not a page of this one. */
KV_PDFSDK_EXPORT int PdfDocGetPageNumFromObject(PdfDoc* doc, PdsObject* page_dict);

/* The document's annotation object for an annotation dictionary, made once and
 * owned by the document; a shown annotation without an appearance gets one
 * made. Fails with kPdfErrorMalformedInput (null) for no dictionary of this
 * document. */
KV_PDFSDK_EXPORT PdfAnnot* PdfDocGetAnnotFromObject(PdfDoc* doc, PdsObject* annot_dict);

/* The bookmark of an outline item dictionary of this document, the same
 * handle for every request. Owned by the document. Fails with
 * kPdfErrorMalformedInput (null) for a null object, one of another
 * document or one that is no dictionary. */
KV_PDFSDK_EXPORT PdfBookmark* PdfDocGetBookmarkFromObject(PdfDoc* doc, PdsObject* bookmark_obj);

/* The action of an action dictionary of this document, the same handle for
 * every request; its view destination comes from /D. Owned by the
 * document. Fails with kPdfErrorMalformedInput (null) for a null object,
 * one of another document or one that is no dictionary. */
KV_PDFSDK_EXPORT PdfAction* PdfDocGetActionFromObject(PdfDoc* doc, PdsObject* action_obj);

/* A new go-to action (a new indirect dictionary) whose /D is the
 * destination. Owned by the document. Fails with kPdfErrorMalformedInput
 * (null) for a null destination or one of another document. */
KV_PDFSDK_EXPORT PdfAction* PdfDocGetActionFromViewDest(PdfDoc* doc, PdfViewDestination* dest);

/* The view destination of a destination object of this document: an array
 * itself; a name or string through the /Dests name tree, then the
 * catalog's /Dests (a dictionary value gives its /D). Null, with no error,
 * when it resolves to nothing. Owned by the document, the same handle for
 * the same object. Fails with kPdfErrorMalformedInput for a null object
 * or one of another document. */
KV_PDFSDK_EXPORT PdfViewDestination* PdfDocGetViewDestinationFromObject(PdfDoc* doc, PdsObject* dest_obj);

/* A new destination array [page fit numbers...] naming page page_num (from
 * 0) by reference: XYZ takes rect's left and top and zoom, FitH and FitBH
 * its top, FitV and FitBV its left, FitR left, bottom, right and top. Owned
 * by the document. Fails with kPdfErrorMalformedInput for a page out of
 * range, kDestFitUnknown or a null rect, and with kPdfErrorViewDestFitType
 * for another unknown fit type, before anything is made. */
KV_PDFSDK_EXPORT PdfViewDestination* PdfDocCreateViewDestination(PdfDoc* doc, int page_num, PdfDestFitType fit_type, const PdfRect* rect, float zoom);

/* Makes a form page object from a form XObject stream. Not implemented yet:
 * fails with kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT PdsForm* PdfDocCreateFormFromObject(PdfDoc* doc, PdsStream* stream, const PdfMatrix* matrix);

/* A new action dictionary (/Type /Action, /S the type's name; "Unknown"
 * for kActionUnknown and values outside the enumeration). Owned by the
 * document. */
KV_PDFSDK_EXPORT PdfAction* PdfDocCreateAction(PdfDoc* doc, PdfActionType type);

/* Makes an empty content. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT PdsContent* PdfDocCreateContent(PdfDoc* doc);

/* Makes a colour space of a family. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT PdfColorSpace* PdfDocCreateColorSpace(PdfDoc* doc, PdfColorSpaceFamily cs_family);

/* A composite (Identity-H) font embedding the whole program of sys_font,
 * made once per system font and charset and owned by the document. Fails
 * with kPdfErrorMalformedInput for a null or unknown sys_font,
 * kPdfErrorNotImplemented for flags other than 0, kPdfErrorInvalidFont when
 * the font file cannot be read and kPdfErrorWriteFont when it cannot be
 * written. */
KV_PDFSDK_EXPORT PdfFont* PdfDocCreateFont(PdfDoc* doc, PsSysFont* sys_font, int charset, int flags);

/* Starts a new undo step titled title at the end of the undo list (owned by
 * the document; client_data is kept, never freed); recording begins with
 * PdfDocUndoBeginOperation. Fails with kPdfErrorMalformedInput for a null
 * title. */
KV_PDFSDK_EXPORT PdfDocUndo* PdfDocCreateUndo(PdfDoc* doc, const char16_t* title, void* client_data);

/* The number of steps in the undo list. */
KV_PDFSDK_EXPORT int PdfDocGetNumUndos(PdfDoc* doc);

/* Undo step index (0 the oldest), owned by the document. Fails with
 * kPdfErrorMalformedInput for an index out of range. */
KV_PDFSDK_EXPORT PdfDocUndo* PdfDocGetUndo(PdfDoc* doc, int index);

/* Destroys the undo steps after the first index ones, newest first (a
 * negative index keeps all). Fails with kPdfErrorMalformedInput for a step
 * still executing. */
KV_PDFSDK_EXPORT bool PdfDocClearUndos(PdfDoc* doc, int index);

/* The number of steps in the redo list. */
KV_PDFSDK_EXPORT int PdfDocGetNumRedos(PdfDoc* doc);

/* Redo step index (0 the oldest), owned by the document. Fails with
 * kPdfErrorMalformedInput for an index out of range. */
KV_PDFSDK_EXPORT PdfDocUndo* PdfDocGetRedo(PdfDoc* doc, int index);

/* Destroys the redo steps after the first count ones, newest first (a
 * negative count keeps all). Fails with kPdfErrorMalformedInput for a step
 * still executing. */
KV_PDFSDK_EXPORT bool PdfDocClearRedos(PdfDoc* doc, int count);

/* The document's PdfDocFlags (kDocNeedsSave, kDocIsModified, ...). */
KV_PDFSDK_EXPORT int PdfDocGetFlags(PdfDoc* doc);

/* Clears every document flag (with the flag events when they change). */
KV_PDFSDK_EXPORT bool PdfDocClearFlags(PdfDoc* doc);

/* The permission bits of an encrypted document, -1 for an unencrypted file
 * and 0 for a document made in memory. */
KV_PDFSDK_EXPORT int PdfDocGetUserPermissions(PdfDoc* doc);

/* The PDF version times ten (17 for 1.7; 17 for a document made in memory).
 * Fails with kPdfErrorInvalidDocument when it cannot be read. */
KV_PDFSDK_EXPORT int PdfDocGetVersion(PdfDoc* doc);

/* Sets the version written on save (version times ten); a change asks for a
 * full save. Always true. */
KV_PDFSDK_EXPORT bool PdfDocSetVersion(PdfDoc* doc, int version);

/* Marks the XMP metadata for kPdfStandardPDFUA when flags has it and writes
 * the metadata into the catalog. */
KV_PDFSDK_EXPORT bool PdfDocSetPdfStandard(PdfDoc* doc, int flags);

/* A new conversion of pages to one TIFF (8-bit RGBA pages, alpha
 * unassociated, resolution tags from the dpi; 72 dpi and kRenderAnnot until
 * PdfTiffConversionSetParams), owned by the document until
 * PdfConversionDestroy or the document's close. A save draws up to three
 * pages at once and writes one more, on threads of the engine's own (an
 * image of width x height x 4 bytes each); the cancel procedure and a custom
 * stream's procedures are called on the calling thread only. Fails with
 * kPdfErrorOutOfMemory. */
KV_PDFSDK_EXPORT PdfTiffConversion* PdfDocCreateTiffConversion(PdfDoc* doc);

/* The fields' values and the exportable annotations as new form data (FDF or XFDF), owned by the root until PdfFormDataDestroy;
 * format 0 kPdfErrorMalformedInput, others kPdfErrorNotImplemented, a document not read from a file kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT PdfFormData* PdfDocExportFormData(PdfDoc* doc, const char16_t* doc_name, PdfFormDataFormat format);

/* Sets the fields of the form data's Fields and appends its Annots to their pages; true on success. Fails with
 * kPdfErrorMalformedInput without an FDF dictionary or for a page the document lacks (what came before stays). */
KV_PDFSDK_EXPORT bool PdfDocImportFormData(PdfDoc* doc, PdfFormData* data);

/* PdfDocUndo */
/* Starts recording: the object changes that follow become entries of this
 * step until PdfDocUndoEndOperation (steps nest). */
KV_PDFSDK_EXPORT bool PdfDocUndoBeginOperation(PdfDocUndo* obj);

/* Stops the recording begun by PdfDocUndoBeginOperation. Fails with
 * kPdfErrorMalformedInput when this step is not the one recording now. */
KV_PDFSDK_EXPORT bool PdfDocUndoEndOperation(PdfDocUndo* obj);

/* The number of changes the step holds. */
KV_PDFSDK_EXPORT int PdfDocUndoGetNumEntries(PdfDocUndo* obj);

/* Undoes the step (a redo step: redoes it), first executing the newer steps
 * of its list, and moves it to the other list; a failed step is rolled back.
 * Fails with kPdfErrorMalformedInput for a step no longer listed or already
 * executing, or with the failing change's code. */
KV_PDFSDK_EXPORT bool PdfDocUndoExecute(PdfDocUndo* obj);

/* The step's title by the buffer convention. */
KV_PDFSDK_EXPORT int PdfDocUndoGetTitle(PdfDocUndo* obj, char16_t* buffer, int len);

/* The client data given to PdfDocCreateUndo, unchanged. */
KV_PDFSDK_EXPORT void* PdfDocUndoGetData(PdfDocUndo* obj);

/* PdfConversion */
/* Takes the conversion out of its document's list and frees it; one no
 * longer listed is left alone. */
KV_PDFSDK_EXPORT void PdfConversionDestroy(PdfConversion* obj);

/* Adds page index to the pages to convert (a page added twice is converted
 * once; pages convert in order; with none added, every page). Fails with
 * kPdfErrorMalformedInput for an index outside the pages. */
KV_PDFSDK_EXPORT bool PdfConversionAddPage(PdfConversion* obj, int index, PdfCancelProc cancel_proc, void* cancel_data);

/* Converts into the file at path, written to a temporary file beside it
 * and renamed over it when complete. Fails with kPdfErrorMalformedInput,
 * kPdfErrorWriteData, kPdfErrorCancelled or the conversion's own code. */
KV_PDFSDK_EXPORT bool PdfConversionSave(PdfConversion* obj, const char16_t* path, PdfCancelProc cancel_proc, void* cancel_data);

/* Converts into an engine stream. Fails with kPdfErrorMalformedInput for a
 * null or foreign stream, kPdfErrorCancelled or the conversion's own code. */
KV_PDFSDK_EXPORT bool PdfConversionSaveToStream(PdfConversion* obj, PsStream* stream, PdfCancelProc cancel_proc, void* cancel_data);

/* PdfTiffConversion (a PdfConversion: the PdfConversion functions take it too) */
/* Sets the TIFF conversion's resolution (dots per inch) and page render
 * flags for the next save. A save then fails with kPdfErrorMalformedInput
 * for a resolution that is not positive and kPdfErrorWriteImage for a page
 * raster too large to hold; kPdfErrorCreateTiff when libtiff cannot write.
 * Fails with kPdfErrorMalformedInput for a null params. */
KV_PDFSDK_EXPORT bool PdfTiffConversionSetParams(PdfTiffConversion* obj, const PdfTiffParams* params);

/* PsStream */
/* Frees the stream; a custom stream calls its destroy procedure. A document
 * opened from a file or memory stream keeps the bytes. */
KV_PDFSDK_EXPORT void PsStreamDestroy(PsStream* obj);

/* Whether the position has reached the end; always false for a custom
 * stream. */
KV_PDFSDK_EXPORT bool PsStreamIsEof(PsStream* obj);

/* The stream's size in bytes (low 32 bits). A custom stream asks its size
 * procedure and fails with kPdfErrorStreamSizeProc without one. */
KV_PDFSDK_EXPORT int PsStreamGetSize(PsStream* obj);

/* Reads exactly size bytes at offset into buffer. Fails with
 * kPdfErrorMalformedInput for a null buffer and kPdfErrorReadData when they
 * are not all there (a custom stream without read procedure:
 * kPdfErrorStreamReadProc). */
KV_PDFSDK_EXPORT bool PsStreamRead(PsStream* obj, int offset, uint8_t* buffer, int size);

/* Writes size bytes from buffer at offset, growing the stream as needed.
 * Fails with kPdfErrorMalformedInput for a null buffer and
 * kPdfErrorWriteData when refused (a custom stream without write procedure:
 * kPdfErrorStreamWriteProc). */
KV_PDFSDK_EXPORT bool PsStreamWrite(PsStream* obj, int offset, const uint8_t* buffer, int size);

/* The position after the last read or write (low 32 bits); always 0 for a
 * custom stream. */
KV_PDFSDK_EXPORT int PsStreamGetPos(PsStream* obj);

/* Writes buffered bytes out (a file stream); true for a memory stream, false
 * for a custom stream. */
KV_PDFSDK_EXPORT bool PsStreamFlush(PsStream* obj);

/* The engine's internal byte source behind the stream, opaque to callers. */
KV_PDFSDK_EXPORT void* PsStreamGetStream(PsStream* obj);

/* kFileStream, kMemoryStream or kProcStream. */
KV_PDFSDK_EXPORT PdfStreamType PsStreamGetType(PsStream* obj);

/* PsMemoryStream (a PsStream: the PsStream functions take it too) */
/* Sets the data size, zero-filling growth; false (no error) for a size below
 * the position or one that cannot be allocated. */
KV_PDFSDK_EXPORT bool PsMemoryStreamResize(PsMemoryStream* obj, int size);

/* PsCustomStream (a PsStream: the PsStream functions take it too) */
/* Replaces the read procedure (null: reads fail with
 * kPdfErrorStreamReadProc). */
KV_PDFSDK_EXPORT void PsCustomStreamSetReadProc(PsCustomStream* obj, PsStreamReadProc proc);

/* Replaces the write procedure (null: writes fail with
 * kPdfErrorStreamWriteProc). */
KV_PDFSDK_EXPORT void PsCustomStreamSetWriteProc(PsCustomStream* obj, PsStreamWriteProc proc);

/* Sets the procedure called with the client data when the stream is freed. */
KV_PDFSDK_EXPORT void PsCustomStreamSetDestroyProc(PsCustomStream* obj, PsStreamDestroyProc proc);

/* Replaces the size procedure (null: sizes fail with
 * kPdfErrorStreamSizeProc). */
KV_PDFSDK_EXPORT void PsCustomStreamSetGetSizeProc(PsCustomStream* obj, PsStreamGetSizeProc proc);

/* PsRegex */
/* Frees the regular expression. */
KV_PDFSDK_EXPORT void PsRegexDestroy(PsRegex* obj);

/* Compiles pattern (case-insensitive) and clears the results. A pattern
 * that does not compile fails with kPdfErrorUnknown and the one before
 * stays; null: kPdfErrorMalformedInput.
 *
 * The grammar is ECMAScript's (ECMA-262): "^" and "$" are the start and
 * the end of the searched text only (never a line's); "." is any character
 * but \n, \r, U+2028 and U+2029; \d is [0-9] and \w [A-Za-z0-9_]; "[^]"
 * is any character and "[]" none; "[" and "&" inside a class are plain
 * characters. Where the matcher still differs: a back-reference to a group
 * that took no part in the match fails (ECMAScript matches it as empty),
 * \D, \W and \b follow Unicode, and letter cases fold by Unicode's simple
 * case folding. */
KV_PDFSDK_EXPORT bool PsRegexSetPattern(PsRegex* obj, const char16_t* pattern);

/* Searches text from position (the part from there searched as a text of
 * its own) for the first match; false without a match, an empty text or a
 * pattern. A position outside the text: kPdfErrorIndexOutOfBounds; a search
 * over its time or stack limit: kPdfErrorRegexSearch; null text:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PsRegexSearch(PsRegex* obj, const char16_t* text, int position);

/* The text of the last match, by the buffer rule (a null buffer gives the
 * length). */
KV_PDFSDK_EXPORT int PsRegexGetText(PsRegex* obj, char16_t* buffer, int len);

/* Where the last match begins, counted from the search's position; -1
 * without a match. */
KV_PDFSDK_EXPORT int PsRegexGetPosition(PsRegex* obj);

/* The length of the last match; 0 without one. */
KV_PDFSDK_EXPORT int PsRegexGetLength(PsRegex* obj);

/* The groups of the last match, the whole match first; 0 without a match. */
KV_PDFSDK_EXPORT int PsRegexGetNumMatches(PsRegex* obj);

/* The text of group index of the last match (empty for a group that took
 * no part), by the buffer rule; an index outside the groups:
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PsRegexGetMatchText(PsRegex* obj, int index, char16_t* buffer, int len);

/* PsCommand */
/* Frees the command. */
KV_PDFSDK_EXPORT void PsCommandDestroy(PsCommand* obj);

/* Does no work: answers kAVCommandInError with no error recorded. */
KV_PDFSDK_EXPORT PsCommandStatus PsCommandExecute(PsCommand* obj, PdfCancelProc cancel_proc, void* cancel_data);

/* Reads JSON or XML from the stream and merges its top-level "command"
 * member into the command. Null stream: kPdfErrorMalformedInput; another
 * format: kPdfErrorDataFormat; text that does not parse: kPdfErrorReadData. */
KV_PDFSDK_EXPORT bool PsCommandLoadFromStream(PsCommand* obj, PsStream* stream, PsDataFormat format);

/* Writes the command as pretty JSON (whatever the format) at offset 0. Null
 * stream: kPdfErrorMalformedInput; a stream that takes fewer bytes:
 * kPdfErrorWriteData. */
KV_PDFSDK_EXPORT bool PsCommandSaveToStream(PsCommand* obj, PsStream* stream, PsDataFormat format);

/* PdsObject */
/* The object's kind (kPdsBoolean to kPdsNull), fixed when it was made. */
KV_PDFSDK_EXPORT PdfObjectType PdsObjectGetObjectType(PdsObject* obj);

/* The object number of an indirect object, 0 for a direct one. */
KV_PDFSDK_EXPORT int PdsObjectGetId(PdsObject* obj);

/* The generation number of an indirect object, 0 for a direct one. */
KV_PDFSDK_EXPORT int PdsObjectGetGenId(PdsObject* obj);

/* The document the object belongs to (through its containers); null for a
 * direct object not yet placed. */
KV_PDFSDK_EXPORT PdfDoc* PdsObjectGetDoc(PdsObject* obj);

/* Calls proc with data for the object's events of type; false (no error)
 * when the same registration exists. Fails with kPdfErrorMalformedInput for
 * a null proc. */
KV_PDFSDK_EXPORT bool PdsObjectRegisterEvent(PdsObject* obj, PdfEventType type, PdsObjectEventProc proc, void* data);

/* Removes the registration of type, proc and data; false (no error) when
 * there is none. Fails with kPdfErrorMalformedInput for a null proc. */
KV_PDFSDK_EXPORT bool PdsObjectUnregisterEvent(PdsObject* obj, PdfEventType type, PdsObjectEventProc proc, void* data);

/* PdsBoolean (a PdsObject: the PdsObject functions take it too) */
/* The boolean's value. */
KV_PDFSDK_EXPORT bool PdsBooleanGetValue(PdsBoolean* obj);

/* PdsNumber (a PdsObject: the PdsObject functions take it too) */
/* Whether the number is stored as an integer. */
KV_PDFSDK_EXPORT bool PdsNumberIsIntegerValue(PdsNumber* obj);

/* The number as int: an integer clamped to the int range, a real truncated
 * toward zero. */
KV_PDFSDK_EXPORT int PdsNumberGetIntegerValue(PdsNumber* obj);

/* The number as float. */
KV_PDFSDK_EXPORT float PdsNumberGetValue(PdsNumber* obj);

/* PdsString (a PdsObject: the PdsObject functions take it too) */
/* The string's raw bytes by the buffer convention, counted in bytes. */
KV_PDFSDK_EXPORT int PdsStringGetValue(PdsString* obj, char* buffer, int len);

/* The string as text by the buffer convention: UTF-16 after a byte-order
 * mark, UTF-8 after its mark, otherwise PDFDocEncoding. */
KV_PDFSDK_EXPORT int PdsStringGetText(PdsString* obj, char16_t* buffer, int len);

/* PdsName (a PdsObject: the PdsObject functions take it too) */
/* The name's bytes (without the slash) by the buffer convention, counted in
 * bytes. */
KV_PDFSDK_EXPORT int PdsNameGetValue(PdsName* obj, char* buffer, int len);

/* The name decoded as UTF-8 (UTF-16 after a byte-order mark) by the buffer
 * convention. */
KV_PDFSDK_EXPORT int PdsNameGetText(PdsName* obj, char16_t* buffer, int len);

/* PdsArray (a PdsObject: the PdsObject functions take it too) */
/* The number of elements. */
KV_PDFSDK_EXPORT int PdsArrayGetNumObjects(PdsArray* obj);

/* Element index with references followed, owned by the document. Fails with
 * kPdfErrorIndexOutOfBounds, or kPdfErrorObjectNotFound when the element
 * cannot be wrapped. */
KV_PDFSDK_EXPORT PdsObject* PdsArrayGet(PdsArray* obj, int index);

/* Stores value at index: replaces below the count, appends at or past it
 * (filling the gap with nulls). An indirect value goes in as a reference; a
 * direct one only once, new. Fails with kPdfErrorIndexOutOfBounds
 * (negative), kPdfErrorMalformedInput (null) or kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT bool PdsArrayPut(PdsArray* obj, int index, PdsObject* value);

/* Stores a real number at index as PdsArrayPut does. Fails with
 * kPdfErrorIndexOutOfBounds for a negative index. */
KV_PDFSDK_EXPORT bool PdsArrayPutNumber(PdsArray* obj, int index, float value);

/* Stores a name (value in UTF-8) at index as PdsArrayPut does. Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorMalformedInput for a null value. */
KV_PDFSDK_EXPORT bool PdsArrayPutName(PdsArray* obj, int index, const char16_t* value);

/* Stores a text string at index as PdsArrayPut does. Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorMalformedInput for a null value. */
KV_PDFSDK_EXPORT bool PdsArrayPutString(PdsArray* obj, int index, const char16_t* value);

/* Inserts value before index (appends past the end), under PdsArrayPut's
 * rules for values. Fails with kPdfErrorIndexOutOfBounds (negative),
 * kPdfErrorMalformedInput or kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT bool PdsArrayInsert(PdsArray* obj, int index, PdsObject* value);

/* Inserts a new empty dictionary before index (appends past the end) and
 * returns it, owned by the document. Fails with kPdfErrorIndexOutOfBounds
 * for a negative index. */
KV_PDFSDK_EXPORT PdsDictionary* PdsArrayInsertDict(PdsArray* obj, int index);

/* Inserts a new empty array before index (appends past the end) and returns
 * it, owned by the document. Fails with kPdfErrorIndexOutOfBounds for a
 * negative index. */
KV_PDFSDK_EXPORT PdsArray* PdsArrayInsertArray(PdsArray* obj, int index);

/* Removes element index. Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT bool PdsArrayRemoveNth(PdsArray* obj, int index);

/* Element index as a dictionary (a stream's dictionary for a stream),
 * references followed; null (no error) for another kind or past the end.
 * Fails with kPdfErrorIndexOutOfBounds for a negative index. */
KV_PDFSDK_EXPORT PdsDictionary* PdsArrayGetDictionary(PdsArray* obj, int index);

/* Element index as an array, references followed; null (no error) for
 * another kind or past the end. Fails with kPdfErrorIndexOutOfBounds for a
 * negative index. */
KV_PDFSDK_EXPORT PdsArray* PdsArrayGetArray(PdsArray* obj, int index);

/* Element index as a stream, references followed; null (no error) for
 * another kind or past the end. Fails with kPdfErrorIndexOutOfBounds for a
 * negative index. */
KV_PDFSDK_EXPORT PdsStream* PdsArrayGetStream(PdsArray* obj, int index);

/* Element index's bytes by the buffer convention, counted in bytes: a
 * string's or name's bytes, a number or boolean as text, otherwise (and out
 * of range) empty. */
KV_PDFSDK_EXPORT int PdsArrayGetString(PdsArray* obj, int index, char* buffer, int len);

/* Element index as text by the buffer convention (a string decoded as
 * PdsStringGetText, a name, number or boolean as text); empty otherwise and
 * out of range. */
KV_PDFSDK_EXPORT int PdsArrayGetText(PdsArray* obj, int index, char16_t* buffer, int len);

/* Element index as float; 0 for another kind or out of range. */
KV_PDFSDK_EXPORT float PdsArrayGetNumber(PdsArray* obj, int index);

/* Element index as int (see PdsNumberGetIntegerValue); 0 for another kind or
 * out of range. */
KV_PDFSDK_EXPORT int PdsArrayGetInteger(PdsArray* obj, int index);

/* PdsDictionary (a PdsObject: the PdsObject functions take it too) */
/* Whether the dictionary has key (also with a null value). Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT bool PdsDictionaryKnown(PdsDictionary* obj, const char16_t* key);

/* The number of keys. */
KV_PDFSDK_EXPORT int PdsDictionaryGetNumKeys(PdsDictionary* obj);

/* Key index, the keys sorted by their bytes, by the buffer convention. Fails
 * with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PdsDictionaryGetKey(PdsDictionary* obj, int index, char16_t* buffer, int len);

/* The value of key with references followed, owned by the document; null (no
 * error) when absent. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsObject* PdsDictionaryGet(PdsDictionary* obj, const char16_t* key);

/* Sets key to value: an indirect value as a reference, a direct one only
 * once, new. Fails with kPdfErrorMalformedInput (null argument) or
 * kPdfErrorInvalidObject (another document's, placed already, or a cycle). */
KV_PDFSDK_EXPORT bool PdsDictionaryPut(PdsDictionary* obj, const char16_t* key, PdsObject* value);

/* Sets key to a boolean. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutBool(PdsDictionary* obj, const char16_t* key, bool value);

/* Sets key to a name (value in UTF-8). Fails with kPdfErrorMalformedInput
 * for a null argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutName(PdsDictionary* obj, const char16_t* key, const char16_t* value);

/* Sets key to a text string. Fails with kPdfErrorMalformedInput for a null
 * argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutString(PdsDictionary* obj, const char16_t* key, const char16_t* value);

/* Sets key to a real number. Fails with kPdfErrorMalformedInput for a null
 * key. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutNumber(PdsDictionary* obj, const char16_t* key, float value);

/* Reads key's array of four numbers (left, bottom, right, top) into rect;
 * anything else reads as all zeros. Fails with kPdfErrorMalformedInput for a
 * null argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryGetRect(PdsDictionary* obj, const char16_t* key, PdfRect* rect);

/* Sets key to rect as an array left, bottom, right, top. Fails with
 * kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutRect(PdsDictionary* obj, const char16_t* key, const PdfRect* rect);

/* Reads key's array of six numbers into matrix; anything else reads as the
 * identity. Fails with kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryGetMatrix(PdsDictionary* obj, const char16_t* key, PdfMatrix* matrix);

/* Sets key to matrix as an array of six numbers. Fails with
 * kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT bool PdsDictionaryPutMatrix(PdsDictionary* obj, const char16_t* key, const PdfMatrix* matrix);

/* Sets key to a new empty dictionary and returns it, owned by the document.
 * Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsDictionary* PdsDictionaryPutDict(PdsDictionary* obj, const char16_t* key);

/* Sets key to a new empty array and returns it, owned by the document. Fails
 * with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsArray* PdsDictionaryPutArray(PdsDictionary* obj, const char16_t* key);

/* The value of key as a dictionary (a stream's dictionary for a stream),
 * references followed; null (no error) otherwise. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsDictionary* PdsDictionaryGetDictionary(PdsDictionary* obj, const char16_t* key);

/* The value of key as an array, references followed; null (no error)
 * otherwise. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsArray* PdsDictionaryGetArray(PdsDictionary* obj, const char16_t* key);

/* The value of key as a stream; null (no error) otherwise. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT PdsStream* PdsDictionaryGetStream(PdsDictionary* obj, const char16_t* key);

/* The value of key as bytes by the buffer convention (as PdsArrayGetString);
 * empty when absent. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT int PdsDictionaryGetString(PdsDictionary* obj, const char16_t* key, char* buffer, int len);

/* The value of key as text by the buffer convention (as PdsArrayGetText);
 * empty when absent. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT int PdsDictionaryGetText(PdsDictionary* obj, const char16_t* key, char16_t* buffer, int len);

/* The value of key as float; 0 when absent or not a number. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT float PdsDictionaryGetNumber(PdsDictionary* obj, const char16_t* key);

/* The value of key as int (see PdsNumberGetIntegerValue), default_value when
 * the key is absent. Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT int PdsDictionaryGetInteger(PdsDictionary* obj, const char16_t* key, int default_value);

/* The value of key when it is a boolean stored directly, else default_value.
 * Fails with kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT bool PdsDictionaryGetBoolean(PdsDictionary* obj, const char16_t* key, bool default_value);

/* Removes key; false (no error) when absent. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT bool PdsDictionaryRemoveKey(PdsDictionary* obj, const char16_t* key);

/* PdsStream (a PdsObject: the PdsObject functions take it too) */
/* The stream's dictionary, owned by the stream. */
KV_PDFSDK_EXPORT PdsDictionary* PdsStreamGetStreamDict(PdsStream* obj);

/* The size of the stream's data as stored (still encoded). */
KV_PDFSDK_EXPORT int PdsStreamGetRawDataSize(PdsStream* obj);

/* Whether the decoded data is empty. */
KV_PDFSDK_EXPORT bool PdsStreamIsEof(PdsStream* obj);

/* The size of the decoded data. Fails with kPdfErrorCastPositiveOverflow
 * when it passes the int range. */
KV_PDFSDK_EXPORT int PdsStreamGetSize(PdsStream* obj);

/* Copies up to size bytes of the decoded data from offset into buffer; true
 * also when nothing is left there. Fails with kPdfErrorMalformedInput (null
 * buffer) or kPdfErrorIndexOutOfBounds (negative offset). */
KV_PDFSDK_EXPORT bool PdsStreamRead(PdsStream* obj, int offset, uint8_t* buffer, int size);

/* Always 0: reads name their offset. */
KV_PDFSDK_EXPORT int PdsStreamGetPos(PdsStream* obj);

/* PsEvent */
/* The event's type. */
KV_PDFSDK_EXPORT PdfEventType PsEventGetType(PsEvent* obj);

/* The document the event concerns, or null. */
KV_PDFSDK_EXPORT PdfDoc* PsEventGetDoc(PsEvent* obj);

/* The page the event concerns, or null. */
KV_PDFSDK_EXPORT PdfPage* PsEventGetPage(PsEvent* obj);

/* The PDF object the event concerns, or null. */
KV_PDFSDK_EXPORT PdsObject* PsEventGetObject(PsEvent* obj);

/* The form field the event concerns, or null. */
KV_PDFSDK_EXPORT PdfFormField* PsEventGetFormField(PsEvent* obj);

/* The progress of a progress event, 0 otherwise. */
KV_PDFSDK_EXPORT float PsEventGetProgress(PsEvent* obj);

/* The undo step the event concerns, or null. */
KV_PDFSDK_EXPORT PdfDocUndo* PsEventGetUndo(PsEvent* obj);

/* The event's name by the buffer convention; for object events the
 * dictionary key concerned. Empty when it has none. */
KV_PDFSDK_EXPORT int PsEventGetName(PsEvent* obj, char16_t* buffer, int len);

/* The index the event carries (page or array element), -1 when it has none. */
KV_PDFSDK_EXPORT int PsEventGetIndex(PsEvent* obj);

/* PdfColor */
/* The colour's space, owned by the colour; null when it has none. */
KV_PDFSDK_EXPORT PdfColorSpace* PdfColorGetColorSpace(PdfColor* obj);

/* Moves the colour into color_space, resetting its values to the space's
 * default colour. Fails with kPdfErrorMalformedInput for a null or foreign
 * space. */
KV_PDFSDK_EXPORT bool PdfColorSetColorSpace(PdfColor* obj, PdfColorSpace* color_space);

/* Component index of the colour. Fails with kPdfErrorMalformedInput for an
 * index out of range. */
KV_PDFSDK_EXPORT float PdfColorGetValue(PdfColor* obj, int index);

/* Sets component index to value (0 to 1). Fails with kPdfErrorMalformedInput
 * for an index out of range or a value outside 0 to 1 (or NaN). */
KV_PDFSDK_EXPORT bool PdfColorSetValue(PdfColor* obj, int index, float value);

/* The colour as 0 to 255 RGB (a pattern colour by its underlying colour);
 * false (no error) when it cannot be converted. Fails with
 * kPdfErrorMalformedInput for a null rgb. */
KV_PDFSDK_EXPORT bool PdfColorGetRGB(PdfColor* obj, PdfRGB* rgb);

/* The colour as CMYK. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT bool PdfColorGetCMYK(PdfColor* obj, PdfCMYK* cmyk);

/* The colour as grey. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT bool PdfColorGetGrayscale(PdfColor* obj, PdfGray* gray);

/* Frees a colour made by PdfColorSpaceCreateColor; a colour lent by a state
 * or freed already is left alone. */
KV_PDFSDK_EXPORT void PdfColorDestroy(PdfColor* obj);

/* PdfColorSpace */
/* The family's name ("DeviceRGB", "ICCBased", ...) by the buffer convention. */
KV_PDFSDK_EXPORT int PdfColorSpaceGetName(PdfColorSpace* obj, char16_t* buffer, int len);

/* The space's family. */
KV_PDFSDK_EXPORT PdfColorSpaceFamily PdfColorSpaceGetFamilyType(PdfColorSpace* obj);

/* The number of colour components. */
KV_PDFSDK_EXPORT int PdfColorSpaceGetNumComps(PdfColorSpace* obj);

/* A new colour of this space with its default values, owned by the caller
 * until PdfColorDestroy. */
KV_PDFSDK_EXPORT PdfColor* PdfColorSpaceCreateColor(PdfColorSpace* obj);

/* PdsSoftMask */
/* The mask's image stream (the image's SMask), owned by the document; null
 * when there is none. */
KV_PDFSDK_EXPORT PdsStream* PdsSoftMaskGetDataStm(PdsSoftMask* obj);

/* PsMetadata */
/* Appends the metadata as an XMP packet to stream. Fails with
 * kPdfErrorMalformedInput for a null or unusable stream; false when the
 * write is refused. */
KV_PDFSDK_EXPORT bool PsMetadataSaveToStream(PsMetadata* obj, PsStream* stream);

/* PdfPage */
/* Gives back one reference from PdfDocAcquirePage or PdfDocCreatePage; the
 * last writes changed page objects back and frees the page. Returns the
 * references left. */
KV_PDFSDK_EXPORT int PdfPageRelease(PdfPage* page);

/* The page's current reference count. */
KV_PDFSDK_EXPORT int PdfPageGetRefNum(PdfPage* page);

/* The crop box (inherited through the page tree; the media box without one).
 * Fails with kPdfErrorMalformedInput for a null crop_box and
 * kPdfErrorInvalidPageObject for a box that is no rectangle. */
KV_PDFSDK_EXPORT void PdfPageGetCropBox(PdfPage* page, PdfRect* crop_box);

/* The media box (inherited; 612 x 792 without one). Fails with
 * kPdfErrorMalformedInput for a null media_box and
 * kPdfErrorInvalidPageObject for a box that is no rectangle. */
KV_PDFSDK_EXPORT void PdfPageGetMediaBox(PdfPage* page, PdfRect* media_box);

/* The page's Rotate (inherited) as 0, 90, 180 or 270; any other value reads
 * as 0. */
KV_PDFSDK_EXPORT PdfRotate PdfPageGetRotate(PdfPage* page);

/* Sets the page's Rotate. Fails with kPdfErrorMalformedInput for a value
 * that is no multiple of 90. */
KV_PDFSDK_EXPORT bool PdfPageSetRotate(PdfPage* page, PdfRotate rotate);

/* The rotation most of the page's text is set in (0, 90, 180 or 270),
 * counted by characters; 0 without text. Parses the content when needed. */
KV_PDFSDK_EXPORT PdfRotate PdfPageGetLogicalRotate(PdfPage* page);

/* The matrix from the upright view of the crop box (origin at its lower
 * left) into page space, by the page's rotation. Fails with
 * kPdfErrorMalformedInput for a null matrix. */
KV_PDFSDK_EXPORT void PdfPageGetDefaultMatrix(PdfPage* page, PdfMatrix* matrix);

/* The page's index in the document, as acquired. */
KV_PDFSDK_EXPORT int PdfPageGetNumber(PdfPage* page);

/* A view of the page at zoom (pixels per point) and rotate, shared with
 * earlier calls of the same values; give it back with PdfPageViewRelease.
 * Fails with kPdfErrorMalformedInput for zoom <= 0 or an empty raster. */
KV_PDFSDK_EXPORT PdfPageView* PdfPageAcquirePageView(PdfPage* page, float zoom, PdfRotate rotate);

/* The number of entries of the page's /Annots (0 without one). */
KV_PDFSDK_EXPORT int PdfPageGetNumAnnots(PdfPage* page);

/* The annotation of entry index, owned by the document; null, with success,
 * for an entry that is no dictionary. Fails with kPdfErrorIndexOutOfBounds,
 * or kPdfErrorInvalidObject without /Annots. */
KV_PDFSDK_EXPORT PdfAnnot* PdfPageGetAnnot(PdfPage* page, int index);

/* Removes entry index from /Annots (the page's will- and did-remove events
 * for an annotation); the annotation object stays valid. Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT bool PdfPageRemoveAnnot(PdfPage* page, int index, int flags);

/* Puts a reference to the annotation into /Annots at index (-1 appends; past
 * the end the gap is filled with nulls). Fails with kPdfErrorMalformedInput
 * for null, a direct dictionary or an annotation of another document. */
KV_PDFSDK_EXPORT bool PdfPageAddAnnot(PdfPage* page, int index, PdfAnnot* annot);

/* A new annotation (Type, Rect, Subtype, F 4, P) owned by the document, not
 * yet on the page: add it with PdfPageAddAnnot. Fails with
 * kPdfErrorMalformedInput for a null rectangle. */
KV_PDFSDK_EXPORT PdfAnnot* PdfPageCreateAnnot(PdfPage* page, PdfAnnotSubtype subtype, const PdfRect* rect);

/* The number of quads of the page's annotations whose boxes hold the point
 * (edges count). Fails with kPdfErrorMalformedInput, or kPdfErrorInvalidAnnot
 * for an /Annots entry that is no dictionary. */
KV_PDFSDK_EXPORT int PdfPageGetNumAnnotsAtPoint(PdfPage* page, const PdfPoint* point);

/* The annotation of hit number index at the point, or null (success) for
 * fewer hits. Fails with kPdfErrorMalformedInput or kPdfErrorIndexOutOfBounds
 * (index outside the /Annots entries). */
KV_PDFSDK_EXPORT PdfAnnot* PdfPageGetAnnotAtPoint(PdfPage* page, const PdfPoint* point, int index);

/* The number of quads whose boxes overlap the rectangle with a positive
 * area. Fails as PdfPageGetNumAnnotsAtPoint does. */
KV_PDFSDK_EXPORT int PdfPageGetNumAnnotsAtRect(PdfPage* page, const PdfRect* rect);

/* The annotation of hit number index in the rectangle, or null (success).
 * Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfAnnot* PdfPageGetAnnotAtRect(PdfPage* page, const PdfRect* rect, int index);

/* Draws the page into params->device when set, else into params->image (an
 * image of the root), with params' matrix (page space to pixels, or to the
 * cairo context's user space), clip and flags; changed objects are drawn as
 * they are now. A cairo context is painted white first unless
 * kRenderNoBackground is set, and its state is left as it was. Fails with
 * kPdfErrorMalformedInput (also for a null or failed cairo context),
 * kPdfErrorCancelled, kPdfErrorUnknown (also when cairo failed), or
 * kPdfErrorNotImplemented for a render device context of type
 * kRenderDeviceTypeGDI. */
KV_PDFSDK_EXPORT bool PdfPageDrawContent(PdfPage* page, const PdfPageRenderParams* params, PdfCancelProc cancel_proc, void* cancel_data);

/* The page's objects, parsed on first use; owned by the page until it is
 * released or written back. */
KV_PDFSDK_EXPORT PdsContent* PdfPageGetContent(PdfPage* page);

/* The page's resource dictionary (inherited) or, for a non-empty res_type,
 * its sub-dictionary, made when create is true; null (no error) otherwise.
 * Fails with kPdfErrorMalformedInput or kPdfErrorInvalidPageObject. */
KV_PDFSDK_EXPORT PdsDictionary* PdfPageGetResources(PdfPage* page, const char16_t* res_type, bool create);

/* The page dictionary, owned by the document. */
KV_PDFSDK_EXPORT PdsDictionary* PdfPageGetObject(PdfPage* page);

/* Replaces every form object of the top of the content, and the forms those
 * bring up, by its objects placed with the form's matrix; written back with
 * PdfPageSetContent. */
KV_PDFSDK_EXPORT bool PdfPageFlattenFormXObjects(PdfPage* page);

/* Draws the annotation's normal appearance on top of the page content (its
 * box mapped onto Rect; without a usable box, moved onto Rect's corner) and
 * removes the annotation; one without an appearance is just removed. The
 * content is written back by PdfPageSetContent or the last release. Fails
 * with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT bool PdfPageFlattenAnnot(PdfPage* page, PdfAnnot* annot);

/* What the content (forms included) holds, as bits: 0x01 images, 0x02 text,
 * 0x04 paths, 0x08 forms, 0x20 shadings; text that is 0x80 filled, 0x100
 * stroked, 0x40 neither. */
KV_PDFSDK_EXPORT int PdfPageGetContentFlags(PdfPage* page);

/* Writes the page objects back as a new content stream and resources (one
 * undo change) and drops them. Fails with kPdfErrorNotImplemented for
 * content the writer cannot express yet; the page then stays as it was. */
KV_PDFSDK_EXPORT bool PdfPageSetContent(PdfPage* page);

/* The page's document. */
KV_PDFSDK_EXPORT PdfDoc* PdfPageGetDoc(PdfPage* page);

/* The page's words, extracted on the first acquisition for an algorithm
 * (kWordExtractionAlgBasic 0 and kWordExtractionAlgLatest -1 name the same
 * one) and cached by the page: a later acquisition returns the same list.
 * Each acquisition is given back with PdsWordListRelease; the list and every
 * word, run and character reached through it stay valid until the last
 * release. Any other algorithm fails with kPdfErrorNotImplemented; null on
 * failure. */
KV_PDFSDK_EXPORT PdsWordList* PdfPageAcquireWordList(PdfPage* page, PdfWordExtractionAlgorithm alg);

/* The page's text lines over words (a list of this page from
 * PdfPageAcquireWordList), built on the first acquisition for an algorithm
 * (kTextLineExtractionAlgBasic 0 and kTextLineExtractionAlgLatest -1 name
 * the same one) and cached by the page: a later acquisition returns the same
 * list whatever words it passes. The list keeps its word list alive; each
 * acquisition is given back with PdsTextLineListRelease. A null words fails
 * with kPdfErrorMalformedInput, any other algorithm with
 * kPdfErrorNotImplemented; null on failure. */
KV_PDFSDK_EXPORT PdsTextLineList* PdfPageAcquireTextLineList(PdfPage* page, PdsWordList* words, PdfTextLineExtractionAlgorithm alg);

/* The page's flags (0x1: objects changed since the last write-back). */
KV_PDFSDK_EXPORT int PdfPageGetFlags(PdfPage* page);

/* Clears the page's flags; the objects stay as they are. */
KV_PDFSDK_EXPORT bool PdfPageClearFlags(PdfPage* page);

/* The form object of the page content (forms inside forms too) drawn from
 * stream; it belongs to the content. Fails with kPdfErrorMalformedInput for
 * null and kPdfErrorObjectNotFound when no form draws it. */
KV_PDFSDK_EXPORT PdsForm* PdfPageCreateFormFromObject(PdfPage* page, PdsStream* stream);

/* PdsContent */
/* A new empty text object in font (null: Helvetica; a font of this document)
 * at 12 points placed by matrix, inserted at index (negative: at the end);
 * owned by the content. Fails with kPdfErrorMalformedInput for a null
 * matrix, another document's font or an index past the end. */
KV_PDFSDK_EXPORT PdsText* PdsContentAddNewText(PdsContent* obj, int index, PdfFont* font, const PdfMatrix* matrix);

/* A new empty path placed by matrix, inserted at index (negative: at the
 * end); owned by the content. Fails with kPdfErrorMalformedInput for a null
 * matrix or an index past the end. */
KV_PDFSDK_EXPORT PdsPath* PdsContentAddNewPath(PdsContent* obj, int index, const PdfMatrix* matrix);

/* A new image object drawing image_xobj (an image stream of this document)
 * placed by matrix, at index (negative: at the end). Fails with
 * kPdfErrorMalformedInput for a null matrix, a stream that is no readable
 * image or indirect object of this document, or an index past the end. */
KV_PDFSDK_EXPORT PdsImage* PdsContentAddNewImage(PdsContent* obj, int index, PdsStream* image_xobj, const PdfMatrix* matrix);

/* A new form object drawing form_xobj (an indirect stream of this document)
 * placed by matrix, at index (negative: at the end); its content is parsed.
 * Fails with kPdfErrorMalformedInput as PdsContentAddNewImage does. */
KV_PDFSDK_EXPORT PdsForm* PdsContentAddNewForm(PdsContent* obj, int index, PdsStream* form_xobj, const PdfMatrix* matrix);

/* Takes object out of the content (it stays valid while the content lives,
 * in no content); true also for null or an object of another content. Fails
 * with kPdfErrorMalformedInput for a handle that is no page object. */
KV_PDFSDK_EXPORT bool PdsContentRemoveObject(PdsContent* obj, PdsPageObject* object);

/* The number of objects at the top of the content (not those inside forms). */
KV_PDFSDK_EXPORT int PdsContentGetNumObjects(PdsContent* obj);

/* Object index of the content, owned by it. Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdsPageObject* PdsContentGetObject(PdsContent* obj, int index);

/* Writes the objects into a new indirect stream of doc (this document only),
 * with flag 0x2 as a form XObject with params' bbox and matrix. Fails with
 * kPdfErrorMalformedInput, kPdfErrorNotImplemented for flags 0x1 and 0x4 or
 * content the writer cannot express yet. */
KV_PDFSDK_EXPORT PdsStream* PdsContentToObject(PdsContent* obj, PdfDoc* doc, const PdsContentParams* content_params);

/* Calls proc with data for the content's events of type (will and did
 * change, write); false (no error) when registered already. Fails with
 * kPdfErrorMalformedInput for a null proc. */
KV_PDFSDK_EXPORT bool PdsContentRegisterEvent(PdsContent* obj, PdfEventType type, PdsContentEventProc proc, void* data);

/* Removes the registration of type, proc and data; false (no error) when
 * there is none. Fails with kPdfErrorMalformedInput for a null proc. */
KV_PDFSDK_EXPORT bool PdsContentUnregisterEvent(PdsContent* obj, PdfEventType type, PdsContentEventProc proc, void* data);

/* PdsPageObject */
/* The object's kind (kPdsPageText to kPdsPageForm). */
KV_PDFSDK_EXPORT PdfPageObjectType PdsPageObjectGetObjectType(PdsPageObject* obj);

/* The object's bounding box in page space (through its forms). Fails with
 * kPdfErrorMalformedInput for a null bbox. */
KV_PDFSDK_EXPORT void PdsPageObjectGetBBox(PdsPageObject* obj, PdfRect* bbox);

/* The object's box as a quad in the space of its content. Fails with
 * kPdfErrorMalformedInput for a null quad and kPdfErrorInvalidObject for an
 * empty one. */
KV_PDFSDK_EXPORT void PdsPageObjectGetQuad(PdsPageObject* obj, PdfQuad* quad);

/* A number made from the object's content stream, kind and box, kept once
 * computed. */
KV_PDFSDK_EXPORT int PdsPageObjectGetId(PdsPageObject* obj);

/* The caller's state flags of the object (0x1 leaves it out of drawing). */
KV_PDFSDK_EXPORT int PdsPageObjectGetStateFlags(PdsPageObject* obj);

/* Stores the caller's state flags (0x1 leaves the object out of
 * PdfPageDrawContent). Always true. */
KV_PDFSDK_EXPORT bool PdsPageObjectSetStateFlags(PdsPageObject* obj, int flags);

/* The object's structure object, owned by the document: with struct_parent
 * the parent-tree entry of its content's StructParents (or StructParent),
 * otherwise the element owning its MCID on its page; null when none. Fails
 * with kPdfErrorInvalidStructTree for an MCID without a structure tree. */
KV_PDFSDK_EXPORT PdsObject* PdsPageObjectGetStructObject(PdsPageObject* obj, bool struct_parent);

/* The object's marked-content tags, owned by the object. */
KV_PDFSDK_EXPORT PdsContentMark* PdsPageObjectGetContentMark(PdsPageObject* obj);

/* The first marked-content id of the object's tags (outermost first), -1
 * without one. */
KV_PDFSDK_EXPORT int PdsPageObjectGetMcid(PdsPageObject* obj);

/* Removes the object's tags selected by flags (1 MCID keys, 2 artifact
 * tags, 0xFFFF every tag). With bit 1 the MCID first leaves the structure
 * element owning it on the page, unless a neighbour carries it on. True;
 * fails with kPdfErrorObjectNotFound for an object outside its content. */
KV_PDFSDK_EXPORT bool PdsPageObjectRemoveTags(PdsPageObject* obj, int flags);

/* The page the object was parsed on or placed into; null for an object in no
 * content. */
KV_PDFSDK_EXPORT PdfPage* PdsPageObjectGetPage(PdsPageObject* obj);

/* The content holding the object (its form's or its page's); null when none. */
KV_PDFSDK_EXPORT PdsContent* PdsPageObjectGetParentContent(PdsPageObject* obj);

/* Fills g_state with the object's graphic state; its colours belong to the
 * object. Fails with kPdfErrorMalformedInput for a null g_state. */
KV_PDFSDK_EXPORT bool PdsPageObjectGetGState(PdsPageObject* obj, PdfGraphicState* g_state);

/* Applies what the kind takes of g_state (paths and images; nothing for
 * text, forms and shadings) and marks the page changed. Fails with
 * kPdfErrorMalformedInput for a null g_state. */
KV_PDFSDK_EXPORT bool PdsPageObjectSetGState(PdsPageObject* obj, const PdfGraphicState* g_state);

/* Transforms the object by matrix, after its own matrix. Fails with
 * kPdfErrorMalformedInput for a null matrix. */
KV_PDFSDK_EXPORT bool PdsPageObjectSetMatrix(PdsPageObject* obj, const PdfMatrix* matrix);

/* Moves the object before or after ref_obj of the same content, first
 * removing its first obj_tag_index tags and copying ref_obj's first
 * dst_tag_index (negative: all). Fails with kPdfErrorMalformedInput (null)
 * or kPdfErrorObjectNotFound. */
KV_PDFSDK_EXPORT bool PdsPageObjectMoveToObject(PdsPageObject* obj, PdsPageObject* ref_obj, bool after, int dst_tag_index, int obj_tag_index);

/* Moves the object into content at index (clamped). Fails with
 * kPdfErrorMalformedInput (null or foreign content, a form into itself),
 * kPdfErrorInvalidObject (in no content) or kPdfErrorObjectNotFound. */
KV_PDFSDK_EXPORT bool PdsPageObjectMoveToContent(PdsPageObject* obj, PdsContent* content, int index);

/* A copy of the object (its own tags; a form its own XObject) inserted into
 * content at index (clamped), owned by it. Fails with
 * kPdfErrorMalformedInput for a null content or one of another document. */
KV_PDFSDK_EXPORT PdsPageObject* PdsPageObjectCopyToContent(PdsPageObject* obj, PdsContent* content, int index);

/* The document the object belongs to. */
KV_PDFSDK_EXPORT PdfDoc* PdsPageObjectGetDoc(PdsPageObject* obj);

/* How many leading tags the object shares with object; -1 on failure. Fails
 * with kPdfErrorIndexOutOfBounds for null and kPdfErrorMalformedInput for a
 * handle that is no page object. */
KV_PDFSDK_EXPORT int PdsPageObjectGetNumEqualTags(PdsPageObject* obj, PdsPageObject* object);

/* Calls proc with data for the object's events of type (will and did
 * change); false (no error) when registered already. Fails with
 * kPdfErrorMalformedInput for a null proc. */
KV_PDFSDK_EXPORT bool PdsPageObjectRegisterEvent(PdsPageObject* obj, PdfEventType type, PdsPageObjectEventProc proc, void* data);

/* Removes the registration of type, proc and data; false (no error) when
 * there is none. Fails with kPdfErrorMalformedInput for a null proc. */
KV_PDFSDK_EXPORT bool PdsPageObjectUnregisterEvent(PdsPageObject* obj, PdfEventType type, PdsPageObjectEventProc proc, void* data);

/* PdsText (a PdsPageObject: the PdsPageObject functions take it too) */
/* The text's characters by the buffer convention. */
KV_PDFSDK_EXPORT int PdsTextGetText(PdsText* obj, char16_t* buffer, int len);

/* Replaces the characters with buffer in the object's font (Helvetica when
 * it has none). Fails with kPdfErrorMalformedInput for null, broken UTF-16
 * or a character the font cannot encode. */
KV_PDFSDK_EXPORT void PdsTextSetText(PdsText* obj, const char16_t* buffer);

/* Fills text_state: font (owned by the document), size scaled by the text
 * matrix, spacing, colours and opacities by the render mode. Fails with
 * kPdfErrorMalformedInput for a null text_state. */
KV_PDFSDK_EXPORT bool PdsTextGetTextState(PdsText* obj, PdfTextState* text_state);

/* Applies text_state's font (null: Helvetica), size, spacing, colours and
 * opacities; no fill nor stroke makes the text invisible. Fails with
 * kPdfErrorMalformedInput for null or another document's font. */
KV_PDFSDK_EXPORT void PdsTextSetTextState(PdsText* obj, const PdfTextState* text_state);

/* The text matrix. Fails with kPdfErrorMalformedInput for a null matrix. */
KV_PDFSDK_EXPORT bool PdsTextGetTextMatrix(PdsText* obj, PdfMatrix* matrix);

/* The number of characters. */
KV_PDFSDK_EXPORT int PdsTextGetNumChars(PdsText* obj);

/* The font code of character index; -1 on failure. Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PdsTextGetCharCode(PdsText* obj, int index);

/* The Unicode text of character index by the buffer convention (empty
 * without a font). Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PdsTextGetCharText(PdsText* obj, int index, char16_t* buffer, int len);

/* Character index's box through the text matrix and the parent form's matrix
 * (else the page's rotation and crop-box origin); false with an empty box
 * when it has none. Fails with kPdfErrorIndexOutOfBounds or
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsTextGetCharBBox(PdsText* obj, int index, PdfRect* bbox);

/* Character index's box as a quad, mapped as PdsTextGetCharBBox maps it;
 * false with an empty quad when it has none. Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorMalformedInput for a null quad. */
KV_PDFSDK_EXPORT bool PdsTextGetCharQuad(PdsText* obj, int index, PdfQuad* quad);

/* Character index's advance in text space scaled by the text matrix (0
 * without a font). Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT float PdsTextGetCharAdvanceWidth(PdsText* obj, int index);

/* Splits after character index: the characters after it become a new text
 * object placed after this one, owned by the content. Fails with
 * kPdfErrorInvalidObject (in no content) or kPdfErrorIndexOutOfBounds (index
 * not before the last character). */
KV_PDFSDK_EXPORT PdsText* PdsTextSplitAtChar(PdsText* obj, int index);

/* The caller's state flags of character index (0 until set). Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PdsTextGetCharStateFlags(PdsText* obj, int index);

/* Stores the caller's state flags of character index. Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT bool PdsTextSetCharStateFlags(PdsText* obj, int index, int flags);

/* PdsPath (a PdsPageObject: the PdsPageObject functions take it too) */
/* The number of points (a curve segment counts three). */
KV_PDFSDK_EXPORT int PdsPathGetNumPathPoints(PdsPath* obj);

/* Point index, owned by the path and valid until the path changes. Fails
 * with kPdfErrorUnknown for an index out of range. */
KV_PDFSDK_EXPORT PdsPathPoint* PdsPathGetPathPoint(PdsPath* obj, int index);

/* Sets whether the path is stroked. Always true. */
KV_PDFSDK_EXPORT bool PdsPathSetStroke(PdsPath* obj, bool stroke);

/* Sets the fill rule (kFillRuleNone: not filled). Fails with
 * kPdfErrorMalformedInput for another value. */
KV_PDFSDK_EXPORT bool PdsPathSetFillType(PdsPath* obj, PdfFillRule fill);

/* Starts a new subpath at point. Fails with kPdfErrorMalformedInput for
 * null. */
KV_PDFSDK_EXPORT bool PdsPathMoveTo(PdsPath* obj, const PdfPoint* point);

/* Adds a line to point. Fails with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT bool PdsPathLineTo(PdsPath* obj, const PdfPoint* point);

/* Adds a cubic Bezier curve through the two control points to point. Fails
 * with kPdfErrorMalformedInput for a null point. */
KV_PDFSDK_EXPORT bool PdsPathCurveTo(PdsPath* obj, const PdfPoint* control_p_1, const PdfPoint* control_p_2, const PdfPoint* point);

/* Adds an elliptical arc (SVG rules: radii, rotation angle in degrees, large
 * and sweep flags) to end_p as curves; a zero radius adds a line. Fails with
 * kPdfErrorMalformedInput for a null point or an empty path. */
KV_PDFSDK_EXPORT bool PdsPathArcTo(PdsPath* obj, const PdfPoint* end_p, const PdfPoint* radius_p, float angle, bool is_large, bool sweep);

/* Closes the current subpath (nothing for an empty path). Always true. */
KV_PDFSDK_EXPORT bool PdsPathClosePath(PdsPath* obj);

/* PdsImage (a PdsPageObject: the PdsPageObject functions take it too) */
/* The image XObject stream, owned by the document; null for an inline image. */
KV_PDFSDK_EXPORT PdsStream* PdsImageGetDataStm(PdsImage* obj);

/* The image's soft mask, owned by the image. Fails with
 * kPdfErrorInvalidObject when it has none. */
KV_PDFSDK_EXPORT PdsSoftMask* PdsImageGetSMask(PdsImage* obj);

/* Whether the image XObject has an SMask entry. */
KV_PDFSDK_EXPORT bool PdsImageHasSMask(PdsImage* obj);

/* PdsForm (a PdsPageObject: the PdsPageObject functions take it too) */
/* The form's objects, owned by the form. */
KV_PDFSDK_EXPORT PdsContent* PdsFormGetContent(PdsForm* obj);

/* The matrix placing the form. Fails with kPdfErrorMalformedInput for a null
 * matrix. */
KV_PDFSDK_EXPORT bool PdsFormGetMatrix(PdsForm* obj, PdfMatrix* matrix);

/* The form XObject stream, owned by the document. Fails with
 * kPdfErrorInvalidObject when it cannot be had. */
KV_PDFSDK_EXPORT PdsStream* PdsFormGetObject(PdsForm* obj);

/* PdsPathPoint */
/* The point's type (kPathMoveTo, kPathLineTo or kPathBezierTo). */
KV_PDFSDK_EXPORT PdfPathPointType PdsPathPointGetType(PdsPathPoint* obj);

/* The point's coordinates in the path's space. Fails with
 * kPdfErrorMalformedInput for a null point. */
KV_PDFSDK_EXPORT bool PdsPathPointGetPoint(PdsPathPoint* obj, PdfPoint* point);

/* Whether the subpath closes after this point. */
KV_PDFSDK_EXPORT bool PdsPathPointIsClosed(PdsPathPoint* obj);

/* PdsContentMark */
/* The number of tags, outermost first. */
KV_PDFSDK_EXPORT int PdsContentMarkGetNumTags(PdsContentMark* obj);

/* Tag index's name (UTF-8 or UTF-16 with a byte-order mark) by the buffer
 * convention. Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT int PdsContentMarkGetTagName(PdsContentMark* obj, int index, char16_t* buffer, int len);

/* Renames tag index (stored as UTF-8) for every object sharing the tag.
 * Fails with kPdfErrorMalformedInput for a null name and
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT bool PdsContentMarkSetTagName(PdsContentMark* obj, int index, const char16_t* name);

/* Tag index's property dictionary, owned by the document; null (no error)
 * when it has none. Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdsDictionary* PdsContentMarkGetTagObject(PdsContentMark* obj, int index);

/* Replaces tag index's properties: with indirect false by reference to
 * object, with indirect true by a copy (none for a null object). Fails with
 * kPdfErrorIndexOutOfBounds or kPdfErrorMalformedInput for another
 * document's dictionary. */
KV_PDFSDK_EXPORT bool PdsContentMarkSetTagObject(PdsContentMark* obj, int index, PdsDictionary* object, bool indirect);

/* The index of the first tag whose properties have an MCID; -1 when none. */
KV_PDFSDK_EXPORT int PdsContentMarkGetTagMcid(PdsContentMark* obj);

/* The index of the first Artifact tag; -1 when none. */
KV_PDFSDK_EXPORT int PdsContentMarkGetTagArtifact(PdsContentMark* obj);

/* Adds an innermost tag named name (null: empty), its properties object by
 * reference when indirect is true, else a copy (none for null). Fails with
 * kPdfErrorMalformedInput for another document's dictionary. */
KV_PDFSDK_EXPORT bool PdsContentMarkAddTag(PdsContentMark* obj, const char16_t* name, PdsDictionary* object, bool indirect);

/* Inserts a tag at index (0 to the count), as PdsContentMarkAddTag makes it.
 * Fails with kPdfErrorIndexOutOfBounds or kPdfErrorMalformedInput for
 * another document's dictionary. */
KV_PDFSDK_EXPORT bool PdsContentMarkInsertTag(PdsContentMark* obj, int index, const char16_t* name, PdsDictionary* object, bool indirect);

/* Removes tag index from this object's tags. Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT bool PdsContentMarkRemoveTag(PdsContentMark* obj, int index);

/* PdsStructTree */
/* The StructTreeRoot dictionary, owned by the document; null (no error)
 * without one. */
KV_PDFSDK_EXPORT PdsDictionary* PdsStructTreeGetObject(PdsStructTree* obj);

/* The class map (owned by the tree) when the root has ClassMap, else null.
 * Fails with kPdfErrorInvalidStructTree without a root. */
KV_PDFSDK_EXPORT PdsClassMap* PdsStructTreeGetClassMap(PdsStructTree* obj);

/* The class map, making an empty ClassMap dictionary first when missing.
 * Fails with kPdfErrorInvalidStructTree without a root. */
KV_PDFSDK_EXPORT PdsClassMap* PdsStructTreeCreateClassMap(PdsStructTree* obj);

/* Removes ClassMap from the root. Fails with kPdfErrorInvalidStructTree
 * without a root. */
KV_PDFSDK_EXPORT bool PdsStructTreeRemoveClassMap(PdsStructTree* obj);

/* The root's kid at index (owned by the document). Fails with
 * kPdfErrorIndexOutOfBounds and kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT PdsObject* PdsStructTreeGetChildObject(PdsStructTree* obj, int index);

/* The number of the root's kids; -1 on failure
 * (kPdfErrorInvalidStructTree without a root). */
KV_PDFSDK_EXPORT int PdsStructTreeGetNumChildren(PdsStructTree* obj);

/* The role map (owned by the tree) when the root has RoleMap, else null.
 * Fails with kPdfErrorInvalidStructTree without a root. */
KV_PDFSDK_EXPORT PdsRoleMap* PdsStructTreeGetRoleMap(PdsStructTree* obj);

/* The role map, making an empty RoleMap dictionary first when missing.
 * Fails with kPdfErrorInvalidStructTree without a root. */
KV_PDFSDK_EXPORT PdsRoleMap* PdsStructTreeCreateRoleMap(PdsStructTree* obj);

/* Removes RoleMap from the root. Fails with kPdfErrorInvalidStructTree
 * without a root. */
KV_PDFSDK_EXPORT bool PdsStructTreeRemoveRoleMap(PdsStructTree* obj);

/* The structure element of an element dictionary, owned by the tree; the
 * same handle for the same dictionary while the document lives. Fails with
 * kPdfErrorMalformedInput for null or another kind of object. */
KV_PDFSDK_EXPORT PdsStructElement* PdsStructTreeGetStructElementFromObject(PdsStructTree* obj, PdsObject* object);

/* Removes the root's kid at index with its whole subtree: the MCIDs leave
 * the pages' objects and the parent tree. Fails with
 * kPdfErrorIndexOutOfBounds and kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT bool PdsStructTreeRemoveChild(PdsStructTree* obj, int index);

/* Moves an element of this tree under the root at index (-1 appends); with
 * "user.retain_pdfua" off nothing changes and the result is still true.
 * Fails with kPdfErrorMalformedInput and kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT bool PdsStructTreeAddChild(PdsStructTree* obj, PdsStructElement* element, int index);

/* A new element of type under the root at index (-1 appends), owned by the
 * tree; unattached with "user.retain_pdfua" off; a Note gets a UUID ID.
 * Fails with kPdfErrorMalformedInput, kPdfErrorIndexOutOfBounds and
 * kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT PdsStructElement* PdsStructTreeAddNewChild(PdsStructTree* obj, const char16_t* type, int index);

/* The tree's document. */
KV_PDFSDK_EXPORT PdfDoc* PdsStructTreeGetDoc(PdsStructTree* obj);

/* Rebuilds ParentTree from the elements' kids: every page and form gets
 * StructParents, every annotation StructParent, and ParentTreeNextKey the
 * number of owners. Fails with kPdfErrorInvalidStructTree and, for a kid
 * owner that is no dictionary, kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT bool PdsStructTreeUpdateParentTree(PdsStructTree* obj);

/* PdsClassMap */
/* The attribute object at index of a class (owned by the document). Fails
 * with kPdfErrorMalformedInput, kPdfErrorIndexOutOfBounds and
 * kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT PdsObject* PdsClassMapGetAttrObject(PdsClassMap* obj, const char16_t* class_name, int index);

/* The number of attribute objects of a class, 0 when it has none. Fails
 * with kPdfErrorMalformedInput and kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT int PdsClassMapGetNumAttrObjects(PdsClassMap* obj, const char16_t* class_name);

/* The ClassMap dictionary or null. Fails with kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT PdsDictionary* PdsClassMapGetObject(PdsClassMap* obj);

/* PdsRoleMap */
/* Whether the role map maps type src directly to dst. Fails with
 * kPdfErrorMalformedInput and kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT bool PdsRoleMapDoesMap(PdsRoleMap* obj, const char16_t* src, const char16_t* dst);

/* The type the role map gives type in one step (empty when none), by the
 * buffer rule. Fails with kPdfErrorMalformedInput and
 * kPdfErrorInvalidStructTree. */
KV_PDFSDK_EXPORT int PdsRoleMapGetDirectMap(PdsRoleMap* obj, const char16_t* type, char16_t* buffer, int len);

/* PdsStructElement */
/* The element's S, or its role-map type when mapped, by the buffer rule. */
KV_PDFSDK_EXPORT int PdsStructElementGetType(PdsStructElement* obj, bool mapped, char16_t* buffer, int len);

/* Sets S; with "user.retain_pdfua" on the page content tagged for the
 * element is renamed too. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetType(PdsStructElement* obj, const char16_t* type);

/* The element's ActualText by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetActualText(PdsStructElement* obj, char16_t* buffer, int len);

/* Sets ActualText. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetActualText(PdsStructElement* obj, const char16_t* alt);

/* The element's Alt by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetAlt(PdsStructElement* obj, char16_t* buffer, int len);

/* Sets Alt. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetAlt(PdsStructElement* obj, const char16_t* alt);

/* The element's T by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetTitle(PdsStructElement* obj, char16_t* buffer, int len);

/* Sets T. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetTitle(PdsStructElement* obj, const char16_t* title);

/* The element's E by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetAbbreviation(PdsStructElement* obj, char16_t* buffer, int len);

/* The page of the element's Pg or of the nearest ancestor's; -1 when none. */
KV_PDFSDK_EXPORT int PdsStructElementGetPageNumber(PdsStructElement* obj);

/* The attribute object at index of A (owned by the document). Fails with
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdsObject* PdsStructElementGetAttrObject(PdsStructElement* obj, int index);

/* Makes object (a dictionary or array made by PdfDocCreateDictObject or
 * PdfDocCreateArrayObject, not yet placed) the element's A. Fails with
 * kPdfErrorMalformedInput and kPdfErrorInvalidObject. */
KV_PDFSDK_EXPORT bool PdsStructElementAddAttrObj(PdsStructElement* obj, PdsObject* object);

/* Removes A. True. */
KV_PDFSDK_EXPORT bool PdsStructElementRemoveAttrObj(PdsStructElement* obj);

/* The element's dictionary, owned by the document. */
KV_PDFSDK_EXPORT PdsDictionary* PdsStructElementGetObject(PdsStructElement* obj);

/* The kid at index (a number or a dictionary, owned by the document).
 * Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdsObject* PdsStructElementGetChildObject(PdsStructElement* obj, int index);

/* The kind of the kid at index (kPdsStructChildInvalid to
 * kPdsStructChildObject). Fails with kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdfStructElementType PdsStructElementGetChildType(PdsStructElement* obj, int index);

/* The page of the kid at index; -1 when none or on failure
 * (kPdfErrorIndexOutOfBounds). */
KV_PDFSDK_EXPORT int PdsStructElementGetChildPageNumber(PdsStructElement* obj, int index);

/* The MCID of the kid at index; -1 for kids without one or on failure
 * (kPdfErrorIndexOutOfBounds). */
KV_PDFSDK_EXPORT int PdsStructElementGetChildMcid(PdsStructElement* obj, int index);

/* The number of attribute objects in A. */
KV_PDFSDK_EXPORT int PdsStructElementGetNumAttrObjects(PdsStructElement* obj);

/* The number of kids. */
KV_PDFSDK_EXPORT int PdsStructElementGetNumChildren(PdsStructElement* obj);

/* The parent's dictionary (owned by the document), null at the top. */
KV_PDFSDK_EXPORT PdsDictionary* PdsStructElementGetParentObject(PdsStructElement* obj);

/* The element's ID by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetId(PdsStructElement* obj, char16_t* buffer, int len);

/* Sets ID. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetId(PdsStructElement* obj, const char16_t* id);

/* The element's Lang by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdsStructElementGetLang(PdsStructElement* obj, char16_t* buffer, int len);

/* Sets Lang. Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementSetLang(PdsStructElement* obj, const char16_t* lang);

/* Removes the kid at index with its subtree; with "user.retain_pdfua"
 * on its MCIDs leave the page objects and the parent tree. Fails with
 * kPdfErrorIndexOutOfBounds and kPdfErrorStructElementNotFound. */
KV_PDFSDK_EXPORT bool PdsStructElementRemoveChild(PdsStructElement* obj, int index);

/* Moves the kid at index to dest_element at dest_index (-1 appends). Fails
 * with kPdfErrorStructElementNotFound, kPdfErrorMalformedInput and
 * kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT bool PdsStructElementMoveChild(PdsStructElement* obj, int index, PdsStructElement* dest_element, int dest_index);

/* Moves element under this one at index (-1 appends); with
 * "user.retain_pdfua" off nothing changes and the result is still true.
 * Fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdsStructElementAddChild(PdsStructElement* obj, PdsStructElement* element, int index);

/* A new element of type at index (-1 appends), owned by the tree. Fails
 * with kPdfErrorMalformedInput and kPdfErrorIndexOutOfBounds. */
KV_PDFSDK_EXPORT PdsStructElement* PdsStructElementAddNewChild(PdsStructElement* obj, const char16_t* type, int index);

/* Tags a page object with the next free MCID of its content (its tag named
 * by the mapped type; old MCID and artifact tags go), adds the kid at index
 * (-1 appends) and the page's parent tree entry. Fails with
 * kPdfErrorMalformedInput and, for an object on no page,
 * kPdfErrorInvalidPageObject. */
KV_PDFSDK_EXPORT bool PdsStructElementAddPageObject(PdsStructElement* obj, PdsPageObject* object, int index);

/* A new Link or Annot element at index holding the annotation; owned by
 * the tree. Fails with kPdfErrorMalformedInput and, for an annotation on
 * no page, kPdfErrorInvalidAnnot (the new element stays). */
KV_PDFSDK_EXPORT PdsStructElement* PdsStructElementAddAnnot(PdsStructElement* obj, PdfAnnot* annot, int index);

/* The element's structure tree. */
KV_PDFSDK_EXPORT PdsStructTree* PdsStructElementGetStructTree(PdsStructElement* obj);

/* PsImage */
/* Frees an image made by PdfSDKCreateImage; any other handle is left alone. */
KV_PDFSDK_EXPORT void PsImageDestroy(PsImage* obj);

/* Writes the image as PNG, JPEG (params->quality), BMP or TIFF to path
 * through a temporary file renamed over it. Fails with
 * kPdfErrorMalformedInput, kPdfErrorImageFormat, kPdfErrorNotImplemented
 * (EMF), kPdfErrorWriteData, kPdfErrorWriteImage or kPdfErrorCreateTiff. */
KV_PDFSDK_EXPORT bool PsImageSave(PsImage* obj, const char16_t* path, const PdfImageParams* params);

/* As PsImageSave for the pixels of dev_rect (clamped to the image). Fails as
 * PsImageSave does, and with kPdfErrorInvalidImage for a rectangle outside
 * the image. */
KV_PDFSDK_EXPORT bool PsImageSaveRect(PsImage* obj, const char16_t* path, const PdfImageParams* params, const PdfDevRect* dev_rect);

/* Writes the image in params->format into stream. Fails with
 * kPdfErrorMalformedInput, kPdfErrorImageFormat, kPdfErrorNotImplemented
 * (EMF), kPdfErrorWriteImage or kPdfErrorCreateTiff. */
KV_PDFSDK_EXPORT bool PsImageSaveToStream(PsImage* obj, PsStream* stream, const PdfImageParams* params);

/* As PsImageSaveToStream for the pixels of dev_rect (clamped to the image).
 * Fails as it does, and with kPdfErrorInvalidImage for a rectangle outside
 * the image. */
KV_PDFSDK_EXPORT bool PsImageSaveRectToStream(PsImage* obj, PsStream* stream, const PdfImageParams* params, const PdfDevRect* dev_rect);

/* The RGB of the pixel at point; black for a point outside the image. Fails
 * with kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT void PsImageGetPointColor(PsImage* obj, const PdfDevPoint* point, PdfRGB* color);

/* Writes the raw 32-bit rows (stride times height bytes) at the stream's
 * position. Fails with kPdfErrorMalformedInput or kPdfErrorWriteImage. */
KV_PDFSDK_EXPORT bool PsImageSaveDataToStream(PsImage* obj, PsStream* stream);

/* PdfAnnot */
/* The subtype of the annotation's Subtype name (kAnnotUnknown for others). */
KV_PDFSDK_EXPORT PdfAnnotSubtype PdfAnnotGetSubtype(PdfAnnot* obj);

/* The annotation's flags (F; 0 when absent). */
KV_PDFSDK_EXPORT int PdfAnnotGetFlags(PdfAnnot* obj);

/* Writes F; no appearance is regenerated. */
KV_PDFSDK_EXPORT bool PdfAnnotSetFlags(PdfAnnot* obj, int flags);

/* Overwrites the fields of appearance the dictionary supplies (C, IC, MK,
 * Border, BS, CA, DA's size, Q); the rest keep what the caller passed. Fails
 * with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT void PdfAnnotGetAppearance(PdfAnnot* obj, PdfAnnotAppearance* appearance);

/* The appearance stream of a mode (N when the mode's entry is missing),
 * through the appearance state for a state dictionary; null for none. */
KV_PDFSDK_EXPORT PdsStream* PdfAnnotGetAppearanceXObject(PdfAnnot* obj, PdfAnnotAppearanceMode mode);

/* AP's entry of the mode refers to the stream, replacing what it held. Fails
 * with kPdfErrorMalformedInput for null or a stream of another document. */
KV_PDFSDK_EXPORT bool PdfAnnotSetAppearanceFromXObject(PdfAnnot* obj, PdsStream* xobj, PdfAnnotAppearanceMode mode);

/* Writes a new normal appearance from the dictionary (FreeText, Line,
 * Polygon, PolyLine, Redact, Text, Square, Circle, the text markups, Ink);
 * false for other subtypes or when the dictionary lacks what is drawn (L,
 * Vertices, DA). Keeps the last error on success. */
KV_PDFSDK_EXPORT bool PdfAnnotRefreshAppearance(PdfAnnot* obj);

/* The annotation's Rect, normalised (zeros without one). Fails with
 * kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT void PdfAnnotGetBBox(PdfAnnot* obj, PdfRect* bbox);

/* Whether a quad's box holds the point (edges count). Keeps the last error
 * on success; fails with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT bool PdfAnnotPointInAnnot(PdfAnnot* obj, const PdfPoint* point);

/* Whether one quad's box covers at least 90 % of the (normalised) rectangle.
 * Fails with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT bool PdfAnnotRectInAnnot(PdfAnnot* obj, const PdfRect* rect);

/* The annotation's structure object, owned by the document: with
 * struct_parent the parent-tree entry under its StructParent (null without
 * one; kPdfErrorInvalidStructTree without a structure tree), otherwise the
 * element holding it as an object kid; null when none. */
KV_PDFSDK_EXPORT PdsObject* PdfAnnotGetStructObject(PdfAnnot* obj, bool struct_parent);

/* The annotation dictionary, owned by the document. */
KV_PDFSDK_EXPORT PdsDictionary* PdfAnnotGetObject(PdfAnnot* obj);

/* Raises the annotation's will-change event. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT void PdfAnnotNotifyWillChange(PdfAnnot* obj, const char16_t* key);

/* Raises the annotation's did-change event; with status 0 the appearance is
 * then regenerated as PdfAnnotRefreshAppearance does. Fails with
 * kPdfErrorMalformedInput for a null key. */
KV_PDFSDK_EXPORT void PdfAnnotNotifyDidChange(PdfAnnot* obj, const char16_t* key, int err);

/* Whether the dictionary has a Rect. Keeps the last error. */
KV_PDFSDK_EXPORT bool PdfAnnotIsValid(PdfAnnot* obj);

/* Whether the subtype is a markup one. Keeps the last error. */
KV_PDFSDK_EXPORT bool PdfAnnotIsMarkup(PdfAnnot* obj);

/* Whether the handler of the annotation's Subtype copies it. */
KV_PDFSDK_EXPORT bool PdfAnnotCanCopy(PdfAnnot* obj);

/* Whether the annotation's handler pastes data onto dest_page, centred on
 * center (null: the crop box centre). */
KV_PDFSDK_EXPORT bool PdfAnnotCanPaste(PdfAnnot* obj, PdfPage* dest_page, const PdfPoint* center, void* data);

/* Copies the annotation to the clipboard document; the caller frees the
 * data with PdfAnnotDestroyClipboardData. Refused: kPdfErrorAnnotCopy. */
KV_PDFSDK_EXPORT void* PdfAnnotCopy(PdfAnnot* obj);

/* Pastes data onto dest_page centred on center (null: the crop box
 * centre), the popup with it; the new annotation belongs to that page's
 * document. Refused: kPdfErrorAnnotPaste; null page or data:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfAnnot* PdfAnnotPaste(PdfAnnot* obj, PdfPage* dest_page, const PdfPoint* center, void* data);

/* Frees clipboard data made by PdfAnnotCopy (null does nothing). */
KV_PDFSDK_EXPORT void PdfAnnotDestroyClipboardData(PdfAnnot* obj, void* data);

/* The state flags the application set (0 at first; never saved). */
KV_PDFSDK_EXPORT int PdfAnnotGetStateFlags(PdfAnnot* obj);

/* Replaces the state flags; always true. */
KV_PDFSDK_EXPORT bool PdfAnnotSetStateFlags(PdfAnnot* obj, int flags);

/* PdfLinkAnnot (a PdfAnnot: the PdfAnnot functions take it too) */
/* The number of quads (1, Rect's, without QuadPoints). Keeps the last error. */
KV_PDFSDK_EXPORT int PdfLinkAnnotGetNumQuads(PdfLinkAnnot* obj);

/* Quad index (tl, tr, bl, br); Rect's quad past the end. Fails with
 * kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT void PdfLinkAnnotGetQuad(PdfLinkAnnot* obj, int index, PdfQuad* quad);

/* Appends a quad and widens Rect over it. Fails with kPdfErrorMalformedInput
 * for null. */
KV_PDFSDK_EXPORT bool PdfLinkAnnotAddQuad(PdfLinkAnnot* obj, const PdfQuad* quad);

/* Removes quad index; Rect becomes the union of the quads left (kept when
 * none is left). Fails with kPdfErrorIndexOutOfBounds for a negative index. */
KV_PDFSDK_EXPORT bool PdfLinkAnnotRemoveQuad(PdfLinkAnnot* obj, int index);

/* The link's action (a go-to over Dest, else A's), owned by the document;
 * null for none. Keeps the last error. */
KV_PDFSDK_EXPORT PdfAction* PdfLinkAnnotGetAction(PdfLinkAnnot* obj);

/* Sets the link's action: one with a dictionary is written to A and Dest is
 * removed, a destination-only one to Dest and A is removed; null removes
 * both. Fails with kPdfErrorInvalidViewDest for a bare action without
 * destination, kPdfErrorMalformedInput for one of another document. */
KV_PDFSDK_EXPORT bool PdfLinkAnnotSetAction(PdfLinkAnnot* obj, PdfAction* action);

/* PdfMarkupAnnot (a PdfAnnot: the PdfAnnot functions take it too) */
/* Copies Contents (empty when absent) into buffer, at most len characters;
 * the full length for a null buffer. */
KV_PDFSDK_EXPORT int PdfMarkupAnnotGetContents(PdfMarkupAnnot* obj, char16_t* buffer, int len);

/* Writes Contents as a PDF text string. Fails with kPdfErrorMalformedInput
 * for null. */
KV_PDFSDK_EXPORT bool PdfMarkupAnnotSetContents(PdfMarkupAnnot* obj, const char16_t* contents);

/* Copies the author (T) as PdfMarkupAnnotGetContents does. */
KV_PDFSDK_EXPORT int PdfMarkupAnnotGetAuthor(PdfMarkupAnnot* obj, char16_t* buffer, int len);

/* Writes the author (T). Fails with kPdfErrorMalformedInput for null. */
KV_PDFSDK_EXPORT bool PdfMarkupAnnotSetAuthor(PdfMarkupAnnot* obj, const char16_t* author);

/* Replies are not listed: always 0. */
KV_PDFSDK_EXPORT int PdfMarkupAnnotGetNumReplies(PdfMarkupAnnot* obj);

/* Replies are not listed: always null. */
KV_PDFSDK_EXPORT PdfAnnot* PdfMarkupAnnotGetReply(PdfMarkupAnnot* obj, int index);

/* Adds nothing and returns null. Fails with kPdfErrorMalformedInput for a
 * null argument. */
KV_PDFSDK_EXPORT PdfAnnot* PdfMarkupAnnotAddReply(PdfMarkupAnnot* obj, const char16_t* author, const char16_t* text);

/* PdfTextMarkupAnnot (a PdfMarkupAnnot: the PdfMarkupAnnot functions take it too) */
/* As PdfLinkAnnotGetNumQuads. */
KV_PDFSDK_EXPORT int PdfTextMarkupAnnotGetNumQuads(PdfTextMarkupAnnot* obj);

/* As PdfLinkAnnotGetQuad. */
KV_PDFSDK_EXPORT void PdfTextMarkupAnnotGetQuad(PdfTextMarkupAnnot* obj, int index, PdfQuad* quad);

/* As PdfLinkAnnotAddQuad. */
KV_PDFSDK_EXPORT bool PdfTextMarkupAnnotAddQuad(PdfTextMarkupAnnot* obj, const PdfQuad* quad);

/* As PdfLinkAnnotRemoveQuad. */
KV_PDFSDK_EXPORT bool PdfTextMarkupAnnotRemoveQuad(PdfTextMarkupAnnot* obj, int index);

/* PdfWidgetAnnot (a PdfAnnot: the PdfAnnot functions take it too) */
/* Copies MK's caption (CA; empty when absent) into buffer, at most len
 * characters; the full length for a null buffer. Fails with
 * kPdfErrorInvalidAnnot without MK. */
KV_PDFSDK_EXPORT int PdfWidgetAnnotGetCaption(PdfWidgetAnnot* obj, char16_t* buffer, int len);

/* Copies the font resource name of DA's Tf (empty without one). */
KV_PDFSDK_EXPORT int PdfWidgetAnnotGetFontName(PdfWidgetAnnot* obj, char16_t* buffer, int len);

/* The widget's action (a go-to over Dest, else A's), owned by the document;
 * null for none. */
KV_PDFSDK_EXPORT PdfAction* PdfWidgetAnnotGetAction(PdfWidgetAnnot* obj);

/* Writes an action with a dictionary to A; null removes A; a
 * destination-only action changes nothing. Fails with
 * kPdfErrorMalformedInput for an action of another document. */
KV_PDFSDK_EXPORT bool PdfWidgetAnnotSetAction(PdfWidgetAnnot* obj, PdfAction* action);

/* The additional action of a trigger (AA), owned by the document; null for
 * none. Fails with kPdfErrorMalformedInput outside 0 to 21. */
KV_PDFSDK_EXPORT PdfAction* PdfWidgetAnnotGetAAction(PdfWidgetAnnot* obj, PdfActionEventType event);

/* The form field the widget belongs to, owned by the document; null when
 * it belongs to none. */
KV_PDFSDK_EXPORT PdfFormField* PdfWidgetAnnotGetFormField(PdfWidgetAnnot* obj);

/* PdfAnnotHandler */
/* The Subtype the handler serves, by the buffer rule. */
KV_PDFSDK_EXPORT int PdfAnnotHandlerGetType(PdfAnnotHandler* obj, char16_t* buffer, int len);

/* Takes the handler out of the registry and frees it (its destroy
 * procedure runs once); the next use of the Subtype makes a default one. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerDestroy(PdfAnnotHandler* obj);

/* Replaces the can-copy procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetCanCopyProc(PdfAnnotHandler* obj, PdfAnnotHandlerCanCopyProc proc);

/* Replaces the copy procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetCopyProc(PdfAnnotHandler* obj, PdfAnnotHandlerCopyProc proc);

/* Replaces the can-paste procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetCanPasteProc(PdfAnnotHandler* obj, PdfAnnotHandlerCanPasteProc proc);

/* Replaces the paste procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetPasteProc(PdfAnnotHandler* obj, PdfAnnotHandlerPasteProc proc);

/* Replaces the procedure that frees clipboard data. Null:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetDestroyDataProc(PdfAnnotHandler* obj, PdfAnnotHandlerDestroyDataProc proc);

/* Sets the procedure called once when the handler is freed. Null:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfAnnotHandlerSetDestroyProc(PdfAnnotHandler* obj, PdfAnnotHandlerDestroyProc proc);

/* PdfAction */
/* The action's type: from /S, kActionUnknown for a name not listed or a
 * /Type other than Action; kActionGoTo for a bare destination (an action
 * without dictionary). */
KV_PDFSDK_EXPORT PdfActionType PdfActionGetSubtype(PdfAction* obj);

/* The /JS script (string or stream) by the buffer rule: a null buffer
 * gives the length; no terminator is added. Fails with
 * kPdfErrorInvalidAction (0) for an action without dictionary. */
KV_PDFSDK_EXPORT int PdfActionGetJavaScript(PdfAction* obj, char16_t* buffer, int len);

/* The action dictionary; null for a bare destination. Owned by the
 * document. */
KV_PDFSDK_EXPORT PdsDictionary* PdfActionGetObject(PdfAction* obj);

/* The file of a remote go-to, embedded go-to or launch action (a file
 * dictionary's /F; else, for an embedded go-to with a target /T, that
 * target's /N; else /F as a string), or a URI action's /URI, by the
 * buffer rule; 0 for other actions. */
KV_PDFSDK_EXPORT int PdfActionGetDestFile(PdfAction* obj, char16_t* buffer, int len);

/* The action's view destination. Owned by the document. Fails with
 * kPdfErrorInvalidViewDest (null) when it has none. */
KV_PDFSDK_EXPORT PdfViewDestination* PdfActionGetViewDestination(PdfAction* obj);

/* Sets the action's view destination; a go-to action's dictionary gets it
 * as /D (a reference to an indirect array). Fails with
 * kPdfErrorMalformedInput for a null destination or one of another
 * document, kPdfErrorInvalidAction for an action of another type. */
KV_PDFSDK_EXPORT bool PdfActionSetViewDestination(PdfAction* obj, PdfViewDestination* view_dest);

/* Whether the handler of the action's type copies it. */
KV_PDFSDK_EXPORT bool PdfActionCanCopy(PdfAction* obj);

/* Whether the action's handler pastes data into dest_doc (a go-to only
 * when its page is one of dest_doc's). */
KV_PDFSDK_EXPORT bool PdfActionCanPaste(PdfAction* obj, PdfDoc* dest_doc, void* data);

/* Copies the action, with its Next chain and its destination as a page
 * index, to the clipboard document; the caller frees the data with
 * PdfActionDestroyClipboardData. Refused: kPdfErrorActionCopy. */
KV_PDFSDK_EXPORT void* PdfActionCopy(PdfAction* obj);

/* Pastes data into dest_doc; the new action belongs to dest_doc. Refused:
 * kPdfErrorActionPaste; null document or data: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT PdfAction* PdfActionPaste(PdfAction* obj, PdfDoc* dest_doc, void* data);

/* Frees clipboard data made by PdfActionCopy (null does nothing). */
KV_PDFSDK_EXPORT void PdfActionDestroyClipboardData(PdfAction* obj, void* data);

/* The number of actions that follow this one in /Next (1 for a dictionary,
 * the length of an array); 0 without /Next. Fails with
 * kPdfErrorCastPositiveOverflow past the int range. */
KV_PDFSDK_EXPORT int PdfActionGetNumChildren(PdfAction* obj);

/* The following action at index, one level deep. Owned by the document.
 * Fails with kPdfErrorIndexOutOfBounds (null) for an index out of range or
 * an element that is no dictionary. */
KV_PDFSDK_EXPORT PdfAction* PdfActionGetChild(PdfAction* obj, int index);

/* Takes the following action at index out of /Next; the action itself stays
 * in the file and its handle stays valid. Fails with
 * kPdfErrorIndexOutOfBounds (false) for an index out of range. */
KV_PDFSDK_EXPORT bool PdfActionRemoveChild(PdfAction* obj, int index);

/* PdfActionHandler */
/* The action type the handler serves, by the buffer rule. */
KV_PDFSDK_EXPORT int PdfActionHandlerGetType(PdfActionHandler* obj, char16_t* buffer, int len);

/* Takes the handler out of the registry and frees it (its destroy
 * procedure runs once); the next use of the type makes a default one. */
KV_PDFSDK_EXPORT void PdfActionHandlerDestroy(PdfActionHandler* obj);

/* Replaces the can-copy procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetCanCopyProc(PdfActionHandler* obj, PdfActionHandlerCanCopyProc proc);

/* Replaces the copy procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetCopyProc(PdfActionHandler* obj, PdfActionHandlerCopyProc proc);

/* Replaces the can-paste procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetCanPasteProc(PdfActionHandler* obj, PdfActionHandlerCanPasteProc proc);

/* Replaces the paste procedure. Null: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetPasteProc(PdfActionHandler* obj, PdfActionHandlerPasteProc proc);

/* Replaces the procedure that frees clipboard data. Null:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetDestroyDataProc(PdfActionHandler* obj, PdfActionHandlerDestroyDataProc proc);

/* Sets the procedure called once when the handler is freed. Null:
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdfActionHandlerSetDestroyProc(PdfActionHandler* obj, PdfActionHandlerDestroyProc proc);

/* PdfBookmark */
/* The item's /Title by the buffer rule; 0 without one. */
KV_PDFSDK_EXPORT int PdfBookmarkGetTitle(PdfBookmark* obj, char16_t* buffer, int len);

/* Sets /Title (null gives an empty title), between the bookmark
 * will-change and did-change events. */
KV_PDFSDK_EXPORT void PdfBookmarkSetTitle(PdfBookmark* obj, const char16_t* title);

/* Reads the colour from /C (one grey or three components, else black) and
 * italic (bit 1) and bold (bit 2) from /F. Fails with
 * kPdfErrorMalformedInput (false) for a null appearance. */
KV_PDFSDK_EXPORT bool PdfBookmarkGetAppearance(PdfBookmark* obj, PdfBookmarkAppearance* appearance);

/* Writes the colour as the first three elements of /C and the style as /F
 * (other bits of /F are lost), between the change events. Fails with
 * kPdfErrorMalformedInput (false) for a null appearance. */
KV_PDFSDK_EXPORT bool PdfBookmarkSetAppearance(PdfBookmark* obj, const PdfBookmarkAppearance* appearance);

/* The item's action: for /Dest an action without dictionary standing for
 * the destination, else the action of /A; null when it has neither. Owned
 * by the document. */
KV_PDFSDK_EXPORT PdfAction* PdfBookmarkGetAction(PdfBookmark* obj);

/* Sets the item's action: an action dictionary as /A (removing /Dest), a
 * bare destination as /Dest (removing /A); null removes both. Fails with
 * kPdfErrorMalformedInput for an action of another document and
 * kPdfErrorInvalidViewDest for a bare action without destination. */
KV_PDFSDK_EXPORT bool PdfBookmarkSetAction(PdfBookmark* obj, PdfAction* action);

/* The number of children. Not implemented yet: fails with
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT int PdfBookmarkGetNumChildren(PdfBookmark* obj);

/* The child at index. Owned by the document. Fails with
 * kPdfErrorIndexOutOfBounds (null) for an index out of range. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkGetChild(PdfBookmark* obj, int index);

/* The parent item; null for the root. Owned by the document. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkGetParent(PdfBookmark* obj);

/* The next sibling (/Next), null for none. Owned by the document. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkGetNext(PdfBookmark* obj);

/* The previous sibling (/Prev), null for none. Owned by the document. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkGetPrev(PdfBookmark* obj);

/* The outline item dictionary. Owned by the document. */
KV_PDFSDK_EXPORT PdsDictionary* PdfBookmarkGetObject(PdfBookmark* obj);

/* Links bmk as the child at index (-1 or past the end: last; 0 or below:
 * first), taking it out of its old place first; the /Count of the parent
 * and of every item above it is rewritten as the PDF format defines it
 * (each keeps its sign: a closed item stays closed). Fails with kPdfErrorMalformedInput (false) for a null item, one
 * of another document, the parent itself, one of its ancestors or the
 * root. */
KV_PDFSDK_EXPORT bool PdfBookmarkAddChild(PdfBookmark* obj, int index, PdfBookmark* bmk);

/* A new item titled title, linked as by PdfBookmarkAddChild. Owned by the
 * document. Fails with kPdfErrorMalformedInput (null) for a null or empty
 * title. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkAddNewChild(PdfBookmark* obj, int index, const char16_t* title);

/* Whether the item is linked into an outline (has /Parent); false for the
 * root. */
KV_PDFSDK_EXPORT bool PdfBookmarkIsValid(PdfBookmark* obj);

/* Unlinks the child at index and returns it; it keeps its own children and
 * can be linked again. The /Counts above it are rewritten as on linking.
 * Fails with kPdfErrorIndexOutOfBounds (null) for an
 * index out of range. */
KV_PDFSDK_EXPORT PdfBookmark* PdfBookmarkRemoveChild(PdfBookmark* obj, int index);

/* Whether the item shows its children (/Count above 0). */
KV_PDFSDK_EXPORT bool PdfBookmarkIsOpen(PdfBookmark* obj);

/* Opens or closes the item by the sign of its /Count, marking the document
 * modified; the /Counts of the items above it follow what it now shows.
 * True. */
KV_PDFSDK_EXPORT bool PdfBookmarkSetOpen(PdfBookmark* obj, bool open);

/* PdfViewDestination */
/* The destination's page (from 0) in doc: an integer element as it is, a
 * page of doc by its position, -1 for a page of another document or none.
 * Fails with kPdfErrorMalformedInput (0) for a null doc. */
KV_PDFSDK_EXPORT int PdfViewDestinationGetPageNum(PdfViewDestination* obj, PdfDoc* doc);

/* The destination's fit type; kDestFitUnknown for a name not listed (names
 * are case-sensitive). */
KV_PDFSDK_EXPORT PdfDestFitType PdfViewDestinationGetFitType(PdfViewDestination* obj);

/* Fills bbox from the fit's numbers (a point or a line gives a rectangle
 * of zero size; Fit and FitB all zeros). Fails with
 * kPdfErrorMalformedInput for a null bbox. */
KV_PDFSDK_EXPORT void PdfViewDestinationGetBBox(PdfViewDestination* obj, PdfRect* bbox);

/* The zoom of an XYZ destination; 0 for other fits or a null zoom. */
KV_PDFSDK_EXPORT float PdfViewDestinationGetZoom(PdfViewDestination* obj);

/* The destination array. Owned by the document. */
KV_PDFSDK_EXPORT PdsArray* PdfViewDestinationGetObject(PdfViewDestination* obj);

/* PdfNameTree */
/* The tree's root dictionary. Owned by the document. */
KV_PDFSDK_EXPORT PdsObject* PdfNameTreeGetObject(PdfNameTree* obj);

/* The value under name (compared as text), references followed; null, with
 * no error, when the tree has no such name. Owned by the document. Fails
 * with kPdfErrorMalformedInput for a null name. */
KV_PDFSDK_EXPORT PdsObject* PdfNameTreeLookup(PdfNameTree* obj, const char16_t* name);

/* PdfAlternate */
/* The alternate's kind (kAlternateHtml); no lock, the last error is left
 * as it was. */
KV_PDFSDK_EXPORT PdfAlternateType PdfAlternateGetSubtype(PdfAlternate* obj);

/* The alternate's Name by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdfAlternateGetName(PdfAlternate* obj, char16_t* buffer, int len);

/* The alternate's Description by the buffer rule (0 when none). */
KV_PDFSDK_EXPORT int PdfAlternateGetDescription(PdfAlternate* obj, char16_t* buffer, int len);

/* The file name of the alternate's content (its EmbeddedFile's F) by the
 * buffer rule, 0 when it has none. */
KV_PDFSDK_EXPORT int PdfAlternateGetFileName(PdfAlternate* obj, char16_t* buffer, int len);

/* Writes the content file into the folder at path, under the last part of
 * its file name only (through a temporary file renamed over it); does
 * nothing without one. Fails with kPdfErrorMalformedInput, kPdfErrorInvalidObject
 * (no embedded data) and kPdfErrorWriteData (the file cannot be written,
 * or the name is empty, "." or ".."). */
KV_PDFSDK_EXPORT bool PdfAlternateSaveContent(PdfAlternate* obj, const char16_t* path);

/* Gives back one reference from PdfDocAcquireAlternate and returns those
 * left; at 0 the alternate is gone and its handle no longer valid. */
KV_PDFSDK_EXPORT int PdfAlternateRelease(PdfAlternate* obj);

/* PdfHtmlAlternate (a PdfAlternate: the PdfAlternate functions take it too) */
/* Writes the resource named resource_name (the AltParams Resources name
 * tree) into the folder at path as PdfAlternateSaveContent does. Fails with
 * kPdfErrorMalformedInput, kPdfErrorResourceNotFound, kPdfErrorInvalidObject
 * and kPdfErrorWriteData. */
KV_PDFSDK_EXPORT bool PdfHtmlAlternateSaveResource(PdfHtmlAlternate* obj, const char16_t* resource_name, const char16_t* path);

/* PdfFormField */
/* The field's type (PdfFieldType), fixed when the field was read: later FT or Ff changes do not change it. */
KV_PDFSDK_EXPORT PdfFieldType PdfFormFieldGetType(PdfFormField* obj);

/* The field's flags: its Ff or the nearest ancestor's
 * (up to 32 levels), 0 when none has one. */
KV_PDFSDK_EXPORT int PdfFormFieldGetFlags(PdfFormField* obj);

/* Sets Ff on the field dictionary when it differs from
 * the inherited flags; true. The type stays as it was. */
KV_PDFSDK_EXPORT bool PdfFormFieldSetFlags(PdfFormField* obj, int flags);

/* The value by the buffer convention: a check box's or radio's
 * checked export value or Off; else V (DV for non-plain-text fields). */
KV_PDFSDK_EXPORT int PdfFormFieldGetValue(PdfFormField* obj, char16_t* buffer, int len);

/* Sets the value between will-change and did-change events and
 * redraws the widgets; true also when nothing matched. Null: 3. */
KV_PDFSDK_EXPORT bool PdfFormFieldSetValue(PdfFormField* obj, const char16_t* value);

/* The default value (DV; for buttons the export value
 * the DV state names, else Off) by the buffer convention. */
KV_PDFSDK_EXPORT int PdfFormFieldGetDefaultValue(PdfFormField* obj, char16_t* buffer, int len);

/* The full name, the partial names from the
 * root joined by ".", by the buffer convention. */
KV_PDFSDK_EXPORT int PdfFormFieldGetFullName(PdfFormField* obj, char16_t* buffer, int len);

/* The field's own TU as text
 * by the buffer convention; empty without one. */
KV_PDFSDK_EXPORT int PdfFormFieldGetTooltip(PdfFormField* obj, char16_t* buffer, int len);

/* The number of entries of the
 * inherited Opt array, 0 without one. */
KV_PDFSDK_EXPORT int PdfFormFieldGetNumOptions(PdfFormField* obj);

/* The value of an Opt entry (element 0 of
 * a pair) by the buffer convention; empty outside Opt. */
KV_PDFSDK_EXPORT int PdfFormFieldGetOptionValue(PdfFormField* obj, int index, char16_t* buffer, int len);

/* The caption of an Opt entry (element 1 of
 * a pair, the text itself otherwise); empty outside Opt. */
KV_PDFSDK_EXPORT int PdfFormFieldGetOptionCaption(PdfFormField* obj, int index, char16_t* buffer, int len);

/* The action of the field's own A
 * dictionary, owned by the document; null without one. */
KV_PDFSDK_EXPORT PdfAction* PdfFormFieldGetAction(PdfFormField* obj);

/* The additional action for a trigger from the inherited AA, owned by
 * the document; null when none; a trigger outside 0..21 fails with 3. */
KV_PDFSDK_EXPORT PdfAction* PdfFormFieldGetAAction(PdfFormField* obj, PdfActionEventType event);

/* The inherited MaxLen, else the first
 * widget's; 0 when none has one. */
KV_PDFSDK_EXPORT int PdfFormFieldGetMaxLength(PdfFormField* obj);

/* The export value of one of a check box's or radio's
 * widgets (empty for another annotation); null annotation 3, other fields 600. */
KV_PDFSDK_EXPORT int PdfFormFieldGetWidgetExportValue(PdfFormField* obj, PdfAnnot* annot, char16_t* buffer, int len);

/* The field dictionary,
 * owned by the document. */
KV_PDFSDK_EXPORT PdsDictionary* PdfFormFieldGetObject(PdfFormField* obj);

/* The number of the field's
 * widgets, each with an export value. */
KV_PDFSDK_EXPORT int PdfFormFieldGetNumExportValues(PdfFormField* obj);

/* The export value of the widget at an index (its
 * on state, its Opt text, else Yes) by the buffer convention. */
KV_PDFSDK_EXPORT int PdfFormFieldGetExportValue(PdfFormField* obj, int index, char16_t* buffer, int len);

/* Raises kEventFormFieldWillChange with the field dictionary as
 * object; a null key fails with 3. */
KV_PDFSDK_EXPORT void PdfFormFieldNotifyWillChange(PdfFormField* obj, const char16_t* key);

/* Raises kEventFormFieldDidChange; for key V with status 0
 * the widgets are redrawn after it. Null key: 3. */
KV_PDFSDK_EXPORT void PdfFormFieldNotifyDidChange(PdfFormField* obj, const char16_t* key, int err);

/* PdfFormData */
/* Writes the form data (FDF text or XFDF) to a stream in one
 * write; true. Null or foreign stream 3, a stream that takes fewer bytes 12;
 * XFDF of an annotation with a Sound entry kPdfErrorNotImplemented, and
 * nothing is written. XFDF is UTF-8; entries of the wrong kind are skipped
 * and logged. */
KV_PDFSDK_EXPORT bool PdfFormDataSaveToStream(PdfFormData* obj, PsStream* stream);

/* The form data's
 * format: kFormDataFormatFDF or kFormDataFormatXFDF. */
KV_PDFSDK_EXPORT PdfFormDataFormat PdfFormDataGetFormat(PdfFormData* obj);

/* Frees form data the root holds (its handle
 * is invalid afterwards); any other handle is left alone. */
KV_PDFSDK_EXPORT void PdfFormDataDestroy(PdfFormData* obj);

/* PdfFont */
/* The font's BaseFont name (the loaded font's own name for the standard font
 * without a dictionary) by the buffer convention. */
KV_PDFSDK_EXPORT int PdfFontGetFontName(PdfFont* obj, char16_t* buffer, int len);

/* The face's family and style ("Regular" left out), or the substitute's
 * family without a face, by the buffer convention. */
KV_PDFSDK_EXPORT int PdfFontGetFaceName(PdfFont* obj, char16_t* buffer, int len);

/* Fills font_state with the font's type, descriptor flags, box, ascent,
 * descent, italic, bold (face or "bold" in the name), fixed width, vertical,
 * embedded and the face's height per 1000 units. Fails with
 * kPdfErrorMalformedInput for a null font_state. */
KV_PDFSDK_EXPORT void PdfFontGetFontState(PdfFont* obj, PdfFontState* font_state);

/* The family of the system font standing in for the font ("Arial,Bold" for
 * Helvetica-Bold), by the buffer convention; empty when none is known. */
KV_PDFSDK_EXPORT int PdfFontGetSystemFontName(PdfFont* obj, char16_t* buffer, int len);

/* The charset of the system font standing in for the font;
 * kFontUnknownCharset when none is known. */
KV_PDFSDK_EXPORT PdfFontCharset PdfFontGetSystemFontCharset(PdfFont* obj);

/* Whether the system font standing in for the font is bold (weight above
 * 400); false when none is known. */
KV_PDFSDK_EXPORT bool PdfFontGetSystemFontBold(PdfFont* obj);

/* Whether the system font standing in for the font is italic; false when
 * none is known. */
KV_PDFSDK_EXPORT bool PdfFontGetSystemFontItalic(PdfFont* obj);

/* Writes the embedded TrueType program as stored at the stream's position.
 * Fails with kPdfErrorMalformedInput for a null stream,
 * kPdfErrorNotImplemented for kFontFormatWoff (nothing written),
 * kPdfErrorInvalidFont for a font that embeds no simple TrueType program and
 * kPdfErrorWriteFont when the stream refuses the bytes. */
KV_PDFSDK_EXPORT bool PdfFontSaveToStream(PdfFont* obj, PsStream* stream, PdfFontFormat format);

/* Whether the font's program is embedded in the file. */
KV_PDFSDK_EXPORT bool PdfFontGetEmbedded(PdfFont* obj);

/* The Unicode text of charcode by the font's ToUnicode map, else its
 * encoding, by the buffer convention; empty when neither says. */
KV_PDFSDK_EXPORT int PdfFontGetUnicodeFromCharcode(PdfFont* obj, int charcode, char16_t* buffer, int len);

/* Sets the text of charcode in the font's ToUnicode map (an empty text
 * changes nothing) and writes the map as a new ToUnicode stream. Fails with
 * kPdfErrorMalformedInput for a null buffer and kPdfErrorInvalidFont for a
 * font without a ToUnicode map. */
KV_PDFSDK_EXPORT bool PdfFontSetUnicodeForCharcode(PdfFont* obj, int charcode, const char16_t* buffer);

/* The font dictionary, owned by the document. Fails with
 * kPdfErrorInvalidFont for the standard font made without one. */
KV_PDFSDK_EXPORT PdsDictionary* PdfFontGetObject(PdfFont* obj);

/* PsSysFont */
/* Frees a system font found by PdfSDKFindSysFont; one already freed (or
 * freed with the root) must not be passed. */
KV_PDFSDK_EXPORT void PsSysFontDestroy(PsSysFont* obj);

/* PdsElement */
/* Writes the box of a word or text line in user space (the page's own
 * coordinates, before rotation). A null bbox fails with
 * kPdfErrorMalformedInput and writes nothing. */
KV_PDFSDK_EXPORT void PdsElementGetBBox(PdsElement* obj, PdfRect* bbox);

/* Writes the four corners of the element's box in user space; tl, tr, bl
 * and br are the top-left, top-right, bottom-left and bottom-right corners
 * of the page as displayed, so on a rotated page they keep their reading
 * order. A null quad fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdsElementGetQuad(PdsElement* obj, PdfQuad* quad);

/* PdsTextLine (a PdsElement: the PdsElement functions take it too) */
/* Copies the line's text, its non-empty words separated by one blank, into
 * buffer (len UTF-16 units, no terminator) and returns the units copied; a
 * null buffer returns the full length. 0 on failure. */
KV_PDFSDK_EXPORT int PdsTextLineGetText(PdsTextLine* obj, char16_t* buffer, int len);

/* True when every word of the line has one and the same text state (font,
 * size, spacing, flags and colours). Leaves the last error as it was. */
KV_PDFSDK_EXPORT bool PdsTextLineHasTextState(PdsTextLine* obj);

/* Writes the text state of the line's first word. A null text_state fails
 * with kPdfErrorMalformedInput and writes nothing. */
KV_PDFSDK_EXPORT void PdsTextLineGetTextState(PdsTextLine* obj, PdfTextState* text_state);

/* The number of words in the line (at least 1). Leaves the last error as
 * it was. */
KV_PDFSDK_EXPORT int PdsTextLineGetNumWords(PdsTextLine* obj);

/* The word at index, in reading order along the line: the same handle the
 * word list gives for it. An index outside 0 .. count - 1 fails with
 * kPdfErrorIndexOutOfBounds and returns null; success leaves the last error
 * as it was. */
KV_PDFSDK_EXPORT PdsWord* PdsTextLineGetWord(PdsTextLine* obj, int index);

/* The line's flags; the extraction sets none, so 0. No lock; leaves the
 * last error as it was. */
KV_PDFSDK_EXPORT int PdsTextLineGetTextLineFlags(PdsTextLine* obj);

/* PdsWord (a PdsElement: the PdsElement functions take it too) */
/* Copies the word's text into buffer (len UTF-16 units, no terminator) and
 * returns the units copied; a null buffer returns the full length. The
 * blank after a word is not part of it. 0 on failure. */
KV_PDFSDK_EXPORT int PdsWordGetText(PdsWord* obj, char16_t* buffer, int len);

/* The number of characters in the word, counted across its text runs.
 * Leaves the last error as it was. */
KV_PDFSDK_EXPORT int PdsWordGetNumChars(PdsWord* obj);

/* The font code of character index of the word; 0 for an index outside
 * the word (no error). */
KV_PDFSDK_EXPORT int PdsWordGetCharCode(PdsWord* obj, int index);

/* Copies the Unicode text of character index (empty, or more than one
 * unit) into buffer as PdsWordGetText does; an index outside the word
 * copies nothing and returns 0 (no error). */
KV_PDFSDK_EXPORT int PdsWordGetCharText(PdsWord* obj, int index, char16_t* buffer, int len);

/* Writes the text state of the run holding character index; an index
 * outside the word writes nothing. A null text_state fails with
 * kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdsWordGetCharTextState(PdsWord* obj, int index, PdfTextState* text_state);

/* Writes the glyph box of character index in user space, like the word's
 * own box; an index outside the word writes a zero rectangle. A null bbox
 * fails with kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT void PdsWordGetCharBBox(PdsWord* obj, int index, PdfRect* bbox);

/* The number of text runs the word is made of (the white space after it
 * not counted). 0 on failure. */
KV_PDFSDK_EXPORT int PdsWordGetNumTextRuns(PdsWord* obj);

/* The word's text run at index, valid as long as the word. An index
 * outside 0 .. count - 1 fails with kPdfErrorIndexOutOfBounds and returns
 * null. */
KV_PDFSDK_EXPORT PdsTextRun* PdsWordGetTextRun(PdsWord* obj, int index);

/* PdsTextRun */
/* The text object the run's characters belong to (owned by the page's
 * content). */
KV_PDFSDK_EXPORT PdsText* PdsTextRunGetTextObject(PdsTextRun* obj);

/* The index of the run's first character in its text object (kerning
 * entries not counted); -1 on failure. */
KV_PDFSDK_EXPORT int PdsTextRunGetFirstCharIndex(PdsTextRun* obj);

/* The index one past the run's last character in its text object; -1 on
 * failure. */
KV_PDFSDK_EXPORT int PdsTextRunGetLastCharIndex(PdsTextRun* obj);

/* PdsTextLineList */
/* The number of lines; 0 on failure. */
KV_PDFSDK_EXPORT int PdsTextLineListGetNumTextLines(PdsTextLineList* obj);

/* The line at index, lines ordered by the content order of their words.
 * An index outside 0 .. count - 1 fails with kPdfErrorMalformedInput and
 * returns null. */
KV_PDFSDK_EXPORT PdsTextLine* PdsTextLineListGetTextLine(PdsTextLineList* obj, int index);

/* Gives back one acquisition from PdfPageAcquireTextLineList and returns
 * the acquisitions that remain; at 0 the list, its lines and the word list
 * reference it held are gone. -1 on failure. */
KV_PDFSDK_EXPORT int PdsTextLineListRelease(PdsTextLineList* obj);

/* PdsWordList */
/* The number of words; 0 on failure. */
KV_PDFSDK_EXPORT int PdsWordListGetNumWords(PdsWordList* obj);

/* The word at index, in the order of extraction (content order, left to
 * right along each baseline). An index outside 0 .. count - 1 fails with
 * kPdfErrorMalformedInput and returns null. */
KV_PDFSDK_EXPORT PdsWord* PdsWordListGetWord(PdsWordList* obj, int index);

/* Gives back one acquisition from PdfPageAcquireWordList and returns the
 * acquisitions that remain; at 0 the list and its words are gone. */
KV_PDFSDK_EXPORT int PdsWordListRelease(PdsWordList* obj);

/* PdfSecurityHandler */
/* Copies the handler's filter name ("Standard", or a custom handler's
 * creation name) into buffer (len characters, may be null) and returns its
 * full length. */
KV_PDFSDK_EXPORT int PdfSecurityHandlerGetFilter(PdfSecurityHandler* obj, char16_t* buffer, int len);

/* Takes the handler out of the root's list (its passwords are wiped, and a
 * custom handler's destroy procedure runs, when the last document lets it
 * go); a document's own handler is left alone. */
KV_PDFSDK_EXPORT void PdfSecurityHandlerDestroy(PdfSecurityHandler* obj);

/* PdfStandardSecurityHandler (a PdfSecurityHandler: the PdfSecurityHandler functions take it too) */
/* Sets the user (level 0) or owner (level 1) password; null clears it.
 * Other levels: kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT void PdfStandardSecurityHandlerSetPassword(PdfStandardSecurityHandler* obj, const char16_t* password, int level);

/* Whether a non-empty password of the level is set; for a handler read
 * from a file with none set: user, whether the file needed a password to
 * open; owner, whether a permission is withheld. Other levels:
 * kPdfErrorNotImplemented. */
KV_PDFSDK_EXPORT bool PdfStandardSecurityHandlerHasPassword(PdfStandardSecurityHandler* obj, int level);

/* Fills params with the handler's P, R, method and encrypt-metadata flag.
 * Null params: kPdfErrorMalformedInput. */
KV_PDFSDK_EXPORT bool PdfStandardSecurityHandlerGetParams(PdfStandardSecurityHandler* obj, PdfStandardSecurityParams* params);

/* PdfCustomSecurityHandler (a PdfSecurityHandler: the PdfSecurityHandler functions take it too) */
/* Calls the set-authorisation-data procedure with data (borrowed for the
 * call) and returns its answer. Null data or no procedure set:
 * kPdfErrorMalformedInput, and no call. */
KV_PDFSDK_EXPORT bool PdfCustomSecurityHandlerSetAuthorizationData(PdfCustomSecurityHandler* obj, void* data);

/* Sets the destroy procedure, called once when the handler's last
 * reference goes. A null proc: kPdfErrorMalformedInput, the slot
 * unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetDestroyProc(PdfCustomSecurityHandler* obj, PdfSecurityDestroyProc proc);

/* Sets the procedure that takes authorisation data (null when the engine
 * clears it before a first check) and answers whether it accepts it. A
 * null proc: kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetSetAuthoziationDataProc(PdfCustomSecurityHandler* obj, PdfSecuritySetAuthorizationDataProc proc);

/* Sets the procedure handed the trailer (its Encrypt entry is the
 * encryption dictionary; borrowed for the call) when a file of the filter
 * opens; it answers whether the current authorisation opens it. A null
 * proc: kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetOnInitProc(PdfCustomSecurityHandler* obj, PdfSecurityOnInitProc proc);

/* Sets the procedure answering the permission bits (as in P) that
 * PdfDocGetUserPermissions reports. A null proc: kPdfErrorMalformedInput,
 * the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetGetPermissionsProc(PdfCustomSecurityHandler* obj, PdfSecurityGetPermissionsProc proc);

/* Sets the procedure answering whether the catalog's metadata stream is
 * encrypted (false: it is read as it stands). A null proc:
 * kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetIsMetadataEncryptedProc(PdfCustomSecurityHandler* obj, PdfSecurityIsMetadataEncryptedProc proc);

/* Sets the procedure filling the Encrypt dictionary of a save, once per
 * save before anything is written: it gets the dictionary (a copy of the
 * file's own when that names this filter, else one holding only Filter)
 * and the file identifier (the file's own, else a new random one), both
 * owned by the engine and valid during the call. Without it the dictionary
 * is written as it stands. A null proc: kPdfErrorMalformedInput, the slot
 * unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetUpdateEncryptDictProc(PdfCustomSecurityHandler* obj, PdfSecurityUpdateEncryptDictProc proc);

/* Sets the procedure answering owner rights for PdfDocAuthorize at owner
 * level. A null proc: kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetAuthorizeOwnerProc(PdfCustomSecurityHandler* obj, PdfSecurityAuthorizeOwnerProc proc);

/* Sets the procedure answering an upper bound of the decrypted length of
 * its bytes; below 0 or above 256 MB fails the opening with
 * kPdfErrorMalformedInput. A null proc: kPdfErrorMalformedInput, the slot
 * unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetGetDecryptSizeProc(PdfCustomSecurityHandler* obj, PdfSecurityGetDecryptSizeProc proc);

/* Sets the procedure decrypting an object's string or stream bytes into
 * its buffer and answering the bytes written; an answer below 0 or past
 * the buffer fails the opening with kPdfErrorMalformedInput. A null proc:
 * kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetDecryptContentProc(PdfCustomSecurityHandler* obj, PdfSecurityDecryptContentProc proc);

/* Sets the procedure answering an upper bound of the encrypted length of
 * its bytes, for every string and stream a save writes; below 0 or above
 * 256 MB fails the save with kPdfErrorMalformedInput. A null proc:
 * kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetGetEncryptSizeProc(PdfCustomSecurityHandler* obj, PdfSecurityGetEncryptSizeProc proc);

/* Sets the procedure encrypting an object's string or stream bytes into
 * its buffer (with the object's numbers; an object stream's own) and
 * answering the bytes written; an answer below 0 or past the buffer, or 0
 * for a source of some bytes, fails the save with kPdfErrorMalformedInput
 * and leaves the target file as it was. A null proc:
 * kPdfErrorMalformedInput, the slot unchanged. */
KV_PDFSDK_EXPORT void PdfCustomSecurityHandlerSetEncryptContentProc(PdfCustomSecurityHandler* obj, PdfSecurityEncryptContentProc proc);

/* PdfBaseDigSig */
/* Frees the signature (its key and certificate, its wiped secrets); the
 * root frees those still alive when it goes. */
KV_PDFSDK_EXPORT void PdfBaseDigSigDestroy(PdfBaseDigSig* obj);

/* Sets the signing reason written into the signature; the text is
 * copied. Fails with kPdfErrorMalformedInput for a null text. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSetReason(PdfBaseDigSig* obj, const char16_t* reason);

/* Sets the signing location written into the signature; the text is
 * copied. Fails with kPdfErrorMalformedInput for a null text. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSetLocation(PdfBaseDigSig* obj, const char16_t* location);

/* Sets the signer's contact information written into the signature; the
 * text is copied. Fails with kPdfErrorMalformedInput for a null text. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSetContactInfo(PdfBaseDigSig* obj, const char16_t* contact);

/* Sets the signer's name written into the signature; the text is copied.
 * Fails with kPdfErrorMalformedInput for a null text. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSetName(PdfBaseDigSig* obj, const char16_t* name);

/* Sets the time-stamp server (an http or https address; empty: none) and
 * its basic-authentication login, copied (the password is wiped when
 * replaced or freed). Signing then asks the server for a stamp of the
 * signature value: kPdfErrorSendTimestamp when it cannot be asked,
 * kPdfErrorReadTimestamp when its reply is no matching stamp. Fails with
 * kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSetTimeStampServer(PdfBaseDigSig* obj, const char16_t* url, const char16_t* user_name, const char16_t* password);

/* Adds an invisible signature field ("Sig1", "Sig2", ...) to doc and
 * writes the signed document to path (UTF-16), as an update of the
 * document's file when it can take one (otherwise whole), signed over
 * every byte but the signature. The document then goes on from the signed
 * file: a second signing adds an update over the first signed file. path is
 * replaced only by a complete signed file; on failure the field is taken
 * out again. Fails with kPdfErrorMalformedInput for null arguments,
 * kPdfErrorNotImplemented for an encrypted document, kPdfErrorWriteDocument
 * when writing fails or a document with signature fields would have to be
 * written whole, kPdfErrorUnknown when OpenSSL fails (its reasons logged),
 * kPdfErrorOutOfMemory when the signature outgrows its room, and the
 * signer's and time-stamp codes. The caller keeps doc and path. */
KV_PDFSDK_EXPORT bool PdfBaseDigSigSignDoc(PdfBaseDigSig* obj, PdfDoc* doc, const char16_t* path);

/* PdfDigSig (a PdfBaseDigSig: the PdfBaseDigSig functions take it too) */
/* Loads the key, certificate and chain of a PKCS#12 (PFX) file, older
 * RC2-40 files too; the password is wiped after use. Fails with
 * kPdfErrorMalformedInput for null arguments, kPdfErrorOpenPfx when the
 * file cannot be opened, kPdfErrorImportPfx when it is no PKCS#12 file,
 * kPdfErrorReadPfx for a wrong password or a file without key. */
KV_PDFSDK_EXPORT bool PdfDigSigSetPfxFile(PdfDigSig* obj, const char16_t* pfx_file, const char16_t* pfx_password);

/* PdfCustomDigSig (a PdfBaseDigSig: the PdfBaseDigSig functions take it too) */
/* Sets the procedure that signs the covered byte ranges (data is passed
 * back to it). It is first asked with a null buffer for the size it needs,
 * then to write the signature into a buffer of that room; an answer of 0,
 * below 0 or past the buffer fails signing with kPdfErrorMalformedInput.
 * Signing without a procedure fails with kPdfErrorDigSigCallbacks. */
KV_PDFSDK_EXPORT bool PdfCustomDigSigRegisterDigestDataProc(PdfCustomDigSig* obj, PdfDigestDataProc proc, void* data);

/* PdfRedactor */
/* The number of entries in the redaction list (duplicates and annotations
 * of any subtype included). */
KV_PDFSDK_EXPORT int PdfRedactorGetNumRedactions(PdfRedactor* obj);

/* Appends redaction to the list (null too, which Apply passes by); always
 * true for an annotation of the redactor's document. The annotation stays
 * the document's. Fails with kPdfErrorMalformedInput for an annotation of
 * another document. */
KV_PDFSDK_EXPORT bool PdfRedactorAddRedaction(PdfRedactor* obj, PdfAnnot* redaction);

/* Empties the list; always true. */
KV_PDFSDK_EXPORT bool PdfRedactorClearRedactions(PdfRedactor* obj);

/* Applies the list's "Redact" annotations, each on the page its P names
 * (with an empty list: every "Redact" annotation of every page), page by
 * page: the text glyphs, the covered parts of paths, image pixels (made
 * opaque white; soft masks transparent there), shadings and pattern fills
 * under each rectangle are removed from the page's objects for good, with
 * redact_annotations other annotations touching a rectangle are removed,
 * and each redaction is drawn into the content as its overlay (RO, else
 * its down or normal appearance) and removed. Redactions applied once are
 * passed by later. The document is then saved in full only
 * (kDocNeedsFullSave), whatever the save flags say. cancel_proc may be
 * null; it is asked before each page, and a non-zero answer stops the work
 * with kPdfErrorCancelled (pages done keep their changes). An image that
 * cannot be decoded under a rectangle is removed whole. Fails (false) with
 * the code of the failing page step; the document is not saved. */
KV_PDFSDK_EXPORT bool PdfRedactorApply(PdfRedactor* obj, bool redact_annotations, PdfCancelProc cancel_proc, void* cancel_data);

/* Empties the list; the redactor itself belongs to its document. */
KV_PDFSDK_EXPORT void PdfRedactorDestroy(PdfRedactor* obj);

/* PdfPageView */
/* Gives back one reference from PdfPageAcquirePageView; the last frees the
 * view and its page reference. Returns the references left. */
KV_PDFSDK_EXPORT int PdfPageViewRelease(PdfPageView* obj);

/* The width in pixels of the crop box in the view. */
KV_PDFSDK_EXPORT int PdfPageViewGetDeviceWidth(PdfPageView* obj);

/* The height in pixels of the crop box in the view. */
KV_PDFSDK_EXPORT int PdfPageViewGetDeviceHeight(PdfPageView* obj);

/* The matrix from page space to the view's pixels. Fails with
 * kPdfErrorMalformedInput for a null matrix. */
KV_PDFSDK_EXPORT void PdfPageViewGetDeviceMatrix(PdfPageView* obj, PdfMatrix* matrix);

/* The pixel rectangle covering rect, rounded outwards. Fails with
 * kPdfErrorMalformedInput for a null argument. */
KV_PDFSDK_EXPORT void PdfPageViewRectToDevice(PdfPageView* obj, const PdfRect* rect, PdfDevRect* dev_rect);

/* The pixel nearest to point. Fails with kPdfErrorMalformedInput for a null
 * argument. */
KV_PDFSDK_EXPORT void PdfPageViewPointToDevice(PdfPageView* obj, const PdfPoint* point, PdfDevPoint* dev_point);

/* The page rectangle covering dev_rect. Fails with kPdfErrorMalformedInput
 * for a null argument or a view matrix that cannot be inverted. */
KV_PDFSDK_EXPORT void PdfPageViewRectToPage(PdfPageView* obj, const PdfDevRect* dev_rect, PdfRect* rect);

/* The page point of dev_point. Fails with kPdfErrorMalformedInput for a null
 * argument or a view matrix that cannot be inverted. */
KV_PDFSDK_EXPORT void PdfPageViewPointToPage(PdfPageView* obj, const PdfDevPoint* dev_point, PdfPoint* point);

/* PsRenderDeviceContext */
/* The device type given to PdfSDKCreateRenderDeviceContext. No lock. */
KV_PDFSDK_EXPORT PsRenderDeviceType PsRenderDeviceContextGetType(PsRenderDeviceContext* obj);

#ifdef __cplusplus
}
#endif

#endif /* KESTROVAPDFSDK_H */

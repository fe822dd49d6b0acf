/* kestrovapdfsdk_types.h: handles, records, enumerations and procedure
 * types of the engine's flat interface (included by kestrovapdfsdk.h).
 *
 * Enumerations are plain 32-bit integers with named values, so a value the
 * engine does not list passes through unchanged. Records are plain structs
 * of 32-bit fields (handles pointer-sized), passed by pointer.
 */
#ifndef KESTROVAPDFSDK_TYPES_H
#define KESTROVAPDFSDK_TYPES_H

#include <stdint.h>
#ifndef __cplusplus
#include <stdbool.h>
#include <uchar.h>
#endif

/* Handles: opaque in C; inside the engine each is an interface class. A
 * handle of a derived interface (PdsArray of PdsObject, PsMemoryStream of
 * PsStream, ...) may be passed, cast, wherever its base is expected. */
typedef struct PdfSDK PdfSDK;
typedef struct PdfSDKPlugin PdfSDKPlugin;
typedef struct PdfDoc PdfDoc;
typedef struct PdfDocUndo PdfDocUndo;
typedef struct PdfConversion PdfConversion;
typedef struct PdfTiffConversion PdfTiffConversion;
typedef struct PsStream PsStream;
typedef struct PsMemoryStream PsMemoryStream;
typedef struct PsCustomStream PsCustomStream;
typedef struct PsFileStream PsFileStream;
typedef struct PsRegex PsRegex;
typedef struct PsCommand PsCommand;
typedef struct PdsObject PdsObject;
typedef struct PdsBoolean PdsBoolean;
typedef struct PdsNumber PdsNumber;
typedef struct PdsString PdsString;
typedef struct PdsName PdsName;
typedef struct PdsArray PdsArray;
typedef struct PdsDictionary PdsDictionary;
typedef struct PdsStream PdsStream;
typedef struct PdsNull PdsNull;
typedef struct PsEvent PsEvent;
typedef struct PdfColor PdfColor;
typedef struct PdfColorSpace PdfColorSpace;
typedef struct PdsSoftMask PdsSoftMask;
typedef struct PsMetadata PsMetadata;
typedef struct PdfPage PdfPage;
typedef struct PdsContent PdsContent;
typedef struct PdsPageObject PdsPageObject;
typedef struct PdsText PdsText;
typedef struct PdsPath PdsPath;
typedef struct PdsImage PdsImage;
typedef struct PdsForm PdsForm;
typedef struct PdsShading PdsShading;
typedef struct PdsPathPoint PdsPathPoint;
typedef struct PdsContentMark PdsContentMark;
typedef struct PdsStructTree PdsStructTree;
typedef struct PdsClassMap PdsClassMap;
typedef struct PdsRoleMap PdsRoleMap;
typedef struct PdsStructElement PdsStructElement;
typedef struct PsImage PsImage;
typedef struct PdfAnnot PdfAnnot;
typedef struct PdfLinkAnnot PdfLinkAnnot;
typedef struct PdfMarkupAnnot PdfMarkupAnnot;
typedef struct PdfTextMarkupAnnot PdfTextMarkupAnnot;
typedef struct PdfTextAnnot PdfTextAnnot;
typedef struct PdfWidgetAnnot PdfWidgetAnnot;
typedef struct PdfAnnotHandler PdfAnnotHandler;
typedef struct PdfAction PdfAction;
typedef struct PdfActionHandler PdfActionHandler;
typedef struct PdfBookmark PdfBookmark;
typedef struct PdfViewDestination PdfViewDestination;
typedef struct PdfNameTree PdfNameTree;
typedef struct PdfAlternate PdfAlternate;
typedef struct PdfHtmlAlternate PdfHtmlAlternate;
typedef struct PdfFormField PdfFormField;
typedef struct PdfFormData PdfFormData;
typedef struct PdfFont PdfFont;
typedef struct PsSysFont PsSysFont;
typedef struct PdsElement PdsElement;
typedef struct PdsTextLine PdsTextLine;
typedef struct PdsWord PdsWord;
typedef struct PdsLine PdsLine;
typedef struct PdsTextRun PdsTextRun;
typedef struct PdsTextLineList PdsTextLineList;
typedef struct PdsWordList PdsWordList;
typedef struct PdfSecurityHandler PdfSecurityHandler;
typedef struct PdfStandardSecurityHandler PdfStandardSecurityHandler;
typedef struct PdfCustomSecurityHandler PdfCustomSecurityHandler;
typedef struct PdfBaseDigSig PdfBaseDigSig;
typedef struct PdfDigSig PdfDigSig;
typedef struct PdfCustomDigSig PdfCustomDigSig;
typedef struct PdfRedactor PdfRedactor;
typedef struct PdfPageView PdfPageView;
typedef struct PsRenderDeviceContext PsRenderDeviceContext;

/* Enumerations */
/* Error codes: what PdfSDKGetErrorType returns after a call; the text of
 * each is what PdfSDKGetError returns (spelling as callers know it). */
typedef int32_t PdfErrorCode;
enum {
  kPdfErrorNone = 0, /* No error. */
  kPdfErrorUnknown = 1, /* Unknown error. */
  kPdfErrorOutOfMemory = 2, /* Out of memory. */
  kPdfErrorMalformedInput = 3, /* Malformed input parameter. */
  kPdfErrorNotImplemented = 4, /* Method is not implemented. */
  kPdfErrorFileNotFound = 5, /* File or directory does not exist. */
  kPdfErrorCancelled = 6, /* Operation was cancelled. */
  kPdfErrorReadData = 7, /* Failed to read data file. */
  kPdfErrorInitialization = 8, /* Initialization failed. */
  kPdfErrorIndexOutOfBounds = 9, /* Index out of bounds of array. */
  kPdfErrorPluginVersion = 10, /* Plugin version is incomatible. */
  kPdfErrorPluginInit = 11, /* Plugin initialization fail. */
  kPdfErrorWriteData = 12, /* Failed to write data file. */
  kPdfErrorCastPositiveOverflow = 13, /* Invalid cast positive overflow. */
  kPdfErrorCastNegativeOverflow = 14, /* Invalid cast negative overflow. */
  kPdfErrorPermissionDenied = 15, /* Permission denied. */
  kPdfErrorInvalidDocument = 30, /* Invalid document. */
  kPdfErrorOpenDocument = 31, /* Failed to open document. */
  kPdfErrorCreateDocument = 32, /* Failed to create document. */
  kPdfErrorWriteDocument = 33, /* Failed to write document. */
  kPdfErrorInvalidPassword = 34, /* Failed to open document. Invalid password. */
  kPdfErrorUnknownEncryption = 35, /* Failed to open document. Unknown encryption filter. */
  kPdfErrorInvalidPreflight = 60, /* Document preflight is invalid. */
  kPdfErrorInvalidPreflightValue = 61, /* Document preflight value is invalid. */
  kPdfErrorOpenPfx = 90, /* Error opening PFX file. */
  kPdfErrorInvalidDigSig = 91, /* Invalid digital signature object. */
  kPdfErrorReadSignature = 92, /* Error reading signature file. */
  kPdfErrorOpenCertStore = 93, /* Failed to open Certificate store. */
  kPdfErrorImportCertStore = 94, /* Failed to import Certificate store. */
  kPdfErrorCertNotFound = 95, /* Certificate not found. */
  kPdfErrorImportPfx = 96, /* Failed to import PFX into OpenSSL. */
  kPdfErrorReadPfx = 97, /* Failed to read PFX file in OpenSSL. */
  kPdfErrorSignatureByteRange = 98, /* Error occured when looking for signature byte range. */
  kPdfErrorSignAllocation = 100, /* Crypt sign memory allocation error. */
  kPdfErrorReadTimestamp = 101, /* Error reading timestamp message. */
  kPdfErrorSendTimestamp = 102, /* Error occured when sending time stamp request. */
  kPdfErrorCreateHash = 103, /* Error occured when creating crypt hash. */
  kPdfErrorVerifyDetached = 104, /* Error verifying detached message. */
  kPdfErrorDigSigType = 105, /* Must be one of PdfDigSigType types. */
  kPdfErrorDigSigCallbacks = 106, /* Digital signature callbacks were not set properly. */
  kPdfErrorInvalidObject = 120, /* Invalid object */
  kPdfErrorObjectNotFound = 121, /* Object not found */
  kPdfErrorInvalidPageObject = 150, /* Invalid page object. */
  kPdfErrorColorSpace = 151, /* Color Space has missing entries, cannot be used propery. */
  kPdfErrorInsertPage = 152, /* Inserting new page failed. */
  kPdfErrorObjectInUse = 153, /* Page operation failed, object in use. */
  kPdfErrorInvalidPageMap = 170, /* Invalid page map object. */
  kPdfErrorCreatePageMap = 180, /* Creating page map failed. */
  kPdfErrorPageMapTag = 183, /* Page map tag failed. */
  kPdfErrorInvalidPageMapObject = 210, /* Invalid page map object */
  kPdfErrorInvalidFont = 240, /* Invalid font object. */
  kPdfErrorWriteFont = 242, /* Failed to write font data. */
  kPdfErrorOpenImage = 270, /* Failed to open image data. */
  kPdfErrorImageFormat = 271, /* Invalid image format. */
  kPdfErrorWriteImage = 272, /* Failed to write image data. */
  kPdfErrorInvalidImage = 275, /* Invalid image object. */
  kPdfErrorInvalidAnnot = 300, /* Invalid annotation object. */
  kPdfErrorRegexSearch = 331, /* Regex search failed. */
  kPdfErrorInvalidEvent = 360, /* Invalid event object. */
  kPdfErrorEventRegistered = 361, /* Event is already registered. */
  kPdfErrorEventNotRegistered = 362, /* Event is not registered. */
  kPdfErrorInvalidBookmark = 390, /* Invalid bookmark object. */
  kPdfErrorBookmarkUnlinked = 391, /* Bookmark is unliked. */
  kPdfErrorStreamReadProc = 450, /* Read stream callback is missing. */
  kPdfErrorStreamWriteProc = 451, /* Write stream callback is missing. */
  kPdfErrorStreamSizeProc = 452, /* GetSize stream callback is missing. */
  kPdfErrorAlternateNotFound = 480, /* Mathing alternate was not found. */
  kPdfErrorInvalidAlternate = 481, /* Invalid alternate object. */
  kPdfErrorResourceNotFound = 482, /* Resource not found error. */
  kPdfErrorInvalidStructTree = 510, /* Invalid document struct tree object. */
  kPdfErrorStructElementNotFound = 511, /* Struct element not found. */
  kPdfErrorInvalidAction = 540, /* Invalid action object. */
  kPdfErrorInvalidViewDest = 560, /* Invalid view destination object. */
  kPdfErrorViewDestFitType = 561, /* Unknown view destination fit type. */
  kPdfErrorDataFormat = 570, /* Invalid data format. */
  kPdfErrorInvalidFormField = 600, /* Invalid form field object. */
  kPdfErrorInvalidAnnotHandler = 630, /* Invalid annotation handler object. */
  kPdfErrorAnnotNotCopyable = 631, /* Non-copyable annotation type. */
  kPdfErrorAnnotCopy = 632, /* Annotation cannot be copied. */
  kPdfErrorAnnotPaste = 633, /* Annotation cannot be pasted. */
  kPdfErrorInvalidActionHandler = 660, /* Invalid action handler object. */
  kPdfErrorActionCopy = 662, /* Action cannot be copied. */
  kPdfErrorActionPaste = 663, /* Action cannot be pasted. */
  kPdfErrorCreateTiff = 1100, /* Cannot create TIFF document */
  kPdfErrorReadTiff = 1150, /* Failed reading TIFF file. */
  kPdfErrorTiffFormat = 1151, /* Provided TIFF file format is not supported or the TIFF file might be corrupted. */
  kPdfErrorTiffUnexpected = 1152 /* Unexpected event occured while reading TIFF file. */
};

typedef int32_t PdfObjectType;
enum {
  kPdsUnknown = 0, kPdsBoolean = 1, kPdsNumber = 2, kPdsString = 3, kPdsName = 4,
  kPdsArray = 5, kPdsDictionary = 6, kPdsStream = 7, kPdsNull = 8, kPdsReference = 9
};

typedef int32_t PdfPageObjectType;
enum {
  kPdsPageUnknown = 0, kPdsPageText = 1, kPdsPagePath = 2, kPdsPageImage = 3,
  kPdsPageShading = 4, kPdsPageForm = 5
};
/* A page object's state flags: the renderer skips an object with
 * kStateNoRender; kStateExclude is stored and copied only. */
enum { kStateDefault = 0, kStateNoRender = 0x1, kStateExclude = 0x2 };
/* Flags of PdsPageObjectRemoveTags: kContentMarkAny (every low bit set)
 * removes every tag. */
enum { kContentMarkMcid = 0x1, kContentMarkArtifact = 0x2, kContentMarkAny = 0xFFFF };


typedef int32_t PdfEventType;
enum {
  kEventUnknown = 0, kEventDocWillSave = 1, kEventDocWillClose = 2, kEventDocDidOpen = 3,
  kEventDocDidSave = 4, kEventDocWillChangePages = 5, kEventDocDidChangePages = 6,
  kEventDocWillDeletePages = 7, kEventDocDidDeletePages = 8, kEventDocWillInsertPages = 9,
  kEventDocDidInsertPages = 10, kEventDocWillMovePages = 11, kEventDocDidMovePages = 12,
  kEventDocWillReplacePages = 13, kEventDocDidReplacePages = 14, kEventDocWillChangeFlags = 15,
  kEventDocDidChangeFlags = 16, kEventAnnotWillChange = 17, kEventAnnotDidChange = 18,
  kEventPageWillAddAnnot = 19, kEventPageWillRemoveAnnot = 20, kEventPageDidAddAnnot = 21,
  kEventPageDidRemoveAnnot = 22, kEventPageContentWillChange = 23,
  kEventPageContentDidChange = 24, kEventPageContentWillWrite = 25,
  kEventPageContentDidWrite = 26, kEventFormFieldWillChange = 27,
  kEventFormFieldDidChange = 28, kEventProgressDidChange = 29, kEventBookmarkWillChange = 30,
  kEventBookmarkDidChange = 31, kEventBookmarkWillRemove = 32, kEventBookmarkDidRemove = 33,
  kEventBookmarkDidCreate = 34, kEventBookmarkDidChangePosition = 35,
  kEventUndoDidCreate = 36, kEventUndoWillExecute = 37, kEventUndoDidExecute = 38,
  kEventUndoWillDestroy = 39, kEventPageMapWillChange = 40, kEventPageMapDidChange = 41,
  kEventStructTreeWillCreate = 42, kEventStructTreeDidCreate = 43,
  kEventStructTreeWillRemove = 44, kEventStructTreeDidRemove = 45,
  kEventStructElementWillAdd = 46, kEventStructElementDidAdd = 47,
  kEventStructElementWillChange = 48, kEventStructElementDidChange = 49,
  kEventStructElementChildWillRemove = 50, kEventStructElementChildDidRemove = 51,
  kEventDocTemplateWillChange = 52, kEventDocTemplateDidChange = 53,
  kEventObjectWillChange = 54, kEventObjectDidChange = 55, kEventObjectWillDestroy = 56,
  kEventDidCreate = 57, kEventWillDestroy = 58, kEventWillChange = 59, kEventDidChange = 60,
  kEventWillWrite = 61, kEventDidWrite = 62
};

typedef int32_t PdfStreamType;
enum { kFileStream = 0, kMemoryStream = 1, kProcStream = 2 };

typedef int32_t PsFileMode;
enum { kPsWrite = 0, kPsReadOnly = 1, kPsTruncate = 2 };

typedef int32_t PsDataFormat;
enum { kDataFormatJson = 0, kDataFormatXml = 1, kDataFormatTxt = 2 };

typedef int32_t PdfFormDataFormat;
enum { kFormDataFormatUnknown = 0, kFormDataFormatFDF = 1, kFormDataFormatXFDF = 2 };

typedef int32_t PdfImageFormat;
enum {
  kImageFormatUnknown = 0, kImageFormatPng = 1, kImageFormatJpg = 2, kImageFormatBmp = 3,
  kImageFormatEmf = 4, kImageFormatTiff = 5
};

typedef int32_t PsCommandStatus;
enum {
  kAVCommandReady = 0, kAVCommandWorking = 1, kAVCommandDone = 2, kAVCommandCanceled = 3,
  kAVCommandInError = 4
};

typedef int32_t PdfSaveFlags;
enum {
  kSaveIncremental = 0, kSaveFull = 1, kSaveUncompressed = 2,
  kSaveCompressedStructureOnly = 4, kSaveIncludeComments = 256
};

/* kDocNeedsFullSave: only a full save writes the document as it is. An
 * incremental save (kSaveIncremental) is then written in full when the
 * file was repaired on opening or the document was saved before; after a
 * version change an update keeps the old header. A document with signature
 * fields is never rewritten by an incremental save: that save fails with
 * kPdfErrorWriteDocument, and kSaveFull must be asked for. */
typedef int32_t PdfDocFlags;
enum { kDocNeedsSave = 0x1, kDocNeedsFullSave = 0x2, kDocIsModified = 0x4, kDocIsClosing = 0x8 };

typedef int32_t PdfPermissionLevel;
enum { kPermissionLevelUser = 0, kPermissionLevelOwner = 1 };

typedef int32_t PdfPageInsertFlags;
enum { kPageInsertNone = 0, kPageInsertBookmarks = 1, kPageInsertAll = 2 };

typedef int32_t PdfPdfStandard;
enum { kPdfStandardUnknown = 0, kPdfStandardPDFUA = 1 };

typedef int32_t PdfRotate; /* degrees clockwise */
enum { kRotate0 = 0, kRotate90 = 90, kRotate180 = 180, kRotate270 = 270 };

typedef int32_t PdfRenderFlags;
enum {
  kRenderAnnot = 1, kRenderLCDText = 2, kRenderNoNativeText = 4, kRenderGrayscale = 8,
  kRenderLimitedCache = 16, kRenderForceHalftone = 32, kRenderPrinting = 64,
  kRenderNoText = 128, kRenderNoBackground = 256, kRenderBorder = 512
};

typedef int32_t PdfAnnotSubtype;
enum {
  kAnnotUnknown = 0, kAnnotText = 1, kAnnotLink = 2, kAnnotFreeText = 3, kAnnotLine = 4,
  kAnnotSquare = 5, kAnnotCircle = 6, kAnnotPolygon = 7, kAnnotPolyLine = 8,
  kAnnotHighlight = 9, kAnnotUnderline = 10, kAnnotSquiggly = 11, kAnnotStrikeOut = 12,
  kAnnotStamp = 13, kAnnotCaret = 14, kAnnotInk = 15, kAnnotPopup = 16,
  kAnnotFileAttachment = 17, kAnnotSound = 18, kAnnotMovie = 19, kAnnotWidget = 20,
  kAnnotScreen = 21, kAnnotPrinterMark = 22, kAnnotTrapNet = 23, kAnnotWatermark = 24,
  kAnnot3D = 25, kAnnotRedact = 26
};
/* The bits of an annotation's F entry. */
typedef int32_t PdfAnnotFlags;
enum {
  kAnnotFlagNone = 0, kAnnotFlagInvisible = 1, kAnnotFlagHidden = 2, kAnnotFlagPrint = 4,
  kAnnotFlagNoZoom = 8, kAnnotFlagNoRotate = 16, kAnnotFlagNoView = 32, kAnnotFlagReadOnly = 64,
  kAnnotFlagLocked = 128, kAnnotFlagToggleNoView = 256, kAnnotFlagLockedContents = 512
};


typedef int32_t PdfAnnotAppearanceMode;
enum { kAppearanceNormal = 0, kAppearanceRollover = 1, kAppearanceDown = 2 };

typedef int32_t PdfFillType;
enum { kFillTypeNone = 0, kFillTypeSolid = 1, kFillTypePattern = 2 };

typedef int32_t PdfBorderStyle;
enum {
  kBorderSolid = 0, kBorderDashed = 1, kBorderBeveled = 2, kBorderInset = 3,
  kBorderUnderline = 4
};

typedef int32_t PdfTextAlignment;
enum {
  kTextAlignmentNone = 0, kTextAlignmentLeft = 1, kTextAlignmentRight = 2,
  kTextAlignmentCenter = 3, kTextAlignmentJustify = 4
};

typedef int32_t PdfActionType;
enum {
  kActionUnknown = 0, kActionGoTo = 1, kActionGoToR = 2, kActionGoToE = 3, kActionLaunch = 4,
  kActionThread = 5, kActionURI = 6, kActionSound = 7, kActionMovie = 8, kActionHide = 9,
  kActionNamed = 10, kActionSubmitForm = 11, kActionResetForm = 12, kActionImportData = 13,
  kActionJavaScript = 14, kActionSetOCGState = 15, kActionRendition = 16, kActionTrans = 17,
  kActionGoTo3DView = 18
};

typedef int32_t PdfActionEventType;
enum {
  kActionEventAnnotEnter = 0, kActionEventAnnotExit = 1, kActionEventAnnotMouseDown = 2,
  kActionEventAnnotMouseUp = 3, kActionEventAnnotFocus = 4, kActionEventAnnotBlur = 5,
  kActionEventAnnotPageOpen = 6, kActionEventAnnotPageClose = 7, kActionEventAnnotPageVisible = 8,
  kActionEventAnnotPageInvisible = 9, kActionEventPageOpen = 10, kActionEventPageClose = 11,
  kActionEventFieldKeystroke = 12, kActionEventFieldFormat = 13, kActionEventFieldValidate = 14,
  kActionEventFieldCalculate = 15, kActionEventDocWillClose = 16, kActionEventDocWillSave = 17,
  kActionEventDocDidSave = 18, kActionEventDocWillPrint = 19, kActionEventDocDidPrint = 20,
  kActionEventDocOpen = 21
};

typedef int32_t PdfDestFitType;
enum {
  kDestFitUnknown = 0, kDestFitXYZ = 1, kDestFit = 2, kDestFitH = 3, kDestFitV = 4,
  kDestFitR = 5, kDestFitB = 6, kDestFitBH = 7, kDestFitBV = 8
};

typedef int32_t PdfDestZoomType;
enum {
  kPdfZoomXYZ = 1, kPdfZoomFitPage = 2, kPdfZoomFitHorz = 3, kPdfZoomFitVert = 4,
  kPdfZoomFitRect = 5, kPdfZoomFitBbox = 6, kPdfZoomFitBHorz = 7, kPdfZoomFitBVert = 8
};

typedef int32_t PdfFieldType;
enum {
  kFieldUnknown = 0, kFieldButton = 1, kFieldRadio = 2, kFieldCheck = 3, kFieldText = 4,
  kFieldCombo = 5, kFieldList = 6, kFieldSignature = 7
};
/* The bits of a field's Ff entry; rich text and radios-in-unison share a
 * bit, read by the field's type. */
typedef int32_t PdfFieldFlags;
enum {
  kFieldFlagNone = 0, kFieldFlagReadOnly = 0x1, kFieldFlagRequired = 0x2, kFieldFlagNoExport = 0x4,
  kFieldFlagMultiline = 0x1000, kFieldFlagPassword = 0x2000, kFieldFlagNoToggleToOff = 0x4000,
  kFieldFlagRadio = 0x8000, kFieldFlagPushButton = 0x10000, kFieldFlagCombo = 0x20000,
  kFieldFlagEdit = 0x40000, kFieldFlagSort = 0x80000, kFieldFlagFileSelect = 0x100000,
  kFieldFlagMultiSelect = 0x200000, kFieldFlagDoNotSpellCheck = 0x400000,
  kFieldFlagDoNotScroll = 0x800000, kFieldFlagComb = 0x1000000, kFieldFlagRichText = 0x2000000,
  kFieldFlagRadiosInUnison = 0x2000000, kFieldFlagDCommitOnSelChange = 0x4000000
};


typedef int32_t PdfAlternateType;
enum { kAlternatePdf = 0, kAlternateHtml = 1 };

typedef int32_t PdfColorSpaceFamily;
enum {
  kColorSpaceUnknown = 0, kColorSpaceDeviceGray = 1, kColorSpaceDeviceRGB = 2, kColorSpaceDeviceCMYK = 3,
  kColorSpaceCalGray = 4, kColorSpaceCalRGB = 5, kColorSpaceLab = 6, kColorSpaceICCBase = 7,
  kColorSpaceSeparation = 8, kColorSpaceDeviceN = 9, kColorSpaceIndexed = 10, kColorSpacePattern = 11
};
typedef int32_t PdfFillRule;
enum { kFillRuleNone = 0, kFillRuleEvenOdd = 1, kFillRuleWinding = 2 };

typedef int32_t PdfPathPointType;
enum { kPathLineTo = 0, kPathBezierTo = 1, kPathMoveTo = 2 };

typedef int32_t PdfStructElementType;
/* The kinds of a structure element's kid. */
enum {
  kPdsStructChildInvalid = 0, kPdsStructChildElement = 1, kPdsStructChildPageContent = 2,
  kPdsStructChildStreamContent = 3, kPdsStructChildObject = 4
};

typedef int32_t PdfFontType;
enum { kFontUnknownType = 0, kFontType1 = 1, kFontTrueType = 2, kFontType3 = 3, kFontCIDFont = 4 };
/* The font descriptor's Flags bits. */
typedef int32_t PdfFontFlags;
enum {
  kFontFixedPitch = 0x1, kFontSerif = 0x2, kFontSymbolic = 0x4, kFontScript = 0x8,
  kFontNotSymbolic = 0x20, kFontItalic = 0x40, kFontAllCap = 0x10000, kFontSmallCap = 0x20000,
  kFontForceBold = 0x40000
};


typedef int32_t PdfFontCharset;
enum {
  kFontAnsiCharset = 0, kFontDefaultCharset = 1, kFontSymbolCharset = 2,
  kFontUnknownCharset = 3, kFontMacintoshCharset = 77, kFontShiftJISCharset = 128,
  kFontHangeulCharset = 129, kFontKoreanCharset = 130, kFontGB2312Charset = 134,
  kFontCHineseBig5Charset = 136, kFontGreekCharset = 161, kFontTurkishCharset = 162,
  kFontVietnameseCharset = 163, kFontHebrewCharset = 177, kFontArabicCharset = 178,
  kFontArabicTCharset = 179, kFontArabicUCharset = 180, kFontHebrewUCharset = 181,
  kFontBalticCharset = 186, kFontRussianCharset = 204, kFontThaiCharset = 222,
  kFontEastEuropeCharset = 238
};

typedef int32_t PdfFontCodepage;

typedef int32_t PdfFontFormat;
enum { kFontFormatTtf = 0, kFontFormatWoff = 1 };

typedef int32_t PdfWordExtractionAlgorithm;
enum { kWordExtractionAlgLatest = -1, kWordExtractionAlgBasic = 0 };
typedef int32_t PdfTextLineExtractionAlgorithm;
enum { kTextLineExtractionAlgLatest = -1, kTextLineExtractionAlgBasic = 0 };
/* Word flags; the extraction sets only kWordFlagNoUnicode. */
typedef int32_t PdfWordFlags;
enum {
  kWordFlagHyphen = 0x1, kWordFlagBullet = 0x2, kWordFlagColon = 0x4, kWordFlagNumber = 0x8,
  kWordFlagSubscript = 0x10, kWordFlagSupercript = 0x20, kWordFlagTerminal = 0x40,
  kWordFlagFirstCap = 0x80, kWordFlagImage = 0x100, kWordFlagNumberingDecimal = 0x200,
  kWordFlagNumberingRoman = 0x400, kWordFlagNumberingLetter = 0x800, kWordFlagPageNumber = 0x1000,
  kWordFlagFilling = 0x2000, kWordFlagAllCaps = 0x4000, kWordFlagComma = 0x8000,
  kWordFlagNoUnicode = 0x10000, kWordFlagLetter = 0x20000
};
/* Text element flags; the extractions set none of them. */
typedef int32_t PdfElementFlags;
enum {
  kElemNoJoin = 0x1, kElemNoSplit = 0x2, kElemArtifact = 0x4, kElemHeader = 0x8,
  kElemFooter = 0x10, kElemSplitter = 0x20, kElemNoTable = 0x40, kElemTable = 0x80
};
/* Text-line flags; the extraction sets none of them. */
enum {
  kTextLineFlagHyphen = 0x01, kTextLineFlagNewLine = 0x02, kTextLineFlagIndent = 0x04,
  kTextLineFlagTerminal = 0x08, kTextLineFlagDropCap = 0x10, kTextLineFlagFilling = 0x20,
  kTextLineFlagAllCaps = 0x40
};

/* Bitmap formats: bits per pixel in the low byte, 0x200 set when the pixels
 * carry alpha; 32-bit pixels are stored as the bytes blue, green, red, alpha. */
typedef int32_t PsImageDIBFormat;
enum { kImageDIBFormatRgb32 = 0x020, kImageDIBFormatArgb = 0x220, kImageDIBFormatAlpha = 0x200 };

typedef int32_t PsRenderDeviceType;
enum { kRenderDeviceTypeGDI = 0, kRenderDeviceTypeDirectX = 1 };

typedef int32_t PdfTextFlags;
enum {
  kTextFlagNone = 0, kTextFlagUnderline = 0x1, kTextFlagStrikeout = 0x2,
  kTextFlagHighlight = 0x4, kTextFlagSubscript = 0x8, kTextFlagSuperscript = 0x10,
  kTextFlagNoUnicode = 0x20, kTextFlagPatternFill = 0x40, kTextFlagPatternStroke = 0x80,
  kTextFlagWhiteSpace = 0x100, kTextFlagUnicode = 0x200
};

typedef int32_t PdsContentFormType;
enum { kContentToPage = 0, kContentToForm = 1, kContentToCharproc = 2 };

/* Records */
typedef struct PdfPoint { float x, y; } PdfPoint;
typedef struct PdfDevPoint { int32_t x, y; } PdfDevPoint;
/* Page space, y upwards: top holds the larger y. */
typedef struct PdfRect { float left, top, right, bottom; } PdfRect;
/* Device space, y downwards. */
typedef struct PdfDevRect { int32_t left, top, right, bottom; } PdfDevRect;
typedef struct PdfMatrix { float a, b, c, d, e, f; } PdfMatrix;
/* Corners top-left, top-right, bottom-left, bottom-right (not round the edge). */
typedef struct PdfQuad { PdfPoint tl, tr, bl, br; } PdfQuad;
typedef struct PdfDevQuad { PdfDevPoint tl, tr, bl, br; } PdfDevQuad;

typedef struct PdfRGB { int32_t r, g, b; } PdfRGB;
typedef struct PdfCMYK { int32_t c, m, y, k; } PdfCMYK;
typedef struct PdfGray { int32_t gray; } PdfGray;

typedef struct PdfColorState {
  PdfFillType fill_type;
  PdfFillType stroke_type;
  PdfColor* fill_color;
  PdfColor* stroke_color;
  int32_t fill_opacity;   /* 0 to 255 */
  int32_t stroke_opacity; /* 0 to 255 */
} PdfColorState;

typedef struct PdfGraphicState {
  PdfColorState color_state;
  float line_width;
  float miter_limit;
  int32_t line_cap;
  int32_t line_join;
  int32_t blend_mode;
  PdfMatrix matrix;
} PdfGraphicState;

typedef struct PdfTextState {
  PdfColorState color_state;
  PdfFont* font;
  float font_size;
  float char_spacing;
  float word_spacing;
  PdfTextFlags flags;
} PdfTextState;

typedef struct PdfFontState {
  PdfFontType type;
  int32_t flags;
  PdfRect bbox;
  int32_t ascent;
  int32_t descent;
  int32_t italic;
  int32_t bold;
  int32_t fixed_width;
  int32_t vertical;
  int32_t embedded;
  int32_t height;
} PdfFontState;

typedef struct PdfAnnotAppearance {
  PdfRGB fill_color;
  PdfFillType fill_type;
  PdfRGB border_color;
  float border_width;
  PdfBorderStyle border;
  float opacity;
  float font_size;
  PdfTextAlignment text_align;
} PdfAnnotAppearance;

typedef struct PdfBookmarkAppearance {
  PdfRGB color;
  int32_t italic;
  int32_t bold;
} PdfBookmarkAppearance;

typedef struct PdfPageRenderParams {
  PsRenderDeviceContext* device; /* when set, image is ignored */
  PsImage* image;
  PdfMatrix matrix;   /* page space to device space */
  PdfRect clip_box;   /* page space; an empty rectangle means no clip */
  PdfRenderFlags render_flags;
} PdfPageRenderParams;

typedef struct PdsContentParams {
  int32_t flags;
  PdsContentFormType form_type;
  PdfRect bbox;
  PdfMatrix matrix;
} PdsContentParams;

typedef struct PdfImageParams {
  PdfImageFormat format;
  int32_t quality; /* JPEG only */
} PdfImageParams;

typedef struct PsImageInfo { int32_t width, height, page_count; } PsImageInfo;

typedef struct PdfStandardSecurityParams {
  int32_t permissions;     /* as the P entry */
  int32_t revision;        /* as the R entry */
  int32_t encrypt_method;  /* 0 none, 1 RC4, 2 AES-128, 3 AES-256 */
  int32_t encrypt_metadata;
} PdfStandardSecurityParams;

typedef struct PdfTiffParams {
  int32_t dpi;
  int32_t render_flags;
} PdfTiffParams;

/* Procedures. Client data is handed back unchanged and never freed. */
typedef int (*PdfCancelProc)(void* client_data); /* non-zero stops the work */
typedef void (*PdfEventProc)(void* data);
typedef void (*PdsObjectEventProc)(PdsObject* object, PdfEventType type, const char* key, int index, void* data);
typedef void (*PdsPageObjectEventProc)(PdsPageObject* object, PdfEventType type, void* data);
typedef void (*PdsContentEventProc)(PdsContent* content, PdfEventType type, void* data);

typedef int (*PsStreamReadProc)(int offset, uint8_t* buffer, int size, void* client_data);
typedef int (*PsStreamWriteProc)(int offset, const uint8_t* buffer, int size, void* client_data);
typedef void (*PsStreamDestroyProc)(void* client_data);
typedef int (*PsStreamGetSizeProc)(void* client_data);

typedef bool (*PdfGetAuthDataProc)(PdfDoc* doc, PdfSecurityHandler* handler, void* client_data);
typedef PdfSecurityHandler* (*PdfSecurityCreateHandlerProc)(void* client_data);
typedef void (*PdfSecurityDestroyProc)(void* client_data);
typedef bool (*PdfSecuritySetAuthorizationDataProc)(void* data, void* client_data);
typedef bool (*PdfSecurityOnInitProc)(PdsDictionary* trailer, void* client_data);
typedef int (*PdfSecurityGetPermissionsProc)(void* client_data);
typedef bool (*PdfSecurityIsMetadataEncryptedProc)(void* client_data);
typedef void (*PdfSecurityUpdateEncryptDictProc)(PdsDictionary* encrypt, PdsArray* file_id, void* client_data);
typedef bool (*PdfSecurityAuthorizeOwnerProc)(void* client_data);
typedef int (*PdfSecurityGetDecryptSizeProc)(const uint8_t* src, int src_size, void* client_data);
typedef int (*PdfSecurityDecryptContentProc)(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size, void* client_data);
typedef int (*PdfSecurityGetEncryptSizeProc)(const uint8_t* src, int src_size, void* client_data);
typedef int (*PdfSecurityEncryptContentProc)(int objnum, int gennum, const uint8_t* src, int src_size, uint8_t* dst, int dst_size, void* client_data);

/* Signs the concatenated chunks; with a null output only reports the size. */
typedef int (*PdfDigestDataProc)(int count, const uint8_t* const* chunks, const int* sizes, uint8_t* output, int output_size, void* client_data);

typedef bool (*PdfAnnotHandlerCanCopyProc)(PdfAnnot* annot);
typedef void* (*PdfAnnotHandlerCopyProc)(PdfAnnot* annot);
typedef bool (*PdfAnnotHandlerCanPasteProc)(PdfPage* dest_page, const PdfPoint* center, void* data);
typedef PdfAnnot* (*PdfAnnotHandlerPasteProc)(PdfPage* dest_page, const PdfPoint* center, void* data);
typedef bool (*PdfAnnotHandlerDestroyDataProc)(void* data);
typedef void (*PdfAnnotHandlerDestroyProc)(void);

typedef bool (*PdfActionHandlerCanCopyProc)(PdfAction* action);
typedef void* (*PdfActionHandlerCopyProc)(PdfAction* action);
typedef bool (*PdfActionHandlerCanPasteProc)(PdfDoc* dest_doc, void* data);
typedef PdfAction* (*PdfActionHandlerPasteProc)(PdfDoc* dest_doc, void* data);
typedef bool (*PdfActionHandlerDestroyDataProc)(void* data);
typedef void (*PdfActionHandlerDestroyProc)(void);

#endif /* KESTROVAPDFSDK_TYPES_H */

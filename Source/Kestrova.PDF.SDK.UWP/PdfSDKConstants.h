#pragma once

#include <cstdint>

namespace Kestrova::Sdk {

// The named flag bits and special values the engine's interface uses, as
// constants of the root class. Several groups reuse a prefix or a value
// with another meaning; each name keeps exactly its value.
struct PdfSDKConstants
{
    // save flags
    static constexpr int32_t kSaveIncremental = 0;
    static constexpr int32_t kSaveFull = 1;
    static constexpr int32_t kSaveUncompressed = 2;
    static constexpr int32_t kSaveCompressedStructureOnly = 4;
    static constexpr int32_t kSaveIncludeComments = 256;
    // document state flags
    static constexpr int32_t kDocNeedsSave = 1;
    static constexpr int32_t kDocNeedsFullSave = 2;
    static constexpr int32_t kDocIsModified = 4;
    static constexpr int32_t kDocIsClosing = 8;
    // page state flags
    static constexpr int32_t kPageContentIsModified = 1;
    // annotation flags
    static constexpr int32_t kAnnotFlagNone = 0;
    static constexpr int32_t kAnnotFlagInvisible = 1;
    static constexpr int32_t kAnnotFlagHidden = 2;
    static constexpr int32_t kAnnotFlagPrint = 4;
    static constexpr int32_t kAnnotFlagNoZoom = 8;
    static constexpr int32_t kAnnotFlagNoRotate = 16;
    static constexpr int32_t kAnnotFlagNoView = 32;
    static constexpr int32_t kAnnotFlagReadOnly = 64;
    static constexpr int32_t kAnnotFlagLocked = 128;
    static constexpr int32_t kAnnotFlagToggleNoView = 256;
    static constexpr int32_t kAnnotFlagLockedContents = 512;
    // annotation removal modes (values, not bits)
    static constexpr int32_t kRemoveAnnotSingle = 0;
    static constexpr int32_t kRemoveAnnotPopup = 1;
    static constexpr int32_t kRemoveAnnotReply = 2;
    // text object flags
    static constexpr int32_t kTextFlagNone = 0;
    static constexpr int32_t kTextFlagUnderline = 1;
    static constexpr int32_t kTextFlagStrikeout = 2;
    static constexpr int32_t kTextFlagHighlight = 4;
    static constexpr int32_t kTextFlagSubscript = 8;
    static constexpr int32_t kTextFlagSuperscript = 16;
    static constexpr int32_t kTextFlagNoUnicode = 32;
    static constexpr int32_t kTextFlagPatternFill = 64;
    static constexpr int32_t kTextFlagPatternStroke = 128;
    static constexpr int32_t kTextFlagWhiteSpace = 256;
    static constexpr int32_t kTextFlagUnicode = 512;
    // form field flags
    static constexpr int32_t kFieldFlagNone = 0;
    static constexpr int32_t kFieldFlagReadOnly = 1;
    static constexpr int32_t kFieldFlagRequired = 2;
    static constexpr int32_t kFieldFlagNoExport = 4;
    static constexpr int32_t kFieldFlagMultiline = 4096;
    static constexpr int32_t kFieldFlagPassword = 8192;
    static constexpr int32_t kFieldFlagNoToggleToOff = 16384;
    static constexpr int32_t kFieldFlagRadio = 32768;
    static constexpr int32_t kFieldFlagPushButton = 65536;
    static constexpr int32_t kFieldFlagCombo = 131072;
    static constexpr int32_t kFieldFlagEdit = 262144;
    static constexpr int32_t kFieldFlagSort = 524288;
    static constexpr int32_t kFieldFlagMultiSelect = 2097152;
    static constexpr int32_t kFieldFlagDoNotSpellCheck = 4194304;
    static constexpr int32_t kFieldFlagDCommitOnSelChange = 67108864;
    static constexpr int32_t kFieldFlagFileSelect = 1048576;
    static constexpr int32_t kFieldFlagDoNotScroll = 8388608;
    static constexpr int32_t kFieldFlagComb = 16777216;
    static constexpr int32_t kFieldFlagRichText = 33554432;
    static constexpr int32_t kFieldFlagRadiosInUnison = 33554432;
    // render flags
    static constexpr int32_t kRenderAnnot = 1;
    static constexpr int32_t kRenderLCDText = 2;
    static constexpr int32_t kRenderNoNativeText = 4;
    static constexpr int32_t kRenderGrayscale = 8;
    static constexpr int32_t kRenderLimitedCache = 16;
    static constexpr int32_t kRenderForceHalftone = 32;
    static constexpr int32_t kRenderPrinting = 64;
    static constexpr int32_t kRenderNoText = 128;
    static constexpr int32_t kRenderNoBackground = 256;
    static constexpr int32_t kRenderBorder = 512;
    // font flags
    static constexpr int32_t kFontFixedPitch = 1;
    static constexpr int32_t kFontSerif = 2;
    static constexpr int32_t kFontSymbolic = 4;
    static constexpr int32_t kFontScript = 8;
    static constexpr int32_t kFontNotSymbolic = 32;
    static constexpr int32_t kFontItalic = 64;
    static constexpr int32_t kFontAllCap = 65536;
    static constexpr int32_t kFontSmallCap = 131072;
    static constexpr int32_t kFontForceBold = 262144;
    // content kinds
    static constexpr int32_t kContentImage = 1;
    static constexpr int32_t kContentText = 2;
    static constexpr int32_t kContentPath = 4;
    static constexpr int32_t kContentForm = 8;
    static constexpr int32_t kContentShading = 32;
    static constexpr int32_t kContentTextTransparent = 64;
    static constexpr int32_t kContentTextFill = 128;
    static constexpr int32_t kContentTextStroke = 256;
    // font creation flags
    static constexpr int32_t kFontCreateNormal = 0;
    static constexpr int32_t kFontCreateEmbedded = 1;
    static constexpr int32_t kFontCreateSubset = 2;
    static constexpr int32_t kFontCreateDoNotEmbed = 4;
    static constexpr int32_t kFontCreateEncodeByGID = 8;
    static constexpr int32_t kFontCreateDeferWidths = 16;
    static constexpr int32_t kFontCreateGIDOverride = 32;
    static constexpr int32_t kFontCreateToUnicode = 64;
    static constexpr int32_t kFontCreateAllWidths = 128;
    static constexpr int32_t kFontCreateEmbedOpenType = 256;
    // word flags
    static constexpr int32_t kWordFlagHyphen = 1;
    static constexpr int32_t kWordFlagBullet = 2;
    static constexpr int32_t kWordFlagColon = 4;
    static constexpr int32_t kWordFlagNumber = 8;
    static constexpr int32_t kWordFlagSubscript = 16;
    static constexpr int32_t kWordFlagSupercript = 32;
    static constexpr int32_t kWordFlagTerminal = 64;
    static constexpr int32_t kWordFlagFirstCap = 128;
    static constexpr int32_t kWordFlagImage = 256;
    static constexpr int32_t kWordFlagNumberingDecimal = 512;
    static constexpr int32_t kWordFlagNumberingRoman = 1024;
    static constexpr int32_t kWordFlagNumberingLetter = 2048;
    static constexpr int32_t kWordFlagPageNumber = 4096;
    static constexpr int32_t kWordFlagFilling = 8192;
    static constexpr int32_t kWordFlagAllCaps = 16384;
    static constexpr int32_t kWordFlagComma = 32768;
    static constexpr int32_t kWordFlagNoUnicode = 65536;
    static constexpr int32_t kWordFlagLetter = 131072;
    // text line flags
    static constexpr int32_t kTextLineFlagHyphen = 1;
    static constexpr int32_t kTextLineFlagNewLine = 2;
    static constexpr int32_t kTextLineFlagIndent = 4;
    static constexpr int32_t kTextLineFlagTerminal = 8;
    static constexpr int32_t kTextLineFlagDropCap = 16;
    static constexpr int32_t kTextLineFlagFilling = 32;
    static constexpr int32_t kTextLineFlagAllCaps = 64;
    // text block flags (same prefix as the text object flags, other meanings)
    static constexpr int32_t kTextFlagTableCaption = 1;
    static constexpr int32_t kTextFlagImageCaption = 2;
    static constexpr int32_t kTextFlagChartCaption = 4;
    static constexpr int32_t kTextFlagNoteCaption = 8;
    static constexpr int32_t kTextFlagFilling = 16;
    static constexpr int32_t kTextFlagAllCaps = 32;
    // element flags
    static constexpr int32_t kElemNoJoin = 1;
    static constexpr int32_t kElemNoSplit = 2;
    static constexpr int32_t kElemArtifact = 4;
    static constexpr int32_t kElemHeader = 8;
    static constexpr int32_t kElemFooter = 16;
    static constexpr int32_t kElemSplitter = 32;
    static constexpr int32_t kElemNoTable = 64;
    static constexpr int32_t kElemTable = 128;
    // page insertion modes (values)
    static constexpr int32_t kPageInsertNone = 0;
    static constexpr int32_t kPageInsertBookmarks = 1;
    static constexpr int32_t kPageInsertAll = 2;
    // content targets
    static constexpr int32_t kContentToPage = 1;
    static constexpr int32_t kContentToForm = 2;
    static constexpr int32_t kContentToCharproc = 4;
    // page object state flags
    static constexpr int32_t kStateDefault = 0;
    static constexpr int32_t kStateNoRender = 1;
    static constexpr int32_t kStateExclude = 2;
    // insertion positions (values)
    static constexpr int32_t kInsertBeforeFirst = 0;
    static constexpr int32_t kInsertAfterLast = -1;
    // user permissions
    static constexpr int32_t kUserPermissionNone = 0;
    static constexpr int32_t kUserPermissionAll = -1;
    static constexpr int32_t kUserPermissionMask = 3900;
    static constexpr int32_t kUserPermissionPrint = 4;
    static constexpr int32_t kUserPermissionModify = 8;
    static constexpr int32_t kUserPermissionExtract = 16;
    static constexpr int32_t kUserPermissionModifyAnnots = 32;
    static constexpr int32_t kUserPermissionFillForms = 256;
    static constexpr int32_t kUserPermissionExtractAccessibility = 512;
    static constexpr int32_t kUserPermissionAssembleDoc = 1024;
    static constexpr int32_t kUserPermissionPrintHighRes = 2048;
    // content mark kinds
    static constexpr int32_t kContentMarkMcid = 1;
    static constexpr int32_t kContentMarkArtifact = 2;
    static constexpr int32_t kContentMarkAny = 65535;
    // PDF standards (values)
    static constexpr int32_t kPdfStandardUnknown = 0;
    static constexpr int32_t kPdfStandardPDFUA = 1;
};

} // namespace Kestrova::Sdk

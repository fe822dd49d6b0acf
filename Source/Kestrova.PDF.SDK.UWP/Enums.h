#pragma once

#include "kestrovapdfsdk_types.h"

#include <cstdint>

namespace Kestrova::Sdk {

// Enumerations are the engine's 32-bit integers: values pass unchanged both
// ways and a value outside the lists below comes back as it is. Those the
// engine's header declares (PdfObjectType, PdfEventType, PdfStreamType,
// PsFileMode, PsDataFormat, PsCommandStatus, PdfPermissionLevel and the
// rest, with their k values) are used from it directly; these are the ones
// it has no use for.
using PdfMediaType = int32_t;
inline constexpr PdfMediaType kCSSMediaTypeAll = 0;
inline constexpr PdfMediaType kCSSMediaTypePrint = 1;
inline constexpr PdfMediaType kCSSMediaTypeScreen = 2;
inline constexpr PdfMediaType kCSSMediaTypeSpeech = 3;

using PdfAlignment = int32_t;
inline constexpr PdfAlignment kAlignmentNone = 0;
inline constexpr PdfAlignment kAlignmentLeft = 1;
inline constexpr PdfAlignment kAlignmentRight = 2;
inline constexpr PdfAlignment kAlignmentJustify = 3;
inline constexpr PdfAlignment kAlignmentTop = 4;
inline constexpr PdfAlignment kAlignmentBottom = 5;
inline constexpr PdfAlignment kAlignmentCenter = 6;

using PdfLabelType = int32_t;
inline constexpr PdfLabelType kLabelNo = -1;
inline constexpr PdfLabelType kLabelNone = 0;
inline constexpr PdfLabelType kLabel = 1;
inline constexpr PdfLabelType kLabelLevel1 = 2;
inline constexpr PdfLabelType kLabelLevel2 = 3;
inline constexpr PdfLabelType kLabelLevel3 = 4;
inline constexpr PdfLabelType kLabelLevel4 = 5;

// Kinds of extracted-text elements, for callers; no operation takes or
// returns one (there is no 1 or 2).
using PdfElementType = int32_t;
inline constexpr PdfElementType kPdsElementUnknown = 0;
inline constexpr PdfElementType kPdsElementWord = 3;
inline constexpr PdfElementType kPdsElementTextRun = 4;

// The graphic state's line ends, joins and blend modes (12 to 20 unused).
using PdfLineCap = int32_t;
inline constexpr PdfLineCap kPdfLineCapButt = 0;
inline constexpr PdfLineCap kPdfLineCapRound = 1;
inline constexpr PdfLineCap kPdfLineCapSquare = 2;

using PdfLineJoin = int32_t;
inline constexpr PdfLineJoin kPdfLineJoinMiter = 0;
inline constexpr PdfLineJoin kPdfLineJoinRound = 1;
inline constexpr PdfLineJoin kPdfLineJoinBevel = 2;

using PdfBlendMode = int32_t;
inline constexpr PdfBlendMode kBlendModeNormal = 0;
inline constexpr PdfBlendMode kBlendModeMultiply = 1;
inline constexpr PdfBlendMode kBlendModeScreen = 2;
inline constexpr PdfBlendMode kBlendModeOverlay = 3;
inline constexpr PdfBlendMode kBlendModeDarken = 4;
inline constexpr PdfBlendMode kBlendModeLighten = 5;
inline constexpr PdfBlendMode kBlendModeColorDodge = 6;
inline constexpr PdfBlendMode kBlendModeColorBurn = 7;
inline constexpr PdfBlendMode kBlendModeHardLight = 8;
inline constexpr PdfBlendMode kBlendModeSoftLight = 9;
inline constexpr PdfBlendMode kBlendModeDifference = 10;
inline constexpr PdfBlendMode kBlendModeExclusion = 11;
inline constexpr PdfBlendMode kBlendModeHue = 21;
inline constexpr PdfBlendMode kBlendModeSaturation = 22;
inline constexpr PdfBlendMode kBlendModeColor = 23;
inline constexpr PdfBlendMode kBlendModeLuminosity = 24;

// A path point's kind under the name the binding gives it.
using PdsPathPointType = PdfPathPointType;

// The kinds of a structure element's child (the engine's header types the
// result without naming the values).
inline constexpr PdfStructElementType kPdsStructChildInvalid = 0;
inline constexpr PdfStructElementType kPdsStructChildElement = 1;
inline constexpr PdfStructElementType kPdsStructChildPageContent = 2;
inline constexpr PdfStructElementType kPdsStructChildStreamContent = 3;
inline constexpr PdfStructElementType kPdsStructChildObject = 4;

// Structure tag kinds, for callers; no operation takes or returns one.
using PdfTagType = int32_t;
inline constexpr PdfTagType kTagUnknown = 0;
inline constexpr PdfTagType kTagSect = 1;
inline constexpr PdfTagType kTagArt = 2;

using PdfStandardEncryptionMethod = int32_t;
inline constexpr PdfStandardEncryptionMethod kStandardEncryptionMethodNone = 0;
inline constexpr PdfStandardEncryptionMethod kStandardEncryptionMethodRC4v2 = 1;
inline constexpr PdfStandardEncryptionMethod kStandardEncryptionMethodAESv1 = 2;
inline constexpr PdfStandardEncryptionMethod kStandardEncryptionMethodAESv2 = 3;

using PdfAuthorizationType = int32_t;
inline constexpr PdfAuthorizationType kAuthorizationStandard = 0;
inline constexpr PdfAuthorizationType kAuthorizationAccount = 1;

using PdfDigSigType = int32_t;
inline constexpr PdfDigSigType kDigSigOpenSSL = 0;
inline constexpr PdfDigSigType kDigSigCert = 1;
inline constexpr PdfDigSigType kDigSigCustom = 2;

using PdfDigSigValidState = int32_t;
inline constexpr PdfDigSigValidState kDigSigBlank = 0;
inline constexpr PdfDigSigValidState kDigSigUnknown = 1;
inline constexpr PdfDigSigValidState kDigSigInvalid = 2;
inline constexpr PdfDigSigValidState kDigSigValid = 3;
inline constexpr PdfDigSigValidState kDigSigDoubleChecked = 4;
inline constexpr PdfDigSigValidState kDigSigValidStateEnumSize = 5;

} // namespace Kestrova::Sdk

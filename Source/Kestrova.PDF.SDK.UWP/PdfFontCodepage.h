#pragma once

#include "kestrovapdfsdk_types.h"

namespace Kestrova::Sdk {

// The code pages FindSysFont takes (the engine's header types them without
// naming the values): each is the Windows code-page number of its
// encoding, 0 the default ANSI one and 42 the symbol one.
inline constexpr PdfFontCodepage kFontDefANSICodepage = 0;
inline constexpr PdfFontCodepage kFontSymbolCodepage = 42;
inline constexpr PdfFontCodepage kFontMSDOSUSCodepage = 437;
inline constexpr PdfFontCodepage kFontArabicASMO708Codepage = 708;
inline constexpr PdfFontCodepage kFontMSDOSGreek1Codepage = 737;
inline constexpr PdfFontCodepage kFontMSDOSBalticCodepage = 775;
inline constexpr PdfFontCodepage kFontMSDOSWesternEuropeanCodepage = 850;
inline constexpr PdfFontCodepage kFontMSDOSEasternEuropeanCodepage = 852;
inline constexpr PdfFontCodepage kFontMSDOSCyrillicCodepage = 855;
inline constexpr PdfFontCodepage kFontMSDOSTurkishCodepage = 857;
inline constexpr PdfFontCodepage kFontMSDOSPortugueseCodepage = 860;
inline constexpr PdfFontCodepage kFontMSDOSIcelandicCodepage = 861;
inline constexpr PdfFontCodepage kFontMSDOSHebrewCodepage = 862;
inline constexpr PdfFontCodepage kFontMSDOSFrenchCanadianCodepage = 863;
inline constexpr PdfFontCodepage kFontMSDOSArabicCodepage = 864;
inline constexpr PdfFontCodepage kFontMSDOSNorwegianCodepage = 865;
inline constexpr PdfFontCodepage kFontMSDOSRussianCodepage = 866;
inline constexpr PdfFontCodepage kFontMSDOSGreek2Codepage = 869;
inline constexpr PdfFontCodepage kFontMSDOSThaiCodepage = 874;
inline constexpr PdfFontCodepage kFontShiftJISCodepage = 932;
inline constexpr PdfFontCodepage kFontChineseSimplifiedCodepage = 936;
inline constexpr PdfFontCodepage kFontHangulCodepage = 949;
inline constexpr PdfFontCodepage kFontChineseTraditionalCodepage = 950;
inline constexpr PdfFontCodepage kFontUTF16LECodepage = 1200;
inline constexpr PdfFontCodepage kFontUTF16BECodepage = 1201;
inline constexpr PdfFontCodepage kFontMSWinEasternEuropeanCodepage = 1250;
inline constexpr PdfFontCodepage kFontMSWinCyrillicCodepage = 1251;
inline constexpr PdfFontCodepage kFontMSWinWesternEuropeanCodepage = 1252;
inline constexpr PdfFontCodepage kFontMSWinGreekCodepage = 1253;
inline constexpr PdfFontCodepage kFontMSWinTurkishCodepage = 1254;
inline constexpr PdfFontCodepage kFontMSWinHebrewCodepage = 1255;
inline constexpr PdfFontCodepage kFontMSWinArabicCodepage = 1256;
inline constexpr PdfFontCodepage kFontMSWinBalticCodepage = 1257;
inline constexpr PdfFontCodepage kFontMSWinVietnameseCodepage = 1258;
inline constexpr PdfFontCodepage kFontJohabCodepage = 1361;
inline constexpr PdfFontCodepage kFontMACRomanCodepage = 10000;
inline constexpr PdfFontCodepage kFontMACShiftJISCodepage = 10001;
inline constexpr PdfFontCodepage kFontMACChineseTraditionalCodepage = 10002;
inline constexpr PdfFontCodepage kFontMACKoreanCodepage = 10003;
inline constexpr PdfFontCodepage kFontMACArabicCodepage = 10004;
inline constexpr PdfFontCodepage kFontMACHebrewCodepage = 10005;
inline constexpr PdfFontCodepage kFontMACGreekCodepage = 10006;
inline constexpr PdfFontCodepage kFontMACCyrillicCodepage = 10007;
inline constexpr PdfFontCodepage kFontMACChineseSimplifiedCodepage = 10008;
inline constexpr PdfFontCodepage kFontMACThaiCodepage = 10021;
inline constexpr PdfFontCodepage kFontMACEasternEuropeanCodepage = 10029;
inline constexpr PdfFontCodepage kFontMACTurkishCodepage = 10081;
inline constexpr PdfFontCodepage kFontUTF8Codepage = 65001;

} // namespace Kestrova::Sdk

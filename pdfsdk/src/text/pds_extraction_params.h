// The extraction parameter record: 171 floats read by the word and text-line
// extraction. Every element and extractor keeps its own copy of the
// defaults.
#ifndef KESTROVA_PDFSDK_PDS_EXTRACTION_PARAMS_H
#define KESTROVA_PDFSDK_PDS_EXTRACTION_PARAMS_H

#include <array>
#include <cstddef>

enum PdsExtractionParam : int {
    kParamThreadCount = 4,
    kParamAngleTolerance = 11,
    kParamLineExtentFactor = 23,
    kParamSmallSizeFactor = 25,
    kParamMinVisibleFraction = 48,
    kParamWordSpaceFactor = 49,
    kParamWordGapFontFactor = 50,
    kParamCharWidthMode = 51,
    kParamMaxJoinGap = 52,
    kParamJoinGapFactor = 53,
    kParamGuideOffsetFactor = 57,
    kParamGuideClusterDistance = 58,
    kParamBaselineTolerance = 59,
    kParamSmallSizeBase = 75,
    kParamPageFontSize = 169,
    kParamPageCharWidth = 170,
    kParamCount = 171,
};

struct PdsExtractionParams {
    std::array<float, kParamCount> values{};

    float operator[](PdsExtractionParam p) const noexcept { return values[static_cast<std::size_t>(p)]; }
    float& operator[](PdsExtractionParam p) noexcept { return values[static_cast<std::size_t>(p)]; }
};

void init_extraction_params(PdsExtractionParams& params) noexcept;
PdsExtractionParams default_extraction_params() noexcept;

#endif // KESTROVA_PDFSDK_PDS_EXTRACTION_PARAMS_H

/*
 * Fills the parameter record with its defaults. Each caller of default_extraction_params gets a
 * separate record by value, so changing one leaves the others as they were.
 */
#include "text/pds_extraction_params.h"

void init_extraction_params(PdsExtractionParams& params) noexcept
{
    // Clearing first gives every index not set below a defined 0, even when a used record is
    // initialised again.
    params.values.fill(0.0f);
    params[kParamThreadCount] = 0.0f;
    params[kParamAngleTolerance] = 0.0157079641f;
    params[kParamLineExtentFactor] = 10.0f;
    params[kParamSmallSizeFactor] = 6.0f;
    params[kParamMinVisibleFraction] = 0.5f;
    params[kParamWordSpaceFactor] = 0.6f;
    params[kParamWordGapFontFactor] = 0.1f;
    params[kParamCharWidthMode] = 0.0f;
    params[kParamMaxJoinGap] = 0.0f;
    params[kParamJoinGapFactor] = 10.0f;
    params[kParamGuideOffsetFactor] = 2.0f;
    params[kParamGuideClusterDistance] = 4.0f;
    params[kParamBaselineTolerance] = 0.1f;
    params[kParamSmallSizeBase] = 8.0f;
    params[kParamPageFontSize] = 40.0f;
    params[kParamPageCharWidth] = 40.0f;
}

PdsExtractionParams default_extraction_params() noexcept
{
    PdsExtractionParams params;
    init_extraction_params(params);
    return params;
}

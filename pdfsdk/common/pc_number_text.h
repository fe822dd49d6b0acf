// Numbers as PDF text: a point as decimal separator whatever the locale.
#ifndef KESTROVA_PDFSDK_PC_NUMBER_TEXT_H
#define KESTROVA_PDFSDK_PC_NUMBER_TEXT_H

#include <string>

// The shortest text that reads back as the same double ("0.5", "3", "-0.125");
// integers without a fraction; non-finite values as "0".
std::string pc_format_number(double value);

// The same for a single-precision value (what a DA string holds).
std::string pc_format_float(float value);

#endif // KESTROVA_PDFSDK_PC_NUMBER_TEXT_H

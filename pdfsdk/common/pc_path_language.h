// The ruled-line text of a page's path elements: the exact text the ruled
// pattern lookup matches, so every back-end must write it alike.
#ifndef KESTROVA_PDFSDK_PC_PATH_LANGUAGE_H
#define KESTROVA_PDFSDK_PC_PATH_LANGUAGE_H

#include <cstdint>
#include <span>
#include <string>

enum class pc_path_op : std::uint8_t { MoveTo = 1, LineTo = 2, CubicTo = 3, ConicTo = 4, Rect = 5, ClosePath = 6 };

// "M36.00,700.00 L576.00,700.00": two decimals, halves away from zero, a
// point as separator in every locale. Unknown operators and conics write
// nothing; an operator whose coordinates run short ends the text there.
std::string pc_path_language(std::span<const std::uint8_t> operators, std::span<const double> coordinates);

// One coordinate as written ("0.13", "-0.13"; non-finite values as "0.00").
std::string pc_path_coordinate(double value);

#endif // KESTROVA_PDFSDK_PC_PATH_LANGUAGE_H

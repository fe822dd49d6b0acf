/*
 * Turns path operators and a flat run of coordinates into one line of text with two-decimal
 * numbers. The loop walks the operators while next marks the first coordinate not yet used; moves,
 * lines, curves and rectangles take their share, and the text ends where a share is incomplete.
 * The result is trimmed of blanks at both ends.
 */
#include "pc_path_language.h"

#include <cmath>
#include <cstdlib>

std::string pc_path_coordinate(double value)
{
    // The bound keeps value * 100 within long long, which llround needs: 9e15 becomes 9e17.
    if (!std::isfinite(value) || std::fabs(value) >= 9e15)
        return "0.00";
    const long long cents = std::llround(value * 100); // halves away from zero
    if (cents == 0)
        return "0.00";
    const unsigned long long magnitude = static_cast<unsigned long long>(std::llabs(cents));
    std::string fraction = std::to_string(magnitude % 100);
    if (fraction.size() < 2)
        fraction.insert(0, "0");
    // The sign comes from cents, since the whole part of -0.05 is 0 and would lose it.
    return (cents < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + fraction;
}

std::string pc_path_language(std::span<const std::uint8_t> operators, std::span<const double> coordinates)
{
    std::string text;
    std::size_t next = 0;
    // Set after Z, so the next operator follows it without a blank.
    bool no_separator = false;
    auto take = [&](std::size_t count) { return next + count <= coordinates.size(); };
    auto point = [&](const char* prefix, double x, double y) {
        return std::string(prefix) + pc_path_coordinate(x) + "," + pc_path_coordinate(y);
    };
    for (std::uint8_t op : operators) {
        if (!no_separator)
            text += ' ';
        no_separator = false;
        switch (static_cast<pc_path_op>(op)) {
        case pc_path_op::MoveTo:
        case pc_path_op::LineTo:
            if (!take(2))
                goto done;
            text += point(op == 1 ? "M" : "L", coordinates[next], coordinates[next + 1]);
            next += 2;
            break;
        case pc_path_op::CubicTo: {
            if (!take(6))
                goto done;
            const double* c = &coordinates[next];
            text += point("C", c[0], c[1]) + point(" ", c[2], c[3]) + point(", ", c[4], c[5]);
            next += 6;
            break;
        }
        case pc_path_op::Rect: {
            if (!take(4))
                goto done;
            const double x = coordinates[next], y = coordinates[next + 1];
            const double w = coordinates[next + 2], h = coordinates[next + 3];
            // x 10, y 20, w 30, h 5 gives M10.00,20.00,L40.00,20.00,L40.00,25.00,L10.00,25.00 Z.
            text += point("M", x, y) + point(",L", x + w, y) + point(",L", x + w, y + h) + point(",L", x, y + h) + " Z";
            next += 4;
            break;
        }
        case pc_path_op::ClosePath:
            text += 'Z';
            no_separator = true;
            break;
        default:
            break;
        }
    }
done:
    // A blank goes in before its operator, so one leads the text, and one may trail when the last
    // operator wrote nothing.
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

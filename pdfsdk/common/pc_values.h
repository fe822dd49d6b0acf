// Neutral values the annotation conventions take and give: geometry in PDF
// user space and colours as bytes.
#ifndef KESTROVA_PDFSDK_PC_VALUES_H
#define KESTROVA_PDFSDK_PC_VALUES_H

#include <cstdint>
#include <stdexcept>
#include <string>

struct pc_point {
    double x = 0;
    double y = 0;
    friend bool operator==(const pc_point&, const pc_point&) = default;
};

struct pc_rect {
    double min_x = 0;
    double min_y = 0;
    double max_x = 0;
    double max_y = 0;
    friend bool operator==(const pc_rect&, const pc_rect&) = default;
};

// A text region: p1 lower-left, p2 lower-right, p3 upper-right, p4 upper-left.
struct pc_quad {
    pc_point p1, p2, p3, p4;
    friend bool operator==(const pc_quad&, const pc_quad&) = default;
};

struct pc_rgba {
    std::uint8_t a = 0, r = 0, g = 0, b = 0;
    friend bool operator==(const pc_rgba&, const pc_rgba&) = default;
};

// A value outside its allowed range, naming the argument.
class pc_argument_error : public std::invalid_argument {
public:
    pc_argument_error(const std::string& message, std::string argument)
        : std::invalid_argument(message), _argument(std::move(argument)) {}
    const std::string& argument() const { return _argument; }

private:
    std::string _argument;
};

#endif // KESTROVA_PDFSDK_PC_VALUES_H

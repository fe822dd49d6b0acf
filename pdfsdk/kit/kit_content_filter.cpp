/*
 * Rewrites PDF content streams by copying, leaving out or replacing the byte ranges of whole
 * operators, without building a model of the page. A lexer splits the bytes into tokens; the two
 * path filters collect operands up to an operator and keep a stack of matrices and line widths, so
 * that they know where on the page something is drawn. A path is held back from its first
 * construction operator to its paint operator, since its extent is known only then. Where the
 * input cannot be read on, the rest is copied unchanged from the earliest bytes not yet handled.
 */
#include "kit_content_filter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

namespace kit {

namespace {

// Array brackets and the elements between them count one by one. Beyond this number the path
// filters stop filtering and copy the rest.
constexpr std::size_t kMaxOperands = 64;
constexpr std::size_t kMaxStateDepth = 256;

bool is_space(unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0; }
bool is_delimiter(unsigned char c)
{
    return c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' || c == '{' || c == '}' || c == '/' ||
           c == '%';
}

// A token is the byte range from start up to but not including end; its text is not copied. Other
// covers strings, names and single brackets, which are operands without a numeric value. The
// number member has a meaning for Number alone.
struct Token {
    enum Kind { Number, Other, Keyword, End, Bad } kind = End;
    std::size_t start = 0, end = 0;
    double number = 0;
};

// Keeps a reference to the bytes, which must outlive it. Errors are reported as Bad tokens, and
// every token but End takes up at least one byte, so a loop over next() comes to an end.
class Lexer {
public:
    explicit Lexer(const std::vector<unsigned char>& bytes) : _b(bytes) {}
    std::size_t position() const { return _p; }
    void seek(std::size_t p) { _p = p; }
    const std::vector<unsigned char>& bytes() const { return _b; }

    Token next()
    {
        skip_space();
        Token t;
        t.start = _p;
        if (_p >= _b.size()) {
            t.kind = Token::End;
            t.end = _p;
            return t;
        }
        const unsigned char c = _b[_p];
        // The opening parenthesis is read by the loop itself and brings depth to 1. "(a(b)c)" runs
        // through 1, 2, 1, 0 and is one token.
        if (c == '(') {
            int depth = 0;
            while (_p < _b.size()) {
                const unsigned char d = _b[_p++];
                if (d == '\\') {
                    // The escaped byte is stepped over, so "\)" does not close the string. A
                    // backslash as the last byte moves the position past the end, which is put
                    // right below.
                    ++_p;
                } else if (d == '(') {
                    ++depth;
                } else if (d == ')' && --depth == 0) {
                    break;
                }
            }
            // A depth above 0 means that the input ended inside the string.
            t.kind = depth == 0 ? Token::Other : Token::Bad;
        } else if (c == '<' && _p + 1 < _b.size() && _b[_p + 1] == '<') {
            _p += 2;
            t.kind = Token::Other; // dictionary start; its entries are operands too
        } else if (c == '>' && _p + 1 < _b.size() && _b[_p + 1] == '>') {
            _p += 2;
            t.kind = Token::Other;
        } else if (c == '<') {
            while (_p < _b.size() && _b[_p] != '>')
                ++_p;
            t.kind = _p < _b.size() ? Token::Other : Token::Bad;
            ++_p;
        } else if (c == '[' || c == ']' || c == '{' || c == '}') {
            ++_p;
            t.kind = Token::Other;
        } else if (c == '/') {
            // The slash stays part of the token; the Do handling tests for it and decoded_name()
            // skips it.
            ++_p;
            while (_p < _b.size() && !is_space(_b[_p]) && !is_delimiter(_b[_p]))
                ++_p;
            t.kind = Token::Other;
        } else if (c == ')' || c == '>') {
            ++_p;
            t.kind = Token::Bad;
        } else {
            while (_p < _b.size() && !is_space(_b[_p]) && !is_delimiter(_b[_p]))
                ++_p;
            const std::string_view text(reinterpret_cast<const char*>(_b.data()) + t.start, _p - t.start);
            const unsigned char first = _b[t.start];
            if (std::isdigit(first) || first == '-' || first == '+' || first == '.') {
                // Numbers are read locale-free; a malformed one is an operand.
                const char* from = text.data() + (first == '+' ? 1 : 0);
                // std::from_chars takes no leading plus sign, so it is stepped over: "+.5" reads
                // as 0.5.
                const char* to = text.data() + text.size();
                double value = 0;
                const auto [end, ec] = std::from_chars(from, to, value, std::chars_format::fixed);
                t.kind = Token::Number;
                // The fixed format knows no exponent: in "1e5" reading stops at the e, end is not
                // to, and the value becomes 0. The token stays a Number, so the operand count is
                // still right.
                t.number = (ec == std::errc() && end == to && std::isfinite(value)) ? value : 0;
            } else {
                t.kind = Token::Keyword;
            }
        }
        // Strings cut off by the end of the input may have moved the position beyond it; clamping
        // keeps end usable as an offset.
        t.end = std::min(_p, _b.size());
        _p = t.end;
        return t;
    }

    // After ID: the binary data up to and including EI.
    bool skip_inline_image()
    {
        if (_p < _b.size())
            ++_p; // the single white-space byte after ID
        while (_p + 1 < _b.size()) {
            // Image data may contain the bytes "EI" by chance. They count as the end only with
            // white space before them, and with white space, a delimiter or the end of the content
            // after them.
            if (_b[_p] == 'E' && _b[_p + 1] == 'I' && (_p == 0 || is_space(_b[_p - 1])) &&
                (_p + 2 >= _b.size() || is_space(_b[_p + 2]) || is_delimiter(_b[_p + 2]))) {
                _p += 2;
                return true;
            }
            ++_p;
        }
        return false;
    }

private:
    void skip_space()
    {
        while (_p < _b.size()) {
            if (is_space(_b[_p])) {
                ++_p;
            } else if (_b[_p] == '%') {
                // A comment runs to the end of its line and counts as white space. One that stands
                // between two operators is therefore outside the ranges the path filters copy.
                while (_p < _b.size() && _b[_p] != '\n' && _b[_p] != '\r')
                    ++_p;
            } else {
                break;
            }
        }
    }

    const std::vector<unsigned char>& _b;
    std::size_t _p = 0;
};

// The six numbers of a cm operator, identity by default. A point maps to x' = a*x + c*y + e and y'
// = b*x + d*y + f.
struct M {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

// The order matters. Moving by 10 and then scaling by 2 gives e = 10 * 2 = 20; with the arguments
// exchanged e would stay 10.
M concat(const M& m, const M& by) // m then by
{
    return {m.a * by.a + m.b * by.c,       m.a * by.b + m.b * by.d,       m.c * by.a + m.d * by.c,
            m.c * by.b + m.d * by.d,       m.e * by.a + m.f * by.c + by.e, m.e * by.b + m.f * by.d + by.f};
}

// Starts turned inside out, with the minimum at plus and the maximum at minus infinity, so the
// first point added sets all four sides. The other initialisers read x1, which therefore has to be
// declared first.
struct Bounds {
    double x1 = std::numeric_limits<double>::infinity(), y1 = x1, x2 = -x1, y2 = -x1;
    void add(const M& m, double x, double y)
    {
        const double px = m.a * x + m.c * y + m.e, py = m.b * x + m.d * y + m.f;
        x1 = std::min(x1, px), y1 = std::min(y1, py), x2 = std::max(x2, px), y2 = std::max(y2, py);
    }
    bool empty() const { return !(x2 >= x1 && y2 >= y1); }
};

// Pad widens the bounds on all sides and touching counts as meeting: bounds that end at 9 with a
// pad of 1 meet a box that begins at 10. A path without points meets nothing.
bool meets(const Bounds& b, const std::vector<Rect>& boxes, double pad)
{
    if (b.empty())
        return false;
    for (const Rect& r : boxes)
        if (b.x1 - pad <= r.x2 && b.x2 + pad >= r.x1 && b.y1 - pad <= r.y2 && b.y2 + pad >= r.y1)
            return true;
    return false;
}

bool is_path_construction(std::string_view op)
{
    return op == "m" || op == "l" || op == "c" || op == "v" || op == "y" || op == "h" || op == "re";
}

// "n" paints nothing but ends the path like the others, so it belongs here.
bool is_path_paint(std::string_view op)
{
    return op == "S" || op == "s" || op == "f" || op == "F" || op == "f*" || op == "B" || op == "B*" || op == "b" ||
           op == "b*" || op == "n";
}

// The copied range ends right behind the operator, so the line break keeps it apart from whatever
// is written next.
void append(std::vector<unsigned char>& out, const std::vector<unsigned char>& in, std::size_t from, std::size_t to)
{
    out.insert(out.end(), in.begin() + static_cast<std::ptrdiff_t>(from), in.begin() + static_cast<std::ptrdiff_t>(to));
    out.push_back('\n');
}

// A name token's text without its slash, #xx escapes decoded.
std::string decoded_name(std::string_view token)
{
    std::string name;
    for (std::size_t i = 1; i < token.size(); ++i) {
        const auto hex = [](char c) {
            return std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                   : (c >= 'a' && c <= 'f')                     ? c - 'a' + 10
                   : (c >= 'A' && c <= 'F')                     ? c - 'A' + 10
                                                                : -1;
        };
        // "/F#31" gives "F1". A # without two hex digits after it is kept as an ordinary
        // character.
        if (token[i] == '#' && i + 2 < token.size() && hex(token[i + 1]) >= 0 && hex(token[i + 2]) >= 0) {
            name.push_back(static_cast<char>(hex(token[i + 1]) * 16 + hex(token[i + 2])));
            i += 2;
        } else {
            name.push_back(token[i]);
        }
    }
    return name;
}

} // namespace

ContentFilterResult drop_paths_in(const std::vector<unsigned char>& content, const std::vector<Rect>& boxes)
{
    return drop_paths_in(content, boxes, Matrix{}, XObjectHook{});
}

// Leaves out each painted path whose bounds, stroke included, meet one of the boxes, and counts
// them in dropped. Start is the matrix in force before the content begins, so the boxes are given
// in the space it maps to.
ContentFilterResult drop_paths_in(const std::vector<unsigned char>& content, const std::vector<Rect>& boxes,
                                  const Matrix& start, const XObjectHook& on_xobject)
{
    ContentFilterResult result;
    std::vector<unsigned char>& out = result.bytes;
    out.reserve(content.size());
    Lexer lexer(content);
    std::vector<M> stack{M{start.a, start.b, start.c, start.d, start.e, start.f}};
    // Runs in step with the matrix stack: both are pushed and popped together. The bottom entries
    // stay, so back() is valid throughout.
    std::vector<double> line_widths{1.0};
    // Holds one entry per operand, NaN for those that are no numbers, so that positions counted
    // from the end stay right.
    std::vector<double> numbers;
    std::size_t operands = 0;
    std::size_t op_start = std::string::npos;
    Token last_operand;
    // The path being built: its bytes, bounds and clip operator.
    std::size_t path_start = std::string::npos;
    Bounds path;
    bool clip = false;
    std::string clip_op;

    // Copies from the earliest of the given offset, the held-back path and the pending operands.
    // If the path began at 40, the operator at 60 and reading fails at 75, the copy starts at 40.
    auto flush_failed = [&](std::size_t from) {
        // What cannot be read is copied as it stands.
        if (path_start != std::string::npos)
            from = std::min(from, path_start);
        if (op_start != std::string::npos)
            from = std::min(from, op_start);
        out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(std::min(from, content.size())), content.end());
    };

    for (;;) {
        const Token t = lexer.next();
        if (t.kind == Token::End) {
            // Content that ends within a path or after operands without an operator still has
            // bytes that were not written.
            if (path_start != std::string::npos || op_start != std::string::npos)
                flush_failed(content.size());
            return result;
        }
        if (t.kind == Token::Bad || operands > kMaxOperands) {
            flush_failed(t.start);
            return result;
        }
        // The range to copy begins at the first operand, not at the operator.
        if (op_start == std::string::npos)
            op_start = t.start;
        if (t.kind != Token::Keyword) {
            ++operands;
            last_operand = t;
            if (t.kind == Token::Number)
                numbers.push_back(t.number);
            else
                numbers.push_back(std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const std::string_view op(reinterpret_cast<const char*>(content.data()) + t.start, t.end - t.start);
        std::size_t end = t.end;
        // The lexer has to be moved past the image data at once; read as tokens, the binary bytes
        // could pass for operators.
        if (op == "ID" && !lexer.skip_inline_image()) {
            flush_failed(op_start);
            return result;
        }
        if (op == "ID")
            end = lexer.position();
        // Since op_start is not reset, everything from BI to EI is later copied as one piece.
        if (op == "BI") {
            // Its dictionary and data run to EI; read on as operands.
            continue;
        }
        auto num = [&](std::size_t i) {
            return i < numbers.size() && std::isfinite(numbers[i]) ? numbers[i] : 0.0;
        };
        const M& ctm = stack.back();
        if (is_path_construction(op)) {
            if (path_start == std::string::npos) {
                // From here on nothing is written until the paint operator decides about the whole
                // path.
                path_start = op_start;
                path = Bounds{};
            }
            // The last four operands are taken. All four corners are added because the matrix may
            // rotate the rectangle, and a negative width or height needs no special case.
            if (op == "re" && numbers.size() >= 4) {
                const double x = num(numbers.size() - 4), y = num(numbers.size() - 3), w = num(numbers.size() - 2),
                             h = num(numbers.size() - 1);
                path.add(ctm, x, y), path.add(ctm, x + w, y), path.add(ctm, x, y + h), path.add(ctm, x + w, y + h);
            } else {
                // The operands are read as pairs of coordinates, control points of curves
                // included. A curve lies within the hull of its control points, so the bounds
                // cover it, if sometimes too generously.
                for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                    path.add(ctm, num(i), num(i + 1));
            }
        } else if (op == "W" || op == "W*") {
            // W draws nothing and takes effect with the paint operator that follows, so it is
            // merely noted here.
            clip = true;
            clip_op = std::string(op);
            if (path_start == std::string::npos)
                path_start = op_start;
        } else if (is_path_paint(op)) {
            const std::size_t from = path_start == std::string::npos ? op_start : path_start;
            // The root of the determinant is the mean scale of the matrix. With "2 0 0 2 0 0 cm"
            // and a line width of 3 the scale is 2 and the stroke reaches 3 to either side. The
            // pad is applied to filled paths as well.
            const double scale = std::sqrt(std::abs(ctm.a * ctm.d - ctm.b * ctm.c));
            const bool drop = op != "n" && meets(path, boxes, line_widths.back() * scale / 2);
            if (!drop) {
                append(out, content, from, end);
            } else {
                ++result.dropped;
                if (clip) {
                    // The clip still applies to what follows; only the paint goes.
                    std::size_t clip_end = from;
                    // A second lexer reads the path again to find where its W ends. "0 0 9 9 re W
                    // f" becomes "0 0 9 9 re W n": the same clip without the fill. The test
                    // against t.start keeps the paint operator itself out of the copy.
                    Lexer scan(content);
                    scan.seek(from);
                    for (Token c = scan.next(); c.kind != Token::End && c.start < t.start; c = scan.next()) {
                        const std::string_view word(reinterpret_cast<const char*>(content.data()) + c.start,
                                                    c.end - c.start);
                        clip_end = c.end;
                        if (c.kind == Token::Keyword && (word == "W" || word == "W*"))
                            break;
                    }
                    out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(from),
                               content.begin() + static_cast<std::ptrdiff_t>(clip_end));
                    const char* tail = " n\n";
                    out.insert(out.end(), tail, tail + 3);
                }
            }
            path_start = std::string::npos;
            clip = false;
        } else if (path_start == std::string::npos) {
            if (op == "q") {
                if (stack.size() < kMaxStateDepth) {
                    stack.push_back(stack.back());
                    line_widths.push_back(line_widths.back());
                }
            } else if (op == "Q") {
                // A Q without its q leaves the starting matrix in place.
                if (stack.size() > 1) {
                    stack.pop_back();
                    line_widths.pop_back();
                }
            } else if (op == "cm" && numbers.size() >= 6) {
                const std::size_t k = numbers.size() - 6;
                // The new matrix acts on coordinates first and the existing one after it, hence
                // the order of the arguments.
                stack.back() = concat(M{num(k), num(k + 1), num(k + 2), num(k + 3), num(k + 4), num(k + 5)}, stack.back());
            } else if (op == "w" && !numbers.empty()) {
                line_widths.back() = std::abs(num(numbers.size() - 1));
            }
            std::optional<std::string> instead;
            // The hook is asked only when Do has a single name as its operand. It receives the
            // decoded name and the current matrix; no answer keeps the call as it is.
            if (op == "Do" && on_xobject && operands == 1 && last_operand.kind == Token::Other &&
                content[last_operand.start] == '/') {
                const std::string_view token(reinterpret_cast<const char*>(content.data()) + last_operand.start,
                                             last_operand.end - last_operand.start);
                const M& m = stack.back();
                instead = on_xobject(decoded_name(token), Matrix{m.a, m.b, m.c, m.d, m.e, m.f});
            }
            if (instead) {
                out.insert(out.end(), '/');
                // The name is written as the hook gives it, without #xx escapes, so it must not
                // contain characters that need them.
                out.insert(out.end(), instead->begin(), instead->end());
                const char* tail = " Do\n";
                out.insert(out.end(), tail, tail + 4);
            } else {
                append(out, content, op_start, end);
            }
        } else {
            // An operator inside a path (not allowed there): kept with it.
        }
        // The operator is dealt with, so the next token starts a new range.
        op_start = std::string::npos;
        operands = 0;
        numbers.clear();
    }
}

// Writes the region as a closed polygon that clips without painting. The points (0,0), (10,0),
// (0,10) give an m, two l and "h W n". An empty region gives no bytes and thus no clip.
std::vector<unsigned char> clipping_path(const std::vector<std::array<double, 2>>& region)
{
    std::string text;
    auto number = [&](double value) {
        char buffer[64];
        // std::to_chars does not depend on the locale, so the decimal sign is a point. 12.5 is
        // written as 12.5000, and a value that is not finite as 0.0000.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, std::isfinite(value) ? value : 0.0,
                                             std::chars_format::fixed, 4);
        text.append(buffer, ec == std::errc() ? end : buffer);
        text += ' ';
    };
    for (std::size_t i = 0; i < region.size(); ++i) {
        number(region[i][0]);
        number(region[i][1]);
        text += i == 0 ? "m " : "l ";
    }
    if (!region.empty())
        text += "h W n\n";
    return {text.begin(), text.end()};
}

// Sets the region as clip and leaves out paths, inline images and XObjects that lie wholly outside
// its bounding box. What overlaps the box but not the region is cut by the clip. The region is in
// the content's own starting coordinates. The clip is not put between q and Q, so it also holds
// for whatever the caller appends.
std::vector<unsigned char> keep_within(const std::vector<unsigned char>& content,
                                       const std::vector<std::array<double, 2>>& region,
                                       const XObjectBounds& bounds_of)
{
    std::vector<unsigned char> out = clipping_path(region);
    out.reserve(out.size() + content.size());
    // Turned inside out until a point is added; with an empty region it stays so and meets
    // nothing.
    Rect keep{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity(),
              -std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (const auto& point : region) {
        keep.x1 = std::min(keep.x1, point[0]), keep.y1 = std::min(keep.y1, point[1]);
        keep.x2 = std::max(keep.x2, point[0]), keep.y2 = std::max(keep.y2, point[1]);
    }
    const std::vector<Rect> boxes{keep};
    Lexer lexer(content);
    std::vector<M> stack{M{}};
    std::vector<double> line_widths{1.0};
    std::vector<double> numbers;
    std::size_t operands = 0;
    std::size_t op_start = std::string::npos;
    Token last_operand;
    std::size_t path_start = std::string::npos;
    Bounds path;
    bool clip = false;
    // An image fills the unit square of the space in force, so its place on the page is that
    // square taken through the matrix.
    auto unit_square = [](const M& m) {
        Bounds b;
        b.add(m, 0, 0), b.add(m, 1, 0), b.add(m, 0, 1), b.add(m, 1, 1);
        return b;
    };
    for (;;) {
        const Token t = lexer.next();
        // The end, an unreadable token and too many operands share one exit, which copies from the
        // earliest byte still held back.
        if (t.kind == Token::End || t.kind == Token::Bad || operands > kMaxOperands) {
            std::size_t from = t.kind == Token::End ? content.size() : t.start;
            if (path_start != std::string::npos)
                from = std::min(from, path_start);
            if (op_start != std::string::npos)
                from = std::min(from, op_start);
            out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(std::min(from, content.size())),
                       content.end());
            return out;
        }
        if (op_start == std::string::npos)
            op_start = t.start;
        if (t.kind != Token::Keyword) {
            ++operands;
            last_operand = t;
            numbers.push_back(t.kind == Token::Number ? t.number : std::numeric_limits<double>::quiet_NaN());
            continue;
        }
        const std::string_view op(reinterpret_cast<const char*>(content.data()) + t.start, t.end - t.start);
        if (op == "BI")
            continue;
        std::size_t end = t.end;
        if (op == "ID") {
            if (!lexer.skip_inline_image()) {
                out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(op_start), content.end());
                return out;
            }
            end = lexer.position();
        }
        auto num = [&](std::size_t i) { return i < numbers.size() && std::isfinite(numbers[i]) ? numbers[i] : 0.0; };
        const M& ctm = stack.back();
        if (is_path_construction(op)) {
            if (path_start == std::string::npos) {
                path_start = op_start;
                path = Bounds{};
            }
            if (op == "re" && numbers.size() >= 4) {
                const std::size_t k = numbers.size() - 4;
                const double x = num(k), y = num(k + 1), w = num(k + 2), h = num(k + 3);
                path.add(ctm, x, y), path.add(ctm, x + w, y), path.add(ctm, x, y + h), path.add(ctm, x + w, y + h);
            } else {
                for (std::size_t i = 0; i + 1 < numbers.size(); i += 2)
                    path.add(ctm, num(i), num(i + 1));
            }
        } else if (op == "W" || op == "W*") {
            clip = true;
            if (path_start == std::string::npos)
                path_start = op_start;
        } else if (is_path_paint(op)) {
            const std::size_t from = path_start == std::string::npos ? op_start : path_start;
            const double scale = std::sqrt(std::abs(ctm.a * ctm.d - ctm.b * ctm.c));
            // The test of drop_paths_in() turned round: a path is kept when it meets the box. One
            // outside it without a clip is left out altogether, "n" included.
            if (meets(path, boxes, line_widths.back() * scale / 2)) {
                append(out, content, from, end);
            } else if (clip) {
                // The clip stays; its paint, outside the region, goes.
                std::size_t clip_end = op_start;
                // The paint operator has no operands, so op_start is its own first byte. Going
                // back over the white space leaves the path up to its W, to which "n" is added.
                while (clip_end > from && is_space(content[clip_end - 1]))
                    --clip_end;
                out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(from),
                           content.begin() + static_cast<std::ptrdiff_t>(clip_end));
                const char* tail = " n\n";
                out.insert(out.end(), tail, tail + 3);
            }
            path_start = std::string::npos;
            clip = false;
        } else if (path_start == std::string::npos) {
            // Text, colour and state operators are written wherever they stand, since what follows
            // may depend on them. Only images and XObjects can be left out below.
            bool write = true;
            if (op == "q") {
                if (stack.size() < kMaxStateDepth) {
                    stack.push_back(stack.back());
                    line_widths.push_back(line_widths.back());
                }
            } else if (op == "Q") {
                if (stack.size() > 1) {
                    stack.pop_back();
                    line_widths.pop_back();
                }
            } else if (op == "cm" && numbers.size() >= 6) {
                const std::size_t k = numbers.size() - 6;
                stack.back() = concat(M{num(k), num(k + 1), num(k + 2), num(k + 3), num(k + 4), num(k + 5)}, stack.back());
            } else if (op == "w" && !numbers.empty()) {
                line_widths.back() = std::abs(num(numbers.size() - 1));
            } else if (op == "ID") {
                write = meets(unit_square(ctm), boxes, 0);
            } else if (op == "Do" && operands == 1 && last_operand.kind == Token::Other &&
                       content[last_operand.start] == '/' && bounds_of) {
                const std::string_view token(reinterpret_cast<const char*>(content.data()) + last_operand.start,
                                             last_operand.end - last_operand.start);
                // The box is taken through the current matrix alone, so bounds_of has to give it
                // in the coordinates in force at the Do. An XObject without a known box is kept.
                if (const std::optional<Rect> box = bounds_of(decoded_name(token))) {
                    Bounds b;
                    b.add(ctm, box->x1, box->y1), b.add(ctm, box->x2, box->y1);
                    b.add(ctm, box->x1, box->y2), b.add(ctm, box->x2, box->y2);
                    write = meets(b, boxes, 0);
                }
            }
            if (write)
                append(out, content, op_start, end);
        }
        op_start = std::string::npos;
        operands = 0;
        numbers.clear();
    }
}

// Puts an identity text matrix behind each BT. BT sets that matrix anyway, so the drawing stays
// the same, but each text object then states its matrix: "BT /F1 12 Tf" becomes "BT 1 0 0 1 0 0 Tm
// /F1 12 Tf".
std::vector<unsigned char> with_text_matrices(const std::vector<unsigned char>& content)
{
    std::vector<unsigned char> out;
    out.reserve(content.size() + 64);
    Lexer lexer(content);
    std::size_t copied = 0;
    for (;;) {
        const Token t = lexer.next();
        // On an unreadable token no more matrices are added; the rest is copied after the loop.
        if (t.kind == Token::End || t.kind == Token::Bad)
            break;
        if (t.kind != Token::Keyword)
            continue;
        const std::string_view op(reinterpret_cast<const char*>(content.data()) + t.start, t.end - t.start);
        // Skipping the image data keeps the bytes "BT" in it from being taken for an operator,
        // which would damage the image.
        if (op == "ID") {
            if (!lexer.skip_inline_image())
                break;
            continue;
        }
        if (op == "BT") {
            // Copied marks how far the input has been written out. Each BT writes the stretch up
            // to its own end, then the matrix.
            out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(copied),
                       content.begin() + static_cast<std::ptrdiff_t>(t.end));
            const char* matrix = " 1 0 0 1 0 0 Tm";
            // The 15 characters begin with a space, to part them from BT. None is needed at the
            // end, as BT is followed by white space, a delimiter or the end of the content.
            out.insert(out.end(), matrix, matrix + 15);
            copied = t.end;
        }
    }
    out.insert(out.end(), content.begin() + static_cast<std::ptrdiff_t>(copied), content.end());
    return out;
}

} // namespace kit

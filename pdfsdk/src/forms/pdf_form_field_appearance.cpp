// New normal appearances for a field's widgets after its value changed:
// text fields, combo boxes and list boxes are set through the variable-text
// layout in the font of their DA (characters the font lacks fall back to
// the document's fallback fonts); check boxes and radio buttons keep their
// appearances and only take the parent's state when they have none.
#include "forms/pdf_form_field.h"

#include "content/pdf_font.h"
#include "content/pdf_font_map.h"
#include "document/pdf_doc.h"
#include "forms/pdf_acroform.h"
#include "forms/pdf_form_objects.h"
#include "fonts/pdf_vt_font_map.h"
#include "fonts/pdf_vt_layout.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fo = form_objects;

namespace {

constexpr const char* kAppearanceFunction = "CPdfFormField::regenerate_appearances";
constexpr int kFlagMultiline = kFieldFlagMultiline;
constexpr int kFlagPassword = kFieldFlagPassword;
constexpr int kAppearanceFlagPushButton = kFieldFlagPushButton;
constexpr int kAppearanceFlagCombo = kFieldFlagCombo;
constexpr int kFlagComb = kFieldFlagComb;
constexpr float kPadding = 2;

// Formats with three decimals, then strips trailing zeros and a bare point, so 12.5 gives "12.5",
// 3 gives "3" and -0.0001, which prints as "-0.000", ends as "0" rather than "-0". Fixed notation
// matters because PDF content streams do not accept exponents.
std::string num(float value)
{
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3).ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

// What a DA string sets: the font resource name, its size and the colour
// operator with its operands.
struct FieldDefaultAppearance {
    std::string font = "Helv";
    float size = 0;
    std::string color = "0 g";
};

// Splits the string at whitespace and scans the tokens from left to right, so the last font or
// colour operator wins. "/Helv 12 Tf 0 0 1 rg" gives font Helv, size 12 and colour "0 0 1 rg". An
// empty string leaves the defaults: Helv, size 0, black.
FieldDefaultAppearance parse_da(const std::string& da)
{
    FieldDefaultAppearance result;
    std::vector<std::string> tokens;
    std::string token;
    // The added space ends the last token, which would otherwise never be pushed.
    for (char c : da + " ") {
        if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            if (!token.empty())
                tokens.push_back(token);
            token.clear();
        } else {
            token += c;
        }
    }
    // A token that is not a number leaves v untouched and counts as 0.
    auto number_at = [&](std::size_t i) {
        float v = 0;
        const std::string& t = tokens[i];
        std::from_chars(t.data(), t.data() + t.size(), v);
        return v;
    };
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const std::string& t = tokens[i];
        // Needs both operands before Tf and a name of at least one character after the slash;
        // otherwise the font and size found so far stay.
        if (t == "Tf" && i >= 2 && tokens[i - 2].size() > 1 && tokens[i - 2][0] == '/') {
            result.font = tokens[i - 2].substr(1);
            // A negative size becomes 0, the same value as a DA without any size.
            result.size = std::max(0.0f, number_at(i - 1));
        }
        // The operator decides how many tokens before it belong to the colour: one for grey, three
        // for RGB, four for CMYK. With too few tokens in front of it the operator is ignored and
        // the earlier colour stays.
        const std::size_t operands = t == "g" ? 1 : t == "rg" ? 3 : t == "k" ? 4 : 0;
        if (operands && i >= operands) {
            std::string color;
            for (std::size_t k = i - operands; k < i; ++k)
                color += num(number_at(k)) + " ";
            result.color = color + t;
        }
    }
    return result;
}

// The fill or stroke operator for an MK colour array; empty when none.
std::string mk_color(fz_context* ctx, pdf_obj* array, bool stroke)
{
    // The array's length selects the colour space, so any length but 1, 3 or 4 paints nothing. [1
    // 0 0] gives "1 0 0 RG" for a stroke and "1 0 0 rg" for a fill.
    const int n = fo::is_array(ctx, array) ? fo::length(ctx, array) : 0;
    if (n != 1 && n != 3 && n != 4)
        return {};
    std::string out;
    for (int i = 0; i < n; ++i)
        out += num(pds_value_number(ctx, fo::at(ctx, array, i))) + " ";
    const char* op = n == 1 ? (stroke ? "G" : "g") : n == 3 ? (stroke ? "RG" : "rg") : (stroke ? "K" : "k");
    return out + op + "\n";
}

// Joins surrogate pairs into one code point and turns a lone surrogate into U+FFFD. D83D DE00
// becomes 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
std::u32string appearance_to_u32(std::u16string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // The low half has been consumed with the high one.
            ++i;
        } else if (c >= 0xD800 && c < 0xE000) {
            c = 0xFFFD;
        }
        out.push_back(c);
    }
    return out;
}

// Builds the normal appearance of one widget. begin() must have returned true before anything else
// is called, since it creates the font map and provider; the caller then lays out its text with
// provider() and params(), and finish() writes the stream and stores it in the widget.
class WidgetAppearance {
public:
    WidgetAppearance(CPdfDoc& doc, CPdfAcroForm& form, pdf_obj* widget)
        : _doc(doc)
        , _ctx(doc.ctx())
        , _form(form)
        , _widget(widget)
    {
    }

    // Collects the widget's size, text style and fonts. A false return means that Rect is
    // unusable; nothing in the widget has been changed by then, so the caller can simply skip it.
    bool begin()
    {
        pdf_obj* rect = fo::get(_ctx, _widget, "Rect");
        if (!fo::is_array(_ctx, rect) || fo::length(_ctx, rect) < 4)
            return false;
        float v[4];
        for (int i = 0; i < 4; ++i)
            v[i] = pds_value_number(_ctx, fo::at(_ctx, rect, i));
        // Rect may name any two opposite corners, so the differences can be negative.
        _width = std::fabs(v[2] - v[0]);
        _height = std::fabs(v[3] - v[1]);
        // Written as a negated comparison so that NaN is refused along with zero.
        if (!(_width > 0) || !(_height > 0))
            return false;
        // The widget and its ancestors come first, the form dictionary's DA second. A value that
        // is not a string parses as an empty one and so gives the defaults.
        pdf_obj* da = CPdfFormField::inherited(_ctx, _widget, "DA");
        if (!da)
            da = fo::get(_ctx, _form.form_dict(), "DA");
        _da = parse_da(fo::is_string(_ctx, da) ? pds_string_bytes(_ctx, da) : std::string());
        pdf_obj* q = CPdfFormField::inherited(_ctx, _widget, "Q");
        if (!q)
            q = fo::get(_ctx, _form.form_dict(), "Q");
        // A missing Q reads as 0, and out-of-range values are pulled to the nearest valid
        // alignment.
        _alignment = std::clamp(fo::integer(_ctx, q), 0, 2);

        pdf_obj* dr = fo::get(_ctx, _form.form_dict(), "DR");
        pdf_obj* font_dict = fo::get(_ctx, fo::get(_ctx, dr, "Font"), _da.font.c_str());
        CPdfFont* font = nullptr;
        if (fo::is_dict(_ctx, font_dict)) {
            // A font that is missing from DR or cannot be loaded must not stop the update; the
            // standard font takes its place below.
            try {
                font = &_doc.font_map().get_or_load(font_dict, dr);
            } catch (const PdfException&) {
                font = nullptr;
            }
        }
        if (!font) {
            // The dictionary has to change together with the font, because the resources below
            // store font_dict under the name from DA. The substitute thus appears under the name
            // DA asked for.
            font = &_doc.font_map().standard_font();
            font_dict = font->dict();
        }
        // An indirect font is named by reference, not copied inline.
        const int font_num = fo::number(_ctx, font_dict);
        _resources = fz_guard(_ctx, kAppearanceFunction, kPdfErrorUnknown, [&]() noexcept -> pdf_obj* {
            pdf_obj* res = pdf_new_dict(_ctx, _doc.doc(), 1);
            pdf_obj* fonts = pdf_dict_put_dict(_ctx, res, PDF_NAME(Font), 2);
            if (font_num > 0)
                pdf_dict_puts_drop(_ctx, fonts, _da.font.c_str(), pdf_new_indirect(_ctx, _doc.doc(), font_num, 0));
            else
                pdf_dict_puts(_ctx, fonts, _da.font.c_str(), font_dict);
            return res;
        });
        // _resources stays as a plain pointer for later calls; this member holds the reference for
        // as long as the object lives.
        _resources_owner = PdfObjPtr(_resources);
        // This map serves the layout only and has no resources dictionary; finish() swaps it for
        // one that has.
        _map = std::make_unique<CPdfVtFontMap>(_doc, nullptr, font, _da.font);
        _provider = std::make_unique<CPdfFontProvider>(*_map);
        return true;
    }

    // The layout box is the widget less the padding on both sides: 100 by 20 gives 96 by 16.
    // Widgets smaller than 4 units get a zero extent instead of a negative one.
    PdfVtParams params(bool multiline) const
    {
        PdfVtParams p;
        p.width = std::max(0.0f, _width - 2 * kPadding);
        p.height = std::max(0.0f, _height - 2 * kPadding);
        p.font_size = _da.size;
        p.alignment = _alignment;
        p.multiline = multiline;
        return p;
    }

    // Use this for layout before finish() only, since finish() replaces the map that the provider
    // was built on.
    CPdfFontProvider& provider() { return *_provider; }
    float width() const noexcept { return _width; }
    float height() const noexcept { return _height; }

    // The frame (background and border from MK), then body in the Tx
    // marked content, clipped to the inner box.
    template <class Body>
    void finish(Body&& write_body)
    {
        fz_context* ctx = _ctx;
        // The fallback fonts get their names in the resources now.
        _map = remap(*_map);
        // The body has to be written with the new map, whose font names are those in the
        // resources.
        const std::string body = write_body(*_map);
        std::string content;
        pdf_obj* mk = fo::get(ctx, _widget, "MK");
        // The frame parts each have their own q/Q pair, so their colours and line width do not
        // leak into the text.
        if (std::string bg = mk_color(ctx, fo::get(ctx, mk, "BG"), false); !bg.empty())
            content += "q\n" + bg + "0 0 " + num(_width) + " " + num(_height) + " re f\nQ\n";
        // The line is 1 unit wide and inset by half of that, so it stays inside the box: at width
        // 100 its centre runs from 0.5 to 99.5 and its ink from 0 to 100.
        if (std::string bc = mk_color(ctx, fo::get(ctx, mk, "BC"), true); !bc.empty())
            content += "q\n" + bc + "1 w\n0.5 0.5 " + num(_width - 1) + " " + num(_height - 1) + " re S\nQ\n";
        // The clip leaves out one unit on each side, which keeps the text off the border. The
        // colour from DA is set here, so a body that changes the fill colour has to restore it.
        content += "/Tx BMC\nq\n1 1 " + num(_width - 2) + " " + num(_height - 2) + " re W n\n" + _da.color + "\n" +
                   body + "Q\nEMC\n";
        CPdsObject* stream =
            _doc.objects().create_stream(nullptr, reinterpret_cast<const std::uint8_t*>(content.data()), content.size());
        CPdsDictionary* sd = as_dictionary(stream);
        if (!sd)
            KV_PDF_RAISE(kAppearanceFunction, kPdfErrorUnknown);
        sd->set_element("Type", pds_new_name(ctx, "XObject").get());
        sd->set_element("Subtype", pds_new_name(ctx, "Form").get());
        // The box starts at 0 0, not at Rect's corner: the content above is drawn relative to the
        // widget, not to the page.
        PdfObjPtr box = pds_new_array(ctx, _doc.doc());
        fz_guard(ctx, kAppearanceFunction, kPdfErrorUnknown, [&]() noexcept {
            for (float v : {0.0f, 0.0f, _width, _height})
                pdf_array_push_real(ctx, box.get(), v);
        });
        sd->set_element("BBox", box.get());
        // Stored after the remap, when the dictionary already names the fallback fonts.
        sd->set_element("Resources", _resources);
        CPdsDictionary* w = _doc.wrap_dict(_widget);
        if (!w)
            KV_PDF_RAISE(kAppearanceFunction, kPdfErrorUnknown);
        // A missing AP is created and then read back to get the wrapper that N is written to. In
        // an existing AP only N is replaced; its other entries stay.
        CPdsDictionary* ap = as_dictionary(w->element("AP"));
        if (!ap) {
            w->set_element("AP", pds_new_dict(ctx, _doc.doc()).get());
            ap = as_dictionary(w->element("AP"));
        }
        if (!ap)
            KV_PDF_RAISE(kAppearanceFunction, kPdfErrorUnknown);
        ap->set_element("N", _doc.stored_form(stream->obj()).get());
    }

    const CPdfVtFontMap& map() const { return *_map; }

private:
    // A map over the appearance's resources with the same fonts, so the
    // fallback fonts the layout chose are named there.
    std::unique_ptr<CPdfVtFontMap> remap(CPdfVtFontMap& map)
    {
        map.add_used_chars(*_provider);
        auto named = std::make_unique<CPdfVtFontMap>(_doc, _resources, nullptr, std::string());
        // Fonts are added in index order, because the pieces of a finished layout refer to them by
        // index.
        for (int i = 0; i < map.size(); ++i)
            named->add_font(map.font(i), map.alias(i));
        return named;
    }

    CPdfDoc& _doc;
    fz_context* _ctx;
    CPdfAcroForm& _form;
    pdf_obj* _widget;
    float _width = 0;
    float _height = 0;
    int _alignment = 0;
    FieldDefaultAppearance _da;
    pdf_obj* _resources = nullptr;
    PdfObjPtr _resources_owner;
    std::unique_ptr<CPdfVtFontMap> _map;
    std::unique_ptr<CPdfFontProvider> _provider;
};

} // namespace

// Gathers the field's widgets and treats each by its own inherited FT and Ff, while the text comes
// from the field's value and is the same for all of them. Call it after the new value is stored,
// since value() reads the dictionaries.
void CPdfFormField::regenerate_appearances()
{
    fz_context* ctx = doc().ctx();
    std::vector<pdf_obj*> widgets;
    pdf_obj* kids = fo::get(ctx, dict(), "Kids");
    // Without Kids the field dictionary is itself the widget.
    if (!fo::is_array(ctx, kids)) {
        widgets.push_back(dict());
    } else {
        for (int i = 0; i < fo::length(ctx, kids); ++i)
            if (pdf_obj* kid = fo::at(ctx, kids, i); fo::is_dict(ctx, kid))
                widgets.push_back(kid);
    }
    for (pdf_obj* widget : widgets) {
        // Kids can also be child fields; those are passed over, and their own widgets are not
        // visited.
        if (fo::name(ctx, fo::get(ctx, widget, "Subtype")) != "Widget")
            continue;
        const std::string ft = fo::name(ctx, inherited(ctx, widget, "FT"));
        const int ff = fo::integer(ctx, inherited(ctx, widget, "Ff"));
        if (ft == "Btn") {
            if (ff & kAppearanceFlagPushButton)
                continue;
            // An AS that the widget already has is kept; the parent's is copied only if it is a
            // name.
            pdf_obj* parent_as = fo::get(ctx, fo::get(ctx, widget, "Parent"), "AS");
            if (!fo::has(ctx, widget, "AS") && fo::is_name(ctx, parent_as))
                if (CPdsDictionary* w = doc().wrap_dict(widget))
                    w->set_element("AS", pds_new_name(ctx, fo::name(ctx, parent_as)).get());
            continue;
        }
        if (ft != "Tx" && ft != "Ch")
            continue;
        WidgetAppearance ap(doc(), _form, widget);
        if (!ap.begin())
            continue;
        if (ft == "Tx" || (ff & kAppearanceFlagCombo)) {
            std::u16string text = value();
            // Replaced before the layout, so the password itself never reaches the stream. There
            // is one asterisk for each UTF-16 unit, so a surrogate pair shows as two.
            if (ft == "Tx" && (ff & kFlagPassword))
                text.assign(text.size(), u'*');
            const bool multiline = ft == "Tx" && (ff & kFlagMultiline);
            const int max_len = GetMaxLength();
            const std::u32string chars = appearance_to_u32(text);
            PdfVtLayout layout = layout_variable_text(chars, ap.provider(), ap.params(multiline));
            // The ordinary layout runs first even for a comb field, as it supplies the font size
            // and baseline. Without a positive MaxLen there is no cell width, so that layout is
            // used as it is.
            if (ft == "Tx" && (ff & kFlagComb) && !multiline && max_len > 0 && !layout.lines.empty()) {
                // One character to a cell, each centred in it.
                const float cell = ap.width() / static_cast<float>(max_len);
                const float baseline = layout.lines.front().baseline;
                PdfVtLayout comb;
                comb.font_size = layout.font_size;
                // Characters beyond MaxLen have no cell and are dropped.
                for (std::size_t i = 0; i < chars.size() && i < static_cast<std::size_t>(max_len); ++i) {
                    const int font = ap.provider().font_index_for(chars[i]);
                    // A character without a font leaves its cell empty; the following ones keep
                    // their places because x depends on i alone.
                    if (font < 0)
                        continue;
                    // Glyph widths are in thousandths of the font size: 500 at size 12 gives 6.
                    const float w = ap.provider().char_width(font, chars[i]) * layout.font_size / 1000;
                    PdfVtLine line;
                    // Cells divide the whole widget, but the writer is given kPadding as origin,
                    // so it is taken off here. With width 100, MaxLen 5 and a glyph 6 wide, cell 2
                    // gives 40 + 7 - 2 = 45, drawn at 47 and so centred on 50.
                    line.x = static_cast<float>(i) * cell + (cell - w) / 2 - kPadding;
                    line.baseline = baseline;
                    line.width = w;
                    line.pieces.push_back(PdfVtPiece{font, std::u32string(1, chars[i])});
                    comb.lines.push_back(std::move(line));
                }
                layout = std::move(comb);
            }
            ap.finish([&](const CPdfVtFontMap& map) { return write_variable_text(layout, map, kPadding, kPadding, 0); });
            continue;
        }
        // A list box: one option a line from the top, the selected ones
        // highlighted.
        const int options = option_count();
        std::vector<int> selected;
        pdf_obj* indexes = inherited(ctx, widget, "I");
        for (int i = 0; fo::is_array(ctx, indexes) && i < fo::length(ctx, indexes); ++i)
            selected.push_back(fo::integer(ctx, fo::at(ctx, indexes, i)));
        const std::u16string current = value();
        PdfVtParams params = ap.params(false);
        // The size of a line must be known before the layout, so size 0 cannot be left to it here.
        if (params.font_size <= 0)
            params.font_size = 12;
        const float line_height = params.font_size * 1.15f;
        // Each option is laid out alone in a box one line high and moved to its place when
        // written.
        params.height = line_height;
        std::vector<std::pair<float, PdfVtLayout>> lines;
        std::string highlight;
        for (int i = 0; i < options; ++i) {
            const float top = ap.height() - kPadding - line_height * static_cast<float>(i);
            // Stops at the first line that would cross the bottom edge. At height 50 and size 12
            // the line height is 13.8 and the tops are 48, 34.2, 20.4 and 6.6, so three options
            // are drawn.
            if (top - line_height < 0)
                break;
            std::u16string caption = option_text(i, 1);
            if (caption.empty())
                caption = option_text(i, 0);
            const bool on = std::find(selected.begin(), selected.end(), i) != selected.end() ||
                            (selected.empty() && !current.empty() && option_text(i, 0) == current);
            if (on)
                highlight += "0.6 0.75 0.9 rg\n" + num(1) + " " + num(top - line_height) + " " + num(ap.width() - 2) +
                             " " + num(line_height) + " re f\n";
            lines.emplace_back(top - line_height,
                               layout_variable_text(appearance_to_u32(caption), ap.provider(), params));
        }
        ap.finish([&](const CPdfVtFontMap& map) {
            // The highlight goes first so that the text is painted over it, and its q/Q pair
            // brings the DA colour back for the text.
            std::string out = highlight.empty() ? std::string() : "q\n" + highlight + "Q\n";
            for (const auto& [bottom, layout] : lines)
                out += write_variable_text(layout, map, kPadding, bottom, 0);
            return out;
        });
    }
}

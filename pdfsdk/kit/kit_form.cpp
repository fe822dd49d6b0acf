/*
 * Reads a widget's form field data and writes field values back through MuPDF. The readers climb
 * from the widget through its Parent links, since a field's entries may sit on an ancestor, and
 * some then fall back to the AcroForm dictionary. The setters share one path: lock the document,
 * load the page, find the widget on it by object number, change the value, rebuild the appearance.
 * A list box needs one more step after that path, because the highlight of the chosen row is
 * spliced into the appearance stream just rebuilt.
 */
#include "kit_form.h"

#include "kit_error.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

// Field trees come from the file: walks up them are bounded.
constexpr int kMaxFieldDepth = 32;

// PDF numbers have a point whatever the user's locale: no strtod.
bool is_number(const std::string& token, double& value)
{
    if (token.empty())
        return false;
    const char* first = token.data();
    const char* last = token.data() + token.size();
    // from_chars takes no leading plus, which PDF allows, so it is stepped over: "+12" reads as
    // 12.
    if (*first == '+')
        ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole token must be used up: "12pt" stops at the p and is no number, so the DA parser
    // treats it as an operator.
    return error == std::errc() && end == last;
}

std::array<double, 3> clamp_rgb(std::array<double, 3> rgb)
{
    for (double& c : rgb)
        c = std::clamp(c, 0.0, 1.0);
    return rgb;
}

// Takes the operands nearest the operator, so surplus ones in front are ignored; too few give no
// colour. Both cases of an operator convert alike, and the caller tells fill from stroke.
std::optional<std::array<double, 3>> colour_of(const std::string& op, const std::vector<double>& operands)
{
    const std::size_t n = operands.size();
    if ((op == "g" || op == "G") && n >= 1) {
        const double g = operands[n - 1];
        return clamp_rgb({g, g, g});
    }
    if ((op == "rg" || op == "RG") && n >= 3)
        return clamp_rgb({operands[n - 3], operands[n - 2], operands[n - 1]});
    if ((op == "k" || op == "K") && n >= 4) {
        // Each channel is (1 - ink) * (1 - black): "0.2 0 0 0.5 k" gives 0.4, 0.5, 0.5.
        const double k = operands[n - 1];
        return clamp_rgb({(1 - operands[n - 4]) * (1 - k), (1 - operands[n - 3]) * (1 - k), (1 - operands[n - 2]) * (1 - k)});
    }
    return std::nullopt;
}

// Owns one page reference and drops it on scope exit, so an error thrown halfway through
// with_widget still releases the page. Copying is barred because two owners would drop the same
// reference twice. with_widget declares it after the lock, so the page goes while the lock is
// still held.
struct LoadedPage {
    fz_context* ctx = nullptr;
    pdf_page* page = nullptr;
    LoadedPage(fz_context* c, pdf_page* p) : ctx(c), page(p) {}
    LoadedPage(const LoadedPage&) = delete;
    LoadedPage& operator=(const LoadedPage&) = delete;
    ~LoadedPage()
    {
        if (page)
            fz_drop_page(ctx, &page->super);
    }
};

// Loads the page, finds the widget on it, runs set and regenerates the
// appearance (erased and regenerated once more when that fails).
template <class Set>
void with_widget(Document& document, int page_index, const Obj& widget, Set&& set)
{
    Lock hold(document.mutex());
    const CorePtr& core = document.core();
    fz_context* ctx = core->ctx();
    pdf_document* doc = core->live();
    if (page_index < 0 || page_index >= document.page_count())
        KIT_FAIL(Error::kArgument, "page index out of range");
    // Widgets are matched by object number. A direct object has number 0, which would match the
    // first direct widget on the page, whichever that is.
    const int number = widget.object_number();
    if (number == 0)
        KIT_FAIL(Error::kArgument, "not an indirect widget");
    LoadedPage loaded(ctx, KIT_FZ(ctx, pdf_load_page(ctx, doc, page_index)));
    // The annotation belongs to the loaded page: set may use it during the call but must not keep
    // it.
    pdf_annot* annot = KIT_FZ(ctx, pdf_first_widget(ctx, loaded.page));
    while (annot && pdf_to_num(ctx, pdf_annot_obj(ctx, annot)) != number)
        annot = KIT_FZ(ctx, pdf_next_widget(ctx, annot));
    if (!annot)
        KIT_FAIL(Error::kArgument, "the widget is not on the page");
    core->touch();
    set(ctx, annot);
    try {
        KIT_FZ(ctx, pdf_update_annot(ctx, annot));
    } catch (const Error&) {
        // With AP gone and the annotation marked dirty, the second update has to build a new
        // appearance. An error from that one reaches the caller with the new value already set.
        KIT_FZ(ctx, (pdf_dict_del(ctx, pdf_annot_obj(ctx, annot), PDF_NAME(AP)), pdf_dirty_annot(ctx, annot), 0));
        KIT_FZ(ctx, pdf_update_annot(ctx, annot));
    }
}

} // namespace

// Numbers pile up until an operator takes the last of them; each operator, known or not, then
// empties the pile. "/Helv 12 Tf 0 0 1 rg" gives size 12 and a blue fill. A later operator
// overrides an earlier one of its kind, and what the string leaves out keeps the struct's
// defaults.
DefaultAppearance parse_default_appearance(std::string_view da)
{
    DefaultAppearance out;
    std::istringstream in{std::string(da)};
    std::vector<double> operands;
    std::string token;
    while (in >> token) {
        double value = 0;
        if (is_number(token, value)) {
            operands.push_back(value);
            continue;
        }
        if (token[0] == '/') // a font name: an operand we do not keep
            continue;
        if (token == "Tf" && !operands.empty())
            out.font_size = operands.back();
        else if (token == "w" && !operands.empty())
            out.line_width = operands.back();
        else if (token == "Tc" && !operands.empty())
            out.character_spacing = operands.back();
        else if (auto colour = colour_of(token, operands)) {
            // Lower-case operators (g, rg, k) set the fill, upper-case ones (G, RG, K) the stroke.
            if (std::islower(static_cast<unsigned char>(token[0])))
                out.fill = colour;
            else
                out.stroke = colour;
        }
        operands.clear();
    }
    return out;
}

// The nearest node wins, starting with the widget. At most kMaxFieldDepth nodes are visited, so a
// loop of Parent links ends too; a null Obj means not found. An entry of an unexpected type is
// still returned and ends the search, so callers check the type.
Obj inherited_field_entry(const Obj& widget, std::string_view key)
{
    Obj node = widget;
    for (int depth = 0; depth < kMaxFieldDepth && !node.is_null() && node.type() == ObjType::Dict; ++depth) {
        Obj value = node.get(key);
        if (!value.is_null() && value.type() != ObjType::Null)
            return value;
        node = node.get("Parent");
    }
    return {};
}

FieldType field_type(const Obj& widget)
{
    const std::string type = inherited_field_entry(widget, "FT").to_name();
    const long long flags = field_flags(widget);
    if (type == "Tx")
        return FieldType::Text;
    if (type == "Ch")
        return FieldType::Choice;
    if (type == "Sig")
        return FieldType::Signature;
    if (type == "Btn") {
        // Push button (bit 16) is tested before radio (bit 15), so a field with both set counts as
        // a push button; with neither it is a check box.
        if (flags & (1LL << 16))
            return FieldType::PushButton;
        return flags & (1LL << 15) ? FieldType::RadioButton : FieldType::CheckBox;
    }
    return FieldType::None;
}

// Climbs from the widget, putting each parent's name in front: "city" under "address" gives
// "address.city". A node without a T string adds nothing, as with a widget that is just one of its
// field's kids.
std::string field_name(const Obj& widget)
{
    std::string name;
    Obj node = widget;
    for (int depth = 0; depth < kMaxFieldDepth && !node.is_null() && node.type() == ObjType::Dict; ++depth) {
        const Obj part = node.get("T");
        if (!part.is_null() && part.type() == ObjType::String)
            name = name.empty() ? part.to_text() : part.to_text() + "." + name;
        node = node.get("Parent");
    }
    return name;
}

long long field_flags(const Obj& widget) { return inherited_field_entry(widget, "Ff").to_int(); }

// bit counts from 0, one less than the PDF specification's positions: multiline is 12 here and 13
// there.
bool field_flag(const Obj& widget, int bit) { return (field_flags(widget) >> bit) & 1; }

std::optional<DefaultAppearance> field_default_appearance(const Document& document, const Obj& widget)
{
    Obj da = inherited_field_entry(widget, "DA");
    // A DA of the wrong type counts as absent, so the AcroForm's default is tried.
    if (da.is_null() || da.type() != ObjType::String)
        da = document.catalog().get("AcroForm").get("DA");
    if (da.is_null() || da.type() != ObjType::String)
        return std::nullopt;
    return parse_default_appearance(da.to_bytes());
}

int field_justification(const Document& document, const Obj& widget)
{
    Obj q = inherited_field_entry(widget, "Q");
    if (q.is_null() || q.type() != ObjType::Int)
        q = document.catalog().get("AcroForm").get("Q");
    const long long value = q.to_int();
    // Q is 0 for left, 1 for centred and 2 for right; other numbers fall back to left.
    return value >= 0 && value <= 2 ? static_cast<int>(value) : 0;
}

long long field_max_length(const Obj& widget) { return inherited_field_entry(widget, "MaxLen").to_int(); }

std::vector<std::string> field_options(const Obj& widget)
{
    std::vector<std::string> out;
    const Obj options = inherited_field_entry(widget, "Opt");
    for (int i = 0; i < options.size(); ++i) {
        const Obj option = options.at(i);
        if (option.type() == ObjType::Array)
            out.push_back(option.at(option.size() >= 2 ? 1 : 0).to_text());
        else
            out.push_back(option.to_text());
    }
    return out;
}

std::string field_value_text(const Obj& widget)
{
    Obj value = inherited_field_entry(widget, "V");
    if (value.is_null())
        return {};
    // An array holds several selected options; an empty one gives an empty text.
    if (value.type() == ObjType::Array)
        value = value.size() > 0 ? value.at(0) : Obj();
    if (value.is_null())
        return {};
    if (value.type() == ObjType::Name)
        return value.to_name();
    return value.to_text();
}

// The first key other than Off wins, with N searched before D. An N that is a single stream has no
// states and is skipped. An empty result means the widget names no on state.
std::string widget_on_state(const Obj& widget)
{
    for (const char* which : {"N", "D"}) {
        const Obj states = widget.get("AP").get(which);
        if (states.is_null() || states.type() != ObjType::Dict)
            continue;
        for (int i = 0; i < states.size(); ++i)
            if (states.key_at(i) != "Off")
                return states.key_at(i);
    }
    return {};
}

// V decides when it is a name, since the buttons of a radio group share their parent's: with V at
// "B", the button whose on state is "B" is on and its siblings are off. Without such a V, or
// without an on state, the widget's own AS decides.
bool widget_is_on(const Obj& widget)
{
    const std::string on = widget_on_state(widget);
    const Obj value = inherited_field_entry(widget, "V");
    if (!on.empty() && !value.is_null() && value.type() == ObjType::Name)
        return value.to_name() == on;
    const Obj state = widget.get("AS");
    return !state.is_null() && state.type() == ObjType::Name && state.to_name() != "Off";
}

void set_text_field_value(Document& document, int page_index, const Obj& widget, std::string_view utf8)
{
    // MuPDF takes a C string, and a string_view need not end in a NUL, hence the copy.
    const std::string value(utf8);
    with_widget(document, page_index, widget,
                [&](fz_context* ctx, pdf_annot* annot) { KIT_FZ(ctx, pdf_set_text_field_value(ctx, annot, value.c_str())); });
}

namespace {

// The field node (the widget or a parent) that holds the key.
Obj list_box_field_holding(const Obj& widget, std::string_view key)
{
    Obj node = widget;
    for (int depth = 0; depth < kMaxFieldDepth && !node.is_null() && node.type() == ObjType::Dict; ++depth) {
        if (!node.get(key).is_null())
            return node;
        node = node.get("Parent");
    }
    return widget;
}

// The option whose export value (or text) is `value`; -1 for none.
int list_box_option_index(const Obj& widget, const std::string& value)
{
    const Obj options = inherited_field_entry(widget, "Opt");
    for (int i = 0; i < options.size(); ++i) {
        const Obj option = options.at(i);
        // The value names the option by its export value or by its text.
        if (option.type() != ObjType::Array ? option.to_text() == value
                                            : option.at(0).to_text() == value || option.at(1).to_text() == value)
            return i;
    }
    return -1;
}

// Writes three decimals with a point in every locale, as content streams need: 1.5 becomes
// "1.500". A value too long for the buffer becomes "0".
std::string list_box_number(double value)
{
    char text[32];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    return error == std::errc() ? std::string(text, end) : std::string("0");
}

// MuPDF lays a list box out as multi-line text and marks no row: the rows
// of the selected options get the usual highlight behind their text, and
// /I names them, as viewers read a list's selection from it.
void mark_list_selection(Document& document, const Obj& widget, const std::string& value)
{
    const int index = list_box_option_index(widget, value);
    Obj holder = list_box_field_holding(widget, "V");
    // A value that matches no option removes I, so an earlier selection does not stay recorded.
    if (index < 0) {
        holder.erase("I");
        return;
    }
    Obj selected = document.new_array(1);
    selected.push(document.new_int(index));
    holder.put("I", selected);

    Obj appearance = widget.get("AP").get("N");
    if (!appearance.is_stream())
        return;
    const long long top_index = std::max(0LL, inherited_field_entry(widget, "TI").to_int());
    // Index 7 with TI 5 gives row 2; an option above the top one gets a negative row and no mark.
    const long long row = index - top_index;
    const Obj rect = widget.get("Rect");
    if (row < 0 || rect.size() < 4)
        return;
    // The corners of a Rect may come in either order, hence the absolute value.
    const double width = std::abs(rect.at(2).to_real() - rect.at(0).to_real());
    const Obj border = widget.get("BS").get("W");
    const double border_width = border.is_null() ? 1.0 : std::clamp(border.to_real(), 0.0, 12.0);
    std::vector<unsigned char> content = appearance.stream_bytes();
    // MuPDF writes the rows as lines of one text object: "x top Td", then
    // "0 -line Td" before each row's text. The mark goes behind them.
    const std::string text_start = "BT";
    auto at = content.begin();
    for (;;) {
        at = std::search(at, content.end(), text_start.begin(), text_start.end());
        if (at == content.end())
            return;
        // BT must stand as a word of its own; the same letters inside a longer token are passed
        // over.
        const bool alone = (at == content.begin() || std::isspace(at[-1])) &&
                           (at + 2 == content.end() || std::isspace(at[2]));
        if (alone)
            break;
        ++at;
    }
    std::istringstream text(std::string(at + 2, content.end()));
    std::vector<double> numbers;
    std::vector<double> moves; // the y of each Td
    // Stops at the second Td, before the rows' text. Numbers gather until another token clears
    // them, and Td takes its y from the last one.
    for (std::string token; text >> token && moves.size() < 2;) {
        double number = 0;
        if (is_number(token, number))
            numbers.push_back(number);
        else if (token == "Td" && numbers.size() >= 2)
            moves.push_back(numbers[numbers.size() - 1]);
        if (!is_number(token, number))
            numbers.clear();
    }
    // The second move must go down, or there is no line height to work with.
    if (moves.size() < 2 || moves[1] >= 0)
        return;
    const double top = moves[0];
    const double line = -moves[1];
    const double baseline = top - static_cast<double>(row + 1) * line;
    const double row_bottom = std::max(border_width, baseline - 0.25 * line);
    const double row_top = std::min(top, baseline + 0.75 * line);
    // A row wholly below the box is clipped to nothing: row 9 of the same list has its baseline at
    // -22, so its top falls under the border.
    if (row_top <= row_bottom)
        return;
    const std::string mark = "0.6 0.75 0.85 rg " + list_box_number(border_width) + " " + list_box_number(row_bottom) +
                             " " + list_box_number(std::max(0.0, width - 2 * border_width)) + " " +
                             list_box_number(row_top - row_bottom) + " re f\n";
    // Goes in before BT, since PDF allows no path painting inside a text object and what is
    // painted first lies behind the text.
    content.insert(at, mark.begin(), mark.end());
    appearance.set_stream_bytes(content, false);
}

} // namespace

// The mark comes after with_widget has returned, because it is worked out from the rebuilt
// appearance and a later rebuild would replace it.
void set_choice_field_value(Document& document, int page_index, const Obj& widget, std::string_view utf8)
{
    const std::string value(utf8);
    with_widget(document, page_index, widget, [&](fz_context* ctx, pdf_annot* annot) {
        KIT_FZ(ctx, pdf_set_choice_field_value(ctx, annot, value.c_str()));
    });
    // A combo box shows its value; a list box shows rows and marks one.
    if (!field_flag(widget, 17))
        mark_list_selection(document, widget, value);
}

namespace {

// Every button of the widget's field off, and the field's value with them.
void turn_field_off(fz_context* ctx, pdf_obj* widget) noexcept
{
    // Finds the node that holds V, or the topmost field when none does. MuPDF's errors leave this
    // function by longjmp to the caller's KIT_FZ, so keep objects with destructors out of it.
    pdf_obj* field = widget;
    for (int depth = 0; depth < kMaxFieldDepth && !pdf_dict_get(ctx, field, PDF_NAME(V)); ++depth) {
        pdf_obj* parent = pdf_dict_get(ctx, field, PDF_NAME(Parent));
        if (!pdf_is_dict(ctx, parent))
            break;
        field = parent;
    }
    pdf_dict_put(ctx, field, PDF_NAME(V), PDF_NAME(Off));
    pdf_obj* kids = pdf_dict_get(ctx, field, PDF_NAME(Kids));
    for (int i = 0, n = pdf_array_len(ctx, kids); i < n; ++i) {
        pdf_obj* kid = pdf_array_get(ctx, kids, i);
        // Kids without an AS are left alone, so none gains a state it did not have.
        if (pdf_is_dict(ctx, kid) && pdf_dict_get(ctx, kid, PDF_NAME(AS)))
            pdf_dict_put(ctx, kid, PDF_NAME(AS), PDF_NAME(Off));
    }
    // The widget may not be among those kids, as when it is itself the field, so its own AS is set
    // too.
    pdf_dict_put(ctx, widget, PDF_NAME(AS), PDF_NAME(Off));
}

} // namespace

void set_widget_on(Document& document, int page_index, const Obj& widget, bool on)
{
    with_widget(document, page_index, widget, [&](fz_context* ctx, pdf_annot* annot) {
        // Checked first because the call below is a toggle: on a widget already in the wanted
        // state it would do the opposite. with_widget still updates the appearance after this
        // return.
        if (widget_is_on(widget) == on)
            return;
        KIT_FZ(ctx, pdf_toggle_widget(ctx, annot));
        // A click may not turn off the chosen button of some radio groups;
        // asked outright (the undo of a group's first choice), the group goes
        // back to no choice. The buttons keep the file's own appearances.
        if (!on && widget_is_on(widget))
            KIT_FZ(ctx, turn_field_off(ctx, pdf_annot_obj(ctx, annot)));
    });
}

} // namespace kit

// pc_xfdf_records: annotations and form fields between dictionaries (through
// the pc_dictionary adapter) and XFDF elements, by pc_xfdf's tables. Each
// back-end finds the dictionaries on its own pages and calls these, so both
// write and read one form.
#ifndef KESTROVA_PDFSDK_PC_XFDF_RECORDS_H
#define KESTROVA_PDFSDK_PC_XFDF_RECORDS_H

#include "pc_link_entries.h"
#include "pc_xfdf.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class pc_array;
class pc_dictionary;

// The element of one annotation: its name is the subtype's element name
// (pc_xfdf_element_name), "page" is the zero-based page index. RC goes as
// its XHTML elements (as text when it is no XML); a Popup is written as a
// "popup" element inside. Appearance streams are the back-end's to add
// (their objects are its own); sounds are not written. None when the
// dictionary has no subtype, is a popup or a widget (fields are written
// apart). `extra` may be null.
struct pc_xfdf_element {
    std::string name;
    pc_xml_tree tree;
};
std::optional<pc_xfdf_element> pc_xfdf_write_annotation(const pc_dictionary& annot, int page_index,
                                                        const pc_xfdf_private_entries* extra);

enum class pc_xfdf_annotation_read {
    ok,
    no_page,      // "page" missing or no integer
    bad_geometry, // "rect" missing or not four finite numbers
    not_annotation, // a popup, a sound or an element that names no annotation
};

// Reads an element's page index without touching any dictionary.
std::optional<int> pc_xfdf_element_page(const pc_xml_tree& element);

// Puts the entries an element holds into an annotation dictionary (Type,
// Subtype and every attribute the tables know; unknown ones are offered to
// `extra`). `find_by_name` turns an "inreplyto" NM into the dictionary it
// names (none: IRT is not written). The dictionary is left untouched unless
// the result is ok: page and geometry are checked first.
pc_xfdf_annotation_read pc_xfdf_read_annotation(
    std::string_view element_name, const pc_xml_tree& element, pc_dictionary& annot,
    const pc_xfdf_private_entries* extra,
    const std::function<std::unique_ptr<pc_dictionary>(std::string_view nm)>& find_by_name);

// The "popup" element inside an annotation's element into a popup
// dictionary (Type, Subtype Popup, the attributes the tables know); false,
// and the dictionary untouched, when there is none or its rect does not
// read. The back-end links it to its parent (Popup, Parent) and its page.
bool pc_xfdf_read_popup(const pc_xml_tree& element, pc_dictionary& popup);

// The <fields> element of a form's field array: one <field name=".."> per
// field with its partial name (T), <value> children for values (V: text, a
// name, or an array of them), kids nested.
pc_xml_tree pc_xfdf_write_fields(const pc_array& fields);
// Sets V of every field a <fields> element names by its full name (parts
// joined by "."): a name for buttons (FT Btn), text otherwise. Returns the
// count of fields set; names that match nothing are ignored.
int pc_xfdf_read_fields(const pc_xml_tree& fields, pc_array& form_fields);

// The application's own entries (ExData's Type, GroupNesting, FillOpacity,
// Rotation, LinePatternName, BS CustomBorderStyle, Segments, and the Measure
// dictionary as Base64 object XML) as "kv-" attributes.
const pc_xfdf_private_entries& pc_xfdf_app_entries();
// The same and a link's action, which the tables do not carry: "kv-uri" (the
// web address) or "kv-goto" (the 0-based page index, then the FitR area's
// four numbers when it has one). The functions find pages of the document
// being written or read; a page that does not exist drops the action.
pc_xfdf_private_entries pc_xfdf_app_entries(pc_page_number page_number, pc_page_lookup page);

#endif // KESTROVA_PDFSDK_PC_XFDF_RECORDS_H

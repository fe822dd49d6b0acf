/*
 * Reads a document's form tree into a flat list of fields with a map from widget to field, and
 * updates both when widgets are added or removed. The constructor walks Fields down to the
 * terminal nodes, and register_terminal gives each its field by full name, so dictionaries with
 * the same name share one. Adding and removing edit the dictionaries first and register
 * afterwards, because a full name is read from the T and Parent entries as they stand. One key
 * identifies an object both for the guards against cycles and for the widget map.
 */
#include "forms/pdf_acroform.h"

#include "api/pdf_exception.h"
#include "document/pdf_doc.h"
#include "forms/pdf_form_field.h"
#include "forms/pdf_form_objects.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"
#include "sdk/ps_walk_guard.h"

#include <algorithm>

namespace fo = form_objects;

namespace {

// Deeper field trees are not read: other readers stop there too.
constexpr int kMaxLevels = 32;

bool is_widget(fz_context* ctx, pdf_obj* dict)
{
    return fo::name(ctx, fo::get(ctx, dict, "Subtype")) == "Widget";
}

} // namespace

CPdfAcroForm::CPdfAcroForm(CPdfDoc& doc)
    : _doc(doc)
{
    fz_context* ctx = doc.ctx();
    pdf_obj* form = fo::get(ctx, doc.catalog(), "AcroForm");
    if (!fo::is_dict(ctx, form))
        return;
    // _form stays null for a document without an AcroForm dictionary; ensure_fields makes one on
    // the first add_field, and remove_field then has nothing to do.
    _form = pdf_keep(form);
    pdf_obj* fields = fo::get(ctx, form, "Fields");
    // One guard serves all entries of Fields, so a node reachable from two of them is loaded once.
    CPsWalkGuard guard;
    const int n = fo::is_array(ctx, fields) ? fo::length(ctx, fields) : 0;
    _loading = true;
    for (int i = 0; i < n; ++i) {
        pdf_obj* node = fo::at(ctx, fields, i);
        if (fo::is_dict(ctx, node))
            load_node(node, 0, &guard);
    }
    _loading = false;
    // The map holds only while names stand still. Later edits can rename or drop fields, so from
    // here on register_terminal scans the live fields instead.
    _loading_names.clear();
}

CPdfAcroForm::~CPdfAcroForm() = default;

// Identifies a dictionary by its object number, or by its address if it has none. Numbers fit in
// an int and addresses get bit 63 set, so object 12 gives 12 and cannot collide with an address.
// An address key holds only while that object lives.
std::uint64_t CPdfAcroForm::key_of(fz_context* ctx, pdf_obj* dict)
{
    const int num = fo::number(ctx, dict);
    if (num > 0)
        return static_cast<std::uint64_t>(num);
    return static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(dict)) | (std::uint64_t{1} << 63);
}

// Walks down from one node and registers the terminal fields under it. guard_ptr must point to a
// CPsWalkGuard. Level 32 is still read and level 33 is not; a node already visited is passed over,
// which ends cycles through Kids.
void CPdfAcroForm::load_node(pdf_obj* node, int level, void* guard_ptr)
{
    auto& guard = *static_cast<CPsWalkGuard*>(guard_ptr);
    fz_context* ctx = _doc.ctx();
    if (level > kMaxLevels || !guard.first_visit(key_of(ctx, node)))
        return;
    const auto depth = guard.descend();
    pdf_obj* kids = fo::get(ctx, node, "Kids");
    if (!fo::is_array(ctx, kids)) {
        register_terminal(node);
        return;
    }
    pdf_obj* first = fo::at(ctx, kids, 0);
    if (!fo::is_dict(ctx, first))
        return;
    // The first kid decides for all: with neither T nor Kids it is a widget of this node, so the
    // node itself is the terminal field. Otherwise each kid is loaded as a node of its own.
    if (!fo::has(ctx, first, "T") && !fo::has(ctx, first, "Kids")) {
        register_terminal(node);
        return;
    }
    const int n = fo::length(ctx, kids);
    for (int i = 0; i < n; ++i) {
        pdf_obj* kid = fo::at(ctx, kids, i);
        if (fo::is_dict(ctx, kid))
            load_node(kid, level + 1, guard_ptr);
    }
}

// Climbs the Parent links collecting T strings, then joins them from the root down: a widget
// without T under "city" under "address" gives "address.city". Nodes without T add nothing, and
// the guard stops a Parent chain that loops.
std::u16string CPdfAcroForm::full_name_of(pdf_obj* dict)
{
    fz_context* ctx = _doc.ctx();
    std::vector<std::u16string> parts;
    CPsWalkGuard guard(kMaxLevels + 1);
    for (pdf_obj* node = dict; fo::is_dict(ctx, node) && parts.size() <= kMaxLevels && guard.first_visit(key_of(ctx, node));
         node = fo::get(ctx, node, "Parent")) {
        if (pdf_obj* t = fo::get(ctx, node, "T"); fo::is_string(ctx, t))
            parts.push_back(fo::text(ctx, t));
    }
    std::u16string name;
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        if (!name.empty())
            name += u'.';
        name += *it;
    }
    return name;
}

// Finds or makes the field for this dictionary's full name, then attaches its widgets. A
// dictionary without FT, own or inherited, or without a name gives no field. T and Parent must
// already be in place, since the name comes from them.
void CPdfAcroForm::register_terminal(pdf_obj* dict)
{
    fz_context* ctx = _doc.ctx();
    if (!CPdfFormField::inherited(ctx, dict, "FT"))
        return;
    const std::u16string name = full_name_of(dict);
    if (name.empty())
        return;
    CPdfFormField* field = nullptr;
    if (_loading) {
        const auto found = _loading_names.find(name);
        field = found == _loading_names.end() ? nullptr : found->second;
    } else {
        field = field_by_full_name(name);
    }
    if (!field) {
        // A widget without T is one of the widgets of its parent's field.
        pdf_obj* owner = dict;
        if (!fo::has(ctx, dict, "T") && is_widget(ctx, dict)) {
            if (pdf_obj* parent = fo::get(ctx, dict, "Parent"); fo::is_dict(ctx, parent))
                owner = parent;
        }
        _fields.push_back(std::make_unique<CPdfFormField>(*this, owner));
        field = _fields.back().get();
        if (_loading)
            _loading_names.emplace(name, field);
    }
    pdf_obj* kids = fo::get(ctx, dict, "Kids");
    // Without Kids the dictionary may be field and widget in one; with Kids, only the kids that
    // are widgets become controls.
    if (!fo::is_array(ctx, kids)) {
        if (is_widget(ctx, dict))
            add_control(*field, dict);
        return;
    }
    const int n = fo::length(ctx, kids);
    for (int i = 0; i < n; ++i) {
        pdf_obj* kid = fo::at(ctx, kids, i);
        if (fo::is_dict(ctx, kid) && is_widget(ctx, kid))
            add_control(*field, kid);
    }
}

// Keeps each widget with the field that registered it first, so registering the same dictionary
// twice adds no second control.
void CPdfAcroForm::add_control(CPdfFormField& field, pdf_obj* widget)
{
    const std::uint64_t key = key_of(_doc.ctx(), widget);
    if (_by_widget.count(key))
        return;
    field.add_control(widget);
    _by_widget[key] = &field;
}

CPdfFormField* CPdfAcroForm::field_at(int index) const noexcept
{
    return index >= 0 && index < field_count() ? _fields[static_cast<std::size_t>(index)].get() : nullptr;
}

// An exact match wins wherever it stands in the list; failing that, the first field below the name
// is returned. For "addr", "addr.city" qualifies, but "address" does not, because its next
// character is not a dot.
CPdfFormField* CPdfAcroForm::field_by_name(std::u16string_view name) const
{
    CPdfFormField* below = nullptr;
    for (const auto& field : _fields) {
        const std::u16string full = field->full_name();
        if (full == name)
            return field.get();
        if (!below && full.size() > name.size() && full.compare(0, name.size(), name) == 0 && full[name.size()] == u'.')
            below = field.get();
    }
    return below;
}

CPdfFormField* CPdfAcroForm::field_by_full_name(std::u16string_view name) const
{
    for (const auto& field : _fields)
        if (field->full_name() == name)
            return field.get();
    return nullptr;
}

CPdfFormField* CPdfAcroForm::field_of_widget(pdf_obj* widget) const
{
    if (!widget)
        return nullptr;
    const auto found = _by_widget.find(key_of(_doc.ctx(), widget));
    return found == _by_widget.end() ? nullptr : found->second;
}

// Counts the raw entries of CO, so calculated_at can still return null for an index within this
// count.
int CPdfAcroForm::calculated_count()
{
    pdf_obj* co = fo::get(_doc.ctx(), _form.get(), "CO");
    return fo::is_array(_doc.ctx(), co) ? fo::length(_doc.ctx(), co) : 0;
}

CPdfFormField* CPdfAcroForm::calculated_at(int index)
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* co = fo::get(ctx, _form.get(), "CO");
    if (!fo::is_array(ctx, co) || index < 0 || index >= fo::length(ctx, co))
        return nullptr;
    pdf_obj* dict = fo::at(ctx, co, index);
    if (!fo::is_dict(ctx, dict))
        return nullptr;
    // An entry of CO may be a field's own dictionary or one of its widgets, so the widget map is
    // asked when no field dictionary matches.
    for (const auto& field : _fields)
        if (fo::same(ctx, field->dict(), dict))
            return field.get();
    return field_of_widget(dict);
}

// Splits at dots and stops at the first empty segment: "a.b" gives "a" and "b", "a..b" gives only
// "a", and ".a" gives nothing. A trailing dot puts start at the size, where substr still yields an
// empty view.
std::vector<std::u16string> CPdfAcroForm::split_name(std::u16string_view name)
{
    std::vector<std::u16string> segments;
    std::size_t start = 0;
    while (start <= name.size()) {
        const std::size_t dot = name.find(u'.', start);
        const std::u16string_view segment = name.substr(start, dot == std::u16string_view::npos ? name.npos : dot - start);
        if (segment.empty())
            break;
        segments.emplace_back(segment);
        if (dot == std::u16string_view::npos)
            break;
        start = dot + 1;
    }
    return segments;
}

// Returns the index of the first match, or the array's length if there is none, which callers test
// for. An empty partial matches any name. With a target, a node without Kids matches only if it is
// the target, so same-named siblings are told apart; a node with Kids matches by name alone.
int CPdfAcroForm::find_node(pdf_obj* array, std::u16string_view partial, pdf_obj* target)
{
    fz_context* ctx = _doc.ctx();
    const int n = fo::length(ctx, array);
    for (int i = 0; i < n; ++i) {
        pdf_obj* node = fo::at(ctx, array, i);
        if (!fo::is_dict(ctx, node))
            KV_PDF_RAISE("CPdfAcroForm::find_node", kPdfErrorMalformedInput);
        const bool name_matches = partial.empty() || fo::text(ctx, fo::get(ctx, node, "T")) == partial;
        if (name_matches && (fo::has(ctx, node, "Kids") || !target || fo::same(ctx, node, target)))
            return i;
    }
    return n;
}

CPdsDictionary* CPdfAcroForm::dict_wrapper(pdf_obj* dict)
{
    CPdsDictionary* wrapper = _doc.wrap_dict(dict);
    if (!wrapper)
        KV_PDF_RAISE("CPdfAcroForm::add_field", kPdfErrorUnknown);
    return wrapper;
}

CPdsArray* CPdfAcroForm::array_wrapper(pdf_obj* array)
{
    CPdsArray* wrapper = array ? as_array(_doc.objects().wrap(array, nullptr)) : nullptr;
    if (!wrapper)
        KV_PDF_RAISE("CPdfAcroForm::add_field", kPdfErrorUnknown);
    return wrapper;
}

CPdsDictionary* CPdfAcroForm::new_dict()
{
    CPdsDictionary* dict = as_dictionary(_doc.objects().create_object(pds_new_dict(_doc.ctx(), _doc.doc()), true));
    if (!dict)
        KV_PDF_RAISE("CPdfAcroForm::add_field", kPdfErrorUnknown);
    return dict;
}

// Returns the Fields array, first creating the AcroForm dictionary and the array where they are
// missing, so add_field always has a root to insert into.
pdf_obj* CPdfAcroForm::ensure_fields()
{
    fz_context* ctx = _doc.ctx();
    if (!_form) {
        CPdsDictionary* form = new_dict();
        CPdsDictionary* catalog = _doc.wrap_dict(_doc.catalog());
        if (!catalog)
            KV_PDF_RAISE("CPdfAcroForm::add_field", kPdfErrorInvalidDocument);
        catalog->set_element("AcroForm", _doc.stored_form(form->obj()).get());
        _form = pdf_keep(form->obj());
    }
    pdf_obj* fields = fo::get(ctx, _form.get(), "Fields");
    if (!fo::is_array(ctx, fields)) {
        CPdsObject* array = _doc.objects().create_object(pds_new_array(ctx, _doc.doc()), true);
        dict_wrapper(_form.get())->set_element("Fields", _doc.stored_form(array->obj()).get());
        fields = array->obj();
    }
    return fields;
}

// Places a widget in the tree by the dotted name in its T, making intermediate nodes as needed.
// For "a.b" in an empty form, the first round makes node "a" with Kids, and the second puts the
// widget there with T "b" and Parent "a". The widget is registered last, once its full name can be
// read through Parent.
void CPdfAcroForm::add_field(pdf_obj* widget)
{
    fz_context* ctx = _doc.ctx();
    if (!widget || !fo::is_dict(ctx, widget) || !is_widget(ctx, widget))
        KV_PDF_RAISE("CPdfAcroForm::add_field", kPdfErrorMalformedInput);
    pdf_obj* arr = ensure_fields();
    const std::vector<std::u16string> segments = split_name(fo::text(ctx, fo::get(ctx, widget, "T")));
    pdf_obj* parent = nullptr;
    CPdsDictionary* w = dict_wrapper(widget);
    auto stored = [&](pdf_obj* obj) { return _doc.stored_form(obj); };
    for (std::size_t s = 0; s < segments.size(); ++s) {
        const std::u16string& segment = segments[s];
        const bool last = s + 1 == segments.size();
        const int at = find_node(arr, segment, nullptr);
        CPdsArray* array = array_wrapper(arr);
        // No node has this segment: the last segment takes the widget itself, an earlier one a new
        // node whose empty Kids the next round searches.
        if (at >= fo::length(ctx, arr)) {
            if (last) {
                array->insert_element(array->count(), stored(widget).get());
                w->set_element("T", pds_new_text_string(ctx, segment).get());
                if (parent)
                    w->set_element("Parent", stored(parent).get());
                register_terminal(widget);
                return;
            }
            CPdsDictionary* node = new_dict();
            node->set_element("T", pds_new_text_string(ctx, segment).get());
            if (parent)
                node->set_element("Parent", stored(parent).get());
            CPdsObject* kids = _doc.objects().create_object(pds_new_array(ctx, _doc.doc()), true);
            node->set_element("Kids", stored(kids->obj()).get());
            array->insert_element(array->count(), stored(node->obj()).get());
            parent = node->obj();
            arr = kids->obj();
            continue;
        }
        pdf_obj* found = fo::at(ctx, arr, at);
        if (!fo::has(ctx, found, "Kids")) {
            // A terminal field of this name: it becomes the first kid of a
            // new node that takes its name and place.
            CPdsDictionary* old = dict_wrapper(found);
            // The new node carries the name from here on. If the old dictionary kept its T, its
            // full name would read "a.a" instead of "a".
            old->remove_element("T");
            CPdsDictionary* node = new_dict();
            node->set_element("T", pds_new_text_string(ctx, segment).get());
            if (parent)
                node->set_element("Parent", stored(parent).get());
            CPdsObject* kids = _doc.objects().create_object(pds_new_array(ctx, _doc.doc()), true);
            node->set_element("Kids", stored(kids->obj()).get());
            array->set_element(at, stored(node->obj()).get());
            old->set_element("Parent", stored(node->obj()).get());
            array_wrapper(kids->obj())->insert_element(0, stored(found).get());
            parent = node->obj();
            arr = kids->obj();
        } else {
            parent = found;
            arr = fo::get(ctx, found, "Kids");
            if (!fo::is_array(ctx, arr))
                KV_PDF_RAISE("CPdfAcroForm::find_node", kPdfErrorMalformedInput);
        }
        // The name is already in use, so the widget joins that node's kids and gives up its own T;
        // its full name then equals the node's and register_terminal finds the existing field.
        if (last) {
            array_wrapper(arr)->insert_element(fo::length(ctx, arr), stored(widget).get());
            w->remove_element("T");
            w->set_element("Parent", stored(parent).get());
            register_terminal(widget);
            return;
        }
    }
    // Reached only when T gave no segments, for example when the widget has none. No array
    // receives the widget, and any name must come from its Parent chain.
    register_terminal(widget);
}

int CPdfAcroForm::index_of(pdf_obj* array, pdf_obj* node)
{
    fz_context* ctx = _doc.ctx();
    const int n = fo::length(ctx, array);
    for (int i = 0; i < n; ++i)
        if (fo::same(ctx, fo::at(ctx, array, i), node))
            return i;
    return -1;
}

// The array that should list this node: its parent's Kids, or the root Fields when there is no
// such array.
pdf_obj* CPdfAcroForm::container_of(pdf_obj* node)
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* g = fo::get(ctx, node, "Parent");
    pdf_obj* kids = fo::is_dict(ctx, g) ? fo::get(ctx, g, "Kids") : nullptr;
    return fo::is_array(ctx, kids) ? kids : fo::get(ctx, _form.get(), "Fields");
}

// Undoes the wrapping done by add_field: a sole kid without T takes its parent's place, name and
// Parent. If "a" is left with one widget, that widget becomes "a" in the holder. A kid with its
// own T stays put, since its full name needs the parent; a null parent, passed for the root array,
// changes nothing.
void CPdfAcroForm::merge(pdf_obj* parent, pdf_obj* container)
{
    fz_context* ctx = _doc.ctx();
    pdf_obj* kid = fo::at(ctx, container, 0);
    if (!fo::is_dict(ctx, kid) || fo::has(ctx, kid, "T") || !parent)
        return;
    pdf_obj* g = fo::get(ctx, parent, "Parent");
    if (!fo::is_dict(ctx, g))
        g = nullptr;
    pdf_obj* holder = container_of(parent);
    const int at = index_of(holder, parent);
    if (at < 0)
        return;
    array_wrapper(holder)->set_element(at, _doc.stored_form(kid).get());
    CPdsDictionary* k = dict_wrapper(kid);
    // T is copied because the original belongs to the parent, which has just left the holder.
    if (pdf_obj* t = fo::get(ctx, parent, "T"))
        k->set_element("T", pds_deep_copy(ctx, t).get());
    if (g)
        k->set_element("Parent", _doc.stored_form(g).get());
    else
        k->remove_element("Parent");
}

// Clears the widget map before the field leaves the list, so no lookup can return it. The object
// moves to _removed instead of being destroyed, so pointers handed out earlier do not dangle at
// this point.
void CPdfAcroForm::drop_field(CPdfFormField* field)
{
    if (!field)
        return;
    for (auto it = _by_widget.begin(); it != _by_widget.end();)
        it = it->second == field ? _by_widget.erase(it) : std::next(it);
    const auto found =
        std::find_if(_fields.begin(), _fields.end(), [&](const auto& f) { return f.get() == field; });
    if (found != _fields.end()) {
        _removed.push_back(std::move(*found));
        _fields.erase(found);
    }
}

// Takes one widget out of the tree, then tidies the nodes above it. The order matters: the path is
// read while the Parent links are intact, the other widgets are kept, the field is dropped, the
// tree is mended, and the others are registered again.
void CPdfAcroForm::remove_field(pdf_obj* widget)
{
    fz_context* ctx = _doc.ctx();
    if (!widget || !fo::is_dict(ctx, widget) || !is_widget(ctx, widget))
        KV_PDF_RAISE("CPdfAcroForm::remove_field", kPdfErrorMalformedInput);
    if (!_form)
        return;
    pdf_obj* fields = fo::get(ctx, _form.get(), "Fields");
    if (!fo::is_array(ctx, fields))
        KV_PDF_RAISE("CPdfAcroForm::remove_field", kPdfErrorInvalidFormField);

    std::vector<std::u16string> segments = split_name(full_name_of(widget));
    // The field goes; its other widgets, if any, are registered again once
    // the tree has been mended, so they keep a field.
    CPdfFormField* field = field_of_widget(widget);
    std::vector<PdfObjPtr> others;
    if (field) {
        for (const auto& control : field->controls())
            if (!fo::same(ctx, control.get(), widget))
                others.push_back(pdf_keep(control.get()));
        drop_field(field);
    }

    pdf_obj* arr = fields;
    pdf_obj* parent = nullptr;
    CPsWalkGuard guard(kMaxLevels + 2);
    for (std::size_t s = 0; s < segments.size(); ++s) {
        // The segment list can grow inside the loop, so its length alone does not bound the walk;
        // the guard ends it if Kids leads back to an array already searched.
        if (!guard.first_visit(key_of(ctx, arr)))
            break;
        const bool last = s + 1 == segments.size();
        const int at = find_node(arr, segments[s], widget);
        if (at >= fo::length(ctx, arr))
            break;
        pdf_obj* node = fo::at(ctx, arr, at);
        if (fo::has(ctx, node, "Kids")) {
            pdf_obj* kids = fo::get(ctx, node, "Kids");
            if (!fo::is_array(ctx, kids))
                break;
            // The name ends at a node with kids, so the widget is one of the unnamed ones below.
            // The added empty segment buys one more round: for "a" with two widgets, the list
            // becomes "a" and "", and the second round finds the widget by identity.
            if (last)
                segments.emplace_back();
            parent = node;
            arr = kids;
            continue;
        }
        if (!last)
            break;
        array_wrapper(arr)->remove_element(at);
        if (fo::length(ctx, arr) == 0 && arr != fields && parent) {
            // Climb past every ancestor left with a single kid.
            pdf_obj* cur = parent;
            pdf_obj* g = nullptr;
            pdf_obj* k = nullptr;
            CPsWalkGuard climb(kMaxLevels + 2);
            // Afterwards cur is the highest node that held nothing else. With Fields > a > b >
            // widget, the climb goes from b to a and stops there, as a has no parent, so the whole
            // branch goes at once.
            while (climb.first_visit(key_of(ctx, cur))) {
                g = fo::get(ctx, cur, "Parent");
                k = fo::is_dict(ctx, g) ? fo::get(ctx, g, "Kids") : nullptr;
                if (!fo::is_array(ctx, k) || fo::length(ctx, k) > 1)
                    break;
                cur = g;
            }
            pdf_obj* container = fo::is_array(ctx, k) ? k : fields;
            const int own = index_of(container, cur);
            if (own >= 0)
                array_wrapper(container)->remove_element(own);
            // Removing the branch may leave one kid behind, which can then take the place of g.
            // Root fields have no parent to replace, hence the null.
            if (fo::length(ctx, container) == 1)
                merge(container == fields ? nullptr : g, container);
        } else if (fo::length(ctx, arr) == 1) {
            merge(parent, arr);
        }
        break;
    }
    // The dropped field is out of the list, so the first of these widgets makes a new field and
    // the rest join it if their full names agree.
    for (const auto& other : others)
        register_terminal(other.get());
}

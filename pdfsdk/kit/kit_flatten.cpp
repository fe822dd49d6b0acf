/*
 * Draws an annotation's normal appearance into its page's content and removes the annotation from
 * the page and, for a widget, from the form. The appearance stream becomes a named XObject in the
 * page's resources, and a short run of operators in a marked closing stream places it on Rect.
 * Later calls find that stream by its mark and append to it, so the page's own content is wrapped
 * only once. The removal follows whether or not there was something to draw.
 */
#include "kit_flatten.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace kit {

namespace {

// Marks the stream that closes the page's own content and holds the drawn
// appearances, so later flattening appends to it.
constexpr const char* kFlattenedKey = "KvFlattened";

bool is_number(const Obj& o) { return o.type() == ObjType::Int || o.type() == ObjType::Real; }

// A longer array passes and its extra entries are ignored. On false, out may be partly filled and
// must not be used.
bool numbers(const Obj& array, double* out, int count)
{
    if (array.type() != ObjType::Array || array.size() < count)
        return false;
    for (int i = 0; i < count; ++i) {
        const Obj n = array.at(i);
        if (!is_number(n) || !std::isfinite(n.to_real()))
            return false;
        out[i] = n.to_real();
    }
    return true;
}

// N is either the stream itself or a dictionary of states, of which AS names the current one, as
// for a check box. An empty Obj means there is nothing to draw.
Obj normal_appearance(const Obj& annotation)
{
    const Obj ap = annotation.get("AP");
    if (ap.type() != ObjType::Dict)
        return {};
    Obj n = ap.get("N");
    if (n.is_stream())
        return n;
    if (n.type() == ObjType::Dict) {
        const Obj state = annotation.get("AS");
        if (state.type() == ObjType::Name) {
            Obj chosen = n.get(state.to_name());
            if (chosen.is_stream())
                return chosen;
        }
    }
    return {};
}

// The page's resources, inherited ones included (shared then, which only
// adds a name the other pages do not use); made when there are none.
Obj resources_of(Document& document, const Obj& page)
{
    Obj node = page;
    // The limit of 64 levels ends the climb when Parent entries form a loop.
    for (int depth = 0; depth < 64 && node.type() == ObjType::Dict; ++depth) {
        Obj resources = node.get("Resources");
        if (resources.type() == ObjType::Dict)
            return resources;
        node = node.get("Parent");
    }
    Obj made = document.new_dict(2);
    Obj target = page;
    target.put("Resources", made);
    return target.get("Resources");
}

std::string draw_operators(const double m[6], const std::string& name)
{
    // A full stop whatever the process's locale.
    std::string text = "q";
    char number[64];
    for (int i = 0; i < 6; ++i) {
        // Fixed notation because PDF numbers have no exponent form. A scale of 2 and an offset of
        // 110, 20 give "q 2.000000 0.000000 0.000000 2.000000 110.000000 20.000000 cm /KvFlat0 Do
        // Q".
        const auto [end, ec] = std::to_chars(number, number + sizeof number, m[i], std::chars_format::fixed, 6);
        text += ' ';
        text += ec == std::errc() ? std::string(number, end) : std::string("0");
    }
    return text + " cm /" + name + " Do Q\n";
}

void remove_from_annots(const Obj& page, const Obj& annotation)
{
    Obj annots = page.get("Annots");
    if (annots.type() != ObjType::Array)
        return;
    const int number = annotation.object_number();
    // Runs backwards, so an erase shifts only entries already looked at.
    for (int i = annots.size() - 1; i >= 0; --i) {
        const Obj entry = annots.at(i);
        if ((number != 0 && entry.object_number() == number) || entry.handle() == annotation.handle())
            annots.erase(i);
    }
}

// Two handles name one object when they share a nonzero object number. An object with number 0 has
// no such identity and matches by handle alone.
bool same_object(const Obj& a, const Obj& b)
{
    const int number = b.object_number();
    return (number != 0 && a.object_number() == number) || a.handle() == b.handle();
}

// Drops every entry of the array naming the object; answers whether any did.
bool erase_entries(Obj array, const Obj& object)
{
    if (array.type() != ObjType::Array)
        return false;
    bool erased = false;
    for (int i = array.size() - 1; i >= 0; --i)
        if (same_object(array.at(i), object)) {
            array.erase(i);
            erased = true;
        }
    return erased;
}

bool is_form_field(const Obj& object)
{
    return object.get("Subtype").type() == ObjType::Name && object.get("Subtype").to_name() == "Widget";
}

// A flattened widget leaves the form too: out of its parent's Kids, or out of
// the AcroForm's Fields when it is a field of its own. A parent left without
// kids has no widget any more and goes the same way, up the tree. A field
// still listed after its widget is gone is a field nobody can reach or fill.
void remove_from_form(Document& document, const Obj& widget)
{
    const Obj form = document.catalog().get("AcroForm");
    Obj node = widget;
    // With two widgets under one parent, flattening the first leaves one kid and stops there.
    // Flattening the second empties Kids, so the next round takes the parent itself out of Fields
    // and CO.
    for (int depth = 0; depth < 64 && node.type() == ObjType::Dict; ++depth) {
        erase_entries(form.get("Fields"), node);
        erase_entries(form.get("CO"), node);
        const Obj parent = node.get("Parent");
        // Stops at the top of the tree, or at a node that names itself as parent; longer loops end
        // at the depth limit.
        if (parent.type() != ObjType::Dict || same_object(parent, node))
            return;
        erase_entries(parent.get("Kids"), node);
        const Obj kids = parent.get("Kids");
        if (kids.type() == ObjType::Array && kids.size() > 0)
            return;
        node = parent;
    }
}

} // namespace

// True means the appearance was drawn. On false the annotation is gone all the same and leaves
// nothing on the page, as happens with a hidden one or one without a usable appearance.
bool flatten_annotation(Document& document, const Page& page, const Obj& annotation)
{
    const Obj pageObject = page.object();
    const Obj flags = annotation.get("F");
    const bool hidden = flags.type() == ObjType::Int && (flags.to_int() & 2) != 0;
    Obj form = hidden ? Obj() : normal_appearance(annotation);
    double rect[4], bbox[4], m[6] = {1, 0, 0, 1, 0, 0};
    bool drawable = form.is_stream() && numbers(annotation.get("Rect"), rect, 4) && numbers(form.get("BBox"), bbox, 4);
    // Matrix is optional and m stays the identity without it. One that is present but malformed
    // prevents the drawing.
    if (drawable && form.get("Matrix").type() != ObjType::Null && !numbers(form.get("Matrix"), m, 6))
        drawable = false;
    double place[6] = {1, 0, 0, 1, 0, 0};
    if (drawable) {
        // The box the form's matrix makes of its BBox, fitted onto Rect.
        const std::array<std::array<double, 2>, 4> corners{{{bbox[0], bbox[1]}, {bbox[2], bbox[1]},
                                                            {bbox[0], bbox[3]}, {bbox[2], bbox[3]}}};
        // All four corners are needed, since a rotation can make any of them an extreme. BBox 0 0
        // 100 50 under Matrix 0 1 -1 0 0 0 spans x from -50 to 0 and y from 0 to 100.
        double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
        for (const auto& c : corners) {
            const double x = c[0] * m[0] + c[1] * m[2] + m[4];
            const double y = c[0] * m[1] + c[1] * m[3] + m[5];
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
        const double rx1 = std::min(rect[0], rect[2]), rx2 = std::max(rect[0], rect[2]);
        const double ry1 = std::min(rect[1], rect[3]), ry2 = std::max(rect[1], rect[3]);
        // An empty box on either side would give a division by zero or a scale of zero below.
        if (maxX - minX <= 0 || maxY - minY <= 0 || rx2 - rx1 <= 0 || ry2 - ry1 <= 0) {
            drawable = false;
        } else {
            // Only scale and offset are computed, since Do applies the form's own Matrix first.
            // Fitting the box -50 0 0 100 onto Rect 10 20 110 220 gives scales of 2 and offsets of
            // 110 and 20, so the left edge -50 lands on -50 * 2 + 110 = 10.
            place[0] = (rx2 - rx1) / (maxX - minX);
            place[3] = (ry2 - ry1) / (maxY - minY);
            place[4] = rx1 - minX * place[0];
            place[5] = ry1 - minY * place[3];
        }
    }
    if (drawable) {
        // Do tells a form from an image by Subtype, so the appearance must carry it once it is
        // used as an XObject.
        form.put("Type", document.new_name("XObject"));
        form.put("Subtype", document.new_name("Form"));
        Obj resources = resources_of(document, pageObject);
        Obj xobjects = resources.get("XObject");
        if (xobjects.type() != ObjType::Dict) {
            resources.put("XObject", document.new_dict(2));
            xobjects = resources.get("XObject");
        }
        std::string name;
        // Takes the first free name. Inherited resources may already hold names from flattening on
        // other pages, and reusing one would change what those pages draw.
        for (int n = 0;; ++n) {
            name = "KvFlat" + std::to_string(n);
            if (xobjects.get(name).is_null())
                break;
        }
        xobjects.put(name, form);
        const std::string draw = draw_operators(place, name);

        Obj target = pageObject;
        Obj contents = pageObject.get("Contents");
        Obj last = contents.type() == ObjType::Array && contents.size() > 0 ? contents.at(contents.size() - 1) : contents;
        // The marked stream has already closed the page's content with its Q, so further operators
        // can simply follow.
        if (last.is_stream() && last.get(kFlattenedKey).type() == ObjType::Bool) {
            std::vector<unsigned char> bytes = last.stream_bytes();
            bytes.insert(bytes.end(), draw.begin(), draw.end());
            last.set_stream_bytes(bytes, false);
        } else {
            // Page content may leave a changed matrix or clip behind. The q before it and the Q
            // after it restore the initial state, in which the placement was computed.
            Obj open = document.add_stream(document.new_dict(1), {'q', '\n'}, false);
            Obj closeDict = document.new_dict(2);
            closeDict.put(kFlattenedKey, document.new_bool(true));
            std::string close = "\nQ\n" + draw;
            Obj closing = document.add_stream(closeDict, std::vector<unsigned char>(close.begin(), close.end()), false);
            // Contents A, B becomes open, A, B, closing. The array is a new one, so the old one
            // stays unchanged for whatever else refers to it.
            Obj array = document.new_array(4);
            array.push(open);
            if (contents.type() == ObjType::Array) {
                for (int i = 0; i < contents.size(); ++i)
                    array.push(contents.at(i));
            } else if (contents.is_stream()) {
                array.push(contents);
            }
            array.push(closing);
            target.put("Contents", array);
        }
    }
    remove_from_annots(pageObject, annotation);
    if (is_form_field(annotation))
        remove_from_form(document, annotation);
    return drawable;
}

} // namespace kit

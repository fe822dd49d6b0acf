/*
 * Implements the pc_array and pc_dictionary interfaces on kit objects. The getters check the type
 * of an entry before converting it, so a missing or wrongly typed one gives an empty optional or a
 * null pointer. The setters create the value through the adapter's document and store it in the
 * wrapped object. Those that add an array or dictionary store it empty and return an adapter on it
 * for the caller to fill.
 */
#include "kit_pc_dictionary.h"

#include "kit_error.h"

#include <cmath>

namespace kit {
namespace {

std::optional<double> number_of(const Obj& o)
{
    const ObjType t = o.type();
    if (t != ObjType::Int && t != ObjType::Real)
        return std::nullopt;
    const double v = o.to_real();
    // Integers and reals both arrive as double. A NaN or infinite value counts as absent, so
    // callers can calculate with the result without testing it.
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}

std::optional<std::string> name_of(const Obj& o)
{
    return o.type() == ObjType::Name ? std::optional<std::string>(o.to_name()) : std::nullopt;
}

// Gives the string's bytes undecoded, where text_of below returns it as text; put_string and
// put_text are the matching setters.
std::optional<std::string> bytes_of(const Obj& o)
{
    return o.type() == ObjType::String ? std::optional<std::string>(o.to_bytes()) : std::nullopt;
}

std::optional<std::string> text_of(const Obj& o)
{
    return o.type() == ObjType::String ? std::optional<std::string>(o.to_text()) : std::nullopt;
}

const Obj& indirect_of(const pc_dictionary& dict)
{
    // The interface may have other implementations, which hold no Obj to store. A direct
    // dictionary is refused as well, because it has no object number to refer to.
    const auto* kit = dynamic_cast<const PcDictionary*>(&dict);
    if (!kit || !kit->obj().is_indirect())
        KIT_FAIL(Error::kArgument, "not an indirect dictionary of the kit");
    return kit->obj();
}

} // namespace

std::size_t PcArray::size() const
{
    // Anything but an array reads as having no elements. A negative size is raised to 0 before the
    // cast, which would turn -1 into a huge number.
    return _array.type() == ObjType::Array ? static_cast<std::size_t>(std::max(0, _array.size())) : 0;
}

Obj PcArray::at(std::size_t index) const
{
    // Past the end an empty Obj is returned, so the getters need no range check of their own. The
    // cast to int is lossless because index is below a size that came from an int.
    return index < size() ? _array.at(static_cast<int>(index)) : Obj();
}

std::optional<double> PcArray::get_number(std::size_t index) const { return number_of(at(index)); }
std::optional<std::string> PcArray::get_name(std::size_t index) const { return name_of(at(index)); }
std::optional<std::string> PcArray::get_string(std::size_t index) const { return bytes_of(at(index)); }
std::optional<std::string> PcArray::get_text(std::size_t index) const { return text_of(at(index)); }

std::unique_ptr<pc_array> PcArray::get_array(std::size_t index) const
{
    Obj o = at(index);
    return o.type() == ObjType::Array ? std::make_unique<PcArray>(*_doc, o) : nullptr;
}

std::unique_ptr<pc_dictionary> PcArray::get_dictionary(std::size_t index) const
{
    Obj o = at(index);
    return o.type() == ObjType::Dict ? std::make_unique<PcDictionary>(*_doc, o) : nullptr;
}

void PcArray::push_number(double value) { _array.push(_doc->new_real(value)); }
void PcArray::push_name(std::string_view name) { _array.push(_doc->new_name(name)); }
void PcArray::push_string(std::string_view bytes) { _array.push(_doc->new_string(bytes)); }
void PcArray::push_text(std::string_view utf8) { _array.push(_doc->new_text(utf8)); }

std::unique_ptr<pc_array> PcArray::push_array()
{
    Obj a = _doc->new_array();
    _array.push(a);
    return std::make_unique<PcArray>(*_doc, a);
}

std::unique_ptr<pc_dictionary> PcArray::push_dictionary()
{
    Obj d = _doc->new_dict();
    _array.push(d);
    return std::make_unique<PcDictionary>(*_doc, d);
}

void PcArray::push_reference(const pc_dictionary& indirect) { _array.push(indirect_of(indirect)); }

void PcArray::insert_number(std::size_t index, double value)
{
    // An index equal to the size is accepted and appends.
    if (index > size())
        KIT_FAIL(Error::kArgument, "array index out of range");
    _array.insert(static_cast<int>(index), _doc->new_real(value));
}

void PcArray::erase(std::size_t index)
{
    if (index >= size())
        KIT_FAIL(Error::kArgument, "array index out of range");
    _array.erase(static_cast<int>(index));
}

// A key whose value is null counts as absent.
bool PcDictionary::has(std::string_view key) const { return !_dict.get(key).is_null(); }
std::optional<std::string> PcDictionary::get_name(std::string_view key) const { return name_of(_dict.get(key)); }
std::optional<double> PcDictionary::get_number(std::string_view key) const { return number_of(_dict.get(key)); }
std::optional<std::string> PcDictionary::get_string(std::string_view key) const { return bytes_of(_dict.get(key)); }
std::optional<std::string> PcDictionary::get_text(std::string_view key) const { return text_of(_dict.get(key)); }

std::optional<bool> PcDictionary::get_bool(std::string_view key) const
{
    Obj o = _dict.get(key);
    return o.type() == ObjType::Bool ? std::optional<bool>(o.to_bool()) : std::nullopt;
}

std::unique_ptr<pc_array> PcDictionary::get_array(std::string_view key) const
{
    Obj o = _dict.get(key);
    return o.type() == ObjType::Array ? std::make_unique<PcArray>(*_doc, o) : nullptr;
}

std::unique_ptr<pc_dictionary> PcDictionary::get_dictionary(std::string_view key) const
{
    Obj o = _dict.get(key);
    return o.type() == ObjType::Dict ? std::make_unique<PcDictionary>(*_doc, o) : nullptr;
}

void PcDictionary::put_name(std::string_view key, std::string_view name) { _dict.put(key, _doc->new_name(name)); }
void PcDictionary::put_number(std::string_view key, double value) { _dict.put(key, _doc->new_real(value)); }
void PcDictionary::put_string(std::string_view key, std::string_view bytes) { _dict.put(key, _doc->new_string(bytes)); }
void PcDictionary::put_text(std::string_view key, std::string_view utf8) { _dict.put(key, _doc->new_text(utf8)); }
void PcDictionary::put_bool(std::string_view key, bool value) { _dict.put(key, _doc->new_bool(value)); }

std::unique_ptr<pc_array> PcDictionary::put_array(std::string_view key)
{
    Obj a = _doc->new_array();
    // The adapter returned wraps the same Obj that was stored, so what the caller pushes later
    // ends up under key.
    _dict.put(key, a);
    return std::make_unique<PcArray>(*_doc, a);
}

std::unique_ptr<pc_dictionary> PcDictionary::put_dictionary(std::string_view key)
{
    Obj d = _doc->new_dict();
    _dict.put(key, d);
    return std::make_unique<PcDictionary>(*_doc, d);
}

void PcDictionary::put_reference(std::string_view key, const pc_dictionary& indirect)
{
    _dict.put(key, indirect_of(indirect));
}

void PcDictionary::erase(std::string_view key) { _dict.erase(key); }
bool PcDictionary::is_reference(std::string_view key) const { return _dict.get(key).is_indirect(); }

std::unique_ptr<pc_dictionary> PcDictionary::new_indirect_dictionary()
{
    // The new object is not yet named by any entry; the caller links it with put_reference or
    // push_reference.
    return std::make_unique<PcDictionary>(*_doc, _doc->add_object(_doc->new_dict()));
}

bool PcDictionary::is_indirect() const { return _dict.is_indirect(); }

bool PcDictionary::same_object(const pc_dictionary& other) const
{
    const auto* kit = dynamic_cast<const PcDictionary*>(&other);
    // Direct dictionaries have no number to compare, so the answer is false even for a dictionary
    // and itself. Numbers repeat between documents, so both adapters must also point to the same
    // Document.
    return kit && _dict.is_indirect() && kit->_dict.is_indirect() &&
           kit->_dict.object_number() == _dict.object_number() && kit->_doc == _doc;
}

} // namespace kit

/*
 * Implements the larger members of two handle classes over a shared graph of nodes. A read looks
 * up the stored variant and yields a value only when it holds the asked-for kind, so a wrong type
 * looks the same as a missing entry. Reading a container wraps its node in a new handle, so a
 * write through that handle shows in the parent at once. Handles made here pass on one object
 * list, which owns the nodes that weak references point to.
 */
#include "MemoryDictionary.h"

#include <algorithm>
#include <cmath>

namespace memory_pdf {
namespace {

// Takes a direct node or follows a reference one step. An expired reference locks to null, and a
// node of the other shape gives null as well, so callers can wrap the result without checking its
// kind again.
NodePtr resolve_ptr(const Value& v, bool want_array)
{
    NodePtr node;
    if (const auto* n = std::get_if<NodePtr>(&v))
        node = *n;
    else if (const auto* ref = std::get_if<Ref>(&v))
        node = ref->target.lock();
    return node && node->is_array == want_array ? node : nullptr;
}

std::optional<double> number_of(const Value& v)
{
    const auto* d = std::get_if<double>(&v);
    // NaN and infinity can be stored but read as absent, so a test can plant a broken number.
    return d && std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
}

std::optional<std::string> name_of(const Value& v)
{
    const auto* n = std::get_if<Name>(&v);
    return n ? std::optional<std::string>(n->value) : std::nullopt;
}

std::optional<std::string> string_of(const Value& v)
{
    const auto* s = std::get_if<String>(&v);
    return s ? std::optional<std::string>(s->value) : std::nullopt;
}

NodePtr new_node(bool array)
{
    auto node = std::make_shared<Node>();
    node->is_array = array;
    return node;
}

} // namespace

// The bounds test has to come first: indexing a vector past its end is undefined. Out of range
// thus reads like a wrong type.
std::optional<double> Array::get_number(std::size_t i) const { return i < size() ? number_of(_node->items[i]) : std::nullopt; }
std::optional<std::string> Array::get_name(std::size_t i) const { return i < size() ? name_of(_node->items[i]) : std::nullopt; }
std::optional<std::string> Array::get_string(std::size_t i) const { return i < size() ? string_of(_node->items[i]) : std::nullopt; }

std::unique_ptr<pc_array> Array::get_array(std::size_t i) const
{
    auto node = i < size() ? resolve_ptr(_node->items[i], true) : nullptr;
    return node ? std::make_unique<Array>(node, _objects) : nullptr;
}

std::unique_ptr<pc_dictionary> Array::get_dictionary(std::size_t i) const
{
    auto node = i < size() ? resolve_ptr(_node->items[i], false) : nullptr;
    return node ? std::make_unique<Dictionary>(node, _objects) : nullptr;
}

std::unique_ptr<pc_array> Array::push_array()
{
    auto node = new_node(true);
    // The element and the returned handle share the node, so the caller fills an array that is
    // already in place.
    _node->items.emplace_back(node);
    return std::make_unique<Array>(node, _objects);
}

std::unique_ptr<pc_dictionary> Array::push_dictionary()
{
    auto node = new_node(false);
    _node->items.emplace_back(node);
    return std::make_unique<Dictionary>(node, _objects);
}

void Array::insert_number(std::size_t i, double v)
{
    // Rotated into place: GCC 12 misreads vector<variant>::insert as uninitialised.
    _node->items.emplace_back(v);
    // Moves the new last element to i and shifts the rest up: 9 inserted at 1 into 1 2 3 goes from
    // 1 2 3 9 to 1 9 2 3. i may equal the old size, which appends, but must not exceed it.
    std::rotate(_node->items.begin() + static_cast<std::ptrdiff_t>(i), _node->items.end() - 1, _node->items.end());
}

void Array::push_reference(const pc_dictionary& indirect)
{
    // The cast to a reference throws std::bad_cast when the argument is another implementation of
    // pc_dictionary.
    const NodePtr& target = dynamic_cast<const Dictionary&>(indirect).node();
    // The stored Ref is weak, so without this entry the target would expire once its last handle
    // is gone.
    _objects->push_back(target);
    _node->items.emplace_back(Ref{target});
}

const Value* Dictionary::raw(std::string_view key) const
{
    auto it = _node->entries.find(key);
    return it == _node->entries.end() ? nullptr : &it->second;
}

std::optional<std::string> Dictionary::get_name(std::string_view key) const
{
    const auto* v = raw(key);
    return v ? name_of(*v) : std::nullopt;
}
std::optional<double> Dictionary::get_number(std::string_view key) const
{
    const auto* v = raw(key);
    return v ? number_of(*v) : std::nullopt;
}
std::optional<std::string> Dictionary::get_string(std::string_view key) const
{
    const auto* v = raw(key);
    return v ? string_of(*v) : std::nullopt;
}

std::optional<bool> Dictionary::get_bool(std::string_view key) const
{
    const auto* v = raw(key);
    const bool* b = v ? std::get_if<bool>(v) : nullptr;
    return b ? std::optional<bool>(*b) : std::nullopt;
}

std::unique_ptr<pc_array> Dictionary::get_array(std::string_view key) const
{
    auto node = raw(key) ? resolve_ptr(*raw(key), true) : nullptr;
    return node ? std::make_unique<Array>(node, _objects) : nullptr;
}

std::unique_ptr<pc_dictionary> Dictionary::get_dictionary(std::string_view key) const
{
    auto node = raw(key) ? resolve_ptr(*raw(key), false) : nullptr;
    return node ? std::make_unique<Dictionary>(node, _objects) : nullptr;
}

std::unique_ptr<pc_array> Dictionary::put_array(std::string_view key)
{
    // A fresh node replaces whatever the key held; an existing array is not extended. Older
    // handles keep working on the detached node.
    auto node = new_node(true);
    set(key, node);
    return std::make_unique<Array>(node, _objects);
}

std::unique_ptr<pc_dictionary> Dictionary::put_dictionary(std::string_view key)
{
    auto node = new_node(false);
    set(key, node);
    return std::make_unique<Dictionary>(node, _objects);
}

void Dictionary::put_reference(std::string_view key, const pc_dictionary& indirect)
{
    const NodePtr& target = dynamic_cast<const Dictionary&>(indirect).node();
    // Keeps the target itself; objects it refers to in turn stay owned by the list they were
    // registered in.
    _objects->push_back(target);
    set(key, Ref{target});
}

void Dictionary::erase(std::string_view key)
{
    // Found first because map::erase takes a string_view key directly only from C++23 on. A
    // missing key is left alone.
    if (auto it = _node->entries.find(key); it != _node->entries.end())
        _node->entries.erase(it);
}

bool Dictionary::is_reference(std::string_view key) const
{
    const auto* v = raw(key);
    // Looks at the stored kind without locking, so an expired reference still counts as one.
    return v && std::holds_alternative<Ref>(*v);
}

std::unique_ptr<pc_dictionary> Dictionary::new_indirect_dictionary()
{
    auto node = new_node(false);
    node->indirect = true;
    // No entry points to the new node yet, so the list keeps it alive after the returned handle is
    // dropped.
    _objects->push_back(node);
    return std::make_unique<Dictionary>(node, _objects);
}

bool Dictionary::same_object(const pc_dictionary& other) const
{
    const auto* o = dynamic_cast<const Dictionary*>(&other);
    // Identity needs one shared node that is also indirect: a direct dictionary is not the same
    // object even when compared with itself.
    return o && o->_node == _node && _node->indirect;
}

} // namespace memory_pdf

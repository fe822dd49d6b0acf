/*
 * Finds, lists, adds and removes entries of a PDF name tree in place. The public methods take the
 * document's lock, then get the tree from root(), which builds a missing one only for insert.
 * Single-key work goes down one branch by the kids' Limits to a leaf and scans its flat key, value
 * array; listing walks the whole tree instead. Insert also needs the nodes above the leaf, because
 * their Limits must cover a new key or later descents would miss it.
 */
#include "kit_name_tree.h"

#include "kit_error.h"

#include <set>

namespace kit {

namespace {

constexpr int kMaxDepth = 32;

using Lock = std::lock_guard<std::recursive_mutex>;

// The leaf whose range holds key (or where it would go), with the nodes
// above it. Empty when the tree is malformed beyond use.
std::vector<Obj> path_to_leaf(const Obj& root, std::string_view key)
{
    std::vector<Obj> path;
    std::set<int> seen;
    Obj node = root;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        const int num = node.object_number();
        // Object number 0 is a direct object, which no reference can lead back to, so only
        // numbered nodes are checked for cycles.
        if (num != 0 && !seen.insert(num).second)
            return {};
        path.push_back(node);
        const Obj kids = node.get("Kids");
        if (kids.type() != ObjType::Array || kids.size() == 0)
            return path;
        // The first kid whose upper limit is not below key, else the last.
        Obj chosen = kids.at(kids.size() - 1);
        // With upper limits "f", "m" and "t", key "h" takes the second kid. Key "z" is above them
        // all and keeps the last kid, where insert can append it.
        for (int i = 0; i < kids.size(); ++i) {
            const Obj limits = kids.at(i).get("Limits");
            if (limits.type() == ObjType::Array && limits.size() >= 2 && key <= limits.at(1).to_bytes()) {
                chosen = kids.at(i);
                break;
            }
        }
        if (chosen.type() != ObjType::Dict)
            return {};
        node = chosen;
    }
    return {};
}

// Depth first, in the order the tree stores its entries; nothing is sorted here. seen spans the
// whole walk, so a node reached through two parents is listed once.
void collect(const Obj& node, int depth, std::set<int>& seen, std::vector<std::pair<std::string, Obj>>& out)
{
    if (depth > kMaxDepth || node.type() != ObjType::Dict)
        return;
    const int num = node.object_number();
    if (num != 0 && !seen.insert(num).second)
        return;
    const Obj names = node.get("Names");
    // Keys sit at even indexes with their values after them; a last key without a value is
    // skipped.
    for (int i = 0; i + 1 < names.size(); i += 2)
        out.emplace_back(names.at(i).to_bytes(), names.at(i + 1));
    const Obj kids = node.get("Kids");
    for (int i = 0; i < kids.size(); ++i)
        collect(kids.at(i), depth + 1, seen, out);
}

// Sets each node's /Limits (the root has none) from its leaf's first and
// last key, widening only.
void widen_limits(Document& document, std::vector<Obj>& path, std::string_view key)
{
    // Starts at 1 because path[0] is the root.
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Obj limits = path[i].get("Limits");
        // Limits of "c" and "k" with key "m" become "c" and "m"; a node without usable Limits gets
        // the key as both ends.
        std::string low(key);
        std::string high(key);
        if (limits.type() == ObjType::Array && limits.size() >= 2) {
            low = std::min(low, limits.at(0).to_bytes());
            high = std::max(high, limits.at(1).to_bytes());
        }
        Obj fresh = document.new_array(2);
        fresh.push(document.new_string(low));
        fresh.push(document.new_string(high));
        path[i].put("Limits", fresh);
    }
}

} // namespace

// Callers hold the lock. With create, a missing or non-dictionary entry is replaced by a new
// indirect dictionary. A new tree is a root with an empty Names array and no Kids, so it is its
// own leaf.
Obj NameTree::root(bool create) const
{
    Obj catalog = _document.catalog();
    Obj names = catalog.get("Names");
    if (names.type() != ObjType::Dict) {
        if (!create)
            return {};
        names = _document.add_object(_document.new_dict());
        catalog.put("Names", names);
    }
    Obj tree = names.get(_which);
    if (tree.type() != ObjType::Dict) {
        if (!create)
            return {};
        Obj made = _document.new_dict();
        made.put("Names", _document.new_array());
        tree = _document.add_object(made);
        names.put(_which, tree);
    }
    return tree;
}

Obj NameTree::lookup(std::string_view key) const
{
    Lock hold(_document.mutex());
    const Obj tree = root(false);
    if (tree.is_null())
        return {};
    const std::vector<Obj> path = path_to_leaf(tree, key);
    if (path.empty())
        return {};
    const Obj names = path.back().get("Names");
    for (int i = 0; i + 1 < names.size(); i += 2)
        if (names.at(i).to_bytes() == key)
            return names.at(i + 1);
    return {};
}

std::vector<std::pair<std::string, Obj>> NameTree::entries() const
{
    Lock hold(_document.mutex());
    std::vector<std::pair<std::string, Obj>> out;
    std::set<int> seen;
    collect(root(false), 0, seen, out);
    return out;
}

void NameTree::insert(std::string_view key, const Obj& value)
{
    Lock hold(_document.mutex());
    std::vector<Obj> path = path_to_leaf(root(true), key);
    if (path.empty())
        KIT_FAIL(Error::kState, "the name tree is malformed");
    Obj leaf = path.back();
    Obj names = leaf.get("Names");
    if (names.type() != ObjType::Array) {
        names = _document.new_array();
        leaf.put("Names", names);
    }
    // at stays even, so it always points at a key. Adding "d" to keys "a", "c", "f" stops at index
    // 4, and the pair goes in at 4 and 5, before "f". Leaves are never split.
    int at = 0;
    while (at + 1 < names.size()) {
        const std::string existing = names.at(at).to_bytes();
        if (existing == key) {
            names.put(at + 1, value);
            return;
        }
        if (existing > key)
            break;
        at += 2;
    }
    names.insert(at, _document.new_string(key));
    names.insert(at + 1, value);
    widen_limits(_document, path, key);
}

bool NameTree::erase(std::string_view key)
{
    Lock hold(_document.mutex());
    const Obj tree = root(false);
    if (tree.is_null())
        return false;
    const std::vector<Obj> path = path_to_leaf(tree, key);
    if (path.empty())
        return false;
    Obj names = path.back().get("Names");
    for (int i = 0; i + 1 < names.size(); i += 2) {
        if (names.at(i).to_bytes() == key) {
            // The value goes first: removing the key would shift the value down to i. Limits are
            // left alone, as they still cover the remaining keys.
            names.erase(i + 1);
            names.erase(i);
            return true;
        }
    }
    return false;
}

} // namespace kit

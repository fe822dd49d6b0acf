// An in-memory pc_dictionary for the conventions' own tests: references are
// shared nodes, text strings keep a mark so a test sees which form was put.
// References are weak and the handles keep the referenced objects, as a
// document would, so a dictionary that refers to itself does not leak.
#pragma once

#include "pc_dictionary.h"

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace memory_pdf {

// Declared ahead because Value and Node contain each other; shared_ptr and weak_ptr accept an
// incomplete type.
struct Node;
using NodePtr = std::shared_ptr<Node>;
struct Name { std::string value; };
// The mark is true when the value came through push_text or put_text. The getters ignore it; a
// test sees it through raw().
struct String { std::string value; bool text = false; };
struct Ref { std::weak_ptr<Node> target; };
// The referenced objects, kept by every handle reached from one root.
using Objects = std::shared_ptr<std::vector<NodePtr>>;
using Value = std::variant<std::monostate, bool, double, Name, String, NodePtr, Ref>;

// One struct serves both shapes: is_array tells whether items or entries is in use, and the
// handles do not check it themselves.
struct Node {
    bool is_array = false;
    // Set by new_indirect_dictionary; same_object depends on it.
    bool indirect = false;
    std::vector<Value> items;
    // The transparent comparator lets find take a string_view without building a string.
    std::map<std::string, Value, std::less<>> entries;
};

// A light handle on an array node. Copying it copies two pointers, so both copies edit the same
// array.
class Array : public pc_array {
public:
    // The default argument is evaluated at each call, so a handle built without a list starts its
    // own. Handles that should keep the same referenced objects alive must be given the same list.
    explicit Array(NodePtr node, Objects objects = std::make_shared<std::vector<NodePtr>>())
        : _node(std::move(node)), _objects(std::move(objects)) {}
    std::size_t size() const override { return _node->items.size(); }
    std::optional<double> get_number(std::size_t i) const override;
    std::optional<std::string> get_name(std::size_t i) const override;
    std::optional<std::string> get_string(std::size_t i) const override;
    // No encoding is converted here: text comes back as the bytes that were put.
    std::optional<std::string> get_text(std::size_t i) const override { return get_string(i); }
    std::unique_ptr<pc_array> get_array(std::size_t i) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::size_t i) const override;
    void push_number(double v) override { _node->items.emplace_back(v); }
    void push_name(std::string_view n) override { _node->items.emplace_back(Name{std::string(n)}); }
    void push_string(std::string_view s) override { _node->items.emplace_back(String{std::string(s), false}); }
    void push_text(std::string_view s) override { _node->items.emplace_back(String{std::string(s), true}); }
    std::unique_ptr<pc_array> push_array() override;
    std::unique_ptr<pc_dictionary> push_dictionary() override;
    void push_reference(const pc_dictionary& indirect) override;
    void insert_number(std::size_t i, double v) override;
    // i must be below size(); the iterator is not checked.
    void erase(std::size_t i) override { _node->items.erase(_node->items.begin() + i); }

private:
    NodePtr _node;
    Objects _objects;
};

// The dictionary counterpart, with the same sharing: child handles reached from a root carry that
// root's object list.
class Dictionary : public pc_dictionary {
public:
    // A default node is an empty direct dictionary, since both flags start false, so a test can
    // use it as a root right away.
    Dictionary() : Dictionary(std::make_shared<Node>()) {}
    explicit Dictionary(NodePtr node, Objects objects = std::make_shared<std::vector<NodePtr>>())
        : _node(std::move(node)), _objects(std::move(objects)) {}

    // True for any stored entry, even one whose typed getter yields nothing, such as a NaN number.
    bool has(std::string_view key) const override { return _node->entries.find(key) != _node->entries.end(); }
    std::optional<std::string> get_name(std::string_view key) const override;
    std::optional<double> get_number(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    std::optional<std::string> get_text(std::string_view key) const override { return get_string(key); }
    std::optional<bool> get_bool(std::string_view key) const override;
    std::unique_ptr<pc_array> get_array(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::string_view key) const override;
    void put_name(std::string_view key, std::string_view n) override { set(key, Name{std::string(n)}); }
    void put_number(std::string_view key, double v) override { set(key, v); }
    void put_string(std::string_view key, std::string_view s) override { set(key, String{std::string(s), false}); }
    void put_text(std::string_view key, std::string_view s) override { set(key, String{std::string(s), true}); }
    void put_bool(std::string_view key, bool v) override { set(key, v); }
    std::unique_ptr<pc_array> put_array(std::string_view key) override;
    std::unique_ptr<pc_dictionary> put_dictionary(std::string_view key) override;
    void put_reference(std::string_view key, const pc_dictionary& indirect) override;
    void erase(std::string_view key) override;
    bool is_reference(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> new_indirect_dictionary() override;
    bool is_indirect() const override { return _node->indirect; }
    bool same_object(const pc_dictionary& other) const override;

    // Test access to the stored values.
    const Value* raw(std::string_view key) const;
    // Replaces the value together with its kind, so a number may take the place of an array.
    void set(std::string_view key, Value value) { _node->entries.insert_or_assign(std::string(key), std::move(value)); }
    // Lets another handle take a reference to this node; put_reference and push_reference use it.
    const NodePtr& node() const { return _node; }

private:
    NodePtr _node;
    Objects _objects;
};

} // namespace memory_pdf

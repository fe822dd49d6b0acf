// pc_dictionary, pc_array: the PDF dictionary and array operations the
// annotation conventions need, implemented by each back-end over its own
// objects. Readers give nothing when the entry is absent or of another type;
// numbers that are not finite count as absent.
#ifndef KESTROVA_PDFSDK_PC_DICTIONARY_H
#define KESTROVA_PDFSDK_PC_DICTIONARY_H

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class pc_dictionary;

class pc_array {
public:
    virtual ~pc_array() = default;

    virtual std::size_t size() const = 0;
    virtual std::optional<double> get_number(std::size_t index) const = 0;
    virtual std::optional<std::string> get_name(std::size_t index) const = 0;
    virtual std::optional<std::string> get_string(std::size_t index) const = 0; // bytes
    virtual std::optional<std::string> get_text(std::size_t index) const = 0;   // UTF-8
    virtual std::unique_ptr<pc_array> get_array(std::size_t index) const = 0;
    virtual std::unique_ptr<pc_dictionary> get_dictionary(std::size_t index) const = 0;

    virtual void push_number(double value) = 0;
    virtual void push_name(std::string_view name) = 0;
    virtual void push_string(std::string_view bytes) = 0;
    virtual void push_text(std::string_view utf8) = 0;
    virtual std::unique_ptr<pc_array> push_array() = 0;
    virtual std::unique_ptr<pc_dictionary> push_dictionary() = 0;
    // A reference to an indirect dictionary of the same document.
    virtual void push_reference(const pc_dictionary& indirect) = 0;
    virtual void insert_number(std::size_t index, double value) = 0; // index <= size()
    virtual void erase(std::size_t index) = 0;                       // index < size()
};

class pc_dictionary {
public:
    virtual ~pc_dictionary() = default;

    virtual bool has(std::string_view key) const = 0;
    virtual std::optional<std::string> get_name(std::string_view key) const = 0;
    virtual std::optional<double> get_number(std::string_view key) const = 0;
    virtual std::optional<std::string> get_string(std::string_view key) const = 0; // bytes
    virtual std::optional<std::string> get_text(std::string_view key) const = 0;   // UTF-8
    virtual std::optional<bool> get_bool(std::string_view key) const = 0;
    virtual std::unique_ptr<pc_array> get_array(std::string_view key) const = 0;
    // Follows references; none when the entry is no dictionary.
    virtual std::unique_ptr<pc_dictionary> get_dictionary(std::string_view key) const = 0;

    virtual void put_name(std::string_view key, std::string_view name) = 0;
    virtual void put_number(std::string_view key, double value) = 0;
    virtual void put_string(std::string_view key, std::string_view bytes) = 0;
    // UTF-8 in, stored as a PDF text string.
    virtual void put_text(std::string_view key, std::string_view utf8) = 0;
    virtual void put_bool(std::string_view key, bool value) = 0;
    // A new empty direct array or dictionary under the key.
    virtual std::unique_ptr<pc_array> put_array(std::string_view key) = 0;
    virtual std::unique_ptr<pc_dictionary> put_dictionary(std::string_view key) = 0;
    virtual void put_reference(std::string_view key, const pc_dictionary& indirect) = 0;
    virtual void erase(std::string_view key) = 0;

    // True when the key holds a reference (not a direct object).
    virtual bool is_reference(std::string_view key) const = 0;
    // A new indirect dictionary of the same document.
    virtual std::unique_ptr<pc_dictionary> new_indirect_dictionary() = 0;
    virtual bool is_indirect() const = 0;
    // Both handles name the same indirect object.
    virtual bool same_object(const pc_dictionary& other) const = 0;
};

#endif // KESTROVA_PDFSDK_PC_DICTIONARY_H

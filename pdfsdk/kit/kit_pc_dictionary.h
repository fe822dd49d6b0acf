// The annotation conventions' dictionary adapter over kit objects. The
// document must outlive every adapter made on it.
#ifndef KESTROVA_PDFSDK_KIT_PC_DICTIONARY_H
#define KESTROVA_PDFSDK_KIT_PC_DICTIONARY_H

#include "kit_document.h"
#include "kit_obj.h"
#include "pc_dictionary.h"

namespace kit {

// An adapter on one array. It caches nothing, so size() follows each push, insert and erase at
// once. The array and dictionary getters make a new adapter per call, which the caller owns; two
// calls for the same element give two adapters.
class PcArray : public pc_array {
public:
    // The type of array is not checked here; size() makes a non-array read as empty.
    PcArray(Document& doc, Obj array) : _doc(&doc), _array(std::move(array)) {}

    std::size_t size() const override;
    std::optional<double> get_number(std::size_t index) const override;
    std::optional<std::string> get_name(std::size_t index) const override;
    std::optional<std::string> get_string(std::size_t index) const override;
    std::optional<std::string> get_text(std::size_t index) const override;
    std::unique_ptr<pc_array> get_array(std::size_t index) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::size_t index) const override;
    void push_number(double value) override;
    void push_name(std::string_view name) override;
    void push_string(std::string_view bytes) override;
    void push_text(std::string_view utf8) override;
    std::unique_ptr<pc_array> push_array() override;
    std::unique_ptr<pc_dictionary> push_dictionary() override;
    void push_reference(const pc_dictionary& indirect) override;
    // This and erase raise kit::Error for an index out of range, where the getters just return
    // nothing.
    void insert_number(std::size_t index, double value) override;
    void erase(std::size_t index) override;

private:
    Obj at(std::size_t index) const;
    // Not owned. It creates the values to be stored and is handed on to nested adapters, which
    // depend on the same document.
    Document* _doc;
    Obj _array;
};

// An adapter on one dictionary. put_dictionary nests a direct dictionary, while
// new_indirect_dictionary followed by put_reference lets several entries share one object. The put
// methods for single values replace what the key held.
class PcDictionary : public pc_dictionary {
public:
    PcDictionary(Document& doc, Obj dict) : _doc(&doc), _dict(std::move(dict)) {}

    bool has(std::string_view key) const override;
    std::optional<std::string> get_name(std::string_view key) const override;
    std::optional<double> get_number(std::string_view key) const override;
    std::optional<std::string> get_string(std::string_view key) const override;
    std::optional<std::string> get_text(std::string_view key) const override;
    std::optional<bool> get_bool(std::string_view key) const override;
    std::unique_ptr<pc_array> get_array(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> get_dictionary(std::string_view key) const override;
    void put_name(std::string_view key, std::string_view name) override;
    void put_number(std::string_view key, double value) override;
    void put_string(std::string_view key, std::string_view bytes) override;
    void put_text(std::string_view key, std::string_view utf8) override;
    void put_bool(std::string_view key, bool value) override;
    std::unique_ptr<pc_array> put_array(std::string_view key) override;
    std::unique_ptr<pc_dictionary> put_dictionary(std::string_view key) override;
    void put_reference(std::string_view key, const pc_dictionary& indirect) override;
    void erase(std::string_view key) override;
    bool is_reference(std::string_view key) const override;
    std::unique_ptr<pc_dictionary> new_indirect_dictionary() override;
    bool is_indirect() const override;
    bool same_object(const pc_dictionary& other) const override;

    // Lets the kit's own code reach the wrapped object, as push_reference and put_reference do to
    // store it.
    const Obj& obj() const { return _dict; }
    // Gives a mutable document even from a const adapter, since the adapter only points to it.
    Document& document() const { return *_doc; }

private:
    Document* _doc;
    Obj _dict;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_PC_DICTIONARY_H

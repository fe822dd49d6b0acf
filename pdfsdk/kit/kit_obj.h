// kit::Obj: a PDF object of a kit document (null, boolean, number, name,
// string, array, dictionary, stream, or a reference to an indirect object).
// Readers of the wrong type give the type's empty value, as MuPDF does.
#ifndef KESTROVA_PDFSDK_KIT_OBJ_H
#define KESTROVA_PDFSDK_KIT_OBJ_H

#include "kit_document_core.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

enum class ObjType { Null, Bool, Int, Real, Name, String, Array, Dict };

class Obj {
public:
    Obj() = default;
    Obj(CorePtr core, pdf_obj* obj); // takes over one reference of obj
    Obj(const Obj& other);
    Obj(Obj&& other) noexcept;
    Obj& operator=(Obj other) noexcept;
    ~Obj();

    bool is_null() const;
    ObjType type() const; // of the resolved object
    bool is_indirect() const;
    bool is_stream() const;
    int object_number() const; // 0 unless a reference or an indirect object
    int generation() const;
    Obj resolve() const;

    bool to_bool() const;
    long long to_int() const;
    double to_real() const; // numbers of either kind
    std::string to_name() const;
    std::string to_bytes() const; // a string's bytes
    std::string to_text() const;  // a text string as UTF-8

    // Arrays.
    int size() const; // elements of an array, entries of a dictionary
    Obj at(int index) const;
    void push(const Obj& value);
    void put(int index, const Obj& value);
    void insert(int index, const Obj& value);
    void erase(int index);

    // Dictionaries.
    Obj get(std::string_view key) const;
    std::string key_at(int index) const;
    Obj value_at(int index) const;
    void put(std::string_view key, const Obj& value);
    // A new array of these numbers under the key.
    void put_numbers(std::string_view key, const std::vector<double>& values);
    void erase(std::string_view key);

    // Streams: the decoded bytes, the stored (still filtered) bytes, and a
    // replacement of the stored bytes (filters left to the dictionary).
    std::vector<unsigned char> stream_bytes() const;
    std::vector<unsigned char> raw_stream_bytes() const;
    void set_stream_bytes(const std::vector<unsigned char>& bytes, bool compressed);

    pdf_obj* handle() const { return _obj; }
    const CorePtr& core() const { return _core; }

private:
    CorePtr _core;
    pdf_obj* _obj = nullptr;
};

} // namespace kit

#endif // KESTROVA_PDFSDK_KIT_OBJ_H

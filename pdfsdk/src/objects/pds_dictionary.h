// CPdsDictionary: a dictionary object, or the dictionary of a stream.
// set_element, clear_element and remove_element are the only way the engine
// changes a dictionary, in the order every recorded change follows. Keys
// enumerate in byte order without reordering the dictionary itself.
#ifndef KESTROVA_PDFSDK_PDS_DICTIONARY_H
#define KESTROVA_PDFSDK_PDS_DICTIONARY_H

#include "objects/pds_object.h"

#include <string>
#include <string_view>
#include <vector>

class CPdsStream;

class CPdsDictionary final : public CPdsObjectOf<CPdsDictionaryBase> {
public:
    CPdsDictionary(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsDictionary, id, gen, modified)
    {
    }

    bool Known(const char16_t* key) override;
    int GetNumKeys() override;
    int GetKey(int index, char16_t* buffer, int len) override;
    PdsObject* Get(const char16_t* key) override;
    bool Put(const char16_t* key, PdsObject* value) override;
    bool PutBool(const char16_t* key, bool value) override;
    bool PutName(const char16_t* key, const char16_t* value) override;
    bool PutString(const char16_t* key, const char16_t* value) override;
    bool PutNumber(const char16_t* key, float value) override;
    bool GetRect(const char16_t* key, PdfRect* rect) override;
    bool PutRect(const char16_t* key, const PdfRect* rect) override;
    bool GetMatrix(const char16_t* key, PdfMatrix* matrix) override;
    bool PutMatrix(const char16_t* key, const PdfMatrix* matrix) override;
    PdsDictionary* PutDict(const char16_t* key) override;
    PdsArray* PutArray(const char16_t* key) override;
    PdsDictionary* GetDictionary(const char16_t* key) override;
    PdsArray* GetArray(const char16_t* key) override;
    PdsStream* GetStream(const char16_t* key) override;
    int GetString(const char16_t* key, char* buffer, int len) override;
    int GetText(const char16_t* key, char16_t* buffer, int len) override;
    float GetNumber(const char16_t* key) override;
    int GetInteger(const char16_t* key, int default_value) override;
    bool GetBoolean(const char16_t* key, bool default_value) override;
    bool RemoveKey(const char16_t* key) override;

    // The stream this is the dictionary of, or null.
    CPdsStream* stream() const noexcept { return _stream; }
    void set_stream(CPdsStream* stream) noexcept { _stream = stream; }

    // Keys hold with a null value too.
    bool has_key(std::string_view key) const;
    // The value as stored (a reference stays a reference), null when absent.
    pdf_obj* raw_element(std::string_view key) const;
    // The value's wrapper with references followed, or null.
    CPdsObject* element(std::string_view key);
    // The keys in ascending byte order.
    const std::vector<std::string>& sorted_keys();

    // Stores element under key, replacing any value.
    void set_element(std::string_view key, pdf_obj* element);
    // Sets key to nothing: the key goes when present; recorded and emitted
    // either way.
    void clear_element(std::string_view key);
    // Removes key; false, with no event and no entry, when it is absent.
    bool remove_element(std::string_view key);

private:
    CPdsObject& put_new(std::string_view key, PdfObjPtr obj);
    void changed() noexcept;

    CPdsStream* _stream = nullptr;
    std::vector<std::string> _sorted_keys;
    bool _sorted_keys_valid = false;
};

// The dictionary behind an object wrapper (a stream's dictionary for a
// stream), or null for another kind.
CPdsDictionary* as_dictionary(CPdsObject* object) noexcept;

#endif // KESTROVA_PDFSDK_PDS_DICTIONARY_H

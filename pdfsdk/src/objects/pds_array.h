// CPdsArray: an array object. insert_element, set_element and
// remove_element are the only way the engine changes an array: each emits
// will-change, records an undo entry, writes through MuPDF, marks the array
// and its document modified and emits did-change.
#ifndef KESTROVA_PDFSDK_PDS_ARRAY_H
#define KESTROVA_PDFSDK_PDS_ARRAY_H

#include "objects/pds_object.h"

class CPdsDictionary;
class CPdsStream;

class CPdsArray final : public CPdsObjectOf<CPdsArrayBase> {
public:
    CPdsArray(CPdsObjectRegistry& registry, pdf_obj* obj, int id, int gen, bool modified)
        : CPdsObjectOf(registry, obj, kPdsArray, id, gen, modified)
    {
    }

    int GetNumObjects() override;
    PdsObject* Get(int index) override;
    bool Put(int index, PdsObject* value) override;
    bool PutNumber(int index, float value) override;
    bool PutName(int index, const char16_t* value) override;
    bool PutString(int index, const char16_t* value) override;
    bool Insert(int index, PdsObject* value) override;
    PdsDictionary* InsertDict(int index) override;
    PdsArray* InsertArray(int index) override;
    bool RemoveNth(int index) override;
    PdsDictionary* GetDictionary(int index) override;
    PdsArray* GetArray(int index) override;
    PdsStream* GetStream(int index) override;
    int GetString(int index, char* buffer, int len) override;
    int GetText(int index, char16_t* buffer, int len) override;
    float GetNumber(int index) override;
    int GetInteger(int index) override;

    int count() const;
    // The element as stored (a reference stays a reference), null past the end.
    pdf_obj* raw_element(int index) const;
    // The element's wrapper with references followed, or null.
    CPdsObject* element(int index);

    // Inserts before index; at the count it appends, past it the gap is
    // filled with null objects.
    void insert_element(int index, pdf_obj* element);
    // Replaces the element at index; nothing happens past the end.
    void set_element(int index, pdf_obj* element);
    // Removes the element at index; nothing happens past the end.
    void remove_element(int index);

private:
    // Stores a new element made here: replaces below the count, inserts
    // otherwise (the rule of the Put operations).
    CPdsObject& put_new(int index, PdfObjPtr obj);
    void put_element(int index, pdf_obj* element);
};

// The array behind an object wrapper, or null for another kind.
CPdsArray* as_array(CPdsObject* object) noexcept;

#endif // KESTROVA_PDFSDK_PDS_ARRAY_H

// Undo entries: what a change of an array, dictionary or stream records into
// the innermost open undo step. execute puts the recorded state back through
// the ordinary mutators, so the step records the opposite change in turn
// (that is how executing a step a second time redoes it).
//
// Entries hold their object's wrapper together with the registry's lifetime:
// an entry whose document has gone does nothing.
#ifndef KESTROVA_PDFSDK_PDS_UNDO_ENTRY_H
#define KESTROVA_PDFSDK_PDS_UNDO_ENTRY_H

#include "objects/pds_object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CPdsArray;
class CPdsDictionary;
class CPdsStream;

class CPdsUndoEntry {
public:
    virtual ~CPdsUndoEntry() = default;
    virtual void execute() = 0;
    // The registry of the document whose object the entry changes, null
    // once that document has gone (or when the entry does not say).
    virtual CPdsObjectRegistry* changed_registry() const noexcept { return nullptr; }

protected:
    CPdsUndoEntry() = default;
    CPdsUndoEntry(const CPdsUndoEntry&) = delete;
    CPdsUndoEntry& operator=(const CPdsUndoEntry&) = delete;
};

// A wrapper held by an entry, or null once its document has gone.
template <class T>
class CPdsObjectLink {
public:
    explicit CPdsObjectLink(T& object);
    T* get() const noexcept { return _alive.expired() ? nullptr : _object; }

private:
    T* _object;
    std::weak_ptr<const void> _alive;
};

class CPdsArrayUndoEntry final : public CPdsUndoEntry {
public:
    enum Operation : std::int32_t { kReplace = 0, kInsert = 1, kRemove = 2 };

    // element: the element replaced or removed (kept); none for an insert.
    CPdsArrayUndoEntry(CPdsArray& array, int index, Operation operation, pdf_obj* element);
    void execute() override;
    CPdsObjectRegistry* changed_registry() const noexcept override;

    int index() const noexcept { return _index; }
    Operation operation() const noexcept { return _operation; }

private:
    CPdsObjectLink<CPdsArray> _array;
    int _index;
    Operation _operation;
    PdfObjPtr _element;
};

class CPdsDictionaryUndoEntry final : public CPdsUndoEntry {
public:
    // had_value false: the key was absent. MuPDF stores a null value as no
    // pointer at all, so old_value alone cannot tell.
    CPdsDictionaryUndoEntry(CPdsDictionary& dict, std::string_view key, bool had_value, pdf_obj* old_value);
    void execute() override;
    CPdsObjectRegistry* changed_registry() const noexcept override;

    const std::string& key() const noexcept { return _key; }

private:
    CPdsObjectLink<CPdsDictionary> _dict;
    std::string _key;
    bool _had_value;
    PdfObjPtr _old_value;
};

class CPdsStreamUndoEntry final : public CPdsUndoEntry {
public:
    // filter: a copy of the old "Filter" entry, or none.
    CPdsStreamUndoEntry(CPdsStream& stream, std::vector<std::uint8_t> raw_data, bool in_memory, PdfObjPtr filter);
    void execute() override;
    CPdsObjectRegistry* changed_registry() const noexcept override;

    bool was_in_memory() const noexcept { return _in_memory; }

private:
    CPdsObjectLink<CPdsStream> _stream;
    std::vector<std::uint8_t> _raw_data;
    // Data put back is held in memory; MuPDF's data from the file equals it.
    bool _in_memory;
    PdfObjPtr _filter;
};

#endif // KESTROVA_PDFSDK_PDS_UNDO_ENTRY_H

/*
 * Restores arrays, dictionaries and streams from recorded state. Every entry reaches its object
 * through a CPdsObjectLink and checks it for null first, so after the registry has gone execute
 * returns silently and changed_registry gives null. Old elements are held by the entry itself, so
 * they outlive their removal from the container.
 */
#include "objects/pds_undo_entry.h"

#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"
#include "sdk/ps_fz_context.h"

// The link watches the registry, not the object, so a wrapper must live as long as its registry.
template <class T>
CPdsObjectLink<T>::CPdsObjectLink(T& object)
    : _object(&object)
    , _alive(object.registry().lifetime())
{
}

// The constructor is defined in this source file, so a link to a further type needs its own line
// here to be constructed elsewhere.
template class CPdsObjectLink<CPdsArray>;
template class CPdsObjectLink<CPdsDictionary>;
template class CPdsObjectLink<CPdsStream>;

CPdsArrayUndoEntry::CPdsArrayUndoEntry(CPdsArray& array, int index, Operation operation, pdf_obj* element)
    : _array(array)
    , _index(index)
    , _operation(operation)
    , _element(pdf_keep(element))
{
}

CPdsObjectRegistry* CPdsArrayUndoEntry::changed_registry() const noexcept
{
    CPdsArray* array = _array.get();
    return array ? &array->registry() : nullptr;
}

void CPdsArrayUndoEntry::execute()
{
    CPdsArray* array = _array.get();
    if (!array)
        return;
    switch (_operation) {
    case kReplace:
        array->set_element(_index, _element.get());
        break;
    case kInsert:
        // From [a, null, null, x] with index 3, removing x leaves two trailing nulls, which the
        // loop strips to give [a].
        array->remove_element(_index);
        // Nulls that filled a gap before the inserted element go with it.
        for (int last = array->count() - 1; last >= 0 && array->raw_element(last) == PDF_NULL; --last)
            array->remove_element(last);
        break;
    case kRemove:
        array->insert_element(_index, _element.get());
        break;
    }
}

CPdsDictionaryUndoEntry::CPdsDictionaryUndoEntry(CPdsDictionary& dict, std::string_view key, bool had_value,
                                                 pdf_obj* old_value)
    : _dict(dict)
    , _key(key)
    , _had_value(had_value)
    , _old_value(pdf_keep(old_value))
{
}

CPdsObjectRegistry* CPdsDictionaryUndoEntry::changed_registry() const noexcept
{
    CPdsDictionary* dict = _dict.get();
    return dict ? &dict->registry() : nullptr;
}

void CPdsDictionaryUndoEntry::execute()
{
    CPdsDictionary* dict = _dict.get();
    if (!dict)
        return;
    if (_had_value)
        dict->set_element(_key, _old_value.get());
    else
        dict->clear_element(_key);
}

CPdsStreamUndoEntry::CPdsStreamUndoEntry(CPdsStream& stream, std::vector<std::uint8_t> raw_data, bool in_memory,
                                         PdfObjPtr filter)
    : _stream(stream)
    , _raw_data(std::move(raw_data))
    , _in_memory(in_memory)
    , _filter(std::move(filter))
{
}

CPdsObjectRegistry* CPdsStreamUndoEntry::changed_registry() const noexcept
{
    CPdsStream* stream = _stream.get();
    return stream ? &stream->registry() : nullptr;
}

void CPdsStreamUndoEntry::execute()
{
    CPdsStream* stream = _stream.get();
    if (!stream)
        return;
    // Data first: while a step records, set_data saves the current Filter beside the current data,
    // and the two would not match if Filter were already restored.
    stream->set_data(_raw_data, true);
    if (_filter) {
        stream->dict().set_element("Filter", _filter.get());
    } else {
        // No saved filter means the old data had none; a leftover one would be applied to it when
        // decoding.
        stream->dict().clear_element("Filter");
    }
}

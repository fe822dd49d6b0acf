#include "objects/pds_array.h"

#include "sdk/pdf_text.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_undo_entry.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>

namespace {

constexpr const char* kChange = "CPdsArray::change";

void check_index(int index, const char* function)
{
    if (index < 0)
        KV_PDF_RAISE(function, kPdfErrorIndexOutOfBounds);
}

} // namespace

CPdsArray* as_array(CPdsObject* object) noexcept
{
    return object && object->kind() == kPdsArray ? static_cast<CPdsArray*>(object) : nullptr;
}

int CPdsArray::count() const
{
    return fz_guard(ctx(), "CPdsArray::count", kPdfErrorUnknown, [this]() noexcept { return pdf_array_len(ctx(), obj()); });
}

pdf_obj* CPdsArray::raw_element(int index) const
{
    return fz_guard(ctx(), "CPdsArray::element", kPdfErrorUnknown, [&]() noexcept { return pdf_array_get(ctx(), obj(), index); });
}

CPdsObject* CPdsArray::element(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    pdf_obj* raw = raw_element(index);
    // MuPDF stores a null element as no pointer at all.
    if (raw == PDF_NULL)
        return registry().wrap_null(*this);
    return registry().wrap(raw, this);
}

// The mutators.

void CPdsArray::insert_element(int index, pdf_obj* element)
{
    const int old_count = count();
    if (index < 0)
        return;
    emit(kEventWillChange, {}, index);
    fz_guard(ctx(), kChange, kPdfErrorUnknown, [&]() noexcept {
        if (index < old_count) {
            pdf_array_insert(ctx(), obj(), element, index);
        } else {
            for (int i = old_count; i < index; ++i)
                pdf_array_push(ctx(), obj(), PDF_NULL);
            pdf_array_push(ctx(), obj(), element);
        }
    });
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsArrayUndoEntry>(*this, index, CPdsArrayUndoEntry::kInsert, nullptr));
    registry().link(element, *this);
    mark_modified();
    emit(kEventDidChange, {}, index);
}

void CPdsArray::set_element(int index, pdf_obj* element)
{
    if (index < 0 || index >= count())
        return;
    emit(kEventWillChange, {}, index);
    PdfObjPtr old = pdf_keep(raw_element(index));
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsArrayUndoEntry>(*this, index, CPdsArrayUndoEntry::kReplace, old.get()));
    fz_guard(ctx(), kChange, kPdfErrorUnknown, [&]() noexcept { pdf_array_put(ctx(), obj(), index, element); });
    registry().unlink(old.get(), *this);
    registry().link(element, *this);
    mark_modified();
    emit(kEventDidChange, {}, index);
}

void CPdsArray::remove_element(int index)
{
    if (index < 0 || index >= count())
        return;
    emit(kEventWillChange, {}, index);
    PdfObjPtr old = pdf_keep(raw_element(index));
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsArrayUndoEntry>(*this, index, CPdsArrayUndoEntry::kRemove, old.get()));
    fz_guard(ctx(), kChange, kPdfErrorUnknown, [&]() noexcept { pdf_array_delete(ctx(), obj(), index); });
    registry().unlink(old.get(), *this);
    mark_modified();
    emit(kEventDidChange, {}, index);
}

void CPdsArray::put_element(int index, pdf_obj* element)
{
    if (index < count())
        set_element(index, element);
    else
        insert_element(index, element);
}

CPdsObject& CPdsArray::put_new(int index, PdfObjPtr obj)
{
    pdf_obj* element = obj.get();
    CPdsObject* value = registry().adopt(std::move(obj), this);
    put_element(index, element);
    return *value;
}

// The interface.

int CPdsArray::GetNumObjects()
{
    return count();
}

PdsObject* CPdsArray::Get(int index)
{
    if (index < 0 || index >= count())
        KV_PDF_RAISE("CPdsArray::Get", kPdfErrorIndexOutOfBounds);
    CPdsObject* value = element(index);
    if (!value)
        KV_PDF_RAISE("CPdsArray::Get", kPdfErrorObjectNotFound);
    return value->handle();
}

bool CPdsArray::Put(int index, PdsObject* value)
{
    check_index(index, "CPdsArray::Put");
    CPdsObject& object = pds_placeable(value, "CPdsArray::Put");
    PdfObjPtr element = registry().placement_element(object, *this);
    put_element(index, element.get());
    registry().placed(object, *this);
    return true;
}

bool CPdsArray::PutNumber(int index, float value)
{
    check_index(index, "CPdsArray::PutNumber");
    put_new(index, pds_new_real(ctx(), value));
    return true;
}

bool CPdsArray::PutName(int index, const char16_t* value)
{
    check_index(index, "CPdsArray::PutName");
    if (!value)
        KV_PDF_RAISE("CPdsArray::PutName", kPdfErrorMalformedInput);
    put_new(index, pds_new_name(ctx(), to_utf8_bytestring(value)));
    return true;
}

bool CPdsArray::PutString(int index, const char16_t* value)
{
    check_index(index, "CPdsArray::PutString");
    if (!value)
        KV_PDF_RAISE("CPdsArray::PutString", kPdfErrorMalformedInput);
    put_new(index, pds_new_text_string(ctx(), wide_view(value)));
    return true;
}

bool CPdsArray::Insert(int index, PdsObject* value)
{
    check_index(index, "CPdsArray::Insert");
    CPdsObject& object = pds_placeable(value, "CPdsArray::Insert");
    PdfObjPtr element = registry().placement_element(object, *this);
    insert_element(std::min(index, count()), element.get());
    registry().placed(object, *this);
    return true;
}

PdsDictionary* CPdsArray::InsertDict(int index)
{
    check_index(index, "CPdsArray::InsertDict");
    PdfObjPtr dict = pds_new_dict(ctx(), registry().doc());
    pdf_obj* element = dict.get();
    auto* value = as_dictionary(registry().adopt(std::move(dict), this));
    insert_element(std::min(index, count()), element);
    return value;
}

PdsArray* CPdsArray::InsertArray(int index)
{
    check_index(index, "CPdsArray::InsertArray");
    PdfObjPtr array = pds_new_array(ctx(), registry().doc());
    pdf_obj* element = array.get();
    auto* value = as_array(registry().adopt(std::move(array), this));
    insert_element(std::min(index, count()), element);
    return value;
}

bool CPdsArray::RemoveNth(int index)
{
    if (index < 0 || index >= count())
        KV_PDF_RAISE("CPdsArray::RemoveNth", kPdfErrorIndexOutOfBounds);
    remove_element(index);
    return true;
}

PdsDictionary* CPdsArray::GetDictionary(int index)
{
    check_index(index, "CPdsArray::GetDictionary");
    return as_dictionary(element(index));
}

PdsArray* CPdsArray::GetArray(int index)
{
    check_index(index, "CPdsArray::GetArray");
    return as_array(element(index));
}

PdsStream* CPdsArray::GetStream(int index)
{
    check_index(index, "CPdsArray::GetStream");
    return as_stream(element(index));
}

int CPdsArray::GetString(int index, char* buffer, int len)
{
    if (index < 0 || index >= count())
        return copy_bytes_to_buffer({}, buffer, len);
    return copy_bytes_to_buffer(pds_value_bytes(ctx(), raw_element(index)), buffer, len);
}

int CPdsArray::GetText(int index, char16_t* buffer, int len)
{
    if (index < 0 || index >= count())
        return copy_wstring_to_buffer({}, buffer, len);
    return copy_wstring_to_buffer(pds_value_text(ctx(), raw_element(index)), buffer, len);
}

float CPdsArray::GetNumber(int index)
{
    if (index < 0 || index >= count())
        return 0;
    return pds_value_number(ctx(), raw_element(index));
}

int CPdsArray::GetInteger(int index)
{
    if (index < 0 || index >= count())
        return 0;
    return pds_value_integer(ctx(), raw_element(index));
}

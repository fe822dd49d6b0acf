#include "objects/pds_dictionary.h"

#include "sdk/pdf_text.h"
#include "sdk/pdf_utils.h"
#include "objects/pds_array.h"
#include "objects/pds_change_tracking.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_object_value.h"
#include "objects/pds_stream.h"
#include "objects/pds_undo_entry.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr const char* kDictionaryChange = "CPdsDictionary::change";

std::string key_bytes(const char16_t* key, const char* function)
{
    if (!key)
        KV_PDF_RAISE(function, kPdfErrorMalformedInput);
    return to_utf8_bytestring(key);
}

// The numbers of an array value of exactly count elements (references
// followed), or nothing.
template <std::size_t N>
bool read_numbers(fz_context* ctx, pdf_obj* value, std::array<float, N>& out)
{
    pdf_obj* array = pds_resolve(ctx, value);
    const int count = fz_guard(ctx, "CPdsDictionary::read_numbers", kPdfErrorUnknown, [&]() noexcept {
        return pdf_is_array(ctx, array) ? pdf_array_len(ctx, array) : -1;
    });
    if (count != static_cast<int>(N))
        return false;
    for (std::size_t i = 0; i < N; ++i)
        out[i] = pds_value_number(ctx, fz_guard(ctx, "CPdsDictionary::read_numbers", kPdfErrorUnknown, [&]() noexcept {
            return pdf_array_get(ctx, array, static_cast<int>(i));
        }));
    return true;
}

} // namespace

CPdsDictionary* as_dictionary(CPdsObject* object) noexcept
{
    if (!object)
        return nullptr;
    if (object->kind() == kPdsDictionary)
        return static_cast<CPdsDictionary*>(object);
    if (object->kind() == kPdsStream)
        return &static_cast<CPdsStream*>(object)->dict();
    return nullptr;
}

bool CPdsDictionary::has_key(std::string_view key) const
{
    if (raw_element(key))
        return true;
    // MuPDF keeps a null value as no value; look for the key itself.
    const std::string text(key);
    return fz_guard(ctx(), "CPdsDictionary::has_key", kPdfErrorUnknown, [&]() noexcept {
        const int len = pdf_dict_len(ctx(), obj());
        for (int i = 0; i < len; ++i) {
            const char* name = pdf_to_name(ctx(), pdf_dict_get_key(ctx(), obj(), i));
            if (name && text == name)
                return true;
        }
        return false;
    });
}

pdf_obj* CPdsDictionary::raw_element(std::string_view key) const
{
    const std::string text(key);
    return fz_guard(ctx(), "CPdsDictionary::element", kPdfErrorUnknown, [&]() noexcept { return pdf_dict_gets(ctx(), obj(), text.c_str()); });
}

CPdsObject* CPdsDictionary::element(std::string_view key)
{
    return registry().wrap(raw_element(key), this);
}

const std::vector<std::string>& CPdsDictionary::sorted_keys()
{
    const int len = fz_guard(ctx(), "CPdsDictionary::sorted_keys", kPdfErrorUnknown, [this]() noexcept { return pdf_dict_len(ctx(), obj()); });
    if (_sorted_keys_valid && std::cmp_equal(_sorted_keys.size(), len))
        return _sorted_keys;
    _sorted_keys.clear();
    _sorted_keys.reserve(static_cast<std::size_t>(len));
    for (int i = 0; i < len; ++i) {
        pdf_obj* key = fz_guard(ctx(), "CPdsDictionary::sorted_keys", kPdfErrorUnknown, [&]() noexcept { return pdf_dict_get_key(ctx(), obj(), i); });
        _sorted_keys.push_back(pds_name_bytes(ctx(), key));
    }
    // std::string compares as unsigned bytes, the order keys enumerate in.
    std::sort(_sorted_keys.begin(), _sorted_keys.end());
    _sorted_keys_valid = true;
    return _sorted_keys;
}

void CPdsDictionary::changed() noexcept
{
    _sorted_keys_valid = false;
    if (_stream)
        _stream->invalidate_decoded();
}

// The mutators.

void CPdsDictionary::set_element(std::string_view key, pdf_obj* element)
{
    const bool had = has_key(key);
    PdfObjPtr old = pdf_keep(raw_element(key));
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsDictionaryUndoEntry>(*this, key, had, old.get()));
    emit(kEventWillChange, key, -1);
    PdfObjPtr name = pds_new_name(ctx(), key);
    fz_guard(ctx(), kDictionaryChange, kPdfErrorUnknown,
             [&]() noexcept { pdf_dict_put(ctx(), obj(), name.get(), element); });
    changed();
    registry().unlink(old.get(), *this);
    registry().link(element, *this);
    mark_modified();
    emit(kEventDidChange, key, -1);
}

void CPdsDictionary::clear_element(std::string_view key)
{
    const bool had = has_key(key);
    PdfObjPtr old = pdf_keep(raw_element(key));
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsDictionaryUndoEntry>(*this, key, had, old.get()));
    emit(kEventWillChange, key, -1);
    if (had) {
        registry().unlink(old.get(), *this);
        mark_modified();
        const std::string text(key);
        fz_guard(ctx(), kDictionaryChange, kPdfErrorUnknown,
                 [&]() noexcept { pdf_dict_dels(ctx(), obj(), text.c_str()); });
        changed();
    }
    emit(kEventDidChange, key, -1);
}

bool CPdsDictionary::remove_element(std::string_view key)
{
    if (!has_key(key))
        return false;
    PdfObjPtr old = pdf_keep(raw_element(key));
    if (CPdsUndoRecorder* step = CPdsChangeTracking::recording_step())
        step->add_entry(std::make_unique<CPdsDictionaryUndoEntry>(*this, key, true, old.get()));
    emit(kEventWillChange, key, -1);
    const std::string text(key);
    fz_guard(ctx(), kDictionaryChange, kPdfErrorUnknown, [&]() noexcept { pdf_dict_dels(ctx(), obj(), text.c_str()); });
    changed();
    registry().unlink(old.get(), *this);
    mark_modified();
    emit(kEventDidChange, key, -1);
    return true;
}

CPdsObject& CPdsDictionary::put_new(std::string_view key, PdfObjPtr obj)
{
    pdf_obj* element = obj.get();
    CPdsObject* value = registry().adopt(std::move(obj), this);
    set_element(key, element);
    return *value;
}

// The interface.

bool CPdsDictionary::Known(const char16_t* key)
{
    return has_key(key_bytes(key, "CPdsDictionary::Known"));
}

int CPdsDictionary::GetNumKeys()
{
    return num_cast<int>(sorted_keys().size());
}

int CPdsDictionary::GetKey(int index, char16_t* buffer, int len)
{
    const auto& keys = sorted_keys();
    if (index < 0 || std::cmp_greater_equal(index, keys.size()))
        KV_PDF_RAISE("CPdsDictionary::GetKey", kPdfErrorIndexOutOfBounds);
    return copy_pdf_text_to_buffer(keys[static_cast<std::size_t>(index)], buffer, len);
}

PdsObject* CPdsDictionary::Get(const char16_t* key)
{
    CPdsObject* value = element(key_bytes(key, "CPdsDictionary::Get"));
    return value ? value->handle() : nullptr;
}

bool CPdsDictionary::Put(const char16_t* key, PdsObject* value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::Put");
    CPdsObject& object = pds_placeable(value, "CPdsDictionary::Put");
    PdfObjPtr element = registry().placement_element(object, *this);
    set_element(name, element.get());
    registry().placed(object, *this);
    return true;
}

bool CPdsDictionary::PutBool(const char16_t* key, bool value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutBool");
    put_new(name, pds_new_bool(ctx(), value));
    return true;
}

bool CPdsDictionary::PutName(const char16_t* key, const char16_t* value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutName");
    if (!value)
        KV_PDF_RAISE("CPdsDictionary::PutName", kPdfErrorMalformedInput);
    put_new(name, pds_new_name(ctx(), to_utf8_bytestring(value)));
    return true;
}

bool CPdsDictionary::PutString(const char16_t* key, const char16_t* value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutString");
    if (!value)
        KV_PDF_RAISE("CPdsDictionary::PutString", kPdfErrorMalformedInput);
    put_new(name, pds_new_text_string(ctx(), wide_view(value)));
    return true;
}

bool CPdsDictionary::PutNumber(const char16_t* key, float value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutNumber");
    put_new(name, pds_new_real(ctx(), value));
    return true;
}

bool CPdsDictionary::GetRect(const char16_t* key, PdfRect* rect)
{
    const std::string name = key_bytes(key, "CPdsDictionary::GetRect");
    if (!rect)
        KV_PDF_RAISE("CPdsDictionary::GetRect", kPdfErrorMalformedInput);
    std::array<float, 4> v{};
    if (!read_numbers(ctx(), raw_element(name), v))
        v = {};
    // The file order is left, bottom, right, top.
    *rect = PdfRect{v[0], v[3], v[2], v[1]};
    return true;
}

bool CPdsDictionary::PutRect(const char16_t* key, const PdfRect* rect)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutRect");
    if (!rect)
        KV_PDF_RAISE("CPdsDictionary::PutRect", kPdfErrorMalformedInput);
    PdfObjPtr array = pds_new_array(ctx(), registry().doc());
    for (const float v : {rect->left, rect->bottom, rect->right, rect->top}) {
        PdfObjPtr number = pds_new_real(ctx(), v);
        fz_guard(ctx(), kDictionaryChange, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx(), array.get(), number.get()); });
    }
    put_new(name, std::move(array));
    return true;
}

bool CPdsDictionary::GetMatrix(const char16_t* key, PdfMatrix* matrix)
{
    const std::string name = key_bytes(key, "CPdsDictionary::GetMatrix");
    if (!matrix)
        KV_PDF_RAISE("CPdsDictionary::GetMatrix", kPdfErrorMalformedInput);
    std::array<float, 6> v{};
    if (!read_numbers(ctx(), raw_element(name), v))
        v = {1, 0, 0, 1, 0, 0};
    *matrix = PdfMatrix{v[0], v[1], v[2], v[3], v[4], v[5]};
    return true;
}

bool CPdsDictionary::PutMatrix(const char16_t* key, const PdfMatrix* matrix)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutMatrix");
    if (!matrix)
        KV_PDF_RAISE("CPdsDictionary::PutMatrix", kPdfErrorMalformedInput);
    PdfObjPtr array = pds_new_array(ctx(), registry().doc());
    for (const float v : {matrix->a, matrix->b, matrix->c, matrix->d, matrix->e, matrix->f}) {
        PdfObjPtr number = pds_new_real(ctx(), v);
        fz_guard(ctx(), kDictionaryChange, kPdfErrorUnknown, [&]() noexcept { pdf_array_push(ctx(), array.get(), number.get()); });
    }
    put_new(name, std::move(array));
    return true;
}

PdsDictionary* CPdsDictionary::PutDict(const char16_t* key)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutDict");
    return as_dictionary(&put_new(name, pds_new_dict(ctx(), registry().doc())));
}

PdsArray* CPdsDictionary::PutArray(const char16_t* key)
{
    const std::string name = key_bytes(key, "CPdsDictionary::PutArray");
    return as_array(&put_new(name, pds_new_array(ctx(), registry().doc())));
}

PdsDictionary* CPdsDictionary::GetDictionary(const char16_t* key)
{
    return as_dictionary(element(key_bytes(key, "CPdsDictionary::GetDictionary")));
}

PdsArray* CPdsDictionary::GetArray(const char16_t* key)
{
    return as_array(element(key_bytes(key, "CPdsDictionary::GetArray")));
}

PdsStream* CPdsDictionary::GetStream(const char16_t* key)
{
    return as_stream(element(key_bytes(key, "CPdsDictionary::GetStream")));
}

int CPdsDictionary::GetString(const char16_t* key, char* buffer, int len)
{
    const std::string name = key_bytes(key, "CPdsDictionary::GetString");
    return copy_bytes_to_buffer(pds_value_bytes(ctx(), raw_element(name)), buffer, len);
}

int CPdsDictionary::GetText(const char16_t* key, char16_t* buffer, int len)
{
    const std::string name = key_bytes(key, "CPdsDictionary::GetText");
    return copy_wstring_to_buffer(pds_value_text(ctx(), raw_element(name)), buffer, len);
}

float CPdsDictionary::GetNumber(const char16_t* key)
{
    return pds_value_number(ctx(), raw_element(key_bytes(key, "CPdsDictionary::GetNumber")));
}

int CPdsDictionary::GetInteger(const char16_t* key, int default_value)
{
    const std::string name = key_bytes(key, "CPdsDictionary::GetInteger");
    if (!has_key(name))
        return default_value;
    return pds_value_integer(ctx(), raw_element(name));
}

bool CPdsDictionary::GetBoolean(const char16_t* key, bool default_value)
{
    pdf_obj* value = raw_element(key_bytes(key, "CPdsDictionary::GetBoolean"));
    // Only a boolean stored as such counts; a reference to one does not.
    if (value != PDF_TRUE && value != PDF_FALSE)
        return default_value;
    return value == PDF_TRUE;
}

bool CPdsDictionary::RemoveKey(const char16_t* key)
{
    return remove_element(key_bytes(key, "CPdsDictionary::RemoveKey"));
}

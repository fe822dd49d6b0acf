/*
 * Wraps a MuPDF object handle together with the core of its document, so that copies, reads and
 * edits share one set of rules. Readers return an empty value for a null handle, then take the
 * core's recursive mutex, fetch a context and go through KIT_FZ. Editing methods refuse a null
 * handle before locking and call touch() on the core ahead of the change. Objects borrowed from
 * MuPDF are kept before they go into a new Obj, whose destructor drops that reference.
 */
#include "kit_obj.h"

#include "kit_error.h"

namespace kit {

namespace {

using Lock = std::lock_guard<std::recursive_mutex>;

void need(bool condition, const char* what)
{
    if (!condition)
        KIT_FAIL(Error::kArgument, what);
}

} // namespace

// No keep happens here, so callers pass a kept or newly made object. A borrowed one would later be
// dropped without having been kept.
Obj::Obj(CorePtr core, pdf_obj* obj) : _core(std::move(core)), _obj(obj) {}

// _obj starts as null and is set under the lock, because keeping changes a reference count. A null
// source needs no core at all.
Obj::Obj(const Obj& other) : _core(other._core), _obj(nullptr)
{
    if (other._obj) {
        Lock hold(_core->mutex);
        _obj = pdf_keep_obj(_core->ctx(), other._obj);
    }
}

// Ownership moves without a count change, so no lock is needed. Clearing the source stops its
// destructor from dropping the object through a core it has given away.
Obj::Obj(Obj&& other) noexcept : _core(std::move(other._core)), _obj(other._obj)
{
    other._obj = nullptr;
}

// The parameter is already a copy or a moved value, so self-assignment works, and the old
// reference is dropped when the parameter dies.
Obj& Obj::operator=(Obj other) noexcept
{
    // Handle and core change places together, since a handle must be dropped through the core it
    // came with.
    std::swap(_core, other._core);
    std::swap(_obj, other._obj);
    return *this;
}

Obj::~Obj()
{
    if (!_obj)
        return;
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        // Members are destroyed after this body, so _core still supplies the mutex and the context
        // here.
        Lock hold(_core->mutex);
        pdf_drop_obj(_core->ctx(), _obj);
    } catch (...) {
        // No context for this thread: the object stays with MuPDF's store.
    }
}

bool Obj::is_null() const
{
    if (!_obj)
        return true;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_is_null(ctx, _obj)) != 0;
}

ObjType Obj::type() const
{
    if (!_obj)
        return ObjType::Null;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    pdf_obj* o = KIT_FZ(ctx, pdf_resolve_indirect_chain(ctx, _obj));
    if (KIT_FZ(ctx, pdf_is_bool(ctx, o)))
        return ObjType::Bool;
    if (KIT_FZ(ctx, pdf_is_int(ctx, o)))
        return ObjType::Int;
    if (KIT_FZ(ctx, pdf_is_real(ctx, o)))
        return ObjType::Real;
    if (KIT_FZ(ctx, pdf_is_name(ctx, o)))
        return ObjType::Name;
    if (KIT_FZ(ctx, pdf_is_string(ctx, o)))
        return ObjType::String;
    if (KIT_FZ(ctx, pdf_is_array(ctx, o)))
        return ObjType::Array;
    if (KIT_FZ(ctx, pdf_is_dict(ctx, o)))
        return ObjType::Dict;
    // Streams have no value of their own in ObjType: they come out as Dict above, and is_stream()
    // tells them apart.
    return ObjType::Null;
}

// Asks about the handle itself, unlike type(), which looks at what a reference leads to.
bool Obj::is_indirect() const
{
    if (!_obj)
        return false;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_is_indirect(ctx, _obj)) != 0;
}

bool Obj::is_stream() const
{
    if (!_obj)
        return false;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // A resolved object no longer reads as a stream: ask by number.
    return KIT_FZ(ctx, pdf_is_stream(ctx, _obj)) != 0;
}

int Obj::object_number() const
{
    if (!_obj)
        return 0;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const int num = KIT_FZ(ctx, pdf_to_num(ctx, _obj));
    // A resolved object has no reference number, so the number of the object it belongs to is
    // used: 12 0 R gives 12 before and after resolve().
    return num != 0 ? num : KIT_FZ(ctx, pdf_obj_parent_num(ctx, _obj));
}

int Obj::generation() const
{
    if (!_obj)
        return 0;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // The generation is read from the reference, so ask for it before resolving.
    return KIT_FZ(ctx, pdf_to_gen(ctx, _obj));
}

Obj Obj::resolve() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // The resolved object is borrowed from MuPDF, so it is kept before the new Obj takes it over.
    pdf_obj* o = KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_resolve_indirect_chain(ctx, _obj)));
    return Obj(_core, o);
}

bool Obj::to_bool() const
{
    if (!_obj)
        return false;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_to_bool(ctx, _obj)) != 0;
}

long long Obj::to_int() const
{
    if (!_obj)
        return 0;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_to_int64(ctx, _obj));
}

double Obj::to_real() const
{
    if (!_obj)
        return 0;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_to_real(ctx, _obj));
}

std::string Obj::to_name() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // The characters belong to the PDF object, so they are copied into the string while the lock
    // is held.
    return KIT_FZ(ctx, pdf_to_name(ctx, _obj));
}

std::string Obj::to_bytes() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const char* data = KIT_FZ(ctx, pdf_to_str_buf(ctx, _obj));
    const std::size_t length = KIT_FZ(ctx, pdf_to_str_len(ctx, _obj));
    // Pointer and length are passed together because PDF strings may hold zero bytes: a, 0, b
    // stays three bytes long.
    return std::string(data, length);
}

std::string Obj::to_text() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return KIT_FZ(ctx, pdf_to_text_string(ctx, _obj));
}

int Obj::size() const
{
    if (!_obj)
        return 0;
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // Dictionaries are tested first because pdf_array_len counts array elements and gives 0 for
    // other types, numbers and names included.
    if (KIT_FZ(ctx, pdf_is_dict(ctx, _obj)))
        return KIT_FZ(ctx, pdf_dict_len(ctx, _obj));
    return KIT_FZ(ctx, pdf_array_len(ctx, _obj));
}

Obj Obj::at(int index) const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // An index out of range yields a null Obj, since pdf_keep_obj passes null through. An entry
    // that is a reference stays one.
    return Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_array_get(ctx, _obj, index))));
}

void Obj::push(const Obj& value)
{
    // Tested before the lock, because a default Obj has no core whose mutex could be taken.
    need(_obj && value._obj, "push into no array");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    need(KIT_FZ(ctx, pdf_is_array(ctx, _obj)) != 0, "push into a non-array");
    KIT_FZ(ctx, pdf_array_push(ctx, _obj, value._obj));
}

void Obj::put(int index, const Obj& value)
{
    need(_obj && value._obj, "put into no array");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    // An array of 3 accepts 0 to 2. A non-array has length 0, so this test refuses it as well.
    need(index >= 0 && index < KIT_FZ(ctx, pdf_array_len(ctx, _obj)), "array index out of range");
    KIT_FZ(ctx, pdf_array_put(ctx, _obj, index, value._obj));
}

void Obj::insert(int index, const Obj& value)
{
    need(_obj && value._obj, "insert into no array");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    // Here the length itself is allowed: with 3 elements, index 3 adds at the end.
    need(index >= 0 && index <= KIT_FZ(ctx, pdf_array_len(ctx, _obj)), "array index out of range");
    // MuPDF takes the item before the index here, the reverse of pdf_array_put.
    KIT_FZ(ctx, pdf_array_insert(ctx, _obj, value._obj, index));
}

void Obj::erase(int index)
{
    need(_obj != nullptr, "erase from no array");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    need(index >= 0 && index < KIT_FZ(ctx, pdf_array_len(ctx, _obj)), "array index out of range");
    KIT_FZ(ctx, pdf_array_delete(ctx, _obj, index));
}

Obj Obj::get(std::string_view key) const
{
    if (!_obj)
        return {};
    // A string_view need not end in a zero byte, which the C call below relies on.
    const std::string name(key);
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    const char* k = name.c_str();
    return Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_dict_gets(ctx, _obj, k))));
}

std::string Obj::key_at(int index) const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // The index pairs with value_at() as long as the dictionary isn't edited in between.
    return KIT_FZ(ctx, pdf_to_name(ctx, pdf_dict_get_key(ctx, _obj, index)));
}

Obj Obj::value_at(int index) const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    return Obj(_core, KIT_FZ(ctx, pdf_keep_obj(ctx, pdf_dict_get_val(ctx, _obj, index))));
}

void Obj::put(std::string_view key, const Obj& value)
{
    // A null handle is refused as a value; to take a key out, use erase().
    need(_obj && value._obj, "put into no dictionary");
    const std::string name(key);
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    need(KIT_FZ(ctx, pdf_is_dict(ctx, _obj)) != 0, "put into a non-dictionary");
    const char* k = name.c_str();
    KIT_FZ(ctx, pdf_dict_puts(ctx, _obj, k, value._obj));
}

void Obj::put_numbers(std::string_view key, const std::vector<double>& values)
{
    need(_obj != nullptr, "put into no dictionary");
    const std::string name(key);
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    need(KIT_FZ(ctx, pdf_is_dict(ctx, _obj)) != 0, "put into a non-dictionary");
    const int n = static_cast<int>(values.size());
    // The local Obj owns the new array, so it is released if a later call throws. An empty vector
    // stores an empty array.
    Obj array(_core, KIT_FZ(ctx, pdf_new_array(ctx, doc, n)));
    pdf_obj* a = array.handle();
    for (const double v : values)
        KIT_FZ(ctx, pdf_array_push_real(ctx, a, v));
    const char* k = name.c_str();
    // The dictionary keeps its own reference, so the array outlives the local Obj.
    KIT_FZ(ctx, pdf_dict_puts(ctx, _obj, k, a));
}

void Obj::erase(std::string_view key)
{
    need(_obj != nullptr, "erase from no dictionary");
    const std::string name(key);
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    const char* k = name.c_str();
    // A key that isn't there is no error; the outline code relies on this when it clears links.
    KIT_FZ(ctx, pdf_dict_dels(ctx, _obj, k));
}

namespace {

std::vector<unsigned char> take_buffer(fz_context* ctx, fz_buffer* buffer)
{
    // Takes over the caller's buffer reference and releases it even if the vector's allocation
    // throws. The result is copied out before the destructor runs.
    struct Drop {
        fz_context* ctx;
        fz_buffer* buffer;
        ~Drop() { fz_drop_buffer(ctx, buffer); }
    } drop{ctx, buffer};
    unsigned char* data = nullptr;
    const std::size_t length = fz_buffer_storage(ctx, buffer, &data);
    return std::vector<unsigned char>(data, data + length);
}

} // namespace

std::vector<unsigned char> Obj::stream_bytes() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    // Needs the reference, not the result of resolve(). A null Obj gives no bytes, but any other
    // non-stream is an argument error.
    need(KIT_FZ(ctx, pdf_is_stream(ctx, _obj)) != 0, "not a stream");
    return take_buffer(ctx, KIT_FZ(ctx, pdf_load_stream(ctx, _obj)));
}

std::vector<unsigned char> Obj::raw_stream_bytes() const
{
    if (!_obj)
        return {};
    Lock hold(_core->mutex);
    fz_context* ctx = _core->ctx();
    need(KIT_FZ(ctx, pdf_is_stream(ctx, _obj)) != 0, "not a stream");
    return take_buffer(ctx, KIT_FZ(ctx, pdf_load_raw_stream(ctx, _obj)));
}

void Obj::set_stream_bytes(const std::vector<unsigned char>& bytes, bool compressed)
{
    need(_obj != nullptr, "no stream");
    Lock hold(_core->mutex);
    _core->touch();
    fz_context* ctx = _core->ctx();
    pdf_document* doc = _core->live();
    need(KIT_FZ(ctx, pdf_is_stream(ctx, _obj)) != 0, "not a stream");
    // MuPDF gets its own copy, so the caller's vector may change or go away afterwards.
    fz_buffer* buffer = KIT_FZ(ctx, fz_new_buffer_from_copied_data(ctx, bytes.data(), bytes.size()));
    struct Drop {
        fz_context* ctx;
        fz_buffer* buffer;
        ~Drop() { fz_drop_buffer(ctx, buffer); }
    } drop{ctx, buffer};
    // compressed says that the bytes are already encoded as the dictionary's filters describe.
    KIT_FZ(ctx, pdf_update_stream(ctx, doc, _obj, buffer, compressed ? 1 : 0));
}

} // namespace kit

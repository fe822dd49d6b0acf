/*
 * Lets the shared annotation conventions read and write engine objects through the pc_dictionary
 * and pc_array interfaces. Reads fetch an object and go through typed helpers that give none for a
 * missing key, a bad index or another type, so callers need no separate check. Writes convert keys
 * and text to QString and pass them on to the engine. Nested containers come back as new wrappers
 * owned by the caller, and a failed creation throws instead of giving null.
 */
#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"

#include "Kestrova.PDF.SDK.UWP/PdfDoc.h"
#include "Kestrova.PDF.SDK.UWP/PdsObject.h"

#include <cmath>
#include <stdexcept>

namespace Kestrova::Sdk {

namespace {

// The size is passed along because a string_view need not end in a zero byte.
QString Key(std::string_view key) { return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())); }
QString Utf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
// Latin-1 maps each byte to one character, so byte 0xE9 becomes U+00E9; read as UTF-8, such a byte
// would count as part of a longer sequence.
QString Bytes(std::string_view bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

// Checks the engine's type tag before the C++ class, so null, another type and an object of an
// unexpected class all give null.
template <typename T>
std::shared_ptr<T> As(const std::shared_ptr<PdsObject>& object, PdfObjectType type)
{
    if (!object || object->GetObjectType() != type)
        return nullptr;
    return std::dynamic_pointer_cast<T>(object);
}

std::optional<double> Number(const std::shared_ptr<PdsObject>& object)
{
    auto number = As<PdsNumber>(object, kPdsNumber);
    if (!number)
        return std::nullopt;
    const double value = number->GetValue();
    // Infinity and NaN count as no number, so callers can calculate with what they get.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<std::string> Name(const std::shared_ptr<PdsObject>& object)
{
    auto name = As<PdsName>(object, kPdsName);
    return name ? std::optional<std::string>(name->GetValue().toStdString()) : std::nullopt;
}

std::optional<std::string> StringBytes(const std::shared_ptr<PdsObject>& object)
{
    auto text = As<PdsString>(object, kPdsString);
    return text ? std::optional<std::string>(text->GetValue().toStdString()) : std::nullopt;
}

std::optional<std::string> Text(const std::shared_ptr<PdsObject>& object)
{
    auto text = As<PdsString>(object, kPdsString);
    return text ? std::optional<std::string>(text->GetText().toStdString()) : std::nullopt;
}

// References can only be made to engine objects, so another pc_dictionary implementation is
// refused. The result points into the argument and is valid only as long as that lives.
const PdsDictionary& EngineOf(const pc_dictionary& dict)
{
    const auto* engine = dynamic_cast<const SdkDictionary*>(&dict);
    if (!engine)
        throw std::invalid_argument("not an engine dictionary");
    return engine->Engine();
}

} // namespace

// Tells only that the key is known; a typed getter can still give none when the value has another
// type.
bool SdkDictionary::has(std::string_view key) const { return _dict.Known(Key(key)); }

std::optional<std::string> SdkDictionary::get_name(std::string_view key) const { return Name(_dict.Get(Key(key))); }

std::optional<double> SdkDictionary::get_number(std::string_view key) const { return Number(_dict.Get(Key(key))); }

std::optional<std::string> SdkDictionary::get_string(std::string_view key) const
{
    return StringBytes(_dict.Get(Key(key)));
}

std::optional<std::string> SdkDictionary::get_text(std::string_view key) const { return Text(_dict.Get(Key(key))); }

std::optional<bool> SdkDictionary::get_bool(std::string_view key) const
{
    auto value = As<PdsBoolean>(_dict.Get(Key(key)), kPdsBoolean);
    // Keeps a stored false apart from a missing entry, which gives none.
    return value ? std::optional<bool>(value->GetValue()) : std::nullopt;
}

std::unique_ptr<pc_array> SdkDictionary::get_array(std::string_view key) const
{
    auto array = _dict.GetArray(Key(key));
    return array ? std::make_unique<SdkArray>(std::move(*array)) : nullptr;
}

std::unique_ptr<pc_dictionary> SdkDictionary::get_dictionary(std::string_view key) const
{
    auto dict = _dict.GetDictionary(Key(key));
    return dict ? std::make_unique<SdkDictionary>(std::move(*dict)) : nullptr;
}

void SdkDictionary::put_name(std::string_view key, std::string_view name) { _dict.PutName(Key(key), Utf8(name)); }

void SdkDictionary::put_number(std::string_view key, double value)
{
    // The engine takes floats, so only about seven significant digits survive: 16777217 is stored
    // as 16777216.
    _dict.PutNumber(Key(key), static_cast<float>(value));
}

void SdkDictionary::put_string(std::string_view key, std::string_view bytes) { _dict.PutString(Key(key), Bytes(bytes)); }

void SdkDictionary::put_text(std::string_view key, std::string_view utf8) { _dict.PutString(Key(key), Utf8(utf8)); }

void SdkDictionary::put_bool(std::string_view key, bool value) { _dict.PutBool(Key(key), value); }

std::unique_ptr<pc_array> SdkDictionary::put_array(std::string_view key)
{
    auto array = _dict.PutArray(Key(key));
    if (!array)
        throw std::runtime_error("the engine made no array");
    return std::make_unique<SdkArray>(std::move(*array));
}

// The new dictionary is already under the key when it is returned; the caller fills it afterwards
// through the wrapper, as SdkMeasure::Put does.
std::unique_ptr<pc_dictionary> SdkDictionary::put_dictionary(std::string_view key)
{
    auto dict = _dict.PutDict(Key(key));
    if (!dict)
        throw std::runtime_error("the engine made no dictionary");
    return std::make_unique<SdkDictionary>(std::move(*dict));
}

void SdkDictionary::put_reference(std::string_view key, const pc_dictionary& indirect)
{
    // EngineOf runs before Put, so a foreign dictionary throws while the entry is still unchanged.
    _dict.Put(Key(key), &EngineOf(indirect));
}

void SdkDictionary::erase(std::string_view key) { _dict.RemoveKey(Key(key)); }

bool SdkDictionary::is_reference(std::string_view key) const
{
    auto object = _dict.Get(Key(key));
    // Indirect PDF objects have a positive object number, direct ones have none, so the number
    // tells them apart.
    return object && object->GetId() > 0;
}

// The dictionary belongs to the document but is under no key yet; the caller links it with
// put_reference or push_reference.
std::unique_ptr<pc_dictionary> SdkDictionary::new_indirect_dictionary()
{
    auto doc = _dict.GetDoc();
    auto dict = doc ? doc->CreateDictObject(true) : std::nullopt;
    if (!dict)
        throw std::runtime_error("the engine made no dictionary");
    return std::make_unique<SdkDictionary>(std::move(*dict));
}

bool SdkDictionary::is_indirect() const { return _dict.GetId() > 0; }

bool SdkDictionary::same_object(const pc_dictionary& other) const
{
    const auto* engine = dynamic_cast<const SdkDictionary*>(&other);
    // Compares object numbers, as two wrappers can stand for one object. Without the is_indirect
    // test all direct dictionaries would look alike; with it a direct one does not even equal
    // itself. Both sides have to come from one document, since numbers are unique only there.
    return engine && is_indirect() && engine->_dict.GetId() == _dict.GetId();
}

std::size_t SdkArray::size() const
{
    const std::int32_t count = _array.GetNumObjects();
    // A negative count becomes 0; cast directly, -1 would turn into the largest size_t and every
    // index would pass the checks below.
    return count > 0 ? static_cast<std::size_t>(count) : 0;
}

std::optional<double> SdkArray::get_number(std::size_t index) const
{
    // The index is compared at full width before it is narrowed: 4294967296 cast first would
    // become 0 and read the first entry.
    return index < size() ? Number(_array.Get(static_cast<std::int32_t>(index))) : std::nullopt;
}

std::optional<std::string> SdkArray::get_name(std::size_t index) const
{
    return index < size() ? Name(_array.Get(static_cast<std::int32_t>(index))) : std::nullopt;
}

std::optional<std::string> SdkArray::get_string(std::size_t index) const
{
    return index < size() ? StringBytes(_array.Get(static_cast<std::int32_t>(index))) : std::nullopt;
}

std::optional<std::string> SdkArray::get_text(std::size_t index) const
{
    return index < size() ? Text(_array.Get(static_cast<std::int32_t>(index))) : std::nullopt;
}

std::unique_ptr<pc_array> SdkArray::get_array(std::size_t index) const
{
    auto array = index < size() ? _array.GetArray(static_cast<std::int32_t>(index)) : std::nullopt;
    return array ? std::make_unique<SdkArray>(std::move(*array)) : nullptr;
}

std::unique_ptr<pc_dictionary> SdkArray::get_dictionary(std::size_t index) const
{
    auto dict = index < size() ? _array.GetDictionary(static_cast<std::int32_t>(index)) : std::nullopt;
    return dict ? std::make_unique<SdkDictionary>(std::move(*dict)) : nullptr;
}

void SdkArray::push_number(double value) { _array.PutNumber(End(), static_cast<float>(value)); }

void SdkArray::push_name(std::string_view name) { _array.PutName(End(), Utf8(name)); }

void SdkArray::push_string(std::string_view bytes) { _array.PutString(End(), Bytes(bytes)); }

void SdkArray::push_text(std::string_view utf8) { _array.PutString(End(), Utf8(utf8)); }

std::unique_ptr<pc_array> SdkArray::push_array()
{
    auto array = _array.InsertArray(End());
    if (!array)
        throw std::runtime_error("the engine made no array");
    return std::make_unique<SdkArray>(std::move(*array));
}

// Appends an empty dictionary and returns a wrapper for it, so entries are added after it is in
// the array.
std::unique_ptr<pc_dictionary> SdkArray::push_dictionary()
{
    auto dict = _array.InsertDict(End());
    if (!dict)
        throw std::runtime_error("the engine made no dictionary");
    return std::make_unique<SdkDictionary>(std::move(*dict));
}

void SdkArray::push_reference(const pc_dictionary& indirect) { _array.Insert(End(), &EngineOf(indirect)); }

void SdkArray::insert_number(std::size_t index, double value)
{
    auto doc = _array.GetDoc();
    // Insert takes an object, not a value, so the number is first made through the document; false
    // makes it a direct object. An array without a document therefore ends in the exception below.
    auto number = doc ? doc->CreateNumberObject(false, static_cast<float>(value)) : std::nullopt;
    if (!number)
        throw std::runtime_error("the engine made no number");
    _array.Insert(static_cast<std::int32_t>(index), &*number);
}

void SdkArray::erase(std::size_t index) { _array.RemoveNth(static_cast<std::int32_t>(index)); }

} // namespace Kestrova::Sdk

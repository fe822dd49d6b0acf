// XFDF exchange of the engine document: annotations and form field values
// through the shared codec, so both back-ends read what the other wrote.
// Appearances and a rich medium's content travel as object XML; imported
// annotations without a readable appearance get theirs built by the engine
// from their entries.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include "Kestrova.PDF.SDK.UWP/PdsStream.h"

#include "pc_number_text.h"
#include "pc_xfdf.h"
#include "pc_xfdf_records.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

namespace {

// Export turns the document into an XML tree of file name, form fields and annotations, and import
// reads such a tree back into engine dictionaries. ObjectElement and EntriesOf spell engine
// objects out as XML, while FillEntries, PutObject and PushObject build them again; both groups
// recurse into each other. Import parses the whole text first, then inserts or replaces
// annotations one at a time, looking them up by name in a map that is rebuilt after each
// insertion. Missing appearances and field values follow, and the page caches are reset once the
// write scope has ended.
struct Placed
{
    // Both numbers count from zero: the page as AcquirePage takes it, the index as the position in
    // that page's Annots array.
    int page = 0;
    int index = 0;
};

// The attribute lets callers go on after a failed check as if it had held, for example when the
// xfdf element is dereferenced.
[[noreturn]] void Invalid()
{
    throw ArgumentException(QStringLiteral("Invalid XFDF."), QStringLiteral("content"));
}

// One annotation that cannot be used does not end the import: the caller logs it here and goes on
// with the next.
void Skipped(const QString& why)
{
    Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF import: annotation skipped, ") + why);
}

std::optional<PdsDictionary> PageObject(const PdfDoc& doc, int index)
{
    const std::optional<PdfPage> page = doc.AcquirePage(index);
    return page ? page->GetObject() : std::nullopt;
}

// This adds an Annots array to a page that has none, so it needs the write scope. NamesOf and the
// export read the array directly and leave such a page unchanged.
std::optional<PdsArray> AnnotsOf(const PdfDoc& doc, int index)
{
    const std::optional<PdsDictionary> page = PageObject(doc, index);
    if (!page)
        return std::nullopt;
    if (auto annots = page->GetArray(QStringLiteral("Annots")))
        return annots;
    return page->PutArray(QStringLiteral("Annots"));
}

// NM of every annotation of the document, the first one of a name winning.
std::map<std::string, Placed, std::less<>> NamesOf(const PdfDoc& doc)
{
    // The transparent comparison lets the import look names up by string_view without building a
    // string.
    std::map<std::string, Placed, std::less<>> names;
    const int pages = doc.GetNumPages();
    for (int p = 0; p < pages; ++p) {
        const std::optional<PdsDictionary> page = PageObject(doc, p);
        const std::optional<PdsArray> annots = page ? page->GetArray(QStringLiteral("Annots")) : std::nullopt;
        if (!annots)
            continue;
        // An existing key is not overwritten by emplace, so the earliest page and then the lowest
        // index win. Annotations without a name do not enter the map.
        for (int i = 0; i < annots->GetNumObjects(); ++i)
            if (const auto annot = annots->GetDictionary(i))
                if (const auto nm = SdkDictionary(*annot).get_text("NM"))
                    names.emplace(*nm, Placed{p, i});
    }
    return names;
}

// Maps a page dictionary to its number counted from 1, comparing object identity page by page: the
// page at index 2 gives 3, a dictionary that is no page gives 0. The function holds the document
// by reference and must not outlive it.
pc_page_number XfdfPageNumberOf(const PdfDoc& doc)
{
    return [&doc](const pc_dictionary& page) {
        const int count = doc.GetNumPages();
        for (int i = 0; i < count; ++i)
            if (const auto dict = PageObject(doc, i); dict && SdkDictionary(*dict).same_object(page))
                return i + 1;
        return 0;
    };
}

// The way back from a number to a page dictionary: 3 gives the page at index 2, and a number
// outside the document gives null. It holds the document by reference as well.
pc_page_lookup XfdfPageLookup(const PdfDoc& doc)
{
    return [&doc](int number) -> std::unique_ptr<pc_dictionary> {
        if (number < 1 || number > doc.GetNumPages())
            return nullptr;
        const std::optional<PdsDictionary> dict = PageObject(doc, number - 1);
        return dict ? std::make_unique<SdkDictionary>(*dict) : nullptr;
    };
}

// Follows the catalog to the form and its field array without creating either. In a document
// without a form the export writes no fields and the import ignores those it reads.
std::optional<PdsArray> FormFields(const PdfDoc& doc)
{
    const std::optional<PdsDictionary> root = doc.GetRootObject();
    const std::optional<PdsDictionary> form = root ? root->GetDictionary(QStringLiteral("AcroForm")) : std::nullopt;
    return form ? form->GetArray(QStringLiteral("Fields")) : std::nullopt;
}


// An object too large or too deeply nested to spell out.
struct ObjectTooLarge
{
};

// Wraps the same engine object in a typed class and passes its lifetime token on. Nothing is
// checked, so the caller must have looked at GetObjectType first, as the switch below does.
template <class T>
T As(const PdsObject& object)
{
    return T(object._obj(), object.LifetimeToken());
}

// Declared ahead because EntriesOf and ObjectElement call each other. The path and the budget go
// by reference through the whole recursion.
void ObjectElement(const PdsObject& value, std::string_view key, pc_xml_tree& parent, std::set<int>& path, int depth,
                   std::size_t& budget);

void EntriesOf(const PdsDictionary& dict, bool stream, pc_xml_tree& node, std::set<int>& path, int depth,
               std::size_t& budget)
{
    std::vector<std::pair<std::string, QString>> keys;
    const int count = dict.GetNumKeys();
    for (int i = 0; i < count; ++i) {
        const QString k = dict.GetKey(i);
        keys.emplace_back(k.toStdString(), k);
    }
    // Sorting by name makes the text independent of the order in which the engine lists the keys.
    std::sort(keys.begin(), keys.end());
    for (const auto& [name, k] : keys) {
        // DATA holds the decoded bytes: stored length and filters would
        // describe bytes the text does not carry.
        if (stream && (name == "Length" || name == "Filter" || name == "DecodeParms"))
            continue;
        if (const std::shared_ptr<PdsObject> child = dict.Get(k))
            ObjectElement(*child, name, node, path, depth + 1, budget);
    }
}

// Object XML of an engine object under parent; an object met again on its
// own path (a cycle) is left out there.
void ObjectElement(const PdsObject& value, std::string_view key, pc_xml_tree& parent, std::set<int>& path, int depth,
                   std::size_t& budget)
{
    // These kinds get no element; the entry is simply missing from the text and costs no budget.
    const PdfObjectType type = value.GetObjectType();
    if (type == kPdsNull || type == kPdsUnknown || type == kPdsReference)
        return;
    // Objects with a nonzero id are followed along the current path. If object 12 leads to 15 and
    // that back to 12, the second 12 is left out.
    const int number = value.GetId();
    if (number && path.count(number))
        return;
    // The reader refuses deeper documents; the root and xfdf levels count.
    if (depth > pc_xfdf_max_depth - 4 || budget == 0)
        throw ObjectTooLarge{};
    // The budget covers the whole entry, not one level. It was tested for zero just above, so the
    // unsigned count cannot wrap around.
    --budget;
    if (number)
        path.insert(number);
    switch (type) {
    case kPdsBoolean:
        pc_xfdf_add_object(parent, "BOOL", key, As<PdsBoolean>(value).GetValue() ? "true" : "false");
        break;
    case kPdsNumber: {
        const PdsNumber n = As<PdsNumber>(value);
        // A number stored as an integer, such as 612, becomes INT; one like 0.5 becomes FIXED. The
        // reader accepts both tags in the same way.
        if (n.IsIntegerValue())
            pc_xfdf_add_object(parent, "INT", key, std::to_string(n.GetIntegerValue()));
        else
            pc_xfdf_add_object(parent, "FIXED", key, pc_format_number(n.GetValue()));
        break;
    }
    case kPdsName:
        pc_xfdf_add_object(parent, "NAME", key, As<PdsName>(value).GetValue().toStdString());
        break;
    case kPdsString:
        pc_xfdf_add_object(parent, "STRING", key, As<PdsString>(value).GetValue().toStdString());
        break;
    case kPdsArray: {
        const PdsArray array = As<PdsArray>(value);
        pc_xml_tree& node = pc_xfdf_add_object(parent, "ARRAY", key);
        const int count = array.GetNumObjects();
        // Array items have a position but no name, hence the empty key.
        for (int i = 0; i < count; ++i)
            if (const std::shared_ptr<PdsObject> child = array.Get(i))
                ObjectElement(*child, {}, node, path, depth + 1, budget);
        break;
    }
    case kPdsDictionary: {
        pc_xml_tree& node = pc_xfdf_add_object(parent, "DICT", key);
        // The depth is passed on unchanged because EntriesOf adds the one level for its children.
        EntriesOf(As<PdsDictionary>(value), false, node, path, depth, budget);
        break;
    }
    case kPdsStream: {
        const PdsStream stream = As<PdsStream>(value);
        pc_xml_tree& node = pc_xfdf_add_object(parent, "STREAM", key);
        if (const std::optional<PdsDictionary> dict = stream.GetStreamDict())
            EntriesOf(*dict, true, node, path, depth, budget);
        const int size = stream.GetSize();
        // The size is raised to zero for the buffer, and a negative one is refused right after. A
        // failed read throws, so ObjectText drops the whole entry instead of writing bytes that
        // are not the stream's. An empty stream is written with empty data.
        QByteArray bytes(std::max(0, size), '\0');
        if (size < 0 || (size > 0 && !stream.Read(0, bytes)))
            throw std::runtime_error("a stream did not decode");
        pc_xfdf_set_stream_data(node, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        break;
    }
    default:
        break;
    }
    // Taken off again on the way out, so an object used by two siblings is written twice and not
    // mistaken for a cycle. After an exception the ids stay in the set, but ObjectText discards
    // it.
    if (number)
        path.erase(number);
}

// The object XML text of an entry, none when it is too large or does not
// decode (logged with what).
std::optional<std::string> ObjectText(const PdsObject& value, std::string_view key, const QString& what)
{
    // Tree, path and budget are new for each entry, so one large appearance does not use up the
    // limit of the next.
    pc_xml_tree doc;
    std::set<int> path;
    std::size_t budget = pc_xfdf_max_object_elements;
    try {
        ObjectElement(value, key, doc, path, 0, budget);
    } catch (const ObjectTooLarge&) {
        // ObjectTooLarge does not derive from std::exception and needs this handler of its own.
        // Either way the half-built tree is dropped, and the annotation is exported without the
        // entry.
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("XFDF export: %1 left out, too large or nested too deep").arg(what));
        return std::nullopt;
    } catch (const std::exception& error) {
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("XFDF export: %1 left out, ").arg(what) + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    return pc_xfdf_object_text(doc);
}

std::optional<std::string> AppearanceText(const PdsDictionary& annot)
{
    const std::shared_ptr<PdsObject> ap = annot.Get(QStringLiteral("AP"));
    if (!ap || ap->GetObjectType() != kPdsDictionary)
        return std::nullopt;
    return ObjectText(*ap, "AP", QStringLiteral("appearance"));
}

// Declared ahead because dictionaries, arrays and streams contain each other, and the functions
// that build them call one another in turn.
void PutObject(const PdfDoc& doc, SdkDictionary& dict, const std::string& key, std::string_view tag,
               const pc_xml_tree& node);
void PushObject(const PdfDoc& doc, SdkArray& array, std::string_view tag, const pc_xml_tree& node);

void FillEntries(const PdfDoc& doc, SdkDictionary& dict, std::string_view tag, const pc_xml_tree& node)
{
    for (const auto& [childTag, child] : node) {
        // DATA carries a stream's bytes, which MadeStream reads on its own, so it is not an entry
        // of the dictionary.
        if (pc_xfdf_is_special_key(childTag) || childTag == "DATA")
            continue;
        // A dictionary entry needs a key. The three names are dropped for streams alone, because
        // the bytes arrive decoded and an imported Length or Filter would misdescribe them; a
        // plain dictionary keeps such keys.
        const std::string key = pc_xfdf_object_key(child);
        if (key.empty() || (tag == "STREAM" && (key == "Length" || key == "Filter" || key == "DecodeParms")))
            continue;
        PutObject(doc, dict, key, childTag, child);
    }
}

// A stream of the element: its entries into a direct dictionary, made an
// indirect stream with its decoded bytes; none when it has no data.
std::optional<PdsStream> MadeStream(const PdfDoc& doc, const pc_xml_tree& node)
{
    const std::optional<std::string> data = pc_xfdf_stream_data(node);
    const std::optional<PdsDictionary> dict = doc.CreateDictObject(false);
    if (!data || !dict)
        return std::nullopt;
    // The adapter writes through to the dictionary that is handed to CreateStreamObject below, so
    // the entries must be filled in before that call.
    SdkDictionary entries(*dict);
    FillEntries(doc, entries, "STREAM", node);
    return doc.CreateStreamObject(true, &*dict,
                                  QByteArray(data->data(), static_cast<qsizetype>(data->size())));
}

// An entry from its object XML element; an element that does not read is
// left out.
void PutObject(const PdfDoc& doc, SdkDictionary& dict, const std::string& key, std::string_view tag,
               const pc_xml_tree& node)
{
    const std::optional<std::string> value = pc_xfdf_object_value(node);
    if (tag == "BOOL") {
        if (const auto b = value ? pc_xfdf_boolean(*value) : std::nullopt)
            dict.put_bool(key, *b);
    } else if (tag == "INT" || tag == "FIXED") {
        // PDF numbers have no form for infinity or NaN, so those values are left out.
        if (const auto n = value ? pc_xfdf_real(*value) : std::nullopt; n && std::isfinite(*n))
            dict.put_number(key, *n);
    } else if (tag == "STRING") {
        if (value)
            dict.put_string(key, *value);
    } else if (tag == "NAME") {
        // An empty string is a valid value and is kept above, but an empty name is skipped.
        if (value && !value->empty())
            dict.put_name(key, *value);
    } else if (tag == "ARRAY") {
        auto made = dict.put_array(key);
        // The reference points into the adapter that made owns, so made has to live until the loop
        // is done.
        auto& array = dynamic_cast<SdkArray&>(*made);
        for (const auto& [childTag, child] : node)
            if (!pc_xfdf_is_special_key(childTag))
                PushObject(doc, array, childTag, child);
    } else if (tag == "DICT") {
        auto made = dict.put_dictionary(key);
        FillEntries(doc, dynamic_cast<SdkDictionary&>(*made), tag, node);
    } else if (tag == "STREAM") {
        // Put through the engine dictionary directly, since the stream is an engine object and not
        // a value of the adapter.
        if (const std::optional<PdsStream> stream = MadeStream(doc, node))
            dict.Engine().Put(QString::fromStdString(key), &*stream);
    }
}

// The array counterpart of PutObject: the same tags and checks, but the values are appended.
// Booleans and streams are inserted through the engine at the current count, which is the end of
// the array.
void PushObject(const PdfDoc& doc, SdkArray& array, std::string_view tag, const pc_xml_tree& node)
{
    const std::optional<std::string> value = pc_xfdf_object_value(node);
    if (tag == "BOOL") {
        if (const auto b = value ? pc_xfdf_boolean(*value) : std::nullopt)
            if (const auto made = doc.CreateBooleanObject(false, *b))
                array.Engine().Insert(array.Engine().GetNumObjects(), &*made);
    } else if (tag == "INT" || tag == "FIXED") {
        if (const auto n = value ? pc_xfdf_real(*value) : std::nullopt; n && std::isfinite(*n))
            array.push_number(*n);
    } else if (tag == "STRING") {
        if (value)
            array.push_string(*value);
    } else if (tag == "NAME") {
        if (value && !value->empty())
            array.push_name(*value);
    } else if (tag == "ARRAY") {
        auto made = array.push_array();
        auto& inner = dynamic_cast<SdkArray&>(*made);
        for (const auto& [childTag, child] : node)
            if (!pc_xfdf_is_special_key(childTag))
                PushObject(doc, inner, childTag, child);
    } else if (tag == "DICT") {
        auto made = array.push_dictionary();
        FillEntries(doc, dynamic_cast<SdkDictionary&>(*made), tag, node);
    } else if (tag == "STREAM") {
        if (const std::optional<PdsStream> stream = MadeStream(doc, node))
            array.Engine().Insert(array.Engine().GetNumObjects(), &*stream);
    }
}

// The top dictionary of an object XML text under its key; none when the
// text does not read.
std::optional<pc_xml_tree> TopDictionary(const std::string& text, std::string_view key)
{
    pc_xml_tree objects;
    if (pc_xfdf_read_object_text(text, objects) != pc_xfdf_read_result::ok)
        return std::nullopt;
    const auto top = objects.get_child_optional("DICT");
    // The key has to be the expected one, so an appearance text cannot pass for rich media content
    // or the other way round.
    if (!top || pc_xfdf_object_key(*top) != key)
        return std::nullopt;
    // Returned as a copy, because the tree it was found in ends with this function.
    return *top;
}

// AP of an imported annotation from its appearance element; false (and
// nothing put) when the text does not read or holds no normal appearance.
bool PutAppearance(const PdfDoc& doc, SdkDictionary& annot, const std::string& text)
{
    const std::optional<pc_xml_tree> ap = TopDictionary(text, "AP");
    // Tested before anything is put: an AP entry without a normal appearance would still count as
    // present and keep the import from building one later.
    if (!ap || !pc_xfdf_object_entry(*ap, "N"))
        return false;
    PutObject(doc, annot, "AP", "DICT", *ap);
    return annot.has("AP");
}

// A rich medium's content and settings are no XFDF entries: they ride as
// object XML under attributes of their own.
constexpr std::pair<std::string_view, std::string_view> kRichMediaEntries[] = {
    {"RichMediaContent", "kv-richmediacontent"},
    {"RichMediaSettings", "kv-richmediasettings"},
};

void WriteRichMedia(const PdsDictionary& annot, pc_xml_tree& element)
{
    if (SdkDictionary(annot).get_name("Subtype") != "RichMedia")
        return;
    // Each entry is converted on its own, so if one is too large the other is still written.
    for (const auto& [key, name] : kRichMediaEntries) {
        const std::shared_ptr<PdsObject> entry = annot.Get(QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size())));
        if (!entry || entry->GetObjectType() != kPdsDictionary)
            continue;
        if (const auto text = ObjectText(*entry, key, QStringLiteral("rich media")))
            element.put(pc_xml_tree::path_type("<xmlattr>/" + std::string(name), '/'), *text);
    }
}

void ReadRichMedia(const PdfDoc& doc, const pc_xml_tree& element, SdkDictionary& annot)
{
    // The subtype is read from the annotation being built, so this has to run after
    // pc_xfdf_read_annotation has filled it.
    if (annot.get_name("Subtype") != "RichMedia")
        return;
    for (const auto& [key, name] : kRichMediaEntries) {
        const auto text =
            element.get_optional<std::string>(pc_xml_tree::path_type("<xmlattr>/" + std::string(name), '/'));
        if (!text)
            continue;
        const std::optional<pc_xml_tree> top = TopDictionary(*text, key);
        // Made as an indirect object because the annotation, and in one case the entry itself,
        // refers to it by reference.
        const std::optional<PdsDictionary> made = top ? doc.CreateDictObject(true) : std::nullopt;
        if (!made) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF import: rich media entry unreadable"));
            continue;
        }
        SdkDictionary entry(*made);
        FillEntries(doc, entry, "DICT", *top);
        // The content is the root of its own asset name tree; the writer
        // leaves that loop out.
        if (key == "RichMediaContent" && !entry.has("Assets") && entry.has("Names"))
            entry.put_reference("Assets", entry);
        annot.put_reference(key, entry);
    }
}

} // namespace

// Runs under the read scope alone and changes nothing. An empty string means that the scope or the
// document was not to be had; a document without annotations still gives a full text with an empty
// annots element.
QString SdkDocument::ExportXfdf()
{
    SdkLockScope scope = GetReadLock("ExportXfdf");
    if (!scope || !Doc())
        return {};
    const PdfDoc& doc = *Doc();

    pc_xml_tree xfdf;
    xfdf.put("<xmlattr>.xmlns", std::string(pc_xfdf_namespace));
    xfdf.put("<xmlattr>.xml:space", "preserve");
    pc_xml_tree file;
    std::shared_ptr<IFile> opened;
    {
        // The mutex guards _file just long enough to copy the pointer. The copy keeps the file
        // object alive while its name is read.
        std::lock_guard hold(_streamMutex);
        opened = _file;
    }
    file.put("<xmlattr>.href", opened ? opened->Name().toStdString() : std::string());
    xfdf.add_child("f", file);

    if (const std::optional<PdsArray> fields = FormFields(doc); fields && fields->GetNumObjects() > 0)
        xfdf.add_child("fields", pc_xfdf_write_fields(SdkArray(*fields)));

    pc_xml_tree annotations;
    // The two callbacks translate between page dictionaries and page numbers. Import sets up the
    // same entries, so both directions treat them alike.
    const pc_xfdf_private_entries entries = pc_xfdf_app_entries(XfdfPageNumberOf(doc), XfdfPageLookup(doc));
    const int pages = doc.GetNumPages();
    for (int p = 0; p < pages; ++p) {
        const std::optional<PdsDictionary> page = PageObject(doc, p);
        const std::optional<PdsArray> annots = page ? page->GetArray(QStringLiteral("Annots")) : std::nullopt;
        if (!annots)
            continue;
        for (int i = 0; i < annots->GetNumObjects(); ++i) {
            const std::optional<PdsDictionary> annot = annots->GetDictionary(i);
            if (!annot)
                continue;
            // An annotation for which the codec returns no element is left out without a log
            // entry.
            if (auto element = pc_xfdf_write_annotation(SdkDictionary(*annot), p, &entries)) {
                // The appearance goes in front of the children the codec wrote. If its text could
                // not be made, the annotation is exported without one.
                if (auto appearance = AppearanceText(*annot))
                    element->tree.push_front({"appearance", pc_xml_tree(*appearance)});
                WriteRichMedia(*annot, element->tree);
                annotations.add_child(element->name, element->tree);
            }
        }
    }
    xfdf.add_child("annots", annotations);

    pc_xml_tree root;
    root.add_child("xfdf", xfdf);
    return QString::fromStdString(pc_xfdf_write(root));
}

// Text that cannot be read as a whole throws before any change, while single annotations that
// cannot be used are logged and skipped. The engine objects change under the write scope; caches
// and listeners follow after it.
void SdkDocument::ImportXfdf(const QString& content)
{
    // Lives outside the scope because the pages are notified after it ends. It holds indexes from
    // zero, each once however many annotations a page received.
    std::set<int> changedPages;
    {
        SdkLockScope scope = GetWriteLock("ImportXfdf");
        if (!scope || !Doc())
            return;

        // Everything is read and checked before the document is touched. A
        // UTF-16 unit is at least one UTF-8 byte: text above the cap is
        // refused before it is converted.
        if (static_cast<std::size_t>(content.size()) > pc_xfdf_max_input_bytes)
            Invalid();
        // The parser gets a view of these bytes, so the array must stay alive during the read.
        const QByteArray bytes = content.toUtf8();
        pc_xml_tree tree;
        if (pc_xfdf_read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), tree) !=
            pc_xfdf_read_result::ok)
            Invalid();
        pc_xfdf_drop_layout_whitespace(tree);
        const auto xfdf = tree.get_child_optional("xfdf");
        if (!xfdf)
            Invalid();

        const PdfDoc& doc = *Doc();
        // Import adds no pages, so the count holds for the whole loop.
        const int pageCount = doc.GetNumPages();
        auto names = NamesOf(doc);
        const pc_xfdf_private_entries entries = pc_xfdf_app_entries(XfdfPageNumberOf(doc), XfdfPageLookup(doc));

        if (const auto annotations = xfdf->get_child_optional("annots")) {
            for (const auto& [tag, element] : *annotations) {
                if (pc_xfdf_is_special_key(tag))
                    continue;
                const std::optional<int> page = pc_xfdf_element_page(element);
                // The element counts pages from zero and the message from one: with three pages,
                // an element for page 3 is skipped with "page 4 does not exist".
                if (page && (*page < 0 || *page >= pageCount)) {
                    Skipped(QStringLiteral("page %1 does not exist").arg(*page + 1));
                    continue;
                }
                // An element without a page is still read below, because the result tells an
                // unknown tag, which is passed over silently, from an annotation that lacks its
                // page and is logged.
                const std::optional<PdsDictionary> pageObject = page ? PageObject(doc, *page) : std::nullopt;
                const std::optional<PdsDictionary> made = doc.CreateDictObject(true);
                if (!made) {
                    Skipped(QStringLiteral("no dictionary"));
                    continue;
                }
                SdkDictionary target(*made);
                // The callback resolves a name to an annotation in the document. Because names is
                // rebuilt after each insertion, this includes annotations imported earlier in this
                // loop.
                const auto result = pc_xfdf_read_annotation(
                    tag, element, target, &entries, [&](std::string_view nm) -> std::unique_ptr<pc_dictionary> {
                        const auto it = names.find(nm);
                        if (it == names.end())
                            return nullptr;
                        const auto annots = AnnotsOf(doc, it->second.page);
                        const auto other = annots ? annots->GetDictionary(it->second.index) : std::nullopt;
                        return other ? std::make_unique<SdkDictionary>(*other) : nullptr;
                    });
                if (result != pc_xfdf_annotation_read::ok || !pageObject) {
                    if (result != pc_xfdf_annotation_read::not_annotation)
                        Skipped(result == pc_xfdf_annotation_read::bad_geometry ? QStringLiteral("unreadable geometry")
                                                                                : QStringLiteral("no page"));
                    continue;
                }
                // An unreadable appearance does not cost the annotation: AP stays unset, and the
                // pass over the changed pages builds one.
                if (const auto appearance = element.get_child_optional("appearance"))
                    if (!PutAppearance(doc, target, appearance->data()))
                        Logger::Write(SeverityLevel::Warning,
                                      QStringLiteral("XFDF import: appearance unreadable, built from the entries"));
                ReadRichMedia(doc, element, target);
                const SdkDictionary pageDict(*pageObject);
                target.put_reference("P", pageDict);
                std::optional<SdkDictionary> popup;
                // The popup is an annotation of its own, linked both ways through Parent and
                // Popup. It is kept just when the element describes one.
                if (const std::optional<PdsDictionary> popupObject = doc.CreateDictObject(true)) {
                    SdkDictionary candidate(*popupObject);
                    if (pc_xfdf_read_popup(element, candidate)) {
                        candidate.put_reference("P", pageDict);
                        candidate.put_reference("Parent", target);
                        target.put_reference("Popup", candidate);
                        popup = candidate;
                    }
                }
                const std::optional<std::string> nm = target.get_text("NM");
                // An annotation without a name cannot replace another and is appended.
                const auto existing = nm ? names.find(*nm) : names.end();
                const std::optional<PdsArray> annots = AnnotsOf(doc, *page);
                if (!annots)
                    continue;
                if (existing != names.end()) {
                    // The annotation of that name is replaced, its popup with it.
                    const Placed old = existing->second;
                    const std::optional<PdsArray> oldAnnots = AnnotsOf(doc, old.page);
                    const std::optional<PdsDictionary> oldDict =
                        oldAnnots ? oldAnnots->GetDictionary(old.index) : std::nullopt;
                    // Read before the removal, while old.index still points at the annotation
                    // being replaced.
                    const std::optional<PdsDictionary> oldPopup =
                        oldDict ? oldDict->GetDictionary(QStringLiteral("Popup")) : std::nullopt;
                    if (oldAnnots) {
                        // The popup is found by object identity. The loop runs backwards so that
                        // removing an entry does not shift those still to be looked at.
                        oldAnnots->RemoveNth(old.index);
                        if (oldPopup)
                            for (int i = oldAnnots->GetNumObjects() - 1; i >= 0; --i)
                                if (const auto entry = oldAnnots->GetDictionary(i);
                                    entry && SdkDictionary(*entry).same_object(SdkDictionary(*oldPopup)))
                                    oldAnnots->RemoveNth(i);
                    }
                    // The page the old annotation stood on changes too, even when the new one goes
                    // to another page.
                    changedPages.insert(old.page);
                    // On the same page the new annotation takes the old index, limited by what the
                    // removals left: of four entries with the popup at 0 and the annotation at 3,
                    // two remain, so it goes in at 2. On another page it is appended.
                    const int at = old.page == *page ? std::min(old.index, annots->GetNumObjects()) : annots->GetNumObjects();
                    annots->Insert(at, &target.Engine());
                } else {
                    annots->Insert(annots->GetNumObjects(), &target.Engine());
                }
                // Appended last, so the position computed for the annotation itself is not
                // disturbed.
                if (popup)
                    annots->Insert(annots->GetNumObjects(), &popup->Engine());
                // Removing and inserting shift the positions behind them, so the old map would
                // point at wrong entries for the next element. It is read anew from the whole
                // document.
                names = NamesOf(doc);
                changedPages.insert(*page);
            }
        }

        // What arrived has no appearance; one built from its entries lets
        // other viewers draw it.
        for (const int index : changedPages) {
            const std::optional<PdfPage> page = doc.AcquirePage(index);
            if (!page)
                continue;
            // This covers all annotations of a changed page, not just the imported ones. Those
            // that have an AP entry, whether it came with the text or was there before, are left
            // as they are.
            for (int i = 0; i < page->GetNumAnnots(); ++i)
                if (const auto annot = page->GetAnnot(i))
                    if (const auto dict = annot->GetObject(); dict && !dict->Known(QStringLiteral("AP")))
                        annot->RefreshAppearance();
        }

        if (const auto fields = xfdf->get_child_optional("fields"))
            if (const std::optional<PdsArray> formFields = FormFields(doc)) {
                // The adapter stands for the document's own field array, so the values are read
                // into the existing form.
                SdkArray adapter(*formFields);
                pc_xfdf_read_fields(*fields, adapter);
            }
    }

    // The page objects stay (the viewer and the undo history hold them);
    // only the annotation caches of changed pages are built again.
    for (const int index : changedPages)
        if (const auto page = GetPageWithoutLock(static_cast<std::uint32_t>(index + 1))) {
            // The reset comes before the notification, so listeners that ask the page for its
            // annotations do not get the old cache.
            page->ResetAnnotationCache();
            page->NotifyAnnotationsChanged(Elements::ElementChangeArgs(Enumerations::PageElementAction::Update));
        }
    // Raised even when no page changed, since field values may have been read into the form.
    DocModified.Raise();
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Sdk

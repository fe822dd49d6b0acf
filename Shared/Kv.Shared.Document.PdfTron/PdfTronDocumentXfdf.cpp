// XFDF exchange of the kit document: annotations and form field values
// through the shared codec, so both back-ends read what the other wrote.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"
#include "Kv.Shared.Document.PdfTron/Extensions/TronExtensions.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_annotation_appearance.h"
#include "kit_error.h"
#include "kit_pc_dictionary.h"
#include "pc_number_text.h"
#include "pc_xfdf.h"
#include "pc_xfdf_records.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentException;
using Extensions::TronExtensions;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;

namespace {

// Where an annotation sits: page counts from 0, index is its position in that page's Annots array.
// A position holds only until an entry before it is erased; ImportXfdf then builds the map anew.
struct Placed {
    int page = 0;
    int index = 0;
};

// NM of every annotation of the document, the first one of a name winning.
std::map<std::string, Placed, std::less<>> NamesOf(kit::Document& doc)
{
    std::map<std::string, Placed, std::less<>> names;
    const int pages = doc.page_count();
    for (int p = 0; p < pages; ++p) {
        const kit::Obj annots = doc.page(p).object().get("Annots");
        if (annots.type() != kit::ObjType::Array)
            continue;
        for (int i = 0; i < annots.size(); ++i) {
            const kit::Obj nm = annots.at(i).get("NM");
            // An annotation without a string NM gets no entry and so can never be replaced by an
            // import. emplace keeps an entry already there: with the same name on pages 0 and 2,
            // the one on page 0 stays.
            if (nm.type() == kit::ObjType::String)
                names.emplace(nm.to_text(), Placed{p, i});
        }
    }
    return names;
}

// The Annots array of a page, created and put in when the page has none, so the caller can push
// straight away. That makes this a writing call; reading code such as NamesOf asks for Annots
// itself.
kit::Obj AnnotsOf(kit::Document& doc, int page)
{
    kit::Obj pageObject = doc.page(page).object();
    kit::Obj annots = pageObject.get("Annots");
    if (annots.type() != kit::ObjType::Array) {
        annots = doc.new_array();
        pageObject.put("Annots", annots);
    }
    return annots;
}

void Skipped(const QString& why)
{
    Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF import: annotation skipped, ") + why);
}

// An appearance too large or too deeply nested to spell out.
struct AppearanceTooLarge {
};

// Object XML of a kit object under `parent`; references are followed, an
// object met again on its own path (a cycle) is left out there.
void ObjectElement(const kit::Obj& value, std::string_view key, pc_xml_tree& parent, std::set<int>& path,
                   int depth, std::size_t& budget)
{
    if (value.is_null() || value.type() == kit::ObjType::Null)
        return;
    // Only indirect objects carry a number, and only they can close a cycle, so direct ones stay
    // out of path.
    const int number = value.is_indirect() ? value.object_number() : 0;
    if (number && path.count(number))
        return;
    // The reader refuses deeper documents; the root and xfdf levels count.
    if (depth > pc_xfdf_max_depth - 4 || budget == 0)
        throw AppearanceTooLarge{};
    // One unit for each object written, shared by the whole tree through the reference: a wide
    // appearance runs out here even when it is shallow.
    --budget;
    if (number)
        path.insert(number);
    switch (value.type()) {
    case kit::ObjType::Bool:
        pc_xfdf_add_object(parent, "BOOL", key, value.to_bool() ? "true" : "false");
        break;
    case kit::ObjType::Int:
        pc_xfdf_add_object(parent, "INT", key, std::to_string(value.to_int()));
        break;
    case kit::ObjType::Real:
        pc_xfdf_add_object(parent, "FIXED", key, pc_format_number(value.to_real()));
        break;
    case kit::ObjType::Name:
        pc_xfdf_add_object(parent, "NAME", key, value.to_name());
        break;
    case kit::ObjType::String:
        pc_xfdf_add_object(parent, "STRING", key, value.to_bytes());
        break;
    case kit::ObjType::Array: {
        pc_xml_tree& node = pc_xfdf_add_object(parent, "ARRAY", key);
        for (int i = 0; i < value.size(); ++i)
            ObjectElement(value.at(i), {}, node, path, depth + 1, budget);
        break;
    }
    case kit::ObjType::Dict: {
        const bool stream = value.is_stream();
        pc_xml_tree& node = pc_xfdf_add_object(parent, stream ? "STREAM" : "DICT", key);
        // Entries are collected and sorted by key, so the text does not depend on the order in
        // which the dictionary holds them.
        std::vector<std::pair<std::string, kit::Obj>> entries;
        for (int i = 0; i < value.size(); ++i)
            entries.emplace_back(value.key_at(i), value.value_at(i));
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (const auto& [entry, child] : entries) {
            // DATA holds the decoded bytes: stored length and filters would
            // describe bytes the text does not carry.
            if (stream && (entry == "Length" || entry == "Filter" || entry == "DecodeParms"))
                continue;
            ObjectElement(child, entry, node, path, depth + 1, budget);
        }
        if (stream) {
            const std::vector<unsigned char> bytes = value.stream_bytes();
            pc_xfdf_set_stream_data(node, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        }
        break;
    }
    case kit::ObjType::Null:
        break;
    }
    // Off the path again once its subtree is written: an object used in two branches is spelled
    // out in both, and only a loop back to an ancestor is cut.
    if (number)
        path.erase(number);
}

// The appearance element of an annotation, none when it has no AP or it is
// too large to spell out.
std::optional<std::string> AppearanceText(const kit::Obj& annot)
{
    const kit::Obj ap = annot.get("AP");
    if (ap.type() != kit::ObjType::Dict)
        return std::nullopt;
    pc_xml_tree doc;
    std::set<int> path;
    std::size_t budget = pc_xfdf_max_object_elements;
    try {
        ObjectElement(ap, "AP", doc, path, 0, budget);
    } catch (const AppearanceTooLarge&) {
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("XFDF export: appearance left out, too large or nested too deep"));
        return std::nullopt;
    } catch (const kit::Error& error) {
        // A stream that does not decode: the annotation goes without it.
        Logger::Write(SeverityLevel::Warning,
                      QStringLiteral("XFDF export: appearance left out, ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
    return pc_xfdf_object_text(doc);
}

// A kit object from its object XML element; none for an element that does
// not read (it is left out).
std::optional<kit::Obj> MadeObject(kit::Document& doc, std::string_view tag, const pc_xml_tree& node)
{
    // Read once for the scalar tags; containers take their content from the child nodes. Callers
    // have to treat none as a dropped element: a bad child is left out of its array or dictionary
    // while the rest is kept.
    const std::optional<std::string> value = pc_xfdf_object_value(node);
    if (tag == "BOOL") {
        if (const auto b = value ? pc_xfdf_boolean(*value) : std::nullopt)
            return doc.new_bool(*b);
    } else if (tag == "INT") {
        // Parsed as a real and cut to an integer, so 12.0 gives 12. Below 9e15 a double still
        // holds each whole number exactly, the limit being 2^53, about 9.007e15; NaN fails the
        // comparison and is refused.
        if (const auto n = value ? pc_xfdf_real(*value) : std::nullopt; n && std::abs(*n) < 9e15)
            return doc.new_int(static_cast<long long>(*n));
    } else if (tag == "FIXED") {
        if (const auto n = value ? pc_xfdf_real(*value) : std::nullopt)
            return doc.new_real(*n);
    } else if (tag == "STRING") {
        if (value)
            return doc.new_string(*value);
    } else if (tag == "NAME") {
        if (value && !value->empty())
            return doc.new_name(*value);
    } else if (tag == "ARRAY") {
        kit::Obj array = doc.new_array();
        for (const auto& [childTag, child] : node)
            if (!pc_xfdf_is_special_key(childTag))
                if (auto made = MadeObject(doc, childTag, child))
                    array.push(*made);
        return array;
    } else if (tag == "DICT" || tag == "STREAM") {
        kit::Obj dict = doc.new_dict();
        for (const auto& [childTag, child] : node) {
            // DATA is the stream's content, read further down by pc_xfdf_stream_data, and must not
            // become an entry of its own.
            if (pc_xfdf_is_special_key(childTag) || childTag == "DATA")
                continue;
            // Length, Filter and DecodeParms are refused for a stream, as on export: they would
            // describe other bytes than the ones given. A plain DICT may carry keys of these
            // names.
            const std::string key = pc_xfdf_object_key(child);
            if (key.empty() || (tag == "STREAM" && (key == "Length" || key == "Filter" || key == "DecodeParms")))
                continue;
            if (auto made = MadeObject(doc, childTag, child))
                dict.put(key, *made);
        }
        if (tag == "DICT")
            return dict;
        // A stream without readable data gives none, so it goes missing from its parent, instead
        // of becoming an empty stream.
        const std::optional<std::string> data = pc_xfdf_stream_data(node);
        if (!data)
            return std::nullopt;
        return doc.add_stream(dict, std::vector<unsigned char>(data->begin(), data->end()), true);
    }
    return std::nullopt;
}

// AP of an imported annotation from its appearance element; false (and
// nothing put) when the text does not read.
bool PutAppearance(kit::Document& doc, kit::Obj& annot, const std::string& text)
{
    // Three hurdles before anything is put: the text reads, its top element is a DICT with the key
    // AP, and the dictionary made from it has an N entry, the normal appearance. Failing one, the
    // import goes on and build_missing_appearances gets its chance later.
    pc_xml_tree objects;
    if (pc_xfdf_read_object_text(text, objects) != pc_xfdf_read_result::ok)
        return false;
    const auto ap = objects.get_child_optional("DICT");
    if (!ap || pc_xfdf_object_key(*ap) != "AP")
        return false;
    const std::optional<kit::Obj> made = MadeObject(doc, "DICT", *ap);
    if (!made || made->get("N").is_null())
        return false;
    annot.put("AP", *made);
    return true;
}

// A rich medium's content and settings are no XFDF entries: they ride as
// object XML under attributes of their own.
constexpr std::pair<std::string_view, std::string_view> kRichMediaEntries[] = {
    {"RichMediaContent", "kv-richmediacontent"},
    {"RichMediaSettings", "kv-richmediasettings"},
};

void WriteRichMedia(const kit::Obj& annot, pc_xml_tree& element)
{
    if (annot.get("Subtype").to_name() != "RichMedia")
        return;
    for (const auto& [key, name] : kRichMediaEntries) {
        const kit::Obj entry = annot.get(key);
        if (entry.type() != kit::ObjType::Dict)
            continue;
        pc_xml_tree doc;
        std::set<int> path;
        // Path and budget start anew for each entry; a failure leaves out this entry alone, not
        // the other.
        std::size_t budget = pc_xfdf_max_object_elements;
        try {
            ObjectElement(entry, key, doc, path, 0, budget);
        } catch (const AppearanceTooLarge&) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF export: rich media left out, too large"));
            continue;
        } catch (const kit::Error& error) {
            Logger::Write(SeverityLevel::Warning,
                          QStringLiteral("XFDF export: rich media left out, ") + QString::fromUtf8(error.what()));
            continue;
        }
        element.put(pc_xml_tree::path_type("<xmlattr>/" + std::string(name), '/'), pc_xfdf_object_text(doc));
    }
}

// The reverse of WriteRichMedia. It looks at the Subtype in the new dictionary, so
// pc_xfdf_read_annotation must have filled it first.
void ReadRichMedia(kit::Document& doc, const pc_xml_tree& element, kit::Obj& annot)
{
    if (annot.get("Subtype").to_name() != "RichMedia")
        return;
    for (const auto& [key, name] : kRichMediaEntries) {
        const auto text = element.get_optional<std::string>(pc_xml_tree::path_type("<xmlattr>/" + std::string(name), '/'));
        if (!text)
            continue;
        pc_xml_tree objects;
        const auto top = pc_xfdf_read_object_text(*text, objects) == pc_xfdf_read_result::ok
                             ? objects.get_child_optional("DICT")
                             : boost::none;
        std::optional<kit::Obj> made = top ? MadeObject(doc, "DICT", *top) : std::nullopt;
        if (!made) {
            Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF import: rich media entry unreadable"));
            continue;
        }
        // Made an object of its own before it is put: Assets below refers back to the entry, and
        // PDF can express such a loop only through an indirect object.
        kit::Obj entry = doc.add_object(*made);
        // The content is the root of its own asset name tree; the writer
        // leaves that loop out.
        if (key == "RichMediaContent" && entry.get("Assets").is_null() && !entry.get("Names").is_null())
            entry.put("Assets", entry);
        annot.put(key, entry);
    }
}

[[noreturn]] void Invalid()
{
    throw ArgumentException(QStringLiteral("Invalid XFDF."), QStringLiteral("content"));
}

} // namespace

// Builds one XML tree in the order f, fields, annots and writes it as text at the end. The
// document is only read, so a read scope does, together with the kit document's own mutex, which
// is held until the text is done. Without a document the result is an empty string.
QString PdfTronDocument::ExportXfdf()
{
    PdfTronLockScope scope = GetReadLock("ExportXfdf");
    if (!scope || !_tronDocument)
        return {};
    kit::Document& doc = *_tronDocument;
    std::lock_guard hold(doc.mutex());

    pc_xml_tree xfdf;
    xfdf.put("<xmlattr>.xmlns", std::string(pc_xfdf_namespace));
    xfdf.put("<xmlattr>.xml:space", "preserve");
    pc_xml_tree file;
    // The bare file name goes out, without its folders: /home/a/plan.pdf becomes plan.pdf.
    file.put("<xmlattr>.href", QFileInfo(QString::fromStdString(doc.file_path())).fileName().toStdString());
    xfdf.add_child("f", file);

    const kit::Obj fields = doc.catalog().get("AcroForm").get("Fields");
    if (fields.type() == kit::ObjType::Array && fields.size() > 0)
        xfdf.add_child("fields", pc_xfdf_write_fields(kit::PcArray(doc, fields)));

    pc_xml_tree annotations;
    const pc_xfdf_private_entries entries =
        pc_xfdf_app_entries(TronExtensions::PageNumberOf(doc), TronExtensions::PageLookup(doc));
    const int pages = doc.page_count();
    for (int p = 0; p < pages; ++p) {
        const kit::Obj annots = doc.page(p).object().get("Annots");
        if (annots.type() != kit::ObjType::Array)
            continue;
        for (int i = 0; i < annots.size(); ++i) {
            const kit::Obj annot = annots.at(i);
            if (annot.type() != kit::ObjType::Dict)
                continue;
            // An annotation the codec gives no element for is left out without a message. The page
            // passed is counted from 0.
            if (auto element = pc_xfdf_write_annotation(kit::PcDictionary(doc, annot), p, &entries)) {
                if (auto appearance = AppearanceText(annot))
                    element->tree.push_front({"appearance", pc_xml_tree(*appearance)});
                WriteRichMedia(annot, element->tree);
                annotations.add_child(element->name, element->tree);
            }
        }
    }
    xfdf.add_child("annots", annotations);

    pc_xml_tree root;
    root.add_child("xfdf", xfdf);
    return QString::fromStdString(pc_xfdf_write(root));
}

// Reads and checks the whole text first, then replaces or adds one annotation after another,
// builds missing appearances, reads field values, and informs the pages once the write scope is
// released. Text that fails to read throws from Invalid with the document unchanged; a single
// unusable annotation is skipped and the rest goes on.
void PdfTronDocument::ImportXfdf(const QString& content)
{
    // A set, so a page touched by many annotations is rebuilt and reported once. The numbers count
    // from 0.
    std::set<int> changedPages;
    {
        PdfTronLockScope scope = GetWriteLock("ImportXfdf");
        if (!scope || !_tronDocument)
            return;

        // Everything is read and checked before the document is touched. A
        // UTF-16 unit is at least one UTF-8 byte: text above the cap is
        // refused before it is converted.
        if (static_cast<std::size_t>(content.size()) > pc_xfdf_max_input_bytes)
            Invalid();
        const QByteArray bytes = content.toUtf8();
        pc_xml_tree tree;
        if (pc_xfdf_read(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), tree) !=
            pc_xfdf_read_result::ok)
            Invalid();
        pc_xfdf_drop_layout_whitespace(tree);
        const auto xfdf = tree.get_child_optional("xfdf");
        if (!xfdf)
            Invalid();

        kit::Document& doc = *_tronDocument;
        std::lock_guard hold(doc.mutex());
        const int pageCount = doc.page_count();
        // Taken before the loop and kept in step below, since it finds both the annotation to
        // replace and the ones that others refer to.
        auto names = NamesOf(doc);
        const pc_xfdf_private_entries entries =
            pc_xfdf_app_entries(TronExtensions::PageNumberOf(doc), TronExtensions::PageLookup(doc));

        if (const auto annotations = xfdf->get_child_optional("annots")) {
            for (const auto& [tag, element] : *annotations) {
                if (pc_xfdf_is_special_key(tag))
                    continue;
                const std::optional<int> page = pc_xfdf_element_page(element);
                // The number counts from 0, the message from 1: with three pages, page 3 is
                // skipped and logged as page 4. An element with no page passes here and is left to
                // pc_xfdf_read_annotation's result.
                if (page && *page >= pageCount) {
                    Skipped(QStringLiteral("page %1 does not exist").arg(*page + 1));
                    continue;
                }
                // The new annotation is filled in as a loose dictionary and joins the document
                // only after it has read well, so a skipped element leaves the page's array alone.
                kit::Obj dict = doc.new_dict();
                kit::PcDictionary target(doc, dict);
                const auto result = pc_xfdf_read_annotation(
                    tag, element, target, &entries,
                    [&](std::string_view nm) -> std::unique_ptr<pc_dictionary> {
                        // Resolves a name that the element refers to. It knows the annotations
                        // already there and those imported before this one, not later ones in the
                        // text.
                        const auto it = names.find(nm);
                        if (it == names.end())
                            return nullptr;
                        kit::Obj other = AnnotsOf(doc, it->second.page).at(it->second.index);
                        return std::make_unique<kit::PcDictionary>(doc, other);
                    });
                if (result != pc_xfdf_annotation_read::ok) {
                    if (result != pc_xfdf_annotation_read::not_annotation)
                        Skipped(result == pc_xfdf_annotation_read::no_page ? QStringLiteral("no page")
                                                                           : QStringLiteral("unreadable geometry"));
                    continue;
                }
                if (const auto appearance = element.get_child_optional("appearance"))
                    if (!PutAppearance(doc, dict, appearance->data()))
                        Logger::Write(SeverityLevel::Warning,
                                      QStringLiteral("XFDF import: appearance unreadable, built from the entries"));
                ReadRichMedia(doc, element, dict);
                kit::Obj pageObject = doc.page(*page).object();
                dict.put("P", pageObject);
                kit::Obj popup = doc.new_dict();
                kit::PcDictionary popupEntries(doc, popup);
                std::optional<kit::Obj> popupRef;
                // The popup becomes an object before its parent exists, because the parent's Popup
                // entry needs the reference; Parent can be set only after the annotation has one
                // too, a few lines down.
                if (pc_xfdf_read_popup(element, popupEntries)) {
                    popup.put("P", pageObject);
                    popupRef = doc.add_object(popup);
                    dict.put("Popup", *popupRef);
                }
                const kit::Obj ref = doc.add_object(dict);
                if (popupRef)
                    popupRef->put("Parent", ref);
                const kit::Obj nm = dict.get("NM");
                const std::string name = nm.type() == kit::ObjType::String ? nm.to_text() : std::string();

                // An annotation without a name never matches and is added as new, so importing it
                // twice leaves two.
                const auto existing = name.empty() ? names.end() : names.find(name);
                // A replaced annotation's popup goes with it.
                int oldPopup = 0, oldPage = 0;
                if (existing != names.end()) {
                    oldPage = existing->second.page;
                    // Read before the array is changed, while the stored index still points at the
                    // old annotation.
                    const kit::Obj old = AnnotsOf(doc, oldPage).at(existing->second.index).get("Popup");
                    oldPopup = old.is_indirect() ? old.object_number() : 0;
                }
                if (existing != names.end() && existing->second.page == *page) {
                    // Same page: the new one takes the old slot, which keeps its place in the
                    // stacking order and leaves the other indices valid.
                    AnnotsOf(doc, *page).put(existing->second.index, ref);
                } else {
                    if (existing != names.end()) {
                        // Moved to another page: out of the old one.
                        AnnotsOf(doc, existing->second.page).erase(existing->second.index);
                        changedPages.insert(existing->second.page);
                    }
                    kit::Obj annots = AnnotsOf(doc, *page);
                    annots.push(ref);
                    // erase shifted the later entries of the old page, so after a move the map is
                    // built again; a plain addition can go in by hand, the fifth entry getting
                    // index 4.
                    if (existing != names.end())
                        names = NamesOf(doc);
                    else if (!name.empty())
                        names.emplace(name, Placed{*page, annots.size() - 1});
                }
                if (oldPopup) {
                    kit::Obj annots = AnnotsOf(doc, oldPage);
                    // From the end to the front, so that erase does not shift entries still to be
                    // looked at. A popup that was no indirect object has number 0 and does not get
                    // here.
                    for (int i = annots.size() - 1; i >= 0; --i)
                        if (annots.at(i).object_number() == oldPopup)
                            annots.erase(i);
                    // The popup may have stood before named annotations, whose indices have now
                    // dropped by one.
                    names = NamesOf(doc);
                }
                // After the parent, so the indices kept of named ones stay.
                if (popupRef)
                    AnnotsOf(doc, *page).push(*popupRef);
                changedPages.insert(*page);
            }
        }

        // What arrived has no appearance; one built from its entries lets
        // other viewers draw it.
        for (const int page : changedPages)
            kit::build_missing_appearances(doc, page);

        // Field values go only into fields the document already has; without a Fields array they
        // are ignored.
        if (const auto fields = xfdf->get_child_optional("fields")) {
            kit::Obj formFields = doc.catalog().get("AcroForm").get("Fields");
            if (formFields.type() == kit::ObjType::Array) {
                kit::PcArray adapter(doc, formFields);
                pc_xfdf_read_fields(*fields, adapter);
            }
        }
    }

    // The page objects stay (the viewer and the undo history hold them);
    // only the annotation caches of changed pages are built again.
    for (const int page : changedPages) {
        // Back from the 0-based number to the 1-based page number. The cache is reset before the
        // message, so whoever reacts to it does not read the old annotations.
        if (const auto pdfPage = GetPageWithoutLock(static_cast<std::uint32_t>(page + 1))) {
            pdfPage->ResetAnnotationCache();
            pdfPage->NotifyAnnotationsChanged(Elements::ElementChangeArgs(Enumerations::PageElementAction::Update));
        }
    }
    DocModified.Raise();
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron

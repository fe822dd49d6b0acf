// XFDF exchange of the kit document: annotations and form field values
// through the shared codec, so both back-ends read what the other wrote.
#include "Kv.Shared.Document.PdfTron/PdfTronDocument.h"

#include "Kv.Shared.Document.PdfTron/PdfTronPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"

#include "kit_annotation_appearance.h"
#include "kit_pc_dictionary.h"
#include "pc_xfdf.h"
#include "pc_xfdf_records.h"

#include <QFileInfo>

#include <map>
#include <set>

namespace Kestrova::Shared::Document::PdfTron {

using Diagnostics::ArgumentException;
using Diagnostics::Logging::Logger;
using Diagnostics::Logging::SeverityLevel;

namespace {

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
            if (nm.type() == kit::ObjType::String)
                names.emplace(nm.to_text(), Placed{p, i});
        }
    }
    return names;
}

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

[[noreturn]] void Invalid()
{
    throw ArgumentException(QStringLiteral("Invalid XFDF."), QStringLiteral("content"));
}

} // namespace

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
    file.put("<xmlattr>.href", QFileInfo(QString::fromStdString(doc.file_path())).fileName().toStdString());
    xfdf.add_child("f", file);

    const kit::Obj fields = doc.catalog().get("AcroForm").get("Fields");
    if (fields.type() == kit::ObjType::Array && fields.size() > 0)
        xfdf.add_child("fields", pc_xfdf_write_fields(kit::PcArray(doc, fields)));

    pc_xml_tree annotations;
    const int pages = doc.page_count();
    for (int p = 0; p < pages; ++p) {
        const kit::Obj annots = doc.page(p).object().get("Annots");
        if (annots.type() != kit::ObjType::Array)
            continue;
        for (int i = 0; i < annots.size(); ++i) {
            const kit::Obj annot = annots.at(i);
            if (annot.type() != kit::ObjType::Dict)
                continue;
            if (auto element = pc_xfdf_write_annotation(kit::PcDictionary(doc, annot), p, &pc_xfdf_app_entries()))
                annotations.add_child(element->name, element->tree);
        }
    }
    xfdf.add_child("annots", annotations);

    pc_xml_tree root;
    root.add_child("xfdf", xfdf);
    return QString::fromStdString(pc_xfdf_write(root));
}

void PdfTronDocument::ImportXfdf(const QString& content)
{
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
        auto names = NamesOf(doc);

        if (const auto annotations = xfdf->get_child_optional("annots")) {
            for (const auto& [tag, element] : *annotations) {
                if (pc_xfdf_is_special_key(tag))
                    continue;
                const std::optional<int> page = pc_xfdf_element_page(element);
                if (page && *page >= pageCount) {
                    Skipped(QStringLiteral("page %1 does not exist").arg(*page + 1));
                    continue;
                }
                kit::Obj dict = doc.new_dict();
                kit::PcDictionary target(doc, dict);
                const auto result = pc_xfdf_read_annotation(
                    tag, element, target, &pc_xfdf_app_entries(),
                    [&](std::string_view nm) -> std::unique_ptr<pc_dictionary> {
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
                kit::Obj pageObject = doc.page(*page).object();
                dict.put("P", pageObject);
                const kit::Obj ref = doc.add_object(dict);
                const kit::Obj nm = dict.get("NM");
                const std::string name = nm.type() == kit::ObjType::String ? nm.to_text() : std::string();

                const auto existing = name.empty() ? names.end() : names.find(name);
                if (existing != names.end() && existing->second.page == *page) {
                    AnnotsOf(doc, *page).put(existing->second.index, ref);
                } else {
                    if (existing != names.end()) {
                        // Moved to another page: out of the old one.
                        AnnotsOf(doc, existing->second.page).erase(existing->second.index);
                        changedPages.insert(existing->second.page);
                    }
                    kit::Obj annots = AnnotsOf(doc, *page);
                    annots.push(ref);
                    if (existing != names.end())
                        names = NamesOf(doc);
                    else if (!name.empty())
                        names.emplace(name, Placed{*page, annots.size() - 1});
                }
                changedPages.insert(*page);
            }
        }

        // What arrived has no appearance; one built from its entries lets
        // other viewers draw it.
        for (const int page : changedPages)
            kit::build_missing_appearances(doc, page);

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
        if (const auto pdfPage = GetPageWithoutLock(static_cast<std::uint32_t>(page + 1))) {
            pdfPage->ResetAnnotationCache();
            pdfPage->NotifyAnnotationsChanged(Elements::ElementChangeArgs(Enumerations::PageElementAction::Update));
        }
    }
    DocModified.Raise();
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Shared::Document::PdfTron

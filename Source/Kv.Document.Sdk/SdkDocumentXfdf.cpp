// XFDF exchange of the engine document: annotations and form field values
// through the shared codec, so both back-ends read what the other wrote.
// Appearance streams are not carried: imported annotations get theirs
// built by the engine from their entries.
#include "Kv.Document.Sdk/SdkDocument.h"

#include "Kv.Document.Sdk/SdkExtensions/SdkDictionary.h"
#include "Kv.Document.Sdk/SdkPage.h"

#include "Kv.Shared.Diagnostics/ArgumentException.h"
#include "Kv.Shared.Diagnostics/Logging/Logger.h"
#include "Kv.Shared.Services/Storage/IFile.h"

#include "pc_xfdf.h"
#include "pc_xfdf_records.h"

#include <map>
#include <set>

namespace Kestrova::Sdk {

using namespace Shared::Document;
using Shared::Diagnostics::ArgumentException;
using Shared::Diagnostics::Logging::Logger;
using Shared::Diagnostics::Logging::SeverityLevel;

namespace {

struct Placed
{
    int page = 0;
    int index = 0;
};

[[noreturn]] void Invalid()
{
    throw ArgumentException(QStringLiteral("Invalid XFDF."), QStringLiteral("content"));
}

void Skipped(const QString& why)
{
    Logger::Write(SeverityLevel::Warning, QStringLiteral("XFDF import: annotation skipped, ") + why);
}

std::optional<PdsDictionary> PageObject(const PdfDoc& doc, int index)
{
    const std::optional<PdfPage> page = doc.AcquirePage(index);
    return page ? page->GetObject() : std::nullopt;
}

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
    std::map<std::string, Placed, std::less<>> names;
    const int pages = doc.GetNumPages();
    for (int p = 0; p < pages; ++p) {
        const std::optional<PdsDictionary> page = PageObject(doc, p);
        const std::optional<PdsArray> annots = page ? page->GetArray(QStringLiteral("Annots")) : std::nullopt;
        if (!annots)
            continue;
        for (int i = 0; i < annots->GetNumObjects(); ++i)
            if (const auto annot = annots->GetDictionary(i))
                if (const auto nm = SdkDictionary(*annot).get_text("NM"))
                    names.emplace(*nm, Placed{p, i});
    }
    return names;
}

pc_page_number PageNumberOf(const PdfDoc& doc)
{
    return [&doc](const pc_dictionary& page) {
        const int count = doc.GetNumPages();
        for (int i = 0; i < count; ++i)
            if (const auto dict = PageObject(doc, i); dict && SdkDictionary(*dict).same_object(page))
                return i + 1;
        return 0;
    };
}

pc_page_lookup PageLookup(const PdfDoc& doc)
{
    return [&doc](int number) -> std::unique_ptr<pc_dictionary> {
        if (number < 1 || number > doc.GetNumPages())
            return nullptr;
        const std::optional<PdsDictionary> dict = PageObject(doc, number - 1);
        return dict ? std::make_unique<SdkDictionary>(*dict) : nullptr;
    };
}

std::optional<PdsArray> FormFields(const PdfDoc& doc)
{
    const std::optional<PdsDictionary> root = doc.GetRootObject();
    const std::optional<PdsDictionary> form = root ? root->GetDictionary(QStringLiteral("AcroForm")) : std::nullopt;
    return form ? form->GetArray(QStringLiteral("Fields")) : std::nullopt;
}

} // namespace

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
        std::lock_guard hold(_streamMutex);
        opened = _file;
    }
    file.put("<xmlattr>.href", opened ? opened->Name().toStdString() : std::string());
    xfdf.add_child("f", file);

    if (const std::optional<PdsArray> fields = FormFields(doc); fields && fields->GetNumObjects() > 0)
        xfdf.add_child("fields", pc_xfdf_write_fields(SdkArray(*fields)));

    pc_xml_tree annotations;
    const pc_xfdf_private_entries entries = pc_xfdf_app_entries(PageNumberOf(doc), PageLookup(doc));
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
            if (auto element = pc_xfdf_write_annotation(SdkDictionary(*annot), p, &entries))
                annotations.add_child(element->name, element->tree);
        }
    }
    xfdf.add_child("annots", annotations);

    pc_xml_tree root;
    root.add_child("xfdf", xfdf);
    return QString::fromStdString(pc_xfdf_write(root));
}

void SdkDocument::ImportXfdf(const QString& content)
{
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
        const int pageCount = doc.GetNumPages();
        auto names = NamesOf(doc);
        const pc_xfdf_private_entries entries = pc_xfdf_app_entries(PageNumberOf(doc), PageLookup(doc));

        if (const auto annotations = xfdf->get_child_optional("annots")) {
            for (const auto& [tag, element] : *annotations) {
                if (pc_xfdf_is_special_key(tag))
                    continue;
                const std::optional<int> page = pc_xfdf_element_page(element);
                if (page && (*page < 0 || *page >= pageCount)) {
                    Skipped(QStringLiteral("page %1 does not exist").arg(*page + 1));
                    continue;
                }
                const std::optional<PdsDictionary> pageObject = page ? PageObject(doc, *page) : std::nullopt;
                const std::optional<PdsDictionary> made = doc.CreateDictObject(true);
                if (!made) {
                    Skipped(QStringLiteral("no dictionary"));
                    continue;
                }
                SdkDictionary target(*made);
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
                const SdkDictionary pageDict(*pageObject);
                target.put_reference("P", pageDict);
                std::optional<SdkDictionary> popup;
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
                    const std::optional<PdsDictionary> oldPopup =
                        oldDict ? oldDict->GetDictionary(QStringLiteral("Popup")) : std::nullopt;
                    if (oldAnnots) {
                        oldAnnots->RemoveNth(old.index);
                        if (oldPopup)
                            for (int i = oldAnnots->GetNumObjects() - 1; i >= 0; --i)
                                if (const auto entry = oldAnnots->GetDictionary(i);
                                    entry && SdkDictionary(*entry).same_object(SdkDictionary(*oldPopup)))
                                    oldAnnots->RemoveNth(i);
                    }
                    changedPages.insert(old.page);
                    const int at = old.page == *page ? std::min(old.index, annots->GetNumObjects()) : annots->GetNumObjects();
                    annots->Insert(at, &target.Engine());
                } else {
                    annots->Insert(annots->GetNumObjects(), &target.Engine());
                }
                if (popup)
                    annots->Insert(annots->GetNumObjects(), &popup->Engine());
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
            for (int i = 0; i < page->GetNumAnnots(); ++i)
                if (const auto annot = page->GetAnnot(i))
                    if (const auto dict = annot->GetObject(); dict && !dict->Known(QStringLiteral("AP")))
                        annot->RefreshAppearance();
        }

        if (const auto fields = xfdf->get_child_optional("fields"))
            if (const std::optional<PdsArray> formFields = FormFields(doc)) {
                SdkArray adapter(*formFields);
                pc_xfdf_read_fields(*fields, adapter);
            }
    }

    // The page objects stay (the viewer and the undo history hold them);
    // only the annotation caches of changed pages are built again.
    for (const int index : changedPages)
        if (const auto page = GetPageWithoutLock(static_cast<std::uint32_t>(index + 1))) {
            page->ResetAnnotationCache();
            page->NotifyAnnotationsChanged(Elements::ElementChangeArgs(Enumerations::PageElementAction::Update));
        }
    DocModified.Raise();
    DocLayoutModified.Raise();
}

} // namespace Kestrova::Sdk

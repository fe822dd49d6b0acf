// One input as XFDF text: read, every annotation element into a dictionary
// and written back, field values onto a small form. Refusals are the
// expected answer to bad input; a crash, leak or hang is a finding.
#include "MemoryDictionary.h"
#include "pc_xfdf.h"
#include "pc_xfdf_records.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Every element of an object XML document, as a back-end taking it apart
// would read it.
void walk_objects(const pc_xml_tree& node)
{
    for (const auto& [tag, child] : node) {
        if (pc_xfdf_is_special_key(tag))
            continue;
        (void)pc_xfdf_object_key(child);
        (void)pc_xfdf_object_value(child);
        if (tag == "STREAM")
            (void)pc_xfdf_stream_data(child);
        (void)pc_xfdf_object_entry(child, "N");
        walk_objects(child);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pc_xml_tree tree;
    if (pc_xfdf_read(std::string_view(reinterpret_cast<const char*>(data), size), tree) != pc_xfdf_read_result::ok)
        return 0;
    pc_xfdf_drop_layout_whitespace(tree);
    const auto xfdf = tree.get_child_optional("xfdf");
    if (!xfdf)
        return 0;
    // Links find page 1 of a one-page document.
    memory_pdf::Dictionary page;
    const pc_xfdf_private_entries with_links = pc_xfdf_app_entries(
        [](const pc_dictionary&) { return 1; },
        [&page](int number) -> std::unique_ptr<pc_dictionary> {
            return number == 1 ? std::make_unique<memory_pdf::Dictionary>(page) : nullptr;
        });
    if (const auto annots = xfdf->get_child_optional("annots"))
        for (const auto& [name, element] : *annots) {
            if (const auto appearance = element.get_child_optional("appearance")) {
                pc_xml_tree objects;
                if (pc_xfdf_read_object_text(appearance->data(), objects) == pc_xfdf_read_result::ok)
                    walk_objects(objects);
            }
            memory_pdf::Dictionary annot;
            if (pc_xfdf_read_annotation(name, element, annot, &with_links,
                                        [](std::string_view) { return std::unique_ptr<pc_dictionary>(); }) ==
                pc_xfdf_annotation_read::ok) {
                if (const auto written = pc_xfdf_write_annotation(annot, 0, &with_links)) {
                    pc_xml_tree doc;
                    doc.add_child(written->name, written->tree);
                    pc_xfdf_write(doc);
                }
            }
        }
    if (const auto fields = xfdf->get_child_optional("fields")) {
        memory_pdf::Dictionary form;
        auto array = form.put_array("Fields");
        auto field = array->push_dictionary();
        field->put_text("T", "a");
        field->put_array("Kids")->push_dictionary()->put_text("T", "b");
        pc_xfdf_read_fields(*fields, *array);
    }
    return 0;
}

/*
 * Builds small PDF files as text and opens them through MuPDF into an object registry.
 * make_registry_pdf notes the byte offset of each object as it appends it, then writes the
 * cross-reference table from those offsets. Both constructors open a document, hand it to the
 * registry and drop their own reference; from then on the document is reached through the
 * registry. MuPDF errors while opening or creating are caught and leave as C++ exceptions.
 */
#include "PdsTestDocument.h"

#include "objects/pds_object_value.h"
#include "sdk/ps_fz_context.h"

#include <gtest/gtest.h>

#include <charconv>
#include <stdexcept>

namespace {

std::string decimal(std::size_t value)
{
    char digits[32];
    return std::string(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

std::string padded(std::size_t value, std::size_t width)
{
    const std::string text = decimal(value);
    // The subtraction is unsigned, so value must not have more digits than width; 9 with width 10
    // gives 0000000009.
    return std::string(width - text.size(), '0') + text;
}

pdf_document* open_text(const std::string& text)
{
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = nullptr;
    fz_buffer* buffer = nullptr;
    fz_stream* stream = nullptr;
    // MuPDF's try is built on setjmp, so locals set inside it and read in the always block need
    // fz_var to keep their values after an error.
    fz_var(buffer);
    fz_var(stream);
    fz_try(ctx)
    {
        buffer = fz_new_buffer_from_copied_data(ctx, reinterpret_cast<const unsigned char*>(text.data()), text.size());
        stream = fz_open_buffer(ctx, buffer);
        doc = pdf_open_document_with_stream(ctx, stream);
    }
    fz_always(ctx)
    {
        fz_drop_stream(ctx, stream);
        fz_drop_buffer(ctx, buffer);
    }
    fz_catch(ctx) doc = nullptr;
    // The throw waits until the MuPDF try has ended, because a C++ exception leaving it would skip
    // the unwinding of MuPDF's own error stack.
    if (!doc)
        throw std::runtime_error("test PDF did not open");
    return doc;
}

pdf_document* create_empty()
{
    fz_context* ctx = CPsFzContext::base();
    pdf_document* doc = nullptr;
    fz_try(ctx) doc = pdf_create_document(ctx);
    fz_catch(ctx) doc = nullptr;
    if (!doc)
        throw std::runtime_error("no new document");
    return doc;
}

} // namespace

std::string make_registry_pdf(const std::vector<std::string>& objects)
{
    std::string text = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(text.size());
        text += decimal(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = text.size();
    text += "xref\n0 " + decimal(objects.size() + 1) + "\n0000000000 65535 f \n";
    // Each entry has to be exactly 20 bytes, hence the space before the newline. The first object
    // sits at offset 9, the length of the header line.
    for (const std::size_t offset : offsets)
        text += padded(offset, 10) + " 00000 n \n";
    text += "trailer\n<< /Size " + decimal(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
            decimal(xref) + "\n%%EOF\n";
    return text;
}

PdsTestDocument::PdsTestDocument(const std::string& pdf_text)
{
    pdf_document* doc = open_text(pdf_text);
    _registry = std::make_unique<CPdsObjectRegistry>(doc);
    pdf_drop_document(CPsFzContext::base(), doc);
    // _doc is declared before _registry and so destroyed after it, which keeps this pointer valid
    // for as long as the registry lives.
    _registry->set_pdf_doc(&_doc);
}

PdsTestDocument::PdsTestDocument()
{
    pdf_document* doc = create_empty();
    _registry = std::make_unique<CPdsObjectRegistry>(doc);
    pdf_drop_document(CPsFzContext::base(), doc);
    _registry->set_pdf_doc(&_doc);
}

PdsTestDocument::~PdsTestDocument() = default;

CPdsObject& PdsTestDocument::object(int num)
{
    CPdsObject* object = _registry->wrap_indirect(num);
    if (!object)
        throw std::runtime_error("no such object");
    return *object;
}

CPdsDictionary& PdsTestDocument::root()
{
    fz_context* ctx = CPsFzContext::base();
    pdf_obj* trailer = pdf_trailer(ctx, _registry->doc());
    return *as_dictionary(_registry->wrap(pdf_dict_get(ctx, trailer, PDF_NAME(Root)), nullptr));
}

CPdsDictionary& PdsTestDocument::new_dict(bool indirect)
{
    return *as_dictionary(_registry->create_object(pds_new_dict(CPsFzContext::base(), _registry->doc()), indirect));
}

CPdsArray& PdsTestDocument::new_array(bool indirect)
{
    return *as_array(_registry->create_object(pds_new_array(CPsFzContext::base(), _registry->doc()), indirect));
}

CPdsObject& PdsTestDocument::new_number(float value, bool indirect)
{
    return *_registry->create_object(pds_new_real(CPsFzContext::base(), value), indirect);
}

// Every object of a PDF file as MuPDF reads it, by number: what the tests
// compare between a document and its saved copy.
#ifndef KESTROVA_PDFSDK_TESTS_MUPDF_OBJECTS_H
#define KESTROVA_PDFSDK_TESTS_MUPDF_OBJECTS_H

#include <mupdf/pdf.h>

#include <map>
#include <string>

namespace kv_test {

// One object as MuPDF reads it: its text, for a stream the dictionary
// without the entries a writer may change and the decoded data. Null for
// no object, a writer's object stream or cross-reference stream.
inline fz_buffer* describe(fz_context* ctx, pdf_document* doc, int num)
{
    fz_buffer* volatile text = nullptr;
    pdf_obj* volatile obj = nullptr;
    fz_output* volatile out = nullptr;
    fz_buffer* volatile data = nullptr;
    fz_try(ctx)
    {
        const char type = pdf_get_xref_entry_no_null(ctx, doc, num)->type;
        obj = type == 'n' || type == 'o' ? pdf_load_object(ctx, doc, num) : nullptr;
        if (obj && !pdf_is_null(ctx, obj) &&
            !pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Type)), PDF_NAME(ObjStm)) &&
            !pdf_name_eq(ctx, pdf_dict_get(ctx, obj, PDF_NAME(Type)), PDF_NAME(XRef))) {
            text = fz_new_buffer(ctx, 256);
            out = fz_new_output_with_buffer(ctx, text);
            if (pdf_obj_num_is_stream(ctx, doc, num)) {
                for (int i = 0; i < pdf_dict_len(ctx, obj); ++i) {
                    pdf_obj* key = pdf_dict_get_key(ctx, obj, i);
                    if (pdf_name_eq(ctx, key, PDF_NAME(Length)) || pdf_name_eq(ctx, key, PDF_NAME(Filter)) ||
                        pdf_name_eq(ctx, key, PDF_NAME(DecodeParms)))
                        continue;
                    pdf_print_obj(ctx, out, key, 1, 1);
                    pdf_print_obj(ctx, out, pdf_dict_get_val(ctx, obj, i), 1, 1);
                }
                fz_write_string(ctx, out, "|stream|");
                data = pdf_load_stream_number(ctx, doc, num);
                unsigned char* bytes = nullptr;
                const std::size_t size = fz_buffer_storage(ctx, data, &bytes);
                fz_write_data(ctx, out, bytes, size);
            } else {
                pdf_print_obj(ctx, out, obj, 1, 1);
            }
            fz_close_output(ctx, out);
        }
    }
    fz_always(ctx)
    {
        fz_drop_buffer(ctx, data);
        fz_drop_output(ctx, out);
        pdf_drop_obj(ctx, obj);
    }
    fz_catch(ctx)
    {
        fz_drop_buffer(ctx, text);
        text = nullptr;
    }
    return text;
}

// Every object of the file by number, as describe gives it.
inline std::map<int, std::string> mupdf_objects(const std::string& path, const char* password = nullptr)
{
    std::map<int, std::string> objects;
    fz_context* ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
    if (!ctx)
        return objects;
    pdf_document* volatile doc = nullptr;
    fz_try(ctx)
    {
        doc = pdf_open_document(ctx, path.c_str());
        if (password && !pdf_authenticate_password(ctx, doc, password))
            fz_throw(ctx, FZ_ERROR_GENERIC, "password refused");
    }
    fz_catch(ctx) {}
    const int count = doc ? pdf_xref_len(ctx, doc) : 0;
    for (int num = 1; num < count; ++num) {
        if (fz_buffer* text = describe(ctx, doc, num)) {
            unsigned char* bytes = nullptr;
            const std::size_t size = fz_buffer_storage(ctx, text, &bytes);
            objects[num] = std::string(reinterpret_cast<const char*>(bytes), size);
            fz_drop_buffer(ctx, text);
        }
    }
    pdf_drop_document(ctx, doc);
    fz_drop_context(ctx);
    return objects;
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_MUPDF_OBJECTS_H

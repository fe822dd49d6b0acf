// A text dump of everything a document's trailer reaches, for comparing a
// document before an edit with the same document after undoing it. Each
// indirect object is written once, under its number; keys in byte order;
// integers and reals told apart; stream data as stored.
#ifndef KESTROVA_PDFSDK_TESTS_PDF_TEST_DUMP_H
#define KESTROVA_PDFSDK_TESTS_PDF_TEST_DUMP_H

#include "PdfTestFiles.h"

#include "document/pdf_doc.h"
#include "sdk/ps_fz_context.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kv_test {

// Walks the object graph breadth first. value() writes a reference as its number and queues the
// target the first time it is met, while run() empties the queue, so cycles such as a page and its
// parent end by themselves. An instance serves for one run: the seen numbers stay, and a second
// run would print the trailer alone.
class PdfDump {
public:
    explicit PdfDump(pdf_document* doc) : _ctx(CPsFzContext::base()), _doc(doc) {}

    std::string run()
    {
        // Writing the trailer fills the queue with the first references. A trailer with /Size 4
        // and /Root 1 0 R becomes "trailer << /Root 1 R /Size i4 >>", and object 1 is next.
        std::string out = "trailer " + value(pdf_trailer(_ctx, _doc)) + "\n";
        while (!_queue.empty()) {
            const int num = _queue.front();
            _queue.pop_front();
            pdf_obj* ref = pdf_new_indirect(_ctx, _doc, num, 0);
            out += number_text(num) + ": " + value(pdf_resolve_indirect(_ctx, ref));
            if (pdf_obj_num_is_stream(_ctx, _doc, num))
                out += " stream " + raw_data(num);
            out += "\n";
            // The new reference is owned here and dropped, while the object it resolves to is only
            // borrowed and so must be used before this point.
            pdf_drop_obj(_ctx, ref);
        }
        return out;
    }

private:
    std::string raw_data(int num)
    {
        // Volatile because fz_try is built on setjmp: a plain local changed inside the block could
        // have lost its value after a jump.
        fz_buffer* volatile buffer = nullptr;
        fz_try(_ctx) { buffer = pdf_load_raw_stream_number(_ctx, _doc, num); }
        // An unreadable stream becomes a fixed marker, so one bad stream does not end the whole
        // dump. Returning is fine in the catch block but must not be done inside fz_try.
        fz_catch(_ctx) { return "<unreadable>"; }
        unsigned char* data = nullptr;
        const std::size_t size = fz_buffer_storage(_ctx, buffer, &data);
        // Copied with its length, so zero bytes survive, and before the buffer that owns the
        // storage is dropped.
        std::string text(reinterpret_cast<const char*>(data), size);
        fz_drop_buffer(_ctx, buffer);
        return "(" + text + ")";
    }

    std::string value(pdf_obj* obj)
    {
        if (!obj || pdf_is_null(_ctx, obj))
            return "null";
        // Must come before the type tests below, because those look through a reference and would
        // write its target in place.
        if (pdf_is_indirect(_ctx, obj)) {
            const int num = pdf_to_num(_ctx, obj);
            if (_seen.insert(num).second)
                _queue.push_back(num);
            return number_text(num) + " R";
        }
        if (pdf_is_bool(_ctx, obj))
            return pdf_to_bool(_ctx, obj) ? "true" : "false";
        // The prefixes keep the number types apart: an integer 1 is written "i1" and a real 1.0 is
        // written "r1".
        if (pdf_is_int(_ctx, obj))
            return "i" + number_text(pdf_to_int64(_ctx, obj));
        if (pdf_is_real(_ctx, obj)) {
            char buffer[64];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, pdf_to_real(_ctx, obj)).ptr;
            return "r" + std::string(buffer, end);
        }
        if (pdf_is_name(_ctx, obj))
            return std::string("/") + pdf_to_name(_ctx, obj);
        if (pdf_is_string(_ctx, obj))
            return "(" + std::string(pdf_to_str_buf(_ctx, obj), pdf_to_str_len(_ctx, obj)) + ")";
        if (pdf_is_array(_ctx, obj)) {
            std::string out = "[";
            for (int i = 0; i < pdf_array_len(_ctx, obj); ++i)
                out += " " + value(pdf_array_get(_ctx, obj, i));
            return out + " ]";
        }
        std::vector<std::pair<std::string, pdf_obj*>> entries;
        for (int i = 0; i < pdf_dict_len(_ctx, obj); ++i)
            entries.emplace_back(pdf_to_name(_ctx, pdf_dict_get_key(_ctx, obj, i)), pdf_dict_get_val(_ctx, obj, i));
        // Sorting hides the storage order, so a key removed and put back by an undo does not count
        // as a difference.
        std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::string out = "<<";
        for (const auto& [key, element] : entries)
            out += " /" + key + " " + value(element);
        return out + " >>";
    }

    fz_context* _ctx;
    pdf_document* _doc;
    std::set<int> _seen;
    std::deque<int> _queue;
};

// Builds a fresh walker for each call, so two dumps of one document share no record of visited
// objects.
inline std::string dump(PdfDoc* doc)
{
    return PdfDump(static_cast<CPdfDoc*>(doc)->doc()).run();
}

} // namespace kv_test

#endif // KESTROVA_PDFSDK_TESTS_PDF_TEST_DUMP_H

// A damaged file without cross-reference data in which page 1's content,
// object 169, appears several times: whole copies, and copies cut off in
// the middle of their deflated data, running on into what follows them
// with no endstream. Header-only (zlib alone), for the engine's and the
// kit's tests alike.
#ifndef KV_TESTING_PDF_DUPLICATE_OBJECTS_PDF_H
#define KV_TESTING_PDF_DUPLICATE_OBJECTS_PDF_H

#include <zlib.h>

#include <string>
#include <vector>

namespace kv_duplicates {

// The page's text as each copy draws it: the whole copies in file order,
// then the cut ones.
inline const std::vector<std::string> kWholeTexts{"Earlier whole copy", "Later whole copy"};
inline const std::vector<std::string> kCutTexts{"First cut copy", "Second cut copy"};

inline std::string deflated(const std::string& text)
{
    uLongf size = compressBound(static_cast<uLong>(text.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(text.data()),
              static_cast<uLong>(text.size()), 9);
    out.resize(size);
    return out;
}

inline std::string content_of(const std::string& text)
{
    return "BT /F1 24 Tf 72 700 Td (" + text + ") Tj ET\n";
}

inline std::string content_copy(const std::string& text, bool cut)
{
    const std::string data = deflated(content_of(text));
    const std::string head =
        "169 0 obj\n<< /Length " + std::to_string(data.size()) + " /Filter /FlateDecode >>\nstream\n";
    if (cut)
        return head + data.substr(0, data.size() / 2) + "\n";
    return head + data + "\nendstream\nendobj\n";
}

// order: 'w' a whole copy; 'c' a cut copy running into a small dictionary
// (object 20, 21, ...: the catalogue's /KvAfterCut lists them) and a
// stream; 'C' a cut copy running straight into the next copy. At most two
// of each kind.
inline std::string duplicate_objects_pdf(const std::string& order)
{
    std::string pdf = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    int cuts_after = 0;
    for (char c : order)
        cuts_after += c == 'c';
    std::string after_cut = "[";
    for (int i = 0; i < cuts_after; ++i)
        after_cut += std::to_string(20 + i) + " 0 R ";
    after_cut += "]";
    pdf += "1 0 obj\n<< /Type /Catalog /Pages 2 0 R /KvAfterCut " + after_cut + " >>\nendobj\n";
    pdf += "2 0 obj\n<< /Type /Pages /Kids [3 0 R] /Count 1 >>\nendobj\n";
    pdf += "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Resources << /Font << /F1 4 0 R >> >> "
           "/Contents 169 0 R >>\nendobj\n";
    pdf += "4 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>\nendobj\n";
    std::size_t whole = 0;
    std::size_t cut = 0;
    int after = 0;
    for (char c : order) {
        if (c == 'w') {
            pdf += content_copy(kWholeTexts.at(whole++), false);
            continue;
        }
        pdf += content_copy(kCutTexts.at(cut++), true);
        if (c == 'c') {
            pdf += std::to_string(20 + after) + " 0 obj\n<< /KvAfter (cut " + std::to_string(after) + ") >>\nendobj\n";
            std::string junk;
            for (int i = 0; i < 300; ++i)
                junk.push_back(static_cast<char>((i * 7 + after) % 256));
            pdf += std::to_string(30 + after) + " 0 obj\n<< /Length 300 >>\nstream\n" + junk + "\nendstream\nendobj\n";
            ++after;
        }
    }
    return pdf + "trailer\n<< /Root 1 0 R /Size 170 >>\n%%EOF\n";
}

// The text the file's best reading shows: its last whole copy's.
inline std::string whole_text(const std::string& order)
{
    std::size_t whole = 0;
    for (char c : order)
        whole += c == 'w';
    return whole ? kWholeTexts.at(whole - 1) : std::string();
}

} // namespace kv_duplicates

#endif // KV_TESTING_PDF_DUPLICATE_OBJECTS_PDF_H

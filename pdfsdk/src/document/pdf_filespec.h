// CPdfFileSpec: a /Filespec dictionary: its file name and its
// embedded file (/EF /F), which it can write into a folder.
#ifndef KESTROVA_PDFSDK_PDF_FILESPEC_H
#define KESTROVA_PDFSDK_PDF_FILESPEC_H

#include "objects/pds_object.h"

#include <mupdf/pdf.h>

#include <optional>
#include <string>

class CPdfDoc;

class CPdfFileSpec {
public:
    CPdfFileSpec(CPdfDoc& doc, pdf_obj* dict);

    // /F decoded as PDF text; empty when absent.
    std::u16string get_file_name();
    // The embedded file's data with its filters decoded, loaded once;
    // raises 120 without /EF, its /F stream or readable data.
    const std::string& load_data();
    // Writes the data into folder under the last component of the file
    // name only, through a temporary file renamed over the target; an
    // empty name, "." and ".." are refused with 12, as is any failure to
    // write.
    void save(const std::u16string& folder);

private:
    CPdfDoc& _doc;
    PdfObjPtr _dict;
    std::optional<std::string> _data;
};

#endif // KESTROVA_PDFSDK_PDF_FILESPEC_H

// The fixed texts of the engine's error codes.
#ifndef KESTROVA_PDFSDK_PDF_ERROR_TABLE_H
#define KESTROVA_PDFSDK_PDF_ERROR_TABLE_H

// The table's text for code, or null when the code has no row.
const char* pdf_error_text(int code) noexcept;

#endif // KESTROVA_PDFSDK_PDF_ERROR_TABLE_H

/*
 * Maps an error code to its fixed text by a binary search over a constant table. The rows have to
 * stay in ascending order of code, which is checked at compile time, and a code that falls into a
 * gap gives null, not the text of a neighbour. The texts are string literals, so a returned
 * pointer stays valid for the whole run and is never freed.
 */
#include "api/pdf_error_table.h"

#include <algorithm>
#include <iterator>

namespace {

// One code with its text. The codes have gaps, as 15 is followed by 30, so a code cannot serve as
// an index into the table.
struct ErrorRow {
    int code;
    const char* text;
};

// Texts as callers know them, spelling included; sorted by code.
constexpr ErrorRow kErrors[] = {
    {0, "No error."},
    {1, "Unknown error."},
    {2, "Out of memory."},
    {3, "Malformed input parameter."},
    {4, "Method is not implemented."},
    {5, "File or directory does not exist."},
    {6, "Operation was cancelled."},
    {7, "Failed to read data file."},
    {8, "Initialization failed."},
    {9, "Index out of bounds of array."},
    {10, "Plugin version is incomatible."},
    {11, "Plugin initialization fail."},
    {12, "Failed to write data file."},
    {13, "Invalid cast positive overflow."},
    {14, "Invalid cast negative overflow."},
    {15, "Permission denied."},
    {30, "Invalid document."},
    {31, "Failed to open document."},
    {32, "Failed to create document."},
    {33, "Failed to write document."},
    {34, "Failed to open document. Invalid password."},
    {35, "Failed to open document. Unknown encryption filter."},
    {60, "Document preflight is invalid."},
    {61, "Document preflight value is invalid."},
    {90, "Error opening PFX file."},
    {91, "Invalid digital signature object."},
    {92, "Error reading signature file."},
    {93, "Failed to open Certificate store."},
    {94, "Failed to import Certificate store."},
    {95, "Certificate not found."},
    {96, "Failed to import PFX into OpenSSL."},
    {97, "Failed to read PFX file in OpenSSL."},
    {98, "Error occured when looking for signature byte range."},
    {100, "Crypt sign memory allocation error."},
    {101, "Error reading timestamp message."},
    {102, "Error occured when sending time stamp request."},
    {103, "Error occured when creating crypt hash."},
    {104, "Error verifying detached message."},
    {105, "Must be one of PdfDigSigType types."},
    {106, "Digital signature callbacks were not set properly."},
    {120, "Invalid object"},
    {121, "Object not found"},
    {150, "Invalid page object."},
    {151, "Color Space has missing entries, cannot be used propery."},
    {152, "Inserting new page failed."},
    {153, "Page operation failed, object in use."},
    {170, "Invalid page map object."},
    {180, "Creating page map failed."},
    {183, "Page map tag failed."},
    {210, "Invalid page map object"},
    {240, "Invalid font object."},
    {242, "Failed to write font data."},
    {270, "Failed to open image data."},
    {271, "Invalid image format."},
    {272, "Failed to write image data."},
    {275, "Invalid image object."},
    {300, "Invalid annotation object."},
    {331, "Regex search failed."},
    {360, "Invalid event object."},
    {361, "Event is already registered."},
    {362, "Event is not registered."},
    {390, "Invalid bookmark object."},
    {391, "Bookmark is unliked."},
    {450, "Read stream callback is missing."},
    {451, "Write stream callback is missing."},
    {452, "GetSize stream callback is missing."},
    {480, "Mathing alternate was not found."},
    {481, "Invalid alternate object."},
    {482, "Resource not found error."},
    {510, "Invalid document struct tree object."},
    {511, "Struct element not found."},
    {540, "Invalid action object."},
    {560, "Invalid view destination object."},
    {561, "Unknown view destination fit type."},
    {570, "Invalid data format."},
    {600, "Invalid form field object."},
    {630, "Invalid annotation handler object."},
    {631, "Non-copyable annotation type."},
    {632, "Annotation cannot be copied."},
    {633, "Annotation cannot be pasted."},
    {660, "Invalid action handler object."},
    {662, "Action cannot be copied."},
    {663, "Action cannot be pasted."},
    {1100, "Cannot create TIFF document"},
    {1150, "Failed reading TIFF file."},
    {1151, "Provided TIFF file format is not supported or the TIFF file might be corrupted."},
    {1152, "Unexpected event occured while reading TIFF file."},
};

// A row put in the wrong place stops the build here; without this check the binary search could
// miss codes that are in the table. Equal neighbours count as sorted, so a code entered twice
// still passes, and the look-up then gives the first of the two.
static_assert(std::is_sorted(std::begin(kErrors), std::end(kErrors),
                             [](const ErrorRow& a, const ErrorRow& b) { return a.code < b.code; }));

} // namespace

// Null is a normal answer for an unknown code, negative ones included, so callers have to test the
// result before they print it.
const char* pdf_error_text(int code) noexcept
{
    // Finds the first row whose code is not below the wanted one: 9 lands on its own row, 16 on
    // the row of 30, and 2000 on the end.
    const auto* row = std::lower_bound(std::begin(kErrors), std::end(kErrors), code,
                                       [](const ErrorRow& r, int c) { return r.code < c; });
    // The end test has to come first, since the end may not be read. The second test turns a near
    // miss into null: for 16 the row holds 30.
    return row != std::end(kErrors) && row->code == code ? row->text : nullptr;
}

// Small PDFs written by the tests, opened into an object registry.
#ifndef KESTROVA_PDFSDK_TESTS_PDS_TEST_DOCUMENT_H
#define KESTROVA_PDFSDK_TESTS_PDS_TEST_DOCUMENT_H

#include "api/pdf_interface_defaults.h"
#include "objects/pds_array.h"
#include "objects/pds_dictionary.h"
#include "objects/pds_object_registry.h"
#include "objects/pds_stream.h"

#include <memory>
#include <string>
#include <vector>

// A PDF file from object bodies: object i + 1 is objects[i]; the trailer
// names object 1 as its Root. The cross-reference table is exact, so
// MuPDF opens the file without repairing it.
std::string make_registry_pdf(const std::vector<std::string>& objects);

// A registry over a document opened from PDF text, with a stand-in
// document interface, so GetDoc and events have something to name.
class PdsTestDocument {
public:
    explicit PdsTestDocument(const std::string& pdf_text);
    // A new empty document.
    PdsTestDocument();
    ~PdsTestDocument();

    CPdsObjectRegistry& registry() { return *_registry; }
    PdfDoc* doc() { return &_doc; }
    CPdsDictionary& root();
    CPdsObject& object(int num);
    CPdsDictionary& dict(int num) { return *as_dictionary(&object(num)); }
    CPdsArray& array(int num) { return *as_array(&object(num)); }
    CPdsStream& stream(int num) { return *as_stream(&object(num)); }

    // The document's objects constructors: direct objects start unplaced.
    CPdsDictionary& new_dict(bool indirect = false);
    CPdsArray& new_array(bool indirect = false);
    CPdsObject& new_number(float value, bool indirect = false);

private:
    struct StandInDoc final : CPdfDocBase {};
    StandInDoc _doc;
    std::unique_ptr<CPdsObjectRegistry> _registry;
};

#endif // KESTROVA_PDFSDK_TESTS_PDS_TEST_DOCUMENT_H

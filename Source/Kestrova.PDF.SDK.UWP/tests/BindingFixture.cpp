/*
 * Supplies the test documents for the binding tests by building PDF bytes in memory, writing them
 * to the fixture's scratch folder and opening the file through the shared sdk. OpenSimple and
 * OpenPages both take this path and throw with LastError's text when the open fails, so a test
 * body starts with a usable document.
 */
#include "BindingFixture.h"

namespace Kestrova::Sdk::Testing {

QString BindingTest::WritePdf(const std::string& name, const std::string& bytes) const
{
    const auto path = dir.file(name);
    kit_test::write_file(path, bytes);
    return QString::fromStdString(path.string());
}

PdfDoc BindingTest::OpenSimple(int pages, const std::string& info) const
{
    auto doc = sdk.OpenDoc(WritePdf("simple.pdf", kit_test::simple_pdf(pages, info)));
    if (!doc)
        throw std::runtime_error("simple PDF did not open: " + LastError());
    return std::move(*doc);
}

std::string BindingTest::StreamObject(const std::string& data)
{
    // Length counts the data alone; the newline before endstream is not part of it. For "abc" it
    // is 3.
    return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

PdfDoc BindingTest::OpenPages(const std::vector<std::string>& page_entries,
                              const std::vector<std::string>& extra_objects, const std::string& catalog_entries) const
{
    std::vector<std::string> objects = {"<< /Type /Catalog /Pages 2 0 R " + catalog_entries + " >>"};
    std::string kids;
    // Objects 1 and 2 are the catalog and the page tree, so page i is object i + 3. Two pages give
    // "3 0 R 4 0 R ".
    for (std::size_t i = 0; i < page_entries.size(); ++i)
        kids += std::to_string(i + 3) + " 0 R ";
    objects.push_back("<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(page_entries.size()) + " >>");
    for (const std::string& entries : page_entries)
        objects.push_back("<< /Type /Page /Parent 2 0 R " + entries + " >>");
    objects.insert(objects.end(), extra_objects.begin(), extra_objects.end());
    std::string pdf = "%PDF-1.7\n";
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < objects.size(); ++i) {
        // The offset must be taken before the object is appended. The header is 9 bytes long, so
        // object 1 is recorded at 9.
        offsets.push_back(pdf.size());
        pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t offset : offsets) {
        const std::string digits = std::to_string(offset);
        // Cross-reference entries have a fixed width of 20 bytes, so offset 9 is padded to
        // 0000000009.
        pdf += std::string(10 - digits.size(), '0') + digits + " 00000 n \n";
    }
    pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    auto doc = sdk.OpenDoc(WritePdf("pages.pdf", pdf));
    if (!doc)
        throw std::runtime_error("page PDF did not open: " + LastError());
    return std::move(*doc);
}

std::string BindingTest::LastError() const
{
    return std::to_string(sdk.GetErrorType()) + " " + sdk.GetError().toStdString();
}

} // namespace Kestrova::Sdk::Testing

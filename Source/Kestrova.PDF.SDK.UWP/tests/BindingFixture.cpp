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

std::string BindingTest::LastError() const
{
    return std::to_string(sdk.GetErrorType()) + " " + sdk.GetError().toStdString();
}

} // namespace Kestrova::Sdk::Testing

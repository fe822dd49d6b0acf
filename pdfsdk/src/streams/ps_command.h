// CPsCommand: a description of work as a property tree, loaded from JSON
// or XML (a top-level "command" member merges into what earlier loads
// left) and saved as pretty JSON. Executing does no work in this engine.
#ifndef KESTROVA_PDFSDK_PS_COMMAND_H
#define KESTROVA_PDFSDK_PS_COMMAND_H

#include "api/pdf_interface_defaults.h"

#include <boost/property_tree/ptree.hpp>

class CPsStream;

class CPsCommand final : public CPsCommandBase {
public:
    void Destroy() override;
    // Answers kAVCommandInError with the last error at 0.
    PsCommandStatus Execute(PdfCancelProc cancel_proc, void* cancel_data) override;
    bool LoadFromStream(PsStream* stream, PsDataFormat format) override;
    // Raises 12 when the stream takes fewer bytes than the text holds.
    bool SaveToStream(PsStream* stream, PsDataFormat format) override;

    // Raises 570 for a format other than JSON and XML, 7 for text that
    // does not parse.
    void load_from_stream(CPsStream& stream, PsDataFormat format);
    const boost::property_tree::ptree& tree() const noexcept { return _tree; }

private:
    boost::property_tree::ptree _tree;
};

#endif // KESTROVA_PDFSDK_PS_COMMAND_H

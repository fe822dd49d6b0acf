#pragma once
// The whole of a stream as JSON or XML text, for the loaders that parse it.

#include "kestrovapdfsdk_types.h"

#include <string>

class CPsStream;

// Raises kPdfErrorDataFormat under `function` for any other format, and
// kPdfErrorReadData when the stream cannot be read in full.
std::string read_stream_text(CPsStream& stream, PsDataFormat format, const char* function);

#include "streams/ps_custom_stream.h"

CPsCustomStream::CPsCustomStream(PsStreamReadProc read_proc, void* client_data)
    : CPsCustomStream(std::make_shared<CPsCustomParserStream>(read_proc, client_data))
{
}

CPsCustomStream::CPsCustomStream(std::shared_ptr<CPsCustomParserStream> procs) noexcept
    : CPsStreamOps(kProcStream, procs)
    , _procs(*procs)
{
}

CPsCustomStream::~CPsCustomStream()
{
    PsStreamDestroyProc destroy = _procs.destroy_proc;
    if (!destroy)
        return;
    destroy(_procs.client_data);
    // The client data is released now; a document still reading these bytes
    // gets "callback missing" failures instead of calls with freed data.
    _procs.read_proc = nullptr;
    _procs.write_proc = nullptr;
    _procs.get_size_proc = nullptr;
    _procs.destroy_proc = nullptr;
}

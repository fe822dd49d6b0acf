// CPsCustomStream: a stream over the caller's procedures (the read
// procedure given at creation, write, size and destroy set later). The
// destroy procedure runs exactly once, when the stream is freed: by its
// Destroy or by the root's teardown.
#ifndef KESTROVA_PDFSDK_PS_CUSTOM_STREAM_H
#define KESTROVA_PDFSDK_PS_CUSTOM_STREAM_H

#include "streams/ps_custom_parser_stream.h"
#include "streams/ps_stream.h"

class CPsCustomStream final : public CPsStreamOps<CPsCustomStreamBase> {
public:
    CPsCustomStream(PsStreamReadProc read_proc, void* client_data);
    ~CPsCustomStream() override;

    bool Read(int offset, uint8_t* buffer, int size) override
    {
        return read_operation(offset, buffer, size, "CPsCustomStream::Read");
    }
    bool Write(int offset, const uint8_t* buffer, int size) override
    {
        return write_operation(offset, buffer, size, "CPsCustomStream::Write");
    }

    // Replace one procedure; the client data stays.
    void SetReadProc(PsStreamReadProc proc) override { _procs.read_proc = proc; }
    void SetWriteProc(PsStreamWriteProc proc) override { _procs.write_proc = proc; }
    void SetDestroyProc(PsStreamDestroyProc proc) override { _procs.destroy_proc = proc; }
    void SetGetSizeProc(PsStreamGetSizeProc proc) override { _procs.get_size_proc = proc; }

private:
    explicit CPsCustomStream(std::shared_ptr<CPsCustomParserStream> procs) noexcept;

    CPsCustomParserStream& _procs;
};

#endif // KESTROVA_PDFSDK_PS_CUSTOM_STREAM_H

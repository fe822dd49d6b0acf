// CPsStream: what every engine stream shares, whatever its kind: its kind
// and its parser stream (the bytes, shared with MuPDF readers and writers and
// with documents opened from it). CPsStreamOps gives each kind's interface
// the stream operations; CPsFileStream and CPsMemoryStream are two of the
// kinds (CPsCustomStream, the third, has its own file).
//
// The interface takes 32-bit offsets and sizes; they are widened on the way
// in and cut to their low 32 bits on the way out.
#ifndef KESTROVA_PDFSDK_PS_STREAM_H
#define KESTROVA_PDFSDK_PS_STREAM_H

#include "api/pdf_interface_defaults.h"
#include "streams/ps_memory_parser_stream.h"
#include "streams/ps_parser_stream.h"

#include <memory>

class CPsStream {
public:
    CPsStream(const CPsStream&) = delete;
    CPsStream& operator=(const CPsStream&) = delete;
    virtual ~CPsStream() = default;

    // The engine stream behind a handle; raises 3 for null, for a handle
    // that is no engine stream and for a kind outside 0..2.
    static CPsStream* cast_to_basic(PsStream* handle);

    PdfStreamType kind() const noexcept { return _kind; }
    // The handle given to callers.
    virtual PsStream* get_interface() noexcept = 0;
    CPsParserStream* get_stream() const noexcept { return _stream.get(); }
    const std::shared_ptr<CPsParserStream>& shared_stream() const noexcept { return _stream; }

    // For the engine's own readers and writers; no lock, no recording. Each
    // raises 3 for a null buffer or a stream without bytes; a read or write
    // the stream refuses is false.
    bool read_from(std::uint8_t* buffer, int offset, int size);
    bool write_from(const std::uint8_t* buffer, int offset, int size);
    // Appends after the last byte.
    bool write(const std::uint8_t* buffer, int size);
    int get_size();
    int get_pos();
    bool flush();
    void start_write_back();
    bool is_eof();

protected:
    CPsStream(PdfStreamType kind, std::shared_ptr<CPsParserStream> stream) noexcept
        : _kind(kind)
        , _stream(std::move(stream))
    {
    }

    // The public read and write: null buffer 3, refused 7 or 12, raised
    // under function.
    bool read_operation(int offset, std::uint8_t* buffer, int size, const char* function);
    bool write_operation(int offset, const std::uint8_t* buffer, int size, const char* function);
    CPsParserStream& bytes(const char* function) const;

private:
    const PdfStreamType _kind;
    std::shared_ptr<CPsParserStream> _stream;
};

// Removes the stream from the root's list and frees it; a stream not in the
// list is being freed already and is left alone.
void destroy_stream(CPsStream* stream);

template <class Interface>
class CPsStreamOps : public Interface, public CPsStream {
public:
    PsStream* get_interface() noexcept override { return this; }

    void Destroy() override { destroy_stream(this); }
    bool IsEof() override { return is_eof(); }
    int GetSize() override { return get_size(); }
    bool Read(int offset, uint8_t* buffer, int size) override
    {
        return read_operation(offset, buffer, size, "CPsStream::Read");
    }
    bool Write(int offset, const uint8_t* buffer, int size) override
    {
        return write_operation(offset, buffer, size, "CPsStream::Write");
    }
    int GetPos() override { return get_pos(); }
    bool Flush() override { return flush(); }
    void* GetStream() override { return get_stream(); }
    PdfStreamType GetType() override { return kind(); }

protected:
    using CPsStream::CPsStream;
};

class CPsFileStream final : public CPsStreamOps<CPsFileStreamBase> {
public:
    explicit CPsFileStream(std::shared_ptr<CPsParserStream> file) noexcept
        : CPsStreamOps(kFileStream, std::move(file))
    {
    }
};

class CPsMemoryStream final : public CPsStreamOps<CPsMemoryStreamBase> {
public:
    CPsMemoryStream();

    // Sets the data size; false below the position.
    bool Resize(int size) override;

    // A finished stream's bytes, for another reader without a copy.
    const std::uint8_t* get_data() const noexcept { return _memory.data(); }
    int get_data_size() const noexcept;

private:
    explicit CPsMemoryStream(std::shared_ptr<CPsMemoryParserStream> memory) noexcept;

    CPsMemoryParserStream& _memory;
};

#endif // KESTROVA_PDFSDK_PS_STREAM_H

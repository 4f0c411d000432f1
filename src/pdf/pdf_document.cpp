#include "pdf/pdf_document.hpp"

#include <cstdio>
#include <exception>
#include <string>

#include "base/error.hpp"

namespace vezu {

PdfDocument::PdfDocument() : doc_(HPDF_New(&PdfDocument::onError, this)) {
    if (doc_ == nullptr) {
        throw Error("Out of memory");
    }
}

PdfDocument::~PdfDocument() {
    HPDF_Free(doc_);
}

void PdfDocument::onError(HPDF_STATUS error, HPDF_STATUS detail, void* self) {
    auto* document = static_cast<PdfDocument*>(self);
    if (document->error_ == HPDF_OK) {
        document->error_ = error;
        document->detail_ = detail;
    }
}

void PdfDocument::check() {
    if (error_ != HPDF_OK) {
        char text[64];
        std::snprintf(text, sizeof text, "PDF library error 0x%04lX (%lu)",
                      static_cast<unsigned long>(error_), static_cast<unsigned long>(detail_));
        throw Error(text);
    }
}

void PdfDocument::check(HPDF_STATUS status) {
    if (status != HPDF_OK && error_ == HPDF_OK) {
        error_ = status;
    }
    check();
}

namespace {

// Collects the library's many small writes into large ones.
struct Sink {
    static constexpr std::size_t kBlock = std::size_t{1} << 20;

    AtomicFileWriter& file;
    std::string buffer;
    std::exception_ptr failure;

    void flush() {
        file.write(buffer);
        buffer.clear();
    }
};

// The library calls this from C: a failure is kept and reported as a status.
HPDF_STATUS writeToSink(HPDF_Stream stream, const HPDF_BYTE* bytes, HPDF_UINT size) {
    auto* sink = static_cast<Sink*>(stream->attr);
    try {
        sink->buffer.append(reinterpret_cast<const char*>(bytes), size);
        if (sink->buffer.size() >= Sink::kBlock) {
            sink->flush();
        }
        return HPDF_OK;
    } catch (...) {
        sink->failure = std::current_exception();
        return HPDF_FILE_IO_ERROR;
    }
}

} // namespace

void PdfDocument::saveTo(AtomicFileWriter& file) {
    // Saving into a stream of ours sends the document straight to the file,
    // without the library's copy of it in memory.
    Sink sink{file, {}, nullptr};
    sink.buffer.reserve(Sink::kBlock);
    doc_->stream = HPDF_CallbackWriter_New(doc_->mmgr, &writeToSink, &sink);
    if (doc_->stream == nullptr) {
        check();
        throw Error("Out of memory");
    }
    const HPDF_STATUS status = HPDF_SaveToStream(doc_);
    HPDF_Stream_Free(doc_->stream);
    doc_->stream = nullptr;
    if (sink.failure) {
        std::rethrow_exception(sink.failure);
    }
    check(status);
    sink.flush();
}

} // namespace vezu

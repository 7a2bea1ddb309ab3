#include <array>
#include <cstddef>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <csetjmp>

#include <jpeglib.h>
#include <jerror.h>  // after jpeglib.h, which it needs

#include "platform/image_decoders.h"

namespace tessarin {
namespace {

// Every 8 x 8 block of a Huffman-coded JPEG costs at least one bit, so a file
// holds at most 512 pixels a byte; eight times that leaves room for any real file.
constexpr uint64_t kMaxPixelsPerByte = 4096;

// A progressive file may send each coefficient in its own scans, and every
// scan costs a pass over all blocks of the picture, however few bytes it takes:
// 13 KB of arithmetic-coded scans keep the decoder busy for seconds. So each
// byte of the file pays for this many pixels of scans: two scans of a file as
// small as kMaxPixelsPerByte allows. A Huffman-coded scan of the DC values
// alone takes a bit a block, which pays for 16 scans, and a real photograph
// pays for hundreds.
constexpr uint64_t kScanPixelsPerByte = 2 * kMaxPixelsPerByte;

struct JpegErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  // Why the decoder stopped, written in place just before the longjmp, where
  // nothing should allocate.
  std::array<char, JMSG_LENGTH_MAX + 32> message;
};

struct ScanLimit {
  jpeg_progress_mgr pub;
  uint64_t maxScans = 0;
};

// Stops the decoder with the reason given.
[[noreturn]] void JpegFailWith(j_common_ptr cinfo, const char* reason) {
  auto* errors = reinterpret_cast<JpegErrorManager*>(cinfo->err);
  std::snprintf(errors->message.data(), errors->message.size(), "%s", reason);
  std::longjmp(errors->jump, 1);
}

// Stops the decoder with libjpeg's words for its current message. A file that
// ends early is common enough to be told plainly.
[[noreturn]] void JpegFail(j_common_ptr cinfo) {
  if (cinfo->err->msg_code == JWRN_JPEG_EOF) JpegFailWith(cinfo, "truncated JPEG data");
  std::array<char, JMSG_LENGTH_MAX> text{};
  cinfo->err->format_message(cinfo, text.data());
  std::array<char, std::tuple_size_v<decltype(JpegErrorManager::message)>> reason{};
  std::snprintf(reason.data(), reason.size(), "damaged JPEG data: %s", text.data());
  JpegFailWith(cinfo, reason.data());
}

// Warnings (level -1) mean corrupt or missing data: the picture would come out
// damaged, so they fail the load. Trace messages are dropped.
void JpegMessage(j_common_ptr cinfo, int level) {
  if (level < 0) JpegFail(cinfo);
}

void JpegSilence(j_common_ptr /*cinfo*/) {}

// Called as the decoder reads its input: stops a file with too many scans.
void LimitScans(j_common_ptr cinfo) {
  const auto* limit = reinterpret_cast<const ScanLimit*>(cinfo->progress);
  const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
  if (static_cast<uint64_t>(scan) > limit->maxScans) JpegFailWith(cinfo, "too many JPEG scans for the file's size");
}

// A libjpeg decompressor whose errors leave through its jump buffer, printing nothing.
class JpegDecompressor {
 public:
  JpegDecompressor() {
    cinfo.err = jpeg_std_error(&errors.pub);
    errors.pub.error_exit = JpegFail;
    errors.pub.emit_message = JpegMessage;
    errors.pub.output_message = JpegSilence;
    progress.pub.progress_monitor = LimitScans;
  }
  ~JpegDecompressor() { jpeg_destroy_decompress(&cinfo); }  // safe on a struct never created
  JpegDecompressor(const JpegDecompressor&) = delete;
  JpegDecompressor& operator=(const JpegDecompressor&) = delete;

  // Creates the libjpeg decompressor (which clears every field but the error
  // manager) and hands it the scan limit. May leave by longjmp.
  void Create() {
    jpeg_create_decompress(&cinfo);
    cinfo.progress = &progress.pub;
  }

  // Allows as many scans as the file's size pays for at the header's picture size.
  void LimitScansFor(size_t fileBytes) {
    const uint64_t pixels = uint64_t{cinfo.image_width} * cinfo.image_height;
    progress.maxScans = uint64_t{fileBytes} * kScanPixelsPerByte / pixels;
  }

  // Runs step() and returns its result, or false when libjpeg reports an error or
  // a warning inside it. They leave by longjmp: step must hold no object with a destructor.
  template <typename Step>
  bool Run(Step&& step) {
    if (setjmp(errors.jump)) return false;
    return step();
  }
  // Why the last Run stopped.
  TFailure Failure() const { return {errors.message.data()}; }

  jpeg_decompress_struct cinfo{};

 private:
  JpegErrorManager errors{};
  ScanLimit progress{};
};

// Reads the markers up to the first scan and asks for opaque RGBA output, the
// layout the picture is kept in. May leave by longjmp.
void ReadHeader(j_decompress_ptr cinfo, std::span<const uint8_t> file) {
  jpeg_mem_src(cinfo, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(cinfo, TRUE);
  cinfo->out_color_space = JCS_EXT_RGBA;
}

std::optional<TFailure> RefusePlausibility(const jpeg_decompress_struct& cinfo, size_t fileBytes) {
  if (auto refused = RefuseImageSize(cinfo.image_width, cinfo.image_height)) return refused;
  if (uint64_t{cinfo.image_width} * cinfo.image_height > uint64_t{fileBytes} * kMaxPixelsPerByte) {
    return TFailure{"too little JPEG data for " + SizeText(cinfo.image_width, cinfo.image_height) + " pixels"};
  }
  return std::nullopt;
}

// Decodes every row into pixels, an RGBA pixmap of the header's size. May leave by longjmp.
void ReadRows(j_decompress_ptr cinfo, TPixmap& pixels) {
  jpeg_start_decompress(cinfo);
  if (cinfo->output_width != static_cast<JDIMENSION>(pixels.Width()) ||
      cinfo->output_height != static_cast<JDIMENSION>(pixels.Height()) || cinfo->output_components != 4) {
    JpegFailWith(reinterpret_cast<j_common_ptr>(cinfo), "unsupported JPEG colour layout");
  }
  while (cinfo->output_scanline < cinfo->output_height) {
    JSAMPROW row = pixels.Row(static_cast<int>(cinfo->output_scanline));
    jpeg_read_scanlines(cinfo, &row, 1);
  }
  jpeg_finish_decompress(cinfo);
}

}  // namespace

TFailable<DecodedPicture> DecodeJpeg(std::span<const uint8_t> file) {
  JpegDecompressor decoder;
  j_decompress_ptr cinfo = &decoder.cinfo;
  if (!decoder.Run([&] {
        decoder.Create();
        ReadHeader(cinfo, file);
        return true;
      })) return decoder.Failure();
  if (auto refused = RefusePlausibility(*cinfo, file.size())) return *refused;
  decoder.LimitScansFor(file.size());
  DecodedPicture picture;
  picture.pixels = TPixmap(static_cast<int>(cinfo->image_width), static_cast<int>(cinfo->image_height), PixelFormat::RGBA8888);
  if (!decoder.Run([&] {
        ReadRows(cinfo, picture.pixels);
        return true;
      })) return decoder.Failure();
  return picture;
}

}  // namespace tessarin

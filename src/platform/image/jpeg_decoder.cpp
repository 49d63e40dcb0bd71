#include "platform/image/jpeg_decoder.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
#include <jerror.h>
// clang-format on

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <string>

namespace Platform {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return. It jumps back
// to the setjmp of the step that called into libjpeg; the steps below hold nothing with a
// destructor in their frames, so the jump skips no C++ clean-up.
struct ErrorManager {
  jpeg_error_mgr pub;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
  bool tooLarge;
};

struct Progress {
  jpeg_progress_mgr pub;
  int maxScans;
};

// The compressed bytes, shown to libjpeg up to `limit`. Where the limit is short of the end,
// libjpeg suspends (its calls return "not yet") and goes on from there once it grows; that is
// how the reading of a multi-scan file, which libjpeg does in one call, is cut into pieces.
// While it works, libjpeg reads from copies of the position; the source's own position stays
// where it backs up to when it suspends, so the source never moves it but between calls.
struct Source {
  jpeg_source_mgr pub;
  const std::uint8_t* data;
  std::size_t size;
  std::size_t limit;
  std::size_t skip;  // bytes libjpeg asked to skip beyond what it was shown
  bool ended;        // the fake end marker is showing
};

}  // namespace

struct JpegDecoder::Session {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  Progress progress;
  Source source;
  bool created;
  bool started;
  bool cmyk;
  std::size_t inputPiece;
  DecodedImage image;

  ~Session() {
    if (created) jpeg_destroy_decompress(&cinfo);
  }
};

namespace {

using Session = JpegDecoder::Session;

void InitSource(j_decompress_ptr) {}

boolean FillInput(j_decompress_ptr cinfo) {
  auto* src = reinterpret_cast<Source*>(cinfo->src);
  if (src->ended) return TRUE;
  if (src->limit < src->size) return FALSE;  // suspended: more is shown at the next piece
  // The data ends early: a fake end marker, as libjpeg's own memory source inserts.
  static const JOCTET kEnd[2] = {0xFF, JPEG_EOI};
  WARNMS(cinfo, JWRN_JPEG_EOF);
  src->ended = true;
  src->pub.next_input_byte = kEnd;
  src->pub.bytes_in_buffer = 2;
  return TRUE;
}

void SkipInput(j_decompress_ptr cinfo, long count) {
  if (count <= 0) return;
  auto* src = reinterpret_cast<Source*>(cinfo->src);
  const auto n = static_cast<std::size_t>(count);
  if (n <= src->pub.bytes_in_buffer) {
    src->pub.next_input_byte += n;
    src->pub.bytes_in_buffer -= n;
    return;
  }
  if (!src->ended) src->skip += n - src->pub.bytes_in_buffer;
  src->pub.next_input_byte += src->pub.bytes_in_buffer;
  src->pub.bytes_in_buffer = 0;
}

void TermSource(j_decompress_ptr) {}

// Shows libjpeg `more` bytes beyond what it has been shown (all of them when `more` is 0).
void ShowMore(Source& src, std::size_t more) {
  src.limit = more == 0 ? src.size : std::min(src.size, src.limit + more);
  if (src.ended) return;
  std::size_t pos = static_cast<std::size_t>(src.pub.next_input_byte - src.data);
  const std::size_t skipped = std::min(src.skip, src.limit - pos);
  pos += skipped;
  src.skip -= skipped;
  src.pub.next_input_byte = src.data + pos;
  src.pub.bytes_in_buffer = src.skip == 0 ? src.limit - pos : 0;
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
  auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
  (*cinfo->err->format_message)(cinfo, error->message);
  const int code = cinfo->err->msg_code;
  error->tooLarge = code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
  std::longjmp(error->jump, 1);
}

void Silence(j_common_ptr) {}  // warnings about damaged data: the pixels still come out

// Called between scans while a multi-scan file is read in: the scan limit lives here.
void OnProgress(j_common_ptr cinfo) {
  if (!cinfo->is_decompressor) return;
  auto* progress = reinterpret_cast<Progress*>(cinfo->progress);
  const int scan = reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number;
  if (scan <= progress->maxScans) return;
  auto* error = reinterpret_cast<ErrorManager*>(cinfo->err);
  std::snprintf(error->message, sizeof error->message, "more than %d scans", progress->maxScans);
  error->tooLarge = false;
  std::longjmp(error->jump, 1);
}

bool Create(Session& s) {
  if (setjmp(s.error.jump)) return false;
  jpeg_create_decompress(&s.cinfo);
  return true;
}

bool ReadHeader(Session& s) {
  if (setjmp(s.error.jump)) return false;
  s.cinfo.src = &s.source.pub;
  jpeg_read_header(&s.cinfo, TRUE);
  return true;
}

bool CalcOutput(Session& s, unsigned denominator) {
  if (setjmp(s.error.jump)) return false;
  s.cinfo.scale_num = 1;
  s.cinfo.scale_denom = denominator;
  jpeg_calc_output_dimensions(&s.cinfo);
  return true;
}

// Whether the decompression has started (false: suspended, for more bytes).
bool Start(Session& s, bool& started) {
  if (setjmp(s.error.jump)) return false;
  started = jpeg_start_decompress(&s.cinfo) == TRUE;
  return true;
}

// Reads the next few rows (none: suspended, for more bytes).
bool ReadRows(Session& s, std::uint8_t* pixels, std::size_t rowBytes, JDIMENSION& read) {
  if (setjmp(s.error.jump)) return false;
  constexpr int kRows = 16;
  JSAMPROW rows[kRows];
  const JDIMENSION first = s.cinfo.output_scanline;
  for (int i = 0; i < kRows; ++i)
    rows[i] = pixels + (static_cast<std::size_t>(first) + i) * rowBytes;
  const JDIMENSION left = s.cinfo.output_height - first;
  read = jpeg_read_scanlines(&s.cinfo, rows, std::min<JDIMENSION>(kRows, left));
  return true;
}

// The working memory of a progressive decode: every DCT coefficient of the whole image is
// kept until the last scan, whatever the output scale.
std::uint64_t CoefficientBytes(const jpeg_decompress_struct& cinfo) {
  if (!cinfo.progressive_mode) return 0;
  std::uint64_t bytes = 0;
  for (int i = 0; i < cinfo.num_components; ++i) {
    const jpeg_component_info& c = cinfo.comp_info[i];
    const auto round = [](std::uint64_t n, std::uint64_t k) { return (n + k - 1) / k * k; };
    bytes += round(c.width_in_blocks, c.h_samp_factor) *
             round(c.height_in_blocks, c.v_samp_factor) * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

// Adobe's CMYK JPEGs store inverted inks, so each stored value is already "how much light".
void CmykToRgba(std::uint8_t* pixels, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = pixels + i * 4;
    const unsigned k = p[3];
    p[0] = static_cast<std::uint8_t>((p[0] * k + 127) / 255);
    p[1] = static_cast<std::uint8_t>((p[1] * k + 127) / 255);
    p[2] = static_cast<std::uint8_t>((p[2] * k + 127) / 255);
    p[3] = 255;
  }
}

[[noreturn]] void Fail(const Session& s) {
  const std::string message = std::string("Unable to decode the JPEG: ") + s.error.message;
  if (s.error.tooLarge) throw PictureTooLargeError(message);
  throw ImageDecodeError(message);
}

std::string Size(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

JpegDecoder::JpegDecoder(std::span<const std::uint8_t> bytes, const JpegLimits& limits,
                         std::size_t inputPiece)
    : s_(std::make_unique<Session>()) {
  if (bytes.empty()) throw ImageDecodeError("Unable to decode the JPEG: the data is empty");
  Session& s = *s_;
  s.cinfo.err = jpeg_std_error(&s.error.pub);
  s.error.pub.error_exit = OnError;
  s.error.pub.output_message = Silence;
  s.progress.pub.progress_monitor = OnProgress;
  s.progress.maxScans = limits.maxScans;
  s.source.pub.init_source = InitSource;
  s.source.pub.fill_input_buffer = FillInput;
  s.source.pub.skip_input_data = SkipInput;
  s.source.pub.resync_to_restart = jpeg_resync_to_restart;
  s.source.pub.term_source = TermSource;
  s.inputPiece = std::max<std::size_t>(1, inputPiece);
  s.source.data = bytes.data();
  s.source.size = bytes.size();
  s.source.limit = bytes.size();
  s.source.pub.next_input_byte = bytes.data();
  s.source.pub.bytes_in_buffer = bytes.size();
  if (!Create(s)) Fail(s);
  s.created = true;
  s.cinfo.progress = &s.progress.pub;
  if (!ReadHeader(s)) Fail(s);

  s.cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
  s.cinfo.out_color_space = s.cmyk ? JCS_CMYK : JCS_EXT_RGBA;
  const std::uint64_t longSide = std::max(s.cinfo.image_width, s.cinfo.image_height);
  unsigned denominator = 1;
  while (limits.keepSide > 0 && denominator < 8 &&
         (longSide + denominator * 2 - 1) / (denominator * 2) >=
             static_cast<std::uint64_t>(limits.keepSide))
    denominator *= 2;
  const std::uint64_t workBytes = CoefficientBytes(s.cinfo);
  std::uint64_t pixels = 0;
  for (;;) {
    if (!CalcOutput(s, denominator)) Fail(s);
    pixels = std::uint64_t{s.cinfo.output_width} * s.cinfo.output_height;
    if (pixels <= limits.maxPixels && pixels * sizeof(Rgba) + workBytes <= limits.maxBytes) break;
    if (denominator == 8)
      throw PictureTooLargeError("The JPEG picture is " +
                                 Size(s.cinfo.image_width, s.cinfo.image_height) +
                                 ", too large to open even at an eighth of its size");
    denominator *= 2;
  }
  // The decoder's own allocations may use what the output leaves of the bound.
  s.cinfo.mem->max_memory_to_use = static_cast<long>(limits.maxBytes - pixels * sizeof(Rgba));
  s.image.width = static_cast<int>(s.cinfo.output_width);
  s.image.height = static_cast<int>(s.cinfo.output_height);
  s.image.pixels.resize(pixels);
  // A multi-scan file is read whole when the decompression starts: shown a piece at a time.
  if (jpeg_has_multiple_scans(&s.cinfo)) {
    s.source.limit = static_cast<std::size_t>(s.source.pub.next_input_byte - s.source.data);
    s.source.pub.bytes_in_buffer = 0;
  }
}

JpegDecoder::~JpegDecoder() = default;

bool JpegDecoder::Advance(std::chrono::steady_clock::time_point until) {
  Session& s = *s_;
  auto* data = reinterpret_cast<std::uint8_t*>(s.image.pixels.data());
  const std::size_t rowBytes = static_cast<std::size_t>(s.image.width) * sizeof(Rgba);
  for (;;) {
    if (!s.started) {
      if (!Start(s, s.started)) Fail(s);
      if (!s.started) {
        ShowMore(s.source, s.inputPiece);
      } else {
        ShowMore(s.source, 0);
        if (s.cinfo.output_components != 4 ||
            s.cinfo.output_width != static_cast<JDIMENSION>(s.image.width) ||
            s.cinfo.output_height != static_cast<JDIMENSION>(s.image.height))
          throw ImageDecodeError("Unable to decode the JPEG: unexpected output layout");
      }
    } else {
      if (s.cinfo.output_scanline >= s.cinfo.output_height) return true;
      const JDIMENSION first = s.cinfo.output_scanline;
      JDIMENSION read = 0;
      if (!ReadRows(s, data, rowBytes, read)) Fail(s);
      if (read == 0) ShowMore(s.source, 0);
      if (s.cmyk)
        CmykToRgba(data + first * rowBytes, static_cast<std::size_t>(read) * s.image.width);
      if (s.cinfo.output_scanline >= s.cinfo.output_height) return true;
    }
    if (std::chrono::steady_clock::now() >= until) return false;
  }
}

DecodedImage JpegDecoder::Take() {
  return std::move(s_->image);
}

DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, const JpegLimits& limits) {
  JpegDecoder decoder(bytes, limits);
  while (!decoder.Advance(std::chrono::steady_clock::time_point::max())) {
  }
  return decoder.Take();
}

}  // namespace Platform

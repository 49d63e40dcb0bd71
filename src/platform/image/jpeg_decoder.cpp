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

struct Session {
  jpeg_decompress_struct cinfo;
  ErrorManager error;
  Progress progress;
};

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

bool ReadHeader(Session& s, const std::uint8_t* data, std::size_t size) {
  if (setjmp(s.error.jump)) return false;
  jpeg_mem_src(&s.cinfo, data, static_cast<unsigned long>(size));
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

bool Start(Session& s) {
  if (setjmp(s.error.jump)) return false;
  jpeg_start_decompress(&s.cinfo);
  return true;
}

bool ReadRows(Session& s, std::uint8_t* pixels, std::size_t rowBytes) {
  if (setjmp(s.error.jump)) return false;
  while (s.cinfo.output_scanline < s.cinfo.output_height) {
    JSAMPROW row = pixels + static_cast<std::size_t>(s.cinfo.output_scanline) * rowBytes;
    jpeg_read_scanlines(&s.cinfo, &row, 1);
  }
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

struct SessionGuard {
  Session& s;
  ~SessionGuard() { jpeg_destroy_decompress(&s.cinfo); }
};

[[noreturn]] void Fail(const Session& s) {
  const std::string message = std::string("Unable to decode the JPEG: ") + s.error.message;
  if (s.error.tooLarge) throw PictureTooLargeError(message);
  throw ImageDecodeError(message);
}

std::string Size(std::uint64_t width, std::uint64_t height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

}  // namespace

DecodedImage DecodeJpeg(std::span<const std::uint8_t> bytes, const JpegLimits& limits) {
  if (bytes.empty()) throw ImageDecodeError("Unable to decode the JPEG: the data is empty");
  Session s{};
  s.cinfo.err = jpeg_std_error(&s.error.pub);
  s.error.pub.error_exit = OnError;
  s.error.pub.output_message = Silence;
  s.progress.pub.progress_monitor = OnProgress;
  s.progress.maxScans = limits.maxScans;
  SessionGuard guard{s};
  if (!Create(s)) Fail(s);
  s.cinfo.progress = &s.progress.pub;
  if (!ReadHeader(s, bytes.data(), bytes.size())) Fail(s);

  const bool cmyk = s.cinfo.jpeg_color_space == JCS_CMYK || s.cinfo.jpeg_color_space == JCS_YCCK;
  s.cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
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

  DecodedImage image;
  image.width = static_cast<int>(s.cinfo.output_width);
  image.height = static_cast<int>(s.cinfo.output_height);
  image.pixels.resize(pixels);
  if (!Start(s)) Fail(s);
  if (s.cinfo.output_components != 4 ||
      s.cinfo.output_width != static_cast<JDIMENSION>(image.width) ||
      s.cinfo.output_height != static_cast<JDIMENSION>(image.height))
    throw ImageDecodeError("Unable to decode the JPEG: unexpected output layout");
  auto* data = reinterpret_cast<std::uint8_t*>(image.pixels.data());
  if (!ReadRows(s, data, static_cast<std::size_t>(image.width) * sizeof(Rgba))) Fail(s);
  if (cmyk) CmykToRgba(data, image.pixels.size());
  return image;
}

}  // namespace Platform

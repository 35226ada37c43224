// PNG reading and writing of TBitmap through libpng: reading row by row
// through its low-level interface (errors end in a long jump, caught in small
// functions that hold no C++ object), writing through its simplified one.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/graphics/CanvasPixels.h"
#include "platform/graphics/Graphics.h"

namespace {

// Frees libpng's decoder state however the load ends.
struct TPngImage {
  png_image Image;
  // Zeroing first leaves no decoder state for the destructor to free if reading never begins; the
  // version must then be set, as libpng refuses a mismatch.
  TPngImage() {
    std::memset(&Image, 0, sizeof Image);
    Image.version = PNG_IMAGE_VERSION;
  }
  ~TPngImage() { png_image_free(&Image); }
  TPngImage(const TPngImage&) = delete;
  TPngImage& operator=(const TPngImage&) = delete;
};

String PngMessage(const png_image& image) {
  return image.message[0] ? String(image.message) : String("unknown error");
}

String Quoted(const String& FileName) { return "\"" + FileName + "\""; }
String Reason() { return std::strerror(errno); }

struct TCloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using TFile = std::unique_ptr<std::FILE, TCloseFile>;

// Opens a picture for reading. Only a regular file: a directory fails late
// and obscurely, and a device or a pipe may never end.
TFile OpenPicture(const String& FileName) {
  // With an error code the status call does not throw. A missing file passes this test and fails
  // in fopen, whose errno gives the reason.
  std::error_code ec;
  const auto status = std::filesystem::status(FileName, ec);
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
    throw EInvalidGraphic("Cannot read file " + Quoted(FileName) + ": not a regular file");
  TFile f(std::fopen(FileName.c_str(), "rb"));
  if (!f) throw EInvalidGraphic("Cannot open file " + Quoted(FileName) + ": " + Reason());
  return f;
}

// Reads up to Size bytes; raises with the system's reason on a read error.
size_t ReadSome(std::FILE* f, const String& FileName, void* Data, size_t Size) {
  const size_t n = std::fread(Data, 1, Size, f);
  if (n < Size && std::ferror(f)) throw EInvalidGraphic("Cannot read file " + Quoted(FileName) + ": " + Reason());
  return n;
}

// Each byte is widened before its shift, so a top byte of 0x80 or more cannot overflow a signed
// int. Bytes 0, 0, 1, 2 give 258.
uint32_t BigEndian32(const Byte* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// ------------------------------------------------------------- decoding ---
//
// A picture is decoded row by row, straight from where its bytes are (memory
// or an open file), into pixel storage that grows with the rows decoded: a
// header's size alone allocates nothing, and data that ends early has cost
// only the rows it held. The storage doubles as it grows, so a picture costs
// at most one and a half times its own pixels while it is decoded, and one
// row of the decoder's besides.

// Where the bytes come from, read as the decoder asks for them.
struct TPngSource {
  const Byte* Data = nullptr;
  size_t Size = 0;
  size_t Pos = 0;
  std::FILE* File = nullptr;
  int ReadError = 0;  // errno of a failed read of File
};

// libpng's state and its last error. It stays outside the functions that
// call setjmp, so that the long jump out of an error skips no destructor.
struct TPngDecoder {
  png_structp Png = nullptr;
  png_infop Info = nullptr;
  char Message[256] = "";
  TPngDecoder() = default;
  TPngDecoder(const TPngDecoder&) = delete;
  TPngDecoder& operator=(const TPngDecoder&) = delete;
  ~TPngDecoder() {
    if (Png) png_destroy_read_struct(&Png, Info ? &Info : nullptr, nullptr);
  }
};

void OnPngError(png_structp Png, png_const_charp Message) {
  auto* d = static_cast<TPngDecoder*>(png_get_error_ptr(Png));
  std::snprintf(d->Message, sizeof d->Message, "%s", Message ? Message : "unknown error");
  png_longjmp(Png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

void ReadPngBytes(png_structp Png, png_bytep Out, size_t Count) {
  auto* s = static_cast<TPngSource*>(png_get_io_ptr(Png));
  size_t got = 0;
  if (s->File) {
    got = std::fread(Out, 1, Count, s->File);
    if (got < Count && std::ferror(s->File)) {
      s->ReadError = errno ? errno : EIO;
      png_error(Png, "read error");
    }
  } else {
    got = std::min(Count, s->Size - s->Pos);
    std::memcpy(Out, s->Data + s->Pos, got);
    s->Pos += got;
  }
  if (got < Count) png_error(Png, "Not enough image data");
}

// The picture as its rows are decoded: Pixels holds the rows so far.
struct TDecoded {
  std::vector<uint32_t> Pixels;
  Integer Width = 0, Height = 0, Stride = 0;
  bool Alpha = false;
  Integer Passes = 1;
  size_t RowsHeld = 0;

  // The storage of row Y, grown to hold it.
  Byte* Row(Integer Y) {
    const size_t y = static_cast<size_t>(Y);
    if (y >= RowsHeld) {
      constexpr size_t FirstRows = 16;
      RowsHeld = std::min(static_cast<size_t>(Height), std::max({y + 1, RowsHeld * 2, FirstRows}));
      Pixels.resize(RowsHeld * static_cast<size_t>(Stride) / 4);
    }
    return reinterpret_cast<Byte*>(Pixels.data()) + y * static_cast<size_t>(Stride);
  }
};

// Reads the header and sets the transforms that give 8-bit BGR or BGRA rows
// (palettes and grey expanded, transparency as alpha, 16 bits scaled, the
// file's gamma taken to sRGB). False after an error, in d.Message.
bool PngBegin(TPngDecoder& d, TDecoded& Out) {
  if (setjmp(png_jmpbuf(d.Png))) return false;
  png_read_info(d.Png, d.Info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, color = 0, interlace = 0;
  png_get_IHDR(d.Png, d.Info, &width, &height, &depth, &color, &interlace, nullptr, nullptr);
  const bool alpha = (color & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(d.Png, d.Info, PNG_INFO_tRNS) != 0;
  png_set_expand(d.Png);
  png_set_scale_16(d.Png);
  png_set_gray_to_rgb(d.Png);
  png_set_bgr(d.Png);
  png_set_alpha_mode(d.Png, PNG_ALPHA_PNG, PNG_DEFAULT_sRGB);
  Out.Passes = png_set_interlace_handling(d.Png);
  png_read_update_info(d.Png, d.Info);
  const Integer bpp = alpha ? 4 : 3;
  const Int64 stride = TBitmapAccess::StrideFor(width, bpp);
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || stride * Int64(height) > MaxPixelBytes ||
      png_get_rowbytes(d.Png, d.Info) != static_cast<size_t>(Int64(width) * bpp)) {
    std::snprintf(d.Message, sizeof d.Message, "unsupported size %u x %u", static_cast<unsigned>(width),
                  static_cast<unsigned>(height));
    return false;
  }
  Out.Width = static_cast<Integer>(width);
  Out.Height = static_cast<Integer>(height);
  Out.Stride = static_cast<Integer>(stride);
  Out.Alpha = alpha;
  return true;
}

// Decodes the rows, each pass over all of them; what follows the image data
// is not read (a file cut after it loads, as it always did). Row() may raise
// (out of memory) before libpng is called for a row, never inside it.
bool PngRows(TPngDecoder& d, TDecoded& Out) {
  if (setjmp(png_jmpbuf(d.Png))) return false;
  for (Integer pass = 0; pass < Out.Passes; ++pass)
    for (Integer y = 0; y < Out.Height; ++y) png_read_row(d.Png, Out.Row(y), nullptr);
  return true;
}

TDecoded DecodePng(TPngSource& Source) {
  TPngDecoder d;
  d.Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &d, OnPngError, OnPngWarning);
  if (!d.Png) throw EInvalidGraphic("Invalid PNG image: out of memory");
  d.Info = png_create_info_struct(d.Png);
  if (!d.Info) throw EInvalidGraphic("Invalid PNG image: out of memory");
  png_set_read_fn(d.Png, &Source, ReadPngBytes);
  TDecoded out;
  if (!PngBegin(d, out) || !PngRows(d, out)) throw EInvalidGraphic("Invalid PNG image: " + String(d.Message));
  return out;
}

// A loaded picture becomes the bitmap's.
void TakeDecoded(TBitmap* Bitmap, TDecoded&& Picture) {
  TBitmapAccess::TakePicture(Bitmap, std::move(Picture.Pixels), Picture.Width, Picture.Height, Picture.Stride,
                             Picture.Alpha ? pf32bit : pf24bit);
}

}  // namespace

void TBitmap::LoadFromPNGData(const void* Data, size_t Size) {
  if (!Data || Size == 0) throw EInvalidGraphic("Invalid PNG image: no data");
  TPngSource source;
  source.Data = static_cast<const Byte*>(Data);
  source.Size = Size;
  TakeDecoded(this, DecodePng(source));
}

TSize TBitmap::PNGFileSize(const String& FileName) {
  TFile f = OpenPicture(FileName);
  // The signature, then the IHDR chunk: length, type, width, height.
  static const Byte signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The chunk type starts at byte 12, the width at 16 and the height at 20, so 24 bytes suffice
  // and nothing is decoded.
  Byte head[24];
  const size_t n = ReadSome(f.get(), FileName, head, sizeof head);
  // The length test comes first because a short file leaves part of head unset.
  if (n < sizeof head || std::memcmp(head, signature, 8) != 0 || std::memcmp(head + 12, "IHDR", 4) != 0)
    throw EInvalidGraphic("Invalid PNG image: no PNG header (" + FileName + ")");
  const uint32_t w = BigEndian32(head + 16), h = BigEndian32(head + 20);
  // The format allows at most 2^31 - 1 each way.
  if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF)
    throw EInvalidGraphic(Format("Invalid PNG image: unsupported size %u x %u (%s)", w, h, FileName));
  return {static_cast<Integer>(w), static_cast<Integer>(h)};
}

void TBitmap::LoadFromPNG(const String& FileName) {
  TFile f = OpenPicture(FileName);
  TPngSource source;
  source.File = f.get();
  TDecoded picture;
  try {
    picture = DecodePng(source);
  } catch (const EInvalidGraphic& e) {
    if (source.ReadError) {
      errno = source.ReadError;
      throw EInvalidGraphic("Cannot read file " + Quoted(FileName) + ": " + Reason());
    }
    throw EInvalidGraphic(e.Message() + " (" + FileName + ")");
  }
  TakeDecoded(this, std::move(picture));
}

std::vector<Byte> TBitmap::SaveToPNGData() const {
  if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap as PNG");
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(FWidth);
  png.Image.height = static_cast<png_uint_32>(FHeight);
  png.Image.format = FPixelFormat == pf24bit ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
  // The first call, without a buffer, only finds the size; the second writes and sets size to the
  // bytes used.
  png_alloc_size_t size = 0;
  const void* pixels = ReadPixels();
  if (!png_image_write_to_memory(&png.Image, nullptr, &size, 0, pixels, FStride, nullptr))
    throw EInvalidGraphic("Cannot write PNG image: " + PngMessage(png.Image));
  std::vector<Byte> out(static_cast<size_t>(size));
  if (!png_image_write_to_memory(&png.Image, out.data(), &size, 0, pixels, FStride, nullptr))
    throw EInvalidGraphic("Cannot write PNG image: " + PngMessage(png.Image));
  out.resize(static_cast<size_t>(size));
  return out;
}

void TBitmap::SaveToPNG(const String& FileName) const {
  // Encoding before the file is opened keeps an existing file whole when encoding fails.
  std::vector<Byte> bytes = SaveToPNGData();
  std::FILE* out = std::fopen(FileName.c_str(), "wb");
  if (!out) throw EInvalidGraphic("Cannot create file " + Quoted(FileName) + ": " + Reason());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const int writeError = errno;
  // fclose flushes buffered bytes, so a full disk may show only here. It runs even after a failed
  // write and may change errno, hence the saved value.
  if (std::fclose(out) != 0 || !written) {
    if (!written) errno = writeError;
    throw EInvalidGraphic("Cannot write file " + Quoted(FileName) + ": " + Reason());
  }
}

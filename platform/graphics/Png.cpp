// PNG reading and writing of TBitmap through libpng's simplified interface,
// which reports errors by its return value rather than by a long jump.
#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

#include "platform/graphics/Graphics.h"

namespace {

constexpr Int64 MaxPixelBytes = 0x7FFFFFFF;

// Frees libpng's decoder state however the load ends.
struct TPngImage {
  png_image Image;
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

uint32_t BigEndian32(const Byte* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

}  // namespace

void TBitmap::LoadFromPNGData(const void* Data, size_t Size) {
  if (!Data || Size == 0) throw EInvalidGraphic("Invalid PNG image: no data");
  TPngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, Data, Size))
    throw EInvalidGraphic("Invalid PNG image: " + PngMessage(png.Image));
  const bool alpha = (png.Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.Image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  const Int64 width = png.Image.width, height = png.Image.height;
  const Integer bpp = alpha ? 4 : 3;
  const Int64 stride = (width * bpp + 3) / 4 * 4;
  if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || stride * height > MaxPixelBytes)
    throw EInvalidGraphic(Format("Invalid PNG image: unsupported size %u x %u", png.Image.width, png.Image.height));
  std::vector<uint32_t> data(static_cast<size_t>(stride / 4 * height));
  if (!png_image_finish_read(&png.Image, nullptr, data.data(), static_cast<png_int_32>(stride), nullptr))
    throw EInvalidGraphic("Invalid PNG image: " + PngMessage(png.Image));
  TakePixels(std::move(data));
  FWidth = static_cast<Integer>(width);
  FHeight = static_cast<Integer>(height);
  FStride = static_cast<Integer>(stride);
  FPixelFormat = alpha ? pf32bit : pf24bit;
  Changed();
}

TSize TBitmap::PNGFileSize(const String& FileName) {
  TFile f = OpenPicture(FileName);
  // The signature, then the IHDR chunk: length, type, width, height.
  static const Byte signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Byte head[24];
  const size_t n = ReadSome(f.get(), FileName, head, sizeof head);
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
  std::vector<char> bytes;
  for (;;) {
    char block[65536];
    const size_t n = ReadSome(f.get(), FileName, block, sizeof block);
    bytes.insert(bytes.end(), block, block + n);
    if (n < sizeof block) break;
  }
  try {
    LoadFromPNGData(bytes.data(), bytes.size());
  } catch (const EInvalidGraphic& e) {
    throw EInvalidGraphic(e.Message() + " (" + FileName + ")");
  }
}

std::vector<Byte> TBitmap::SaveToPNGData() const {
  if (Empty()) throw EInvalidGraphic("Cannot save an empty bitmap as PNG");
  TPngImage png;
  png.Image.width = static_cast<png_uint_32>(FWidth);
  png.Image.height = static_cast<png_uint_32>(FHeight);
  png.Image.format = FPixelFormat == pf24bit ? PNG_FORMAT_BGR : PNG_FORMAT_BGRA;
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
  std::vector<Byte> bytes = SaveToPNGData();
  std::FILE* out = std::fopen(FileName.c_str(), "wb");
  if (!out) throw EInvalidGraphic("Cannot create file " + Quoted(FileName) + ": " + Reason());
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  const int writeError = errno;
  if (std::fclose(out) != 0 || !written) {
    if (!written) errno = writeError;
    throw EInvalidGraphic("Cannot write file " + Quoted(FileName) + ": " + Reason());
  }
}

// PNG reading and writing of TBitmap through libpng's simplified interface,
// which reports errors by its return value rather than by a long jump.
#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/graphics/Graphics.h"

namespace {

constexpr int64_t kMaxPixelBytes = 0x7FFFFFFF;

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

}  // namespace

void TBitmap::LoadFromPNGData(const void* Data, size_t Size) {
  if (!Data || Size == 0) throw EInvalidGraphic("Invalid PNG image: no data");
  TPngImage png;
  if (!png_image_begin_read_from_memory(&png.Image, Data, Size))
    throw EInvalidGraphic("Invalid PNG image: " + PngMessage(png.Image));
  const bool alpha = (png.Image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
  png.Image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGR;
  const int64_t width = png.Image.width, height = png.Image.height;
  const Integer bpp = alpha ? 4 : 3;
  const int64_t stride = (width * bpp + 3) / 4 * 4;
  if (width <= 0 || height <= 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || stride * height > kMaxPixelBytes)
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

void TBitmap::LoadFromPNG(const String& FileName) {
  std::ifstream in(FileName, std::ios::binary);
  if (!in) throw EInvalidGraphic("Cannot open file \"" + FileName + "\"");
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw EInvalidGraphic("Cannot read file \"" + FileName + "\"");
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
  std::ofstream out(FileName, std::ios::binary | std::ios::trunc);
  if (!out) throw EInvalidGraphic("Cannot create file \"" + FileName + "\"");
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) throw EInvalidGraphic("Cannot write file \"" + FileName + "\"");
}

/*
 * Encodes pictures as PNG bytes held in a std::string, using libpng with a write callback instead
 * of a file. Both public functions gather row pointers and a colour type and pass them to
 * encode_rows, which owns the libpng structures for a single call.
 */
#include "render/png.h"

#include <allegro.h>
#include <png.h>

#include <vector>

#include "core/reason.h"

namespace {

// libpng calls this for each piece of output, and the io pointer is the out string given to
// png_set_write_fn, so the bytes are appended in order.
void png_append(png_structp png, png_bytep data, png_size_t n) {
  static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), n);
}
// Output goes to memory, so there is nothing to flush.
void png_no_flush(png_structp) {}

// The rows of a picture of the given PNG colour type, and its palette when
// it has one.
bool encode_rows(int w, int h, int color_type, const png_color* palette, int colors,
                 const unsigned char* const* rows, std::string* out, std::string* reason) {
  out->clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return fail(reason, "cannot start the PNG encoder");
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by longjmp back to this setjmp. Both structures are then destroyed, and
  // out may be left holding a partial stream.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return fail(reason, "cannot encode the picture as PNG");
  }
  png_set_write_fn(png, out, png_append, png_no_flush);
  png_set_IHDR(png, info, w, h, 8, color_type, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  if (palette) png_set_PLTE(png, info, palette, colors);
  png_write_info(png, info);
  for (int y = 0; y < h; y++) png_write_row(png, rows[y]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool encode_png(BITMAP* b, const RGB* palette, std::string* out, std::string* reason) {
  png_color colors[PAL_SIZE];
  for (int i = 0; i < PAL_SIZE; i++) {
    // _rgb_scale_6 maps Allegro's 0 to 63 values onto 0 to 255, and the & 63 keeps the index
    // inside that table.
    colors[i].red = (png_byte)_rgb_scale_6[palette[i].r & 63];
    colors[i].green = (png_byte)_rgb_scale_6[palette[i].g & 63];
    colors[i].blue = (png_byte)_rgb_scale_6[palette[i].b & 63];
  }
  // Each row of b->line is read as w bytes of palette indices, so b must be an 8-bit bitmap.
  return encode_rows(b->w, b->h, PNG_COLOR_TYPE_PALETTE, colors, PAL_SIZE, b->line, out, reason);
}

bool encode_png_rgba(int w, int h, const unsigned char* rgba, std::string* out, std::string* reason) {
  std::vector<const unsigned char*> rows(h);
  // Rows lie w * 4 bytes apart, and the offset is computed in size_t so that large pictures cannot
  // overflow an int.
  for (int y = 0; y < h; y++) rows[y] = rgba + (size_t)y * w * 4;
  return encode_rows(w, h, PNG_COLOR_TYPE_RGBA, nullptr, 0, rows.data(), out, reason);
}

// Writes an Allegro 4 datafile: "ALL." and the objects in the order given,
// since the editor finds its pictures by position.
#include <allegro.h>

#include <cstring>

#include "tools/makepictures/pictures.h"

namespace {
// A property record: its tag, the property id, the length and the text itself without a
// terminating zero.
void put_property(PACKFILE* f, int id, const char* text) {
  int n = (int)std::strlen(text);
  pack_mputl(DAT_PROPERTY, f);
  pack_mputl(id, f);
  pack_mputl(n, f);
  pack_fwrite(text, n, f);
}

// Pack_mputl writes big-endian longs, the byte order the datafile reader expects.
void put_header(PACKFILE* f, int type, long size) {
  pack_mputl(type, f);
  pack_mputl(size, f);  // stored size
  pack_mputl(size, f);  // unpacked size: the same, the object itself is not packed
}

void put_bitmap(PACKFILE* f, BITMAP* b) {
  // The six bytes are the three 16-bit words for depth, width and height; rows go out one at a
  // time through the line pointers.
  put_header(f, DAT_BITMAP, 6 + (long)b->w * b->h);
  pack_mputw(8, f);
  pack_mputw(b->w, f);
  pack_mputw(b->h, f);
  for (int y = 0; y < b->h; y++) pack_fwrite(b->line[y], b->w, f);
}

void put_rle(PACKFILE* f, RLE_SPRITE* s) {
  // Ten bytes: three words and the 32-bit data size ahead of the RLE data.
  put_header(f, DAT_RLE_SPRITE, 10 + (long)s->size);
  pack_mputw(8, f);
  pack_mputw(s->w, f);
  pack_mputw(s->h, f);
  pack_mputl(s->size, f);
  pack_fwrite(s->dat, s->size, f);
}

void put_palette(PACKFILE* f, const RGB* pal) {
  // Four bytes per colour, the fourth a zero pad.
  put_header(f, DAT_PALETTE, PAL_SIZE * 4);
  for (int i = 0; i < PAL_SIZE; i++) {
    pack_putc(pal[i].r, f);
    pack_putc(pal[i].g, f);
    pack_putc(pal[i].b, f);
    pack_putc(0, f);
  }
}
}  // namespace

bool write_datafile(const char* path, const std::vector<archive_entry>& entries) {
  // F_WRITE_PACKED compresses the whole stream; the objects inside stay unpacked.
  PACKFILE* f = pack_fopen(path, F_WRITE_PACKED);
  if (!f) return false;
  pack_mputl(DAT_MAGIC, f);
  pack_mputl((long)entries.size(), f);
  for (const archive_entry& e : entries) {
    // A name property goes before its object; an empty name writes none.
    if (e.name[0]) put_property(f, DAT_NAME, e.name);
    if (e.type == DAT_BITMAP)
      put_bitmap(f, (BITMAP*)e.dat);
    else if (e.type == DAT_RLE_SPRITE)
      put_rle(f, (RLE_SPRITE*)e.dat);
    else if (e.type == DAT_PALETTE)
      put_palette(f, (const RGB*)e.dat);
  }
  // The error flag is read before closing, and a failed close also counts as failure.
  bool ok = !pack_ferror(f);
  return pack_fclose(f) == 0 && ok;
}

/*
 * Checks an Allegro datafile's bytes the way Allegro's loader reads them, without Allegro.
 * check_datafile strips the packfile signature, unpacking the whole body with lzss_unpack when it
 * is packed. checker::objects then reads each object's properties, type and two sizes, unpacking a
 * packed object on its own. checker::content checks that object's data layout and recurses into
 * nested datafiles through objects. A bytes cursor carries the read position, and every read
 * follows a has test; the first fault stops the walk, and fail writes it as a place and a phrase.
 */
#include "render/datafilecheck.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/readfile.h"

namespace {
// Packs four characters big-endian, so a constant compares equal to what u32 reads from those same
// four bytes in the file.
constexpr uint32_t id(char a, char b, char c, char d) {
  return (uint32_t)(unsigned char)a << 24 | (uint32_t)(unsigned char)b << 16 |
         (uint32_t)(unsigned char)c << 8 | (uint32_t)(unsigned char)d;
}

// The identifiers of Allegro's datafile.h and file.h, spelled out so that this
// file needs no Allegro header.
const uint32_t PACKED_MAGIC = id('s', 'l', 'h', '!');
const uint32_t PLAIN_MAGIC = id('s', 'l', 'h', '.');
const uint32_t DATAFILE_MAGIC = id('A', 'L', 'L', '.');
const uint32_t T_PROPERTY = id('p', 'r', 'o', 'p');
const uint32_t T_FILE = id('F', 'I', 'L', 'E');
const uint32_t T_FONT = id('F', 'O', 'N', 'T');
const uint32_t T_SAMPLE = id('S', 'A', 'M', 'P');
const uint32_t T_MIDI = id('M', 'I', 'D', 'I');
const uint32_t T_BITMAP = id('B', 'M', 'P', ' ');
const uint32_t T_RLE_SPRITE = id('R', 'L', 'E', ' ');
const uint32_t T_C_SPRITE = id('C', 'M', 'P', ' ');
const uint32_t T_XC_SPRITE = id('X', 'C', 'M', 'P');
const uint32_t T_PALETTE = id('P', 'A', 'L', ' ');
const uint32_t T_END = 0xFFFFFFFFu;  // marks the end of a loaded datafile: never an object

// RING is a power of two, so & (RING - 1) wraps any window position into 0..4095.
const int RING = 4096;        // LZSS ring buffer
const int RING_START = 4078;  // where the first byte goes
const int MAX_NESTING = 16;   // datafiles inside datafiles; Allegro recurses for each

// Big-endian fields, as Allegro's pack_mgetw and pack_mgetl read them.
struct bytes {
  const unsigned char* p;
  size_t n;
  size_t at = 0;

  // Compares the bytes left rather than adding k to at, so a huge k cannot overflow; it relies on
  // at never passing n, which holds because every advance follows a has check.
  bool has(size_t k) const { return n - at >= k; }
  // No bounds test here: callers test has first.
  uint32_t u32() {
    uint32_t v = (uint32_t)p[at] << 24 | (uint32_t)p[at + 1] << 16 | (uint32_t)p[at + 2] << 8 | p[at + 3];
    at += 4;
    return v;
  }
  int32_t i32() { return (int32_t)u32(); }
  unsigned u16() {
    unsigned v = (unsigned)p[at] << 8 | p[at + 1];
    at += 2;
    return v;
  }
};

const char UNWRITTEN[] = "has packed data that copies window bytes not yet written";

struct checker {
  std::string* reason;
  std::vector<datafile_entry>* entries;

  // Returns false so that callers can write return fail(...) in one step.
  bool fail(const std::string& where, const char* what) {
    if (reason) *reason = where + " " + what;
    return false;
  }

  // 8-bit RLE data: each of h rows is runs of a signed count (n > 0: n pixels
  // follow; n < 0: skip -n) ending in 0, never wider than w.
  bool rle_rows(const unsigned char* p, size_t n, unsigned w, unsigned h) {
    // A skip adds its magnitude to the width as well; e.g. with w 4, runs 2 and -3 reach width 5
    // and fail. Missing rows fail at at >= n, and bytes after the last row pass.
    size_t at = 0;
    for (unsigned row = 0; row < h; row++) {
      unsigned width = 0;
      for (;;) {
        if (at >= n) return false;
        int run = (signed char)p[at++];
        if (run == 0) break;
        if (run > 0) {
          if (n - at < (size_t)run) return false;
          at += run;
        }
        width += run > 0 ? run : -run;
        if (width > w) return false;
      }
    }
    return true;
  }

  bool content(uint32_t type, const unsigned char* p, size_t n, int depth, const std::string& where) {
    bytes b{p, n};
    if (type == T_FILE) {
      // Bounds recursion: each nested datafile calls objects, which calls content again.
      if (depth >= MAX_NESTING) return fail(where, "nests datafiles too deep");
      if (!b.has(4)) return fail(where, "is cut short");
      int32_t count = b.i32();
      if (count < 0) return fail(where, "has a negative object count");
      return objects(b, count, depth + 1, where + ".");
    }
    if (type == T_BITMAP || type == T_C_SPRITE || type == T_XC_SPRITE) {
      if (!b.has(6)) return fail(where, "is cut short");
      unsigned bits = b.u16(), w = b.u16(), h = b.u16();
      size_t per_pixel = bits == 8                  ? 1
                         : bits == 15 || bits == 16 ? 2
                         : bits == 24 || bits == 32 ? 3
                         : bits == 0xFFE0           ? 4
                                                    : 0;
      if (per_pixel == 0) return fail(where, "is a bitmap of an unknown colour depth");
      // Only the presence of the pixel bytes is tested; bytes past them pass.
      if (!b.has((size_t)w * h * per_pixel)) return fail(where, "is cut short");
      return true;
    }
    if (type == T_RLE_SPRITE) {
      if (!b.has(10)) return fail(where, "is cut short");
      unsigned bits = b.u16(), w = b.u16(), h = b.u16();
      int32_t size = b.i32();
      if (bits != 8) return fail(where, "is an RLE sprite of other than 8 bits");
      // The rows are checked against the sprite's own declared size, not the rest of the object.
      if (size < 0 || !b.has((size_t)size)) return fail(where, "is cut short");
      if (!rle_rows(p + b.at, (size_t)size, w, h)) return fail(where, "has damaged RLE rows");
      return true;
    }
    if (type == T_PALETTE) {
      if (!b.has(256 * 4)) return fail(where, "is cut short");
      return true;
    }
    if (type == T_SAMPLE) {
      if (!b.has(8)) return fail(where, "is cut short");
      int bits = (int16_t)b.u16();
      b.u16();  // frequency
      int32_t length = b.i32();
      int magnitude = bits < 0 ? -bits : bits;
      if (magnitude != 8 && magnitude != 16) return fail(where, "is a sample of an unknown depth");
      if (length < 0) return fail(where, "has a negative sample length");
      // A negative bit count doubles the bytes; e.g. bits -16 and length 100 need 100 * 2 * 2 =
      // 400 bytes.
      if (!b.has((size_t)length * (bits < 0 ? 2 : 1) * (magnitude / 8))) return fail(where, "is cut short");
      return true;
    }
    if (type == T_MIDI) {
      if (!b.has(2)) return fail(where, "is cut short");
      b.u16();  // beat divisions
      // The layout always has 32 length-prefixed tracks, and each is skipped whole.
      for (int track = 0; track < 32; track++) {
        if (!b.has(4)) return fail(where, "is cut short");
        int32_t length = b.i32();
        if (length < 0 || !b.has((size_t)length)) return fail(where, "is cut short");
        b.at += (size_t)length;
      }
      return true;
    }
    if (type == T_FONT) return fail(where, "is a font, which is not accepted");
    return true;  // anything else Allegro keeps as plain bytes
  }

  // count objects from b.at on; each: properties, type, stored size, unpacked size, data.
  bool objects(bytes& b, int32_t count, int depth, const std::string& prefix) {
    // Places read like "entry 3.1": object 1 of the datafile that is entry 3, since a nested
    // prefix is where + ".".
    for (int32_t i = 0; i < count; i++) {
      std::string where = prefix + std::to_string(i);
      for (;;) {
        if (!b.has(4)) return fail(where, "is cut short");
        // Only peeks: a word that is not a property is the object's type, which is read at the
        // loop's end.
        if (id(b.p[b.at], b.p[b.at + 1], b.p[b.at + 2], b.p[b.at + 3]) != T_PROPERTY) break;
        b.at += 4;
        if (!b.has(8)) return fail(where, "is cut short");
        // Allegro's property lists end at that type: the property would be
        // lost and its bytes never freed.
        if (b.u32() == T_END) return fail(where, "has a property of the type of the end marker");
        int32_t size = b.i32();
        if (size < 0 || !b.has((size_t)size)) return fail(where, "is cut short");
        b.at += (size_t)size;
      }
      uint32_t type = b.u32();
      if (type == T_END) return fail(where, "has the type of the end marker");
      if (!b.has(8)) return fail(where, "is cut short");
      int32_t stored = b.i32(), unpacked = b.i32();
      if (stored < 0 || !b.has((size_t)stored)) return fail(where, "is cut short");
      const unsigned char* data = b.p + b.at;
      b.at += (size_t)stored;
      // A non-negative unpacked size marks plain data, which must match stored; a negative one
      // marks packed data of that many bytes, e.g. -500 asks for 500.
      if (unpacked >= 0) {
        if (unpacked != stored) return fail(where, "has two different sizes");
        if (entries) entries->push_back({type, (uint32_t)unpacked, depth});
        if (!content(type, data, (size_t)stored, depth, where)) return false;
      } else {
        if (unpacked == INT32_MIN) return fail(where, "has an impossible size");
        size_t want = (size_t) - (int64_t)unpacked;
        // The limit stops unpacking at want, so RAN_OUT means the stream gave fewer bytes than the
        // object claims.
        lzss_result r = lzss_unpack(data, (size_t)stored, want);
        if (r.end == LZSS_UNWRITTEN) return fail(where, UNWRITTEN);
        if (r.end == LZSS_RAN_OUT) return fail(where, "is cut short");
        // Allegro reads the next object right after the stream, so bytes
        // left over would be read as objects this check never saw.
        if (r.used < (size_t)stored) return fail(where, "has packed data that ends before its stored size");
        if (entries) entries->push_back({type, (uint32_t)want, depth});
        if (!content(type, r.out.data(), want, depth, where)) return false;
      }
    }
    return true;
  }
};
}  // namespace

lzss_result lzss_unpack(const unsigned char* p, size_t n, size_t limit) {
  lzss_result r;
  std::vector<unsigned char>& out = r.out;
  // Zero-filled, matching Allegro's cleared positions 0..4077.
  unsigned char ring[RING] = {};
  int w = RING_START;
  size_t at = 0;
  unsigned flags = 0;
  while (out.size() < limit) {
    // A new flag byte gets 0xFF00 above it; each shift moves one of those ones into bit 8, so bit
    // 8 clears, and a new byte loads, only after eight tokens.
    if (((flags >>= 1) & 0x100) == 0) {
      if (at >= n) break;
      flags = p[at++] | 0xFF00u;  // the high byte counts the eight tokens
    }
    if (flags & 1) {
      if (at >= n) break;
      unsigned char c = p[at++];
      ring[w] = c;
      w = (w + 1) & (RING - 1);
      out.push_back(c);
      continue;
    }
    if (n - at < 2) break;
    // Twelve-bit position and a length of 3..18; e.g. bytes 0x10, 0x25 give index 0x210 = 528 and
    // length 5 + 3 = 8.
    int index = p[at] | (p[at + 1] & 0xF0) << 4;
    int length = (p[at + 1] & 0x0F) + 3;
    at += 2;
    for (int k = 0; k < length && out.size() < limit; k++) {
      int from = (index + k) & (RING - 1);
      // Until the output has filled them, 4078..4095 hold what Allegro's heap held.
      if (from >= RING_START && (size_t)(from - RING_START) >= out.size()) {
        r.used = at;
        r.end = LZSS_UNWRITTEN;
        return r;
      }
      unsigned char c = ring[from];
      ring[w] = c;
      w = (w + 1) & (RING - 1);
      out.push_back(c);
    }
  }
  r.used = at;
  // Running out of input inside the loop gives RAN_OUT; reaching the limit gives FULL even with
  // input left, and used then tells how much was read.
  r.end = out.size() < limit ? LZSS_RAN_OUT : LZSS_FULL;
  return r;
}

bool check_datafile(const unsigned char* data, size_t size, std::string* reason,
                    std::vector<datafile_entry>* entries) {
  checker c{reason, entries};
  // Cleared first, so after a failure it holds only the objects read before the fault.
  if (entries) entries->clear();
  bytes file{data, size};
  if (!file.has(4)) return c.fail("the file", "is too short for an Allegro datafile");
  uint32_t signature = file.u32();
  lzss_result unpacked;
  bytes body{nullptr, 0};
  if (signature == PACKED_MAGIC) {
    // Allegro reads the stream only as far as the datafile goes; what follows
    // may end anywhere.
    unpacked = lzss_unpack(data + 4, size - 4, SIZE_MAX);
    // RAN_OUT is no fault here: the object checks below find any shortage in the unpacked body.
    if (unpacked.end == LZSS_UNWRITTEN) return c.fail("the file", UNWRITTEN);
    body = bytes{unpacked.out.data(), unpacked.out.size()};
  } else if (signature == PLAIN_MAGIC) {
    body = bytes{data + 4, size - 4};
  } else {
    return c.fail("the file", "is not an Allegro datafile");
  }
  // Short-circuiting lets u32 run only after has(8), which also covers the count read next.
  if (!body.has(8) || body.u32() != DATAFILE_MAGIC) return c.fail("the file", "is not an Allegro datafile");
  int32_t count = body.i32();
  if (count < 0) return c.fail("the file", "has a negative object count");
  return c.objects(body, count, 0, "entry ");
}

bool check_datafile_file(const char* path, std::string* reason) {
  std::string data, why;
  // why serves both steps: the read failure, then the check's fault.
  if (!read_regular_file(path, DATAFILE_FILE_LIMIT, &data, &why)) {
    if (reason) *reason = why;
    return false;
  }
  if (check_datafile((const unsigned char*)data.data(), data.size(), &why)) return true;
  if (reason) *reason = "damaged Allegro datafile: " + why;
  return false;
}

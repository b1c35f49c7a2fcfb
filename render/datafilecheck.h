#pragma once
// Checks that the bytes of an Allegro 4 datafile are whole before Allegro's
// load_datafile reads them: Allegro trusts every count and size it finds, so a
// cut-short or damaged archive would crash inside it. Needs no window and no
// Allegro: it works on the bytes alone, reading them as Allegro's loader does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// How an LZSS stream ended.
enum lzss_end {
  LZSS_FULL,      // it gave all the bytes asked for
  LZSS_RAN_OUT,   // the input ended first; a token cut off ends there
  LZSS_UNWRITTEN  // a copy read a window position not yet written
};

struct lzss_result {
  std::vector<unsigned char> out;
  size_t used = 0;  // input bytes read, up to the token that gave the last byte
  lzss_end end = LZSS_FULL;
};

// Unpacks the LZSS stream of an Allegro packfile (the bytes after "slh!", or
// an object packed on its own) into at most `limit` bytes, as Allegro does:
// it reads no byte past the token that completes the limit. Allegro clears
// window positions 0..4077 only and starts writing at 4078; a copy from
// 4078..4095 before the output has reached them reads whatever Allegro's heap
// held, so unpacking stops there with LZSS_UNWRITTEN.
lzss_result lzss_unpack(const unsigned char* p, size_t n, size_t limit);

// An object as Allegro's loader reads it: its type and its size unpacked.
// Depth 0 is an object of the file, 1 one inside a nested datafile, and so on.
struct datafile_entry {
  uint32_t type;
  uint32_t size;
  int depth;
};

// True when the file bytes hold a complete datafile that Allegro can load:
// the packfile signature ("slh!" packed or "slh." plain), the datafile magic,
// and every object with its properties and sizes inside the file. A packed
// object must use its stored size exactly: Allegro reads on right after the
// bytes it unpacked, whatever the stored size says. The layouts that Allegro
// reads into pictures (bitmaps, RLE sprites, palettes), sounds (samples, MIDI)
// and nested datafiles are checked field by field; fonts are refused.
// Otherwise reason is one line naming the first fault. entries, when given,
// receives every object in the order Allegro reads them, a nested datafile
// before its own objects.
bool check_datafile(const unsigned char* data, size_t size, std::string* reason,
                    std::vector<datafile_entry>* entries = nullptr);

// Largest datafile read: far above any the editor loads.
const size_t DATAFILE_FILE_LIMIT = 256u << 20;

// Reads the regular file at path and checks it. Reason is "damaged Allegro
// datafile: " and the fault, or why the file cannot be read; anything that is
// not a regular file (a pipe, a device) is refused at once, never waited on.
bool check_datafile_file(const char* path, std::string* reason);

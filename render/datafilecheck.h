#pragma once
// Checks that the bytes of an Allegro 4 datafile are whole before Allegro's
// load_datafile reads them: Allegro trusts every count and size it finds, so a
// cut-short or damaged archive would crash inside it. Needs no window and no
// Allegro: it works on the bytes alone.
#include <cstddef>
#include <string>
#include <vector>

// Unpacks the LZSS stream of an Allegro packfile (the bytes after "slh!", or
// an object packed on its own) into at most `limit` bytes. A stream that ends
// inside a token ends there.
std::vector<unsigned char> lzss_unpack(const unsigned char* p, size_t n, size_t limit);

// True when the file bytes hold a complete datafile that Allegro can load:
// the packfile signature ("slh!" packed or "slh." plain), the datafile magic,
// and every object with its properties and sizes inside the file. The layouts
// that Allegro reads into pictures (bitmaps, RLE sprites, palettes), sounds
// (samples, MIDI) and nested datafiles are checked field by field; fonts are
// refused. Otherwise reason is one line naming the first fault.
bool check_datafile(const unsigned char* data, size_t size, std::string* reason);

// Largest datafile read: far above any the editor loads.
const size_t DATAFILE_FILE_LIMIT = 256u << 20;

// Reads the regular file at path and checks it. Reason is "damaged Allegro
// datafile: " and the fault, or why the file cannot be read; anything that is
// not a regular file (a pipe, a device) is refused at once, never waited on.
bool check_datafile_file(const char* path, std::string* reason);

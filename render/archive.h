#pragma once
// The picture archive pictures.dat, addressed by entry position only.
#include <string>

struct DATAFILE;
struct RLE_SPRITE;

const int PIC_COLORWHEEL = 2;
const int PIC_PALETTE = 20;
const int PIC_POINTER = 52;

// The editor's archive; set it with use_archive.
extern DATAFILE* unitpicsd;

// Makes d the archive that sprites are drawn from (null: none).
void use_archive(DATAFILE* d);

// Number of entries in an archive (the datafile's end marker not counted).
int archive_size(const DATAFILE* d);
// The RLE sprite at entry n of unitpicsd, or null when there is none.
RLE_SPRITE* archive_sprite(int n);

// What a run of pictures shows.
enum picture_run_kind {
  RUN_BASE,     // the normal picture with its headings or idle cycle
  RUN_FIRING,   // the same just after weapon 0 fired
  RUN_WORKING,  // four frames of building at the site
  RUN_STAGES,   // four construction stages of the type, first to last
};

// A run of consecutive entries that one row of unitpics can reach.
struct picture_run {
  int first, last;
  picture_run_kind kind;
};
// The runs of picture row `row`, in the order above, each at most once;
// returns how many were written (at most 4).
int picture_runs(int row, picture_run out[4]);

// Checks that d holds every entry the editor reads with the right type:
// the colour wheel, the palette, the pointer and every unit picture.
// On failure, reason names the first bad entry.
bool check_archive(const DATAFILE* d, std::string* reason);

// Loads the Allegro datafile at path once its bytes were found whole; null
// with a one-line reason naming the file otherwise.
DATAFILE* load_checked_datafile(const char* path, std::string* reason);

// Loads the picture archive at path once its bytes were found whole and its
// entries right (check_archive); null with a one-line reason naming the
// file otherwise.
DATAFILE* load_archive(const char* path, std::string* reason);

#pragma once
// levtool's drawing commands, render and diff --picture, live in a module of
// their own (levtool/draw/, built as levtool-draw.so) with the sprite code
// and Allegro, so that every other command starts without a graphics
// library. levtool loads the module only when one of them runs, from a place
// fixed relative to its own program file: beside it (a build folder), else
// ../lib/leveleditor/ (as installed).
#include <iosfwd>
#include <string>

// Metres per pixel a picture's --scale may ask for: positions are whole
// metres, and far below this the drawing's factor (1 / scale) leaves the
// range of a double.
const double SMALLEST_SCALE = 0.001;

// What the module gives levtool: the two commands, and the version and
// interface it was built for, since a module of another build may sit
// where levtool looks. Only C types cross: levtool carries its own C++
// library, the module the system's, so neither may use the other's
// strings or streams. Each command writes to standard output and error
// itself and returns the exit status.
struct drawing_calls {
  int interface;
  const char* version;
  // levtool render FILE -o OUTPUT [--scale SCALE] [--labels] [--archive ARCHIVE];
  // scale 0 fits, archive "" looks for it.
  int (*render)(const char* file, const char* output, double scale, bool labels, const char* archive);
  // levtool diff --picture OUTPUT A B [--scale SCALE] [--archive ARCHIVE].
  int (*diff_picture)(const char* a, const char* b, const char* output, double scale, const char* archive);
};

// Changes whenever drawing_calls or the options change.
const int DRAWING_INTERFACE = 1;
// The module's file name, and the one symbol levtool looks up in it.
const char* const DRAWING_MODULE = "levtool-draw.so";
const char* const DRAWING_SYMBOL = "levtool_drawing";

// Loads the module and gives its calls; null with the reason (one
// line) when it cannot be found or loaded, or belongs to another build.
const drawing_calls* load_drawing(std::string* reason);

// The places the module is looked for, given the folder of levtool's
// program file (with its final "/").
std::string drawing_beside(const std::string& dir);
std::string drawing_installed(const std::string& dir);

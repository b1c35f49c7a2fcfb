#include "levtool/level.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ostream>

#include "core/readfile.h"
#include "core/reason.h"
#include "core/words.h"
#include "level/fieldcodec.h"
#include "level/levelfile.h"

namespace {

struct file_id {
  dev_t dev;
  ino_t ino;
};
std::vector<file_id> inputs;

}  // namespace

std::unique_ptr<level> level_to_read() { return std::unique_ptr<level>(new level); }

void note_input(const char* path) {
  struct stat st;
  if (::stat(path, &st) == 0) inputs.push_back({st.st_dev, st.st_ino});
}

bool is_input(const char* path) {
  struct stat st;
  if (::stat(path, &st) != 0) return false;
  for (const file_id& f : inputs)
    if (f.dev == st.st_dev && f.ino == st.st_ino) return true;
  return false;
}

bool read_bytes(const char* path, std::string* bytes, std::string* reason) {
  // The editor's own limit: a level it refuses is refused here too.
  return read_input_file(path, LEVEL_FILE_LIMIT, bytes, reason);
}

bool level_from_bytes(const std::string& bytes, level& lv, std::string* reason, int* line, int* count,
                      std::vector<rawfield>* raw) {
  *line = 0;
  start_level(lv);
  // A field and its end take two bytes or more, unless it is empty and ends
  // at a comma or a lone line feed: room for every field at once, as a rule.
  if (raw) raw->reserve(bytes.size() / 2 + 1);
  std::string why;
  // Read in place: a level that fails to read is not used.
  // The reason without its line: levtool names the line its own way.
  if (!read_level_text(bytes.data(), bytes.size(), lv, nullptr, count, line, raw, &why))
    return fail(reason, why);
  return true;
}

bool read_level(const char* path, level& lv, std::string* reason, int* line, std::string* bytes, int* count,
                std::vector<rawfield>* raw) {
  *line = 0;
  std::string local;
  std::string& data = bytes ? *bytes : local;
  if (!read_bytes(path, &data, reason)) return false;
  note_input(path);
  return level_from_bytes(data, lv, reason, line, count, bytes ? raw : nullptr);
}

std::string read_failure(const std::string& reason, int line) {
  return (line > 0 ? "line " + std::to_string(line) + ": " : "") + reason;
}

bool read_level_for(const std::string& file, level& lv, std::ostream& err, int* count) {
  std::string reason;
  int line = 0;
  if (read_level(file.c_str(), lv, &reason, &line, nullptr, count)) return true;
  err << "levtool: " << file << ":";
  if (line > 0) err << line << ":";
  err << " " << reason << "\n";
  return false;
}

/*
 * Checks at compile time that every field list gives each file position to exactly one field, and
 * stops the program when a field is looked up by a name that none has.
 */
#include "level/fields.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Every place in the file's order is taken by exactly one field.
template <size_t N>
constexpr bool file_order_whole(const field_desc (&f)[N]) {
  for (size_t place = 0; place < N; place++) {
    int holders = 0;
    // With file positions {1,0,2}, each place has one holder; {0,0,2} fails, with place 1 held by
    // none.
    for (size_t i = 0; i < N; i++) holders += f[i].file == (int)place;
    if (holders != 1) return false;
  }
  return true;
}

using namespace field_lists;
static_assert(file_order_whole(object_list) && file_order_whole(unitdef_list) &&
                  file_order_whole(team_list) && file_order_whole(event_list) &&
                  file_order_whole(date_list) && file_order_whole(place_list) &&
                  file_order_whole(mission_list) && file_order_whole(trigger_list),
              "each field has a place of its own in the file");

}  // namespace

// Never returns: abort ends the process after the message.
int no_field_named(const char* name) {
  std::fprintf(stderr, "file_position: no field named %s\n", name);
  std::abort();
}

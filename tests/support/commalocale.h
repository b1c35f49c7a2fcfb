#pragma once
// A locale that writes decimals with a comma, as a German user's does.
// Allegro's keyboard set-up switches a real editor to the user's locale; a
// test switches to this one to prove that level files do not follow it.

// Switches the whole process to de_DE.UTF-8, built for the tests beside the
// binaries; false (and the C locale kept) when it cannot be had.
bool use_comma_locale();
// Back to the C locale.
void use_c_locale();

// Holds the comma locale for a scope.
struct comma_locale_scope {
  bool ok;
  comma_locale_scope() : ok(use_comma_locale()) {}
  ~comma_locale_scope() { use_c_locale(); }
};

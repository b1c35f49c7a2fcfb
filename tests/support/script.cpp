/*
 * A queue of scripted passes feeds the editor's input step. script_play fills the queue and sets
 * input_step_hook to apply_next. Each call to apply_next pops one pass and writes key[], the
 * mouse, the frame rate and any quit or close request. An empty queue throws script_exhausted.
 * script_stop clears both the queue and the hook.
 */
#include "tests/support/script.h"

#include <allegro.h>

#include <cctype>
#include <deque>

#include "input/endrequest.h"
#include "input/frametiming.h"
#include "input/inputstep.h"

namespace {
std::deque<scripted_pass> pending;

void apply_next() {
  if (pending.empty()) throw script_exhausted();
  scripted_pass p = pending.front();
  pending.pop_front();
  // Every key is cleared first, so a key held in one pass is released in the next unless it is
  // listed again.
  for (int k = 0; k < KEY_MAX; k++) key[k] = 0;
  for (int k : p.keys) key[k] = 1;
  mouse_x = p.mx;
  mouse_y = p.my;
  mouse_b = p.buttons;
  gameFPS = p.fps;
  if (p.signal) request_quit(p.signal);
  if (p.close_button) note_close_button();
}

int key_of(char c) {
  // Letters map to their lowercase offset from KEY_A; typing adds shift for capitals. Characters
  // with no mapping give -1, and typing skips them.
  if (std::isalpha((unsigned char)c)) return KEY_A + std::tolower((unsigned char)c) - 'a';
  if (std::isdigit((unsigned char)c)) return KEY_0 + c - '0';
  if (c == '.') return KEY_STOP;
  if (c == ' ') return KEY_SPACE;
  if (c == ',') return KEY_COMMA;
  return -1;
}
}  // namespace

passes operator+(passes a, const passes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A press followed by an idle pass, so the key is released again afterwards.
passes tap(std::vector<int> keys) { return {press(std::move(keys)), idle()}; }

passes taps(std::vector<int> keys, int n) { return repeat(n, tap(std::move(keys))); }

passes repeat(int n, const passes& p) {
  passes out;
  // For example, repeat(3, tap({KEY_A})) gives six passes.
  for (int i = 0; i < n; i++) out = out + p;
  return out;
}

scripted_pass press(std::vector<int> keys) {
  scripted_pass p;
  p.keys = std::move(keys);
  return p;
}

scripted_pass idle() { return scripted_pass(); }

scripted_pass ending(int sig) {
  scripted_pass p;
  p.signal = sig;
  return p;
}

scripted_pass close_click() {
  scripted_pass p;
  p.close_button = true;
  return p;
}

scripted_pass at(int x, int y, int buttons, std::vector<int> keys) {
  scripted_pass p;
  p.mx = x;
  p.my = y;
  p.buttons = buttons;
  p.keys = std::move(keys);
  return p;
}

std::vector<scripted_pass> typing(const std::string& text) {
  std::vector<scripted_pass> out;
  for (char c : text) {
    int k = key_of(c);
    if (k < 0) continue;
    std::vector<int> held = {k};
    if (std::isupper((unsigned char)c)) held.push_back(KEY_LSHIFT);
    out.push_back(press(held));
    out.push_back(idle());
  }
  return out;
}

void script_play(passes script) {
  // Replaces any passes still pending, whereas script_add appends to them.
  pending.assign(script.begin(), script.end());
  input_step_hook = apply_next;
}

void script_add(passes more) { pending.insert(pending.end(), more.begin(), more.end()); }

size_t script_remaining() { return pending.size(); }

void script_stop() {
  pending.clear();
  input_step_hook = nullptr;
}

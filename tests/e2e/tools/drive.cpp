// Drives the editor on the display as a person does, and waits on what it
// shows rather than on the clock: a key or button is held until the display
// shows what it did, a pointer move until the editor draws its pointer there.
// Every step runs in this one process, so nothing the shell or a busy machine
// does stretches a hold between a press and its release.
//
// Usage: drive STEP...   Steps, each followed by its conditions:
//   hold INPUT [COND...]  press INPUT, hold it until every COND holds (by
//                         default: the display changed, but for the rate
//                         display and the message lines at the bottom left)
//                         and one more frame is drawn, release it, and wait
//                         as long as the press took to show, and two frames
//   down INPUT [COND...]  the same, but INPUT stays held (no COND: not waited on)
//   up INPUT [COND...]    release a held INPUT and wait as after a hold; with
//                         COND, its modifiers stay held until COND holds
//   tap INPUT             press INPUT for two frames and 0.1 s at least, for a
//                         screen that shows what a key did only once it is let go
//   move X Y [COND...]    move the pointer and wait until the editor draws it
//                         there (and COND holds, an area changed since the move)
//   wait COND...          until every COND holds
//   frames N              until the display has drawn N more frames
//   after MS              until MS milliseconds after the last press or move,
//                         and two frames drawn since
//   shot FILE             the display as taken the moment the last step saw what
//                         it waited for (or let go), as raw RGB (three bytes a
//                         pixel, row by row: ImageMagick's rgb: form); alone,
//                         the display as it is now
//   limit SECONDS         how long a step may wait (10 by default)
// INPUT: an X key name (a, F2, Return, period) with ctrl+, shift+ or alt+
// before it, or button1 to button3.
// COND: area X Y W H (changed since the step began), lit X Y W H (some pixel
// not black), dark X Y W H, match X Y X2 Y2 (pixel X Y has the colour of
// pixel X2 Y2), differ X Y X2 Y2 (it has not), map (the map is shown: the minimap frame), nomap, file PATH
// (exists, not empty), ended PID (the process has ended).
// DRIVE_TRACE=1 in the environment: how long each hold took, on stderr.
// Exit status: 0 when every step was done, 1 when a step waited in vain (all
// inputs are let go), 2 for a wrong step or no display.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

Display* d;
Window root;
int width, height, damage_event;
Damage damage;
// Drawings reported since the start. A report comes when something is drawn
// after the last one was taken, never one for each drawing: a text screen
// draws hundreds of pieces a pass, and a report of each would keep the
// display server too busy to serve anything else.
long frames_seen = 0;
double limit = 10;
double last_input = 0;      // when the last press or move was sent
double input_delay = 0.05;  // how long the last press took to show
// DRIVE_TRACE=1: how long each hold took to show and was held, on stderr.
const bool trace = std::getenv("DRIVE_TRACE") != nullptr;

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

void pause_for(double seconds) {
  if (seconds <= 0) return;
  timespec t{(time_t)seconds, (long)((seconds - (time_t)seconds) * 1e9)};
  nanosleep(&t, nullptr);
}

// Takes what the display has sent; waits until a frame is reported or the
// time `until` has come. True when a frame was reported.
bool pump(double until) {
  long before = frames_seen;
  for (;;) {
    while (XPending(d)) {
      XEvent e;
      XNextEvent(d, &e);
      if (e.type == damage_event + XDamageNotify) {
        frames_seen++;
        XDamageSubtract(d, damage, None, None);
      }
    }
    if (frames_seen != before) return true;
    double left = until - now();
    if (left <= 0) return false;
    int fd = ConnectionNumber(d);
    fd_set fds;
    FD_ZERO(&fds);
    FD_SET(fd, &fds);
    timeval tv{(time_t)left, (suseconds_t)((left - (time_t)left) * 1e6)};
    select(fd + 1, &fds, nullptr, nullptr, &tv);
  }
}

// Waits for n more frames, at most until `until`.
bool frames_until(long n, double until) {
  long target = frames_seen + n;
  while (frames_seen < target)
    if (!pump(until)) return false;
  return true;
}

struct picture {
  std::vector<uint32_t> px;  // 0xRRGGBB
  uint32_t at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height ? px[(size_t)y * width + x] : 0;
  }
};
picture last;
bool have_last = false;
double last_grab = 0;

unsigned channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!(mask & 1)) {
    mask >>= 1;
    shift++;
  }
  unsigned long v = (pixel >> shift) & mask;
  int bits = 0;
  for (unsigned long m = mask; m; m >>= 1) bits++;
  return bits >= 8 ? (unsigned)(v >> (bits - 8)) : (unsigned)(v * 255 / mask);
}

struct rect {
  int x, y, w, h;
  bool has(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};
// Reads the parts `parts` of the display into p, at most once every 10 ms so
// that looking does not take the processor the editor needs. A part of a
// few pixels is read in a moment where the whole display takes long on a
// busy machine; a hold that waits on a few pixels is let go that much sooner.
void grab_into(picture& p, const std::vector<rect>& parts) {
  pause_for(last_grab + 0.01 - now());
  last_grab = now();
  if (p.px.size() != (size_t)width * height) p.px.assign((size_t)width * height, 0);
  for (rect r : parts) {
    int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    int x1 = std::min(r.x + r.w, width), y1 = std::min(r.y + r.h, height);
    if (x0 >= x1 || y0 >= y1) continue;
    XImage* img = XGetImage(d, root, x0, y0, x1 - x0, y1 - y0, AllPlanes, ZPixmap);
    if (!img) continue;
    bool plain = img->bits_per_pixel == 32 && img->red_mask == 0xff0000 && img->green_mask == 0xff00 &&
                 img->blue_mask == 0xff && img->byte_order == LSBFirst;
    for (int y = y0; y < y1; y++) {
      const uint32_t* row = (const uint32_t*)(img->data + (size_t)(y - y0) * img->bytes_per_line);
      for (int x = x0; x < x1; x++) {
        uint32_t v;
        if (plain) {
          v = row[x - x0] & 0xffffff;
        } else {
          unsigned long q = XGetPixel(img, x - x0, y - y0);
          v = channel(q, img->red_mask) << 16 | channel(q, img->green_mask) << 8 | channel(q, img->blue_mask);
        }
        p.px[(size_t)y * width + x] = v;
      }
    }
    XDestroyImage(img);
  }
}

// The whole display.
picture grab() {
  picture p;
  grab_into(p, {rect{0, 0, width, height}});
  return p;
}

// Parts of the map that change by themselves: the rate display, and the
// lines at the bottom left that show for a few seconds.
const rect SELF_CHANGING[] = {{0, 10, 160, 8}, {0, 456, 600, 20}};

struct cond {
  explicit cond(const char* k = "") : kind(k) {}
  std::string kind;
  int v[4] = {0, 0, 0, 0};
  std::string path;
  std::string text() const {
    std::ostringstream s;
    s << kind;
    if (!path.empty()) s << " " << path;
    int n = kind == "map" || kind == "nomap" || kind == "changed" || !path.empty() ? 0
            : kind == "ended"                                                      ? 1
                                                                                   : 4;
    for (int i = 0; i < n; i++) s << " " << v[i];
    return s.str();
  }
};

bool ended(int pid) {
  std::ifstream f("/proc/" + std::to_string(pid) + "/stat");
  std::string all;
  if (!f || !std::getline(f, all)) return true;
  size_t close = all.rfind(')');
  return close == std::string::npos || all.compare(close + 1, 3, " Z ") == 0;
}

bool on_map(const picture& p) {
  uint32_t marker = p.at(565, 425);
  return marker != 0 && p.at(625, 455) == marker && p.at(564, 425) == 0 && p.at(566, 425) == 0;
}

bool holds(const cond& c, const picture& p, const picture& base) {
  const int* v = c.v;
  if (c.kind == "map") return on_map(p);
  if (c.kind == "nomap") return !on_map(p);
  if (c.kind == "match") return p.at(v[0], v[1]) == p.at(v[2], v[3]);
  if (c.kind == "differ") return p.at(v[0], v[1]) != p.at(v[2], v[3]);
  if (c.kind == "file") {
    struct stat sb;
    return stat(c.path.c_str(), &sb) == 0 && sb.st_size > 0;
  }
  if (c.kind == "ended") return ended(v[0]);
  bool whole = c.kind == "changed";
  rect r = whole ? rect{0, 0, width, height} : rect{v[0], v[1], v[2], v[3]};
  for (int y = r.y; y < r.y + r.h; y++)
    for (int x = r.x; x < r.x + r.w; x++) {
      if (whole) {
        bool skip = false;
        for (const rect& s : SELF_CHANGING) skip = skip || s.has(x, y);
        if (skip) continue;
      }
      uint32_t q = p.at(x, y);
      if (c.kind == "lit" && q != 0) return true;
      if (c.kind == "dark" && q != 0) return false;
      if ((c.kind == "area" || whole) && q != base.at(x, y)) return true;
    }
  return c.kind == "dark";
}

// The parts of the display a condition reads; none for a file or a process.
void parts_of(const cond& c, std::vector<rect>& parts) {
  const int* v = c.v;
  if (c.kind == "map" || c.kind == "nomap") {
    parts.push_back(rect{564, 425, 3, 1});
    parts.push_back(rect{625, 455, 1, 1});
  } else if (c.kind == "match" || c.kind == "differ") {
    parts.push_back(rect{v[0], v[1], 1, 1});
    parts.push_back(rect{v[2], v[3], 1, 1});
  } else if (c.kind == "changed") {
    parts.push_back(rect{0, 0, width, height});
  } else if (c.kind == "area" || c.kind == "lit" || c.kind == "dark") {
    parts.push_back(rect{v[0], v[1], v[2], v[3]});
  }
}

// Looks at each frame until every condition holds (true), or until
// `until`. The caller then takes the whole display as the last picture,
// once what waits on the conditions is done.
bool wait_for(const std::vector<cond>& conds, const picture& base, double until) {
  std::vector<rect> parts;
  for (const cond& c : conds) parts_of(c, parts);
  picture p;
  for (;;) {
    grab_into(p, parts);
    bool all = true;
    for (const cond& c : conds) all = all && holds(c, p, base);
    if (all) return true;
    if (now() >= until) return false;
    // Files and processes change without a frame: looked at ten times a second.
    pump(std::min(until, now() + 0.1));
  }
}

struct input {
  std::vector<KeyCode> mods;
  KeyCode key = 0;
  int button = 0;
  std::string name;
};
std::vector<input> held;

void send(const input& in, bool down) {
  if (down)
    for (KeyCode m : in.mods) XTestFakeKeyEvent(d, m, True, CurrentTime);
  if (in.button)
    XTestFakeButtonEvent(d, in.button, down, CurrentTime);
  else
    XTestFakeKeyEvent(d, in.key, down, CurrentTime);
  if (!down)
    for (size_t i = in.mods.size(); i-- > 0;) XTestFakeKeyEvent(d, in.mods[i], False, CurrentTime);
  XFlush(d);
}

void press(const input& in) {
  send(in, true);
  held.push_back(in);
  last_input = now();
}

// Lets go of the key or button first and of its modifiers only once the
// editor has drawn two frames without it, as a hand does: a box ends with
// Ctrl still held.
// key_gone: the key or button was let go already, and the display showed it.
void let_go(const input& in, bool key_gone = false) {
  input bare = in;
  bare.mods.clear();
  if (!key_gone) {
    send(bare, false);
    if (!in.mods.empty()) frames_until(2, now() + input_delay + 0.2);
  }
  for (size_t i = in.mods.size(); i-- > 0;) XTestFakeKeyEvent(d, in.mods[i], False, CurrentTime);
  XFlush(d);
  for (size_t i = 0; i < held.size(); i++)
    if (held[i].name == in.name) {
      held.erase(held.begin() + i);
      break;
    }
}

// After letting go: waits until the editor has had time to see it, as long
// as the press took to show and two frames more (less when the screen draws
// nothing between its passes, as a question does).
void settle() {
  double t = now(), cap = t + std::max(2 * input_delay, input_delay + 0.2);
  while (now() < t + input_delay) pump(t + input_delay);
  frames_until(2, cap);
}

void take_last() {
  last = grab();
  have_last = true;
}

// The parts of the display the conditions read, as they are now.
picture base_of(const std::vector<cond>& conds) {
  std::vector<rect> parts;
  for (const cond& c : conds) parts_of(c, parts);
  picture p;
  grab_into(p, parts);
  return p;
}

[[noreturn]] void usage(const std::string& why) {
  std::fprintf(stderr, "drive: %s\n", why.c_str());
  for (const input& in : held) send(in, false);
  XCloseDisplay(d);
  std::exit(2);
}

[[noreturn]] void failed(const std::string& step, const std::vector<cond>& conds) {
  std::string what;
  for (const cond& c : conds) what += (what.empty() ? "" : ", ") + c.text();
  std::fprintf(stderr, "drive: %s: not seen within %g s: %s\n", step.c_str(), limit, what.c_str());
  for (const input& in : held) send(in, false);
  XCloseDisplay(d);
  std::exit(1);
}

input parse_input(const std::string& written) {
  input in;
  in.name = written;
  std::string rest = written;
  for (;;) {
    size_t plus = rest.find('+');
    if (plus == std::string::npos || plus + 1 == rest.size()) break;
    std::string mod = rest.substr(0, plus);
    const char* sym = mod == "ctrl"    ? "Control_L"
                      : mod == "shift" ? "Shift_L"
                      : mod == "alt"   ? "Alt_L"
                                       : nullptr;
    if (!sym) usage("no modifier " + mod + " in " + written);
    in.mods.push_back(XKeysymToKeycode(d, XStringToKeysym(sym)));
    rest = rest.substr(plus + 1);
  }
  if (rest.size() == 7 && rest.compare(0, 6, "button") == 0 && rest[6] >= '1' && rest[6] <= '3') {
    in.button = rest[6] - '0';
    return in;
  }
  KeySym ks = XStringToKeysym(rest.c_str());
  if (ks == NoSymbol || !(in.key = XKeysymToKeycode(d, ks))) usage("no key " + rest);
  return in;
}

bool is_number(const char* s) {
  char* end;
  std::strtol(s, &end, 10);
  return *s && !*end;
}

std::vector<cond> parse_conds(int argc, char** argv, int& i) {
  std::vector<cond> conds;
  while (i < argc) {
    cond c;
    c.kind = argv[i];
    int n = c.kind == "map" || c.kind == "nomap" ? 0 : c.kind == "ended" ? 1 : c.kind == "file" ? -1 : 4;
    if (c.kind != "map" && c.kind != "nomap" && c.kind != "ended" && c.kind != "file" && c.kind != "area" &&
        c.kind != "lit" && c.kind != "dark" && c.kind != "match" && c.kind != "differ")
      break;
    i++;
    if (n < 0) {
      if (i >= argc) usage("file needs a path");
      c.path = argv[i++];
    }
    for (int k = 0; k < n; k++) {
      if (i >= argc || !is_number(argv[i])) usage(c.kind + " needs " + std::to_string(n) + " numbers");
      c.v[k] = std::atoi(argv[i++]);
    }
    conds.push_back(c);
  }
  return conds;
}

void write_shot(const std::string& path) {
  if (!have_last) last = grab();
  std::vector<unsigned char> rgb;
  rgb.reserve(last.px.size() * 3);
  for (uint32_t v : last.px) {
    rgb.push_back(v >> 16 & 0xff);
    rgb.push_back(v >> 8 & 0xff);
    rgb.push_back(v & 0xff);
  }
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f || std::fwrite(rgb.data(), 1, rgb.size(), f) != rgb.size() || std::fclose(f) != 0)
    usage("cannot write " + path);
}

}  // namespace

int main(int argc, char** argv) {
  d = XOpenDisplay(nullptr);
  if (!d) {
    std::fprintf(stderr, "drive: cannot open the display\n");
    return 2;
  }
  int error_base, major, minor;
  if (!XDamageQueryExtension(d, &damage_event, &error_base) ||
      !XTestQueryExtension(d, &error_base, &error_base, &major, &minor))
    usage("the display lacks the DAMAGE or XTEST extension");
  root = DefaultRootWindow(d);
  XWindowAttributes at;
  XGetWindowAttributes(d, root, &at);
  width = at.width;
  height = at.height;
  damage = XDamageCreate(d, root, XDamageReportNonEmpty);
  XSync(d, False);

  for (int i = 1; i < argc;) {
    std::string step = argv[i++];
    std::string label = step;
    if (step == "hold" || step == "down") {
      if (i >= argc) usage(step + " needs an input");
      input in = parse_input(argv[i++]);
      label += " " + in.name;
      std::vector<cond> conds = parse_conds(argc, argv, i);
      bool wait = step == "hold" || !conds.empty();
      if (conds.empty()) conds.push_back(cond("changed"));
      picture base = base_of(conds);
      press(in);
      double t = last_input;
      if (wait) {
        if (!wait_for(conds, base, t + limit)) failed(label, conds);
        input_delay = now() - t;
        // One more frame drawn with it held: reports already waiting are of
        // drawings before the one seen.
        pump(now());
        frames_until(1, now() + input_delay + 0.2);
      }
      if (step == "hold") let_go(in);
      if (trace)
        std::fprintf(stderr, "drive: %s: seen after %.3f s, held %.3f s\n", label.c_str(), input_delay,
                     now() - t);
      if (wait) take_last();
      if (step == "hold") settle();
    } else if (step == "up") {
      if (i >= argc) usage("up needs an input");
      input in = parse_input(argv[i++]);
      label += " " + in.name;
      std::vector<cond> conds = parse_conds(argc, argv, i);
      bool shown = !conds.empty();
      if (shown) {
        picture base = base_of(conds);
        input bare = in;
        bare.mods.clear();
        send(bare, false);
        if (!wait_for(conds, base, now() + limit)) failed(label, conds);
        take_last();
      }
      let_go(in, shown);
      settle();
    } else if (step == "tap") {
      if (i >= argc) usage("tap needs an input");
      input in = parse_input(argv[i++]);
      press(in);
      double t = last_input;
      // A screen that draws nothing between passes sends no frames: then
      // half a second is held instead.
      if (!frames_until(2, t + 0.5) || now() < t + 0.1) pause_for(t + 0.1 - now());
      let_go(in);
      settle();
    } else if (step == "move") {
      if (i + 1 >= argc || !is_number(argv[i]) || !is_number(argv[i + 1])) usage("move needs X Y");
      int x = std::atoi(argv[i]), y = std::atoi(argv[i + 1]);
      i += 2;
      label += " " + std::to_string(x) + " " + std::to_string(y);
      Window rw, cw;
      int rx, ry, wx, wy;
      unsigned mask;
      XQueryPointer(d, root, &rw, &cw, &rx, &ry, &wx, &wy, &mask);
      if (rx == x && ry == y) {
        parse_conds(argc, argv, i);
        continue;
      }
      // The editor draws its pointer with the tip at the mouse position and
      // the picture 25 pixels to the left of it.
      cond c("area");
      c.v[0] = x - 25;
      c.v[1] = y;
      c.v[2] = 32;
      c.v[3] = 32;
      std::vector<cond> conds = parse_conds(argc, argv, i);
      conds.insert(conds.begin(), c);
      picture base = base_of(conds);
      XTestFakeMotionEvent(d, -1, x, y, CurrentTime);
      XFlush(d);
      last_input = now();
      if (!wait_for(conds, base, last_input + limit)) failed(label, conds);
      take_last();
    } else if (step == "wait") {
      std::vector<cond> conds = parse_conds(argc, argv, i);
      if (conds.empty()) usage("wait needs a condition");
      if (!have_last) take_last();
      picture base = last;
      if (!wait_for(conds, base, now() + limit)) failed(label, conds);
      take_last();
    } else if (step == "frames") {
      if (i >= argc || !is_number(argv[i])) usage("frames needs a number");
      long n = std::atol(argv[i++]);
      if (!frames_until(n, now() + limit)) failed(label + " " + std::to_string(n), {});
      take_last();
    } else if (step == "after") {
      if (i >= argc || !is_number(argv[i])) usage("after needs milliseconds");
      double until = last_input + std::atoi(argv[i++]) / 1000.0;
      while (now() < until) pump(until);
      if (!frames_until(2, now() + limit)) failed(label, {});
    } else if (step == "shot") {
      if (i >= argc) usage("shot needs a file");
      write_shot(argv[i++]);
    } else if (step == "limit") {
      if (i >= argc || std::atof(argv[i]) <= 0) usage("limit needs seconds");
      limit = std::atof(argv[i++]);
    } else {
      usage("no step " + step);
    }
  }
  for (const input& in : held) send(in, false);
  XCloseDisplay(d);
  return 0;
}

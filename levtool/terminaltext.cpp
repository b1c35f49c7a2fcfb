/*
 * Escapes a level's text so that a terminal shows its bytes instead of acting on them. The string
 * is walked byte by byte, and well-formed UTF-8 and printable ASCII are copied through unchanged.
 */
#include "levtool/terminaltext.h"

#include "core/utf8.h"

namespace {

const char HEX[] = "0123456789abcdef";

}  // namespace

std::string shown_text(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    if (c == 0xc2 && i + 1 < s.size() && (unsigned char)s[i + 1] >= 0x80 && (unsigned char)s[i + 1] <= 0x9f) {
      unsigned char low = (unsigned char)s[++i];
      out += "\\u00";
      out += HEX[low >> 4];
      out += HEX[low & 15];
      continue;
    }
    if (c >= 0x80) {
      // A byte of no well-formed character would reach the terminal raw: 0x9b
      // alone is a control sequence introducer to an 8-bit terminal.
      int len = utf8_char(s.data() + i, s.size() - i);
      if (len == 0) {
        out += "\\x";
        out += HEX[c >> 4];
        out += HEX[c & 15];
      } else {
        out.append(s, i, (size_t)len);
        // One less, because the loop adds the last step.
        i += (size_t)len - 1;
      }
      continue;
    }
    if (c == '\n' || (c >= 0x20 && c != 0x7f)) {
      out += (char)c;
      continue;
    }
    switch (c) {
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case 0x1b:
        out += "\\e";
        break;
      default:
        out += "\\x";
        out += HEX[c >> 4];
        out += HEX[c & 15];
    }
  }
  return out;
}

#include "levtool/terminaltext.h"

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

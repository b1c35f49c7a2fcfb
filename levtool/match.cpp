#include "levtool/match.h"

#include <algorithm>
#include <cstdint>

#include "level/fields.h"
#include "level/records.h"

namespace {

bool in_use(const level& lv, int slot) { return in_table(slot, MAX_OBJECTS) && lv.theobjects[slot].pic >= 0; }

struct aligner {
  const level &a, &b;
  const std::vector<int>&sa, &sb;  // slots in use, in slot order
  // The unit type of each, worked out once when first asked (UNKNOWN till
  // then): finding it scans the catalogue's names, and a gap may try every
  // pair of its objects, while most edits leave no gap at all.
  std::vector<int>&type_a, &type_b;
  object_match& m;
  static constexpr int UNKNOWN = -2;

  static int type_of(std::vector<int>& types, int i, const level& lv, const std::vector<int>& slots) {
    if (types[i] == UNKNOWN) types[i] = lv.theobjects[slots[i]].unit_type(lv.unitdefs);
    return types[i];
  }

  // same_kind of a's i-th object and b's j-th.
  bool same_kind_at(int i, int j) {
    int ta = type_of(type_a, i, a, sa), tb = type_of(type_b, j, b, sb);
    return ta >= 0 && tb >= 0 ? ta == tb : a.theobjects[sa[i]].pic == b.theobjects[sb[j]].pic;
  }

  void pair(int i, int j) {
    m.in_b[sa[i]] = sb[j];
    m.in_a[sb[j]] = sa[i];
    m.order.push_back({sa[i], sb[j]});
  }

  // The objects of a[i0, i1) and b[j0, j1), none equal to another: the same
  // unit type pairs in order, a's first one with b's first one.
  void gap(int i0, int i1, int j0, int j1) {
    std::vector<bool> taken(j1 - j0, false);
    for (int i = i0; i < i1; i++) {
      int j = j0;
      while (j < j1 && (taken[j - j0] || !same_kind_at(i, j))) j++;
      if (j < j1) {
        taken[j - j0] = true;
        pair(i, j);
      } else {
        m.order.push_back({sa[i], -1});
      }
    }
    for (int j = j0; j < j1; j++)
      if (!taken[j - j0]) m.order.push_back({-1, sb[j]});
  }
};

}  // namespace

bool same_kind(const objectz& a, const unitdef* units_a, const objectz& b, const unitdef* units_b) {
  int ta = a.unit_type(units_a), tb = b.unit_type(units_b);
  return ta >= 0 && tb >= 0 ? ta == tb : a.pic == b.pic;
}

void match_objects(const level& a, const level& b, object_match& m) {
  for (int s = 0; s < MAX_OBJECTS; s++) m.in_b[s] = m.in_a[s] = -1;
  m.order.clear();
  std::vector<int> sa, sb;
  for (int s = 0; s < MAX_OBJECTS; s++) {
    if (in_use(a, s)) sa.push_back(s);
    if (in_use(b, s)) sb.push_back(s);
  }
  std::vector<int> type_a(sa.size(), aligner::UNKNOWN), type_b(sb.size(), aligner::UNKNOWN);
  aligner al{a, b, sa, sb, type_a, type_b, m};
  auto same = [&](int i, int j) {
    return same_record(object_fields, &a.theobjects[sa[i]], &b.theobjects[sb[j]]);
  };
  const int n = (int)sa.size(), k = (int)sb.size();

  // The common head and tail first: most edits touch a few objects.
  int head = 0, tail = 0;
  while (head < n && head < k && same(head, head)) head++;
  while (tail < n - head && tail < k - head && same(n - 1 - tail, k - 1 - tail)) tail++;
  for (int i = 0; i < head; i++) al.pair(i, i);

  // The longest common subsequence of the middle: len[i][j] of a's objects
  // from i and b's from j, walked from the start so that a match is taken as
  // early as it can be.
  const int rows = n - head - tail, cols = k - head - tail;
  std::vector<uint8_t> eq((size_t)rows * cols);
  for (int i = 0; i < rows; i++)
    for (int j = 0; j < cols; j++) eq[(size_t)i * cols + j] = same(head + i, head + j);
  std::vector<uint16_t> len((size_t)(rows + 1) * (cols + 1), 0);
  auto at = [&](int i, int j) -> uint16_t& { return len[(size_t)i * (cols + 1) + j]; };
  for (int i = rows - 1; i >= 0; i--)
    for (int j = cols - 1; j >= 0; j--)
      at(i, j) = eq[(size_t)i * cols + j] ? at(i + 1, j + 1) + 1 : std::max(at(i + 1, j), at(i, j + 1));
  int i = 0, j = 0, gi = 0, gj = 0;
  while (i < rows && j < cols) {
    if (eq[(size_t)i * cols + j]) {
      al.gap(head + gi, head + i, head + gj, head + j);
      al.pair(head + i, head + j);
      gi = ++i;
      gj = ++j;
    } else if (at(i + 1, j) >= at(i, j + 1)) {
      i++;
    } else {
      j++;
    }
  }
  al.gap(head + gi, head + rows, head + gj, head + cols);
  for (int t = tail; t > 0; t--) al.pair(n - t, k - t);
}

bool same_unit(const object_match& m, const level& a, int v, const level& b, int w) {
  bool ina = in_use(a, v), inb = in_use(b, w);
  if (ina != inb) return false;
  return ina ? m.in_b[v] == w : v == w;
}

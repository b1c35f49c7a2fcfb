// The structure check that stands before Allegro's load_datafile: whole
// archives pass and load, cut-short and damaged ones are refused with a
// reason, whatever the point where they were cut.
#include <allegro.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "render/archive.h"
#include "render/datafilecheck.h"
#include "tests/support/headless.h"

namespace {
using byte_vector = std::vector<unsigned char>;

byte_vector read_bytes(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return byte_vector(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void write_bytes(const std::string& path, const byte_vector& b) {
  std::ofstream f(path, std::ios::binary);
  f.write((const char*)b.data(), (std::streamsize)b.size());
}

std::string temp_path(const char* name) { return testing::TempDir() + name; }

bool check(const byte_vector& b, std::string* reason = nullptr) {
  std::string r;
  bool ok = check_datafile(b.data(), b.size(), &r);
  if (reason) *reason = r;
  return ok;
}

// Datafile bytes written by hand, big-endian as Allegro stores them.
struct builder {
  byte_vector b;
  builder& l(long v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back((unsigned char)(v >> s));
    return *this;
  }
  builder& w(int v) {
    b.push_back((unsigned char)(v >> 8));
    b.push_back((unsigned char)v);
    return *this;
  }
  builder& raw(const byte_vector& more) {
    b.insert(b.end(), more.begin(), more.end());
    return *this;
  }
  builder& fill(size_t n, unsigned char c = 0) {
    b.insert(b.end(), n, c);
    return *this;
  }
  // An object: its type, both sizes, then the data.
  builder& object(long type, const byte_vector& data) {
    return l(type).l((long)data.size()).l((long)data.size()).raw(data);
  }
};

// The built archive's bytes after "slh!", unpacked: the same datafile unpacked.
byte_vector plain_form(const byte_vector& packed) {
  byte_vector body = lzss_unpack(packed.data() + 4, packed.size() - 4, SIZE_MAX).out;
  return builder().l(F_NOPACK_MAGIC).raw(body).b;
}

byte_vector plain_file(int count, const byte_vector& objects) {
  return builder().l(F_NOPACK_MAGIC).l(DAT_MAGIC).l(count).raw(objects).b;
}

// An 8-bit w x h RLE sprite's data: each row one solid run and the end marker.
byte_vector rle_data(int w, int h) {
  builder d;
  d.w(8).w(w).w(h).l(h * (w + 2));
  for (int y = 0; y < h; y++) d.raw({(unsigned char)w}).fill(w, 5).raw({0});
  return d.b;
}

byte_vector bitmap_data(int w, int h) { return builder().w(8).w(w).w(h).fill((size_t)w * h, 3).b; }

// An LZSS stream written token by token: a flags byte before every eight.
struct lzss_writer {
  byte_vector b;
  size_t flags_at = 0;
  int tokens = 8;
  void next(bool literal) {
    if (tokens == 8) {
      flags_at = b.size();
      b.push_back(0);
      tokens = 0;
    }
    if (literal) b[flags_at] |= (unsigned char)(1 << tokens);
    tokens++;
  }
  lzss_writer& lit(const byte_vector& bytes) {
    for (unsigned char c : bytes) {
      next(true);
      b.push_back(c);
    }
    return *this;
  }
  // length bytes from window position `from` on (3 to 18)
  lzss_writer& copy(int from, int length) {
    next(false);
    b.push_back((unsigned char)from);
    b.push_back((unsigned char)((from >> 4 & 0xF0) | (length - 3)));
    return *this;
  }
};

// An object packed on its own: the stream stored, the unpacked size negated.
byte_vector packed_object(long type, const byte_vector& stream, long unpacked) {
  return builder().l(type).l((long)stream.size()).l(-unpacked).raw(stream).b;
}

// The objects Allegro loaded, in the order the check reports them.
std::vector<datafile_entry> allegro_entries(const DATAFILE* d, int depth = 0) {
  std::vector<datafile_entry> out;
  for (; d->type != DAT_END; d++) {
    out.push_back({(uint32_t)d->type, (uint32_t)d->size, depth});
    if (d->type == DAT_FILE) {
      std::vector<datafile_entry> inner = allegro_entries((const DATAFILE*)d->dat, depth + 1);
      out.insert(out.end(), inner.begin(), inner.end());
    }
  }
  return out;
}

std::string entries_text(const std::vector<datafile_entry>& entries) {
  std::string s;
  for (const datafile_entry& e : entries)
    s += std::to_string(e.depth) + ":" + std::to_string(e.type) + "/" + std::to_string(e.size) + " ";
  return s;
}

class DatafileCheck : public testing::Test {
 protected:
  static byte_vector built;
  static void SetUpTestSuite() { built = read_bytes(built_archive_path()); }
  void SetUp() override { ASSERT_GT(built.size(), 300000u) << "cannot read " << built_archive_path(); }
};
byte_vector DatafileCheck::built;

// The unpacker reads exactly what Allegro's packer writes, for data that
// packs well, badly and not at all.
TEST_F(DatafileCheck, UnpacksWhatAllegroPacks) {
  std::srand(7);
  std::vector<byte_vector> samples(5);
  samples[1].assign(100000, 0);  // long runs of what the ring starts with
  for (int i = 0; i < 70000; i++) samples[2].push_back((unsigned char)(std::rand() & 0xFF));
  for (int i = 0; i < 90000; i++)
    samples[3].push_back((unsigned char)("the ring buffer "[i % 16] + (i / 4096) % 3));
  samples[4] = byte_vector(built.begin(), built.begin() + 5000);
  std::string path = temp_path("packed.bin");
  for (size_t i = 0; i < samples.size(); i++) {
    PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_PACKED);
    ASSERT_NE(f, nullptr);
    if (!samples[i].empty()) pack_fwrite(samples[i].data(), (long)samples[i].size(), f);
    pack_fclose(f);
    byte_vector packed = read_bytes(path);
    ASSERT_GE(packed.size(), 4u);
    lzss_result whole = lzss_unpack(packed.data() + 4, packed.size() - 4, samples[i].size());
    EXPECT_EQ(whole.out, samples[i]) << "sample " << i;
    EXPECT_EQ(whole.end, LZSS_FULL) << "sample " << i;
    EXPECT_EQ(whole.used, packed.size() - 4) << "sample " << i << ": the stream ends where the packer ended";
    if (samples[i].size() > 10) {
      EXPECT_EQ(lzss_unpack(packed.data() + 4, packed.size() - 4, 10).out,
                byte_vector(samples[i].begin(), samples[i].begin() + 10));
    }
  }
  std::remove(path.c_str());
}

TEST_F(DatafileCheck, BuiltArchivePassesPackedAndPlain) {
  std::string reason;
  std::vector<datafile_entry> packed_entries, plain_entries;
  EXPECT_TRUE(check_datafile(built.data(), built.size(), &reason, &packed_entries)) << reason;
  EXPECT_EQ(std::string(built.begin(), built.begin() + 4), "slh!") << "the archive is written packed";
  byte_vector plain = plain_form(built);
  EXPECT_TRUE(check_datafile(plain.data(), plain.size(), &reason, &plain_entries)) << reason;
  std::string path = temp_path("plain.dat");
  write_bytes(path, plain);
  DATAFILE* d = load_datafile(path.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(check_archive(d, &reason)) << reason;
  std::string loaded = entries_text(allegro_entries(d));
  EXPECT_EQ(loaded, entries_text(packed_entries));
  EXPECT_EQ(loaded, entries_text(plain_entries));
  unload_datafile(d);
  std::remove(path.c_str());
}

// The two ways Allegro's loader reads that a check must follow, seen in
// Allegro itself: after a packed object it reads on right after the bytes it
// unpacked, whatever the stored size says.
TEST_F(DatafileCheck, AllegroReadsOnRightAfterAPackedStream) {
  byte_vector hidden = builder().raw(lzss_writer().lit({'x'}).b).object(DAT_DATA, {7, 7, 7}).b;
  byte_vector file = plain_file(2, builder().raw(packed_object(DAT_DATA, hidden, 1)).object(DAT_DATA, {}).b);
  std::string path = temp_path("hidden.dat");
  write_bytes(path, file);
  DATAFILE* d = load_datafile(path.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(entries_text(allegro_entries(d)), entries_text({{DAT_DATA, 1, 0}, {DAT_DATA, 3, 0}}))
      << "the object Allegro reads second lies inside the first one's stored size";
  unload_datafile(d);
  std::remove(path.c_str());
  std::string reason;
  EXPECT_FALSE(check(file, &reason));
  EXPECT_EQ(reason, "entry 0 has packed data that ends before its stored size");
}

// Cut anywhere, packed or plain, the archive is refused: every point near
// the start and the end, the points seen crashing Allegro, a stride over the
// whole file, and random points.
TEST_F(DatafileCheck, EveryCutShortArchiveIsRefused) {
  byte_vector plain = plain_form(built);
  for (const byte_vector* whole : {&built, &plain}) {
    std::vector<size_t> cuts = {50000, 300000};
    for (size_t n = 0; n < 200; n++) cuts.push_back(n);
    for (size_t n = 1; n <= 40; n++) cuts.push_back(whole->size() - n);
    for (size_t n = 0; n < whole->size(); n += 9973) cuts.push_back(n);
    std::srand(13);
    for (int i = 0; i < 60; i++) cuts.push_back(((size_t)std::rand() * 7919 + std::rand()) % whole->size());
    for (size_t cut : cuts) {
      std::string reason;
      EXPECT_FALSE(check_datafile(whole->data(), cut, &reason)) << "cut at " << cut;
      EXPECT_FALSE(reason.empty()) << "cut at " << cut;
      EXPECT_EQ(reason.find('\n'), std::string::npos) << reason;
    }
  }
}

// What the check refuses and what it lets through, each written by hand.
TEST_F(DatafileCheck, RefusesEachFaultWithItsReason) {
  byte_vector sprite = rle_data(4, 3);
  byte_vector pal(1024, 1);
  builder wide_row;  // a row of 5 pixels in a 4 wide sprite
  wide_row.w(8).w(4).w(1).l(7).raw({5}).fill(5, 5).raw({0});
  builder no_end;  // the last row's end marker missing
  no_end.w(8).w(4).w(2).l(11).raw({4}).fill(4, 5).raw({0, 4}).fill(4, 5);
  // Allegro reads on right after the bytes a packed object unpacked, so what
  // its stored size holds past the stream would be read as further objects:
  // here an end marker, there an RLE sprite this check refuses.
  byte_vector short_stream = lzss_writer().lit({'x'}).b;
  byte_vector hidden_end = builder().raw(short_stream).l(DAT_END).l(0).l(0).b;
  byte_vector hidden_sprite = builder().raw(short_stream).object(DAT_RLE_SPRITE, wide_row.b).b;
  // Allegro's window holds what its heap held at 4078..4095 until the output
  // reaches them; 0..4077 start cleared.
  byte_vector count_from_heap =
      builder().l(F_PACK_MAGIC).raw(lzss_writer().lit({'A', 'L', 'L', '.'}).copy(4088, 4).b).b;
  byte_vector count_from_cleared =
      builder().l(F_PACK_MAGIC).raw(lzss_writer().lit({'A', 'L', 'L', '.'}).copy(100, 4).b).b;
  builder deep;  // datafiles nested 20 deep
  byte_vector inner = builder().l(0).b;
  for (int i = 0; i < 20; i++) inner = builder().l(1).object(DAT_FILE, inner).b;
  struct fault_case {
    const char* what;
    byte_vector file;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"empty archive", plain_file(0, {}), ""},
      {"sprite, bitmap and palette",
       plain_file(3, builder()
                         .object(DAT_RLE_SPRITE, sprite)
                         .object(DAT_BITMAP, bitmap_data(3, 2))
                         .object(DAT_PALETTE, pal)
                         .b),
       ""},
      {"named object",
       plain_file(1,
                  builder().l(DAT_PROPERTY).l(DAT_NAME).l(3).raw({'a', 'b', 'c'}).object(DAT_DATA, {1, 2}).b),
       ""},
      {"nested datafile",
       plain_file(1, builder().object(DAT_FILE, builder().l(1).object(DAT_RLE_SPRITE, sprite).b).b), ""},
      {"sample and MIDI",
       plain_file(2, builder()
                         .object(DAT_SAMPLE, builder().w(8).w(22050).l(4).fill(4).b)
                         .object(DAT_MIDI, builder().w(96).l(2).fill(2).fill(31 * 4).b)
                         .b),
       ""},
      {"no signature", builder().l(DAT_MAGIC).l(0).b, "the file is not an Allegro datafile"},
      {"signature alone", builder().l(F_NOPACK_MAGIC).b, "the file is not an Allegro datafile"},
      {"three bytes", {'s', 'l', 'h'}, "the file is too short for an Allegro datafile"},
      {"negative count", plain_file(-1, {}), "the file has a negative object count"},
      {"count past the objects", plain_file(2, builder().object(DAT_DATA, {1}).b), "entry 1 is cut short"},
      {"end marker as type", plain_file(1, builder().object(DAT_END, {1}).b),
       "entry 0 has the type of the end marker"},
      {"size past the file", plain_file(1, builder().l(DAT_DATA).l(9).l(9).fill(4).b),
       "entry 0 is cut short"},
      {"negative size", plain_file(1, builder().l(DAT_DATA).l(-4).l(-4).fill(4).b), "entry 0 is cut short"},
      {"sizes differ", plain_file(1, builder().l(DAT_DATA).l(2).l(3).fill(2).b),
       "entry 0 has two different sizes"},
      {"property past the file", plain_file(1, builder().l(DAT_PROPERTY).l(DAT_NAME).l(99).fill(3).b),
       "entry 0 is cut short"},
      {"property of the end marker's type",
       plain_file(1, builder().l(DAT_PROPERTY).l(DAT_END).l(1).raw({'a'}).object(DAT_DATA, {1}).b),
       "entry 0 has a property of the type of the end marker"},
      {"negative property size",
       plain_file(1, builder().l(DAT_PROPERTY).l(DAT_NAME).l(-1).object(DAT_DATA, {1}).b),
       "entry 0 is cut short"},
      {"sprite data past the object",
       plain_file(1, builder().object(DAT_RLE_SPRITE, builder().w(8).w(4).w(4).l(100).fill(10).b).b),
       "entry 0 is cut short"},
      {"sprite row wider than the sprite", plain_file(1, builder().object(DAT_RLE_SPRITE, wide_row.b).b),
       "entry 0 has damaged RLE rows"},
      {"sprite row without its end", plain_file(1, builder().object(DAT_RLE_SPRITE, no_end.b).b),
       "entry 0 has damaged RLE rows"},
      {"16-bit sprite",
       plain_file(1, builder().object(DAT_RLE_SPRITE, builder().w(16).w(1).w(1).l(2).fill(2).b).b),
       "entry 0 is an RLE sprite of other than 8 bits"},
      {"bitmap short of its pixels",
       plain_file(1, builder().object(DAT_BITMAP, builder().w(8).w(300).w(300).fill(100).b).b),
       "entry 0 is cut short"},
      {"bitmap of 7 bits", plain_file(1, builder().object(DAT_BITMAP, builder().w(7).w(1).w(1).fill(1).b).b),
       "entry 0 is a bitmap of an unknown colour depth"},
      {"short palette", plain_file(1, builder().object(DAT_PALETTE, byte_vector(1000)).b),
       "entry 0 is cut short"},
      {"sample short of its data",
       plain_file(1, builder().object(DAT_SAMPLE, builder().w(-16).w(22050).l(100).fill(200).b).b),
       "entry 0 is cut short"},
      {"MIDI track past the object",
       plain_file(1, builder().object(DAT_MIDI, builder().w(96).l(1000).fill(10).b).b),
       "entry 0 is cut short"},
      {"font", plain_file(1, builder().object(DAT_FONT, builder().w(8).fill(760).b).b),
       "entry 0 is a font, which is not accepted"},
      {"fault inside a nested datafile",
       plain_file(2, builder()
                         .object(DAT_DATA, {})
                         .object(DAT_FILE, builder().l(2).object(DAT_DATA, {}).object(DAT_PALETTE, {}).b)
                         .b),
       "entry 1.1 is cut short"},
      {"nested too deep", plain_file(1, builder().object(DAT_FILE, inner).b),
       "entry 0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0.0 nests datafiles too deep"},
      {"an end marker after a short packed stream",
       plain_file(2, builder().raw(packed_object(DAT_DATA, hidden_end, 1)).object(DAT_DATA, {}).b),
       "entry 0 has packed data that ends before its stored size"},
      {"an RLE sprite after a short packed stream",
       plain_file(2, builder().raw(packed_object(DAT_DATA, hidden_sprite, 1)).object(DAT_DATA, {}).b),
       "entry 0 has packed data that ends before its stored size"},
      {"a packed stream past its stored size",
       plain_file(1, builder().l(DAT_DATA).l(1).l(-1).raw(short_stream).b), "entry 0 is cut short"},
      {"a packed file whose count comes from the heap", count_from_heap,
       "the file has packed data that copies window bytes not yet written"},
      {"a packed object copying what the heap held",
       plain_file(1, builder().raw(packed_object(DAT_DATA, lzss_writer().lit({1}).copy(4080, 3).b, 4)).b),
       "entry 0 has packed data that copies window bytes not yet written"},
      {"a packed file whose count comes from the cleared window", count_from_cleared, ""},
      {"packed objects copying what they wrote and the cleared window",
       plain_file(2, builder()
                         .raw(packed_object(DAT_DATA, lzss_writer().lit({'x'}).copy(4078, 18).b, 19))
                         .raw(packed_object(DAT_DATA, lzss_writer().copy(4060, 18).copy(4078, 18).b, 36))
                         .b),
       ""},
  };
  std::string path = temp_path("case.dat");
  for (const fault_case& c : cases) {
    std::string reason;
    bool ok = check(c.file, &reason);
    EXPECT_EQ(ok, c.reason[0] == 0) << c.what << ": " << reason;
    if (!ok) {
      EXPECT_EQ(reason, c.reason) << c.what;
    } else {
      // What the check lets through, Allegro loads, object for object.
      write_bytes(path, c.file);
      DATAFILE* d = load_datafile(path.c_str());
      EXPECT_NE(d, nullptr) << c.what;
      if (d) {
        std::vector<datafile_entry> entries;
        check_datafile(c.file.data(), c.file.size(), nullptr, &entries);
        EXPECT_EQ(entries_text(allegro_entries(d)), entries_text(entries)) << c.what;
        unload_datafile(d);
      }
    }
  }
  std::remove(path.c_str());
}

// Objects packed one by one (the other way Allegro packs a datafile) are
// unpacked and checked like the rest.
TEST_F(DatafileCheck, ObjectsPackedOneByOneAreCheckedInside) {
  std::string path = temp_path("perobject.dat");
  PACKFILE* f = pack_fopen(path.c_str(), F_WRITE_NOPACK);
  ASSERT_NE(f, nullptr);
  pack_mputl(DAT_MAGIC, f);
  pack_mputl(2, f);
  byte_vector sprite = rle_data(30, 30), pal(1024, 7);
  const std::pair<long, const byte_vector*> objects[] = {{DAT_RLE_SPRITE, &sprite}, {DAT_PALETTE, &pal}};
  for (const auto& o : objects) {
    pack_mputl(o.first, f);
    f = pack_fopen_chunk(f, TRUE);
    pack_fwrite(o.second->data(), (long)o.second->size(), f);
    f = pack_fclose_chunk(f);
  }
  pack_fclose(f);
  byte_vector file = read_bytes(path);
  std::string reason;
  EXPECT_TRUE(check(file, &reason)) << reason;
  DATAFILE* d = load_datafile(path.c_str());
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d[0].type, DAT_RLE_SPRITE);
  EXPECT_EQ(((RLE_SPRITE*)d[0].dat)->w, 30);
  unload_datafile(d);
  for (size_t cut = 0; cut < file.size(); cut++)
    EXPECT_FALSE(check_datafile(file.data(), cut, nullptr)) << cut;
  std::remove(path.c_str());
}

TEST_F(DatafileCheck, FileThatCannotBeReadSaysWhy) {
  std::string reason;
  EXPECT_FALSE(check_datafile_file(temp_path("no-such-folder/x.dat").c_str(), &reason));
  EXPECT_EQ(reason, "cannot open the file: No such file or directory");
  // A pipe is refused at once, never waited on.
  std::string fifo = temp_path("pipe.dat");
  unlink(fifo.c_str());
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(check_datafile_file(fifo.c_str(), &reason));
  EXPECT_EQ(reason, "not a regular file but a pipe");
  unlink(fifo.c_str());
  EXPECT_TRUE(check_datafile_file(built_archive_path(), &reason)) << reason;
}
}  // namespace

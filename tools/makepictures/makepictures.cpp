#include <allegro.h>

#include <cstdio>

// Placeholder: the archive's drawing is being written.
int main(int argc, char** argv) {
  if (argc < 2) return 1;
  FILE* f = std::fopen(argv[1], "wb");
  if (f) std::fclose(f);
  return 0;
}
END_OF_MAIN()

#include <allegro.h>

#include <cstdio>

int main() {
  std::printf("The editor's window is not built yet.\n");
  return 0;
}
END_OF_MAIN()

/*
 * Sets up gtest and a headless Allegro once, then runs every registered test.
 */
#include <gtest/gtest.h>

#include "tests/support/headless.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  start_headless_allegro();
  return RUN_ALL_TESTS();
}

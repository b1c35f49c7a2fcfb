#include <gtest/gtest.h>

#include "core/catalogues.h"

TEST(Catalogue, FirstRow) { EXPECT_STREQ(unitdefs[0].name, "Generals Ship"); }

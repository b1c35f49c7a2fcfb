#pragma once
// Counts every allocation a test program makes through operator new, so a
// test can check that a stretch of code makes none. Linking this in replaces
// the program's operator new and delete.

long allocation_count();

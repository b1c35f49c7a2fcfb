#pragma once
// Seconds by a monotonic clock, for what is timed in wall time rather than
// by frame time: the autosave's minute and how long a message shows. Frame
// time comes from the frames counted in the last second, a guess in the first
// second and after a pause such as "Loading...", when a line counted down by
// it would vanish at once. A test puts a clock of its own here.
extern double (*editor_clock)();

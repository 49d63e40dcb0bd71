// The floor a drag frame is measured against: one opaque full-screen copy of a kept frame and
// a present, in a real window of the bench's size, every frame for a few seconds.
#pragma once

// bench_window floor WxH SECONDS: prints the median and 95th percentile of a frame in ms.
int RunPresentFloor(int argc, char** argv);

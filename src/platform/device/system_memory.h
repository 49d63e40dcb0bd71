// The memory the platform reports, in megabytes; 0 when it cannot tell.
#pragma once

namespace Platform::Device {

int MeasuredSystemMemoryMb();

}  // namespace Platform::Device

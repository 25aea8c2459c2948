#pragma once

// The state of a data source's link. The numbers are stable: pages compare and store them.
enum class LinkState { Off = 0, Online = 1, Failed = 2, DeviceError = 3 };

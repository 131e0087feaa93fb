#pragma once

// The probe exchange that tells the device from any other port or host: the link
// writes one request byte and the device answers with two bytes. Serial ports and
// the network transport use different pairs. The fake device of the tests and the
// tools use these same constants.
namespace LinkProbe {
inline constexpr char SerialRequest = '\x5A';
inline constexpr char SerialAnswer[2] = {'\xC3', '\x3C'};
inline constexpr char NetworkRequest = '\x6A';
inline constexpr char NetworkAnswer[2] = {'\xD2', '\x2D'};
} // namespace LinkProbe

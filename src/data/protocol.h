#pragma once

// The enumerations shared by everything that talks to the device. Each lives in
// its own namespace so that equal names (Music, Connection, ...) do not clash,
// while the values stay plain ints that the frame builders and the link take.

namespace CommandType {
enum Type : int {
    ReadBlock = -2,         // read one parameter block: 00 00 10 n 08
    Connection = -1,        // connection open (01 7F) or close (01 00)
    EqBand = 3,             // one EQ band: module 01 band Q gain freq
    SaveToMode = 15,        // save to a device position (nothing sends it)
    UploadParameters = 16,  // the loaded parameter file, zeros where no field is
    SetValue = 19,          // module item value
    SetValue16 = 20,        // module item high low
    FactoryReset = 21,      // 08 FF
    EffectMode = 23,        // 04 1B mode
    RecallMode = 24,        // 09 mode 10 01 08
};
}

namespace ModuleId {
enum Id : int {
    Connection = 0x01,
    Music = 0x02,
    Microphone = 0x03,
    Effect = 0x04,
    Centre = 0x06,
    Subwoofer = 0x07,
    System = 0x08,
    UserMode = 0x09,
    SavePosition = 0x12,
    Upload = 0x13,
};
}

// Order of the channel tabs, EQ records, EQ containers and charts.
namespace Channel {
enum Index : int {
    Music = 0,
    Microphone = 1,
    Effect = 2,
    Centre = 3,
    Subwoofer = 4,
};
inline constexpr int Count = 5;

// Device module of a channel: c + 2 for Music, Microphone, Effect; c + 3 for Centre, Subwoofer.
constexpr int moduleOf(int channel) { return channel <= Effect ? channel + 2 : channel + 3; }
constexpr bool isValid(int channel) { return channel >= 0 && channel < Count; }
}

// Link status codes reported by the device link.
namespace CheckoutCode {
enum Code : int {
    NetworkConnected = 1,
    SerialConnected = 2,
    SerialLost = 404,
    SerialNoReply = -1,
    SerialFailed = -2,
    NetworkFailed = -3,
    NetworkNoReply = -11,
};
}

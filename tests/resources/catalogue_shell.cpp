#include "catalogue_texts.h"

// The texts of the connect button, the title bar, the master volumes and the unshown
// dialogs.
static const QuotedTextTable table({
    {"QLabel", "Not \nConnect", "Not \nConnect", "无连接"},
    {"QLabel", "ON  ", "ON  ", "ON  "},
    {"ConnectWidget", "connect", "connect", "connect"},
    {"ConnectWidget", "Form", "Form", "Form"},
    {"Title", "Sonvera V1.0.0.3", "Sonvera V1.0.0.3", "Sonvera V1.0.0.3"},
    {"Title", "Form", "Form", "Form"},
    {"Allvol", "MUS", "MUS", "MUS"},
    {"Allvol", "MIC", "MIC", "MIC"},
    {"Allvol", "EFF", "EFF", "EFF"},
    {"Allvol", "Form", "Form", "Form"},
    {"SaveToDevicesDialog", "请输入你要保存的位置 1--8", "Please enter the location you want to save 1-8",
     "请输入你要保存的位置 1-8"},
    {"SaveToDevicesDialog", "Dialog", "Dialog", "Dialog"},
    {"MusicEQDialog", "PushButton", "PushButton", "PushButton"},
    {"MusicEQDialog", "Dialog", "Dialog", "Dialog"},
    {"MicrophoneEQDialog", "Microphone", "Microphone", "Microphone"},
    {"MicrophoneEQDialog", "Dialog", "Dialog", "Dialog"},
});

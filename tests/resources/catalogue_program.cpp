#include "catalogue_texts.h"

namespace {

// The main window, the main view and the per-channel EQ containers.
const QuotedTextTable programTexts({
    // The exit question.
    {"QLabel", "系统", "System", "系统"},
    {"QLabel", "\n你确定要退出系统？\n", "\nWhether to exit the program!\n", "\n你确定要退出系统？\n"},
    // The channel tabs.
    {"QLabel", "音乐", "Music", "音乐"},
    {"QLabel", "麦克风", "MIC", "麦克风"},
    {"QLabel", "效果", "EFF", "效果"},
    {"QLabel", "中置输出", "CEN", "中置输出"},
    {"QLabel", "超低音输出", "SUB", "超低音输出"},
    {"MainView", "MUSIC", "MUSIC", "MUSIC"},
    // The EQ panel of each container.
    {"QLabel", "EQ-复位", "EQ-Reset", "EQ-复位"},
    {"QLabel", "EQ-直通", "EQ-BYPASS", "EQ-直通"},
    {"QLabel", "参量", "PEQ", "参量"},
    {"QLabel", "图示", "GEQ", "图示"},
    {"MainForm", "EQ-复位", "EQ-Reset", "EQ-复位"},
    {"MainForm", "EQ-直通", "EQ-BYPASS", "EQ-直通"},
    {"MainForm", "PEQ", "PEQ", "PEQ"},
});

} // namespace

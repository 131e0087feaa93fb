/*
 * Gathers the rows of every table file into one vector. Each file's static QuotedTextTable appends
 * its rows when it is constructed, and quotedTexts() hands the gathered vector out read-only. Rows
 * keep their order within a table, but C++ does not fix the order in which static objects of
 * different files are built, so tables may appear in any order. Call quotedTexts() only after
 * static initialization, as a test's data function does; earlier, it may hold only some of the
 * tables.
 */
#include "catalogue_texts.h"

namespace {

// Gives every table the same vector, so that all of them append to one place.
QVector<QuotedText> &allTexts()
{
    // A function-local static is built on the first call. A table in another file whose
    // constructor runs first therefore still finds a constructed vector, which a vector at
    // namespace scope would not guarantee.
    static QVector<QuotedText> texts;
    return texts;
}

// The texts of the link, the prompts and the test form.
const QuotedTextTable coreTexts({
    // The prompt dialog: the placeholder prompt of its owners and its buttons.
    {"QLabel", "错误提示", "error", "错误提示"},
    {"QLabel", "错误文本", "error", "错误文本"},
    {"QLabel", "确定", "OK", "确定"},
    {"QLabel", "取消", "cancel", "取消"},
    {"PromptDialog", "Dialog", "Dialog", "Dialog"},

    // Prompts after device answers.
    {"QLabel", "连接完成！", "Connection Complete!", "连接完成！"},
    {"QLabel", "     设备连接完成！", "     Device connection complete!", "     设备连接完成！"},
    {"QLabel", "恢复成功！", "Restore success！", "恢复成功！"},
    {"QLabel", "成功恢复出厂设置！", "succeed restore factory setting！", "成功恢复出厂设置！"},
    {"QLabel", "Restore success！", "Restore success！", "恢复成功！"},
    {"QLabel", "succeed restore factory setting！", "succeed restore factory setting！", "成功恢复出厂设置！"},
    {"QLabel", "调用完成！", "Call complete!", "调用完成！"},
    {"QLabel", "调用模式完成！", "Load User Mode complete!", "调用模式完成！"},
    {"QLabel", "Load！", "Load！", "调用完成！"},
    {"QLabel", "Load User Mode complete!", "Load User Mode complete!", "调用模式完成！"},
    {"QLabel", "效果模式调用完成！", "Effect Mode Call complete!", "效果模式调用完成！"},
    {"QLabel", "保存完成！", "Save successfully!", "保存完成！"},
    {"QLabel", " 保存完成！", "Succeed!", " 保存完成！"},
    {"QLabel", "Connect", "Connect", "连接"},

    // Prompts of link failures.
    {"QLabel", "设备没反应了！", "Device no response!", "设备没反应了！"},
    {"QLabel", "USB接口已断开！", "USB Connection Error!", "USB接口已断开！"},
    {"QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！",
     "Please check the device status and whether the USB interface is loose!",
     "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"},
    {"QLabel", "连接设备失败！", "Connection failed!", "连接设备失败！"},
    {"QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！",
     "Connection failed!Please check whether the data connection is good!",
     "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"},
    {"QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！",
     "Connection failed!Please check whether the network is in good condition!",
     "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！"},
    {"QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！",
     "Please check the network status and device status!",
     "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！"},

    // The test form: its two labels; the window title and the buttons stay as they are.
    {"TestForm", "音乐输入：", "MUS-Input:", "音乐输入："},
    {"TestForm", "音乐模式：", "MUS-Mode:", "音乐模式："},
    {"TestForm", "Form", "Form", "Form"},
    {"TestForm", "AUTO", "AUTO", "AUTO"},
    {"TestForm", "BGM", "BGM", "BGM"},
    {"TestForm", "AUX", "AUX", "AUX"},
    {"TestForm", "Music1", "Music1", "Music1"},
    {"TestForm", "Music2", "Music2", "Music2"},
    {"TestForm", "Music3", "Music3", "Music3"},
    {"TestForm", "Music4", "Music4", "Music4"},
    {"TestForm", "Music5", "Music5", "Music5"},
    {"TestForm", "Music6", "Music6", "Music6"},
    {"TestForm", "Music7", "Music7", "Music7"},
    {"TestForm", "Music8", "Music8", "Music8"},
});

} // namespace

// Appends the rows in their given order. Rows that repeat across tables are kept as duplicates,
// and an empty list adds nothing.
QuotedTextTable::QuotedTextTable(std::initializer_list<QuotedText> rows)
{
    allTexts().append(QVector<QuotedText>(rows));
}

// The rows of every table constructed so far.
const QVector<QuotedText> &quotedTexts()
{
    return allTexts();
}

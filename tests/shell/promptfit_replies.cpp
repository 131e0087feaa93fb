#include "promptfit_table.h"

// The messages of the prompts that follow device answers and link failures, and the
// placeholder message every prompt owner builds its dialog with.
static const PromptFitTable rows({
    {"QLabel", "错误文本"},
    {"QLabel", "     设备连接完成！"},
    {"QLabel", "成功恢复出厂设置！"},
    {"QLabel", "succeed restore factory setting！"},
    {"QLabel", "调用模式完成！"},
    {"QLabel", "Load User Mode complete!"},
    {"QLabel", "效果模式调用完成！"},
    {"QLabel", " 保存完成！"},
    {"QLabel", "USB接口已断开！"},
    {"QLabel", "请检查设备状态以及USB接口是否松动，并重复当前操作以确保通讯正常！"},
    {"QLabel", "连接设备失败！请检查数据连接线是否接好，以及软件版本是否与设备配套！"},
    {"QLabel", "连接设备失败！请检查网络是否状态良好，以及软件版本是否与设备配套！"},
    {"QLabel", "请检查网络状态以及设备状态，并重复当前操作以确保通讯正常！"},
});

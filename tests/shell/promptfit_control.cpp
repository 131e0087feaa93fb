#include "promptfit_table.h"

// The messages of the system settings' reset confirmation and of the control panel's
// file prompts.
static const PromptFitTable rows({
    {"QLabel", "是否恢复出厂设置？"},
    {"QLabel", "数据保存完成"},
    {"QLabel", "参数导入完成！"},
});
